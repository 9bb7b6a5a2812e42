// The game's renderer for OpenGL ES 3.0 and WebGL 2 (the same code builds for both).
// It draws whatever the host's scene holds, every frame, from the host's render
// camera: a sky gradient, lit meshes (cars interpolated between fixed steps, still
// scenery merged into one batch), soft blob shadows, tire smoke and then the UI.
// Each of those is a pass of its own file (RenderPass.h); Renderer.cpp holds their
// order and what they share (the GPU copies, the frame's view of the scene).
//
// Use: make a GLES 3 / WebGL 2 context current, call init() once (or start() early and
// init() before the first frame, to let the driver compile while the game sets up), then
// draw(host, drawableWidth, drawableHeight) after every host.tick(); shutdown()
// before the context goes. The renderer owns only GPU copies: meshes, pictures and
// the font atlas are cached by the host objects they come from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {
class Host;
}

namespace gl {

struct RenderStats {
    int drawCalls = 0;     ///< GL draw calls in the last frame
    int triangles = 0;     ///< triangles submitted in the last frame
    int meshDraws = 0;     ///< mesh renderers drawn one by one (moving ones)
    int batchedMeshes = 0; ///< mesh renderers merged into the still-scenery batch
    int particles = 0;     ///< smoke particles drawn
    int batchRebuilds = 0; ///< still-scenery batch rebuilds since init()
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts the shaders compiling and places the font, waiting on the driver for
    /// nothing; needs a current context. False on failure, with the reason in error().
    bool start();
    /// start() if not yet, then takes the compiled shaders: may wait for the driver to
    /// finish them. Needed before the first draw; true at once when done before. False
    /// on failure, with the reason in error().
    bool init();
    /// Draws one frame of the host's scene into the current framebuffer.
    void draw(host::Host& host, int pixelWidth, int pixelHeight);
    /// Frees every GL object; call with the context still current.
    void shutdown();

    const RenderStats& stats() const;
    const std::string& error() const;

    /// Waits until the GPU (or the software rasteriser) has finished everything sent so
    /// far; developer runs use it to time the game's own work apart from the GPU's.
    static void finish();
    /// Reads the framebuffer just drawn as RGBA8, rows from the top (screenshots).
    static bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace gl
