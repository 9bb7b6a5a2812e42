// The UI over the scene: every active UI object in drawing order, its image (a
// rounded rectangle, plain or with a picture, tinted by its button's state) and then
// its text (signed-distance-field glyphs from the baked font). Everything goes into
// one buffer sent once per frame, drawn in runs that share a picture.
#pragma once

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "FontAtlas.h"
#include "GlUtil.h"
#include "RenderPass.h"
#include "host/Math.h"

namespace host {
class GameObject;
class Host;
class UiRect;
} // namespace host

namespace gl {

class GpuCache;

class UiPass : public RenderPass {
public:
    explicit UiPass(GpuCache& gpu) : gpu_(gpu) {}
    bool init(std::string& error) override;
    bool finish(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;
    /// Whether the UI lays an opaque plain rectangle over the whole screen (a menu's
    /// backdrop): nothing drawn before it would show.
    bool hidesScene(const host::Host& h) const;

private:
    struct Vertex {
        float position[2];
        float uv[2];
        std::uint8_t color[4];
        float shape[4];
        float params[2];
    };
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void addImage(const host::GameObject& o, host::Vec2 lo, host::Vec2 hi);
    void addText(const host::GameObject& o, host::Vec2 lo, host::Vec2 hi);
    void addLines(const host::GameObject& o, host::Vec2 lo, host::Vec2 hi);
    /// One straight piece of a line: a quad with round ends from `a` to `b`; with `dash`
    /// (UI pixels) dashed, `phase` pixels into the pattern at `a`.
    void pushSegment(host::Vec2 a, host::Vec2 b, float width, host::Color c, float dash = 0.0f,
                     float phase = 0.0f);
    /// A quad; `turn` (cos, sin) spins it about `pivot` (the tachometer needle, the dial marks).
    void pushQuad(host::Vec2 lo, host::Vec2 hi, host::Vec2 uvLo, host::Vec2 uvHi, host::Color c, float radius,
                  float mode, host::Vec2 pivot = {}, host::Vec2 turn = {1.0f, 0.0f});
    /// Closes the run of quads drawn with the current picture.
    void endRun();
    /// Bakes a few more glyphs (after the first frame) and sends the font's pixels to its
    /// texture when this frame's texts need glyphs the texture lacks.
    void refreshFont();

    /// Time a frame may spend baking glyphs no text has asked for yet.
    static constexpr std::chrono::microseconds kFontBakeBudget{3000};

    GpuCache& gpu_;
    FontAtlas font_;
    ProgramBuild build_; ///< started by init(), taken by finish()
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, fontTexture_ = 0, whiteTexture_ = 0;
    GLint canvas_ = -1, pixelsPerUnit_ = -1, fontSampler_ = -1, pictureSampler_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<GlyphQuad> glyphs_;
    GLuint runPicture_ = 0;
    std::uint64_t fontRevision_ = 0; ///< the font's revision the texture holds
    bool fontStale_ = false;         ///< a text this frame draws glyphs the texture lacks
    std::int64_t framesDrawn_ = 0;
};

} // namespace gl
