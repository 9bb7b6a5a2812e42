// Keeps the race just run among the replays when its results show (the last 10 and each
// personal best: replay/ReplayLibrary), and says when it set a new best run for its car
// and distance. On the results screen; it changes nothing of the results themselves.
#pragma once

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class ReplayKeeper : public host::ComponentOf<ReplayKeeper> {
public:
    /// Shows "NEW BEST RUN" when the race beat the best kept for its car and distance.
    host::Ref<host::Text> bestText;
    /// This visit's race was kept / set a new best.
    bool kept = false, newBest = false;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override { map(bestText); }

    /// Which recording was kept last, so a race is kept once however often its results show.
    static inline std::int64_t lastKeptStart = -1;
};
