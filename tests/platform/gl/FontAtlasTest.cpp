// The UI font atlas: packing, glyph metrics from the embedded font, and text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "gl/EmbeddedFont.h"
#include "gl/FontAtlas.h"

namespace {

const gl::FontAtlas& atlas() {
    static const gl::FontAtlas a = [] {
        gl::FontAtlas f;
        f.build(gl::kEmbeddedFont, gl::kEmbeddedFontSize, gl::FontAtlas::defaultCodepoints());
        return f;
    }();
    return a;
}

TEST(ShelfPacker, PlacesEveryItemInsideWithoutOverlap) {
    std::vector<gl::ShelfPacker::Item> items;
    items.reserve(200);
    for (int i = 0; i < 200; ++i) items.push_back({10 + (i * 37) % 50, 8 + (i * 53) % 60});
    int h = gl::ShelfPacker::pack(items, 512, 1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(h & (h - 1), 0) << "height is a power of two";
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& a = items[i];
        EXPECT_GE(a.x, 1);
        EXPECT_LE(a.x + a.w, 512);
        EXPECT_LE(a.y + a.h, h);
        for (size_t j = i + 1; j < items.size(); ++j) {
            const auto& b = items[j];
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    std::vector<gl::ShelfPacker::Item> tooWide = {{600, 10}};
    EXPECT_EQ(gl::ShelfPacker::pack(tooWide, 512, 1), -1);
}

TEST(FontAtlas, BakesTheEmbeddedFontAndRefusesGarbage) {
    const gl::FontAtlas& f = atlas();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.pixels().size(), size_t(f.width()) * size_t(f.height()));
    const gl::Glyph* a = f.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 10);
    EXPECT_GT(a->advance, 0.0f);
    // Inside the glyph the distance field reads "inside" (above the 128 outline).
    int cx = a->atlasX + a->width / 2, cy = a->atlasY + a->height - a->height / 3;
    EXPECT_GT(int(f.pixels()[size_t(cy) * size_t(f.width()) + size_t(cx)]), 100);
    EXPECT_NE(f.glyph(0x20AC), f.glyph('?')) << "the euro sign is baked";
    EXPECT_EQ(f.glyph(0x4E2D), f.glyph('?')) << "a missing glyph falls back to '?'";

    gl::FontAtlas bad;
    const unsigned char junk[64] = {1, 2, 3};
    EXPECT_FALSE(bad.build(junk, sizeof junk, {'A'}));
    EXPECT_TRUE(bad.empty());
    std::vector<gl::GlyphQuad> quads;
    bad.layout("A", 20, 0, 0, 100, 20, gl::FontAtlas::Align::Left, 0, quads);
    EXPECT_TRUE(quads.empty());
}

// The embedded font is cut to the game's characters: the atlas it bakes must be the
// whole font's, pixel for pixel, with the same metrics and kerning.
TEST(FontAtlas, TheCutFontBakesWhatTheWholeFontBakes) {
    std::ifstream in(DRAGRACE_UI_FONT_FILE, std::ios::binary);
    ASSERT_TRUE(in) << DRAGRACE_UI_FONT_FILE;
    const std::vector<unsigned char> whole{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(whole.size(), gl::kEmbeddedFontSize) << "the embedded font is cut down";
    gl::FontAtlas full;
    ASSERT_TRUE(full.build(whole.data(), whole.size(), gl::FontAtlas::defaultCodepoints()));
    const gl::FontAtlas& cut = atlas();
    ASSERT_EQ(cut.width(), full.width());
    ASSERT_EQ(cut.height(), full.height());
    EXPECT_TRUE(cut.pixels() == full.pixels());
    for (std::uint32_t cp : gl::FontAtlas::defaultCodepoints()) {
        const gl::Glyph *a = cut.glyph(cp), *b = full.glyph(cp);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a == cut.glyph('?'), b == full.glyph('?')) << cp;
        EXPECT_EQ(a->advance, b->advance) << cp;
        EXPECT_EQ(a->atlasX, b->atlasX) << cp;
        EXPECT_EQ(a->atlasY, b->atlasY) << cp;
    }
    // Pairs the kerning moves, in texts the game shows.
    for (const char* text : {"AVAWAYTo", "LT P.", "WAVE Yo", "TOKENS 1,250"})
        EXPECT_EQ(cut.measure(text, 30), full.measure(text, 30)) << text;
    // Characters the game's strings use beyond ASCII: the results' check mark, the
    // showcase's bullet and arrows, the slip's dash.
    for (std::uint32_t cp : {0x2713u, 0x2022u, 0x2191u, 0x2193u, 0x2014u})
        EXPECT_NE(cut.glyph(cp), cut.glyph('?')) << cp;
}

// The atlas's fields are made by the atlas's own faster search: each glyph must come
// out byte for byte as stb_truetype's stbtt_GetCodepointSDF makes it.
TEST(FontAtlas, EveryGlyphIsTheLibrarysDistanceField) {
    const gl::FontAtlas& f = atlas();
    stbtt_fontinfo font;
    ASSERT_TRUE(stbtt_InitFont(&font, gl::kEmbeddedFont, stbtt_GetFontOffsetForIndex(gl::kEmbeddedFont, 0)));
    const float scale = stbtt_ScaleForPixelHeight(&font, f.bakePixelHeight());
    const int padding = 6;
    int compared = 0;
    for (std::uint32_t cp : gl::FontAtlas::defaultCodepoints()) {
        const gl::Glyph* g = f.glyph(cp);
        if (!stbtt_FindGlyphIndex(&font, int(cp)) || g->width == 0) continue;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* want = stbtt_GetCodepointSDF(&font, scale, int(cp), padding, 128,
                                                    128.0f / float(padding), &w, &h, &xoff, &yoff);
        ASSERT_NE(want, nullptr) << "U+" << std::hex << cp;
        ASSERT_EQ(w, g->width) << "U+" << std::hex << cp;
        ASSERT_EQ(h, g->height) << "U+" << std::hex << cp;
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differ += want[y * w + x] !=
                          f.pixels()[size_t(g->atlasY + y) * size_t(f.width()) + size_t(g->atlasX + x)];
        stbtt_FreeSDF(want, nullptr);
        EXPECT_EQ(differ, 0) << "U+" << std::hex << cp << " differs in " << std::dec << differ << " texels";
        ++compared;
    }
    EXPECT_GT(compared, 100); // the visible ASCII and the symbols
}

// A planned atlas bakes what texts ask for, then the rest a few at a time, and ends
// pixel for pixel as the atlas baked whole; prepare() says when a copy is out of date.
TEST(FontAtlas, BakedAsAskedItEndsAsTheWholeBake) {
    const gl::FontAtlas& whole = atlas();
    gl::FontAtlas f;
    ASSERT_TRUE(f.plan(gl::kEmbeddedFont, gl::kEmbeddedFontSize, gl::FontAtlas::defaultCodepoints()));
    ASSERT_EQ(f.width(), whole.width());
    ASSERT_EQ(f.height(), whole.height());
    EXPECT_FALSE(f.complete());
    const auto rectOf = [](const gl::FontAtlas& a, std::uint32_t cp) {
        const gl::Glyph* g = a.glyph(cp);
        std::vector<std::uint8_t> r;
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x)
                r.push_back(a.pixels()[size_t(g->atlasY + y) * size_t(a.width()) + size_t(g->atlasX + x)]);
        return r;
    };
    // Layout needs no baking: every glyph is placed and measured at once.
    EXPECT_FLOAT_EQ(f.measure("Quarter mile", 20.0f), whole.measure("Quarter mile", 20.0f));
    const std::vector<std::uint8_t> blank(rectOf(f, 'Z').size(), 0);
    EXPECT_EQ(rectOf(f, 'Z'), blank);

