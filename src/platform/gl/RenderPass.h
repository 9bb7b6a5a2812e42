// One step of drawing a frame. The renderer runs its passes in a fixed order (see
// Renderer.cpp); each sets the GL state it draws with and leaves depth writes on,
// blending and face culling off. A new pass is a class of its own file and one entry in that order.
#pragma once

#include <string>

namespace gl {

struct FrameView;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    /// Makes the pass's GL objects; needs a current context. False with the reason in `error`.
    virtual bool init(std::string& error) = 0;
    /// Frees its GL objects; safe after a failed init() and when called twice.
    virtual void shutdown() = 0;
    virtual void draw(FrameView& view) = 0;
};

} // namespace gl
