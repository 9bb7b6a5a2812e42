// The light of the scene, shared by the programs that shade it (meshes and sky): the
// sun, the sky's colours worked out from the camera's background, and the fog.
#pragma once

#include <GLES3/gl3.h>

#include "host/Math.h"

namespace host {
class Camera;
}

namespace gl {

/// Uniform locations of a lit program (-1 where the program has no such uniform).
struct SceneUniforms {
    GLint viewProj = -1, model = -1, normalMatrix = -1, cameraPos = -1, sunDir = -1, sunColor = -1,
          skyTop = -1, skyHorizon = -1, ground = -1, fog = -1, inverseViewProj = -1;
    void find(GLuint program);
};

/// Unit direction from the scene towards the sun.
host::Vec3 sunDirection();

/// Sets the scene's light on the program in use, which `u` was found in.
void setSceneUniforms(const SceneUniforms& u, const host::Mat4& viewProj, host::Vec3 cameraPosition,
                      const host::Camera& camera);

} // namespace gl
