#include "content/StripChunks.h"

#include <cmath>

namespace content {

namespace {

/// Bands across the strip, by x (m): far left, near left, near right, far right.
int bandOf(float x) {
    if (x < -45.0f) return 0;
    if (x < -10.5f) return 1; // the lane divider
    if (x < 25.0f) return 2;
    return 3;
}

} // namespace

MeshBuilder& StripChunks::at(host::Vec3 where, int slot, Layer layer) {
    const int stretch = static_cast<int>(std::floor(-where.z / kLength));
    return chunks_[Key{layer, bandOf(where.x), stretch}][slot];
}

std::vector<StripChunks::Piece> StripChunks::build(const std::string& name) const {
    std::vector<Piece> pieces;
    for (const auto& [key, slots] : chunks_) {
        MeshBuilder all;
        Piece piece;
        piece.layer = std::get<0>(key);
        for (const auto& [slot, b] : slots) {
            if (b.triangles() == 0) continue;
            all.beginSubmesh();
            all.append(b);
            piece.slots.push_back(slot);
        }
        if (piece.slots.empty()) continue;
        piece.mesh = all.build(name);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace content
