// The models' side silhouettes, rendered as masks at one scale, differ from each other:
// every pair of models shares less than a set share of its outline. The bodies before
// they were lofted from each car's own curves (one wedge scaled per model) came as
// close as 0.030 (the 458 and the Chiron), so this threshold would have failed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/CarLooks.h"

namespace {

/// Side view of a car's meshes: cells of 2 cm over z in [-2.8, 2.8] m, y in [0, 1.6] m.
struct SideMask {
    static constexpr int kW = 280, kH = 80;
    static constexpr float kCell = 0.02f;
    std::vector<unsigned char> cells = std::vector<unsigned char>(size_t(kW * kH), 0);

    void add(const host::Mesh& m) {
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            host::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                       c = m.positions[m.indices[i + 2]];
            float d = (b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y);
            if (std::fabs(d) < 1e-12f) continue;
            int i0 = std::max(0, int((std::min({a.z, b.z, c.z}) + 2.8f) / kCell));
            int i1 = std::min(kW - 1, int((std::max({a.z, b.z, c.z}) + 2.8f) / kCell));
            int j0 = std::max(0, int(std::min({a.y, b.y, c.y}) / kCell));
            int j1 = std::min(kH - 1, int(std::max({a.y, b.y, c.y}) / kCell));
            for (int ii = i0; ii <= i1; ++ii)
                for (int jj = j0; jj <= j1; ++jj) {
                    float pz = -2.8f + (float(ii) + 0.5f) * kCell, py = (float(jj) + 0.5f) * kCell;
                    float w1 = ((b.z - pz) * (c.y - py) - (c.z - pz) * (b.y - py)) / d;
                    float w2 = ((c.z - pz) * (a.y - py) - (a.z - pz) * (c.y - py)) / d;
                    if (w1 >= 0 && w2 >= 0 && 1.0f - w1 - w2 >= 0) cells[size_t(jj * kW + ii)] = 1;
                }
        }
    }
    /// 1 - intersection over union: 0 for the same outline.
    float distance(const SideMask& o) const {
        int both = 0, any = 0;
        for (size_t k = 0; k < cells.size(); ++k) {
            both += cells[k] && o.cells[k];
            any += cells[k] || o.cells[k];
        }
        return any ? 1.0f - float(both) / float(any) : 0.0f;
    }
};

TEST(Silhouettes, NoTwoModelsShareTheirSideOutline) {
    constexpr float kThreshold = 0.06f;
    std::vector<SideMask> masks(content::kLookModels.size());
    for (size_t k = 0; k < content::kLookModels.size(); ++k) {
        const content::CarLook& look = content::carLook(content::kLookModels[k]);
        for (const auto& m : {look.body, look.glass, look.trim}) masks[k].add(*m);
    }
    float closest = 1.0f;
    for (size_t a = 0; a < content::kLookModels.size(); ++a)
        for (size_t b = a + 1; b < content::kLookModels.size(); ++b) {
            float d = masks[a].distance(masks[b]);
            closest = std::min(closest, d);
            EXPECT_GE(d, kThreshold) << content::kLookModels[a] << " and " << content::kLookModels[b]
                                     << " look alike from the side";
        }
    RecordProperty("closest", std::to_string(closest));
    std::printf("closest pair of side outlines: %.3f apart\n", closest);
}

TEST(Silhouettes, TheSupercarsEachHaveTheirOwnOutline) {
    // The fast cars share a low, long layout, so within their group the outlines are
    // held further apart: the lofted bodies before each got its own wedge, canopy, deck
    // and tail came as close as 0.072 (the C7 with the One-77 and with the Chiron).
    constexpr float kThreshold = 0.08f;
    constexpr size_t kFirst = 9; // the R35 GT-R onwards
    std::vector<SideMask> masks(content::kLookModels.size());
    for (size_t k = kFirst; k < content::kLookModels.size(); ++k) {
        const content::CarLook& look = content::carLook(content::kLookModels[k]);
        for (const auto& m : {look.body, look.glass, look.trim}) masks[k].add(*m);
    }
    for (size_t a = kFirst; a < content::kLookModels.size(); ++a)
        for (size_t b = a + 1; b < content::kLookModels.size(); ++b)
            EXPECT_GE(masks[a].distance(masks[b]), kThreshold)
                << content::kLookModels[a] << " and " << content::kLookModels[b]
                << " look alike from the side";
}

TEST(Silhouettes, TheMaskSeesAnOutlineOfTheRightSize) {
    // A fixture of known size: the E30 is 4.33 m long and 1.38 m high, so its outline
    // covers less than the box around it and more than 40 % of it (the
    // clearance under it and the air over the bonnet and boot are not car).
    SideMask m;
    const content::CarLook& look = content::carLook("BMW_E30");
    m.add(*look.body);
    int filled = 0;
    for (unsigned char c : m.cells) filled += c;
    const float area = float(filled) * SideMask::kCell * SideMask::kCell;
    EXPECT_LT(area, 4.33f * 1.38f);
    EXPECT_GT(area, 0.4f * 4.33f * 1.38f);
    SideMask same = m;
    EXPECT_FLOAT_EQ(m.distance(same), 0.0f);
}

} // namespace
