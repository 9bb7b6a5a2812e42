/*
 * Collects triangles in growing position, normal and index arrays and turns them into one
 * host::Mesh. The flat shapes all come down to tri, which works out one normal for its three
 * corners, while smoothTri and indexed store the normals they are given. A submesh is a start and
 * a count in the index array, so its faces must be added in a row after beginSubmesh. build merges
 * equal corners into the new mesh and leaves the collected data as it was.
 */
#include "content/MeshBuilder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace content {

using host::Vec3;

void MeshBuilder::beginSubmesh() {
    auto n = static_cast<std::uint32_t>(idx_.size());
    // The open submesh keeps count 0 until the next one starts. If the first has collected 36
    // indices, {0, 0} becomes {0, 36} and the new entry is {36, 0}.
    if (!subs_.empty()) subs_.back().second = n - subs_.back().first;
    subs_.push_back({n, 0});
}

void MeshBuilder::tri(Vec3 a, Vec3 b, Vec3 c) {
    // Left-handed: clockwise seen from the front means cross(b - a, c - a) points to the viewer.
    Vec3 n = host::cross(b - a, c - a).normalized();
    // A triangle without area has no direction to face. ringX with a zero radius at one end sends
    // such triangles, and they are dropped here.
    if (n == Vec3{}) return;
    auto base = static_cast<std::uint32_t>(pos_.size());
    pos_.insert(pos_.end(), {a, b, c});
    nrm_.insert(nrm_.end(), {n, n, n});
    idx_.insert(idx_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::smoothTri(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    Vec3 n = host::cross(b - a, c - a);
    if (n.length() < 1e-10f) return;
    // A face pointing against the sum of its corner normals is wound backwards; swapping b and c
    // turns it, and their normals must move along.
    if (host::dot(n, na + nb + nc) < 0.0f) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    auto base = static_cast<std::uint32_t>(pos_.size());
    pos_.insert(pos_.end(), {a, b, c});
    nrm_.insert(nrm_.end(), {na, nb, nc});
    idx_.insert(idx_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::indexed(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                          const std::vector<std::uint32_t>& triangles) {
    // Taken before the insert, so that incoming indices land behind the vertices already held:
    // with 24 present, index 2 becomes 26.
    auto base = static_cast<std::uint32_t>(pos_.size());
    pos_.insert(pos_.end(), positions.begin(), positions.end());
    nrm_.insert(nrm_.end(), normals.begin(), normals.end());
    for (std::uint32_t i : triangles) idx_.push_back(base + i);
}

void MeshBuilder::append(const MeshBuilder& other) {
    indexed(other.pos_, other.nrm_, other.idx_);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    tri(a, b, c);
    tri(a, c, d);
}

void MeshBuilder::polygon(const std::vector<Vec3>& pts) {
    // The fan gives n - 2 triangles; testing i + 1 keeps an empty list from wrapping the unsigned
    // size.
    for (size_t i = 1; i + 1 < pts.size(); ++i) tri(pts[0], pts[i], pts[i + 1]);
}

void MeshBuilder::box(Vec3 c, Vec3 s, bool bottom) {
    Vec3 h = s * 0.5f;
    // Corners 0 to 3 go round the -z face, starting at low x and low y; adding 4 gives the
    // matching corner at +z.
    Vec3 p[8] = {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
                 {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
                 {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
                 {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
    quad(p[0], p[3], p[2], p[1]);             // -z
    quad(p[5], p[6], p[7], p[4]);             // +z
    quad(p[4], p[7], p[3], p[0]);             // -x
    quad(p[1], p[2], p[6], p[5]);             // +x
    quad(p[3], p[7], p[6], p[2]);             // +y
    if (bottom) quad(p[4], p[0], p[1], p[5]); // -y
}

static Vec3 ring(float x, float r, float a) {
    return {x, r * std::sin(a), r * std::cos(a)};
}

void MeshBuilder::ringX(float x0, float r0, float x1, float r1, int sides, float phase, bool outward) {
    const float step = 6.2831853f / float(sides);
    for (int i = 0; i < sides; ++i) {
        float a0 = phase + step * float(i), a1 = a0 + step;
        Vec3 p0 = ring(x0, r0, a0), p1 = ring(x0, r0, a1), q0 = ring(x1, r1, a0), q1 = ring(x1, r1, a1);
        // This order faces away from the axis as long as x0 is below x1; with the ends exchanged
        // it faces inwards.
        if (outward)
            quad(p0, q0, q1, p1);
        else
            quad(p0, p1, q1, q0);
    }
}

void MeshBuilder::discX(float x, float rInner, float rOuter, int sides, bool facingPlusX, float phase) {
    const float step = 6.2831853f / float(sides);
    for (int i = 0; i < sides; ++i) {
        float a0 = phase + step * float(i), a1 = a0 + step;
        Vec3 i0 = ring(x, rInner, a0), i1 = ring(x, rInner, a1), o0 = ring(x, rOuter, a0),
             o1 = ring(x, rOuter, a1);
        if (rInner <= 0.0f) {
            if (facingPlusX)
                tri(i0, o1, o0);
            else
                tri(i0, o0, o1);
        } else if (facingPlusX) {
            quad(i0, i1, o1, o0);
        } else {
            quad(i0, o0, o1, i1);
        }
    }
}

void MeshBuilder::cylinderX(float x0, float x1, float radius, int sides, bool caps, float phase) {
    ringX(x0, radius, x1, radius, sides, phase, true);
    if (caps) {
        discX(x0, 0.0f, radius, sides, false, phase);
        discX(x1, 0.0f, radius, sides, true, phase);
    }
}

void MeshBuilder::loft(const std::vector<std::vector<Vec3>>& sections, bool capStart, bool capEnd) {
    if (sections.size() < 2) return;
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        const auto& a = sections[s];
        const auto& b = sections[s + 1];
        size_t n = a.size();
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first. The count comes from `a`, so `b` needs
            // at least as many points.
            size_t j = (i + 1) % n;
            quad(a[i], b[i], b[j], a[j]);
        }
    }
    if (capStart) polygon(sections.front());
    if (capEnd) {
        std::vector<Vec3> rev(sections.back().rbegin(), sections.back().rend());
        polygon(rev);
    }
}

std::shared_ptr<host::Mesh> MeshBuilder::build(std::string name) const {
    auto m = std::make_shared<host::Mesh>();
    m->name = std::move(name);
    // Corners that share a position and a normal become one vertex: the faces look the
    // same, but the GPU shades each corner once instead of once per triangle (a smooth
    // patch's corner is in six), which is most of a software renderer's cost per car.
    struct Corner {
        float v[6];
        bool operator==(const Corner& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    const auto hashOf = [](const Corner& c) {
        std::uint32_t bits[6];
        std::memcpy(bits, c.v, sizeof bits);
        std::uint64_t h = 14695981039346656037ull;
        for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        return h;
    };
    // Open addressing: one slot array instead of a node per corner.
    size_t size = 16;
    while (size < 2 * pos_.size()) size *= 2;
    constexpr std::uint32_t kEmpty = ~std::uint32_t(0);
    // The size is a power of two, so a mask can wrap the slot number, and at least twice the
    // corner count, so probing always meets an empty slot. The 36 corners of a full box get 128
    // slots.
    std::vector<std::uint32_t> slots(size, kEmpty);
    std::vector<Corner> corners;
    corners.reserve(pos_.size() / 2);
    // Maps each collected corner to its merged vertex. A full box goes from 36 to 24, since each
    // quad repeats two corners.
    std::vector<std::uint32_t> remap(pos_.size());
    m->positions.reserve(pos_.size() / 2);
    m->normals.reserve(pos_.size() / 2);
    for (size_t i = 0; i < pos_.size(); ++i) {
        const Vec3& p = pos_[i];
        const Vec3 n = i < nrm_.size() ? nrm_[i] : Vec3{};
        // +0.0 and -0.0 are one corner.
        const Corner c{{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f, n.x + 0.0f, n.y + 0.0f, n.z + 0.0f}};
        size_t slot = size_t(hashOf(c)) & (size - 1);
        while (slots[slot] != kEmpty && !(corners[slots[slot]] == c)) slot = (slot + 1) & (size - 1);
        if (slots[slot] == kEmpty) {
            slots[slot] = static_cast<std::uint32_t>(corners.size());
            corners.push_back(c);
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
        remap[i] = slots[slot];
    }
    m->indices.reserve(idx_.size());
    // Only the index values change, not their number or order, so the ranges in subs_ still fit.
    for (std::uint32_t i : idx_) m->indices.push_back(remap[i]);
    m->submeshes = subs_;
    // The last range is closed in the mesh's copy only, so more faces can be added afterwards and
    // build called again.
    if (!m->submeshes.empty())
        m->submeshes.back().second = static_cast<std::uint32_t>(idx_.size()) - m->submeshes.back().first;
    m->recalculateBounds();
    return m;
}

} // namespace content
