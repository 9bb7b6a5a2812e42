/*
 * Turns the live mesh renderers into draw items, then sorts these by how they are to be drawn. The
 * sorting waits for the first loop to end because the lists point into view.items, which must no
 * longer grow. tracks_ carries each renderer's still count between frames, so gather() relies on
 * view.frame rising by one per call.
 */
#include "DrawList.h"

#include "GpuCache.h"
#include "Hash.h"
#include "MeshCut.h"
#include "host/Host.h"

namespace gl {

void DrawList::gather(FrameView& view, GpuCache& gpu) {
    view.items.clear();
    view.still.clear();
    view.moving.clear();
    view.seeThrough.clear();
    view.groundShadows.clear();
    for (host::MeshRenderer* r : view.host->componentsOf<host::MeshRenderer>()) {
        const host::GameObject& o = r->gameObject();
        if (!r->enabled || o.isDestroyed() || !o.activeInHierarchy()) continue;
        const auto* holder = o.getComponent<host::MeshHolder>();
        if (!holder || !holder->mesh) continue;
        const WorldCache::Entry& we = view.world.of(o.transform());
        const std::shared_ptr<const host::Mesh> shown = meshCut(holder->mesh, we.matrix, view.cameraPosition);
        GpuMesh* g = gpu.mesh(shown);
        if (!g) continue;
        // The shadow belongs to the nearest moving ancestor (a car), else to the root.
        const host::Transform* ownerT = &o.transform();
        const host::Transform* walk = &o.transform();
        while (walk) {
            ownerT = walk;
            if (walk->gameObject().interpolate) break;
            walk = walk->parent();
        }
        view.items.push_back({r, shown.get(), g, we.matrix, &ownerT->gameObject(), we.moving});
    }

    // Still scenery goes into one batch: whatever has not moved for a while.
    for (const DrawItem& it : view.items) {
        if (it.renderer->groundShadow) {
            view.groundShadows.push_back(&it); // drawn by the shadow pass, never lit
            continue;
        }
        StillTrack& tr = tracks_[it.renderer];
        std::uint64_t mh = hashMatrix(it.world);
        // A renderer that is new, was left out last frame or has moved starts again from 0. First
        // seen in frame 100 and never moved, it reaches 20 in frame 120 and joins the batch.
        if (tr.seen != view.frame - 1 || tr.matrixHash != mh)
            tr.stillFrames = 0;
        else
            ++tr.stillFrames;
        tr.matrixHash = mh;
        tr.seen = view.frame;
        bool anyTransparent = false;
        for (size_t s = 0; s < it.gpu->submeshes.size(); ++s)
            if (transparent(materialFor(*it.renderer, s))) anyTransparent = true;
        // One transparent submesh sends the whole item here, however still it is. Below, a moving
        // item stays out of the batch even with staticPlacement set.
        if (anyTransparent)
            view.seeThrough.push_back(&it);
        else if (!it.moving && (tr.stillFrames >= kStillFrames || it.renderer->staticPlacement))
            view.still.push_back(&it);
        else
            view.moving.push_back(&it);
    }
    // Drops renderers not tracked this frame, so the map does not grow with destroyed ones and a
    // new renderer at a reused address inherits no count.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen != view.frame)
            it = tracks_.erase(it);
        else
            ++it;
    }
}

} // namespace gl
