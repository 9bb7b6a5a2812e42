// The body of one car model as a smooth lofted surface: cross-sections from nose to
// tail shaped by the model's curves (CarShape: silhouette, belt line, plan taper,
// tumblehome), with the wheel arches cut into them. Every patch of the surface is
// sorted into paint, glass or trim; the details (lamps, grille, bumpers, vents, wings,
// mirrors) are laid onto it by projecting their outlines on the surface.
#pragma once

#include <vector>

#include "content/CarLooks.h"
#include "content/MeshBuilder.h"

namespace content {

struct CarBody {
    enum class Skin : unsigned char { Paint, Glass, Trim };

    const CarShape& shape;
    float wheelRadius = 0.33f;            ///< m, the tyre the arches are cut for
    LookDetail detail = LookDetail::Full; ///< how many sections and columns, how fine the details
    int columns = 0;                      ///< points around one cross-section
    std::vector<float> us;                ///< each section's share of the length from the nose
    std::vector<host::Vec3> points;       ///< us.size() rows of `columns` points, m
    std::vector<host::Vec3> normals;      ///< smooth, outward, one per point
    std::vector<Skin> skins;              ///< one per quad: (us.size() - 1) rows of `columns`
    std::vector<host::Bounds> rowBounds;  ///< around each row of quads, for projecting
    struct QuadBox {
        host::Vec3 lo, hi; ///< m, a little wider than the quad
    };
    std::vector<QuadBox> quadBoxes; ///< around each quad (as `skins`), for projecting

    CarBody(const CarShape& s, float wheelRadius, LookDetail detail = LookDetail::Full);

    /// First point where the ray from `from` along `dir` (unit) meets the surface, with
    /// the surface normal there; false when it misses.
    bool project(host::Vec3 from, host::Vec3 dir, host::Vec3& hit, host::Vec3& normal) const;

    /// The meshes of the whole car body with its details.
    CarLook build() const;

    /// Height of the centre line (bonnet, roof, deck) at share u of the length, m.
    float topLine(float u) const;
    /// Height of the belt line (top of the flanks) at u, m.
    float beltLine(float u) const;
    /// Half-width of the body at u, m.
    float halfWidth(float u) const;
    /// Height of the underside at u, m.
    float underside(float u) const;
    /// Height of the lower edge of the bumper's corners at u, behind the rear wheels
    /// (0 elsewhere), m.
    float cornerHeight(float u) const;
};

} // namespace content
