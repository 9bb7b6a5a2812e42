#include "UiPass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "EmbeddedFont.h"
#include "FrameView.h"
#include "GlUtil.h"
#include "GpuCache.h"
#include "Shaders.h"
#include "host/Host.h"

namespace gl {

using host::Color;
using host::Vec2;

bool UiPass::init(std::string& error) {
    build_ = startProgram(shaders::kUiVertex, shaders::kUiFragment);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    setVertexLayout(sizeof(Vertex), {{2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                                     {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape)},
                                     {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, params)}});
    glBindVertexArray(0);

    // The font, from the TrueType file compiled into the program: placed now, its glyphs
    // baked as texts first draw them and the rest a little each frame (FontAtlas::plan).
    if (!font_.plan(kEmbeddedFont, kEmbeddedFontSize, FontAtlas::defaultCodepoints())) {
        error = "the embedded font could not be read";
        return false;
    }
    // Nothing is baked yet: the first frame's texts fill the texture (refreshFont).
    fontTexture_ = makeTexture(GL_R8, 1, 1, GL_RED, font_.pixels().data(), true);
    fontRevision_ = font_.revision();
    fontStale_ = true;
    framesDrawn_ = 0;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = makeTexture(GL_RGBA8, 1, 1, GL_RGBA, white, false);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool UiPass::finish(std::string& error) {
    if (program_) return true;
    program_ = finishProgram(build_, error);
    if (!program_) return false;
    canvas_ = glGetUniformLocation(program_, "uCanvas");
    pixelsPerUnit_ = glGetUniformLocation(program_, "uPixelsPerUnit");
    fontSampler_ = glGetUniformLocation(program_, "uFont");
    pictureSampler_ = glGetUniformLocation(program_, "uPicture");
    return true;
}

void UiPass::shutdown() {
    dropProgram(build_);
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    for (GLuint* t : {&fontTexture_, &whiteTexture_})
        if (*t) glDeleteTextures(1, t);
    program_ = vao_ = vbo_ = fontTexture_ = whiteTexture_ = 0;
}

void UiPass::pushQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color c, float radius, float mode, Vec2 pivot,
                      Vec2 turn) {
    auto u8 = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    Vec2 centre = (lo + hi) * 0.5f;
    Vec2 half = (hi - lo) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto vert = [&](float x, float y, float u, float v) {
        // The shape coordinates stay unturned, so rounded corners turn with the quad.
        float dx = x - pivot.x, dy = y - pivot.y;
        float px = pivot.x + dx * turn.x - dy * turn.y, py = pivot.y + dx * turn.y + dy * turn.x;
        vertices_.push_back({{px, py},
                             {u, v},
                             {u8(c.r), u8(c.g), u8(c.b), u8(c.a)},
                             {x - centre.x, y - centre.y, half.x, half.y},
                             {r, mode}});
    };
    vert(lo.x, lo.y, uvLo.x, uvLo.y);
    vert(hi.x, lo.y, uvHi.x, uvLo.y);
    vert(hi.x, hi.y, uvHi.x, uvHi.y);
    vert(lo.x, lo.y, uvLo.x, uvLo.y);
    vert(hi.x, hi.y, uvHi.x, uvHi.y);
    vert(lo.x, hi.y, uvLo.x, uvHi.y);
}

void UiPass::endRun() {
    GLint first = runs_.empty() ? 0 : runs_.back().first + runs_.back().count;
    GLsizei count = GLsizei(vertices_.size()) - first;
    if (count > 0) runs_.push_back({runPicture_, first, count});
}

