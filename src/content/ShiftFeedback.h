// Feedback on each up-shift the player makes, at the moment of the press: "PERFECT
// SHIFT" with a short flash and a kick of the camera when the cluster showed green, a
// quieter "GOOD" below the window and "LATE" past it. Only presses the gearbox took
// count (a press in top gear or on the line shows nothing). It reads the same flag the
// race counts perfect shifts by (Cluster::shiftGreen) and changes nothing of the race.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class Cluster;

namespace content {

class RaceCamera;

class ShiftFeedback : public host::ComponentOf<ShiftFeedback> {
public:
    enum class Grade { None, Good, Perfect, Late };

    host::Ref<Cluster> cluster;
    host::Ref<RaceCamera> camera;
    /// The popup's text and the full-screen flash.
    host::Ref<host::Text> popup;
    host::Ref<host::Image> flash;

    /// The grade of a shift at `rpm` for a car whose ideal shift speed is `bestRPM`, when
    /// the light showed green (`green`) or not.
    static Grade GradeOf(std::int32_t rpm, std::int32_t bestRPM, bool green, std::int32_t spacingRPM);
    static const char* TextOf(Grade g);

    /// Bound to the shift-up button's press, after the race's own relay.
    void PlayerPressedShiftUp();

    /// The last grade shown, and the game seconds since it showed.
    Grade shown = Grade::None;
    float shownFor = 0.0f;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    void show(Grade g);
    Grade pending_ = Grade::None;
    std::int32_t gearBefore_ = 0;
    float pendingFor_ = 0.0f;
};

} // namespace content
