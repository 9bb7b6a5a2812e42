#include "FontAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gl {

namespace {

// Where the ray to the left of a row of texels crosses the outline. stb_truetype works
// out the winding at each texel from every piece of the outline; along one row all but
// a comparison with the texel's x is the same, so it is done once per row here, with the
// library's arithmetic (stbtt__compute_crossings_x and stbtt__ray_intersect_bezier for a
// ray along +x), and windingAt() gives the library's count.
struct Crossing {
    float fromX; ///< counts only for texels right of this
    bool line;   ///< at a line's crossing `at`; else a curve's hit, `at` its start's x
    float at, t1, t2;
    int turn; ///< +1 or -1
};

void rowCrossings(float y, int count, const stbtt_vertex* verts, std::vector<Crossing>& out) {
    out.clear();
    // Never through a vertex of the shape.
    const float yFrac = float(STBTT_fmod(y, 1.0f));
    if (yFrac < 0.01f)
        y += 0.01f;
    else if (yFrac > 0.99f)
        y -= 0.01f;
    const float ray0 = 1.0f, ray1 = 0.0f;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = verts[i];
        if (v.type == STBTT_vline) {
            const int x0 = verts[i - 1].x, y0 = verts[i - 1].y, x1 = v.x, y1 = v.y;
            if (y > float(std::min(y0, y1)) && y < float(std::max(y0, y1))) {
                const float xInter = (y - float(y0)) / float(y1 - y0) * float(x1 - x0) + float(x0);
                out.push_back({float(std::min(x0, x1)), true, xInter, 0.0f, 0.0f, y0 < y1 ? 1 : -1});
            }
        }
        if (v.type != STBTT_vcurve) continue;
        const int x0 = verts[i - 1].x, y0 = verts[i - 1].y, x1 = v.cx, y1 = v.cy, x2 = v.x, y2 = v.y;
        const int ax = std::min(x0, std::min(x1, x2)), ay = std::min(y0, std::min(y1, y2));
        const int by = std::max(y0, std::max(y1, y2));
        if (!(y > float(ay) && y < float(by))) continue;
        const float q0[2] = {float(x0), float(y0)}, q1[2] = {float(x1), float(y1)},
                    q2[2] = {float(x2), float(y2)};
        if ((q0[0] == q1[0] && q0[1] == q1[1]) || (q1[0] == q2[0] && q1[1] == q2[1])) {
            // A curve that is a line: as one, from its ends.
            const int lx0 = verts[i - 1].x, ly0 = verts[i - 1].y, lx1 = v.x, ly1 = v.y;
            if (y > float(std::min(ly0, ly1)) && y < float(std::max(ly0, ly1))) {
                const float xInter = (y - float(ly0)) / float(ly1 - ly0) * float(lx1 - lx0) + float(lx0);
                out.push_back(
                    {float(std::max(ax, std::min(lx0, lx1))), true, xInter, 0.0f, 0.0f, ly0 < ly1 ? 1 : -1});
            }
            continue;
        }
        // The ray meets the curve where its height is y (along the ray, the texel's x does
        // not change where: roperp below is y for every x).
        const float q0perp = q0[1] * ray0 - q0[0] * ray1;
        const float q1perp = q1[1] * ray0 - q1[0] * ray1;
        const float q2perp = q2[1] * ray0 - q2[0] * ray1;
        const float roperp = y;
        const float a = q0perp - 2 * q1perp + q2perp;
        const float b = q1perp - q0perp;
        const float c = q0perp - roperp;
        float s0 = 0.0f, s1 = 0.0f;
        int num = 0;
        if (a != 0.0f) {
            const float discr = b * b - a * c;
            if (discr > 0.0f) {
                const float rcpna = -1 / a;
                const float d = float(STBTT_sqrt(discr));
                s0 = (b + d) * rcpna;
                s1 = (b - d) * rcpna;
                if (s0 >= 0.0f && s0 <= 1.0f) num = 1;
                if (d > 0.0f && s1 >= 0.0f && s1 <= 1.0f) {
                    if (num == 0) s0 = s1;
                    ++num;
                }
            }
        } else {
            s0 = c / (-2 * b);
            if (s0 >= 0.0f && s0 <= 1.0f) num = 1;
        }
        // The hit's place along the ray is (q0.x - x) + t1 + t2, as the library sums it.
        const float q10d = q1[0] - q0[0], q20d = q2[0] - q0[0];
        for (int k = 0; k < num; ++k) {
            const float t = k == 0 ? s0 : s1;
            out.push_back({float(ax), false, q0[0], t * (2.0f - 2.0f * t) * q10d, t * t * q20d,
                           (a * t + b) < 0 ? -1 : 1});
        }
    }
}

int windingAt(float x, const std::vector<Crossing>& crossings) {
    int winding = 0;
    for (const Crossing& c : crossings) {
        if (!(x > c.fromX)) continue;
        if (c.line ? c.at < x : ((c.at - x) + c.t1) + c.t2 < 0) winding += c.turn;
    }
    return winding;
}

