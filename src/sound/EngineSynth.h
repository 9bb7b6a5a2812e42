// An engine's voice made while it plays: per-bank exhaust pulses over the 720-degree
// cycle, shaped by the exhaust's resonances, with rasp, intake roar, a turbo's whistle
// or a supercharger's whine, the limiter's cut-out rhythm and crackle on the overrun.
// It follows an EngineInput, gliding to each new value so nothing steps audibly.
//
// The pitch is the firing frequency itself (RPM / 120 x cylinders), so the voice
// follows the revs exactly at every speed; the timbre's resonances stay put in Hz as
// they do in a real exhaust. Deterministic for a given voice and input.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/Dsp.h"
#include "sound/EngineInput.h"
#include "sound/EngineVoice.h"

namespace sound {

class EngineSynth {
public:
    /// Entries in a bank's table of one engine cycle.
    static constexpr int kCycleTable = 4096;
    /// The limiter's cut-out rhythm, Hz, and the share of each period it cuts.
    static constexpr double kLimiterHz = 11.0;
    static constexpr double kLimiterCutShare = 0.42;

    explicit EngineSynth(const EngineVoice& voice, int sampleRate = 44100);

    /// Writes `count` mono samples following `in`.
    void render(const EngineInput& in, float* out, int count);

    const EngineVoice& voice() const { return voice_; }
    int sampleRate() const { return rate_; }
    /// Exhaust pulses of bank 0 or 1 over one cycle (one table entry per 720/kCycleTable degrees).
    const std::vector<float>& cycle(int bank) const { return bank == 0 ? bank0_ : bank1_; }

private:
    struct Timbre; // a layout's colour and an aspiration's additions, from their tables

    float sample(const EngineInput& in);
    void updateFilters();
    void resetState(const EngineInput& in);

    EngineVoice voice_;
    int rate_;
    std::vector<float> bank0_, bank1_;
    // Colour of this voice (from the layout and aspiration tables, scaled by size).
    float bankBalance_ = 1.0f, formant1_ = 200.0f, formant2_ = 800.0f, bright_ = 3000.0f;
    float rasp_ = 0.2f, whistle_ = 0.0f, whine_ = 0.0f, roar_ = 0.1f, muffle_ = 1.0f, hiss_ = 0.0f;
    float gain_ = 1.0f;

    // Running state.
    double phase_ = 0.0;        ///< engine cycles, 0 to 1
    double limiterPhase_ = 0.0; ///< limiter periods, 0 to 1
    double whistlePhase_ = 0.0, whinePhase_ = 0.0;
    OnePole rpm_, load_, throttle_, boost_, level_, cut_, gate_, envelope_;
    Biquad formantA_, formantB_, body_, raspBand_, roarLow_, hissBand_, crackleRing_;
    Noise noise_{0xE16Eu};
    float crackle_ = 0.0f;
    int controlCountdown_ = 0;
    double maxRpm_ = 6500.0;
    bool started_ = false;
    bool raw_ = false; ///< calibration: the mix before gain and ceiling
};

} // namespace sound
