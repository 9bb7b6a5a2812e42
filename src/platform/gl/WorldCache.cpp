/*
 * Builds world matrices on demand by walking up the parent chain, storing each result so that
 * siblings share their ancestors' work until beginFrame empties the map.
 */
#include "WorldCache.h"

#include "host/GameObject.h"
#include "host/Transform.h"

namespace gl {

void WorldCache::beginFrame(float alpha) {
    entries_.clear();
    alpha_ = alpha;
}

const WorldCache::Entry& WorldCache::of(const host::Transform& t) {
    auto it = entries_.find(&t);
    if (it != entries_.end()) return it->second;
    const host::GameObject& o = t.gameObject();
    host::Mat4 local;
    bool moving = o.interpolate;
    if (o.interpolate) {
        // Between the placement before the last fixed step and the current one.
        host::Vec3 p = host::lerp(t.previousLocalPosition(), t.localPosition(), alpha_);
        host::Quat r = host::nlerp(t.previousLocalRotation(), t.localRotation(), alpha_);
        local = host::Mat4::trs(p, r, t.localScale());
    } else {
        local = t.localMatrix();
    }
    Entry e{local, moving};
    if (const host::Transform* parent = t.parent()) {
        // The parent is resolved first, recursively up to the root. The map keeps references to
        // its elements valid as it grows, so a returned entry holds until the next beginFrame.
        const Entry& pe = of(*parent);
        e.matrix = pe.matrix * local;
        e.moving = moving || pe.moving;
    }
    return entries_.emplace(&t, e).first->second;
}

} // namespace gl
