// Laying a detail on a body finds the point of the surface the ray meets first. The
// search skips the rows and quads whose boxes the ray misses; here it is held against
// every triangle of the surface tried in turn, with the same arithmetic, so a skip
// that dropped a hit (or changed which of two equal hits wins) shows as a difference.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "content/CarBody.h"
#include "content/CarLooks.h"

namespace {

using host::Vec3;

/// The nearest hit over all the surface's triangles, in the surface's order.
bool everyTriangle(const content::CarBody& b, Vec3 from, Vec3 dir, Vec3& hit, Vec3& normal) {
    float best = 1e9f;
    bool found = false;
    const int rows = int(b.us.size()), columns = b.columns;
    for (int k = 0; k + 1 < rows; ++k) {
        const int i = dir.z >= 0.0f ? k : rows - 2 - k;
        for (int c = 0; c < columns; ++c) {
            size_t p00 = size_t(i * columns + c), p01 = size_t(i * columns + (c + 1) % columns);
            size_t p10 = p00 + size_t(columns), p11 = p01 + size_t(columns);
            for (auto [p, q, r] :
                 {std::array<size_t, 3>{p00, p01, p11}, std::array<size_t, 3>{p00, p11, p10}}) {
                Vec3 e1 = b.points[q] - b.points[p], e2 = b.points[r] - b.points[p];
                Vec3 pv = host::cross(dir, e2);
                float det = host::dot(e1, pv);
                if (std::fabs(det) < 1e-12f) continue;
                float inv = 1.0f / det;
                Vec3 tv = from - b.points[p];
                float bu = host::dot(tv, pv) * inv;
                if (bu < 0.0f || bu > 1.0f) continue;
                Vec3 qv = host::cross(tv, e1);
                float bv = host::dot(dir, qv) * inv;
                if (bv < 0.0f || bu + bv > 1.0f) continue;
                float t = host::dot(e2, qv) * inv;
                if (t <= 0.0f || t >= best) continue;
                best = t;
                found = true;
                hit = from + dir * t;
                normal =
                    (b.normals[p] * (1.0f - bu - bv) + b.normals[q] * bu + b.normals[r] * bv).normalized();
            }
        }
    }
    return found;
}

TEST(CarBody, ProjectingFindsWhatEveryTriangleTriedInTurnFinds) {
    // From ahead, behind, both flanks and above, as the details are laid; one slanted.
    struct Way {
        Vec3 across, up, dir;
    };
    const Way ways[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{1, 0, 0}, {0, 1, 0}, Vec3{0.3f, -0.2f, 1}.normalized()}};
    int hits = 0, misses = 0;
    for (const char* model : {"Ford_gran_torino_1974", "Lamborghini_Aventador_Sport"})
        for (content::LookDetail detail : {content::LookDetail::Full, content::LookDetail::Race}) {
            const content::CarBody body(content::carShape(model), content::lookWheelRadius(model), detail);
            for (const Way& w : ways)
                // A grid over the car and past its edges, so some rays miss.
                for (float a = -3.0f; a <= 3.0f; a += 0.45f)
                    for (float b = -3.0f; b <= 3.0f; b += 0.33f) {
                        const Vec3 from = w.across * a + w.up * b - w.dir * 4.0f;
                        Vec3 hit{}, normal{}, wantHit{}, wantNormal{};
                        const bool got = body.project(from, w.dir, hit, normal);
                        const bool want = everyTriangle(body, from, w.dir, wantHit, wantNormal);
                        ASSERT_EQ(got, want)
                            << model << " from " << from.x << ", " << from.y << ", " << from.z;
                        if (!want) {
                            ++misses;
                            continue;
                        }
                        ++hits;
                        EXPECT_EQ(hit, wantHit) << model;
                        EXPECT_EQ(normal, wantNormal) << model;
                    }
        }
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

} // namespace
