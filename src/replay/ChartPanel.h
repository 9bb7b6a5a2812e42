// Draws a Chart inside its object's UI rectangle with the UI renderer: a dark panel,
// the title and notes on top, the plot with a faint grid, its lines (host::Polyline),
// shaded bands and marks, tick labels on each axis and the axes' names with their
// units, and a legend. Show() builds it anew; nothing changes from frame to frame.
// Sizes are UI pixels of a 720-high canvas: labels of 22 read at about 12 CSS pixels on
// a phone held in landscape.
#pragma once

#include "host/Component.h"
#include "host/Ref.h"
#include "replay/Chart.h"

namespace host {
class GameObject;
}

class ChartPanel : public host::ComponentOf<ChartPanel> {
public:
    /// Text size of ticks and legend, UI pixels; the title is larger.
    float fontSize = 22.0f;

    /// Replaces what the panel shows with `chart`.
    void Show(const Chart& chart);
    /// What it shows (empty before the first Show).
    const Chart& Shown() const { return shown_; }

    void remapRefs(const host::CloneMap& map) override { map(content_); }

private:
    Chart shown_;
    host::Ref<host::GameObject> content_;
};