void UiPass::addImage(const host::GameObject& o, Vec2 lo, Vec2 hi) {
    const auto* img = o.getComponent<host::Image>();
    if (!img || !img->enabled) return;
    Color c = img->color;
    if (const auto* b = o.getComponent<host::Button>(); b && b->enabled) {
        Color tint = !b->interactable ? b->disabledColor : b->pressed() ? b->pressedColor : b->normalColor;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    GLuint tex = img->picture ? gpu_.picture(img->picture) : 0;
    if (!(c.a > 0.002f && hi.x > lo.x && hi.y > lo.y)) return;
    GLuint want = tex ? tex : whiteTexture_;
    if (want != runPicture_) {
        endRun();
        runPicture_ = want;
    }
    float scale = std::fabs(o.transform().lossyScale().y);
    // A UI object turned about the screen's axis (z) turns about its pivot.
    host::Vec3 right = o.transform().right();
    Vec2 turn{1.0f, 0.0f};
    if (std::fabs(right.y) > 1e-6f) {
        float len = std::sqrt(right.x * right.x + right.y * right.y);
        if (len > 1e-6f) turn = {right.x / len, right.y / len};
    }
    host::Vec3 pivot = o.transform().position();
    // Picture rows run from the top: the rect's top edge samples row 0.
    pushQuad(lo, hi, {0.0f, 1.0f}, {1.0f, 0.0f}, c, img->cornerRadius * scale, tex ? 1.0f : 0.0f,
             {pivot.x, pivot.y}, turn);
}

bool UiPass::hidesScene(const host::Host& h) const {
    const host::Screen& screen = h.screen();
    const float canvasW = screen.uiWidth(), canvasH = screen.uiHeight();
    for (host::GameObject* o : h.uiDrawOrder()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const auto* img = o->getComponent<host::Image>();
        const auto* rect = o->getComponent<host::UiRect>();
        // Only a plain one: a picture may have clear texels, a button's tint may not be
        // opaque, round corners let the corners through.
        if (!img || !img->enabled || !rect || img->picture || img->color.a < 1.0f || img->cornerRadius > 0.0f)
            continue;
        if (const auto* b = o->getComponent<host::Button>(); b && b->enabled) continue;
        if (std::fabs(o->transform().right().y) > 1e-6f) continue; // turned
        Vec2 lo = rect->worldMin(), hi = rect->worldMax();
        if (lo.x > hi.x) std::swap(lo.x, hi.x);
        if (lo.y > hi.y) std::swap(lo.y, hi.y);
        if (lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= canvasW && hi.y >= canvasH) return true;
    }
    return false;
}

void UiPass::pushSegment(Vec2 a, Vec2 b, float width, Color c, float dash, float phase) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float half = width * 0.5f;
    const Vec2 turn = len > 1e-6f ? Vec2{dx / len, dy / len} : Vec2{1.0f, 0.0f};
    // Laid along +x from `a`, a half width longer at both ends, then turned onto the
    // segment: the corner radius of half the width rounds the ends, so pieces join smoothly.
    // Dashed, the shader cuts the dashes (each as round-ended as the piece) out of the one
    // quad, the pattern `phase` UI pixels in at `a` (uv carries both).
    const Vec2 uv{dash, phase};
    pushQuad({a.x - half, a.y - half}, {a.x + len + half, a.y + half}, uv, uv, c, half,
             dash > 0.0f ? 3.0f : 0.0f, a, turn);
}

void UiPass::addLines(const host::GameObject& o, Vec2 lo, Vec2 hi) {
    const auto* lines = o.getComponent<host::Polyline>();
    if (!lines || !lines->enabled || lines->strokes.empty()) return;
    if (runPicture_ != whiteTexture_) {
        endRun();
        runPicture_ = whiteTexture_;
    }
    const float scale = std::fabs(o.transform().lossyScale().y);
    auto at = [&](Vec2 f) { return Vec2{lo.x + f.x * (hi.x - lo.x), lo.y + f.y * (hi.y - lo.y)}; };
    for (const host::Polyline::Stroke& s : lines->strokes) {
        if (s.points.size() < 2 || !(s.color.a > 0.002f) || !(s.width > 0.0f)) continue;
        const float width = s.width * scale;
        const float dash = std::max(s.dash * scale, 0.0f);
        // Along the dash pattern (dash on, half a dash off): `phase` UI pixels into a period,
        // carried from piece to piece.
        float phase = 0.0f;
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            Vec2 a = at(s.points[i - 1]), b = at(s.points[i]);
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            if (dash > 0.0f && !(len > 0.0f)) continue; // no dash on a piece of no length
            pushSegment(a, b, width, s.color, dash, phase);
            if (dash > 0.0f) phase = std::fmod(phase + len, dash * 1.5f);
        }
    }
}

