// audio_check: measures a recorded race (scripts/record-race-audio.sh) against the
// race's own telemetry, and prints the figures with a PASS or FAIL per check.
//
//   audio_check RACE.wav RACE.csv CYLINDERS [MUSIC.wav] [OTHER.wav OTHER.csv OTHER_CYLINDERS]
//
// - the player's engine fundamental (its firing frequency, RPM / 120 x cylinders)
//   follows the CSV's RPM within a few per cent, after the launch (the clutch slips
//   there on purpose) and away from the shifts; the sound's lead or lag against the
//   frames (the stream's queue) is found first, within 0 to 150 ms;
// - it drops at each upshift;
// - the peak stays below 0 dBFS;
// - the race's loudness is within 6 dB of the music's;
// - another car's race sounds measurably different (band spectra differ by over 3 dB).
// Exit status 0 when every check passes, 1 otherwise, 2 for bad input.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sound/SoundMeasures.h"

namespace {

using measure::kPi;

struct Wav {
    int rate = 0;
    std::vector<float> mono;
};

/// Down to a quarter of the rate (an engine's first five harmonics stay well below the
/// new Nyquist frequency); a short running average keeps the upper noise from folding.
Wav quarterRate(const Wav& w) {
    Wav out;
    out.rate = w.rate / 4;
    for (size_t i = 0; i + 8 <= w.mono.size(); i += 4) {
        double s = 0;
        for (size_t k = 0; k < 8; ++k) s += w.mono[i + k] * (k < 4 ? double(k + 1) : double(8 - k));
        out.mono.push_back(float(s / 20.0));
    }
    return out;
}

/// Reads a 32-bit float or 16-bit PCM WAV, mixing its channels down to mono.
bool readWav(const std::string& path, Wav& out) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    auto u16 = [&](size_t at) { return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return std::uint32_t(u16(at) | std::uint32_t(u16(at + 2)) << 16); };
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = u32(at + 4);
        if (at + 8 + size > b.size()) size = std::uint32_t(b.size() - at - 8);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = u16(at + 8), channels = u16(at + 10), out.rate = int(u32(at + 12)), bits = u16(at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
            const char* d = b.data() + at + 8;
            size_t frames = size / size_t(channels * bits / 8);
            out.mono.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) {
                    size_t k = i * size_t(channels) + size_t(c);
                    if (format == 3 && bits == 32) {
                        float v;
                        std::memcpy(&v, d + 4 * k, 4);
                        sum += v;
                    } else if (format == 1 && bits == 16) {
                        std::int16_t v;
                        std::memcpy(&v, d + 2 * k, 2);
                        sum += v / 32768.0;
                    }
                }
                out.mono[i] = float(sum / channels);
            }
            return out.rate > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

struct Row {
    double t = 0;
    std::string screen;
    double rpm = 0, kmh = 0, throttle = 0;
    int gear = 0;
};

bool readCsv(const std::string& path, std::vector<Row>& rows) {
    std::ifstream f(path);
    std::string line;
    if (!std::getline(f, line)) return false;
    while (std::getline(f, line)) {
        std::stringstream s(line);
        std::string cell[10];
        for (auto& c : cell) std::getline(s, c, ',');
        Row r;
        r.t = std::atof(cell[1].c_str());
        r.screen = cell[2];
        r.rpm = std::atof(cell[3].c_str());
        r.gear = std::atoi(cell[4].c_str());
        r.kmh = std::atof(cell[5].c_str());
        r.throttle = std::atof(cell[6].c_str());
        rows.push_back(r);
    }
    return !rows.empty();
}

void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(2 * kPi / double(len)), -std::sin(2 * kPi / double(len)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> x(1);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * x;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                x *= w;
            }
        }
    }
}

