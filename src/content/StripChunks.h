// The strip's standing scenery cut into stretches along its length and into bands
// across it (near the tarmac, far off on each side), so that the renderer leaves out
// whatever is behind the camera or off to the side. Fine detail (lettering, tree
// trunks, legs) goes into stretches of its own with a draw distance, beyond which it
// would be under a pixel. Each stretch keeps only the material slots it has faces in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/MeshBuilder.h"

namespace content {

class StripChunks {
public:
    /// Length of a stretch along the strip, m.
    static constexpr float kLength = 50.0f;
    /// Draw distance of the fine detail, m: a 0.12 m block of lettering is about half
    /// a pixel there on a 720-pixel-high screen.
    static constexpr float kDetailDistance = 170.0f;

    /// One built stretch: its mesh, the material slot of each submesh, and whether it
    /// is fine detail.
    struct Piece {
        std::shared_ptr<const host::Mesh> mesh;
        std::vector<int> slots;
        bool detail = false;
    };

    /// The builder for material slot `slot` of the stretch and band holding `where`.
    MeshBuilder& at(host::Vec3 where, int slot, bool detail = false);
    /// Every stretch with faces: the plain ones first, then the detail, each band's in
    /// order along the strip (so those in view follow one another in a merged batch).
    std::vector<Piece> build(const std::string& name) const;

private:
    using Key = std::tuple<bool, int, int>; ///< detail, band across, stretch along
    std::map<Key, std::map<int, MeshBuilder>> chunks_;
};

} // namespace content
