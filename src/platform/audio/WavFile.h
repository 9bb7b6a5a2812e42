// Writes interleaved float samples to a WAV file (IEEE float, any channel count): the
// recording of a run through the loopback device. Floats keep anything past full scale
// visible, so a check can tell a clipped mix from a loud one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace al {

class WavFile {
public:
    int sampleRate = 48000;
    int channels = 2;
    std::vector<float> samples; ///< interleaved

    /// Writes the whole file; false (with nothing half-written left behind) on a failure.
    bool save(const std::string& path) const;
};

} // namespace al
