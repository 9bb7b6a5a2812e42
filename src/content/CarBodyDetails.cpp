// The body's surface split by material, and the details laid on it: lamps, grille,
// bumpers, sills, vents, scoops, wings, mirrors, tail pipes and brake calipers. A flat
// outline (a lamp, a vent) is projected onto the surface point by point, so it follows
// the panel's curve; raised parts (bumpers, lips) get walls down to the panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/CarBody.h"
#include "host/Callback.h"

namespace content {

using host::Vec2;
using host::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Where outlines are drawn and which way they are projected: a point (a, b) of an
/// outline starts at origin + ax a + ay b, well outside the car, and travels along dir.
struct Frame {
    Vec3 ax, ay, dir;
};
const Frame kFront{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // (x, y) seen from ahead
const Frame kBack{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};  // (x, y) seen from behind
const Frame kRight{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}; // (z, y) on the +x flank
const Frame kLeft{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};   // (z, y) on the -x flank
const Frame kTop{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};   // (x, z) seen from above

/// Lower and upper edge of a shape at t in [0, 1] across it.
using Edges = host::Callback<std::pair<Vec2, Vec2>(float t)>;

Edges ellipse(float cx, float cy, float rx, float ry) {
    return [=](float t) {
        float s = 2.0f * t - 1.0f;
        float h = ry * std::sqrt(std::max(0.0f, 1.0f - s * s));
        return std::pair{Vec2{cx + rx * s, cy - h}, Vec2{cx + rx * s, cy + h}};
    };
}

/// From a0 to a1 across; the lower edge runs from lo0 to lo1, the upper from hi0 to hi1.
Edges band(float a0, float a1, float lo0, float lo1, float hi0, float hi1) {
    return [=](float t) {
        float a = a0 + (a1 - a0) * t;
        return std::pair{Vec2{a, lo0 + (lo1 - lo0) * t}, Vec2{a, hi0 + (hi1 - hi0) * t}};
    };
}

/// Mirrors an outline to the other side of the car (negates the first coordinate).
Edges mirrored(Edges e) {
    return [e](float t) {
        auto [lo, hi] = e(1.0f - t);
        return std::pair{Vec2{-lo.x, lo.y}, Vec2{-hi.x, hi.y}};
    };
}

struct Painter {
    const CarBody& body;

    static bool facing(Vec3 n, const Frame& f) { return host::dot(n, f.dir) < -0.2f; }

    bool place(const Frame& f, Vec2 q, float lift, Vec3& p, Vec3& n) const {
        Vec3 start = f.ax * q.x + f.ay * q.y - f.dir * 4.0f;
        if (!body.project(start, f.dir, p, n)) return false;
        p = p + n * lift;
        return true;
    }

    /// The shape between its edges, `nx` slices across and `ny` along, `lift` m off the
    /// panel; with `wall` the rim is closed down to the panel (a raised part).
    void fill(MeshBuilder& out, const Frame& f, const Edges& e, float lift, int nx = 10, int ny = 3,
              bool wall = false, bool roundEnds = false) const {
        if (body.detail != LookDetail::Full) {
            nx = std::max(2, (nx + 1) / 2);
            ny = 1;
        }
        // Far off the body's facets are wider than a lamp: held a little further off
        // them, the lamp is not cut by a facet's corner (a few pixels' car shows no gap).
        if (body.detail == LookDetail::Far) lift *= 2.0f;
        std::vector<Vec3> p(size_t((nx + 1) * (ny + 1))), n(p.size());
        std::vector<char> ok(p.size());
        for (int i = 0; i <= nx; ++i) {
            float t = float(i) / float(nx);
            if (roundEnds) t = 0.5f - 0.5f * std::cos(t * kPi);
            auto [lo, hi] = e(t);
            for (int j = 0; j <= ny; ++j) {
                float s = float(j) / float(ny);
                Vec2 q{lo.x + (hi.x - lo.x) * s, lo.y + (hi.y - lo.y) * s};
                size_t k = size_t(i * (ny + 1) + j);
                ok[k] = place(f, q, lift, p[k], n[k]);
            }
        }
        auto at = [&](int i, int j) { return size_t(i * (ny + 1) + j); };
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                size_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                if (!(ok[a] && ok[b] && ok[c] && ok[d])) continue;
                // A flat outline stops where the panel turns away from it (a lamp at the
                // corner of the tail): there its points land on the flank, and the
                // stretched quads stood out as a second edge.
                if (!wall && !(facing(n[a], f) && facing(n[b], f) && facing(n[c], f) && facing(n[d], f)))
                    continue;
                out.smoothTri(p[a], p[b], p[c], n[a], n[b], n[c]);
                out.smoothTri(p[a], p[c], p[d], n[a], n[c], n[d]);
            }
        if (!wall) return;
        // The rim, walked round, joined to its foot on the panel.
        std::vector<size_t> rim;
        for (int i = 0; i <= nx; ++i) rim.push_back(at(i, 0));
        for (int j = 1; j <= ny; ++j) rim.push_back(at(nx, j));
        for (int i = nx - 1; i >= 0; --i) rim.push_back(at(i, ny));
        for (int j = ny - 1; j > 0; --j) rim.push_back(at(0, j));
        for (size_t k = 0; k < rim.size(); ++k) {
            size_t a = rim[k], b = rim[(k + 1) % rim.size()];
            if (!(ok[a] && ok[b])) continue;
            Vec3 fa = p[a] - n[a] * lift, fb = p[b] - n[b] * lift;
            out.quad(p[a], p[b], fb, fa);
        }
    }

    /// A ribbon `halfWidth` m either side of a path of outline points.
    void ribbon(MeshBuilder& out, const Frame& f, const std::vector<Vec2>& path, float halfWidth,
                float lift) const {
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            Vec2 a = path[k], b = path[k + 1];
            Vec2 d{b.x - a.x, b.y - a.y};
            float l = std::sqrt(d.x * d.x + d.y * d.y);
            if (l < 1e-6f) continue;
            Vec2 side{-d.y / l * halfWidth, d.x / l * halfWidth};
            fill(
                out, f,
                [=](float t) {
                    Vec2 c{a.x + d.x * t, a.y + d.y * t};
                    return std::pair{Vec2{c.x - side.x, c.y - side.y}, Vec2{c.x + side.x, c.y + side.y}};
                },
                // Steps of a few centimetres along it: longer chords sink under a curved
                // panel and leave the line as a row of dots.
                lift, std::max(2, int(std::ceil(l / 0.04f))), 2);
        }
    }
};

