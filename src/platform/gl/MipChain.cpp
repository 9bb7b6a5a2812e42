#include "MipChain.h"

#include <cstddef>

namespace gl {

namespace {

// The texels of the level above under output texel `i` along one side `from` texels
// long, with their weights: [2i, 2i+1] on an even side; [2i, 2i+1, 2i+2] weighted
// 1, 2, 1 on an odd one (from / 2 such triples cover it all); a side of one stays one.
struct Taps {
    int first = 0;
    int count = 0;
    int weight[3] = {0, 0, 0};
};

Taps tapsAt(int i, int from) {
    if (from == 1) return {0, 1, {1, 0, 0}};
    if (from % 2 == 0) return {2 * i, 2, {1, 1, 0}};
    return {2 * i, 3, {1, 2, 1}};
}

// Both sides even (the font atlas's levels, most pictures' first): each byte the
// rounded mean of four, as halve() gives it, in one straight pass.
void halveEven(const std::uint8_t* src, int w, int channels, MipLevel& out) {
    const std::size_t row = std::size_t(w) * std::size_t(channels), outRow = row / 2;
    const std::size_t c = std::size_t(channels);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* a = src + 2 * std::size_t(y) * row;
        const std::uint8_t* b = a + row;
        std::uint8_t* o = out.texels.data() + std::size_t(y) * outRow;
        for (std::size_t x = 0; x < outRow; ++x) {
            const std::size_t i = (x / c) * 2 * c + x % c;
            o[x] = std::uint8_t((unsigned(a[i]) + a[i + c] + b[i] + b[i + c] + 2) / 4);
        }
    }
}

MipLevel halve(const std::uint8_t* src, int w, int h, int channels) {
    MipLevel out;
    out.width = w > 1 ? w / 2 : 1;
    out.height = h > 1 ? h / 2 : 1;
    out.texels.resize(std::size_t(out.width) * std::size_t(out.height) * std::size_t(channels));
    if (w % 2 == 0 && h % 2 == 0) {
        halveEven(src, w, channels, out);
        return out;
    }
    for (int y = 0; y < out.height; ++y) {
        const Taps ty = tapsAt(y, h);
        for (int x = 0; x < out.width; ++x) {
            const Taps tx = tapsAt(x, w);
            for (int c = 0; c < channels; ++c) {
                unsigned sum = 0, total = 0;
                for (int j = 0; j < ty.count; ++j)
                    for (int i = 0; i < tx.count; ++i) {
                        const unsigned wgt = unsigned(ty.weight[j] * tx.weight[i]);
                        const std::size_t at =
                            (std::size_t(ty.first + j) * std::size_t(w) + std::size_t(tx.first + i)) *
                                std::size_t(channels) +
                            std::size_t(c);
                        sum += wgt * src[at];
                        total += wgt;
                    }
                out.texels[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) *
                               std::size_t(channels) +
                           std::size_t(c)] = std::uint8_t((sum + total / 2) / total);
            }
        }
    }
    return out;
}

} // namespace

std::vector<MipLevel> mipChain(const std::uint8_t* texels, int width, int height, int channels) {
    std::vector<MipLevel> levels;
    if (!texels || width <= 0 || height <= 0 || channels <= 0) return levels;
    const std::uint8_t* src = texels;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        levels.push_back(halve(src, w, h, channels));
        src = levels.back().texels.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

} // namespace gl