// The distance field of one glyph, as stbtt_GetGlyphSDF makes it and with the same
// arithmetic, but skipping the outline's pieces that cannot come nearer than what has
// been found: the library measures every line of the outline at every texel (300 ms
// for the atlas in the browser). A piece whose box is farther from the texel than the
// nearest distance so far cannot lower it, and the search starts at a distance past
// which every value saturates (0 or 255) anyway, so each byte is the library's (a test
// compares every glyph of the embedded font).
unsigned char* glyphField(const stbtt_fontinfo* info, float scale, int glyph, int padding,
                          unsigned char onedge, float pixelDistScale, int* width, int* height, int* xoff,
                          int* yoff) {
    if (scale == 0) return nullptr;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, glyph, scale, scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return nullptr;
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    const int w = ix1 - ix0, h = iy1 - iy0;
    *width = w;
    *height = h;
    *xoff = ix0;
    *yoff = iy0;
    const float scaleX = scale, scaleY = -scale; // y down in the field

    stbtt_vertex* verts = nullptr;
    const int count = stbtt_GetGlyphShape(info, glyph, &verts);
    auto* data = static_cast<unsigned char*>(STBTT_malloc(std::size_t(w) * std::size_t(h), info->userdata));
    // Per piece, in field pixels: its end, its control point, the end before it, the
    // library's precomputed factor, and its box.
    struct Piece {
        float x0, y0, cx, cy, px, py, pre;
        float bx0, by0, bx1, by1;
        unsigned char type;
    };
    std::vector<Piece> pieces(std::size_t(std::max(count, 0)));
    for (int i = 0, j = count - 1; i < count; j = i++) {
        Piece& p = pieces[std::size_t(i)];
        p.type = verts[i].type;
        p.x0 = verts[i].x * scaleX;
        p.y0 = verts[i].y * scaleY;
        p.cx = verts[i].cx * scaleX;
        p.cy = verts[i].cy * scaleY;
        p.pre = 0.0f;
        if (verts[i].type == STBTT_vline) {
            const float x0 = verts[i].x * scaleX, y0 = verts[i].y * scaleY;
            const float x1 = verts[j].x * scaleX, y1 = verts[j].y * scaleY;
            const float dist = float(STBTT_sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
            p.pre = (dist == 0) ? 0.0f : 1.0f / dist;
        } else if (verts[i].type == STBTT_vcurve) {
            const float x2 = verts[j].x * scaleX, y2 = verts[j].y * scaleY;
            const float x1 = verts[i].cx * scaleX, y1 = verts[i].cy * scaleY;
            const float x0 = verts[i].x * scaleX, y0 = verts[i].y * scaleY;
            const float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
            const float len2 = bx * bx + by * by;
            p.pre = len2 != 0.0f ? 1.0f / (bx * bx + by * by) : 0.0f;
        }
        if (i > 0) {
            // The distance loop pairs a piece with the vertex before it (the first is a move).
            p.px = verts[i - 1].x * scaleX;
            p.py = verts[i - 1].y * scaleY;
            const bool curve = p.type == STBTT_vcurve;
            p.bx0 = std::min(std::min(p.x0, p.px), curve ? p.cx : p.x0);
            p.by0 = std::min(std::min(p.y0, p.py), curve ? p.cy : p.y0);
            p.bx1 = std::max(std::max(p.x0, p.px), curve ? p.cx : p.x0);
            p.by1 = std::max(std::max(p.y0, p.py), curve ? p.cy : p.y0);
        }
    }
    // Past this distance every value is 0 or 255.
    const float saturated = float(std::max(int(onedge), 255 - int(onedge))) / pixelDistScale * 1.01f + 1.0f;

    // The farthest a piece may be and still count; per row, only the pieces that reach it.
    const float reachMost = saturated * 1.0001f + 1e-4f;
    std::vector<const Piece*> near;
    std::vector<Crossing> crossings;
    for (int y = iy0; y < iy1; ++y) {
        const float sy = float(y) + 0.5f;
        near.clear();
        for (int i = 1; i < count; ++i) {
            const Piece& p = pieces[std::size_t(i)];
            if (!(p.type == STBTT_vline && p.pre != 0.0f) && p.type != STBTT_vcurve) continue;
            if (sy <= p.by0 - reachMost || sy >= p.by1 + reachMost) continue;
            near.push_back(&p);
        }
        rowCrossings(sy / scaleY, count, verts, crossings);
        // The nearest piece's distance from (sx, sy), searched from `from` down.
        const auto nearest = [&](float sx, float from) {
            float minDist = from;
            for (const Piece* piece : near) {
                const Piece& p = *piece;
                // Farther than the nearest so far along x or y: no point of it is nearer. The
                // margin keeps the skip safe from rounding.
                const float reach = minDist * 1.0001f + 1e-4f;
                if (sx <= p.bx0 - reach || sx >= p.bx1 + reach || sy <= p.by0 - reach || sy >= p.by1 + reach)
                    continue;
                const float x0 = p.x0, y0 = p.y0;
                if (p.type == STBTT_vline && p.pre != 0.0f) {
                    const float x1 = p.px, y1 = p.py;
                    const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                    if (dist2 < minDist * minDist) minDist = float(STBTT_sqrt(dist2));
                    const float dist =
                        float(STBTT_fabs((x1 - x0) * (y0 - sy) - (y1 - y0) * (x0 - sx))) * p.pre;
                    if (dist < minDist) {
                        const float dx = x1 - x0, dy = y1 - y0;
                        const float px = x0 - sx, py = y0 - sy;
                        const float t = -(px * dx + py * dy) / (dx * dx + dy * dy);
                        if (t >= 0.0f && t <= 1.0f) minDist = dist;
                    }
                } else if (p.type == STBTT_vcurve) {
                    const float x2 = p.px, y2 = p.py;
                    const float x1 = p.cx, y1 = p.cy;
                    const float boxX0 = std::min(std::min(x0, x1), x2),
                                boxY0 = std::min(std::min(y0, y1), y2);
                    const float boxX1 = std::max(std::max(x0, x1), x2),
                                boxY1 = std::max(std::max(y0, y1), y2);
                    if (!(sx > boxX0 - minDist && sx < boxX1 + minDist && sy > boxY0 - minDist &&
                          sy < boxY1 + minDist))
                        continue;
                    int num = 0;
                    const float ax = x1 - x0, ay = y1 - y0;
                    const float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
                    const float mx = x0 - sx, my = y0 - sy;
                    float res[3] = {0.f, 0.f, 0.f};
                    const float aInv = p.pre;
                    if (aInv == 0.0) { // second degree: the quadratic formula
                        const float a = 3 * (ax * bx + ay * by);
                        const float b = 2 * (ax * ax + ay * ay) + (mx * bx + my * by);
                        const float c = mx * ax + my * ay;
                        if (a == 0.0) {
                            if (b != 0.0) res[num++] = -c / b;
                        } else {
                            const float discriminant = b * b - 4 * a * c;
                            if (discriminant >= 0) {
                                const float root = float(STBTT_sqrt(discriminant));
                                res[0] = (-b - root) / (2 * a);
                                res[1] = (-b + root) / (2 * a);
                                num = 2;
                            }
                        }
                    } else {
                        const float b = 3 * (ax * bx + ay * by) * aInv;
                        const float c = (2 * (ax * ax + ay * ay) + (mx * bx + my * by)) * aInv;
                        const float d = (mx * ax + my * ay) * aInv;
                        num = stbtt__solve_cubic(b, c, d, res);
                    }
                    float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                    if (dist2 < minDist * minDist) minDist = float(STBTT_sqrt(dist2));
                    for (int k = 0; k < num && k < 3; ++k) {
                        if (!(res[k] >= 0.0f && res[k] <= 1.0f)) continue;
                        const float t = res[k], it = 1.0f - t;
                        const float px = it * it * x0 + 2 * t * it * x1 + t * t * x2;
                        const float py = it * it * y0 + 2 * t * it * y1 + t * t * y2;
                        dist2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
                        if (dist2 < minDist * minDist) minDist = float(STBTT_sqrt(dist2));
                    }
                }
            }
            return minDist;
        };
        // The field changes by at most a texel a texel: the search starts just past the
        // texel before's distance, which leaves most pieces out. Should nothing come that
        // near, the texel is searched again from where every value saturates.
        float before = saturated;
        for (int x = ix0; x < ix1; ++x) {
            const float sx = float(x) + 0.5f;
            const float xg = sx / scaleX;
            const int winding = windingAt(xg, crossings);
            const float guess = std::min(saturated, before + 1.01f);
            float minDist = nearest(sx, guess);
            if (!(minDist < guess) && guess < saturated) minDist = nearest(sx, saturated);
            before = minDist;
            if (winding == 0) minDist = -minDist; // outside the shape: negative
            float val = float(onedge) + pixelDistScale * minDist;
            val = val < 0 ? 0 : val > 255 ? 255 : val;
            data[(y - iy0) * w + (x - ix0)] = static_cast<unsigned char>(val);
        }
    }
    STBTT_free(verts, info->userdata);
    return data;
}

} // namespace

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
    // The characters the embedded font was cut to: printable ASCII, a few symbols and
    // whatever the game's strings use (scripts/subset-font.py).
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
    // Zeroed by resize: assign(n, 0) ran byte by byte in the size-optimised browser build.
    pixels_.clear();
    pixels_.resize(size_t(w) * size_t(h));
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
    // Kerning for the pairs the game's texts mostly use (printable ASCII), each glyph looked
    // up once (stbtt_GetCodepointKernAdvance looks up both for every pair).
    int ascii[127] = {};
    for (int c = 32; c < 127; ++c) ascii[c] = stbtt_FindGlyphIndex(&font, c);
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetGlyphKernAdvance(&font, ascii[a], ascii[b]);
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
                glyphField(&font, scale_, g.fontGlyph, padding_, 128, distScale, &w, &h, &xoff, &yoff);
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
