#include "sound/EngineSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {

namespace {

/// A layout's colour, one row per layout. Frequencies are for a 5-litre engine.
struct LayoutTimbre {
    EngineLayout layout;
    float pulseDeg;    ///< width of an exhaust pulse in crank degrees: narrower is brighter
    float bankBalance; ///< loudness of bank 1 against bank 0: uneven banks burble
    float jitter;      ///< cylinder-to-cylinder spread of pulse strength
    float formant1;    ///< the exhaust's body resonance, Hz
    float formant2;    ///< its upper resonance, Hz
    float bright;      ///< low-pass corner at full load, Hz
    float rasp;        ///< combustion noise riding on the pulses
    float roar;        ///< intake roar at full throttle
};

// clang-format off
constexpr std::array<LayoutTimbre, 8> kLayoutTimbres{{
    //                          pulse  banks  jitter  F1     F2      bright  rasp   roar
    {EngineLayout::I4,           62.0f, 1.00f, 0.05f, 260.0f, 1150.0f, 3200.0f, 0.22f, 0.10f}, // buzzy four
    {EngineLayout::I6,           52.0f, 1.00f, 0.02f, 230.0f,  900.0f, 2800.0f, 0.08f, 0.12f}, // smooth, silky
    {EngineLayout::V6,           48.0f, 0.92f, 0.04f, 250.0f, 1050.0f, 3000.0f, 0.16f, 0.10f},
    {EngineLayout::V8CrossPlane, 58.0f, 0.68f, 0.12f, 125.0f,  480.0f, 1700.0f, 0.26f, 0.14f}, // uneven burble
    {EngineLayout::V8FlatPlane,  34.0f, 0.95f, 0.03f, 300.0f, 1300.0f, 5200.0f, 0.40f, 0.16f}, // raspy scream
    {EngineLayout::V10,          34.0f, 0.93f, 0.03f, 320.0f, 1600.0f, 5200.0f, 0.22f, 0.14f},
    {EngineLayout::V12,          24.0f, 0.97f, 0.02f, 520.0f, 2500.0f, 7500.0f, 0.10f, 0.15f}, // clean high howl
    {EngineLayout::W16,          30.0f, 0.90f, 0.03f, 170.0f,  680.0f, 2400.0f, 0.12f, 0.12f}, // dense, deep
}};
// clang-format on

/// What an aspiration adds, one row per aspiration.
struct AspirationTimbre {
    Aspiration aspiration;
    float muffle;  ///< the exhaust's brightness left after the turbine (1 = open pipe)
    float whistle; ///< turbine whistle at full boost
    float whine;   ///< supercharger gear whine
    float roar;    ///< share of the intake roar heard
    float pipes;   ///< the exhaust's resonances against an open pipe's (a turbine's is bigger, lower)
    float hiss;    ///< the intake's rush of air under boost
};

constexpr std::array<AspirationTimbre, 4> kAspirationTimbres{{
    {Aspiration::Atmospheric, 1.00f, 0.000f, 0.000f, 1.0f, 1.00f, 0.00f},
    {Aspiration::Turbo, 0.42f, 0.070f, 0.000f, 0.5f, 0.80f, 0.16f},
    {Aspiration::TwinTurbo, 0.45f, 0.060f, 0.000f, 0.5f, 0.82f, 0.14f},
    {Aspiration::Supercharged, 0.92f, 0.000f, 0.060f, 0.8f, 1.00f, 0.02f},
}};

constexpr double kGlideSeconds = 0.008; ///< revs glide between the game's values this fast

/// One exhaust pulse `deg` crank degrees after its firing, width `w`: a sharp push and
/// a slower, shallower pull with the same area, so the pulse adds no offset.
double pulse(double deg, double w) {
    double x = deg / w, y = deg / (3.0 * w);
    return x * std::exp(1.0 - x) - (1.0 / 3.0) * y * std::exp(1.0 - y);
}

} // namespace

