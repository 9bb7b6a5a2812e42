// Sounds made in code: the engine loop every car plays and the background music.
// Platform-free and deterministic; each clip is synthesised once and shared.
#pragma once

#include <memory>

#include "host/Audio.h"

/// Engine loop of a V8 at about 1400 RPM when played at pitch 1 (a car's pitch rule
/// gives 0.8 at 1000 RPM and 3.05 at 5500 RPM). Loops seamlessly.
std::shared_ptr<const host::AudioClip> engineLoopClip();
/// The background music: a calm 32 s loop of chords, bass and drums. Loops seamlessly.
std::shared_ptr<const host::AudioClip> musicLoopClip();

/// Uncached synthesis behind the two clips above (tests and tools).
host::AudioClip makeEngineLoop();
host::AudioClip makeMusicLoop();

/// RPM the engine loop sounds like at pitch 1, and its firing frequency in Hz.
inline constexpr double kEngineLoopRpm = 1400.0;
inline constexpr int kEngineCylinders = 8;
inline constexpr double kEngineFiringHz = kEngineLoopRpm / 60.0 * kEngineCylinders / 2.0;
