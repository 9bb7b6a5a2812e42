// The frame figures of a developer run, which the screenshot and test scripts read by
// their names (frame_ms_median=, draw_calls=, ...).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FrameStats.h"

namespace {

// Gives write an in-memory stream in place of a file, so a test can compare the whole text it
// prints.
std::string written(const desktop::FrameStats& s, const desktop::RunSummary& r) {
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* f = open_memstream(&buf, &len);
    s.write(f, r);
    // Closing brings buf and len up to date, so the string is built only after it; the buffer
    // outlives the stream and must be freed here.
    std::fclose(f);
    std::string out(buf, len);
    std::free(buf);
    return out;
}

TEST(FrameStats, PercentileIsTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double q, expected;
    } cases[] = {
        {{}, 0.5, 0.0},
        {{7}, 0.99, 7},
        {{4, 1, 3, 2}, 0.5, 3}, // sorted 1 2 3 4: rank 1.5 rounds up
        {{4, 1, 3, 2}, 0.0, 1},
        {{4, 1, 3, 2}, 1.0, 4},
        {{5, 1, 9, 3, 7}, 0.5, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::FrameStats::percentile(c.values, c.q), c.expected);
}

TEST(FrameStats, WritesEveryFigureTheScriptsRead) {
    desktop::FrameStats s;
    // Over 100 frames the median rank is 0.5 * 99 = 49.5, rounded up to index 50, so frame 51; p99
    // is 98.01, index 98, so frame 99. Draw calls cycle 41, 42, 40, and sorted index 50 falls
    // among the 41s.
    for (int i = 1; i <= 100; ++i) s.add({double(i), i * 0.1, i + 10.0, 40 + i % 3, i * 0.5});
    std::string out = written(s, {1234, 2, "Garage", true});
    EXPECT_EQ(out, "frames=100\n"
                   "frame_ms_median=51.000\n"
                   "frame_ms_p99=99.000\n"
                   "frame_ms_max=100.000\n"
                   "update_ms_median=5.100\n"
                   "frame_with_gpu_ms_median=61.000\n"
                   "frame_cpu_ms_median=25.500\n"
                   "draw_calls=41\n"
                   "triangles=1234\n"
                   "batch_rebuilds=2\n"
                   "screen=Garage\n"
                   "audio=on\n");
    // A run without frames still prints its figures, the median of an empty list being 0.
    EXPECT_NE(written(desktop::FrameStats{}, {}).find("frames=0\nframe_ms_median=0.000\n"),
              std::string::npos);
}

} // namespace