EngineSynth::EngineSynth(const EngineVoice& voice, int sampleRate)
    : voice_(voice), rate_(sampleRate > 0 ? sampleRate : 44100) {
    voice_.cylinders = std::clamp(voice_.cylinders, 1, EngineVoice::kMaxCylinders);
    LayoutTimbre t = kLayoutTimbres[3];
    for (const LayoutTimbre& r : kLayoutTimbres)
        if (r.layout == voice_.layout) t = r;
    AspirationTimbre a = kAspirationTimbres[0];
    for (const AspirationTimbre& r : kAspirationTimbres)
        if (r.aspiration == voice_.aspiration) a = r;
    // Bigger engines have longer, wider pipes: their resonances sit lower.
    const float size = float(std::pow(5.0 / std::clamp(double(voice_.displacementL), 0.5, 10.0), 0.25));
    bankBalance_ = t.bankBalance;
    formant1_ = t.formant1 * size * a.pipes;
    formant2_ = t.formant2 * size * a.pipes;
    hiss_ = a.hiss;
    bright_ = t.bright * a.muffle;
    rasp_ = t.rasp * (0.6f + 0.4f * a.muffle);
    roar_ = t.roar * a.roar;
    whistle_ = a.whistle;
    whine_ = a.whine;
    muffle_ = a.muffle;

    // The two banks' pulses over one cycle. The tables wrap: each pulse's tail that
    // runs past 720 degrees comes back at the start, so the cycle joins seamlessly.
    bank0_.assign(kCycleTable, 0.0f);
    bank1_.assign(kCycleTable, 0.0f);
    const double w = t.pulseDeg;
    for (int k = 0; k < voice_.cylinders; ++k) {
        const EngineFiring& f = voice_.firing[size_t(k)];
        // Repeatable per-cylinder spread, larger on a rough engine.
        double strength = 1.0 + t.jitter * std::sin(2.3 + 1.7 * k * k);
        std::vector<float>& table = f.bank == 0 ? bank0_ : bank1_;
        for (int i = 0; i < kCycleTable; ++i) {
            double deg = 720.0 * i / kCycleTable - f.angleDeg;
            double v = 0.0;
            for (int wrap = 0; wrap < 4; ++wrap)
                if (double d = deg + 720.0 * wrap; d >= 0.0) v += pulse(d, w);
            table[size_t(i)] += float(strength * v);
        }
    }
    // Loudness matched across voices: one bank's table has unit RMS on the inline engines.
    double sum = 0.0;
    for (int i = 0; i < kCycleTable; ++i) {
        double x = bank0_[size_t(i)] + bankBalance_ * bank1_[size_t(i)];
        sum += x * x;
    }
    const float norm = sum > 0.0 ? float(1.0 / std::sqrt(sum / kCycleTable)) : 1.0f;
    for (float& x : bank0_) x *= norm;
    for (float& x : bank1_) x *= norm;

    // Calibrate: the same loudness for every voice at full load and 70 % revs.
    EngineInput probe;
    probe.voice = voice_;
    probe.idleRpm = 900.0;
    probe.maxRpm = 7000.0;
    probe.rpm = 4900.0;
    probe.throttle = probe.load = probe.boost = 1.0f;
    resetState(probe);
    std::vector<float> tmp(size_t(rate_ / 8));
    gain_ = 1.0f;
    raw_ = true;
    render(probe, tmp.data(), int(tmp.size()));
    raw_ = false;
    double e = 0.0;
    for (size_t i = tmp.size() / 2; i < tmp.size(); ++i) e += double(tmp[i]) * tmp[i];
    double rms = std::sqrt(e / double(tmp.size() - tmp.size() / 2));
    gain_ = rms > 1e-6 ? float(0.25 / rms) : 1.0f;
    started_ = false;
}

