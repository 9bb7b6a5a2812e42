/*
 * Boils each mesh down to its outermost vertices and keeps them in support_, keyed by the mesh's
 * address. supportOf() stamps an entry with the current round_; forgetUnused() erases entries
 * without that stamp and opens the next round. The outline and its soft edge are passed straight
 * on to the host's functions.
 */
#include "SunShadow.h"

#include <algorithm>
#include <cmath>

#include "host/Render.h"
#include "host/Sun.h"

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
            // Heights are the middles of 64 equal slices, from 0.984375 down to -0.984375; slices
            // of equal height cover equal areas of a sphere.
            float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(SunShadow::kDirections);
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            float a = golden * float(i);
            d.push_back({std::cos(a) * r, y, std::sin(a) * r});
        }
        return d;
    }();
    return dirs;
}

} // namespace

// The returned reference points into the cache: it lasts until forgetUnused() erases the entry,
// and its contents change if the mesh is measured again.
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
            // Strictly greater, so among vertices at the same place the lowest index wins each
            // time. A box stored with 24 vertices therefore still gives at most 8 points.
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
    // Raised only after the sweep, so an entry used in this round survives this call and goes at
    // the next one unless asked for again.
    ++round_;
}

std::vector<Vec2> SunShadow::outline(const std::vector<Vec3>& points, Vec3 towardSun, float groundY) {
    return host::sunShadowOutline(points, towardSun, groundY);
}

void SunShadow::rings(const std::vector<Vec2>& o, float feather, std::vector<Vec2>& inner,
                      std::vector<Vec2>& outer) {
    host::sunShadowRings(o, feather, inner, outer);
}

} // namespace gl
