#include "Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "EmbeddedFont.h"
#include "FontAtlas.h"
#include "Shaders.h"
#include "SmokeParticles.h"
#include "host/Host.h"

namespace gl {

using host::Bounds;
using host::Color;
using host::Mat4;
using host::Quat;
using host::Vec2;
using host::Vec3;

namespace {

// --- Small math helpers ------------------------------------------------------------------

Quat nlerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0.0f ? -1.0f : 1.0f; // take the short way round
    Quat q{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
           a.w + (b.w * s - a.w) * t};
    return q.normalized();
}

Vec3 column(const Mat4& m, int c) {
    return {m.m[c * 4 + 0], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

/// Inverse transpose of the upper 3x3 (normals under non-uniform scale), column-major.
void normalMatrix(const Mat4& m, float out[9]) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    float s = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
    // Cofactor matrix divided by det = inverse transpose; stored column-major.
    float cof[3][3] = {{(e * i - f * h), -(d * i - f * g), (d * h - e * g)},
                       {-(b * i - c * h), (a * i - c * g), -(a * h - b * g)},
                       {(b * f - c * e), -(a * f - c * d), (a * e - b * d)}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * s;
}

Mat4 perspective(float fovDeg, float aspect, float nearClip, float farClip) {
    // Left-handed view space (+z forward) into GL clip space (z from -w to w).
    float f = 1.0f / std::tan(std::clamp(fovDeg, 1.0f, 179.0f) * 0.5f * host::kDegToRad);
    Mat4 p;
    for (float& v : p.m) v = 0.0f;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    p.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.at(3, 2) = 1.0f;
    return p;
}

/// General 4x4 inverse (for un-projecting the sky); identity when singular.
Mat4 inverse(const Mat4& mat) {
    const float* m = mat.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Mat4 out;
    if (std::fabs(det) < 1e-30f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

/// sRGB display colour to the scene's linear light, undoing the tone map, so that a
/// colour given to the sky shows on screen as given.
Vec3 sceneColor(Color c) {
    auto one = [](float v) {
        float lin = std::pow(std::clamp(v, 0.0f, 1.0f), 2.2f);
        return -std::log(1.0f - std::min(lin, 0.995f)) / 1.2f;
    };
    return {one(c.r), one(c.g), one(c.b)};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
    // FNV-style mixing of 64-bit words.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t hashFloat(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return hashMix(h, bits);
}
std::uint64_t hashMatrix(const Mat4& m) {
    std::uint64_t h = 1469598103934665603ull;
    for (float f : m.m) h = hashFloat(h, f);
    return h;
}

struct Plane {
    float a, b, c, d;
};

// --- GL helpers -------------------------------------------------------------------------

GLuint compileShader(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint linkProgram(const char* vs, const char* fs, std::string& error) {
    GLuint v = compileShader(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compileShader(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

/// Uniform locations of the lit programs (mesh and sky share the scene block).
struct SceneUniforms {
    GLint viewProj = -1, model = -1, normalMatrix = -1, cameraPos = -1, sunDir = -1, sunColor = -1,
          skyTop = -1, skyHorizon = -1, ground = -1, fog = -1, inverseViewProj = -1;
    void find(GLuint p) {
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
};

struct GpuMesh {
    std::weak_ptr<const host::Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;
    bool valid = false;
    std::int64_t lastUsed = 0;
};

struct GpuPicture {
    std::weak_ptr<const host::Picture> source;
    GLuint texture = 0;
    std::int64_t lastUsed = 0;
};

struct BatchVertex {
    float position[3];
    float normal[3];
    float color[4];
    float emission[4];
    float surface[2];
};

struct ColorVertex {
    float position[3];
    float uv[2];
    float color[4];
};

struct UiVertex {
    float position[2];
    float uv[2];
    std::uint8_t color[4];
    float shape[4];
    float params[2];
};

/// One mesh renderer seen this frame.
struct DrawItem {
    const host::MeshRenderer* renderer;
    const host::Mesh* mesh;
    GpuMesh* gpu;
    Mat4 world;
    const host::GameObject* owner; ///< what its shadow belongs to
    bool moving;
};

/// How long a mesh renderer has kept its world placement, for batching.
struct StillTrack {
    std::uint64_t matrixHash = 0;
    int stillFrames = 0;
    std::int64_t seen = 0;
};

struct SmokeSystem {
    host::Ref<host::ParticleEmitter> emitter;
    SmokeParticles sim;
    Vec3 lastPosition;
    bool started = false;
    std::int64_t seen = 0;
    explicit SmokeSystem(host::ParticleEmitter* e, std::uint32_t seed) : emitter(e), sim(seed) {}
};

const host::Material kDefaultMaterial{};

bool transparent(const host::Material& m) {
    return m.color.a < 0.995f;
}

const host::Material& materialFor(const host::MeshRenderer& r, size_t submesh) {
    if (r.materials.empty()) return kDefaultMaterial;
    const auto& slot = r.materials[std::min(submesh, r.materials.size() - 1)];
    return slot ? *slot : kDefaultMaterial;
}

} // namespace

// --- The renderer ---------------------------------------------------------------------------

struct Renderer::Impl {
    std::string error;
    RenderStats stats;
    bool ready = false;

    GLuint meshProgram = 0, skyProgram = 0, shadowProgram = 0, smokeProgram = 0, uiProgram = 0;
    SceneUniforms meshU, skyU;
    GLint shadowViewProj = -1, smokeViewProj = -1;
    GLint uiCanvas = -1, uiPixelsPerUnit = -1, uiFont = -1, uiPicture = -1;

    GLuint skyVao = 0, skyVbo = 0;
    // Streamed each frame. Shadows, smoke and UI each have their own buffer, and the UI
    // is sent once per frame: refilling a buffer a queued draw still reads makes some
    // drivers (Mesa's software rasteriser) wait for that draw.
    GLuint colorVao = 0, colorVbo = 0; // shadows
    GLuint smokeVao = 0, smokeVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    GLsizei batchIndexCount = 0;
    std::uint64_t batchKey = 0;
    GLuint fontTexture = 0, whiteTexture = 0;

    FontAtlas font;
    std::unordered_map<const host::Mesh*, GpuMesh> meshes;
    std::unordered_map<const host::Picture*, GpuPicture> pictures;
    std::unordered_map<const host::MeshRenderer*, StillTrack> still;
    std::unordered_map<const host::ParticleEmitter*, SmokeSystem> smoke;
    std::unordered_set<const void*> loggedBad;
    std::uint32_t smokeSeeds = 1;

    // Per-frame scratch.
    struct WorldEntry {
        Mat4 matrix;
        bool moving;
    };
    std::unordered_map<const host::Transform*, WorldEntry> worldCache;
    float alpha = 1.0f;
    std::int64_t frame = 0;
    std::int64_t lastHostFrame = -1;
    std::vector<DrawItem> items;
    std::vector<ColorVertex> colorVerts;
    std::vector<UiVertex> uiVerts;
    std::vector<GlyphQuad> glyphs;
    std::vector<BatchVertex> batchVerts;
    std::vector<std::uint32_t> batchIndices;
    struct UiBatch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    std::vector<UiBatch> uiBatches;
    GLuint boundPicture = 0;

    bool init();
    void shutdown();
    void draw(host::Host& h, int w, int hgt);

    const WorldEntry& world(const host::Transform& t);
    GpuMesh* gpuMesh(const host::MeshHolder& holder);
    GLuint pictureTexture(const std::shared_ptr<const host::Picture>& p);
    void drawScene(host::Host& h, host::Camera& cam, int w, int hgt);
    void rebuildBatch(const std::vector<const DrawItem*>& still);
    void drawShadows(const Mat4& viewProj);
    void drawSmoke(host::Host& h, const Mat4& viewProj, const Mat4& view, bool advance);
    void drawUi(host::Host& h, int w, int hgt);
    void flushUi();
    /// A quad; `turn` (cos, sin) spins it about `pivot` (the tachometer needle, the dial marks).
    void pushUiQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c, float radius, float mode,
                    Vec2 pivot = {}, Vec2 turn = {1.0f, 0.0f});
    void setSceneUniforms(const SceneUniforms& u, const Mat4& viewProj, Vec3 camPos, const host::Camera& cam);
    void logOnce(const void* key, const std::string& what);
    host::Host* host = nullptr;
};

void Renderer::Impl::logOnce(const void* key, const std::string& what) {
    if (!loggedBad.insert(key).second) return;
    if (host) host->log().write("RENDER: " + what);
}

bool Renderer::Impl::init() {
    if (ready) return true;
    meshProgram = linkProgram(shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (meshProgram) skyProgram = linkProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (skyProgram) shadowProgram = linkProgram(shaders::kBillboardVertex, shaders::kShadowFragment, error);
    if (shadowProgram) smokeProgram = linkProgram(shaders::kBillboardVertex, shaders::kSmokeFragment, error);
    if (smokeProgram) uiProgram = linkProgram(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!uiProgram) {
        shutdown();
        return false;
    }
    meshU.find(meshProgram);
    skyU.find(skyProgram);
    shadowViewProj = glGetUniformLocation(shadowProgram, "uViewProj");
    smokeViewProj = glGetUniformLocation(smokeProgram, "uViewProj");
    uiCanvas = glGetUniformLocation(uiProgram, "uCanvas");
    uiPixelsPerUnit = glGetUniformLocation(uiProgram, "uPixelsPerUnit");
    uiFont = glGetUniformLocation(uiProgram, "uFont");
    uiPicture = glGetUniformLocation(uiProgram, "uPicture");

    // Sky: one triangle covering the screen.
    const float tri[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    for (auto [vao, vbo] : {std::pair{&colorVao, &colorVbo}, std::pair{&smokeVao, &smokeVbo}}) {
        glGenVertexArrays(1, vao);
        glGenBuffers(1, vbo);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, *vbo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              (void*)offsetof(ColorVertex, position));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              (void*)offsetof(ColorVertex, uv));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              (void*)offsetof(ColorVertex, color));
    }

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, color));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, shape));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, params));

    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glGenBuffers(1, &batchIbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, position));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, normal));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), (void*)offsetof(BatchVertex, color));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, emission));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          (void*)offsetof(BatchVertex, surface));
    glBindVertexArray(0);

    // The font: baked once from the TrueType file compiled into the program.
    if (!font.build(kEmbeddedFont, kEmbeddedFontSize, FontAtlas::defaultCodepoints())) {
        error = "the embedded font could not be read";
        shutdown();
        return false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "GL error 0x%04x while setting up", unsigned(e));
        error = buf;
        shutdown();
        return false;
    }
    ready = true;
    return true;
}

