// Streaks of speed at the sides of the race view: thin white lines running out from
// the road's vanishing point towards the screen's edges, showing above kFrom and
// strongest at kFull, each drawn afresh every few frames so they flicker past like
// close scenery. Kept off the middle (the road ahead) and the bottom (the cluster).
// Drawn as UI lines (host::Polyline) on its object, which covers the view.
#pragma once

#include <array>
#include <cstdint>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class Car;

namespace content {

class SpeedLines : public host::ComponentOf<SpeedLines> {
public:
    static constexpr float kFrom = 33.0f; ///< m/s (120 km/h): none slower
    static constexpr float kFull = 55.0f; ///< m/s (200 km/h): at their strongest
    static constexpr int kStreaks = 14;
    static constexpr float kAlpha = 0.42f; ///< of a streak's outer end at full strength

    /// The vanishing point, as fractions of the object's rectangle ((0, 0) bottom left).
    host::Vec2 centre{0.5f, 0.6f};
    /// 0 (none) to 1, from the player's speed; set every frame.
    float strength = 0.0f;

    /// Strength at `speed` m/s.
    static float strengthAt(float speed);

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    struct Streak {
        float angle = 0.0f;               ///< radians, 0 towards the right, counter-clockwise
        float cosine = 1.0f, sine = 0.0f; ///< of angle
        float from = 0.0f, to = 0;        ///< distance from the vanishing point, half view heights
        int life = 0;                     ///< frames left before it is drawn afresh
    };
    void reroll(Streak& s);
    float random01();
    /// Lays streak i's strokes out (points and widths) for a view of this width / height.
    void place(host::Polyline& lines, int i, float ratio) const;

    host::Ref<Car> player_;
    std::array<Streak, kStreaks> streaks_{};
    std::uint32_t seed_ = 0x2545F491u;
    // What the strokes were laid out for: a streak's points stay until it is drawn
    // afresh, or the view's shape or the vanishing point moves; only the colours follow
    // the speed every frame.
    float laidRatio_ = 0.0f;
    host::Vec2 laidCentre_;
};

} // namespace content
