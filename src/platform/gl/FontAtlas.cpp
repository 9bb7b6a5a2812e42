#include "FontAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <numeric>
#include <system_error>
#include <thread>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gl {

int ShelfPacker::pack(std::vector<Item>& items, int width, int gap) {
    // Tallest first keeps the shelves tight.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].h > items[b].h; });
    int x = gap, y = gap, shelf = 0;
    for (size_t i : order) {
        Item& it = items[i];
        if (it.w + 2 * gap > width) return -1;
        if (x + it.w + gap > width) {
            y += shelf + gap;
            x = gap;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + gap;
        shelf = std::max(shelf, it.h);
    }
    int used = y + shelf + gap;
    int h = 1;
    while (h < used) h *= 2;
    return h;
}

std::vector<std::uint32_t> FontAtlas::defaultCodepoints() {
    // The characters the embedded font was cut to: printable ASCII, Latin-1, a few
    // symbols and whatever the game's strings use (scripts/subset-font.py).
    static constexpr std::uint32_t kCodepoints[] = {
#include "FontCodepoints.inc"
    };
    return {std::begin(kCodepoints), std::end(kCodepoints)};
}

bool FontAtlas::build(const unsigned char* ttf, std::size_t size,
                      const std::vector<std::uint32_t>& codepoints, float bakePixelHeight, int padding) {
    if (!plan(ttf, size, codepoints, bakePixelHeight, padding)) return false;
    std::vector<Glyph*> all;
    for (auto& [cp, g] : glyphs_)
        if (!g.baked) all.push_back(&g);
    bakeGlyphs(all, true);
    return true;
}

bool FontAtlas::plan(const unsigned char* ttf, std::size_t size, const std::vector<std::uint32_t>& codepoints,
                     float bakePixelHeight, int padding) {
    glyphs_.clear();
    kerning_.clear();
    pixels_.clear();
    width_ = height_ = 0;
    unbaked_ = 0;
    ttf_ = nullptr;
    if (!ttf || size < 12) return false;
    stbtt_fontinfo font;
    int offset = stbtt_GetFontOffsetForIndex(ttf, 0);
    if (offset < 0 || !stbtt_InitFont(&font, ttf, offset)) return false;

    bake_ = bakePixelHeight;
    scale_ = stbtt_ScaleForPixelHeight(&font, bakePixelHeight);
    padding_ = padding;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    ascent_ = float(asc) * scale_;
    descent_ = float(desc) * scale_;

    // Each glyph's place, from its outline's box grown by the padding: the size its
    // distance field will have (stbtt_GetGlyphSDF sizes it so).
    struct Planned {
        std::uint32_t cp;
        int glyph, w, h, xoff, yoff;
        float advance;
    };
    std::vector<Planned> planned;
    for (const std::uint32_t cp : codepoints) {
        const int index = stbtt_FindGlyphIndex(&font, int(cp));
        if (!index && cp != ' ') continue;
        Planned b{cp, index, 0, 0, 0, 0, 0};
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font, index, &adv, &lsb);
        b.advance = float(adv) * scale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&font, index, scale_, scale_, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
        if (x0 != x1 && y0 != y1) {
            b.w = x1 - x0 + 2 * padding;
            b.h = y1 - y0 + 2 * padding;
            b.xoff = x0 - padding;
            b.yoff = y0 - padding;
        }
        planned.push_back(b);
    }
    if (planned.empty()) return false;

    std::vector<ShelfPacker::Item> items;
    items.reserve(planned.size());
    for (auto& b : planned) items.push_back({b.w, b.h});
    int w = 1024;
    int h = ShelfPacker::pack(items, w, 1);
    if (h < 0) return false;
    width_ = w;
    height_ = h;
    pixels_.assign(size_t(w) * size_t(h), 0);
    for (size_t i = 0; i < planned.size(); ++i) {
        const Planned& b = planned[i];
        const auto& it = items[i];
        Glyph g;
        g.advance = b.advance;
        g.atlasX = it.x;
        g.atlasY = it.y;
        g.width = b.w;
        g.height = b.h;
        g.x0 = float(b.xoff);
        g.x1 = float(b.xoff + b.w);
        g.y1 = float(-b.yoff);
        g.y0 = float(-(b.yoff + b.h));
        g.u0 = float(it.x) / float(w);
        g.u1 = float(it.x + b.w) / float(w);
        g.v0 = float(it.y) / float(h);
        g.v1 = float(it.y + b.h) / float(h);
        g.fontGlyph = b.glyph;
        g.baked = b.w == 0; // nothing to draw (the space)
        if (!g.baked) ++unbaked_;
        glyphs_[b.cp] = g;
    }
    // Kerning for the pairs the game's texts mostly use (printable ASCII).
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetCodepointKernAdvance(&font, int(a), int(b));
            if (k != 0) kerning_[(std::uint64_t(a) << 32) | b] = float(k) * scale_;
        }
    ttf_ = ttf;
    fontOffset_ = offset;
    return true;
}

void FontAtlas::bakeGlyphs(const std::vector<Glyph*>& todo, bool threads) {
    if (todo.empty() || !ttf_) return;
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, ttf_, fontOffset_)) return;
    const float distScale = 128.0f / float(padding_);
    ++revision_;
    // Each glyph's field is baked on its own (the font is only read) into its own
    // rectangle of the atlas, so glyphs can be shared out over threads.
    const auto bakeFrom = [&](std::size_t first, std::size_t stride) {
        for (std::size_t i = first; i < todo.size(); i += stride) {
            Glyph& g = *todo[i];
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&font, scale_, g.fontGlyph, padding_, 128, distScale, &w, &h, &xoff, &yoff);
            if (sdf) {
                // The planned place has this size; a field that came out otherwise is cut to it.
                const int rows = std::min(h, g.height), cols = std::min(w, g.width);
                for (int row = 0; row < rows; ++row)
                    std::copy_n(sdf + size_t(row) * size_t(w), cols,
                                pixels_.begin() + std::ptrdiff_t(g.atlasY + row) * width_ + g.atlasX);
                stbtt_FreeSDF(sdf, nullptr);
            }
            g.baked = true;
            g.revision = revision_;
        }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)threads;
    bakeFrom(0, 1);
