/*
 * Turns scenery shapes into flat shadow meshes on the ground, gathered by stretch along z. castBox
 * and castCone reduce a shape to corner points for cast, which outlines them along the sun's
 * direction, while castWall writes its simpler strip directly. All of them append to the stretches
 * that build later copies into meshes, so casting has to be finished before build is called.
 * addShadowObjects then gives each mesh an object, all sharing one material.
 */
#include "content/SceneryShadows.h"

#include <algorithm>
#include <cmath>

#include "host/Host.h"
#include "host/Sun.h"

namespace content {

using host::Vec2;
using host::Vec3;

namespace {
/// uv.x of the inner ring: the shadow program keeps full darkness up to 0.35 and fades
/// it out to 1, so the fade spans the whole soft edge.
constexpr float kInnerFade = 0.35f;
} // namespace

// Finds or inserts the stretch, keeping the list sorted by index as lower_bound requires. z is
// negated because the strip runs towards negative z; floor keeps points behind the start out of
// stretch 0: if kStretch were 100, z = -250 would give 2 and z = 10 would give -1.
SceneryShadows::Stretch& SceneryShadows::stretchAt(float z) {
    const int index = static_cast<int>(std::floor(-z / kStretch));
    auto at = std::lower_bound(stretches_.begin(), stretches_.end(), index,
                               [](const auto& s, int i) { return s.first < i; });
    if (at == stretches_.end() || at->first != index) at = stretches_.insert(at, {index, Stretch{}});
    return at->second;
}

void SceneryShadows::cast(const std::vector<Vec3>& corners) {
    const std::vector<Vec2> line = host::sunShadowOutline(corners, host::sunDirection(), 0.0f);
    if (line.empty()) return;
    std::vector<Vec2> inner, outer;
    host::sunShadowRings(line, kPenumbra, inner, outer);
    Vec2 centre;
    for (Vec2 p : inner) centre = centre + p;
    centre = centre * (1.0f / float(inner.size()));
    // The ground points are Vec2, so y here holds the world's z. The whole shadow goes to the
    // stretch of its centre, even where it reaches over a border.
    Stretch& s = stretchAt(centre.y);
    auto vertex = [&](Vec2 p, float fade) {
        s.positions.push_back({p.x, kLift, p.y});
        s.uvs.push_back({fade, 0.0f});
        return std::uint32_t(s.positions.size() - 1);
    };
    // Vertices are laid out as the centre, then inner and outer points in turn, so inner point i
    // is at first + 2i and its outer partner one after. The rings must therefore match point for
    // point. An outline of 4 points gives 9 vertices and 12 triangles: one to the centre and two
    // across the soft edge per side.
    const std::uint32_t c = vertex(centre, 0.0f);
    const std::uint32_t first = std::uint32_t(s.positions.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        vertex(inner[i], kInnerFade);
        vertex(outer[i], 1.0f);
    }
    const std::uint32_t n = std::uint32_t(inner.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        const std::uint32_t a = first + 2 * i, b = first + 2 * j, oa = a + 1, ob = b + 1;
        s.indices.insert(s.indices.end(), {c, a, b, a, oa, ob, a, ob, b});
    }
}

void SceneryShadows::castBox(Vec3 centre, Vec3 size) {
    std::vector<Vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                corners.push_back({centre.x + x * size.x, centre.y + y * size.y, centre.z + z * size.z});
    cast(corners);
}

void SceneryShadows::castCone(Vec3 base, float radius, float height, bool stem) {
    std::vector<Vec3> corners{base + Vec3{0.0f, height, 0.0f}};
    // The point on the ground under the crown draws the outline down to the foot; without it the
    // shadow of a raised crown would lie apart from its stem.
    if (stem) corners.push_back({base.x, 0.0f, base.z});
    constexpr int kSides = 6; // as the trees' crowns
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * float(i) / float(kSides);
        corners.push_back(base + Vec3{std::cos(a) * radius, 0.0f, std::sin(a) * radius});
    }
    cast(corners);
}

