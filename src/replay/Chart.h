// A chart as data: its axes (with units), the lines, shaded bands and marks on it,
// and the ticks an axis gets. The dyno, the gearing chart and the telemetry chart are
// each built as one (replay/ChartSeries) and drawn by ChartPanel with the UI renderer.
#pragma once

#include <string>
#include <vector>

#include "host/Math.h"

struct Chart {
    struct Axis {
        std::string label; ///< with its unit: "RPM", "Torque N·m"
        double lo = 0.0, hi = 1.0;
        bool shown = true;
    };
    /// A line in data units along x and the axis it is measured on (0 left, 1 right).
    struct Series {
        std::vector<double> x, y;
        host::Color color = host::Color::white();
        float width = 4.0f; ///< UI pixels
        float dash = 0.0f;  ///< UI pixels; 0 whole
        int axis = 0;
        std::string legend; ///< "" for none
    };
    /// A shaded span: across x from lo to hi (`vertical`), or across the axis's values.
    struct Band {
        double lo = 0.0, hi = 0.0;
        bool vertical = false;
        int axis = 0;
        host::Color color = host::Color::white();
        std::string label;
    };
    /// A short mark at (x, y on `axis`) with a text beside it (a gear change, a shift point).
    struct Mark {
        double x = 0.0, y = 0.0;
        int axis = 0;
        host::Color color = host::Color::white();
        std::string text;
        bool tick = true; ///< a short upright stroke at the point; else the text alone
    };

    std::string title;
    Axis x, left, right;
    std::vector<Series> series;
    std::vector<Band> bands;
    std::vector<Mark> marks;
    /// Lines of text under the title (the predictions).
    std::vector<std::string> notes;

    /// Tick values of an axis: round steps (1, 2 or 5 times a power of ten) giving about
    /// `wanted` ticks from lo to hi, both ends included where they fall on a step.
    static std::vector<double> Ticks(double lo, double hi, int wanted = 5);
    /// The text of a tick value on an axis whose step is `step` (no needless decimals).
    static std::string TickText(double value, double step);
    /// An axis range from `lo` to `hi` rounded outwards to the ticks' step.
    static Axis Fit(std::string label, double lo, double hi, int wanted = 5);
};
