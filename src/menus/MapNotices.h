// What the map tells the player beyond the buttons: the race distance chosen (in words
// and on its button), what a casual win pays, and one notice when something needs
// their attention (a saved profile that could not be read, no car yet, a car of the
// wrong tier for the story ladder).
#pragma once

#include <string>

#include "host/Host.h"

class MapNotices : public host::ComponentOf<MapNotices> {
public:
    /// Shows the distance the next casual race runs over.
    host::Ref<host::Text> distanceText;
    /// Shows the most pressing notice, or nothing.
    host::Ref<host::Text> noticeText;
    /// The two distance buttons: the chosen one wears `chosenColor`, the other `otherColor`.
    host::Ref<host::Button> quarterMileButton, halfMileButton;
    host::Color chosenColor = host::Color::white(), otherColor = host::Color::white();
    /// What a win pays on Easy, Medium and Hard over the chosen distance ("WIN $500").
    host::Ref<host::Text> easyPrize, mediumPrize, hardPrize;
    /// Beside the race buttons, while there is no car: what the player races instead.
    host::Ref<host::Text> loanerText;

    /// The loaner car's hint for the profile as it stands ("" once a car is owned).
    static std::string LoanerHint(const host::ProfileStore& profile);

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// The notice for the profile as it stands ("" when all is well).
    static std::string Notice(const host::ProfileStore& profile);
    /// "1/4 MILE (402 m)" or "1/2 MILE (804 m)" for a distance in metres.
    static std::string DistanceLabel(double metres);
};
