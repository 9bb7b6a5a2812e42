// Soft blob shadows: one dark ellipse on the ground under each shadow owner (a car,
// or a root object), sized by the meshes it owns in its own frame. Flat things
// (roads, lines) and big things (buildings) get none.
#pragma once

#include "BillboardBuffer.h"
#include "RenderPass.h"

namespace gl {

class ShadowPass : public RenderPass {
public:
    bool init(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    GLuint program_ = 0;
    GLint viewProj_ = -1;
    BillboardBuffer quads_;
};

} // namespace gl
