#include "FrameView.h"

#include <algorithm>

namespace gl {

namespace {
const host::Material kDefaultMaterial{};
}

const host::Material& materialFor(const host::MeshRenderer& r, size_t submesh) {
    if (r.materials.empty()) return kDefaultMaterial;
    const auto& slot = r.materials[std::min(submesh, r.materials.size() - 1)];
    return slot ? *slot : kDefaultMaterial;
}

bool FrameView::visible(const DrawItem& it) const {
    host::Bounds b = it.mesh->bounds.transformed(it.world);
    return frustum.overlapsSphere(b.center, b.extents.length());
}

} // namespace gl