    const std::uint64_t before = f.revision();
    EXPECT_TRUE(f.prepare("Hi \xE4\xB8\xAD", before)) << "new glyphs, the missing one's '?' among them";
    EXPECT_EQ(rectOf(f, 'H'), rectOf(whole, 'H'));
    EXPECT_EQ(rectOf(f, '?'), rectOf(whole, '?'));
    EXPECT_EQ(rectOf(f, 'Z'), blank) << "not asked for";
    EXPECT_FALSE(f.prepare("iH", f.revision())) << "a copy taken after the bake is up to date";
    EXPECT_TRUE(f.prepare("iH", before)) << "a copy taken before it is not";

    // A budget already spent still bakes one glyph; then on to the end.
    EXPECT_EQ(f.bakeSome(std::chrono::steady_clock::now() - std::chrono::seconds(1)), 1);
    int rounds = 0;
    while (f.bakeSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(5)) > 0) ++rounds;
    EXPECT_GT(rounds, 0);
    EXPECT_TRUE(f.complete());
    EXPECT_EQ(f.bakeSome(std::chrono::steady_clock::now() + std::chrono::seconds(1)), 0);
    EXPECT_TRUE(f.pixels() == whole.pixels()) << "the same atlas as baked whole";
}

TEST(FontAtlas, MeasuresInProportionToTheSize) {
    const gl::FontAtlas& f = atlas();
    float w20 = f.measure("GEAR 3", 20), w40 = f.measure("GEAR 3", 40);
    EXPECT_GT(w20, 20.0f);
    EXPECT_NEAR(w40, 2.0f * w20, 0.01f);
    EXPECT_LT(f.measure("1", 30), f.measure("111", 30));
    EXPECT_EQ(f.measure("", 30), 0.0f);
}

