/*
 * Paints the sky behind the scene: one screen-covering triangle shaded by view direction, then a
 * ring of soft cloud puffs blended over it. The cloud mesh is worked out once on the CPU from
 * hashes of fixed indices, so it comes out the same each run, and is stored as directions round
 * the viewer. Setup has two steps: init() starts both programs and uploads the buffers, finish()
 * takes the programs and looks up their uniforms, and draw() needs both done.
 */
#include "SkyPass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FrameView.h"
#include "GlUtil.h"
#include "Shaders.h"
#include "host/Random.h"

namespace gl {

using host::Vec3;

namespace {

constexpr int kClouds = 28;         ///< round the whole horizon
constexpr float kLowest = 0.06f;    ///< radians over the horizon of a cloud's base
constexpr float kHighest = 0.36f;   ///< radians, the highest a cloud's base stands
constexpr float kCloudAlpha = 0.8f; ///< of a puff's middle

} // namespace

std::vector<ColorVertex> SkyPass::cloudPuffs() {
    std::vector<ColorVertex> v;
    for (int k = 0; k < kClouds; ++k) {
        // Each cloud gets its own 1/28 of the circle and is shifted within it, so spacing looks
        // uneven without big gaps. A hash of 0.5 puts cloud 0 at 0.35 / 28 of a turn, about 0.079
        // radians.
        const float azimuth = 6.2831853f * (float(k) + host::hash01(k, 1) * 0.7f) / float(kClouds);
        // Most clouds low over the horizon, a few higher up.
        const float up = host::hash01(k, 2);
        // Squaring pulls the values down: 0.5 gives 0.06 + 0.30 * 0.25 = 0.135, not the midpoint
        // 0.21.
        const float elevation = kLowest + (kHighest - kLowest) * up * up;
        const float width = 0.12f + host::hash01(k, 3) * 0.16f; // radians across
        const int puffs = 4 + int(host::hash01(k, 4) * 4.0f);
        // Low clouds lie in the haze: fainter.
        const float alpha = kCloudAlpha * (0.55f + 0.45f * std::fmin(1.0f, elevation / 0.2f));
        for (int p = 0; p < puffs; ++p) {
            // Four puffs sit at -0.375, -0.125, 0.125 and 0.375, with bulges 0.25, 0.75, 0.75 and
            // 0.25.
            const float t = (float(p) + 0.5f) / float(puffs) - 0.5f; // -0.5 to 0.5 across
            const float bulge = 1.0f - 2.0f * std::fabs(t);          // high and big in the middle
            // The key k * 16 + p stays distinct between clouds only while a cloud has at most 16
            // puffs.
            const float radius = width * (0.18f + 0.16f * bulge + 0.08f * host::hash01(k * 16 + p, 5));
            const float a = azimuth + t * width;
            // Raising the centre by 0.6 radius just clears the 0.55 radius its lower edge hangs
            // down, so big and small puffs share a base line.
            const float e = elevation + radius * 0.6f + bulge * width * 0.12f * host::hash01(k * 16 + p, 6);
            const Vec3 d{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
            // This cross product would vanish for a puff straight overhead; the low elevations
            // keep d well away from there.
            const Vec3 right = host::cross(Vec3::up(), d).normalized();
            const Vec3 top = host::cross(d, right);
            // Flat-bottomed: the lower half of the puff squashed.
            const Vec3 corners[4] = {d - right * radius - top * (radius * 0.55f),
                                     d + right * radius - top * (radius * 0.55f),
                                     d + right * radius + top * radius, d - right * radius + top * radius};
            // Unlike the blob shadows' -1 to 1, these run 0 to 1, because the smoke fragment
            // program recentres them itself.
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int c : {0, 1, 2, 0, 2, 3}) {
                const Vec3& q = corners[c];
                v.push_back({{q.x, q.y, q.z}, {uvs[c][0], uvs[c][1]}, {0.97f, 0.975f, 0.985f, alpha}});
            }
        }
    }
    return v;
}

bool SkyPass::init(std::string&) {
    build_ = startProgram(shaders::kSkyVertex, shaders::kSkyFragment);
    // One triangle covering the screen.
    const float tri[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    // The corners at 3 put the long edge through (1, 1), so the whole -1 to 1 square is covered.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    setVertexLayout(0, {{2, GL_FLOAT, GL_FALSE, 0}});
    glBindVertexArray(0);

    // The clouds: made once, moved with the camera by the vertex program.
    cloudBuild_ = startProgram(shaders::kCloudVertex, shaders::kSmokeFragment);
    const std::vector<ColorVertex> puffs = cloudPuffs();
    cloudVertices_ = GLsizei(puffs.size());
    glGenVertexArrays(1, &cloudVao_);
    glGenBuffers(1, &cloudVbo_);
    glBindVertexArray(cloudVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cloudVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(puffs.size() * sizeof(ColorVertex)), puffs.data(),
                 GL_STATIC_DRAW);
    // Order and sizes must match locations 0, 1 and 2 of kCloudVertex.
    setVertexLayout(sizeof(ColorVertex), {{3, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, position)},
                                          {2, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, uv)},
                                          {4, GL_FLOAT, GL_FALSE, offsetof(ColorVertex, color)}});
    glBindVertexArray(0);
    return true;
}

