// The results' telemetry chart, one tap away: speed and RPM against time for both cars
// of the race just run, gear changes marked and the green window shaded, from the race's
// recording re-run headless (so the traces are the race's own, step by step).
#pragma once

#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class ChartPanel;

class TelemetryView : public host::ComponentOf<TelemetryView> {
public:
    /// The overlay holding the chart and its CLOSE button; hidden until opened.
    host::Ref<host::GameObject> overlay;
    host::Ref<ChartPanel> panel;
    /// Hidden while the chart is open.
    std::vector<host::Ref<host::GameObject>> hideWhileOpen;
    /// Greyed out when there is no recording of the last race.
    host::Ref<host::Button> openButton;
    bool mph = false;
    bool open = false;

    void Open();
    void Close();
    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    /// Which of the hidden objects were shown, to show just those again.
    std::vector<char> wasActive_; // a byte each: vector<bool>'s bit code is 1 KB of the browser download
};