TEST(FontAtlas, AlignsLinesInTheirBox) {
    const gl::FontAtlas& f = atlas();
    struct Case {
        gl::FontAtlas::Align align;
        float expectLeft, expectRight; // where the ink should sit, roughly
    };
    const float left = 100, right = 500, size = 32;
    float w = f.measure("HI", size);
    const Case cases[] = {{gl::FontAtlas::Align::Left, left, left + w},
                          {gl::FontAtlas::Align::Center, 300 - w / 2, 300 + w / 2},
                          {gl::FontAtlas::Align::Right, right - w, right}};
    for (const Case& c : cases) {
        std::vector<gl::GlyphQuad> q;
        f.layout("HI", size, left, 0, right, 100, c.align, 0, q);
        ASSERT_EQ(q.size(), 2u);
        // Quads carry the distance-field margin; the ink lies inside it.
        EXPECT_NEAR(q.front().x0, c.expectLeft, 8.0f);
        EXPECT_NEAR(q.back().x1, c.expectRight, 8.0f);
        float mid = 0.5f * (q.front().y0 + q.front().y1);
        EXPECT_NEAR(mid, 50.0f, size * 0.35f) << "one line sits in the middle of the box";
    }
}

TEST(FontAtlas, WrapsAtSpacesAndKeepsLongWordsWhole) {
    const gl::FontAtlas& f = atlas();
    const float size = 20;
    float max = f.measure("Hold GAS to", size) + 1.0f;
    auto lines = f.wrap("Hold GAS to launch the car", size, max);
    ASSERT_GE(lines.size(), 2u);
    for (auto l : lines) EXPECT_LE(f.measure(l, size), max) << std::string(l);
    std::string joined;
    for (auto l : lines) joined += std::string(l) + " ";
    EXPECT_EQ(joined, "Hold GAS to launch the car ");

    auto one = f.wrap("Supercalifragilistic", size, 10.0f);
    ASSERT_EQ(one.size(), 1u);
    auto two = f.wrap("first\nsecond", size, 0.0f);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1], "second");
}

TEST(FontAtlas, DecodesUtf8AndSurvivesBrokenBytes) {
    struct Case {
        std::string bytes;
        std::vector<std::uint32_t> expect;
    };
    const Case cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},       // é
        {"\xE2\x82\xAC!", {0x20AC, '!'}}, // €
        {"\xF0\x9F\x8F\x81", {0x1F3C1}},  // four bytes
        {"\xC3", {0xFFFD}},               // cut short at the end
        {"\xE2\x82", {0xFFFD}},           // cut short at the end
        {"\x80Z", {0xFFFD, 'Z'}},         // stray continuation byte
        {"\xC3(", {0xFFFD, '('}},         // bad continuation
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        for (size_t i = 0; i < c.bytes.size();) got.push_back(gl::FontAtlas::decodeUtf8(c.bytes, i));
        EXPECT_EQ(got, c.expect) << c.bytes;
    }
}

} // namespace
