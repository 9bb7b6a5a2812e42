#include "content/StripScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Random.h"

namespace content {

using host::Vec3;

namespace {

// Across the strip, as Strip.cpp lays it out (m).
constexpr float kWallLeft = -16.4f, kWallRight = -4.6f;
constexpr float kLaneCentres[2] = {-12.0f, -9.0f};
constexpr float kEighthMile = 201.17f; ///< m

struct Glyph {
    char c;
    const char* rows[7]; ///< top row first, '#' filled
};

// The capitals, digits and slash the boards use.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

/// The game's own made-up sponsors: a name and the colour of its board.
struct Brand {
    const char* name;
    StripPart board;
};
constexpr Brand kBrands[] = {{"NITROX", StripPart::BrandRed},      {"APEX TYRES", StripPart::BrandBlue},
                             {"QUIKFUEL", StripPart::BrandYellow}, {"VOLTRA", StripPart::BrandBlue},
                             {"GRIPMAX", StripPart::BrandRed},     {"REDZONE OIL", StripPart::BrandYellow}};

/// A board standing on the ground beside the strip: its face centred at `centre`, facing
/// along `normal` (unit, horizontal), `width` by `height` m, `depth` thick.
struct Board {
    Vec3 centre, normal;
    float width, height;
    Vec3 right() const { return {-normal.z, 0.0f, normal.x}; }
};

/// The board's eight corners, `depth` thick behind its face.
std::vector<Vec3> boardCorners(const Board& bd, float depth) {
    const Vec3 r = bd.right() * (bd.width * 0.5f), u{0.0f, bd.height * 0.5f, 0.0f};
    std::vector<Vec3> c;
    for (const Vec3 face : {bd.centre, bd.centre - bd.normal * depth})
        for (const Vec3 p : {face - r - u, face - r + u, face + r + u, face + r - u}) c.push_back(p);
    return c;
}

void boardFace(MeshBuilder& b, const Board& bd, float depth) {
    const Vec3 r = bd.right() * (bd.width * 0.5f), u{0.0f, bd.height * 0.5f, 0.0f};
    const Vec3 front = bd.centre, back = bd.centre - bd.normal * depth;
    b.quad(front - r - u, front - r + u, front + r + u, front + r - u);
    b.quad(back + r - u, back + r + u, back - r + u, back - r - u);
    b.quad(front - r + u, back - r + u, back + r + u, front + r + u); // top
    b.quad(front - r - u, back - r - u, back - r + u, front - r + u);
    b.quad(front + r - u, front + r + u, back + r + u, back + r - u);
}

void cone(MeshBuilder& b, Vec3 base, float radius, float height, int sides, float phase) {
    const Vec3 apex = base + Vec3{0.0f, height, 0.0f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = phase + 6.2831853f * float(i) / float(sides);
        const float a1 = phase + 6.2831853f * float(i + 1) / float(sides);
        const Vec3 p0 = base + Vec3{std::cos(a0) * radius, 0.0f, std::sin(a0) * radius};
        const Vec3 p1 = base + Vec3{std::cos(a1) * radius, 0.0f, std::sin(a1) * radius};
        b.tri(p0, apex, p1);
    }
}

/// Text centred on a board's face.
void boardText(MeshBuilder& b, const Board& bd, std::string_view text, float pixel) {
    const float width = blockTextWidth(text, pixel);
    const Vec3 right = bd.right();
    const Vec3 origin = bd.centre - right * (width * 0.5f) - Vec3{0.0f, 3.5f * pixel, 0.0f};
    addBlockText(b, text, origin, right, {0.0f, 1.0f, 0.0f}, bd.normal, pixel);
}

} // namespace

float blockTextWidth(std::string_view text, float pixel) {
    return text.empty() ? 0.0f : (float(text.size()) * 6.0f - 1.0f) * pixel;
}

float addBlockText(MeshBuilder& b, std::string_view text, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal,
                   float pixel, float lift) {
    const Vec3 off = normal * lift;
    for (size_t k = 0; k < text.size(); ++k) {
        const Glyph* g = glyphOf(text[k]);
        if (!g) continue;
        const Vec3 cell = origin + right * (float(k) * 6.0f * pixel) + off;
        // Filled pixels go in as few blocks as the glyph allows: a run along the row,
        // carried down over the rows below that repeat it.
        bool used[7][5] = {};
        auto free = [&](int row, int col) { return g->rows[row][col] == '#' && !used[row][col]; };
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!free(row, col)) continue;
                int len = 1;
                while (col + len < 5 && free(row, col + len)) ++len;
                int rows = 1;
                for (; row + rows < 7; ++rows) {
                    bool whole = true;
                    for (int c = col; c < col + len; ++c) whole = whole && free(row + rows, c);
                    if (!whole) break;
                }
                for (int r = row; r < row + rows; ++r)
                    for (int c = col; c < col + len; ++c) used[r][c] = true;
                const Vec3 p = cell + right * (float(col) * pixel) + up * (float(7 - row - rows) * pixel);
                const Vec3 w = right * (float(len) * pixel), h = up * (float(rows) * pixel);
                b.quad(p, p + h, p + h + w, p + w);
                col += len - 1;
            }
    }
    return blockTextWidth(text, pixel);
}

