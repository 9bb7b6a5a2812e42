#include "FontAtlas.h"

#include <algorithm>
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
    glyphs_.clear();
    kerning_.clear();
    pixels_.clear();
    width_ = height_ = 0;
    if (!ttf || size < 12) return false;
    stbtt_fontinfo font;
    int offset = stbtt_GetFontOffsetForIndex(ttf, 0);
    if (offset < 0 || !stbtt_InitFont(&font, ttf, offset)) return false;

    bake_ = bakePixelHeight;
    float scale = stbtt_ScaleForPixelHeight(&font, bakePixelHeight);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    ascent_ = float(asc) * scale;
    descent_ = float(desc) * scale;

    struct Baked {
        std::uint32_t cp;
        unsigned char* sdf;
        int w, h, xoff, yoff;
        float advance;
    };
    const float distScale = 128.0f / float(padding);
    // Each glyph's field is baked on its own (the font is only read), so the glyphs are
    // shared out over the cores where there are threads; they are kept in the order given.
    std::vector<Baked> slots(codepoints.size(), Baked{0, nullptr, -1, 0, 0, 0, 0});
    const auto bakeFrom = [&](std::size_t first, std::size_t stride) {
        for (std::size_t i = first; i < codepoints.size(); i += stride) {
            const std::uint32_t cp = codepoints[i];
            if (!stbtt_FindGlyphIndex(&font, int(cp)) && cp != ' ') continue;
            Baked b{cp, nullptr, 0, 0, 0, 0, 0};
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&font, int(cp), &adv, &lsb);
            b.advance = float(adv) * scale;
            b.sdf = stbtt_GetCodepointSDF(&font, scale, int(cp), padding, 128, distScale, &b.w, &b.h, &b.xoff,
                                          &b.yoff);
            if (!b.sdf) b.w = b.h = 0;
            slots[i] = b;
        }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bakeFrom(0, 1);
#else
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::min<std::size_t>(8, codepoints.size() / 16 + 1));
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        for (; started < workers; ++started) threads.emplace_back(bakeFrom, started, workers);
    } catch (const std::system_error&) {
        // No more threads: this one bakes the shares left.
    }
    for (std::size_t k = started; k < workers; ++k) bakeFrom(k, workers);
    bakeFrom(0, workers);
    for (std::thread& t : threads) t.join();
#endif
    std::vector<Baked> baked;
    for (const Baked& b : slots)
        if (b.w >= 0) baked.push_back(b);
    if (baked.empty()) return false;

    std::vector<ShelfPacker::Item> items;
    items.reserve(baked.size());
    for (auto& b : baked) items.push_back({b.w, b.h});
    int w = 1024;
    int h = ShelfPacker::pack(items, w, 1);
    if (h < 0) {
        for (auto& b : baked) stbtt_FreeSDF(b.sdf, nullptr);
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(size_t(w) * size_t(h), 0);
    for (size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        const auto& it = items[i];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.sdf + size_t(row) * size_t(b.w), b.w,
                        pixels_.begin() + std::ptrdiff_t(it.y + row) * w + it.x);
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
        glyphs_[b.cp] = g;
        stbtt_FreeSDF(b.sdf, nullptr);
    }
    // Kerning for the pairs the game's texts mostly use (printable ASCII).
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetCodepointKernAdvance(&font, int(a), int(b));
            if (k != 0) kerning_[(std::uint64_t(a) << 32) | b] = float(k) * scale;
        }
    return true;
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
