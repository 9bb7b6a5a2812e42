/*
 * Draws each badge by testing sample points against an outline and a small bitmap font. For every
 * sample, insideShape decides whether it is on the badge and whether it lies in the ring or the
 * middle, then insideText lays the initials over both; `draw` averages the samples into a pixel.
 * registerLogoPictures holds the table of badges and gives the host one drawing function for each.
 */
#include "content/Logos.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace content {

namespace {

enum class Shape { Circle, Shield, Rounded, Diamond, Oval };

struct Badge {
    const char* brand;
    Shape shape;
    host::Color32 back, ring, ink;
    // Only letters that `glyph` knows appear; another character leaves a blank of the same width.
    const char* initials;
};

// 5x7 capitals, one row per byte, bit 4 is the left column.
const unsigned char* glyph(char c) {
    // Row 0 is 0x0E, binary 01110: the three middle columns are lit, which makes the top of the A.
    static const unsigned char A[7] = {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    static const unsigned char B[7] = {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E};
    static const unsigned char C[7] = {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E};
    static const unsigned char D[7] = {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C};
    static const unsigned char F[7] = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10};
    static const unsigned char K[7] = {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};
    static const unsigned char L[7] = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
    static const unsigned char M[7] = {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11};
    static const unsigned char N[7] = {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11};
    static const unsigned char T[7] = {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    static const unsigned char V[7] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04};
    static const unsigned char W[7] = {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11};
    switch (c) {
    case 'A':
        return A;
    case 'B':
        return B;
    case 'C':
        return C;
    case 'D':
        return D;
    case 'F':
        return F;
    case 'K':
        return K;
    case 'L':
        return L;
    case 'M':
        return M;
    case 'N':
        return N;
    case 'T':
        return T;
    case 'V':
        return V;
    case 'W':
        return W;
    default:
        return nullptr;
    }
}

// Signed inside test of the badge outline, coordinates -1..1 (y up).
bool insideShape(Shape s, float x, float y, float shrink) {
    // `shrink` pulls the outline inwards, so one test serves for both the outer edge and the
    // inside of the ring.
    float k = 1.0f - shrink;
    switch (s) {
    case Shape::Circle:
        return x * x + y * y <= k * k;
    case Shape::Oval:
        return (x * x) / (k * k) + (y * y) / (0.62f * 0.62f * k * k) <= 1.0f;
    case Shape::Diamond:
        return std::fabs(x) + std::fabs(y) <= k;
    case Shape::Rounded: {
        // The corner radius stays 0.3 at any shrink; only the inner square of half side `e` gets
        // smaller. A point is inside when it lies within `r` of that square.
        float r = 0.3f, e = k - r;
        float dx = std::fmax(std::fabs(x) - e, 0.0f), dy = std::fmax(std::fabs(y) - e, 0.0f);
        return dx * dx + dy * dy <= r * r;
    }
    case Shape::Shield: {
        if (y > 0.85f * k) return false;
        if (y >= 0.0f) return std::fabs(x) <= 0.8f * k;
        // Below y = 0 the sides follow an ellipse that closes to a point at y = -k. At y = 0 it
        // gives 0.8 * k, the same as the straight part above, so there is no step.
        float halfWidth = 0.8f * k * std::sqrt(std::fmax(0.0f, 1.0f - (y * y) / (k * k)));
        return std::fabs(x) <= halfWidth;
    }
    }
    return false;
}

bool insideText(const char* text, float x, float y) {
    size_t n = std::strlen(text);
    if (n == 0) return false;
    // Letters 5x7 cells with one cell between them, fitted into the middle of the badge.
    float cells = float(n) * 6.0f - 1.0f;
    // Up to two letters (11 cells) the 0.09 cap holds and a cell is 0.18 wide. Three letters make
    // 17 cells, so 1.1 / 17 would shrink the cell to about 0.13.
    float cell = std::fmin(1.1f / cells, 0.09f) * 2.0f;
    float left = -cells * cell * 0.5f, top = 3.5f * cell;
    float cx = (x - left) / cell, cy = (top - y) / cell;
    // Negative values must go before the casts: int() cuts towards zero, so -0.5 would land in
    // column 0.
    if (cx < 0 || cy < 0 || cy >= 7.0f) return false;
    int col = int(cx), row = int(cy);
    // Each letter takes six columns, the sixth being the gap. Column 7 is letter 1, column 1.
    int letter = col / 6, inLetter = col % 6;
    if (letter >= int(n) || inLetter >= 5) return false;
    const unsigned char* g = glyph(text[letter]);
    return g && (g[row] >> (4 - inLetter) & 1);
}

std::shared_ptr<const host::Picture> draw(const Badge& b) {
    auto pic = std::make_shared<host::Picture>();
    pic->name = std::string("Logos/") + b.brand;
    const int size = 128, ss = 3; // pixels a side; samples a side per pixel
    const float sizeF = float(size), ssF = float(ss);
    pic->width = pic->height = size;
    // No fill is needed for the background, as the loops write all four bytes of each pixel.
    pic->rgba.resize(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, bl = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    float x = ((float(px) + (float(sx) + 0.5f) / ssF) / sizeF) * 2.0f - 1.0f;
                    float y = 1.0f - ((float(py) + (float(sy) + 0.5f) / ssF) / sizeF) * 2.0f;
                    if (!insideShape(b.shape, x, y, 0.02f)) continue;
                    // The ring is the band between the outlines shrunk by 0.02 and 0.14. The ink
                    // comes after it, so letters may run over the ring.
                    host::Color32 c = insideShape(b.shape, x, y, 0.14f) ? b.back : b.ring;
                    if (insideText(b.initials, x, y)) c = b.ink;
                    r += c.r, g += c.g, bl += c.b, a += 255.0f;
                }
            const float n = float(ss * ss);
            std::uint8_t* out = &pic->rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
            // Straight alpha: colour averaged over the covered samples only.
            float cover = a / 255.0f;
            // With 3 of 9 samples covered by a red of 200, r is 600 and cover 3, so red stays 200
            // while alpha becomes 765 / 9 = 85. The test for cover avoids dividing by zero outside
            // the badge.
            out[0] = std::uint8_t(cover > 0 ? r / cover : 0);
            out[1] = std::uint8_t(cover > 0 ? g / cover : 0);
            out[2] = std::uint8_t(cover > 0 ? bl / cover : 0);
            out[3] = std::uint8_t(a / n);
        }
    return pic;
}

} // namespace

