// Gathers the scene's mesh renderers into a frame's view and sorts them: see-through
// ones (blended after the opaque scene), still scenery (merged into one batch once it
// has kept its place for a while), the scenery's shadows on the ground and the rest,
// drawn one by one.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "FrameView.h"

namespace gl {

class GpuCache;

class DrawList {
public:
    /// Frames a mesh renderer must keep its world placement before it joins the batch
    /// (at once when it says its placement is static).
    static constexpr int kStillFrames = 20;

    /// Fills view.items, still, moving, seeThrough and groundShadows from the host's scene.
    void gather(FrameView& view, GpuCache& gpu);
    void clear() { tracks_.clear(); }

private:
    /// How long a mesh renderer has kept its world placement.
    struct StillTrack {
        std::uint64_t matrixHash = 0;
        int stillFrames = 0;
        std::int64_t seen = 0;
    };
    std::unordered_map<const host::MeshRenderer*, StillTrack> tracks_;
};

} // namespace gl
