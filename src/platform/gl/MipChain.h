// The smaller copies of a texture (its mipmap levels), made on the CPU. GL-free.
// The drivers' own mipmap generation starts a shader the first time it runs for a
// format; on software GL (llvmpipe, SwiftShader in the browser) that compile took
// 100-200 ms each for the font atlas and the first pictures, all before the first
// frame. Box-filtering a UI picture here takes well under a millisecond.
#pragma once

#include <cstdint>
#include <vector>

namespace gl {

/// One level: width x height texels of `channels` bytes, rows packed tightly.
struct MipLevel {
    int width = 0, height = 0; ///< texels
    std::vector<std::uint8_t> texels;
};

/// The levels below a `width` x `height` image of `channels` bytes a texel, halving
/// each side (never below 1) down to 1x1 as GL counts them. Each texel is the rounded
/// mean of the texels of the level above that it covers: two by two for even sides,
/// three along an odd side (the middle one counted fully, its neighbours by half), so
/// no row or column of the larger level is dropped. No image, a size below 1 or a
/// 1x1 image gives no levels.
std::vector<MipLevel> mipChain(const std::uint8_t* texels, int width, int height, int channels);

} // namespace gl
