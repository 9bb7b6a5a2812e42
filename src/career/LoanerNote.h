// Says which car the player drives on a race or results screen: "Loaner car" while no
// car has been bought (the race then runs with the placeholder car, which pays as a
// tier-0 car), the model's name otherwise (or nothing, for screens that show the name
// elsewhere).
#pragma once

#include <string>

#include "host/Host.h"

class LoanerNote : public host::ComponentOf<LoanerNote> {
public:
    host::Ref<host::Text> text;
    /// Whether an owned car is named too; off: only the loaner is.
    bool namesOwnCar = false;
    /// Put before a note that is not empty ("YOU – "); the text keeps what it had otherwise.
    std::string prefix;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;

    /// "Loaner car", the current car's name, or "" (see namesOwnCar).
    static std::string Note(const host::ProfileStore& profile, bool namesOwnCar);
};
