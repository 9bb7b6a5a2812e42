// What the passes of one frame share: the camera's matrices, the scene's mesh
// renderers sorted by how they are drawn, the frame's world matrices and counters.
// The renderer fills it before the first pass; passes read it in order.
#pragma once

#include <cstdint>
#include <vector>

#include "Renderer.h"
#include "WorldCache.h"
#include "host/Math.h"
#include "host/Render.h"

namespace host {
class GameObject;
class Host;
} // namespace host

namespace gl {

struct GpuMesh;

/// One mesh renderer seen this frame.
struct DrawItem {
    const host::MeshRenderer* renderer;
    const host::Mesh* mesh;
    GpuMesh* gpu;
    host::Mat4 world;
    const host::GameObject* owner; ///< what its shadow belongs to
    bool moving;
};

/// The material of a renderer's submesh: the last slot serves the submeshes past the
/// list's end, and an empty slot or list gives the default material.
const host::Material& materialFor(const host::MeshRenderer& r, size_t submesh);
inline bool transparent(const host::Material& m) {
    return m.color.a < 0.995f;
}

struct FrameView {
    host::Host* host = nullptr;
    const host::Camera* camera = nullptr; ///< null: nothing to see but the UI
    int pixelWidth = 0, pixelHeight = 0;  ///< the framebuffer drawn into
    std::int64_t frame = 0;               ///< frames drawn since init()
    bool hostAdvanced = false;            ///< the host ticked since the frame drawn before
    RenderStats* stats = nullptr;

    // The camera, from its interpolated placement.
    host::Mat4 view, projection, viewProj;
    host::Vec3 cameraPosition;
    host::Frustum frustum;

    WorldCache world;
    std::vector<DrawItem> items;                ///< every mesh renderer drawn, in scene order
    std::vector<const DrawItem*> still;         ///< opaque scenery that has stood still: batched
    std::vector<const DrawItem*> moving;        ///< opaque meshes drawn one by one
    std::vector<const DrawItem*> seeThrough;    ///< meshes with a see-through material
    std::vector<const DrawItem*> groundShadows; ///< the still scenery's shadows (MeshRenderer::groundShadow)

    /// False when the item's bounds lie wholly outside the camera's view, or further
    /// than its renderer's draw distance.
    bool visible(const DrawItem& item) const;
    /// The same for a world box and a draw distance (m, 0: any distance).
    bool visible(const host::Bounds& worldBox, float drawDistance) const;
};

} // namespace gl
