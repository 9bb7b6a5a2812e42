#include "replay/TimeTrial.h"

#include <memory>

#include "data/CarTable.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "race/RaceRecording.h"
#include "replay/ChartSeries.h"
#include "replay/ReplayLibraryFile.h"
#include "state/CrossScreen.h"

namespace {
/// The best run of the current car over the chosen distance, if one is kept.
std::shared_ptr<const RaceRecording> bestRun(host::Host& h) {
    const CarRow* row = CarTable::find(h.profile().readInt(ProfileKeys::carNumber, -1));
    if (!row) return nullptr;
    const ReplayLibrary& lib = ReplayLibraryFile::shared().Read(h, h.replayStore());
    const RaceRecording* best = lib.BestFor(row->templateName, CrossScreen::levelMenu.length);
    return best ? std::make_shared<const RaceRecording>(*best) : nullptr;
}
} // namespace

void TimeTrial::onBegin() {
    RaceRecording::timeTrialGhost.reset();
    lastCar_ = -2; // read the replays again: the race just run may have set a new best
}

void TimeTrial::onFrame() {
    host::Host& h = host();
    const std::int32_t car = h.profile().readInt(ProfileKeys::carNumber, -1);
    // The replays are read again only when the car or the distance changes.
    if (car != lastCar_ || CrossScreen::levelMenu.length != lastLength_) {
        lastCar_ = car;
        lastLength_ = CrossScreen::levelMenu.length;
        const std::shared_ptr<const RaceRecording> best = bestRun(h);
        available_ = best != nullptr;
        text_ = best ? "TIME TRIAL  " + ChartSeries::Seconds(ReplayLibrary::Measure(*best))
                     : "TIME TRIAL: NO BEST RUN";
    }
    if (host::Button* b = button.get()) b->interactable = available_;
    if (host::Text* t = caption.get()) t->text = text_;
}

void TimeTrial::StartTimeTrial() {
    host::Host& h = host();
    std::shared_ptr<const RaceRecording> best = bestRun(h);
    if (!best) return; // nothing to race against: the button says so
    RaceRecording::timeTrialGhost = std::move(best);
    h.loadScreen("CasualRace");
}
