// Still scenery merged into one buffer in world space, drawn with one call. It is
// built again only when what it holds changes: which renderers, their meshes, their
// placements or their materials.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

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
        float surface[2];
    };
    void rebuild(const FrameView& view);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
    std::uint64_t key_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace gl
