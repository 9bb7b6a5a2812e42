/*
 * Draws solid geometry with depth writes on, through a MeshProgram it does not own and which must
 * be finished before draw().
 */
#include "OpaquePass.h"

#include "FrameView.h"
#include "GlUtil.h"
#include "MeshProgram.h"

namespace gl {

bool OpaquePass::init(std::string&) {
    batch_.init();
    return true;
}

void OpaquePass::shutdown() {
    batch_.shutdown();
}

void OpaquePass::draw(FrameView& view) {
    batch_.update(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    program_.use(view);
    batch_.draw(program_, view);
    for (const auto* list : {&view.moving, &view.seeThrough})
        for (const DrawItem* it : *list) {
            if (!view.visible(*it)) continue;
            // False picks the opaque submeshes only, so the blended parts of the seeThrough list
            // are left out here.
            program_.draw(*it, false, *view.stats);
            ++view.stats->meshDraws;
        }
    // MeshProgram::draw() leaves culling as the last item set it.
    setBackFaceCulling(false);
}

} // namespace gl
