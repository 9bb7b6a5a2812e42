// The sun's shadow of a car (or any small shadow owner) on the ground, without a
// shadow map: the owner's meshes are reduced once to the points that stand out in a
// spread of directions, those are cast along the sun onto the ground plane, and their
// convex outline is drawn as a dark polygon whose edge fades out over a few
// centimetres (the penumbra). GL-free; the shadow pass draws what it makes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/Math.h"

namespace host {
struct Mesh;
}

namespace gl {

class SunShadow {
public:
    /// Directions a mesh's outstanding points are taken in.
    static constexpr int kDirections = 64;

    /// The points of `mesh` furthest out along each of kDirections directions (in its
    /// own space, no repeats): their convex hull stands for the mesh's. Kept per mesh.
    const std::vector<host::Vec3>& supportOf(const host::Mesh* mesh);
    /// Forgets the points of meshes not asked for since the call before.
    void forgetUnused();

    /// `points` cast along `towardSun` (unit, pointing at the sun, y > 0) onto the plane
    /// y = `groundY`, as (x, z): their convex outline, counter-clockwise seen from above
    /// (+y), without repeats. Empty when the sun is at or below the horizon.
    static std::vector<host::Vec2> outline(const std::vector<host::Vec3>& points, host::Vec3 towardSun,
                                           float groundY);
    /// The outline grown by `feather` / 2 outwards and shrunk as much inwards: the
    /// inner ring (full shadow) and the outer ring (none), corner by corner.
    static void rings(const std::vector<host::Vec2>& outline, float feather, std::vector<host::Vec2>& inner,
                      std::vector<host::Vec2>& outer);

private:
    struct Entry {
        std::vector<host::Vec3> points;
        size_t vertices = 0; ///< the mesh's, to tell another mesh made at the same address
        host::Bounds bounds;
        std::int64_t used = 0; ///< call of forgetUnused() it was last asked for in
    };
    std::unordered_map<const host::Mesh*, Entry> support_;
    std::int64_t round_ = 0;
};

} // namespace gl
