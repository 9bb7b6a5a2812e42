// The frame figures of a developer run (--frames N): how long the game's own work
// took per frame and what the renderer sent, printed as key=value lines that the
// screenshot and test scripts read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

/// One frame's figures.
struct FrameSample {
    double frameMs = 0;   ///< update and draw submission, ms
    double updateMs = 0;  ///< host tick and sound update, ms
    double withGpuMs = 0; ///< the whole frame once the GPU finished it, ms
    int drawCalls = 0;
    double cpuMs = 0; ///< the main thread's CPU time for update and draw submission, ms
};

/// What the run ended with, printed after the figures.
struct RunSummary {
    int triangles = 0;     ///< in the last frame
    int batchRebuilds = 0; ///< still-scenery batch rebuilds in the run
    std::string screen;    ///< the screen shown at the end
    bool audio = false;    ///< a sound device was open
};

class FrameStats {
public:
    std::vector<FrameSample> samples;

    void add(const FrameSample& s) { samples.push_back(s); }
    /// frames=, frame_ms_median=, frame_ms_p99=, frame_ms_max=, update_ms_median=,
    /// frame_with_gpu_ms_median=, frame_cpu_ms_median=, draw_calls= (the median), then the summary's
    /// triangles=, batch_rebuilds=, screen= and audio=, one per line.
    void write(std::FILE* out, const RunSummary& summary) const;

    /// The value at quantile q (0 to 1) of `values`, nearest rank; 0 for none.
    static double percentile(std::vector<double> values, double q);
};

} // namespace desktop
