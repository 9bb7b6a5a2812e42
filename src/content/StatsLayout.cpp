#include "content/StatsLayout.h"

#include <algorithm>
#include <cmath>

#include "career/PlayerStats.h"
#include "data/CarTable.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"

namespace content {

float StatsLayout::BadgeBox(float scaleX, float scaleY, float slotW, float slotH) {
    const float sx = std::fabs(scaleX) > 1e-3f ? std::fabs(scaleX) : 1.0f;
    const float sy = std::fabs(scaleY) > 1e-3f ? std::fabs(scaleY) : 1.0f;
    return std::min(slotW / sx, slotH / sy);
}

std::string StatsLayout::ProfileCarName(const host::ProfileStore& profile) {
    const CarRow* row = CarTable::find(profile.readInt(ProfileKeys::carNumber, -1));
    if (!row || row->carNumber == -1) return "No car yet";
    return std::string(row->displayName);
}

void StatsLayout::onBegin() {
    // The panel is built hidden when no car had been placed yet in this run (no white
    // box for a badge without a picture); the first screen of a run places its car only
    // after that, so once the stats have chosen a real brand's badge it shows.
    host::Image* badge = logo.get();
    const PlayerStats::Logo* brand = PlayerStats::FindLogo(InstantitiatePlayer::carBrand);
    if (badge && badge->picture && brand && !brand->picture.empty()) badge->color.a = 1.0f;
}

void StatsLayout::onFrame() {
    float nameLeft = left;
    bool badgeShown = false;
    if (host::Image* badge = logo.get())
        if (auto* rect = badge->gameObject().getComponent<host::UiRect>()) {
            const host::Vec3 s = badge->gameObject().transform().localScale();
            const float box = BadgeBox(s.x, s.y, slotWidth, slotHeight);
            const float width = box * std::fabs(s.x);
            if (rect->size().x != box || rect->size().y != box) rect->setSize({box, box});
            const host::Vec2 at{left + width * 0.5f, rect->anchoredPosition().y};
            if (rect->anchoredPosition().x != at.x) rect->setAnchoredPosition(at);
            badgeShown = badge->picture && badge->color.a > 0.01f;
            if (badgeShown) nameLeft = left + width + gap;
        }
    if (host::UiRect* r = name.get()) {
        // The stats component names the car standing in the screen; without one (or
        // the placeholder's blank name) and without a badge, the profile says.
        if (auto* t = r->gameObject().getComponent<host::Text>())
            if (!badgeShown && (t->text.find_first_not_of(' ') == std::string::npos || t->text == written_)) {
                written_ = ProfileCarName(host().profile());
                if (t->text != written_) t->text = written_;
            }
        const float width = std::max(right - nameLeft, 1.0f);
        if (r->size().x != width) r->setSize({width, r->size().y});
        const host::Vec2 at{nameLeft + width * 0.5f, r->anchoredPosition().y};
        if (r->anchoredPosition().x != at.x) r->setAnchoredPosition(at);
    }
}

void StatsLayout::remapRefs(const host::CloneMap& map) {
    map(logo);
    map(name);
}

} // namespace content