/// A small rounded pod (mirror housings): an ellipsoid of half sizes r about c.
void pod(MeshBuilder& b, Vec3 c, Vec3 r, bool fine) {
    const int rings = fine ? 6 : 3, sides = fine ? 10 : 6;
    auto at = [&](int i, int k) {
        float th = kPi * float(i) / float(rings), ph = 2.0f * kPi * float(k) / float(sides);
        Vec3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
        return std::pair{c + Vec3{d.x * r.x, d.y * r.y, d.z * r.z},
                         Vec3{d.x / r.x, d.y / r.y, d.z / r.z}.normalized()};
    };
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k) {
            auto [p00, n00] = at(i, k);
            auto [p01, n01] = at(i, k + 1);
            auto [p10, n10] = at(i + 1, k);
            auto [p11, n11] = at(i + 1, k + 1);
            b.smoothTri(p00, p10, p11, n00, n10, n11);
            b.smoothTri(p00, p11, p01, n00, n11, n01);
        }
}

/// A tube along z from z0 to z1 at (x, y): tail pipes.
void tubeZ(MeshBuilder& b, float x, float y, float z0, float z1, float r, bool capped, int sides) {
    for (int k = 0; k < sides; ++k) {
        float a0 = 2.0f * kPi * float(k) / float(sides), a1 = 2.0f * kPi * float(k + 1) / float(sides);
        Vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
        Vec3 p0{x + d0.x * r, y + d0.y * r, z0}, p1{x + d1.x * r, y + d1.y * r, z0};
        Vec3 q0{p0.x, p0.y, z1}, q1{p1.x, p1.y, z1};
        b.smoothTri(p0, p1, q1, d0, d1, d1);
        b.smoothTri(p0, q1, q0, d0, d1, d0);
        if (capped) b.tri({x, y, z1}, q0, q1);
    }
}

/// A wing's plank: an airfoil-like slab spanning x, with its chord along z.
void plank(MeshBuilder& b, float span, float y, float zLead, float chord, float thick) {
    std::vector<std::vector<Vec3>> sections;
    for (float x : {-span * 0.5f, span * 0.5f}) {
        // Round leading edge at zLead (towards the nose, -z), thin trailing edge.
        sections.push_back({{x, y - thick * 0.2f, zLead + chord},
                            {x, y - thick * 0.5f, zLead + chord * 0.25f},
                            {x, y, zLead},
                            {x, y + thick * 0.5f, zLead + chord * 0.2f},
                            {x, y + thick * 0.35f, zLead + chord}});
    }
    // The loft runs along +z by convention; here it runs along x, so let the builder
    // orient each face on its own.
    for (size_t i = 0; i < sections[0].size(); ++i) {
        size_t j = (i + 1) % sections[0].size();
        Vec3 a = sections[0][i], c = sections[0][j], d = sections[1][j], e = sections[1][i];
        Vec3 mid = (a + c + d + e) * 0.25f, centre{0, y, zLead + chord * 0.4f};
        Vec3 n = host::cross(c - a, d - a);
        if (host::dot(n, mid - centre) < 0)
            b.quad(a, e, d, c);
        else
            b.quad(a, c, d, e);
    }
    for (int s = 0; s < 2; ++s) {
        const auto& pts = sections[size_t(s)];
        std::vector<Vec3> poly = pts;
        if (s == 0) std::reverse(poly.begin(), poly.end());
        b.polygon(poly);
    }
}

} // namespace

