// What the map tells the player beyond the buttons: the race distance chosen, and one
// notice when something needs their attention (a saved profile that could not be
// read, no car yet, a car of the wrong tier for the story ladder).
#pragma once

#include <string>

#include "host/Host.h"

class MapNotices : public host::ComponentOf<MapNotices> {
public:
    /// Shows the distance the next casual race runs over.
    host::Ref<host::Text> distanceText;
    /// Shows the most pressing notice, or nothing.
    host::Ref<host::Text> noticeText;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// The notice for the profile as it stands ("" when all is well).
    static std::string Notice(const host::ProfileStore& profile);
    /// "1/4 MILE (402 m)" or "1/2 MILE (804 m)" for a distance in metres.
    static std::string DistanceLabel(double metres);
};
