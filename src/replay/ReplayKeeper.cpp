#include "replay/ReplayKeeper.h"

#include "host/Host.h"
#include "race/RaceRecording.h"
#include "replay/ReplayLibrary.h"

void ReplayKeeper::onBegin() {
    host::Host& h = host();
    const RaceRecording& race = RaceRecording::last;
    if (host::Text* t = bestText.get()) t->text.clear();
    if (!race.complete || race.startStep == lastKeptStart) return;
    lastKeptStart = race.startStep;
    ReplayLibrary lib = ReplayLibrary::Load(h, h.replayStore());
    newBest = lib.Add(race);
    lib.Save(h.replayStore());
    kept = true;
    if (host::Text* t = bestText.get()) t->text = newBest ? "NEW BEST RUN" : "";
}
