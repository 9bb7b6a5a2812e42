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
    /// Makes the pass's GL objects and starts its programs; needs a current context and
    /// waits on the driver for nothing. False with the reason in `error`.
    virtual bool init(std::string& error) = 0;
    /// Takes what init() started once the driver has it (a program's status, its
    /// uniforms' places); called once before the first draw. False with the reason.
    virtual bool finish(std::string&) { return true; }
    /// Frees its GL objects; safe after a failed init() and when called twice.
    virtual void shutdown() = 0;
    virtual void draw(FrameView& view) = 0;
};

} // namespace gl