void EngineSynth::resetState(const EngineInput& in) {
    phase_ = limiterPhase_ = whistlePhase_ = whinePhase_ = 0.0;
    rpm_.setTime(kGlideSeconds, rate_);
    load_.setTime(0.05, rate_);
    throttle_.setTime(0.03, rate_);
    boost_.setTime(0.06, rate_);
    level_.setTime(0.03, rate_);
    cut_.setTime(0.006, rate_);
    gate_.setTime(0.0025, rate_);
    envelope_.setTime(0.002, rate_);
    // The first values are taken as they are: a voice starts where its engine is.
    rpm_.y = float(std::max(in.rpm, 0.0));
    load_.y = std::clamp(in.load, 0.0f, 1.0f);
    throttle_.y = std::clamp(in.throttle, 0.0f, 1.0f);
    boost_.y = std::clamp(in.boost, 0.0f, 1.0f);
    level_.y = std::clamp(in.level, 0.0f, 1.0f);
    cut_.y = 0.0f;
    gate_.y = 1.0f;
    envelope_.y = 0.0f;
    formantA_ = formantB_ = body_ = raspBand_ = roarLow_ = hissBand_ = Biquad{};
    crackleRing_ = Biquad{};
    crackleRing_.bandPass(1100.0, 5.0, rate_);
    crackle_ = 0.0f;
    noise_ = Noise(0xE16Eu);
    controlCountdown_ = 0;
    started_ = true;
}

void EngineSynth::updateFilters() {
    // Control rate: the filters follow the revs and the load every 32 samples.
    const float rpm = rpm_.y, load = load_.y;
    const float revs = float(std::clamp(rpm / std::max(maxRpm_, 1.0), 0.0, 1.2));
    formantA_.bandPass(formant1_ * (0.9f + 0.25f * revs), 1.3, rate_);
    formantB_.bandPass(formant2_ * (0.9f + 0.3f * revs), 2.2, rate_);
    // The pipe opens up with the load and the revs; coasting it is dull and hollow.
    body_.lowPass(std::max(250.0f, bright_ * (0.35f + 0.65f * load) * (0.55f + 0.6f * revs)), 0.8, rate_);
    raspBand_.bandPass(1400.0 + 1800.0 * revs * muffle_, 0.9, rate_);
    roarLow_.lowPass(380.0 + 520.0 * revs, 0.7, rate_);
    hissBand_.bandPass(3000.0 + 2500.0 * revs, 0.7, rate_);
}

void EngineSynth::render(const EngineInput& in, float* out, int count) {
    if (!started_) resetState(in);
    maxRpm_ = std::max(in.maxRpm, in.idleRpm + 100.0);
    for (int i = 0; i < count; ++i) {
        if (controlCountdown_-- <= 0) {
            updateFilters();
            controlCountdown_ = 31;
        }
        out[i] = sample(in);
    }
}