bool SkyPass::finish(std::string& error) {
    if (program_ && cloudProgram_) return true;
    program_ = finishProgram(build_, error);
    if (!program_) return false;
    uniforms_.find(program_);
    cloudProgram_ = finishProgram(cloudBuild_, error);
    if (!cloudProgram_) return false;
    cloudViewProj_ = glGetUniformLocation(cloudProgram_, "uViewProj");
    cloudOrigin_ = glGetUniformLocation(cloudProgram_, "uOrigin");
    return true;
}

// Works after a partial setup too, since zero handles are skipped. Zeroing them afterwards lets
// finish() take new programs after a restart.
void SkyPass::shutdown() {
    dropProgram(build_);
    dropProgram(cloudBuild_);
    for (GLuint* p : {&program_, &cloudProgram_})
        if (*p) glDeleteProgram(*p);
    for (GLuint* a : {&vao_, &cloudVao_})
        if (*a) glDeleteVertexArrays(1, a);
    for (GLuint* b : {&vbo_, &cloudVbo_})
        if (*b) glDeleteBuffers(1, b);
    program_ = vao_ = vbo_ = cloudProgram_ = cloudVao_ = cloudVbo_ = 0;
    cloudVertices_ = 0;
}

// Needs view.camera set, as prepareScene() does. Nothing is written to depth, so the opaque meshes
// drawn next meet the cleared buffer.
void SkyPass::draw(FrameView& view) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    setSceneUniforms(uniforms_, view.viewProj, view.cameraPosition, *view.camera);
    host::Mat4 inv = view.viewProj.inverse();
    glUniformMatrix4fv(uniforms_.inverseViewProj, 1, GL_FALSE, inv.m);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++view.stats->drawCalls;
    view.stats->triangles += 1;

    if (view.camera->clouds && cloudVertices_ > 0) {
        glEnable(GL_BLEND);
        // Colour blends as usual while the framebuffer keeps its own alpha, the 1.0 the sky wrote.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glUseProgram(cloudProgram_);
        glUniformMatrix4fv(cloudViewProj_, 1, GL_FALSE, view.viewProj.m);
        const Vec3 at = view.cameraPosition;
        // Adding the camera's position cancels its movement in the view matrix, so clouds shift
        // only when the camera turns.
        glUniform3f(cloudOrigin_, at.x, at.y, at.z);
        glBindVertexArray(cloudVao_);
        glDrawArrays(GL_TRIANGLES, 0, cloudVertices_);
        ++view.stats->drawCalls;
        view.stats->triangles += int(cloudVertices_ / 3);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace gl
