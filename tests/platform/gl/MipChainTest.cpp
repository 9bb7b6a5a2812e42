// The CPU-made mipmap levels: GL's level sizes down to 1x1, every texel of the level
// above counted (odd sides too), each channel on its own, rounding to nearest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl/MipChain.h"

namespace {

using gl::mipChain;
using gl::MipLevel;

TEST(MipChain, LevelSizesHalveDownToOneByOne) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {1024,
         512,
         {{512, 256}, {256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
        {160, 60, {{80, 30}, {40, 15}, {20, 7}, {10, 3}, {5, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {3, 3, {{1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> image(std::size_t(c.w * c.h * 4), 7);
        std::vector<MipLevel> got = mipChain(image.data(), c.w, c.h, 4);
        ASSERT_EQ(got.size(), c.levels.size()) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].width, c.levels[i].first) << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(got[i].height, c.levels[i].second) << c.w << "x" << c.h << " level " << i + 1;
            ASSERT_EQ(got[i].texels.size(), std::size_t(got[i].width * got[i].height * 4));
            // A flat image stays flat at every level.
            for (std::uint8_t v : got[i].texels) ASSERT_EQ(v, 7);
        }
    }
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        int w, h, channels;
        std::vector<std::uint8_t> image;
        std::vector<std::uint8_t> firstLevel;
    };
    const Case cases[] = {
        {"two by two", 4, 2, 1, {0, 10, 100, 200, 20, 30, 100, 201}, {15, 150}},
        {"rounds half up", 2, 2, 1, {0, 0, 1, 1}, {1}},
        // An odd side weighs its middle texel fully and the two beside it by half, so the
        // last column is not dropped.
        {"odd side", 3, 1, 1, {0, 0, 255}, {64}},
        {"odd both ways", 3, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0, 160}, {10}},
        {"a side of one", 1, 2, 1, {40, 80}, {60}},
        {"channels apart", 2, 1, 4, {255, 0, 10, 255, 0, 255, 20, 0}, {128, 128, 15, 128}},
        {"channels apart, even sides", 2, 2, 2, {0, 100, 10, 200, 20, 0, 31, 1}, {15, 75}},
    };
    for (const Case& c : cases) {
        std::vector<MipLevel> got = mipChain(c.image.data(), c.w, c.h, c.channels);
        ASSERT_FALSE(got.empty()) << c.what;
        EXPECT_EQ(got[0].texels, c.firstLevel) << c.what;
    }
}

TEST(MipChain, NoImageNoLevels) {
    const std::uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_TRUE(mipChain(nullptr, 4, 4, 4).empty());
    EXPECT_TRUE(mipChain(one, 0, 4, 1).empty());
    EXPECT_TRUE(mipChain(one, 2, -1, 1).empty());
    EXPECT_TRUE(mipChain(one, 1, 1, 4).empty());
}

} // namespace
