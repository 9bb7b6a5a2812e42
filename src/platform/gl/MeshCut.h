// Picks what to draw of a mesh that carries cuts for a viewer on one side of its x = 0
// plane (host::Mesh::seenFromPlusX, seenFromMinusX): the cut for the side the camera
// stands on, else the whole mesh. GL-free.
#pragma once

#include <memory>

#include "host/Math.h"
#include "host/Render.h"

namespace gl {

/// `mesh`'s cut for a camera at `camera` (world) when the mesh is placed by `world`, or
/// `mesh` itself (no cut for that side, or the camera within 0.01 of the plane). A cut
/// comes sharing the mesh's ownership: it lives as long as the mesh does.
std::shared_ptr<const host::Mesh> meshCut(const std::shared_ptr<const host::Mesh>& mesh,
                                          const host::Mat4& world, host::Vec3 camera);

} // namespace gl
