// Cost of the UI font's distance fields, which the first screen's texts wait for: the
// atlas's own search over every glyph on one thread, beside stb_truetype's
// stbtt_GetCodepointSDF making the same fields the plain way (a test holds that the
// bytes are the same).
#include <benchmark/benchmark.h>

#include <string>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "gl/EmbeddedFont.h"
#include "gl/FontAtlas.h"

namespace {

/// Every glyph the atlas holds, as one text.
std::string everyGlyph() {
    std::string text;
    for (std::uint32_t cp : gl::FontAtlas::defaultCodepoints()) {
        if (cp < 0x80) {
            text += char(cp);
        } else if (cp < 0x800) {
            text += char(0xC0 | (cp >> 6));
            text += char(0x80 | (cp & 0x3F));
        } else {
            text += char(0xE0 | (cp >> 12));
            text += char(0x80 | ((cp >> 6) & 0x3F));
            text += char(0x80 | (cp & 0x3F));
        }
    }
    return text;
}

} // namespace

static void BM_FontAtlasFields(benchmark::State& state) {
    const std::string text = everyGlyph();
    for (auto _ : state) {
        gl::FontAtlas atlas;
        atlas.plan(gl::kEmbeddedFont, gl::kEmbeddedFontSize, gl::FontAtlas::defaultCodepoints());
        atlas.prepare(text, 0); // one thread, as in the browser
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_FontAtlasFields)->Unit(benchmark::kMillisecond);

static void BM_FontLibraryFields(benchmark::State& state) {
    stbtt_fontinfo font;
    stbtt_InitFont(&font, gl::kEmbeddedFont, stbtt_GetFontOffsetForIndex(gl::kEmbeddedFont, 0));
    const float scale = stbtt_ScaleForPixelHeight(&font, 48.0f);
    const std::vector<std::uint32_t> codepoints = gl::FontAtlas::defaultCodepoints();
    for (auto _ : state)
        for (std::uint32_t cp : codepoints) {
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* field =
                stbtt_GetCodepointSDF(&font, scale, int(cp), 6, 128, 128.0f / 6.0f, &w, &h, &xoff, &yoff);
            benchmark::DoNotOptimize(field);
            stbtt_FreeSDF(field, nullptr);
        }
}
BENCHMARK(BM_FontLibraryFields)->Unit(benchmark::kMillisecond);
