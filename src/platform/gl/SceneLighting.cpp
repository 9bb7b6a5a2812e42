#include "SceneLighting.h"

#include <algorithm>
#include <cmath>

#include "host/Render.h"
#include "host/Sun.h"

namespace gl {

using host::Color;
using host::Vec3;

namespace {

/// sRGB display colour to the scene's linear light, undoing the tone map, so that a
/// colour given to the sky shows on screen as given.
Vec3 sceneColor(Color c) {
    auto one = [](float v) {
        float lin = std::pow(std::clamp(v, 0.0f, 1.0f), 2.2f);
        return -std::log(1.0f - std::min(lin, 0.995f)) / 1.2f;
    };
    return {one(c.r), one(c.g), one(c.b)};
}

} // namespace

Vec3 sunDirection() {
    return host::sunDirection();
}

void SceneUniforms::find(GLuint p) {
    viewProj = glGetUniformLocation(p, "uViewProj");
    model = glGetUniformLocation(p, "uModel");
    normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    cameraPos = glGetUniformLocation(p, "uCameraPos");
    sunDir = glGetUniformLocation(p, "uSunDir");
    sunColor = glGetUniformLocation(p, "uSunColor");
    skyTop = glGetUniformLocation(p, "uSkyTop");
    skyHorizon = glGetUniformLocation(p, "uSkyHorizon");
    ground = glGetUniformLocation(p, "uGroundColor");
    fog = glGetUniformLocation(p, "uFogDensity");
    inverseViewProj = glGetUniformLocation(p, "uInverseViewProj");
}

void setSceneUniforms(const SceneUniforms& u, const host::Mat4& viewProj, Vec3 camPos,
                      const host::Camera& cam) {
    // The sky follows the camera's background colour: it is the haze at the horizon,
    // a deeper shade overhead, and a dusty ground tone below the horizon.
    Color bg = cam.background;
    Color horizon = host::lerp(bg, Color{1.0f, 0.98f, 0.95f, 1.0f}, 0.35f);
    Color top = {bg.r * 0.62f, bg.g * 0.74f, bg.b * 0.95f, 1.0f};
    Color ground = host::lerp(Color{0.34f, 0.35f, 0.30f, 1.0f}, bg, 0.25f);
    Vec3 sun = sunDirection();
    Vec3 t = sceneColor(top), hz = sceneColor(horizon), g = sceneColor(ground);
    if (u.viewProj >= 0) glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(u.cameraPos, camPos.x, camPos.y, camPos.z);
    glUniform3f(u.sunDir, sun.x, sun.y, sun.z);
    glUniform3f(u.sunColor, 1.45f, 1.36f, 1.22f);
    glUniform3f(u.skyTop, t.x, t.y, t.z);
    glUniform3f(u.skyHorizon, hz.x, hz.y, hz.z);
    glUniform3f(u.ground, g.x, g.y, g.z);
    glUniform1f(u.fog, 0.0011f);
}

} // namespace gl
