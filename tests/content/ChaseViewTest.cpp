// The chase view shows the player's rear tyres: seen from where the chase camera stands
// behind the car, part of each rear tyre's back (under the bumper) is not hidden by the
// body, its trim, glass or lamps, for every model at race detail. A body whose rear
// bumper hangs down to the road fails it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "content/CarLooks.h"
#include "content/RaceCameraModes.h"

namespace {

using host::Vec3;

/// True when the segment from `from` to `to` passes through a triangle of `m` on the way.
bool blocked(const host::Mesh& m, Vec3 from, Vec3 to) {
    const Vec3 dir = to - from;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        const Vec3 e1 = b - a, e2 = c - a, pv = host::cross(dir, e2);
        const float det = host::dot(e1, pv);
        if (std::fabs(det) < 1e-12f) continue;
        const Vec3 tv = from - a;
        const float u = host::dot(tv, pv) / det;
        if (u < 0.0f || u > 1.0f) continue;
        const Vec3 qv = host::cross(tv, e1);
        const float v = host::dot(dir, qv) / det;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float t = host::dot(e2, qv) / det;
        if (t > 1e-4f && t < 0.995f) return true;
    }
    return false;
}

TEST(ChaseView, BothRearTyresShowUnderTheBumper) {
    for (const char* model : content::kLookModels) {
        SCOPED_TRACE(model);
        const content::CarLook& look = content::carLook(model, content::LookDetail::Race);
        const content::CarShape& shape = content::carShape(model);
        const float r = content::lookWheelRadius(model);
        content::CarFrame frame;
        frame.min = look.body->bounds.min();
        frame.max = look.body->bounds.max();
        frame.min.y = std::max(frame.min.y, 0.0f);
        const Vec3 eye = content::RaceCameraModes::chase(frame, 0.0f).position;
        const float half = 0.5f * shape.tyreWidthFor(r);
        for (float side : {-1.0f, 1.0f}) {
            // Points on the back of the tread, low down, across the tyre's width.
            int seen = 0, tried = 0;
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 4; ++j) {
                    const float x = side * shape.wheelX(r) + half * (-0.8f + 0.4f * float(i));
                    const float y = r * (0.1f + 0.15f * float(j));
                    const float z = shape.rearAxleZ() + std::sqrt(r * r - (r - y) * (r - y));
                    const Vec3 p{x, y, z};
                    ++tried;
                    bool hidden = false;
                    for (const auto& m : {look.body, look.trim, look.glass, look.lights})
                        if (blocked(*m, eye, p)) hidden = true;
                    seen += hidden ? 0 : 1;
                }
            EXPECT_GE(seen, tried / 4) << (side < 0 ? "the far" : "the near") << " rear tyre shows " << seen
                                       << " of " << tried << " points";
        }
    }
}

} // namespace
