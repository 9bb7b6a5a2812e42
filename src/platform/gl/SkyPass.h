// The sky: one triangle over the whole screen, shaded from the view direction with
// the scene's light (sky gradient, ground tone below the horizon), then, for a camera
// outdoors (Camera::clouds), a few soft clouds: puffs far off in fixed directions, so
// they keep still as the camera races on. Drawn first, without depth, so everything
// else lies in front of it.
#pragma once

#include <vector>

#include "BillboardBuffer.h"
#include "GlUtil.h"
#include "RenderPass.h"
#include "SceneLighting.h"

namespace gl {

class SkyPass : public RenderPass {
public:
    /// The clouds' puffs as quads round the viewer (unit directions, two triangles
    /// each, the corners' uv from 0 to 1 across the puff): the same every time.
    static std::vector<ColorVertex> cloudPuffs();

    bool init(std::string& error) override;
    bool finish(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    ProgramBuild build_; ///< started by init(), taken by finish()
    ProgramBuild cloudBuild_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    SceneUniforms uniforms_;
    GLuint cloudProgram_ = 0, cloudVao_ = 0, cloudVbo_ = 0;
    GLint cloudViewProj_ = -1, cloudOrigin_ = -1;
    GLsizei cloudVertices_ = 0;
};

} // namespace gl
