/*
 * Builds the WAV header in memory, then writes it and the samples to a temporary file beside the
 * target, which is renamed into place only once everything is written and closed.
 */
#include "WavFile.h"

#include <cstdio>
#include <cstring>

namespace al {

namespace {
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void tag(std::vector<std::uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}
} // namespace

bool WavFile::save(const std::string& path) const {
    if (channels <= 0 || sampleRate <= 0) return false;
    const std::uint32_t data = std::uint32_t(samples.size() * sizeof(float));
    std::vector<std::uint8_t> h;
    tag(h, "RIFF");
    // Bytes after this field: 50 + data, so a chunk added or resized below must change this sum
    // too.
    put32(h, 4 + (8 + 18) + (8 + 4) + (8 + data));
    tag(h, "WAVE");
    tag(h, "fmt ");
    put32(h, 18);
    put16(h, 3); // IEEE float
    put16(h, std::uint16_t(channels));
    put32(h, std::uint32_t(sampleRate));
    put32(h, std::uint32_t(sampleRate * channels * 4));
    put16(h, std::uint16_t(channels * 4));
    put16(h, 32);
    put16(h, 0);
    tag(h, "fact");
    put32(h, 4);
    // Sample frames, not samples: 96000 stereo samples give 48000.
    put32(h, std::uint32_t(samples.size() / size_t(channels)));
    tag(h, "data");
    put32(h, data);
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size();
    // Little-endian float samples, as every platform we build for stores them.
    ok = ok && std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size();
    // fclose comes first in the test so the file is closed even after a failed write; it can also
    // report buffered data that did not reach the disk.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace al
