#include "career/LoanerNote.h"

#include "data/CarTable.h"
#include "profile/ProfileKeys.h"

std::string LoanerNote::Note(const host::ProfileStore& profile, bool ownCar) {
    // No car bought: the placement puts the placeholder of car number -1 on the line.
    const std::int32_t number = profile.readInt(ProfileKeys::carNumber, -1);
    if (number == -1) return "Loaner car";
    const CarRow* row = CarTable::find(number);
    return ownCar && row ? std::string(row->displayName) : std::string();
}

void LoanerNote::onBegin() {
    const std::string note = Note(host().profile(), namesOwnCar);
    if (host::Text* t = text.get())
        if (prefix.empty() || !note.empty()) t->text = prefix + note;
}

void LoanerNote::remapRefs(const host::CloneMap& map) {
    map(text);
}
