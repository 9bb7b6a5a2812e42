/*
 * Takes the camera into the mesh's local space and chooses by the sign of its x.
 */
#include "MeshCut.h"

namespace gl {

std::shared_ptr<const host::Mesh> meshCut(const std::shared_ptr<const host::Mesh>& mesh,
                                          const host::Mat4& world, host::Vec3 camera) {
    // A mesh without either cut skips the matrix inverse; null passes straight through.
    if (!mesh || (!mesh->seenFromPlusX && !mesh->seenFromMinusX)) return mesh;
    // In the mesh's own units, scale and all.
    const float x = world.affineInverse().transformPoint(camera).x;
    const host::Mesh* cut = x > 0.01f ? mesh->seenFromPlusX : x < -0.01f ? mesh->seenFromMinusX : nullptr;
    return cut ? std::shared_ptr<const host::Mesh>(mesh, cut) : mesh;
}

} // namespace gl