/// Magnitude spectra of Hann windows every `hop` samples, zero-padded for fine bins.
struct Stft {
    int rate = 0, hop = 0, window = 0, size = 0;
    std::vector<std::vector<float>> frames;
    Stft(const std::vector<float>& x, int r, int win, int pad, int h)
        : rate(r), hop(h), window(win), size(pad) {
        for (size_t start = 0; start + size_t(win) <= x.size(); start += size_t(h)) {
            std::vector<std::complex<double>> a(static_cast<size_t>(pad));
            for (int i = 0; i < win; ++i)
                a[size_t(i)] = x[start + size_t(i)] * (0.5 - 0.5 * std::cos(2 * kPi * i / (win - 1)));
            fft(a);
            std::vector<float> m(size_t(pad / 2));
            for (size_t i = 0; i < m.size(); ++i) m[i] = float(std::abs(a[i]));
            frames.push_back(std::move(m));
        }
    }
    /// Frame whose window is centred nearest `seconds`, or nullptr.
    const std::vector<float>* at(double seconds) const {
        long i = std::lround((seconds * rate - window / 2.0) / hop);
        return i >= 0 && size_t(i) < frames.size() ? &frames[size_t(i)] : nullptr;
    }
    double mag(const std::vector<float>& m, double hz) const {
        double bin = hz * size / rate;
        size_t i = size_t(bin);
        if (i + 1 >= m.size()) return 0;
        double f = bin - double(i);
        return m[i] * (1 - f) + m[i + 1] * f;
    }
    /// The fundamental near `expected` (within +-`share`): the candidate whose first five
    /// harmonics sum strongest.
    double pitch(const std::vector<float>& m, double expected, double share) const {
        double best = expected, bestScore = -1;
        for (double f = expected * (1 - share); f <= expected * (1 + share); f += expected * 0.002) {
            double s = 0;
            for (int h = 1; h <= 5; ++h) s += mag(m, f * h) / std::sqrt(double(h));
            if (s > bestScore) bestScore = s, best = f;
        }
        return best;
    }
};

double rmsDb(const std::vector<float>& x, size_t from, size_t to) {
    to = std::min(to, x.size());
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(x[i]) * x[i];
    return to > from ? 10 * std::log10(e / double(to - from) + 1e-20) : -200;
}

/// Loudness: RMS after a gentle high-pass at 100 Hz (the ear hears little below), dBFS.
double loudness(const std::vector<float>& x, int rate, size_t from, size_t to) {
    std::vector<float> y(x.begin() + long(std::min(from, x.size())),
                         x.begin() + long(std::min(to, x.size())));
    const double a = std::exp(-2 * kPi * 100.0 / rate);
    double prevX = 0, prevY = 0;
    for (float& v : y) {
        double out = a * (prevY + v - prevX);
        prevX = v;
        prevY = out;
        v = float(out);
    }
    return rmsDb(y, 0, y.size());
}

std::vector<double> bandSpectrum(const Stft& s, double from, double to) {
    std::vector<double> bands;
    for (double f = 60; f < 5000; f *= 1.25) bands.push_back(0);
    int n = 0;
    for (double t = from; t < to; t += 0.05) {
        const std::vector<float>* m = s.at(t);
        if (!m) continue;
        size_t k = 0;
        for (double f = 60; f < 5000; f *= 1.25, ++k) {
            double e = 0;
            for (int j = 0; j < 16; ++j) e += std::pow(s.mag(*m, f * std::pow(1.25, j / 16.0)), 2);
            bands[k] += e / 16;
        }
        ++n;
    }
    for (double& b : bands) b = 10 * std::log10(b / std::max(n, 1) + 1e-20);
    return bands;
}

/// The race part of a run: from the launch (first frame moving) to the finish.
struct RacePart {
    double start = -1, finish = -1;
};

RacePart racePart(const std::vector<Row>& rows) {
    RacePart p;
    for (const Row& r : rows) {
        if (r.screen != "CasualRace" && r.screen != "StoryRace") continue;
        if (p.start < 0 && r.kmh > 0) p.start = r.t;
        if (p.start >= 0) p.finish = r.t;
    }
    return p;
}

