/*
 * Polls the profile store each frame, so the banner comes and goes with the store's notice and
 * needs no call from elsewhere.
 */
#include "menus/SaveNotice.h"

void SaveNotice::onFrame() {
    const host::ProfileStore& profile = host().profile();
    const std::string notice = profile.saveNotice();
    if (host::GameObject* b = banner.get()) {
        b->setActive(!notice.empty());
        if (auto* image = b->getComponent<host::Image>())
            image->color = profile.saveFailing() ? troubleColor : noteColor;
    }
    if (host::Text* t = message.get()) t->text = notice;
    // An offer of export alone is not enough: the button also needs a notice to go with.
    if (host::GameObject* e = exportButton.get()) e->setActive(!notice.empty() && profile.offersExport());
}

void SaveNotice::ExportSave() {
    host().profile().exportSave();
}

void SaveNotice::remapRefs(const host::CloneMap& map) {
    map(banner);
    map(message);
    map(exportButton);
}
