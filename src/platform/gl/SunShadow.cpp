#include "SunShadow.h"

#include <algorithm>
#include <cmath>

#include "host/Render.h"

namespace gl {

using host::Vec2;
using host::Vec3;

namespace {

/// Directions spread evenly over the sphere (a Fibonacci spiral).
const std::vector<Vec3>& directions() {
    static const std::vector<Vec3> dirs = [] {
        std::vector<Vec3> d;
        const float golden = 2.3999632f; // radians between turns
        for (int i = 0; i < SunShadow::kDirections; ++i) {
            float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(SunShadow::kDirections);
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            float a = golden * float(i);
            d.push_back({std::cos(a) * r, y, std::sin(a) * r});
        }
        return d;
    }();
    return dirs;
}

constexpr float kMinCorner = 0.08f; ///< m between the outline's corners

float cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

const std::vector<Vec3>& SunShadow::supportOf(const host::Mesh* mesh) {
    auto [at, fresh] = support_.try_emplace(mesh);
    Entry& e = at->second;
    e.used = round_;
    // Another mesh at a freed one's address is measured afresh.
    const bool same = e.vertices == mesh->positions.size() && e.bounds.center == mesh->bounds.center &&
                      e.bounds.extents == mesh->bounds.extents;
    if (!fresh && same) return e.points;
    e.points.clear();
    e.vertices = mesh->positions.size();
    e.bounds = mesh->bounds;
    if (mesh->positions.empty()) return e.points;
    std::vector<size_t> best;
    for (const Vec3& d : directions()) {
        size_t top = 0;
        float far = host::dot(mesh->positions[0], d);
        for (size_t i = 1; i < mesh->positions.size(); ++i) {
            float v = host::dot(mesh->positions[i], d);
            if (v > far) {
                far = v;
                top = i;
            }
        }
        if (std::find(best.begin(), best.end(), top) == best.end()) best.push_back(top);
    }
    for (size_t i : best) e.points.push_back(mesh->positions[i]);
    return e.points;
}

void SunShadow::forgetUnused() {
    for (auto it = support_.begin(); it != support_.end();)
        if (it->second.used < round_)
            it = support_.erase(it);
        else
            ++it;
    ++round_;
}

std::vector<Vec2> SunShadow::outline(const std::vector<Vec3>& points, Vec3 towardSun, float groundY) {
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

void SunShadow::rings(const std::vector<Vec2>& o, float feather, std::vector<Vec2>& inner,
                      std::vector<Vec2>& outer) {
    inner.clear();
    outer.clear();
    const size_t n = o.size();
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
}

} // namespace gl