#else
    const std::size_t workers = threads
                                    ? std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                              std::min<std::size_t>(8, todo.size() / 16 + 1))
                                    : 1;
    std::vector<std::thread> pool;
    std::size_t started = 1;
    try {
        for (; started < workers; ++started) pool.emplace_back(bakeFrom, started, workers);
    } catch (const std::system_error&) {
        // No more threads: this one bakes the shares left.
    }
    for (std::size_t k = started; k < workers; ++k) bakeFrom(k, workers);
    bakeFrom(0, workers);
    for (std::thread& t : pool) t.join();
#endif
    unbaked_ -= int(todo.size());
}

bool FontAtlas::prepare(std::string_view text, std::uint64_t shownRevision) {
    std::vector<Glyph*> todo;
    bool newer = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = decodeUtf8(text, i);
        Glyph* g = slot(cp);
        if (!g) continue;
        if (!g->baked) {
            if (std::find(todo.begin(), todo.end(), g) == todo.end()) todo.push_back(g);
        } else if (g->revision > shownRevision) {
            newer = true;
        }
    }
    bakeGlyphs(todo, false);
    return newer || !todo.empty();
}

int FontAtlas::bakeSome(std::chrono::steady_clock::time_point until) {
    int done = 0;
    for (auto& [cp, g] : glyphs_) {
        if (g.baked) continue;
        if (done > 0 && std::chrono::steady_clock::now() >= until) break;
        bakeGlyphs({&g}, false);
        ++done;
    }
    return done;
}

Glyph* FontAtlas::slot(std::uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

const Glyph* FontAtlas::glyph(std::uint32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

float FontAtlas::kern(std::uint32_t a, std::uint32_t b) const {
    auto it = kerning_.find((std::uint64_t(a) << 32) | b);
    return it != kerning_.end() ? it->second : 0.0f;
}

std::uint32_t FontAtlas::decodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = (c >= 0xF0 && c < 0xF5) ? 3 : (c >= 0xE0 && c < 0xF0) ? 2 : (c >= 0xC2 && c < 0xE0) ? 1 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut short or broken reads as one replacement character.
        if (i + std::size_t(k) >= s.size() || (byte(i + std::size_t(k)) & 0xC0) != 0x80) {
            i += std::size_t(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

float FontAtlas::measure(std::string_view line, float size) const {
    if (empty()) return 0.0f;
    float s = size / bake_;
    float pen = 0.0f;
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::uint32_t cp = decodeUtf8(line, i);
        if (cp == '\n') break;
        const Glyph* g = glyph(cp);
        if (!g) continue;
        if (prev) pen += kern(prev, cp);
        pen += g->advance;
        prev = cp;
    }
    return pen * s;
}

std::vector<std::string_view> FontAtlas::wrap(std::string_view text, float size, float maxWidth) const {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0.0f || measure(para, size) <= maxWidth) {
            lines.push_back(para);
        } else {
            // Greedy word wrap; a single word wider than the box stays whole.
            std::size_t lineStart = 0, lastBreak = std::string_view::npos;
            for (std::size_t i = 0; i <= para.size(); ++i) {
                if (i == para.size() || para[i] == ' ') {
                    std::string_view candidate = para.substr(lineStart, i - lineStart);
                    if (measure(candidate, size) > maxWidth && lastBreak != std::string_view::npos) {
                        lines.push_back(para.substr(lineStart, lastBreak - lineStart));
                        lineStart = lastBreak + 1;
                        lastBreak = std::string_view::npos;
                        i = lineStart - 1; // re-scan from the new line start
                        continue;
                    }
                    lastBreak = i;
                }
            }
            if (lineStart <= para.size()) lines.push_back(para.substr(lineStart));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

void FontAtlas::layout(std::string_view text, float size, float left, float bottom, float right, float top,
                       Align align, float maxWidth, std::vector<GlyphQuad>& out) const {
    if (empty() || size <= 0.0f || text.empty()) return;
    const float s = size / bake_;
    const float lineAdvance = size * 1.1f;
    std::vector<std::string_view> lines = wrap(text, size, maxWidth);
    float block = size + lineAdvance * float(lines.size() - 1);
    float centre = 0.5f * (bottom + top);
    float baseline = centre + 0.5f * block - ascent_ * s;
    for (std::string_view line : lines) {
        float w = measure(line, size);
        float pen = align == Align::Left    ? left
                    : align == Align::Right ? right - w
                                            : 0.5f * (left + right) - 0.5f * w;
        std::uint32_t prev = 0;
        for (std::size_t i = 0; i < line.size();) {
            std::uint32_t cp = decodeUtf8(line, i);
            const Glyph* g = glyph(cp);
            if (!g) continue;
            if (prev) pen += kern(prev, cp) * s;
            if (g->width > 0)
                out.push_back({pen + g->x0 * s, baseline + g->y0 * s, pen + g->x1 * s, baseline + g->y1 * s,
                               g->u0, g->v1, g->u1, g->v0});
            pen += g->advance * s;
            prev = cp;
        }
        baseline -= lineAdvance;
    }
}

} // namespace gl
