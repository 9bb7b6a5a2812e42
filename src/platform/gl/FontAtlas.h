// Signed-distance-field font atlas and text layout for the UI. GL-free: it turns a
// TrueType font into one single-channel atlas picture plus glyph metrics, and lays
// strings out as textured quads in UI units. The renderer uploads the atlas once.
// Distance fields keep text sharp at every size from one bake.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gl {

/// One glyph of the atlas. Offsets are in baked pixels from the pen on the baseline, y up.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;              ///< quad corners (bottom-left, top-right)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;              ///< atlas coordinates of the quad (v0 at the top row)
    float advance = 0;                                 ///< pen advance in baked pixels
    int atlasX = 0, atlasY = 0, width = 0, height = 0; ///< place in the atlas, pixels
    int fontGlyph = 0;                                 ///< the glyph's index in the font
    bool baked = false;         ///< its distance field is in the atlas's pixels (a space has none to bake)
    std::uint64_t revision = 0; ///< the atlas's revision that baked it
};

/// A quad of laid-out text in output units (y up).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    enum class Align { Left, Center, Right };

    /// Bakes the glyphs of `codepoints` from a TrueType font. Returns false (and stays
    /// empty) when the font cannot be read.
    bool build(const unsigned char* ttf, std::size_t size, const std::vector<std::uint32_t>& codepoints,
               float bakePixelHeight = 48.0f, int padding = 6);
    /// Places the glyphs of `codepoints` where build() would and reads their metrics,
    /// baking none: layout and measuring work at once, and prepare() and bakeSome() fill
    /// the pixels in later (once all are baked they equal build()'s). Baking all of them
    /// took 300 ms in the browser before the first frame; the first screen needs a few
    /// dozen. The font's bytes must outlive the atlas. False (and empty) as build().
    bool plan(const unsigned char* ttf, std::size_t size, const std::vector<std::uint32_t>& codepoints,
              float bakePixelHeight = 48.0f, int padding = 6);
    /// Bakes the glyphs `text` draws that are not baked yet. True when the text draws a
    /// glyph baked after revision `shownRevision` of the pixels: a copy of the pixels
    /// taken at that revision must be refreshed before the text is drawn from it.
    bool prepare(std::string_view text, std::uint64_t shownRevision);
    /// Bakes glyphs not baked yet, one at least, more while the clock is before `until`.
    /// Returns how many it baked (0 when all are).
    int bakeSome(std::chrono::steady_clock::time_point until);
    /// Every glyph is baked.
    bool complete() const { return unbaked_ == 0; }
    /// Counts the bakes: the pixels changed since a copy taken at an older revision.
    std::uint64_t revision() const { return revision_; }
    /// The code points the game's texts use: printable ASCII, a few symbols and every
    /// character of the game's strings (the embedded font holds these).
    static std::vector<std::uint32_t> defaultCodepoints();

    bool empty() const { return glyphs_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height distance values, rows from the top; 128 is the outline.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The glyph of a code point, or of '?' when the atlas lacks it (nullptr when empty).
    const Glyph* glyph(std::uint32_t codepoint) const;
    float bakePixelHeight() const { return bake_; }

    /// Width of one line of UTF-8 text at a line height of `size` output units.
    float measure(std::string_view line, float size) const;
    /// Lays out UTF-8 text (lines split at '\n', words wrapped to `maxWidth` when it is
    /// positive) in the box [left, right] x [bottom, top], aligned horizontally and
    /// centred vertically. `size` is the line height in output units.
    void layout(std::string_view text, float size, float left, float bottom, float right, float top,
                Align align, float maxWidth, std::vector<GlyphQuad>& out) const;
    /// Splits text into the lines layout() would draw.
    std::vector<std::string_view> wrap(std::string_view text, float size, float maxWidth) const;

    /// Decodes one UTF-8 code point at `i` and advances it; bad bytes read as U+FFFD.
    static std::uint32_t decodeUtf8(std::string_view s, std::size_t& i);

private:
    float kern(std::uint32_t a, std::uint32_t b) const;
    /// The glyph a code point draws: its own, or '?' (nullptr when there is neither).
    Glyph* slot(std::uint32_t codepoint);
    /// Bakes these glyphs' distance fields into their places, on several threads if asked.
    void bakeGlyphs(const std::vector<Glyph*>& todo, bool threads);
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_; ///< baked pixels, for pairs that have any
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    float bake_ = 48.0f;
    float ascent_ = 0, descent_ = 0;     ///< baked pixels, descent negative
    const unsigned char* ttf_ = nullptr; ///< the font the glyphs left are baked from
    int fontOffset_ = 0;
    float scale_ = 0; ///< font units to baked pixels
    int padding_ = 6; ///< baked pixels of distance field around each outline
    int unbaked_ = 0; ///< glyphs placed but not baked
    std::uint64_t revision_ = 0;
};

/// Places rectangles on shelves in an atlas `width` wide; returns the height used
/// (rounded up to a power of two) and the positions, in the order given.
struct ShelfPacker {
    struct Item {
        int w, h;
        int x = 0, y = 0;
    };
    /// Items wider than the atlas cannot be placed: returns -1.
    static int pack(std::vector<Item>& items, int width, int gap = 1);
};

} // namespace gl
