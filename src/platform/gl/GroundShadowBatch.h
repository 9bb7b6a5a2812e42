// The still scenery's shadows on the ground (MeshRenderer::groundShadow), merged into
// one buffer in world space and built again only when what it holds changes. Each
// renderer keeps its run of indices, so stretches out of view are left out and the
// runs in view that follow one another go in one call. Drawn with the shadow program.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "BillboardBuffer.h"
#include "host/Math.h"

namespace gl {

struct FrameView;

class GroundShadowBatch {
public:
    void init();
    void shutdown();
    /// Builds the buffer again from view.groundShadows when they changed.
    void update(const FrameView& view);
    /// Draws the runs in view with the shadow program in use (blending set by the caller).
    void draw(FrameView& view);

private:
    struct Run {
        std::uint32_t first = 0, count = 0; ///< indices
        host::Bounds worldBox;
        float drawDistance = 0.0f; ///< m, 0: any distance
    };
    void rebuild(const FrameView& view);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::uint64_t key_ = 0;
    std::vector<ColorVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
};

} // namespace gl