void Renderer::Impl::shutdown() {
    for (auto& [k, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [k, p] : pictures) glDeleteTextures(1, &p.texture);
    pictures.clear();
    for (GLuint* p : {&meshProgram, &skyProgram, &shadowProgram, &smokeProgram, &uiProgram}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    for (GLuint* v : {&skyVao, &colorVao, &smokeVao, &uiVao, &batchVao}) {
        if (*v) glDeleteVertexArrays(1, v);
        *v = 0;
    }
    for (GLuint* b : {&skyVbo, &colorVbo, &smokeVbo, &uiVbo, &batchVbo, &batchIbo}) {
        if (*b) glDeleteBuffers(1, b);
        *b = 0;
    }
    for (GLuint* t : {&fontTexture, &whiteTexture}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    still.clear();
    smoke.clear();
    batchKey = 0;
    batchIndexCount = 0;
    ready = false;
}

const Renderer::Impl::WorldEntry& Renderer::Impl::world(const host::Transform& t) {
    auto it = worldCache.find(&t);
    if (it != worldCache.end()) return it->second;
    const host::GameObject& o = t.gameObject();
    Mat4 local;
    bool moving = o.interpolate;
    if (o.interpolate) {
        // Between the placement before the last fixed step and the current one.
        Vec3 p = host::lerp(t.previousLocalPosition(), t.localPosition(), alpha);
        Quat r = nlerp(t.previousLocalRotation(), t.localRotation(), alpha);
        local = Mat4::trs(p, r, t.localScale());
    } else {
        local = t.localMatrix();
    }
    WorldEntry e{local, moving};
    if (const host::Transform* parent = t.parent()) {
        const WorldEntry& pe = world(*parent);
        e.matrix = pe.matrix * local;
        e.moving = moving || pe.moving;
    }
    return worldCache.emplace(&t, e).first->second;
}

GpuMesh* Renderer::Impl::gpuMesh(const host::MeshHolder& holder) {
    const host::Mesh* mesh = holder.mesh.get();
    auto it = meshes.find(mesh);
    if (it != meshes.end()) {
        // Same address but a different (newer) mesh: the old one was freed.
        auto alive = it->second.source.lock();
        if (alive.get() == mesh) {
            it->second.lastUsed = frame;
            return it->second.valid ? &it->second : nullptr;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes.erase(it);
    }
    GpuMesh g;
    g.source = holder.mesh;
    g.lastUsed = frame;
    const size_t n = mesh->positions.size();
    bool indicesOk = !mesh->indices.empty() && mesh->indices.size() % 3 == 0;
    for (std::uint32_t i : mesh->indices)
        if (i >= n) indicesOk = false;
    if (n == 0 || !indicesOk) {
        logOnce(mesh, "mesh '" + mesh->name + "' has no triangles or bad indices; not drawn");
        meshes[mesh] = g;
        return nullptr;
    }
    std::vector<float> verts(n * 6);
    std::vector<Vec3> normals = mesh->normals;
    if (normals.size() != n) {
        // Missing normals: smooth ones from the faces, so the mesh still reads as solid.
        normals.assign(n, Vec3{});
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            Vec3 fn =
                host::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            normals[a] += fn;
            normals[b] += fn;
            normals[c] += fn;
        }
        for (Vec3& v : normals) v = v.normalized();
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh->positions[i];
        const Vec3& q = normals[i];
        float* v = &verts[i * 6];
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = q.x, v[4] = q.y, v[5] = q.z;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (void*)(3 * sizeof(float)));
    glBindVertexArray(0);
    const std::uint32_t total = std::uint32_t(mesh->indices.size());
    if (mesh->submeshes.empty()) {
        g.submeshes.push_back({0, total});
    } else {
        for (auto [first, count] : mesh->submeshes) {
            // Clamp ranges to the index list and to whole triangles.
            if (first >= total) {
                g.submeshes.push_back({0, 0});
                continue;
            }
            std::uint32_t c = std::min(count, total - first);
            g.submeshes.push_back({first, c - c % 3});
        }
    }
    g.valid = true;
    return &(meshes[mesh] = g);
}

GLuint Renderer::Impl::pictureTexture(const std::shared_ptr<const host::Picture>& pic) {
    const host::Picture* p = pic.get();
    auto it = pictures.find(p);
    if (it != pictures.end()) {
        if (it->second.source.lock().get() == p) {
            it->second.lastUsed = frame;
            return it->second.texture;
        }
        glDeleteTextures(1, &it->second.texture);
        pictures.erase(it);
    }
    GpuPicture g;
    g.source = pic;
    g.lastUsed = frame;
    if (p->width <= 0 || p->height <= 0 || p->rgba.size() != size_t(p->width) * size_t(p->height) * 4) {
        logOnce(p, "picture '" + p->name + "' has a bad size; drawn plain");
        pictures[p] = g;
        return 0;
    }
    glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width, p->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pictures[p] = g;
    return g.texture;
}

void Renderer::Impl::setSceneUniforms(const SceneUniforms& u, const Mat4& viewProj, Vec3 camPos,
                                      const host::Camera& cam) {
    // The sky follows the camera's background colour: it is the haze at the horizon,
    // a deeper shade overhead, and a dusty ground tone below the horizon.
    Color bg = cam.background;
    Color horizon = mix(bg, Color{1.0f, 0.98f, 0.95f, 1.0f}, 0.35f);
    Color top = {bg.r * 0.62f, bg.g * 0.74f, bg.b * 0.95f, 1.0f};
    Color ground = mix(Color{0.34f, 0.35f, 0.30f, 1.0f}, bg, 0.25f);
    Vec3 sun = Vec3{-0.50f, 0.78f, 0.38f}.normalized(); // from behind the start, over the left shoulder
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

void Renderer::Impl::draw(host::Host& h, int w, int hgt) {
    stats.drawCalls = stats.triangles = stats.meshDraws = stats.batchedMeshes = stats.particles = 0;
    if (!ready || w <= 0 || hgt <= 0) return;
    host = &h;
    ++frame;
    glViewport(0, 0, w, hgt);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    host::Camera* cam = h.renderCamera();
    Color bg = cam ? cam->background : Color{0.08f, 0.09f, 0.11f, 1.0f};
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) drawScene(h, *cam, w, hgt);
    drawUi(h, w, hgt);
    glBindVertexArray(0);

    // Forget GPU copies of meshes and pictures nobody has drawn for a while.
    if (frame % 600 == 0) {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > 600 || it->second.source.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (frame - it->second.lastUsed > 600 || it->second.source.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void Renderer::Impl::drawScene(host::Host& h, host::Camera& cam, int w, int hgt) {
    alpha = std::clamp(h.time().interpolationAlpha(), 0.0f, 1.0f);
    worldCache.clear();
    bool hostAdvanced = h.frameCount() != lastHostFrame;
    lastHostFrame = h.frameCount();

    // View from the camera's (interpolated) world placement, scale removed.
    const Mat4& camWorld = world(cam.gameObject().transform()).matrix;
    Vec3 camPos = column(camWorld, 3);
    Vec3 right = column(camWorld, 0).normalized(), up = column(camWorld, 1).normalized(),
         fwd = column(camWorld, 2).normalized();
    Mat4 view;
    view.at(0, 0) = right.x, view.at(0, 1) = right.y, view.at(0, 2) = right.z,
               view.at(0, 3) = -host::dot(right, camPos);
    view.at(1, 0) = up.x, view.at(1, 1) = up.y, view.at(1, 2) = up.z, view.at(1, 3) = -host::dot(up, camPos);
    view.at(2, 0) = fwd.x, view.at(2, 1) = fwd.y, view.at(2, 2) = fwd.z,
               view.at(2, 3) = -host::dot(fwd, camPos);
    float nearClip = std::max(cam.nearClip, 0.01f);
    float farClip = std::max(cam.farClip, nearClip * 2.0f);
    Mat4 proj = perspective(cam.fieldOfView, float(w) / float(hgt), nearClip, farClip);
    Mat4 viewProj = proj * view;

    // Frustum planes (Gribb-Hartmann) for culling moving meshes.
    Plane planes[6];
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float sign = s ? -1.0f : 1.0f;
            Plane& p = planes[i * 2 + s];
            p.a = viewProj.at(3, 0) + sign * viewProj.at(i, 0);
            p.b = viewProj.at(3, 1) + sign * viewProj.at(i, 1);
            p.c = viewProj.at(3, 2) + sign * viewProj.at(i, 2);
            p.d = viewProj.at(3, 3) + sign * viewProj.at(i, 3);
        }

    // Sky.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram);
    setSceneUniforms(skyU, viewProj, camPos, cam);
    Mat4 inv = inverse(viewProj);
    glUniformMatrix4fv(skyU.inverseViewProj, 1, GL_FALSE, inv.m);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.triangles += 1;

    // Gather the mesh renderers of the scene.
    items.clear();
    for (host::MeshRenderer* r : h.componentsOf<host::MeshRenderer>()) {
        const host::GameObject& o = r->gameObject();
        if (!r->enabled || o.isDestroyed() || !o.activeInHierarchy()) continue;
        const auto* holder = o.getComponent<host::MeshHolder>();
        if (!holder || !holder->mesh) continue;
        GpuMesh* g = gpuMesh(*holder);
        if (!g) continue;
        const WorldEntry& we = world(o.transform());
        // The shadow belongs to the nearest moving ancestor (a car), else to the root.
        const host::Transform* ownerT = &o.transform();
        const host::Transform* walk = &o.transform();
        while (walk) {
            ownerT = walk;
            if (walk->gameObject().interpolate) break;
            walk = walk->parent();
        }
        items.push_back({r, holder->mesh.get(), g, we.matrix, &ownerT->gameObject(), we.moving});
    }

    // Still scenery goes into one batch: whatever has not moved for a while.
    std::vector<const DrawItem*> stillItems, moving, see_through;
    for (const DrawItem& it : items) {
        StillTrack& tr = still[it.renderer];
        std::uint64_t mh = hashMatrix(it.world);
        if (tr.seen != frame - 1 || tr.matrixHash != mh)
            tr.stillFrames = 0;
        else
            ++tr.stillFrames;
        tr.matrixHash = mh;
        tr.seen = frame;
        bool anyTransparent = false;
        for (size_t s = 0; s < it.gpu->submeshes.size(); ++s)
            if (transparent(materialFor(*it.renderer, s))) anyTransparent = true;
        if (anyTransparent)
            see_through.push_back(&it);
        else if (!it.moving && tr.stillFrames >= 20)
            stillItems.push_back(&it);
        else
            moving.push_back(&it);
    }
    for (auto it = still.begin(); it != still.end();) {
        if (it->second.seen != frame)
            it = still.erase(it);
        else
            ++it;
    }
    std::uint64_t key = 1469598103934665603ull;
    for (const DrawItem* it : stillItems) {
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->renderer)));
        key = hashMix(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(it->mesh)));
        key = hashMix(key, still[it->renderer].matrixHash);
        for (size_t s = 0; s < it->gpu->submeshes.size(); ++s) {
            const host::Material& m = materialFor(*it->renderer, s);
            for (float f : {m.color.r, m.color.g, m.color.b, m.color.a, m.metallic, m.smoothness,
                            m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f})
                key = hashFloat(key, f);
        }
    }
    if (stillItems.empty()) key = 0;
    if (key != batchKey) {
        rebuildBatch(stillItems);
        batchKey = key;
    }
    stats.batchedMeshes = int(stillItems.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glUseProgram(meshProgram);
    setSceneUniforms(meshU, viewProj, camPos, cam);
    const Mat4 identity;
    float nm[9];
    normalMatrix(identity, nm);
    if (batchIndexCount > 0) {
        glUniformMatrix4fv(meshU.model, 1, GL_FALSE, identity.m);
        glUniformMatrix3fv(meshU.normalMatrix, 1, GL_FALSE, nm);
        glBindVertexArray(batchVao);
        glDrawElements(GL_TRIANGLES, batchIndexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += batchIndexCount / 3;
    }

    auto visible = [&](const DrawItem& it) {
        Bounds b = it.mesh->bounds.transformed(it.world);
        Vec3 c = b.center;
        float radius = b.extents.length();
        for (const Plane& p : planes) {
            float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
            if (len <= 0.0f) continue;
            if ((p.a * c.x + p.b * c.y + p.c * c.z + p.d) / len < -radius) return false;
        }
        return true;
    };
    auto drawItem = [&](const DrawItem& it, bool transparentPass) {
        glUniformMatrix4fv(meshU.model, 1, GL_FALSE, it.world.m);
        normalMatrix(it.world, nm);
        glUniformMatrix3fv(meshU.normalMatrix, 1, GL_FALSE, nm);
        glBindVertexArray(it.gpu->vao);
        for (size_t s = 0; s < it.gpu->submeshes.size(); ++s) {
            auto [first, count] = it.gpu->submeshes[s];
            if (count == 0) continue;
            const host::Material& m = materialFor(*it.renderer, s);
            if (transparent(m) != transparentPass) continue;
            // Material values as constant vertex attributes: one program for batch and single draws.
            glVertexAttrib4f(2, m.color.r, m.color.g, m.color.b, m.color.a);
            glVertexAttrib4f(3, m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f);
            glVertexAttrib4f(4, m.metallic, m.smoothness, 0.0f, 0.0f);
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += int(count / 3);
        }
    };
    for (const DrawItem* it : moving) {
        if (!visible(*it)) continue;
        drawItem(*it, false);
        ++stats.meshDraws;
    }
    for (const DrawItem* it : see_through) {
        if (!visible(*it)) continue;
        drawItem(*it, false); // opaque parts of part-transparent meshes
        ++stats.meshDraws;
    }

    drawShadows(viewProj);

    // See-through surfaces (glass), far to near, over everything opaque.
    std::sort(see_through.begin(), see_through.end(), [&](const DrawItem* a, const DrawItem* b) {
        Vec3 pa = column(a->world, 3) - camPos, pb = column(b->world, 3) - camPos;
        return host::dot(pa, pa) > host::dot(pb, pb);
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glUseProgram(meshProgram);
    for (const DrawItem* it : see_through)
        if (visible(*it)) drawItem(*it, true);

    drawSmoke(h, viewProj, view, hostAdvanced);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::rebuildBatch(const std::vector<const DrawItem*>& stillItems) {
    ++stats.batchRebuilds;
    batchVerts.clear();
    batchIndices.clear();
    for (const DrawItem* it : stillItems) {
        const host::Mesh& mesh = *it->mesh;
        float nm[9];
        normalMatrix(it->world, nm);
        for (size_t s = 0; s < it->gpu->submeshes.size(); ++s) {
            auto [first, count] = it->gpu->submeshes[s];
            const host::Material& m = materialFor(*it->renderer, s);
            // Each submesh gets its own copy of the vertices it uses, carrying its material.
            std::unordered_map<std::uint32_t, std::uint32_t> remap;
            for (std::uint32_t k = first; k < first + count; ++k) {
                std::uint32_t src = mesh.indices[k];
                auto [pos, fresh] = remap.try_emplace(src, std::uint32_t(batchVerts.size()));
                if (fresh) {
                    Vec3 p = it->world.transformPoint(mesh.positions[src]);
                    Vec3 n = src < mesh.normals.size() ? mesh.normals[src] : Vec3::up();
                    Vec3 wn{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z, nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                            nm[2] * n.x + nm[5] * n.y + nm[8] * n.z};
                    wn = wn.normalized();
                    BatchVertex v{{p.x, p.y, p.z},
                                  {wn.x, wn.y, wn.z},
                                  {m.color.r, m.color.g, m.color.b, m.color.a},
                                  {m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f},
                                  {m.metallic, m.smoothness}};
                    batchVerts.push_back(v);
                }
                batchIndices.push_back(pos->second);
            }
        }
    }
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchVerts.size() * sizeof(BatchVertex)), batchVerts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices.size() * sizeof(std::uint32_t)),
                 batchIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    batchIndexCount = GLsizei(batchIndices.size());
}

void Renderer::Impl::drawShadows(const Mat4& viewProj) {
    // One soft ellipse under each shadow owner, sized by its meshes in its own frame.
    struct Blob {
        Mat4 ownerWorld;
        Vec3 lo, hi;
        bool any = false;
    };
    std::unordered_map<const host::GameObject*, Blob> blobs;
    for (const DrawItem& it : items) {
        if (!it.renderer->castShadow) continue;
        Blob& b = blobs[it.owner];
        if (!b.any) b.ownerWorld = world(it.owner->transform()).matrix;
        Mat4 toOwner = b.ownerWorld.affineInverse() * it.world;
        Bounds lb = it.mesh->bounds.transformed(toOwner);
        Vec3 lo = lb.min(), hi = lb.max();
        if (!b.any) {
            b.lo = lo;
            b.hi = hi;
            b.any = true;
        } else {
            b.lo = {std::min(b.lo.x, lo.x), std::min(b.lo.y, lo.y), std::min(b.lo.z, lo.z)};
            b.hi = {std::max(b.hi.x, hi.x), std::max(b.hi.y, hi.y), std::max(b.hi.z, hi.z)};
        }
    }
    colorVerts.clear();
    for (auto& [owner, b] : blobs) {
        Vec3 ext = (b.hi - b.lo) * 0.5f;
        // Flat things (roads, lines) and big things (buildings) get no blob.
        if (ext.y < 0.1f || std::max(ext.x, ext.z) > 12.0f) continue;
        Vec3 c = (b.lo + b.hi) * 0.5f;
        float ex = ext.x * 1.25f + 0.15f, ez = ext.z * 1.12f + 0.15f;
        Vec3 corners[4] = {{c.x - ex, b.lo.y, c.z - ez},
                           {c.x + ex, b.lo.y, c.z - ez},
                           {c.x + ex, b.lo.y, c.z + ez},
                           {c.x - ex, b.lo.y, c.z + ez}};
        const float uvs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        ColorVertex q[4];
        for (int k = 0; k < 4; ++k) {
            Vec3 p = b.ownerWorld.transformPoint(corners[k]);
            p.y += 0.05f; // above the road (or a turntable the wheels sink into a little)
            q[k] = {{p.x, p.y, p.z}, {uvs[k][0], uvs[k][1]}, {0.02f, 0.02f, 0.03f, 0.62f}};
        }
        for (int k : {0, 1, 2, 0, 2, 3}) colorVerts.push_back(q[k]);
    }
    if (colorVerts.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, viewProj.m);
    glBindVertexArray(colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colorVerts.size() * sizeof(ColorVertex)), colorVerts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(colorVerts.size()));
    ++stats.drawCalls;
    stats.triangles += int(colorVerts.size() / 3);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::drawSmoke(host::Host& h, const Mat4& viewProj, const Mat4& view, bool advance) {
    float dt = advance ? h.time().frameDeltaTime() : 0.0f;
    for (host::ParticleEmitter* e : h.componentsOf<host::ParticleEmitter>()) {
        const host::GameObject& o = e->gameObject();
        if (!e->enabled || o.isDestroyed() || !o.activeInHierarchy()) continue;
        auto it = smoke.find(e);
        if (it == smoke.end() || it->second.emitter.get() != e)
            it = smoke.insert_or_assign(e, SmokeSystem(e, smokeSeeds++ * 2654435761u)).first;
        SmokeSystem& s = it->second;
        const Mat4& m = world(o.transform()).matrix;
        Vec3 pos = column(m, 3);
        if (!s.started) s.lastPosition = pos, s.started = true;
        Quat rot = o.transform().rotation();
        s.sim.update(dt, s.lastPosition, pos, rot, *e);
        s.lastPosition = pos;
        s.seen = frame;
    }
    for (auto it = smoke.begin(); it != smoke.end();) {
        if (!it->second.emitter || it->second.seen != frame)
            it = smoke.erase(it);
        else
            ++it;
    }

    struct P {
        const SmokeParticle* p;
        const host::ParticleEmitter* e;
        float depth;
    };
    std::vector<P> all;
    Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)}, up{view.at(1, 0), view.at(1, 1), view.at(1, 2)},
        fwd{view.at(2, 0), view.at(2, 1), view.at(2, 2)};
    for (auto& [key, s] : smoke)
        for (const SmokeParticle& p : s.sim.particles())
            all.push_back({&p, s.emitter.get(), host::dot(p.position, fwd)});
    if (all.empty()) return;
    std::sort(all.begin(), all.end(), [](const P& a, const P& b) { return a.depth > b.depth; });
    colorVerts.clear();
    for (const P& q : all) {
        float size = SmokeParticles::sizeOf(*q.p, *q.e) * 0.5f;
        Color c = SmokeParticles::colorOf(*q.p, *q.e);
        if (c.a <= 0.003f) continue;
        // Turn each puff a little so overlapping ones do not line up.
        float ang = q.p->spin * 6.2831853f;
        float cs = std::cos(ang), sn = std::sin(ang);
        Vec3 ax = (right * cs + up * sn) * size, ay = (up * cs - right * sn) * size;
        Vec3 p = q.p->position;
        Vec3 corners[4] = {p - ax - ay, p + ax - ay, p + ax + ay, p - ax + ay};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ColorVertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {{corners[k].x, corners[k].y, corners[k].z}, {uvs[k][0], uvs[k][1]}, {c.r, c.g, c.b, c.a}};
        for (int k : {0, 1, 2, 0, 2, 3}) colorVerts.push_back(v[k]);
    }
    stats.particles = int(colorVerts.size() / 6);
    if (colorVerts.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glUseProgram(smokeProgram);
    glUniformMatrix4fv(smokeViewProj, 1, GL_FALSE, viewProj.m);
    glBindVertexArray(smokeVao);
    glBindBuffer(GL_ARRAY_BUFFER, smokeVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colorVerts.size() * sizeof(ColorVertex)), colorVerts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(colorVerts.size()));
    ++stats.drawCalls;
    stats.triangles += int(colorVerts.size() / 3);
}

void Renderer::Impl::pushUiQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c, float radius, float mode,
                                Vec2 pivot, Vec2 turn) {
    auto u8 = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    Vec2 centre = (lo + hi) * 0.5f;
    Vec2 half = (hi - lo) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto vert = [&](float x, float y, float u, float v) {
        // The shape coordinates stay unturned, so rounded corners turn with the quad.
        float dx = x - pivot.x, dy = y - pivot.y;
        float px = pivot.x + dx * turn.x - dy * turn.y, py = pivot.y + dx * turn.y + dy * turn.x;
        UiVertex out{{px, py},
                     {u, v},
                     {u8(c.r), u8(c.g), u8(c.b), u8(c.a)},
                     {x - centre.x, y - centre.y, half.x, half.y},
                     {r, mode}};
        uiVerts.push_back(out);
    };
    vert(lo.x, lo.y, uvLo.x, uvLo.y);
    vert(hi.x, lo.y, uvHi.x, uvLo.y);
    vert(hi.x, hi.y, uvHi.x, uvHi.y);
    vert(lo.x, lo.y, uvLo.x, uvLo.y);
    vert(hi.x, hi.y, uvHi.x, uvHi.y);
    vert(lo.x, hi.y, uvLo.x, uvHi.y);
}

void Renderer::Impl::flushUi() {
    // Closes the run of quads drawn with the current picture; drawn at the end of the UI.
    GLint first = uiBatches.empty() ? 0 : uiBatches.back().first + uiBatches.back().count;
    GLsizei count = GLsizei(uiVerts.size()) - first;
    if (count > 0) uiBatches.push_back({boundPicture, first, count});
}

void Renderer::Impl::drawUi(host::Host& h, int w, int hgt) {
    const host::Screen& screen = h.screen();
    float canvasW = screen.uiWidth(), canvasH = screen.uiHeight();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(uiProgram);
    glUniform2f(uiCanvas, canvasW, canvasH);
    glUniform1f(uiPixelsPerUnit, float(hgt) / canvasH);
    glUniform1i(uiFont, 0);
    glUniform1i(uiPicture, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    boundPicture = whiteTexture;
    glBindVertexArray(uiVao);
    uiVerts.clear();
    uiBatches.clear();

    for (host::GameObject* o : h.uiDrawOrder()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const auto* rect = o->getComponent<host::UiRect>();
        if (!rect) continue;
        Vec2 lo = rect->worldMin(), hi = rect->worldMax();
        if (lo.x > hi.x) std::swap(lo.x, hi.x);
        if (lo.y > hi.y) std::swap(lo.y, hi.y);
        if (const auto* img = o->getComponent<host::Image>(); img && img->enabled) {
            Color c = img->color;
            if (const auto* b = o->getComponent<host::Button>(); b && b->enabled) {
                Color tint = !b->interactable ? b->disabledColor
                             : b->pressed()   ? b->pressedColor
                                              : b->normalColor;
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            GLuint tex = img->picture ? pictureTexture(img->picture) : 0;
            if (c.a > 0.002f && hi.x > lo.x && hi.y > lo.y) {
                GLuint want = tex ? tex : whiteTexture;
                if (want != boundPicture) {
                    flushUi();
                    boundPicture = want;
                }
                float scale = std::fabs(o->transform().lossyScale().y);
                // A UI object turned about the screen's axis (z) turns about its pivot.
                host::Vec3 right = o->transform().right();
                Vec2 turn{1.0f, 0.0f};
                if (std::fabs(right.y) > 1e-6f) {
                    float len = std::sqrt(right.x * right.x + right.y * right.y);
                    if (len > 1e-6f) turn = {right.x / len, right.y / len};
                }
                host::Vec3 pivot = o->transform().position();
                // Picture rows run from the top: the rect's top edge samples row 0.
                pushUiQuad(lo, hi, {0.0f, 1.0f}, {1.0f, 0.0f}, c, img->cornerRadius * scale,
                           tex ? 1.0f : 0.0f, {pivot.x, pivot.y}, turn);
            }
        }
        if (const auto* txt = o->getComponent<host::Text>(); txt && txt->enabled && !txt->text.empty()) {
            float size = txt->fontSize * std::fabs(o->transform().lossyScale().y);
            if (size > 0.5f && txt->color.a > 0.002f) {
                glyphs.clear();
                FontAtlas::Align align = txt->align == host::Text::Align::Left    ? FontAtlas::Align::Left
                                         : txt->align == host::Text::Align::Right ? FontAtlas::Align::Right
                                                                                  : FontAtlas::Align::Center;
                font.layout(txt->text, size, lo.x, lo.y, hi.x, hi.y, align, hi.x - lo.x, glyphs);
                for (const GlyphQuad& g : glyphs)
                    pushUiQuad({g.x0, g.y0}, {g.x1, g.y1}, {g.u0, g.v0}, {g.u1, g.v1}, txt->color, 0.0f,
                               2.0f);
            }
        }
    }
    flushUi();
    if (!uiVerts.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVerts.size() * sizeof(UiVertex)), uiVerts.data(),
                     GL_STREAM_DRAW);
        GLuint bound = 0;
        for (const UiBatch& b : uiBatches) {
            if (b.texture != bound) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, b.texture);
                bound = b.texture;
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats.drawCalls;
            stats.triangles += int(b.count / 3);
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// --- Public face ------------------------------------------------------------------------------

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;
bool Renderer::init() {
    return impl_->init();
}
void Renderer::draw(host::Host& h, int w, int hgt) {
    impl_->draw(h, w, hgt);
}
void Renderer::shutdown() {
    impl_->shutdown();
}
const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
const std::string& Renderer::error() const {
    return impl_->error;
}

void Renderer::finish() {
    glFinish();
}

bool Renderer::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first; pictures run from the top.
    const size_t row = size_t(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + size_t(y) * row;
        std::uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::copy_n(a, row, tmp.data());
        std::copy_n(b, row, a);
        std::copy_n(tmp.data(), row, b);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

} // namespace gl
