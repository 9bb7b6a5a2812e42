// The notice about saving shown on top of every screen: while the profile store has
// something to say its banner shows the message, in the warning colour while saves fail
// and in a calm one for a note (progress taken up from another tab), with an EXPORT
// SAVE button when a file the player keeps is the way to keep the progress (browser
// storage full). Hidden the rest of the time.
#pragma once

#include "host/Host.h"

class SaveNotice : public host::ComponentOf<SaveNotice> {
public:
    /// The banner, shown only while there is a notice.
    host::Ref<host::GameObject> banner;
    /// The message in the banner.
    host::Ref<host::Text> message;
    /// The export button's object, shown only when the store offers an export.
    host::Ref<host::GameObject> exportButton;
    /// The banner's colour while saves fail, and for a note (progress taken up from another tab).
    host::Color troubleColor = host::Color::rgba8(230, 70, 60);
    host::Color noteColor = host::Color::rgba8(44, 50, 66);

    void onFrame() override;
    /// Bound to the export button: hands the profile to the player as a file.
    void ExportSave();

    void remapRefs(const host::CloneMap& map) override;
};
