// The sky: one triangle over the whole screen, shaded from the view direction with
// the scene's light (sky gradient, ground tone below the horizon). Drawn first,
// without depth, so everything else lies in front of it.
#pragma once

#include "RenderPass.h"
#include "SceneLighting.h"

namespace gl {

class SkyPass : public RenderPass {
public:
    bool init(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    SceneUniforms uniforms_;
};

} // namespace gl
