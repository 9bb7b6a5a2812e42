#include "host/Sun.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr float kMinCorner = 0.08f; ///< m between the outline's corners

float cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The narrowest the convex outline `o` is across, m: the least, over its edges, of its
/// furthest corner from the edge's line.
float widthOf(const std::vector<Vec2>& o) {
    float width = 1e30f;
    for (size_t i = 0; i < o.size(); ++i) {
        const Vec2 a = o[i], e = o[(i + 1) % o.size()] - a;
        const float len = std::sqrt(e.x * e.x + e.y * e.y);
        if (len < 1e-6f) continue;
        float far = 0.0f;
        for (Vec2 p : o) far = std::max(far, std::fabs(e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len);
        width = std::min(width, far);
    }
    return width;
}

} // namespace

Vec3 sunDirection() {
    return Vec3{-0.50f, 0.78f, 0.38f}.normalized();
}

std::vector<Vec2> sunShadowOutline(const std::vector<Vec3>& points, Vec3 towardSun, float groundY) {
    std::vector<Vec2> p;
    if (towardSun.y <= 0.05f) return p;
    p.reserve(points.size());
    for (const Vec3& q : points) {
        float up = std::max(q.y - groundY, 0.0f);
        p.push_back({q.x - towardSun.x * up / towardSun.y, q.z - towardSun.z * up / towardSun.y});
    }
    // Andrew's monotone chain.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return {};
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], p[i - 1]) <= 0.0f) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    // Corners closer than a few centimetres to the one before would turn the soft
    // edge's normals every which way: keep one of them.
    std::vector<Vec2> kept;
    for (Vec2 q : hull) {
        if (!kept.empty()) {
            Vec2 d = q - kept.back();
            if (d.x * d.x + d.y * d.y < kMinCorner * kMinCorner) continue;
        }
        kept.push_back(q);
    }
    while (kept.size() > 1) {
        Vec2 d = kept.front() - kept.back();
        if (d.x * d.x + d.y * d.y >= kMinCorner * kMinCorner) break;
        kept.pop_back();
    }
    if (kept.size() < 3) return {};
    return kept;
}

void sunShadowRings(const std::vector<Vec2>& o, float feather, std::vector<Vec2>& inner,
                    std::vector<Vec2>& outer) {
    inner.clear();
    outer.clear();
    const size_t n = o.size();
    // A shape narrower than the soft edge (a pole's shadow) would turn inside out: its
    // edge is at most as wide as the shape.
    if (n >= 3) feather = std::min(feather, 0.9f * widthOf(o));
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = o[(i + n - 1) % n], here = o[i], next = o[(i + 1) % n];
        // Outward normals of the two edges meeting here (counter-clockwise outline).
        auto normal = [](Vec2 a, Vec2 b) {
            Vec2 e = b - a;
            float len = std::sqrt(e.x * e.x + e.y * e.y);
            return len > 1e-6f ? Vec2{e.y / len, -e.x / len} : Vec2{};
        };
        Vec2 n1 = normal(prev, here), n2 = normal(here, next);
        Vec2 m = n1 + n2;
        float len = std::sqrt(m.x * m.x + m.y * m.y);
        m = len > 1e-6f ? m * (1.0f / len) : n1;
        // Keep the band's width along both edges: reach further out at a sharp corner.
        float c = std::max(m.x * n1.x + m.y * n1.y, 0.35f);
        Vec2 off = m * (feather * 0.5f / c);
        inner.push_back(here - off);
        outer.push_back(here + off);
    }
    // Where the inward offsets of an edge's two ends pass each other (a short edge
    // between sharp corners), the band would fold over and draw a dark sliver out of
    // the shadow: the inner ring meets at the edge's middle instead.
    for (size_t pass = 0; pass < n; ++pass) {
        bool folded = false;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec2 e = o[j] - o[i], f = inner[j] - inner[i];
            if (e.x * f.x + e.y * f.y >= 0.0f) continue;
            inner[i] = inner[j] = (inner[i] + inner[j]) * 0.5f;
            folded = true;
        }
        if (!folded) break;
    }
}

} // namespace host