CarLook CarBody::build() const {
    const CarShape& s = shape;
    const float L = s.length;
    auto zAt = [&](float u) { return -L * 0.5f + L * u; };
    MeshBuilder paint, glass, black, chrome, head, tail;
    Painter pt{*this};
    const bool fine = detail == LookDetail::Full;

    // The surface, one indexed patch per material.
    {
        const int rows = int(us.size());
        std::vector<std::uint32_t> local[3];
        std::vector<Vec3> lp[3], ln[3];
        // Each point's number in each material's patch, given the first time it is used.
        constexpr std::uint32_t kNone = ~std::uint32_t(0);
        std::vector<std::uint32_t> maps[3];
        for (auto& m : maps) m.assign(points.size(), kNone);
        auto vertex = [&](int m, size_t g) {
            std::uint32_t& slot = maps[m][g];
            if (slot == kNone) {
                slot = std::uint32_t(lp[m].size());
                lp[m].push_back(points[g]);
                ln[m].push_back(normals[g]);
            }
            return slot;
        };
        for (int i = 0; i + 1 < rows; ++i)
            for (int c = 0; c < columns; ++c) {
                size_t p00 = size_t(i * columns + c), p01 = size_t(i * columns + (c + 1) % columns);
                size_t p10 = p00 + size_t(columns), p11 = p01 + size_t(columns);
                int m = int(skins[size_t(i * columns + c)]);
                for (auto tri :
                     {std::array<size_t, 3>{p00, p01, p11}, std::array<size_t, 3>{p00, p11, p10}}) {
                    Vec3 n = host::cross(points[tri[1]] - points[tri[0]], points[tri[2]] - points[tri[0]]);
                    if (n.length() < 1e-10f) continue;
                    // Wind each triangle to face along its normals (outward).
                    if (host::dot(n, normals[tri[0]] + normals[tri[1]] + normals[tri[2]]) < 0)
                        std::swap(tri[1], tri[2]);
                    for (size_t g : tri) local[m].push_back(vertex(m, g));
                }
            }
        paint.indexed(lp[0], ln[0], local[0]);
        glass.indexed(lp[1], ln[1], local[1]);
        black.indexed(lp[2], ln[2], local[2]);
        // The black skin lines the arches and the pockets behind the rear tyres, where
        // one looks at its inner side too: trim is drawn without its far faces, so it
        // gets a back of its own (wound the other way, shaded as before). Not the
        // underside facing the road: its inner side lies inside the body, never seen
        // (a third of a race car's trim).
        std::vector<std::uint32_t> back;
        for (size_t k = 0; k + 2 < local[2].size(); k += 3) {
            const Vec3 a = lp[2][local[2][k]], b = lp[2][local[2][k + 1]], c = lp[2][local[2][k + 2]];
            if (host::cross(b - a, c - a).normalized().y < -0.7f) continue;
            back.insert(back.end(), {local[2][k], local[2][k + 2], local[2][k + 1]});
        }
        black.indexed(lp[2], ln[2], back);
    }

    const float wNose = halfWidth(0.03f);
    const float wTail = halfWidth(0.97f);
    // What lies across the tail under the bumper stays between the pockets behind the
    // rear tyres (projected into a pocket, it would stretch to whatever lies ahead).
    const float tailInner = std::min(0.72f * wTail, s.wellX(wheelRadius)) - 0.02f;
    const float cornerTop = cornerHeight(0.99f);
    const float noseTop = s.noseHeight;
    const float tailTop = s.tailHeight;

    // Head lamps, on a dark housing or grille band.
    {
        const float y = noseTop - 0.095f;
        if (s.head == LightStyle::Round) {
            const int n = std::clamp(s.headCount, 1, 3);
            const float r = n == 1 ? 0.085f : 0.072f;
            float xs[3] = {0.70f, 0.0f, 0.0f};
            if (n == 2) xs[0] = 0.50f, xs[1] = 0.75f;
            if (n == 3) xs[0] = 0.40f, xs[1] = 0.60f, xs[2] = 0.80f;
            for (int k = 0; k < n; ++k)
                for (float side : {-1.0f, 1.0f}) {
                    float x = side * xs[k] * wNose;
                    pt.fill(head, kFront, ellipse(x, y, r, r), 0.012f, 10, 2, false, true);
                    pt.fill(chrome, kFront, ellipse(x, y, r + 0.014f, r + 0.014f), 0.008f, 10, 2, false,
                            true);
                }
        } else {
            // A swept lamp a side: narrow inboard, rising and wrapping towards the wing.
            for (float side : {-1.0f, 1.0f}) {
                const float a = s.lampInner * wNose, b = s.lampOuter * wNose, rise = s.lampRise;
                // A Y lamp sits in a taller angular housing, its lower edge cut up at the ends.
                const float deep = s.lampY ? 0.05f : 0.0f;
                Edges e =
                    band(a - 0.04f * wNose, std::min(b + 0.03f * wNose, 0.98f * wNose), y - 0.025f - deep,
                         y - 0.018f + rise * 1.2f - deep * 0.3f, y + 0.03f, y + 0.018f + rise * 1.2f);
                if (side < 0) e = mirrored(e);
                pt.fill(black, kFront, e, 0.006f, 10, 2);
                const auto orient = [side](Edges x) { return side < 0 ? mirrored(std::move(x)) : x; };
                if (s.lampY) {
                    // Two arms from a point low in the housing, up to its inner and outer ends,
                    // and a stem down from it.
                    const float m = lerpf(a, b, 0.45f), my = y - 0.012f + rise * 0.45f;
                    const float f = side;
                    pt.ribbon(head, kFront, {{f * a, y + 0.012f}, {f * m, my}, {f * b, y + 0.006f + rise}},
                              0.009f, 0.011f);
                    pt.ribbon(head, kFront, {{f * m, my}, {f * m, my - 0.045f}}, 0.008f, 0.011f);
                } else if (s.headSegments > 1) {
                    // Separate lamps side by side along the housing, each a short stub.
                    const int n = std::clamp(s.headSegments, 2, 6);
                    for (int k = 0; k < n; ++k) {
                        const float t0 = (float(k) + 0.14f) / float(n), t1 = (float(k) + 0.86f) / float(n);
                        pt.fill(head, kFront,
                                orient(band(lerpf(a, b, t0), lerpf(a, b, t1), y - 0.016f + rise * t0,
                                            y - 0.016f + rise * t1, y + 0.02f + rise * t0 * 0.6f,
                                            y + 0.02f + rise * t1 * 0.6f)),
                                0.011f, 2, 2);
                    }
                } else {
                    Edges lamp = band(a, b, y - 0.012f, y - 0.012f + rise, y + 0.018f, y + 0.008f + rise);
                    pt.fill(head, kFront, orient(lamp), 0.011f, 10, 2);
                }
                if (s.lampSweep > 0.0f) {
                    // On back over the top of the wing, seen from above: a long swept eye.
                    const float zNose = -L * 0.5f;
                    const float z0 = zNose + 0.06f, z1 = zNose + 0.06f + s.lampSweep;
                    const float xOut = 0.93f * b, xIn = 0.78f * b;
                    Edges top = [=](float t) {
                        const float z = lerpf(z0, z1, t);
                        const float w = lerpf(0.07f, 0.02f, t);
                        const float x = lerpf(xOut, xIn + 0.1f * (xOut - xIn), t);
                        return std::pair{Vec2{side * (x - w), z}, Vec2{side * x, z}};
                    };
                    pt.fill(black, kTop, top, 0.007f, 8, 2);
                    Edges lit = [=](float t) {
                        const float z = lerpf(z0 + 0.01f, z1 - 0.03f, t);
                        const float w = lerpf(0.045f, 0.012f, t);
                        const float x = lerpf(xOut - 0.012f, xIn + 0.1f * (xOut - xIn) - 0.006f, t);
                        return std::pair{Vec2{side * (x - w), z}, Vec2{side * x, z}};
                    };
                    pt.fill(head, kTop, lit, 0.012f, 8, 2);
                }
            }
        }
    }

    // Grille and intakes.
    {
        const float top = noseTop - 0.03f;
        const float low = s.noseBottom + 0.06f;
        switch (s.grille) {
        case Grille::Wide:
            if (s.head == LightStyle::Round) {
                pt.fill(black, kFront,
                        band(-0.88f * wNose, 0.88f * wNose, top - 0.16f, top - 0.16f, top, top), 0.004f, 16,
                        2);
            } else {
                const float gw = s.grilleWidth * wNose, gTop = top - 0.03f, gLow = gTop - s.grilleHeight;
                if (s.grilleFrame) {
                    // A chrome frame narrowing to the bottom, with bars across the opening.
                    pt.fill(
                        chrome, kFront,
                        band(-gw - 0.02f, gw + 0.02f, gLow - 0.02f, gLow - 0.02f, gTop + 0.02f, gTop + 0.02f),
                        0.006f, 10, 2);
                    pt.fill(black, kFront, band(-gw, gw, gLow, gLow, gTop, gTop), 0.009f, 10, 2);
                    for (int k = 1; k <= 3; ++k) {
                        const float by = lerpf(gLow, gTop, float(k) / 4.0f);
                        pt.fill(chrome, kFront,
                                band(-gw, gw, by - 0.006f, by - 0.006f, by + 0.006f, by + 0.006f), 0.012f, 6,
                                1);
                    }
                } else {
                    pt.fill(black, kFront, band(-gw, gw, gLow, gLow, gTop, gTop), 0.004f, 10, 2);
                }
            }
            pt.fill(black, kFront, band(-0.55f * wNose, 0.55f * wNose, low, low, low + 0.07f, low + 0.07f),
                    0.004f, 10, 2);
            break;
        case Grille::Kidney:
            pt.fill(black, kFront, band(-0.88f * wNose, 0.88f * wNose, top - 0.13f, top - 0.13f, top, top),
                    0.004f, 16, 2);
            for (float side : {-1.0f, 1.0f}) {
                float x = side * 0.075f;
                pt.fill(chrome, kFront,
                        band(x - 0.05f, x + 0.05f, top - 0.17f, top - 0.17f, top + 0.01f, top + 0.01f),
                        0.009f, 4, 2);
                pt.fill(black, kFront, band(x - 0.038f, x + 0.038f, top - 0.155f, top - 0.155f, top, top),
                        0.012f, 4, 2);
            }
            break;
        case Grille::Horseshoe: {
            float h = std::min(0.34f, top - low);
            pt.fill(chrome, kFront, ellipse(0.0f, top - h * 0.5f, 0.17f, h * 0.5f), 0.008f, 12, 3, false,
                    true);
            pt.fill(black, kFront, ellipse(0.0f, top - h * 0.5f - 0.01f, 0.14f, h * 0.5f - 0.025f), 0.011f,
                    12, 3, false, true);
            for (float side : {-1.0f, 1.0f}) {
                Edges e = band(0.36f * wNose, 0.86f * wNose, low, low + 0.04f, low + 0.16f, low + 0.2f);
                pt.fill(black, kFront, side < 0 ? mirrored(e) : e, 0.004f, 8, 2);
            }
            break;
        }
        case Grille::Intakes:
            pt.fill(black, kFront,
                    band(-s.mouth * wNose, s.mouth * wNose, low, low, low + 0.12f + 0.1f * (s.mouth - 0.38f),
                         low + 0.12f + 0.1f * (s.mouth - 0.38f)),
                    0.004f, 10, 2);
            for (float side : {-1.0f, 1.0f}) {
                if (!s.sideMouths) break;
                const float mh = s.sideMouthHeight;
                Edges e = band(0.48f * wNose, 0.88f * wNose, low, low + 0.02f, low + mh, low + mh + 0.05f);
                pt.fill(black, kFront, side < 0 ? mirrored(e) : e, 0.004f, 8, 2);
            }
            break;
        }
    }

    // Tail lamps.
    {
        const float y = tailTop - 0.11f;
        switch (s.tail) {
        case LightStyle::Round: {
            const int n = std::clamp(s.tailCount, 1, 3);
            const float r = n == 1 ? 0.075f : 0.062f;
            float xs[3] = {0.72f, 0.0f, 0.0f};
            if (n == 2) xs[0] = 0.55f, xs[1] = 0.80f;
            if (n == 3) xs[0] = 0.42f, xs[1] = 0.62f, xs[2] = 0.82f;
            // On the flat of the tail, clear of its rounded corners (a lamp over the turn
            // let the panel show through it).
            const float reach = (0.84f * wTail - r - 0.015f) / (xs[n - 1] * wTail);
            const float squeeze = std::clamp(reach, 0.7f, 1.0f);
            for (int k = 0; k < n; ++k)
                for (float side : {-1.0f, 1.0f}) {
                    float x = side * xs[k] * wTail * squeeze;
                    pt.fill(black, kBack, ellipse(x, y, r + 0.015f, r + 0.015f), 0.005f, 10, 2, false, true);
                    pt.fill(tail, kBack, ellipse(x, y, r, r), 0.009f, 10, 2, false, true);
                }
            break;
        }
        case LightStyle::Slim:
            for (float side : {-1.0f, 1.0f}) {
                if (s.tailCount >= 2) {
                    // Upright bars.
                    for (int k = 0; k < s.tailCount; ++k) {
                        float x = (0.56f + 0.11f * float(k)) * wTail;
                        Edges e = band(x - 0.025f, x + 0.025f, y - 0.07f, y - 0.07f, y + 0.05f, y + 0.05f);
                        pt.fill(tail, kBack, side < 0 ? mirrored(e) : e, 0.008f, 3, 3);
                    }
                    Edges e = band(0.50f * wTail, 0.56f * wTail + 0.11f * float(s.tailCount) * wTail - 0.06f,
                                   y - 0.085f, y - 0.085f, y + 0.065f, y + 0.065f);
                    pt.fill(black, kBack, side < 0 ? mirrored(e) : e, 0.004f, 6, 3);
                } else {
                    Edges e =
                        band(0.42f * wTail, 0.94f * wTail, y - 0.05f, y - 0.035f, y + 0.045f, y + 0.05f);
                    pt.fill(tail, kBack, side < 0 ? mirrored(e) : e, 0.008f, 10, 2);
                }
            }
            break;
        case LightStyle::FullWidth:
            pt.fill(black, kBack,
                    band(-0.93f * wTail, 0.93f * wTail, y - 0.065f, y - 0.065f, y + 0.06f, y + 0.06f), 0.004f,
                    18, 2);
            pt.fill(tail, kBack,
                    band(-0.9f * wTail, 0.9f * wTail, y - 0.03f, y - 0.03f, y + 0.03f, y + 0.03f), 0.008f, 18,
                    2);
            break;
        }
        // A diffuser or valance under the tail.
        pt.fill(black, kBack,
                band(-tailInner, tailInner, s.tailBottom + 0.02f, s.tailBottom + 0.02f, s.tailBottom + 0.12f,
                     s.tailBottom + 0.12f),
                0.004f, 10, 2);
    }

    // Bumpers: bars across the ends, in black or chrome.
    if (s.bumpers > 0) {
        MeshBuilder& m = s.bumpers == 2 ? chrome : black;
        const float fy = s.noseBottom + 0.13f, ry = std::max(s.tailBottom + 0.14f, cornerTop + 0.07f);
        pt.fill(m, kFront,
                band(-0.97f * wNose, 0.97f * wNose, fy - 0.045f, fy - 0.045f, fy + 0.045f, fy + 0.045f),
                0.035f, 20, 2, true);
        pt.fill(m, kBack,
                band(-0.97f * wTail, 0.97f * wTail, ry - 0.045f, ry - 0.045f, ry + 0.045f, ry + 0.045f),
                0.035f, 20, 2, true);
    }

    // Sills between the arches, and the flank's intake ahead of the rear wheel.
    {
        const float archR = wheelRadius + 0.05f;
        const float z0 = s.frontAxleZ() + archR + 0.03f, z1 = s.rearAxleZ() - archR - 0.03f;
        const float y0 = s.rideHeight + 0.005f;
        const bool skirt = s.grille == Grille::Intakes || s.grille == Grille::Horseshoe;
        const float y1 = y0 + (skirt ? 0.09f : 0.05f) + s.skirt;
        for (const Frame* f : {&kRight, &kLeft})
            pt.fill(black, *f, band(z0, z1, y0, y0, y1, y1), skirt ? 0.01f : 0.004f, 12, 2);
        // Door shut lines: ahead of the door under the pillar, and behind it. Only close up:
        // at race detail the car is small on screen and a line a centimetre wide is thinner
        // than a pixel, which the rasteriser draws as a row of dark specks (at a grazing
        // angle most of all).
        if (fine) {
            std::vector<float> cuts{zAt(s.cowl) + 0.02f};
            if (s.bPillar > 0.0f) cuts.push_back(zAt(s.bPillar));
            cuts.push_back(zAt(std::min(s.sideGlassEnd, s.deck)) - 0.06f);
            for (float z : cuts) {
                if (z < z0 + 0.02f || z > z1 - 0.02f) continue;
                const float top = beltLine((z + L * 0.5f) / L) - 0.03f;
                for (const Frame* f : {&kRight, &kLeft})
                    pt.ribbon(black, *f, {{z, y1 + 0.01f}, {z + 0.02f, top}}, 0.007f, 0.004f);
            }
        }
        if (s.sideIntake) {
            // Ahead of the rear wheel: a scoop on the older cars, a deep intake on the
            // mid-engined ones, its top edge following the belt.
            const bool deep = skirt;
            const float belt = beltLine((z1 + L * 0.5f) / L);
            const float zb = z1 - 0.03f, za = zb - (deep ? std::min(0.62f, (z1 - z0) * 0.4f) : 0.24f);
            const float mid = lerpf(s.rideHeight, belt, 0.55f);
            const float lo0 = deep ? mid - 0.04f : mid - 0.03f,
                        lo1 = deep ? s.rideHeight + 0.16f : mid - 0.05f;
            const float hi0 = deep ? mid + 0.09f : mid + 0.03f, hi1 = deep ? belt - 0.07f : mid + 0.06f;
            for (const Frame* f : {&kRight, &kLeft})
                pt.fill(black, *f, band(za, zb, lo0, lo1, hi0, hi1), 0.004f, 8, 3, false, true);
        }
        if (s.fenderVent) {
            // Behind the front wheel, high in the wing: a slot raked back.
            const float za = s.frontAxleZ() + archR + 0.04f, zb = za + 0.22f;
            const float belt = beltLine((za + L * 0.5f) / L);
            const float hi = belt - 0.08f, lo = lerpf(s.rideHeight, belt, 0.45f);
            for (const Frame* f : {&kRight, &kLeft})
                pt.fill(black, *f, band(za, zb, lo, lo + 0.05f, hi, hi - 0.03f), 0.004f, 4, 2);
        }
        if (s.grille == Grille::Horseshoe) {
            // The sweeping C in the flank round the back of the door, bowed towards the tail.
            std::vector<Vec2> path;
            const float zBack = zAt(s.sideGlassEnd) - 0.1f;
            const float belt = beltLine(s.sideGlassEnd);
            const float yc = lerpf(s.rideHeight, belt, 0.55f);
            const float ry = (s.height - 0.12f - s.rideHeight - 0.1f) * 0.5f, rz = 0.5f;
            for (int k = 0; k <= 16; ++k) {
                float a = kPi * (0.55f + 0.9f * float(k) / 16.0f);
                path.push_back({zBack - rz * std::cos(a), yc - ry * std::sin(a)});
            }
            // Dark and broad, so it reads on every paint and at any distance.
            for (const Frame* f : {&kRight, &kLeft}) pt.ribbon(black, *f, path, 0.05f, 0.01f);
        }
    }

    // Bonnet vents, engine slats, scoop.
    {
        if (s.vents) {
            const float zc = zAt(s.cowl * 0.55f);
            for (float side : {-1.0f, 1.0f}) {
                Edges e = band(0.16f, 0.36f, zc - 0.14f, zc - 0.12f, zc + 0.10f, zc + 0.08f);
                pt.fill(black, kTop, side < 0 ? mirrored(e) : e, 0.004f, 4, 3);
            }
        }
        if (s.louvres) {
            const float z0 = zAt(s.deck) + 0.05f;
            for (int k = 0; k < 5; ++k) {
                float z = z0 + 0.11f * float(k);
                if (z > L * 0.5f - 0.2f) break;
                float hw = halfWidth(0.9f) * 0.55f;
                pt.fill(black, kTop, band(-hw, hw, z, z, z + 0.05f, z + 0.05f), 0.004f, 8, 1);
            }
        }
        if (s.scoop) {
            // A raised box on the bonnet's crown, open to the front.
            const float z0 = zAt(s.cowl * 0.32f), z1 = zAt(s.cowl * 0.68f);
            const float hw = 0.21f;
            Vec3 p, n;
            float base0 = noseTop, base1 = s.cowlHeight;
            if (pt.place(kTop, {0.0f, z0}, 0.0f, p, n)) base0 = p.y;
            if (pt.place(kTop, {0.0f, z1}, 0.0f, p, n)) base1 = p.y;
            const float h = 0.075f;
            std::vector<Vec3> sectionFront{{-hw, base0 - 0.01f, z0},
                                           {-hw * 0.85f, base0 + h, z0},
                                           {hw * 0.85f, base0 + h, z0},
                                           {hw, base0 - 0.01f, z0}};
            std::vector<Vec3> sectionBack{{-hw - 0.02f, base1 - 0.01f, z1},
                                          {-hw * 0.9f, base1 + 0.01f, z1},
                                          {hw * 0.9f, base1 + 0.01f, z1},
                                          {hw + 0.02f, base1 - 0.01f, z1}};
            for (size_t k = 0; k + 1 < sectionFront.size(); ++k) {
                Vec3 a = sectionFront[k], b = sectionFront[k + 1], c = sectionBack[k + 1], d = sectionBack[k];
                Vec3 nn = host::cross(b - a, d - a);
                Vec3 mid = (a + b + c + d) * 0.25f;
                if (host::dot(nn, mid - Vec3{0, base0 - 0.2f, (z0 + z1) * 0.5f}) < 0)
                    paint.quad(a, d, c, b);
                else
                    paint.quad(a, b, c, d);
            }
            black.quad(sectionFront[0], sectionFront[1], sectionFront[2], sectionFront[3]);
        }
    }

    // Wings and lips.
    {
        const float zTail = L * 0.5f;
        Vec3 p, n;
        float deckY = tailTop;
        const float zWing = zTail - 0.34f;
        if (pt.place(kTop, {0.0f, zWing}, 0.0f, p, n)) deckY = p.y;
        switch (s.spoiler) {
        case Spoiler::None:
            break;
        case Spoiler::Lip: {
            const float hw = wTail * 0.86f;
            pt.fill(paint, kTop, band(-hw, hw, zTail - 0.16f, zTail - 0.16f, zTail - 0.06f, zTail - 0.06f),
                    0.035f, 12, 1, true);
            break;
        }
        case Spoiler::Wing:
        case Spoiler::Hoop: {
            const float y = std::min(s.height - 0.04f, deckY + s.wingHeight);
            const float span = s.width * (s.spoiler == Spoiler::Hoop ? 0.86f : 0.9f);
            plank(paint, span, y, zWing - 0.12f, 0.28f, 0.045f);
            if (s.spoiler == Spoiler::Hoop) {
                // The plank's ends come down to the deck's corners.
                for (float side : {-1.0f, 1.0f}) {
                    float x = side * span * 0.47f;
                    float base = deckY;
                    if (pt.place(kTop, {x, zWing}, 0.0f, p, n)) base = p.y;
                    paint.box({x, 0.5f * (y + base), zWing + 0.02f}, {0.05f, y - base + 0.02f, 0.18f});
                }
            } else {
                for (float side : {-1.0f, 1.0f}) {
                    float x = side * span * 0.3f;
                    float base = deckY;
                    if (pt.place(kTop, {x, zWing}, 0.0f, p, n)) base = p.y;
                    black.box({x, 0.5f * (y + base), zWing + 0.04f}, {0.025f, y - base + 0.02f, 0.09f});
                    paint.box({side * span * 0.5f, y - 0.03f, zWing + 0.03f}, {0.012f, 0.12f, 0.32f});
                }
            }
            break;
        }
        }
    }

    // Mirrors at the front of the side glass.
    {
        const float u = s.cowl + 0.05f;
        const float belt = beltLine(u);
        const float x = halfWidth(u) * 0.955f;
        const float z = zAt(u);
        for (float side : {-1.0f, 1.0f}) {
            pod(paint, {side * (x + 0.10f), belt + 0.08f, z + 0.03f}, {0.10f, 0.06f, 0.04f}, fine);
            black.box({side * (x + 0.03f), belt + 0.05f, z + 0.04f}, {0.08f, 0.025f, 0.04f});
        }
    }

    // Tail pipes.
    {
        const int n = std::clamp(s.exhausts, 0, 4);
        const float y = s.tailBottom + 0.07f;
        const float zTail = L * 0.5f;
        Vec3 p, nn;
        std::vector<float> xs;
        if (n == 1) xs = {0.0f};
        if (n == 2) xs = {-0.62f * wTail, 0.62f * wTail};
        if (n == 3) xs = {-0.12f, 0.0f, 0.12f};
        if (n == 4) xs = {-0.7f * wTail, -0.55f * wTail, 0.55f * wTail, 0.7f * wTail};
        const float r = n == 1 ? 0.07f : (n == 3 ? 0.045f : 0.042f);
        // Split pipes move in, clear of the pockets.
        const float outer = xs.empty() ? 0.0f : std::fabs(xs.back());
        const float room = tailInner - r;
        for (float& x : xs)
            if (outer > room && room > 0.0f) x *= room / outer;
        for (float x : xs) {
            float z = zTail - 0.05f;
            if (pt.place(kBack, {x, y}, 0.0f, p, nn)) z = p.z;
            const int sides = fine ? 12 : 6;
            tubeZ(chrome, x, y, z - 0.08f, z + 0.05f, r, false, sides);
            tubeZ(black, x, y, z - 0.08f, z + 0.045f, r * 0.78f, true, sides);
            // The pipe's lip, facing back: the trim is drawn without its far faces, so the
            // chrome tube's inside does not show.
            const Vec3 back{0.0f, 0.0f, 1.0f};
            for (int k = 0; k < sides; ++k) {
                float a0 = 2.0f * kPi * float(k) / float(sides),
                      a1 = 2.0f * kPi * float(k + 1) / float(sides);
                Vec3 o0{x + r * std::cos(a0), y + r * std::sin(a0), z + 0.05f};
                Vec3 o1{x + r * std::cos(a1), y + r * std::sin(a1), z + 0.05f};
                Vec3 i0{x + 0.78f * r * std::cos(a0), y + 0.78f * r * std::sin(a0), z + 0.05f};
                Vec3 i1{x + 0.78f * r * std::cos(a1), y + 0.78f * r * std::sin(a1), z + 0.05f};
                chrome.smoothTri(o0, o1, i1, back, back, back);
                chrome.smoothTri(o0, i1, i0, back, back, back);
            }
        }
    }

    // Brake calipers, which stay put while the discs turn; seen through the spokes.
    {
        const float r = wheelRadius;
        const float x = s.wheelX(r);
        for (float z : {s.frontAxleZ(), s.rearAxleZ()})
            for (float side : {-1.0f, 1.0f})
                chrome.box({side * x, r + 0.42f * r, z + 0.3f * r}, {0.1f * r, 0.22f * r, 0.34f * r});
    }

    CarLook look;
    look.body = paint.build("body");
    look.glass = glass.build("glass");
    MeshBuilder trim, lights;
    trim.beginSubmesh();
    trim.append(black);
    trim.beginSubmesh();
    trim.append(chrome);
    lights.beginSubmesh();
    lights.append(head);
    lights.beginSubmesh();
    lights.append(tail);
    look.trim = trim.build("trim");
    look.lights = lights.build("lights");
    return look;
}

} // namespace content
