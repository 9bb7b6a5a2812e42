// The still scenery's soft sun shadows on the ground, cast once when the strip is
// built: each shape's convex outline along the sun (host/Sun.h) with a soft edge, in
// stretches along the strip that the renderer merges into one buffer and leaves out
// when out of view (MeshRenderer::groundShadow). Nothing is worked out per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Render.h"

namespace host {
class GameObject;
class Host;
} // namespace host

namespace content {

class SceneryShadows {
public:
    /// Width of a shadow's soft edge, m: a pole 8 m up casts a blurred tip.
    static constexpr float kPenumbra = 0.55f;
    /// Height over the road the shadows lie at, m: above the lane paint and rubber.
    static constexpr float kLift = 0.012f;
    /// Length of a stretch along the strip, m.
    static constexpr float kStretch = 50.0f;
    /// Darkness of a shadow on the sunlit ground (0 none, 1 black), as a car's.
    static constexpr float kDarkness = 0.42f;
    /// Metres from the camera beyond which a stretch's shadows are left out.
    static constexpr float kDrawDistance = 220.0f;

    /// Casts the convex shape with these corners (world, m; y up from the ground).
    void cast(const std::vector<host::Vec3>& corners);
    /// An upright box standing anywhere (centre and full size, m).
    void castBox(host::Vec3 centre, host::Vec3 size);
    /// An upright cone: its base circle's centre, radius and height, m; `stem` adds
    /// the ground under the base's centre (a tree's trunk) to the shape.
    void castCone(host::Vec3 base, float radius, float height, bool stem = false);
    /// A long wall along z between z0 and z1 (x from x0 to x1, up to `height`): one band
    /// whose ends join the next wall's without a seam.
    void castWall(float x0, float x1, float height, float z0, float z1);

    /// Triangles cast so far.
    size_t triangles() const;
    /// One mesh per stretch with shadows, nearest the start first.
    std::vector<std::shared_ptr<const host::Mesh>> build(const std::string& name) const;

private:
    struct Stretch {
        std::vector<host::Vec3> positions;
        std::vector<host::Vec2> uvs;
        std::vector<std::uint32_t> indices;
    };
    Stretch& stretchAt(float z);
    std::vector<std::pair<int, Stretch>> stretches_; ///< by index along the strip
};

/// The material the scenery's shadows are drawn with (their darkness in its alpha).
std::shared_ptr<host::Material> sceneryShadowMaterial();

/// An object named `name` under `parent` for each of `meshes` (SceneryShadows::build),
/// drawn as shadows on the ground in the parent's space.
void addShadowObjects(host::Host& h, host::GameObject& parent,
                      const std::vector<std::shared_ptr<const host::Mesh>>& meshes, const char* name);

} // namespace content
