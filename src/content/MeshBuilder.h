// Builds meshes in code: flat-shaded faces, boxes, cylinders, lofts, and smooth
// patches that bring their own normals (car bodies, tyres). A flat face keeps its own
// vertices so the facets read clearly under the light.
#pragma once

#include <memory>
#include <vector>

#include "host/Render.h"

namespace content {

class MeshBuilder {
public:
    /// Starts a new submesh (material slot); faces go to the current one.
    void beginSubmesh();
    /// Triangle a, b, c, clockwise when seen from the front (left-handed frame).
    void tri(host::Vec3 a, host::Vec3 b, host::Vec3 c);
    /// Quad a, b, c, d in order around its edge, clockwise seen from the front.
    void quad(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d);
    /// Triangle a, b, c with a normal at each corner (a smooth surface); the winding
    /// follows the normals. Degenerate triangles are skipped.
    void smoothTri(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 na, host::Vec3 nb, host::Vec3 nc);
    /// Shared vertices with their normals and a triangle list indexing them.
    void indexed(const std::vector<host::Vec3>& positions, const std::vector<host::Vec3>& normals,
                 const std::vector<std::uint32_t>& triangles);
    /// Every face of `other` into the current submesh.
    void append(const MeshBuilder& other);
    /// Convex polygon as a fan.
    void polygon(const std::vector<host::Vec3>& pts);
    /// Box; `bottom` false leaves out the face underneath (a box standing on the ground).
    void box(host::Vec3 center, host::Vec3 size, bool bottom = true);
    /// Cylinder along x from x0 to x1, `sides` facets, optionally capped.
    void cylinderX(float x0, float x1, float radius, int sides, bool caps = true, float phase = 0.0f);
    /// Band between two rings along x (a tube wall or a cone), `sides` facets.
    void ringX(float x0, float r0, float x1, float r1, int sides, float phase = 0.0f, bool outward = true);
    /// Flat ring (annulus) facing +x or -x at x.
    void discX(float x, float rInner, float rOuter, int sides, bool facingPlusX, float phase = 0.0f);
    /// Joins consecutive cross-sections into a closed skin with outward faces; caps both
    /// ends. Sections run along +z, each with the same point count, listed clockwise as
    /// seen from the start looking along +z (x right, y up).
    void loft(const std::vector<std::vector<host::Vec3>>& sections, bool capStart = true, bool capEnd = true);

    std::shared_ptr<host::Mesh> build(std::string name) const;
    /// Triangles so far.
    size_t triangles() const { return idx_.size() / 3; }

private:
    std::vector<host::Vec3> pos_, nrm_;
    std::vector<std::uint32_t> idx_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subs_;
};

} // namespace content
