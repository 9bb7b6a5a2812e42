// Still scenery merged into one buffer in world space. It is built again only when
// what it holds changes: which renderers, their meshes, their placements or their
// materials. Each renderer keeps its own run of indices, so stretches out of view (or
// beyond their draw distance) are left out, and the runs still in view that follow one
// another go in one call.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "host/Math.h"

namespace gl {

struct FrameView;
class MeshProgram;

class StillBatch {
public:
    void init();
    void shutdown();
    /// Builds the batch again from view.still when its contents changed.
    void update(const FrameView& view);
    /// Draws it with the mesh program in use.
    void draw(MeshProgram& program, FrameView& view);

private:
    struct Vertex {
        float position[3];
        float normal[3];
        float color[4];
        float emission[4];
        float surface[3]; ///< metallic, smoothness, grain
    };
    /// One renderer's indices in the batch and where it stands.
    struct Run {
        std::uint32_t first = 0, count = 0; ///< indices
        host::Bounds worldBox;
        float drawDistance = 0.0f; ///< m, 0: any distance
        bool backFaceCulling = false;
    };
    void rebuild(const FrameView& view);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
    std::uint64_t key_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
};

} // namespace gl
