// Checks a screenshot: a PNG of the expected size that shows a picture, not a blank
// or single-colour frame. Usage: png_check FILE [WIDTH HEIGHT]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int status = 0;
    if (argc == 4 && (w != std::atoi(argv[2]) || h != std::atoi(argv[3]))) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %sx%s\n", argv[1], w, h, argv[2], argv[3]);
        status = 1;
    }
    // Distinct colours (quantised to 5 bits per channel) and brightness spread.
    std::set<int> colours;
    double sum = 0, sum2 = 0;
    const long count = long(w) * h;
    for (long i = 0; i < count; ++i) {
        const unsigned char* p = px + i * 3;
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += y;
        sum2 += y * y;
    }
    double mean = sum / double(count), var = sum2 / double(count) - mean * mean;
    std::printf("png_check: %s %dx%d colours=%zu mean=%.1f stddev=%.1f\n", argv[1], w, h, colours.size(),
                mean, var > 0 ? std::sqrt(var) : 0.0);
    if (colours.size() < 64 || var < 100.0) {
        std::fprintf(stderr, "png_check: %s looks blank\n", argv[1]);
        status = 1;
    }
    stbi_image_free(px);
    return status;
}
