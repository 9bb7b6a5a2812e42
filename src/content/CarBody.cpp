#include "content/CarBody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using host::Vec2;
using host::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float smooth01(float t) {
    t = clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

/// Shape-preserving cubic through (xs, ys), xs ascending (Fritsch-Carlson): no
/// overshoot, so a flat roof stays flat and a bonnet never dips below its ends.
float pchip(const float* xs, const float* ys, int n, float x) {
    if (x <= xs[0]) return ys[0];
    if (x >= xs[n - 1]) return ys[n - 1];
    int k = 0;
    while (k + 2 < n && x > xs[k + 1]) ++k;
    auto slope = [&](int i) {
        float h = xs[i + 1] - xs[i];
        return h > 0 ? (ys[i + 1] - ys[i]) / h : 0.0f;
    };
    auto tangent = [&](int i) {
        if (i == 0) return slope(0);
        if (i == n - 1) return slope(n - 2);
        float a = slope(i - 1), b = slope(i);
        if (a * b <= 0.0f) return 0.0f;
        float ha = xs[i] - xs[i - 1], hb = xs[i + 1] - xs[i];
        float wa = 2.0f * hb + ha, wb = hb + 2.0f * ha;
        return (wa + wb) / (wa / a + wb / b);
    };
    float h = xs[k + 1] - xs[k];
    float t = h > 0 ? (x - xs[k]) / h : 0.0f;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * ys[k] + (t3 - 2 * t2 + t) * h * tangent(k) +
           (-2 * t3 + 3 * t2) * ys[k + 1] + (t3 - t2) * h * tangent(k + 1);
}

// Columns of one cross-section, right half from the bottom centre up: the floor,
// the arch well's wall, the lower flank, the shoulder, the side-glass band and the
// top (bonnet, roof or deck) to the top centre. The left half mirrors it.
enum Col : int {
    kFloorCentre = 0,
    kWellInner = 1,
    kWellOuter = 2,
    kLower1 = 3,
    kLower2 = 4,
    kBulge = 5,
    kUpper = 6,
    kShoulderLow = 7, ///< the shoulder is rounded over three points
    kShoulderMid = 8,
    kShoulder = 9, ///< inboard end of the rounding: the foot of the glass
    kBand1 = 10,
    kBand3 = 12,
    kTop1 = 13,
    kTopCentre = 18,
    kHalf = 19, ///< points from the bottom centre to the top centre
};
constexpr int kColumns = 2 * (kHalf - 1);

/// Which right-half column a loop column mirrors.
int rightColumn(int c) {
    return c < kHalf ? c : kColumns - c;
}

/// The loop's columns at a detail: every one, or at race detail the floor, the well,
/// the flank's curve, the shoulder, one step of glass and four of the top; far off, one
/// step of the flank's curve and two of the top.
std::vector<int> loopColumns(LookDetail detail) {
    std::vector<int> right;
    if (detail == LookDetail::Full)
        for (int c = 0; c < kHalf; ++c) right.push_back(c);
    else if (detail == LookDetail::Race)
        right = {kFloorCentre, kWellInner, kWellOuter, kLower2,   kBulge,    kUpper,    kShoulderLow,
                 kShoulder,    kBand3,     kTop1,      kTop1 + 1, kTop1 + 3, kTopCentre};
    else
        right = {kFloorCentre, kWellInner, kWellOuter, kLower2,   kBulge,
                 kShoulderLow, kShoulder,  kBand3,     kTop1 + 2, kTopCentre};
    std::vector<int> loop = right;
    for (size_t k = right.size() - 2; k > 0; --k) loop.push_back(kColumns - right[k]);
    return loop;
}

} // namespace

float CarShape::wheelX(float r) const {
    // The tyre sits flush under the body's widest point, never outside it.
    return std::min(track * 0.5f, width * 0.5f - 0.5f * tyreWidthFor(r) - 0.03f);
}

