/*
 * Sorts the frame's see-through items by distance from the camera, then blends them with the
 * shared mesh program.
 */
#include "TransparentPass.h"

#include <algorithm>

#include "FrameView.h"
#include "GlUtil.h"
#include "MeshProgram.h"

namespace gl {

void TransparentPass::draw(FrameView& view) {
    if (view.seeThrough.empty()) return;
    host::Vec3 camPos = view.cameraPosition;
    std::sort(view.seeThrough.begin(), view.seeThrough.end(), [&](const DrawItem* a, const DrawItem* b) {
        host::Vec3 pa = a->world.column(3) - camPos, pb = b->world.column(3) - camPos;
        // Squared distances give the same order without a root. They are measured to each item's
        // origin, not to its nearest surface.
        return host::dot(pa, pa) > host::dot(pb, pb);
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Nearer glass must not hide what lies behind it from later draws.
    glDepthMask(GL_FALSE);
    program_.use(view);
    for (const DrawItem* it : view.seeThrough)
        if (view.visible(*it)) program_.draw(*it, true, *view.stats);
    setBackFaceCulling(false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace gl
