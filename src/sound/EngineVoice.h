// What an engine sounds like, as data: its cylinders and how they fire, its
// aspiration and its size. Each car row carries one; the synthesiser (EngineSynth)
// turns it into a voice. Header-only plain values, so the game's data can hold voices
// without linking the synthesiser.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace sound {

enum class EngineLayout : std::uint8_t { I4, I6, V6, V8CrossPlane, V8FlatPlane, V10, V12, W16 };
enum class Aspiration : std::uint8_t { Atmospheric, Turbo, TwinTurbo, Supercharged };

/// One firing of the four-stroke cycle.
struct EngineFiring {
    float angleDeg = 0.0f; ///< crank angle of the firing within the 720-degree cycle
    std::uint8_t bank = 0; ///< exhaust bank it fires into (0 or 1)
};

struct EngineVoice {
    static constexpr int kMaxCylinders = 16;

    EngineLayout layout = EngineLayout::V8CrossPlane;
    Aspiration aspiration = Aspiration::Atmospheric;
    int cylinders = 8;
    /// Firings in crank order; the first `cylinders` entries are used.
    std::array<EngineFiring, kMaxCylinders> firing{};
    /// Swept volume, litres: bigger engines sound deeper.
    float displacementL = 5.0f;

    /// A layout's own firing order, for example the cross-plane V8's 1-5-4-2-6-3-7-8,
    /// whose banks hear their firings at uneven gaps (180, 90, 180, 270 degrees).
    static constexpr EngineVoice of(EngineLayout layout, Aspiration aspiration, float displacementL);

    /// Firing frequency at `rpm`: each cylinder fires once every two revolutions, Hz.
    constexpr double firingHz(double rpm) const { return rpm / 120.0 * cylinders; }
};

/// Cylinders and the bank of each firing in crank order, one row per layout.
struct EngineLayoutRow {
    EngineLayout layout;
    int cylinders;
    std::array<std::uint8_t, EngineVoice::kMaxCylinders> bank;
};

// clang-format off
inline constexpr std::array<EngineLayoutRow, 8> kEngineLayouts{{
    // Inline engines: one exhaust, even gaps (I4 1-3-4-2 every 180, I6 1-5-3-6-2-4 every 120).
    {EngineLayout::I4, 4, {0, 0, 0, 0}},
    {EngineLayout::I6, 6, {0, 0, 0, 0, 0, 0}},
    // V engines that alternate banks: even gaps, and even on each bank.
    {EngineLayout::V6, 6, {0, 1, 0, 1, 0, 1}},
    // Cross-plane V8, 1-5-4-2-6-3-7-8 with cylinders 1-4 on bank 0: each bank hears its
    // firings 180, 90, 180 and 270 degrees apart, the burble.
    {EngineLayout::V8CrossPlane, 8, {0, 1, 0, 0, 1, 0, 1, 1}},
    // Flat-plane V8, 1-5-3-7-4-8-2-6: the banks alternate, each an even-firing four.
    {EngineLayout::V8FlatPlane, 8, {0, 1, 0, 1, 0, 1, 0, 1}},
    {EngineLayout::V10, 10, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {EngineLayout::V12, 12, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    // W16: four banks of four paired into two exhausts, a firing every 45 degrees.
    {EngineLayout::W16, 16, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
}};
// clang-format on

constexpr EngineVoice EngineVoice::of(EngineLayout layout, Aspiration aspiration, float displacementL) {
    EngineVoice v;
    v.layout = layout;
    v.aspiration = aspiration;
    v.displacementL = std::clamp(displacementL, 0.5f, 10.0f);
    EngineLayoutRow row = kEngineLayouts[0];
    for (const EngineLayoutRow& r : kEngineLayouts)
        if (r.layout == layout) row = r;
    v.cylinders = row.cylinders;
    // Every layout here fires evenly in crank angle; what differs is which bank hears it.
    for (int i = 0; i < v.cylinders; ++i)
        v.firing[size_t(i)] = {720.0f * float(i) / float(v.cylinders), row.bank[size_t(i)]};
    return v;
}

} // namespace sound
