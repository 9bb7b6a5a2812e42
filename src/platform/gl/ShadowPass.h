// Shadows on the ground under each shadow owner (a car, or a root object): the sun's
// shadow, the owner's outline cast along the sun with a soft edge (SunShadow), and a
// dark ellipse right under it where the sky's light cannot reach, sized by the meshes
// it owns in its own frame. Flat things (roads, lines) and big things (buildings) get
// none: the still scenery brings its shadows cast once (GroundShadowBatch).
#pragma once

#include "BillboardBuffer.h"
#include "GlUtil.h"
#include "GroundShadowBatch.h"
#include "RenderPass.h"
#include "SunShadow.h"

namespace gl {

class ShadowPass : public RenderPass {
public:
    bool init(std::string& error) override;
    bool finish(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    ProgramBuild build_; ///< started by init(), taken by finish()
    GLuint program_ = 0;
    GLint viewProj_ = -1;
    BillboardBuffer quads_;
    GroundShadowBatch ground_;
    SunShadow sun_;
    std::vector<host::Vec3> points_; ///< an owner's outstanding points, in its frame
    std::vector<host::Vec2> inner_, outer_;
};

} // namespace gl
