/*
 * When the results screen begins, hands the last recorded race to the thread's shared replays file
 * and shows whether it set a new best.
 */
#include "replay/ReplayKeeper.h"

#include "host/Host.h"
#include "race/RaceRecording.h"
#include "replay/ReplayLibraryFile.h"

void ReplayKeeper::onBegin() {
    host::Host& h = host();
    const RaceRecording& race = RaceRecording::last;
    if (host::Text* t = bestText.get()) t->text.clear();
    if (!race.complete || race.startStep == lastKeptStart) return;
    // Set before Keep, so a race that could not be kept is not tried again.
    lastKeptStart = race.startStep;
    kept = ReplayLibraryFile::shared().Keep(h, h.replayStore(), race, newBest);
    if (host::Text* t = bestText.get()) t->text = newBest ? "NEW BEST RUN" : "";
}
