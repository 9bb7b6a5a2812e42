// The notice about saving shown on top of every screen: while the profile store has
// something to say (a save that failed, progress taken up from another tab) its banner
// shows the message, with an EXPORT SAVE button when a file the player keeps is the way
// to keep the progress (browser storage full). Hidden the rest of the time.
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

    void onFrame() override;
    /// Bound to the export button: hands the profile to the player as a file.
    void ExportSave();

    void remapRefs(const host::CloneMap& map) override;
};