float CarBody::topLine(float u) const {
    const CarShape& s = shape;
    const float roofMid = 0.5f * (s.roofFront + s.roofRear);
    const float bonnetU = s.cowl * 0.45f;
    const float xs[] = {0.0f, bonnetU, s.cowl, s.roofFront, roofMid, s.roofRear, s.deck, 1.0f};
    const float ys[] = {s.noseHeight,
                        lerpf(s.noseHeight, s.cowlHeight, 0.55f) + s.bonnetRise,
                        s.cowlHeight,
                        s.height - s.canopy,
                        s.height - s.roofDrop * 0.3f,
                        s.height - s.roofDrop - s.canopy,
                        s.deckHeight,
                        s.tailHeight};
    return pchip(xs, ys, 8, u);
}

float CarBody::beltLine(float u) const {
    const CarShape& s = shape;
    const float front = s.frontOverhang / s.length;
    float belt;
    if (s.fenderRise > 0.0f && front < s.cowl - 0.02f) {
        const float xs[] = {0.0f, front, s.cowl, s.deck, 1.0f};
        const float ys[] = {s.noseHeight - 0.02f,
                            lerpf(s.noseHeight, s.beltFront, front / s.cowl) + s.fenderRise, s.beltFront,
                            s.beltRear, s.tailHeight - 0.03f};
        belt = pchip(xs, ys, 5, u);
    } else {
        const float xs[] = {0.0f, s.cowl, s.deck, 1.0f};
        const float ys[] = {s.noseHeight - 0.02f, s.beltFront, s.beltRear, s.tailHeight - 0.03f};
        belt = pchip(xs, ys, 4, u);
    }
    // The wings always cover the wheels: where the line runs lower than an arch's top,
    // it swells over it.
    const float archTop = 2.0f * wheelRadius + 0.05f + 0.07f;
    const float reach = (wheelRadius + 0.05f) * 1.6f / s.length;
    for (float axle : {s.frontOverhang / s.length, (s.frontOverhang + s.wheelbase) / s.length}) {
        float d = (u - axle) / reach;
        float lack = archTop - belt;
        if (lack > 0.0f && std::fabs(d) < 1.0f) belt += lack * (0.5f + 0.5f * std::cos(d * kPi));
    }
    return belt;
}

float CarBody::halfWidth(float u) const {
    const CarShape& s = shape;
    const float front = std::max(0.05f, s.frontOverhang / s.length);
    const float rear = std::min(0.95f, (s.frontOverhang + s.wheelbase) / s.length);
    float p = 1.0f;
    if (u < front) {
        float t = 1.0f - u / front;
        p = 1.0f - (1.0f - s.noseWidth) * t * t;
    } else if (u > rear) {
        float t = (u - rear) / (1.0f - rear);
        p = 1.0f - (1.0f - s.tailWidth) * t * t;
    }
    // Haunches over the rear wheels.
    float d = (u - rear) / 0.14f;
    p += s.hips * std::exp(-d * d);
    return s.width * 0.5f * std::min(p, 1.0f);
}

float CarBody::underside(float u) const {
    const CarShape& s = shape;
    const float front = s.frontOverhang / s.length;
    const float rear = (s.frontOverhang + s.wheelbase) / s.length;
    if (u < front) return lerpf(s.noseBottom, s.rideHeight, smooth01(u / (front * 0.85f)));
    if (u > rear) return lerpf(s.rideHeight, s.tailBottom, smooth01((u - rear) / (1.0f - rear)));
    return s.rideHeight;
}

float CarBody::cornerHeight(float u) const {
    const CarShape& s = shape;
    const float L = s.length;
    const float z = -L * 0.5f + L * u;
    const float archEnd = s.rearAxleZ() + wheelRadius + 0.05f;
    if (z <= archEnd) return 0.0f;
    // From the arch's end (at the axle's height) up to a tenth over it within 40 cm (a
    // long overhang would hide the tyres otherwise), but always under the flank's widest
    // line.
    const float t = smooth01((z - archEnd) / std::clamp(L * 0.5f - archEnd, 0.05f, 0.4f));
    const float widest = lerpf(underside(u), beltLine(u), s.bulge) - 0.1f;
    return std::min(lerpf(wheelRadius, wheelRadius + 0.1f, t), widest);
}

