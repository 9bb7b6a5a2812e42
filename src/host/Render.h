// Render-side scene data. No GL here: the platform renderer reads these components
// every frame and draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Ref.h"

namespace host {

/// Triangle mesh in its own local space.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; ///< one per position
    std::vector<Vec2> uvs;     ///< optional, one per position
    std::vector<std::uint32_t> indices;
    /// Index ranges drawn with material slot i: submeshes[i] = {first index, index count}.
    /// Empty means one submesh with all indices.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;
    Bounds bounds; ///< local bounds of the positions
    /// Cheaper cuts of this mesh for a viewer beyond its x = +0.01 plane (own units) and
    /// for one beyond x = -0.01: what a cut leaves out cannot be seen from there (a
    /// wheel's far rim, behind its closed middle). Null for most meshes; kept by whoever
    /// made the mesh for at least as long as the mesh.
    const Mesh* seenFromPlusX = nullptr;
    const Mesh* seenFromMinusX = nullptr;
    void recalculateBounds();
};

/// Surface look: base colour and shading values.
struct Material {
    std::string name;
    Color color = Color::white();
    float metallic = 0.0f;   ///< 0 dielectric to 1 metal
    float smoothness = 0.5f; ///< 0 rough to 1 mirror
    Color emission = {0, 0, 0, 1};
    bool unlit = false;
    /// 0 smooth to 1 coarse: the speckled grain of a rough surface such as asphalt,
    /// made by the shader from the surface's world position.
    float grain = 0.0f;
};

/// An RGBA8 picture (textures of the UI, logos).
struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4, rows from the top
};

/// Holds the mesh of its object; the renderer on the same object draws it.
class MeshHolder final : public ComponentOf<MeshHolder> {
public:
    std::shared_ptr<const Mesh> mesh;
};

/// Draws the mesh of the MeshHolder on the same object with a list of materials.
class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadow = true;
    /// Metres from the camera beyond which it is not drawn (fine detail that would be
    /// under a pixel); 0 draws it at any distance.
    float drawDistance = 0.0f;
    /// A closed mesh: faces turned away from the camera are skipped (half the work).
    /// Open or one-sided meshes keep it off and are seen from both sides.
    bool backFaceCulling = false;
    /// Placed once and never moved (scenery): merged with the still scenery from its
    /// first frame instead of after standing still for a while.
    bool staticPlacement = false;
    /// The mesh is a soft shadow lying on the ground (the still scenery's, cast once):
    /// drawn in the shadow pass, darkening what lies under it by its material's alpha,
    /// each corner's uv.x running from 0 (full shadow) to 1 (none) across the soft edge.
    /// Not drawn at the low graphics setting, like every shadow.
    bool groundShadow = false;
    /// Sets every material slot to `m` (the list keeps its length; an empty list gets one slot).
    void setMaterial(const std::shared_ptr<Material>& m);
    /// World-space box around the mesh as currently placed (empty box at the object without a mesh).
    Bounds worldBounds() const;
    const Mesh* mesh() const;
    void remapRefs(const CloneMap& map) override { map(holder_); }

private:
    /// The MeshHolder of this object, found once (a clone finds its own).
    mutable Ref<MeshHolder> holder_;
};

/// A view into the scene. The renderer draws from the enabled camera with the highest depth.
class Camera final : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.1f;
    float farClip = 3000.0f;
    float depth = 0.0f;
    Color background = {0.55f, 0.70f, 0.85f, 1.0f};
    /// An outdoor view: clouds are drawn in its sky (not in a showroom's dark one).
    bool clouds = false;

    /// Screen point (pixels from the bottom left, z = distance in front of the camera)
    /// to a world point. At z = 0 this is the camera's own position.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// World point to a screen point: pixels from the bottom left, z = distance in front
    /// of the camera (negative behind it). The inverse of screenToWorldPoint.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// Ray from the camera through a screen pixel: origin and unit direction.
    void screenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
    /// Perspective projection for the current screen aspect.
    Mat4 projection() const;
    Mat4 view() const;
};

/// The ear of the scene; the audio backend uses the enabled one.
class AudioListener final : public ComponentOf<AudioListener> {};

/// Emits particles (tire smoke); the renderer simulates and draws them.
class ParticleEmitter final : public ComponentOf<ParticleEmitter> {
public:
    float emissionRate = 0.0f; ///< particles per second
    Color color = {0.85f, 0.85f, 0.85f, 0.5f};
    float startSize = 0.4f;             ///< m
    float endSize = 2.0f;               ///< m
    float lifetime = 1.6f;              ///< s
    Vec3 velocity = {0.0f, 0.8f, 0.6f}; ///< m/s, in the emitter's local space
};

/// A box the pointer can pick, in the object's local space.
class Collider final : public ComponentOf<Collider> {
public:
    Bounds box = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    /// Distance along the ray to the box, or a negative value when missed.
    float raycast(Vec3 origin, Vec3 direction) const;
};

} // namespace host
