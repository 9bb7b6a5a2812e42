/*
 * Resolves the material a submesh is drawn with, and culls world boxes first by distance and then
 * against the frustum; a draw item takes the same path once its mesh bounds are transformed by its
 * world matrix.
 */
#include "FrameView.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {
const host::Material kDefaultMaterial{};
}

const host::Material& materialFor(const host::MeshRenderer& r, size_t submesh) {
    if (r.materials.empty()) return kDefaultMaterial;
    const auto& slot = r.materials[std::min(submesh, r.materials.size() - 1)];
    return slot ? *slot : kDefaultMaterial;
}

bool FrameView::visible(const host::Bounds& b, float drawDistance) const {
    if (drawDistance > 0.0f) {
        // The distance to the box's nearest point.
        host::Vec3 d = cameraPosition - b.center;
        // Each axis gives the gap beyond the box's half size: d.x = -5 with extents.x = 2 leaves
        // 3, and a camera inside the box gets 0.
        host::Vec3 out{std::max(std::fabs(d.x) - b.extents.x, 0.0f),
                       std::max(std::fabs(d.y) - b.extents.y, 0.0f),
                       std::max(std::fabs(d.z) - b.extents.z, 0.0f)};
        if (out.length() > drawDistance) return false;
    }
    return frustum.overlapsBox(b);
}

bool FrameView::visible(const DrawItem& it) const {
    return visible(it.mesh->bounds.transformed(it.world), it.renderer->drawDistance);
}

} // namespace gl