float EngineSynth::sample(const EngineInput& in) {
    const double dt = 1.0 / rate_;
    float rpm = rpm_.process(float(std::clamp(in.rpm, 0.0, 20000.0)));
    float load = load_.process(std::clamp(in.load, 0.0f, 1.0f));
    float throttle = throttle_.process(std::clamp(in.throttle, 0.0f, 1.0f));
    float boost = boost_.process(std::clamp(in.boost, 0.0f, 1.0f));
    float level = level_.process(std::clamp(in.level, 0.0f, 1.0f));
    float cut = cut_.process(std::clamp(in.cut, 0.0f, 1.0f));

    // The limiter: the ignition cuts for part of every period and the revs sag a little,
    // so the engine bounces off it instead of sitting flat.
    float gateTarget = 1.0f;
    if (in.limiter) {
        limiterPhase_ += kLimiterHz * dt;
        if (limiterPhase_ >= 1.0) limiterPhase_ -= 1.0;
        gateTarget = limiterPhase_ < kLimiterCutShare ? 0.06f : 1.0f;
    } else {
        limiterPhase_ = 0.0;
    }
    float gate = gate_.process(gateTarget);
    const float revs = float(std::clamp(rpm / maxRpm_, 0.0, 1.2));
    const double sag = 1.0 - 0.025 * (1.0 - gate);

    phase_ += rpm * sag / 120.0 * dt;
    phase_ -= std::floor(phase_);
    double x = phase_ * kCycleTable;
    size_t j = size_t(x);
    if (j >= size_t(kCycleTable)) j = 0;
    size_t k = j + 1 == size_t(kCycleTable) ? 0 : j + 1;
    float f = float(x - double(j));
    float b0 = bank0_[j] + (bank0_[k] - bank0_[j]) * f;
    float b1 = bank1_[j] + (bank1_[k] - bank1_[j]) * f;

    // Firing strength: full load pulls hard; coasting the cylinders barely fire.
    const float fire = gate * (1.0f - 0.92f * cut);
    const float strength = (0.22f + 0.78f * load) * (0.75f + 0.25f * throttle);
    // The banks' difference (the burble) is strongest low down; high revs smooth it out.
    const float balance = bankBalance_ + (1.0f - bankBalance_) * 0.7f * std::min(revs, 1.0f);
    float exc = (b0 + balance * b1) * fire * strength;

    float bodyOut = body_.process(exc);
    float fa = formantA_.process(exc);
    float fb = formantB_.process(exc);
    float mix = 0.7f * bodyOut + 0.7f * fa + (0.25f + 0.45f * load) * fb;

    // Combustion rasp rides on each pulse.
    float env = envelope_.process(std::fabs(exc));
    float n = noise_.next();
    mix += raspBand_.process(n) * env * rasp_ * (0.35f + 0.65f * load) * 1.6f;
    // Intake roar with the throttle open.
    mix += roarLow_.process(noise_.next()) * roar_ * throttle * (0.3f + 0.7f * load) * (0.2f + revs) * 1.4f;

    // The rush of air into the compressor.
    if (hiss_ > 0.0f) mix += hissBand_.process(noise_.next()) * hiss_ * boost * 2.0f;
    // Turbine whistle rising with boost and revs; a twin pair beats slightly.
    if (whistle_ > 0.0f && boost > 0.001f) {
        double hz = 1900.0 + 6200.0 * boost * (0.35 + 0.65 * revs);
        whistlePhase_ += hz * dt;
        whistlePhase_ -= std::floor(whistlePhase_);
        double s = std::sin(2.0 * kPi * whistlePhase_);
        if (voice_.aspiration == Aspiration::TwinTurbo)
            s = 0.6 * s + 0.4 * std::sin(2.0 * kPi * whistlePhase_ * 1.013);
        mix += float(s) * whistle_ * boost * boost * 4.0f;
    }
    // Supercharger whine: geared to the crank, rising with the revs.
    if (whine_ > 0.0f) {
        whinePhase_ += rpm / 60.0 * 19.0 * dt;
        whinePhase_ -= std::floor(whinePhase_);
        double s = std::sin(2.0 * kPi * whinePhase_) + 0.35 * std::sin(4.0 * kPi * whinePhase_);
        mix += float(s) * whine_ * (0.3f + 0.7f * throttle) * revs * 4.0f;
    }

    // Crackle: unburnt fuel popping in the pipes when coasting from high revs, and at
    // each cut of the limiter.
    const float coast =
        (1.0f - throttle) * std::clamp((rpm - float(in.idleRpm) * 1.4f) / 2500.0f, 0.0f, 1.0f);
    const float pops = coast * 22.0f + (in.limiter ? (1.0f - gate) * 30.0f : 0.0f);
    if (pops > 0.0f && noise_.unit() < pops * float(dt)) crackle_ = 0.5f + 0.5f * noise_.unit();
    mix += crackleRing_.process(crackle_) * 2.2f;
    crackle_ *= 0.8f;

    if (raw_) return mix;
    // A soft ceiling keeps peaks round; the level sets the engine's place in the mix.
    float y = gain_ * mix;
    y = y / (1.0f + std::fabs(y) * 0.35f);
    return y * level;
}

} // namespace sound
