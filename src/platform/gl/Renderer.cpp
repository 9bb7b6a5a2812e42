#include "Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>

#include "DrawList.h"
#include "FrameView.h"
#include "GpuCache.h"
#include "MeshProgram.h"
#include "OpaquePass.h"
#include "ShadowPass.h"
#include "SkyPass.h"
#include "SmokePass.h"
#include "TransparentPass.h"
#include "UiPass.h"
#include "host/DecimalText.h"
#include "host/Host.h"

namespace gl {

struct Renderer::Impl {
    std::string error;
    RenderStats stats;
    bool started = false; ///< the programs are on their way (start())
    bool ready = false;   ///< and taken, with every pass set up (init())
    std::int64_t frame = 0;
    std::int64_t lastHostFrame = -1;

    GpuCache gpu;
    DrawList drawList;
    FrameView view;
    MeshProgram meshProgram;

    SkyPass sky;
    OpaquePass opaque{meshProgram};
    ShadowPass shadows;
    TransparentPass transparent{meshProgram};
    SmokePass smoke;
    UiPass ui{gpu};

    // The order the scene is drawn in, when there is a camera: the sky behind all,
    // opaque meshes writing depth, blob shadows lying on them, glass blended over
    // both, smoke over the whole scene. The UI is drawn last, camera or not.
    RenderPass* const scenePasses[5] = {&sky, &opaque, &shadows, &transparent, &smoke};

    bool start();
    bool init();
    void shutdown();
    void draw(host::Host& h, int w, int hgt);
    /// Fills the view from the camera's interpolated placement and the scene.
    void prepareScene(host::Host& h, const host::Camera& cam, int w, int hgt);
};

bool Renderer::Impl::start() {
    if (started) return true;
    bool ok = meshProgram.init(error);
    for (RenderPass* p : scenePasses) ok = ok && p->init(error);
    ok = ok && ui.init(error);
    if (!ok) {
        shutdown();
        return false;
    }
    // Sent now, the programs compile in the driver while the game builds its first screen.
    glFlush();
    started = true;
    return true;
}

bool Renderer::Impl::init() {
    if (ready) return true;
    if (!start()) return false;
    bool ok = meshProgram.finish(error);
    for (RenderPass* p : scenePasses) ok = ok && p->finish(error);
    ok = ok && ui.finish(error);
    if (!ok) {
        shutdown();
        return false;
    }
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error 0x" + host::hexText(e, 4) + " while setting up";
        shutdown();
        return false;
    }
    ready = true;
    return true;
}

void Renderer::Impl::shutdown() {
    gpu.clear();
    meshProgram.shutdown();
    for (RenderPass* p : scenePasses) p->shutdown();
    ui.shutdown();
    drawList.clear();
    started = ready = false;
}

void Renderer::Impl::prepareScene(host::Host& h, const host::Camera& cam, int w, int hgt) {
    view.camera = &cam;
    view.world.beginFrame(std::clamp(h.time().interpolationAlpha(), 0.0f, 1.0f));
    view.hostAdvanced = h.frameCount() != lastHostFrame;
    lastHostFrame = h.frameCount();

    // View from the camera's (interpolated) world placement, scale removed.
    const host::Mat4& camWorld = view.world.of(cam.gameObject().transform()).matrix;
    view.cameraPosition = camWorld.column(3);
    view.view = host::Mat4::viewOf(camWorld);
    float nearClip = std::max(cam.nearClip, 0.01f);
    float farClip = std::max(cam.farClip, nearClip * 2.0f);
    view.projection = host::Mat4::perspective(cam.fieldOfView, float(w) / float(hgt), nearClip, farClip);
    view.viewProj = view.projection * view.view;
    view.frustum = host::Frustum::of(view.viewProj);
    drawList.gather(view, gpu);
}

void Renderer::Impl::draw(host::Host& h, int w, int hgt) {
    stats.drawCalls = stats.triangles = stats.meshDraws = stats.batchedMeshes = stats.particles = 0;
    if (!ready || w <= 0 || hgt <= 0) return;
    ++frame;
    gpu.frame = frame;
    gpu.log = &h.log();
    view.host = &h;
    view.camera = nullptr;
    view.pixelWidth = w;
    view.pixelHeight = hgt;
    view.frame = frame;
    view.stats = &stats;

    glViewport(0, 0, w, hgt);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    host::Camera* cam = h.renderCamera();
    host::Color bg = cam ? cam->background : host::Color{0.08f, 0.09f, 0.11f, 1.0f};
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Behind a menu's opaque backdrop the scene would be drawn for nothing (the car
    // standing unseen at the start line, its shadow).
    if (cam && !ui.hidesScene(h)) {
        prepareScene(h, *cam, w, hgt);
        for (RenderPass* p : scenePasses) p->draw(view);
    }
    ui.draw(view);
    glBindVertexArray(0);

    // Forget GPU copies of meshes and pictures nobody has drawn for a while.
    gpu.forgetUnused();
}

// --- Public face ------------------------------------------------------------------------------

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;
bool Renderer::start() {
    return impl_->start();
}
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