void registerLogoPictures(host::Host& h) {
    // Static because the registered functions keep pointers into this table and may run after this
    // function has returned.
    static const Badge badges[] = {
        {"BMW", Shape::Circle, {30, 60, 140, 255}, {230, 232, 236, 255}, {250, 250, 252, 255}, "BW"},
        {"Nissan", Shape::Rounded, {200, 30, 40, 255}, {220, 222, 228, 255}, {250, 250, 252, 255}, "N"},
        {"Ferrari", Shape::Shield, {250, 200, 20, 255}, {30, 30, 30, 255}, {20, 20, 20, 255}, "F"},
        {"Lamborghini", Shape::Shield, {30, 30, 34, 255}, {210, 170, 60, 255}, {230, 190, 70, 255}, "L"},
        {"Koenigsegg", Shape::Shield, {240, 240, 240, 255}, {200, 150, 40, 255}, {40, 60, 140, 255}, "K"},
        {"Toyota", Shape::Oval, {200, 24, 30, 255}, {230, 230, 236, 255}, {255, 255, 255, 255}, "T"},
        {"Dodge", Shape::Diamond, {150, 20, 24, 255}, {40, 40, 44, 255}, {250, 250, 252, 255}, "D"},
        {"Corvette", Shape::Oval, {20, 24, 30, 255}, {190, 30, 36, 255}, {240, 240, 244, 255}, "CV"},
        {"Bugatti", Shape::Oval, {180, 20, 30, 255}, {225, 225, 230, 255}, {255, 255, 255, 255}, "B"},
        {"AstonMartin", Shape::Rounded, {18, 70, 56, 255}, {200, 205, 210, 255}, {240, 242, 244, 255}, "AM"},
        {"Ford", Shape::Oval, {24, 50, 130, 255}, {225, 228, 235, 255}, {255, 255, 255, 255}, "F"},
        {"Mustang", Shape::Circle, {24, 24, 28, 255}, {180, 30, 36, 255}, {220, 224, 230, 255}, "M"},
    };
    for (const Badge& b : badges) {
        const Badge* badge = &b;
        h.registerPicture(std::string("Logos/") + b.brand, [badge] { return draw(*badge); });
    }
}

} // namespace content