CarBody::CarBody(const CarShape& s, float r, LookDetail level) : shape(s), wheelRadius(r), detail(level) {
    const std::vector<int> loop = loopColumns(level);
    columns = int(loop.size());
    const bool full = level == LookDetail::Full;
    const float L = s.length;
    const float archR = r + 0.05f;
    const float axles[2] = {s.frontAxleZ(), s.rearAxleZ()};

    // Sections: evenly along the car, dense in the rounded ends and across the arches
    // (with one exactly at each arch's ends, so the cut is clean), and on the edges of
    // the glass.
    const float noseCap = (0.08f + (1.0f - s.noseWidth) * 0.5f) / L;
    const float tailCap = (0.08f + (1.0f - s.tailWidth) * 0.5f) / L;
    const bool far = level == LookDetail::Far;
    const int steps = full ? 48 : (far ? 8 : 12), capSteps = full ? 6 : 3,
              archSteps = full ? 14 : (far ? 4 : 6);
    for (int k = 0; k <= steps; ++k) us.push_back(float(k) / float(steps));
    for (int k = 1; k < capSteps; ++k) {
        float t = 1.0f - std::cos(float(k) / float(capSteps) * kPi * 0.5f);
        us.push_back(noseCap * t);
        us.push_back(1.0f - tailCap * t);
    }
    for (float zc : axles) {
        for (int k = 0; k <= archSteps; ++k) {
            float a = kPi * float(k) / float(archSteps);
            us.push_back((zc - archR * std::cos(a) + L * 0.5f) / L);
        }
        us.push_back((zc - archR - 0.004f + L * 0.5f) / L);
        us.push_back((zc + archR + 0.004f + L * 0.5f) / L);
    }
    for (float u : {s.cowl, s.roofFront, s.roofRear, s.deck, s.sideGlassEnd}) us.push_back(u);
    if (s.bPillar > 0.0f)
        for (float d : {-0.012f, 0.012f}) us.push_back(s.bPillar + d);
    std::sort(us.begin(), us.end());
    us.erase(std::unique(us.begin(), us.end(), [](float a, float b) { return b - a < 1e-4f; }), us.end());
    us.front() = 0.0f;
    us.back() = 1.0f;

    const int rows = int(us.size());
    points.resize(size_t(rows) * size_t(columns));
    std::vector<char> lifted(points.size());
    std::array<Vec3, kHalf> half;
    std::array<char, kHalf> halfLifted;
    const float crown = 0.05f;
    for (int i = 0; i < rows; ++i) {
        const float u = us[size_t(i)];
        const float z = -L * 0.5f + L * u;
        const float w = halfWidth(u);
        const float yb = underside(u);
        const float belt = beltLine(u);
        const float top = topLine(u);
        const float wSh = w * 0.955f;
        const float bulgeY = lerpf(yb, belt, s.bulge);
        const bool cabin = u > s.cowl && u < s.deck;
        const float edgeY = cabin ? std::max(belt, top - crown) : belt;
        const float bandShare = clamp01((edgeY - belt) / std::max(0.05f, s.height - crown - belt));
        const float roofHalf = s.width * 0.5f * s.roofWidth;
        const float fillet = std::min(0.045f, 0.3f * (belt - bulgeY));
        const float wFoot = wSh - fillet;
        const float wEdge = lerpf(wFoot, std::min(roofHalf, wFoot), bandShare);
        const float xIn = std::min(w * 0.72f, s.wellX(r));

        half[kFloorCentre] = {0.0f, yb, z};
        half[kWellInner] = {xIn, yb, z};
        half[kWellOuter] = {xIn + 0.004f, yb, z};
        half[kLower1] = {w * 0.93f, yb + 0.015f, z};
        half[kLower2] = {w * 0.99f, yb + 0.06f, z};
        half[kBulge] = {w, bulgeY, z};
        half[kUpper] = {lerpf(w, wSh, 0.6f), lerpf(bulgeY, belt, 0.65f), z};
        // The shoulder: a quarter round of radius `fillet` into the top.
        half[kShoulderLow] = {wSh, belt - fillet, z};
        half[kShoulderMid] = {wSh - 0.29f * fillet, belt - 0.29f * fillet, z};
        half[kShoulder] = {wFoot, belt, z};
        for (int k = 1; k <= 3; ++k) {
            float t = float(k) / 3.0f;
            half[size_t(kShoulder + k)] = {lerpf(half[kShoulder].x, wEdge, t) +
                                               0.012f * std::sin(kPi * t) * bandShare,
                                           lerpf(belt, edgeY, t), z};
        }
        // Close steps at the roof's edge, where it turns most.
        const float ts[6] = {0.05f, 0.14f, 0.30f, 0.52f, 0.76f, 1.0f};
        for (int k = 1; k <= 6; ++k) {
            float t = ts[k - 1];
            float round = 1.0f - (1.0f - t) * (1.0f - t);
            half[size_t(kBand3 + k)] = {wEdge * (1.0f - t), lerpf(edgeY, top, round), z};
        }

        // The arches: whatever of the flank lies below the arch's circle is lifted onto
        // it, which cuts the opening and makes the well's roof.
        halfLifted.fill(0);
        for (float zc : axles) {
            float dz = z - zc;
            if (std::fabs(dz) > archR + 1e-4f) continue;
            float archY = r + std::sqrt(std::max(0.0f, archR * archR - dz * dz));
            for (int c = kWellOuter; c <= kUpper; ++c)
                if (half[size_t(c)].y < archY) {
                    half[size_t(c)].y = archY;
                    halfLifted[size_t(c)] = 1;
                }
        }

        // Behind the rear arches the bumper's lower corners stand clear of the tyres, rising
        // towards the tail, so a car seen from behind shows its tyres under the bumper
        // either side of the valance.
        if (const float y = cornerHeight(u); y > yb) {
            for (int c = kWellOuter; c <= kLower2; ++c) {
                const float lift = y + (half[size_t(c)].y - yb);
                if (half[size_t(c)].y < lift) {
                    half[size_t(c)].y = lift;
                    halfLifted[size_t(c)] = 1;
                }
            }
        }

        // Rounded ends: the last few sections shrink towards the middle of the nose or tail.
        float cap = 1.0f;
        if (u < noseCap) cap = u / noseCap;
        if (u > 1.0f - tailCap) cap = (1.0f - u) / tailCap;
        if (cap < 1.0f) {
            // Square old noses keep their height to the end; low rounded ones tuck in.
            const float blunt = clamp01(((u < 0.5f ? s.noseWidth : s.tailWidth) - 0.7f) / 0.26f);
            const float keep = lerpf(0.5f, 0.88f, blunt);
            float sx = std::sqrt(std::max(0.0f, 1.0f - (1.0f - cap) * (1.0f - cap)));
            float sy = keep + (1.0f - keep) * sx;
            float cy = 0.5f * (yb + top);
            for (Vec3& p : half) {
                p.x *= sx;
                p.y = cy + (p.y - cy) * sy;
            }
        }

        for (int c = 0; c < columns; ++c) {
            const int oc = loop[size_t(c)];
            int rc = rightColumn(oc);
            Vec3 p = half[size_t(rc)];
            if (oc >= kHalf) p.x = -p.x;
            points[size_t(i * columns + c)] = p;
            lifted[size_t(i * columns + c)] = halfLifted[size_t(rc)];
        }
    }

    // What each quad is made of.
    skins.clear();
    skins.resize(size_t(rows - 1) * size_t(columns)); // Paint
    for (int i = 0; i + 1 < rows; ++i) {
        const float u = 0.5f * (us[size_t(i)] + us[size_t(i + 1)]);
        for (int c = 0; c < columns; ++c) {
            // The segment's lower column on the right half.
            int a = rightColumn(loop[size_t(c)]), b = rightColumn(loop[size_t((c + 1) % columns)]);
            int seg = std::min(a, b);
            Skin skin = Skin::Paint;
            int liftedCorners =
                lifted[size_t(i * columns + c)] + lifted[size_t(i * columns + (c + 1) % columns)] +
                lifted[size_t((i + 1) * columns + c)] + lifted[size_t((i + 1) * columns + (c + 1) % columns)];
            if (seg <= kWellInner || liftedCorners >= 3) {
                skin = Skin::Trim; // underside and wheel wells
            } else if (seg >= kShoulder && seg < kBand3) {
                bool window = u > s.cowl + 0.004f && u < std::min(s.sideGlassEnd, s.deck);
                if (s.bPillar > 0.0f && std::fabs(u - s.bPillar) < 0.012f) window = false;
                if (window) skin = Skin::Glass;
            } else if (seg >= kBand3 && seg < kTopCentre) {
                bool pillar = seg == kBand3;
                bool screen = u > s.cowl + 0.004f && u < s.roofFront - 0.004f;
                bool rear = u > s.roofRear + 0.004f && u < s.deck - 0.004f;
                if (!pillar && (screen || rear)) skin = Skin::Glass;
                // A carbon top: the roof between the screens, pillars and all.
                if (s.darkRoof && u > s.roofFront - 0.004f && u < s.roofRear + 0.004f) skin = Skin::Trim;
            }
            skins[size_t(i * columns + c)] = skin;
        }
    }

    // Smooth normals: face normals summed over the welded surface (the collapsed points
    // of the ends and of the bands count as one).
    // Points on a 0.1 mm grid, numbered in the order first met (an open-addressed table:
    // a node per point cost more than the rest of the surface).
    std::vector<int> id(points.size());
    std::vector<Vec3> sum;
    {
        size_t size = 16;
        while (size < 2 * points.size()) size *= 2;
        std::vector<long long> keys(size);
        std::vector<int> ids(size, -1);
        for (size_t k = 0; k < points.size(); ++k) {
            const Vec3& p = points[k];
            auto q = [](float v) { return static_cast<long long>(std::lround(v * 10000.0f)) & 0x1FFFFF; };
            const long long key = (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
            size_t slot =
                size_t((static_cast<unsigned long long>(key) * 0x9E3779B97F4A7C15ull) >> 20) & (size - 1);
            while (ids[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & (size - 1);
            if (ids[slot] < 0) {
                keys[slot] = key;
                ids[slot] = int(sum.size());
                sum.push_back({});
            }
            id[k] = ids[slot];
        }
    }
    Vec3 centre{0.0f, 0.5f * s.height, 0.0f};
    float outward = 0.0f;
    for (int i = 0; i + 1 < rows; ++i)
        for (int c = 0; c < columns; ++c) {
            size_t p00 = size_t(i * columns + c), p01 = size_t(i * columns + (c + 1) % columns);
            size_t p10 = p00 + size_t(columns), p11 = p01 + size_t(columns);
            for (auto [a, b, d] :
                 {std::array<size_t, 3>{p00, p01, p11}, std::array<size_t, 3>{p00, p11, p10}}) {
                Vec3 n = host::cross(points[b] - points[a], points[d] - points[a]);
                sum[size_t(id[a])] += n;
                sum[size_t(id[b])] += n;
                sum[size_t(id[d])] += n;
                outward += host::dot(n, points[a] - centre);
            }
        }
    const float sign = outward < 0.0f ? -1.0f : 1.0f;
    normals.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) normals[k] = (sum[size_t(id[k])] * sign).normalized();

    quadBoxes.resize(skins.size());
    for (int i = 0; i + 1 < rows; ++i)
        for (int c = 0; c < columns; ++c) {
            const int c1 = (c + 1) % columns;
            const Vec3 corners[4] = {points[size_t(i * columns + c)], points[size_t(i * columns + c1)],
                                     points[size_t((i + 1) * columns + c)],
                                     points[size_t((i + 1) * columns + c1)]};
            Vec3 lo = corners[0], hi = lo;
            for (const Vec3& p : corners) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            quadBoxes[size_t(i * columns + c)] = {lo - Vec3{1e-3f, 1e-3f, 1e-3f},
                                                  hi + Vec3{1e-3f, 1e-3f, 1e-3f}};
        }
    rowBounds.resize(size_t(rows - 1));
    for (int i = 0; i + 1 < rows; ++i) {
        Vec3 lo = points[size_t(i * columns)], hi = lo;
        for (int k = i * columns; k < (i + 2) * columns; ++k) {
            const Vec3& p = points[size_t(k)];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        rowBounds[size_t(i)] =
            host::Bounds::fromMinMax(lo - Vec3{1e-3f, 1e-3f, 1e-3f}, hi + Vec3{1e-3f, 1e-3f, 1e-3f});
    }
}

bool CarBody::project(Vec3 from, Vec3 dir, Vec3& hit, Vec3& normal) const {
    float best = 1e9f;
    bool found = false;
    const int rows = int(us.size());
    const float o[3] = {from.x, from.y, from.z}, d[3] = {dir.x, dir.y, dir.z};
    const float inv[3] = {d[0] != 0.0f ? 1.0f / d[0] : 0.0f, d[1] != 0.0f ? 1.0f / d[1] : 0.0f,
                          d[2] != 0.0f ? 1.0f / d[2] : 0.0f};
    // Whether the ray misses a quad's box before `best`: most of a row's quads lie off
    // the ray, and the test is cheaper than their two triangles'. The boxes' margin
    // keeps it from missing a hit the triangles' test would find.
    const auto missesQuad = [&](const QuadBox& q) {
        const float l[3] = {q.lo.x, q.lo.y, q.lo.z}, h[3] = {q.hi.x, q.hi.y, q.hi.z};
        float t0 = 0.0f, t1 = best;
        for (int a = 0; a < 3; ++a) {
            if (std::fabs(d[a]) < 1e-9f) {
                if (o[a] < l[a] || o[a] > h[a]) return true;
                continue;
            }
            float ta = (l[a] - o[a]) * inv[a], tb = (h[a] - o[a]) * inv[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return true;
        }
        return false;
    };
    // Rows in the ray's order along the car, so the first hit soon rules out the rest.
    for (int k = 0; k + 1 < rows; ++k) {
        const int i = dir.z >= 0.0f ? k : rows - 2 - k;
        // Slab test against the row's box first.
        const host::Bounds& bb = rowBounds[size_t(i)];
        Vec3 lo = bb.min(), hi = bb.max();
        float t0 = 0.0f, t1 = best;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            float oa = a == 0 ? from.x : a == 1 ? from.y : from.z;
            float da = a == 0 ? dir.x : a == 1 ? dir.y : dir.z;
            float la = a == 0 ? lo.x : a == 1 ? lo.y : lo.z;
            float ha = a == 0 ? hi.x : a == 1 ? hi.y : hi.z;
            if (std::fabs(da) < 1e-9f) {
                if (oa < la || oa > ha) miss = true;
                continue;
            }
            float ta = (la - oa) / da, tb = (ha - oa) / da;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) miss = true;
        }
        if (miss) continue;
        for (int c = 0; c < columns; ++c) {
            if (missesQuad(quadBoxes[size_t(i * columns + c)])) continue;
            size_t p00 = size_t(i * columns + c), p01 = size_t(i * columns + (c + 1) % columns);
            size_t p10 = p00 + size_t(columns), p11 = p01 + size_t(columns);
            for (auto [a, b, e] :
                 {std::array<size_t, 3>{p00, p01, p11}, std::array<size_t, 3>{p00, p11, p10}}) {
                // Moller-Trumbore.
                Vec3 e1 = points[b] - points[a], e2 = points[e] - points[a];
                Vec3 pv = host::cross(dir, e2);
                float det = host::dot(e1, pv);
                if (std::fabs(det) < 1e-12f) continue;
                float invDet = 1.0f / det;
                Vec3 tv = from - points[a];
                float bu = host::dot(tv, pv) * invDet;
                if (bu < 0.0f || bu > 1.0f) continue;
                Vec3 qv = host::cross(tv, e1);
                float bv = host::dot(dir, qv) * invDet;
                if (bv < 0.0f || bu + bv > 1.0f) continue;
                float t = host::dot(e2, qv) * invDet;
                if (t <= 0.0f || t >= best) continue;
                best = t;
                found = true;
                hit = from + dir * t;
                normal = (normals[a] * (1.0f - bu - bv) + normals[b] * bu + normals[e] * bv).normalized();
            }
        }
    }
    return found;
}

} // namespace content