void addStripScenery(StripChunks& standing, MeshBuilder& flat, SceneryShadows& shadows, float raceLength,
                     float end) {
    // --- Distance boards on both barriers: every 100 m, and the 1/8 mile -----------
    struct Mark {
        float at;
        const char* text;
    };
    std::vector<Mark> marks;
    std::vector<std::string> numbers;
    numbers.reserve(32);
    for (int m = 100; float(m) < raceLength - 1.0f; m += 100) numbers.push_back(std::to_string(m));
    for (size_t i = 0; i < numbers.size(); ++i) marks.push_back({100.0f * float(i + 1), numbers[i].c_str()});
    if (raceLength > kEighthMile + 1.0f) marks.push_back({kEighthMile, "1/8"});
    for (const Mark& m : marks)
        for (float side : {-1.0f, 1.0f}) {
            const float x = side < 0.0f ? kWallLeft - 0.05f : kWallRight + 0.05f;
            // Turned a little towards the cars coming down the strip.
            const Vec3 normal = Vec3{-side, 0.0f, 0.55f}.normalized();
            const Board bd{{x, 1.55f, -m.at}, normal, 2.0f, 1.1f};
            boardFace(partAt(standing, bd.centre, StripPart::BoardWhite), bd, 0.08f);
            shadows.cast(boardCorners(bd, 0.08f));
            boardText(partAt(standing, bd.centre, StripPart::Ink, StripChunks::Layer::Detail), bd, m.text,
                      0.12f);
        }

    // --- Advertising boards along both sides, behind the barriers ------------------
    int brand = 0;
    for (float z = -40.0f; z > end + 60.0f; z -= 70.0f)
        for (float side : {-1.0f, 1.0f}) {
            const Brand& br = kBrands[size_t(brand++) % (sizeof kBrands / sizeof kBrands[0])];
            const float x = side < 0.0f ? kWallLeft - 2.4f : kWallRight + 2.4f;
            const Vec3 normal = Vec3{-side, 0.0f, 0.35f}.normalized();
            const Board bd{{x, 1.9f, z - side * 12.0f}, normal, 7.5f, 1.5f};
            boardFace(partAt(standing, bd.centre, br.board), bd, 0.12f);
            shadows.cast(boardCorners(bd, 0.12f));
            boardText(partAt(standing, bd.centre, StripPart::BoardWhite, StripChunks::Layer::Detail), bd,
                      br.name, 0.16f);
            // Two legs from the ground up to the board.
            const float legHeight = bd.centre.y - bd.height * 0.5f + 0.05f;
            for (float s : {-0.4f, 0.4f}) {
                Vec3 leg = bd.centre - bd.normal * 0.2f + bd.right() * (s * bd.width);
                leg.y = legHeight * 0.5f;
                partAt(standing, bd.centre, StripPart::Ink, StripChunks::Layer::Detail)
                    .box(leg, {0.12f, legHeight, 0.12f}, false);
                shadows.castBox(leg, {0.12f, legHeight, 0.12f});
            }
        }

    // --- Trees in loose rows beyond the fences, both sides, the whole strip --------
    int tree = 0;
    // Sparse enough to stay a few thousand triangles over a half mile.
    for (float z = 60.0f; z > end - 100.0f; z -= 13.0f)
        for (float side : {-1.0f, 1.0f})
            for (int row = 0; row < 2; ++row, ++tree) {
                if (row == 1 && host::hash01(tree, 0) < 0.5f) continue; // the back row thinner
                if (host::hash01(tree, 1) < 0.25f) continue;            // gaps in the rows
                const float edge = side < 0.0f ? kWallLeft - 9.0f : kWallRight + 9.0f;
                const float x = edge + side * (float(row) * 7.0f + host::hash01(tree, 2) * 5.0f);
                const float zz = z + host::hash01(tree, 3) * 6.0f;
                const float h = 6.0f + host::hash01(tree, 4) * 6.0f;
                const Vec3 at{x, 0.0f, zz};
                partAt(standing, at, StripPart::Trunk, StripChunks::Layer::Detail)
                    .box({x, h * 0.15f, zz}, {0.35f, h * 0.3f, 0.35f}, false);
                cone(partAt(standing, at, StripPart::Foliage, StripChunks::Layer::Open), {x, h * 0.22f, zz},
                     1.6f + h * 0.12f, h * 0.8f, 6, host::hash01(tree, 5) * 3.0f);
                // One shape for the crown and the trunk under it: few corners, the cost
                // of a shadow being its triangles.
                shadows.castCone({x, h * 0.22f, zz}, 1.6f + h * 0.12f, h * 0.8f, true);
            }

    // --- A skyline of buildings far off on both sides -------------------------------
    int building = 0;
    for (float z = 100.0f; z > end - 300.0f; z -= 38.0f)
        for (float side : {-1.0f, 1.0f}) {
            ++building;
            const float x = (side < 0.0f ? kWallLeft - 70.0f : kWallRight + 70.0f) +
                            side * host::hash01(building, 6) * 50.0f;
            const float h = 8.0f + host::hash01(building, 7) * 26.0f,
                        w = 14.0f + host::hash01(building, 8) * 16.0f;
            const Vec3 at{x, 0.0f, z};
            const Vec3 size{w, h, 22.0f + host::hash01(building, 9) * 10.0f};
            // Too far off for their shadows to be seen from the strip.
            partAt(standing, at, StripPart::Building).box({x, h * 0.5f, z}, size, false);
            // Window bands on the face towards the strip.
            const float face = x - side * (w * 0.5f + 0.05f);
            for (float y = 3.0f; y < h - 2.0f; y += 3.2f) {
                // Wound to face the strip on either side.
                const float z0 = z + 9.0f * side, z1 = z - 9.0f * side;
                partAt(standing, at, StripPart::Glass)
                    .quad({face, y - 0.6f, z0}, {face, y + 0.6f, z0}, {face, y + 0.6f, z1},
                          {face, y - 0.6f, z1});
            }
        }

    // --- On the ground: the burnout box behind the line, the rubber in the lanes -----
    flat.beginSubmesh(); // the wet burnout box, across both lanes
    flat.quad({-15.2f, 0.003f, 34.0f}, {-5.8f, 0.003f, 34.0f}, {-5.8f, 0.003f, 6.0f}, {-15.2f, 0.003f, 6.0f});
    flat.beginSubmesh(); // rubber: two dark bands per lane under the wheels, thickest off the line
    for (float lane : kLaneCentres)
        for (float wheel : {-0.78f, 0.78f}) {
            int piece = 0;
            for (float z = 6.0f; z > -raceLength; ++piece) {
                const float fromLine = std::max(0.0f, -z);
                // Heavy near the launch, patchier further down the strip.
                const float len = 4.0f + host::hash01(piece, 10) * 10.0f + fromLine * 0.05f;
                const float gap =
                    fromLine < 60.0f ? 0.3f : 2.0f + host::hash01(piece, 11) * (4.0f + fromLine * 0.08f);
                const float width = (fromLine < 60.0f ? 0.34f : 0.22f) + host::hash01(piece, 12) * 0.06f;
                const float x = lane + wheel + (host::hash01(piece, 13) - 0.5f) * 0.12f;
                const float y = 0.002f;
                flat.quad({x - width * 0.5f, y, z}, {x + width * 0.5f, y, z}, {x + width * 0.5f, y, z - len},
                          {x - width * 0.5f, y, z - len});
                z -= len + gap;
            }
        }
}

} // namespace content
