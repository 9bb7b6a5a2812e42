/*
 * Collects each figure of the samples into its own column, reduces the columns to medians, a 99th
 * percentile and a maximum, and prints them as key=value lines followed by the run's summary.
 */
#include "FrameStats.h"

#include <algorithm>

namespace desktop {

// Takes its own copy because sorting reorders it. Adding 0.5 before truncating rounds to the
// nearest index: 100 values at q 0.99 give 98.51, so index 98, the second largest. The clamp keeps
// q = 1 on the last element.
double FrameStats::percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    double last = static_cast<double>(v.size() - 1);
    return v[static_cast<size_t>(std::clamp(q * last + 0.5, 0.0, last))];
}

void FrameStats::write(std::FILE* out, const RunSummary& summary) const {
    std::vector<double> frame, update, withGpu, cpu, drawCalls;
    for (const FrameSample& s : samples) {
        frame.push_back(s.frameMs);
        update.push_back(s.updateMs);
        withGpu.push_back(s.withGpuMs);
        cpu.push_back(s.cpuMs);
        // Held as double so percentile() can serve it; the result is one of the counts, so the
        // cast back to int loses nothing.
        drawCalls.push_back(s.drawCalls);
    }
    std::fprintf(out, "frames=%zu\n", samples.size());
    std::fprintf(out, "frame_ms_median=%.3f\n", percentile(frame, 0.5));
    std::fprintf(out, "frame_ms_p99=%.3f\n", percentile(frame, 0.99));
    std::fprintf(out, "frame_ms_max=%.3f\n",
                 frame.empty() ? 0.0 : *std::max_element(frame.begin(), frame.end()));
    std::fprintf(out, "update_ms_median=%.3f\n", percentile(update, 0.5));
    std::fprintf(out, "frame_with_gpu_ms_median=%.3f\n", percentile(withGpu, 0.5));
    std::fprintf(out, "frame_cpu_ms_median=%.3f\n", percentile(cpu, 0.5));
    std::fprintf(out, "draw_calls=%d\n", static_cast<int>(percentile(drawCalls, 0.5)));
    std::fprintf(out, "triangles=%d\n", summary.triangles);
    std::fprintf(out, "batch_rebuilds=%d\n", summary.batchRebuilds);
    std::fprintf(out, "screen=%s\n", summary.screen.c_str());
    std::fprintf(out, "audio=%s\n", summary.audio ? "on" : "off");
}

} // namespace desktop