// Expects x0 to be the lower x, since the sign of dx picks the face the shadow starts from. A sun
// near or below the horizon casts nothing, as dividing by sun.y would stretch the shadow without
// limit.
void SceneryShadows::castWall(float x0, float x1, float height, float z0, float z1) {
    const Vec3 sun = host::sunDirection();
    if (sun.y <= 0.05f) return;
    // The top edge cast onto the ground, beside the face away from the sun.
    const float dx = -sun.x / sun.y * height, dz = -sun.z / sun.y * height;
    const float foot = dx >= 0.0f ? x1 : x0, side = dx >= 0.0f ? 1.0f : -1.0f;
    // With the sun at (0.6, 0.8, 0) and a height of 4, dx is -3 and the shadow ends at x0 - 3.
    // Limiting the soft edge to the shadow's own width keeps its start from passing the foot when
    // the shadow is narrow.
    const float far = foot + dx, half = std::min(kPenumbra, std::fabs(dx)) * 0.5f * side;
    Stretch& s = stretchAt((z0 + z1) * 0.5f);
    const std::uint32_t first = std::uint32_t(s.positions.size());
    // Three lines along the wall: its foot, where the soft edge starts and where it ends.
    const float xs[3] = {foot, far - half, far + half};
    const float zs[3] = {0.0f, dz, dz};
    const float fades[3] = {0.0f, kInnerFade, 1.0f};
    for (int k = 0; k < 3; ++k)
        for (float z : {z0, z1}) {
            s.positions.push_back({xs[k], kLift, z + zs[k]});
            s.uvs.push_back({fades[k], 0.0f});
        }
    for (std::uint32_t k = 0; k < 2; ++k) {
        // a and b are one line's points at z0 and z1, c and d the next line's, so the three lines
        // make two quads. Only the far edge fades; the ends at z0 and z1 stay sharp.
        const std::uint32_t a = first + 2 * k, b = a + 1, c = a + 2, d = a + 3;
        s.indices.insert(s.indices.end(), {a, b, d, a, d, c});
    }
}

size_t SceneryShadows::triangles() const {
    size_t n = 0;
    for (const auto& [index, s] : stretches_) n += s.indices.size() / 3;
    return n;
}

// Copies the stretches and leaves them in place, so a mesh already built doesn't pick up later
// casts.
std::vector<std::shared_ptr<const host::Mesh>> SceneryShadows::build(const std::string& name) const {
    std::vector<std::shared_ptr<const host::Mesh>> meshes;
    for (const auto& [index, s] : stretches_) {
        if (s.indices.empty()) continue;
        auto m = std::make_shared<host::Mesh>();
        m->name = name;
        m->positions = s.positions;
        m->normals.assign(s.positions.size(), Vec3::up());
        m->uvs = s.uvs;
        m->indices = s.indices;
        m->submeshes = {{0u, std::uint32_t(s.indices.size())}};
        m->recalculateBounds();
        meshes.push_back(std::move(m));
    }
    return meshes;
}

std::shared_ptr<host::Material> sceneryShadowMaterial() {
    // Created once and shared by every shadow object, so changing it changes them all.
    static const std::shared_ptr<host::Material> m = [] {
        auto mat = std::make_shared<host::Material>();
        mat->name = "SceneryShadow";
        mat->color = {0.02f, 0.02f, 0.03f, SceneryShadows::kDarkness};
        mat->unlit = true;
        return mat;
    }();
    return m;
}

void addShadowObjects(host::Host& h, host::GameObject& parent,
                      const std::vector<std::shared_ptr<const host::Mesh>>& meshes, const char* name) {
    for (const auto& mesh : meshes) {
        host::GameObject& o = h.createObject(name, &parent);
        o.addComponent<host::MeshHolder>().mesh = mesh;
        auto& r = o.addComponent<host::MeshRenderer>();
        r.materials = {sceneryShadowMaterial()};
        r.castShadow = false;
        r.groundShadow = true;
        r.staticPlacement = true;
        // Each stretch has its own renderer, so this distance applies stretch by stretch and not
        // to the whole strip at once.
        r.drawDistance = SceneryShadows::kDrawDistance;
    }
}

} // namespace content
