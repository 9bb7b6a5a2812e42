#include "content/SpeedLines.h"

#include <algorithm>
#include <cmath>

#include "host/Host.h"
#include "vehicle/Car.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265f;
/// Parts of the view a streak runs in, by angle from the vanishing point (radians):
/// the left and the right, up to the upper corners; never straight up nor down.
struct Sector {
    float from, to;
};
constexpr Sector kSectors[] = {{-0.2f, 0.75f}, {kPi - 0.75f, kPi + 0.2f}};
constexpr int kSegments = 3; ///< pieces along a streak, fainter towards the middle
} // namespace

float SpeedLines::strengthAt(float speed) {
    if (!(speed > kFrom)) return 0.0f; // slower, or no reading
    return std::clamp((speed - kFrom) / (kFull - kFrom), 0.0f, 1.0f);
}

float SpeedLines::random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ & 0xFFFFFFu) / 16777216.0f;
}

void SpeedLines::reroll(Streak& s) {
    const Sector& sector = kSectors[random01() < 0.5f ? 0 : 1];
    s.angle = sector.from + (sector.to - sector.from) * random01();
    s.cosine = std::cos(s.angle);
    s.sine = std::sin(s.angle);
    s.from = 0.75f + random01() * 0.5f;
    s.to = s.from + 0.35f + random01() * 0.6f;
    s.life = 2 + int(random01() * 5.0f);
}

void SpeedLines::place(host::Polyline& lines, int i, float ratio) const {
    const Streak& s = streaks_[size_t(i)];
    const float c = s.cosine / ratio, d = s.sine;
    for (int k = 0; k < kSegments; ++k) {
        host::Polyline::Stroke& st = lines.strokes[size_t(i * kSegments + k)];
        const float r0 = s.from + (s.to - s.from) * float(k) / kSegments;
        const float r1 = s.from + (s.to - s.from) * float(k + 1) / kSegments;
        // Half view heights to fractions of the rectangle.
        st.points.resize(2);
        st.points[0] = {centre.x + c * r0 * 0.5f, centre.y + d * r0 * 0.5f};
        st.points[1] = {centre.x + c * r1 * 0.5f, centre.y + d * r1 * 0.5f};
        st.width = 1.5f + float(k) * 0.8f;
    }
}

void SpeedLines::onFrame() {
    auto* lines = gameObject().getComponent<host::Polyline>();
    if (!lines) return;
    if (!player_) {
        host::GameObject* o = host().findWithTag("Player");
        player_ = o ? o->getComponent<Car>() : nullptr;
    }
    const Car* car = player_.get();
    strength = car ? strengthAt(float(car->GetVelocity())) : 0.0f;
    if (!(strength > 0.0f)) {
        lines->strokes.clear();
        return;
    }
    const auto* rect = gameObject().getComponent<host::UiRect>();
    const float ratio = rect && rect->size().y > 0.0f ? rect->size().x / rect->size().y : 16.0f / 9.0f;
    const size_t count = size_t(kStreaks * kSegments);
    const bool layAll = lines->strokes.size() != count || !(ratio == laidRatio_) ||
                        !(centre.x == laidCentre_.x) || !(centre.y == laidCentre_.y);
    if (layAll) {
        lines->strokes.resize(count);
        laidRatio_ = ratio;
        laidCentre_ = centre;
    }
    // Fainter towards the middle: each piece's alpha, the same for every streak.
    float alpha[kSegments];
    for (int k = 0; k < kSegments; ++k) alpha[k] = kAlpha * strength * float(k + 1) / kSegments;
    for (int i = 0; i < kStreaks; ++i) {
        Streak& s = streaks_[size_t(i)];
        const bool fresh = --s.life <= 0;
        if (fresh) reroll(s);
        if (fresh || layAll) place(*lines, i, ratio);
        for (int k = 0; k < kSegments; ++k)
            lines->strokes[size_t(i * kSegments + k)].color = {1.0f, 1.0f, 1.0f, alpha[k]};
    }
}

void SpeedLines::remapRefs(const host::CloneMap& map) {
    map(player_);
}

} // namespace content