int failures = 0;
void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", what);
    if (!ok) ++failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5 && argc != 8) {
        std::fprintf(stderr, "usage: audio_check RACE.wav RACE.csv CYLINDERS [MUSIC.wav] [OTHER.wav "
                             "OTHER.csv OTHER_CYLINDERS]\n");
        return 2;
    }
    Wav race;
    std::vector<Row> rows;
    const int cylinders = std::atoi(argv[3]);
    if (!readWav(argv[1], race) || !readCsv(argv[2], rows) || cylinders < 1 || cylinders > 16) {
        std::fprintf(stderr, "audio_check: cannot read %s or %s, or a bad cylinder count\n", argv[1],
                     argv[2]);
        return 2;
    }
    const Stft stft(quarterRate(race).mono, race.rate / 4, 512, 4096, 60);
    const RacePart part = racePart(rows);
    if (part.start < 0) {
        std::fprintf(stderr, "audio_check: the telemetry has no race\n");
        return 2;
    }

    // The frames worth measuring: in gear and pulling, past the launch, away from shifts.
    std::vector<double> shifts;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].gear > rows[i - 1].gear && rows[i - 1].gear > 0 && rows[i].t > part.start)
            shifts.push_back(rows[i].t);
    auto nearShift = [&](double t) {
        for (double s : shifts)
            if (t > s - 0.12 && t < s + 0.25) return true;
        return false;
    };
    std::vector<const Row*> measured;
    for (const Row& r : rows)
        if (r.t > part.start + 1.5 && r.t < part.finish && r.gear > 0 && r.throttle > 0.5 && !nearShift(r.t))
            measured.push_back(&r);

    // The sound's offset against the frames: the one that fits best.
    auto errorsAt = [&](double delay) {
        std::vector<double> e;
        for (const Row* r : measured) {
            double expected = r->rpm / 120.0 * cylinders;
            if (const std::vector<float>* m = stft.at(r->t + delay))
                e.push_back(std::fabs(stft.pitch(*m, expected, 0.12) / expected - 1.0));
        }
        std::sort(e.begin(), e.end());
        return e;
    };
    double bestDelay = 0, bestMedian = 1e9;
    for (double d = 0.0; d <= 0.15; d += 0.005) {
        std::vector<double> e = errorsAt(d);
        if (!e.empty() && e[e.size() / 2] < bestMedian) bestMedian = e[e.size() / 2], bestDelay = d;
    }
    std::vector<double> e = errorsAt(bestDelay);
    const double median = e.empty() ? 1 : e[e.size() / 2], p90 = e.empty() ? 1 : e[e.size() * 9 / 10];
    std::printf("race: launch %.2f s, finish %.2f s, %zu frames measured, sound %.0f ms behind the frames\n",
                part.start, part.finish, measured.size(), bestDelay * 1000);
    std::printf("fundamental_error_median=%.2f%% fundamental_error_p90=%.2f%%\n", median * 100, p90 * 100);
    check(measured.size() > 100 && median < 0.02 && p90 < 0.05, "the engine's fundamental follows the RPM");

    // Every upshift: the fundamental after it is lower, as the RPM's drop says.
    int drops = 0;
    for (double s : shifts) {
        const Row* before = nullptr;
        const Row* after = nullptr;
        for (const Row& r : rows) {
            if (r.t <= s - 0.05 && r.t > s - 0.1) before = &r;
            if (!after && r.t >= s + 0.15) after = &r;
        }
        if (!before || !after) continue;
        const std::vector<float>* mb = stft.at(before->t + bestDelay);
        const std::vector<float>* ma = stft.at(after->t + bestDelay);
        if (!mb || !ma) continue;
        double fb = stft.pitch(*mb, before->rpm / 120.0 * cylinders, 0.1);
        double fa = stft.pitch(*ma, after->rpm / 120.0 * cylinders, 0.1);
        std::printf("shift at %.2f s: %.0f Hz -> %.0f Hz (RPM %.0f -> %.0f)\n", s, fb, fa, before->rpm,
                    after->rpm);
        if (fa < fb * 0.93) ++drops;
    }
    check(!shifts.empty() && drops == int(shifts.size()), "the fundamental drops at each shift");

    double peak = 0;
    for (float v : race.mono) peak = std::max(peak, double(std::fabs(v)));
    // The channels too: a hard-panned peak could clip one of them.
    std::printf("peak_dbfs=%.2f\n", 20 * std::log10(peak + 1e-20));
    check(peak < 1.0, "the recording is not clipped (peak below 0 dBFS)");

    const size_t from = size_t(part.start * race.rate), to = size_t(part.finish * race.rate);
    const double raceLoudness = loudness(race.mono, race.rate, from, to);
    std::printf("race_loudness_dbfs=%.2f\n", raceLoudness);
    if (argc >= 5) {
        Wav music;
        if (!readWav(argv[4], music)) {
            std::fprintf(stderr, "audio_check: cannot read %s\n", argv[4]);
            return 2;
        }
        // Past the first seconds: the music fades in once it has been made.
        const double musicLoudness =
            loudness(music.mono, music.rate, size_t(2 * music.rate), music.mono.size());
        std::printf("music_loudness_dbfs=%.2f difference_db=%.2f\n", musicLoudness,
                    raceLoudness - musicLoudness);
        check(std::fabs(raceLoudness - musicLoudness) <= 6.0,
              "the race is within 6 dB of the music's loudness");
    }
    if (argc == 8) {
        Wav other;
        std::vector<Row> otherRows;
        if (!readWav(argv[5], other) || !readCsv(argv[6], otherRows)) {
            std::fprintf(stderr, "audio_check: cannot read %s or %s\n", argv[5], argv[6]);
            return 2;
        }
        const Stft otherStft(quarterRate(other).mono, other.rate / 4, 512, 4096, 60);
        const RacePart otherPart = racePart(otherRows);
        double d = measure::bandDistance(bandSpectrum(stft, part.start, part.finish),
                                         bandSpectrum(otherStft, otherPart.start, otherPart.finish));
        std::printf("spectral_difference_db=%.2f\n", d);
        check(d > 3.0, "the two cars' spectra differ");
    }
    return failures ? 1 : 0;
}