void UiPass::addText(const host::GameObject& o, Vec2 lo, Vec2 hi) {
    const auto* txt = o.getComponent<host::Text>();
    if (!txt || !txt->enabled || txt->text.empty()) return;
    float size = txt->fontSize * std::fabs(o.transform().lossyScale().y);
    if (!(size > 0.5f && txt->color.a > 0.002f)) return;
    glyphs_.clear();
    if (font_.prepare(txt->text, fontRevision_)) fontStale_ = true;
    FontAtlas::Align align = txt->align == host::Text::Align::Left    ? FontAtlas::Align::Left
                             : txt->align == host::Text::Align::Right ? FontAtlas::Align::Right
                                                                      : FontAtlas::Align::Center;
    font_.layout(txt->text, size, lo.x, lo.y, hi.x, hi.y, align, hi.x - lo.x, glyphs_);
    for (const GlyphQuad& g : glyphs_)
        pushQuad({g.x0, g.y0}, {g.x1, g.y1}, {g.u0, g.v0}, {g.u1, g.v1}, txt->color, 0.0f, 2.0f);
}

void UiPass::refreshFont() {
    // The glyphs no text has asked for yet are baked a few milliseconds a frame once
    // the first frame is out, unless this frame's texts already cost a bake; they reach
    // the texture with the next glyphs a text needs, or when the last is baked.
    if (!fontStale_ && framesDrawn_ > 0 && !font_.complete()) {
        font_.bakeSome(std::chrono::steady_clock::now() + kFontBakeBudget);
        fontStale_ = font_.complete();
    }
    ++framesDrawn_;
    if (!fontStale_) return;
    glActiveTexture(GL_TEXTURE0);
    fillTexture(fontTexture_, GL_R8, font_.width(), font_.height(), GL_RED, font_.pixels().data(), true);
    fontRevision_ = font_.revision();
    fontStale_ = false;
}

void UiPass::draw(FrameView& view) {
    const host::Screen& screen = view.host->screen();
    float canvasW = screen.uiWidth(), canvasH = screen.uiHeight();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(program_);
    glUniform2f(canvas_, canvasW, canvasH);
    glUniform1f(pixelsPerUnit_, float(view.pixelHeight) / canvasH);
    glUniform1i(fontSampler_, 0);
    glUniform1i(pictureSampler_, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    runPicture_ = whiteTexture_;
    glBindVertexArray(vao_);
    vertices_.clear();
    runs_.clear();

    for (host::GameObject* o : view.host->uiDrawOrder()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const auto* rect = o->getComponent<host::UiRect>();
        if (!rect) continue;
        Vec2 lo = rect->worldMin(), hi = rect->worldMax();
        if (lo.x > hi.x) std::swap(lo.x, hi.x);
        if (lo.y > hi.y) std::swap(lo.y, hi.y);
        addImage(*o, lo, hi);
        addLines(*o, lo, hi);
        addText(*o, lo, hi);
    }
    endRun();
    refreshFont();
    if (!vertices_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        GLuint bound = 0;
        for (const Run& r : runs_) {
            if (r.texture != bound) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, r.texture);
                bound = r.texture;
            }
            glDrawArrays(GL_TRIANGLES, r.first, r.count);
            ++view.stats->drawCalls;
            view.stats->triangles += int(r.count / 3);
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace gl
