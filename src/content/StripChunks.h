// The strip's standing scenery cut into stretches along its length and into bands
// across it (near the tarmac, far off on each side), so that the renderer leaves out
// whatever is behind the camera or off to the side. Closed shapes skip their far
// faces; open ones (the trees' cones, seen from under the branches) keep both sides.
// Fine detail (lettering, tree trunks, legs, mown bands) goes into stretches of its own with a
// draw distance, beyond which it would be under a pixel. Each stretch keeps only the
// material slots it has faces in.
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
    /// Draw distance of the fine detail, m: a block of the boards' lettering (0.12 to
    /// 0.16 m) is under a pixel there on a 720-pixel-high screen.
    static constexpr float kDetailDistance = 130.0f;

    /// What a stretch holds: closed shapes, open ones, or fine detail (closed).
    enum class Layer { Solid, Open, Detail };

    /// One built stretch: its mesh, the material slot of each submesh, and its layer.
    struct Piece {
        std::shared_ptr<const host::Mesh> mesh;
        std::vector<int> slots;
        Layer layer = Layer::Solid;
    };

    /// The builder for material slot `slot` of the stretch and band holding `where`.
    MeshBuilder& at(host::Vec3 where, int slot, Layer layer = Layer::Solid);
    /// Every stretch with faces, layer by layer, each band's in order along the strip
    /// (so those in view follow one another in a merged batch).
    std::vector<Piece> build(const std::string& name) const;

private:
    using Key = std::tuple<Layer, int, int>; ///< layer, band across, stretch along
    std::map<Key, std::map<int, MeshBuilder>> chunks_;
};

} // namespace content
