/*
 * Opens a chart of the last race over the results and puts them back on closing. Open re-runs the
 * recording, gives up unless the outcome matches, then saves and hides the listed objects before
 * filling the panel; Close restores them from those saved states.
 */
#include "replay/TelemetryView.h"

#include "host/GameObject.h"
#include "race/RaceRecording.h"
#include "replay/ChartPanel.h"
#include "replay/ChartSeries.h"
#include "replay/ReplayRun.h"

void TelemetryView::onBegin() {
    if (host::GameObject* o = overlay.get()) o->setActive(false);
    if (host::Button* b = openButton.get()) b->interactable = RaceRecording::last.complete;
}

void TelemetryView::Open() {
    ChartPanel* p = panel.get();
    if (open || !p || !RaceRecording::last.complete) return;
    const RaceRecording& replay = RaceRecording::last;
    // The run is local, as the chart is built from it once within this call; the samples are kept
    // to supply the traces.
    const ReplayRun run = ReplayRun::Of(replay, true);
    if (!run.Reproduces(replay)) return;
    open = true;
    wasActive_.clear();
    for (auto& r : hideWhileOpen) {
        host::GameObject* o = r.get();
        // Empty references get an entry too, keeping the indices aligned for Close.
        wasActive_.push_back(o && o->activeSelf());
        if (o) o->setActive(false);
    }
    if (host::GameObject* o = overlay.get()) o->setActive(true);
    p->Show(ChartSeries::TelemetryChart(run, replay, ChartUnits{mph}));
}

void TelemetryView::Close() {
    if (!open) return;
    open = false;
    if (host::GameObject* o = overlay.get()) o->setActive(false);
    for (std::size_t k = 0; k < hideWhileOpen.size(); ++k)
        if (host::GameObject* o = hideWhileOpen[k].get())
            o->setActive(k < wasActive_.size() && wasActive_[k]);
}

void TelemetryView::remapRefs(const host::CloneMap& map) {
    map(overlay);
    map(panel);
    for (auto& r : hideWhileOpen) map(r);
    map(openButton);
}
