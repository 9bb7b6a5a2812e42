/*
 * Turns a Chart into a tree of UI objects in one pass. Show stores the chart, destroys the content
 * of the previous call, then builds a new root holding the background, title and notes, and a plot
 * object inside margins derived from the font size. Bands, grid, series, marks and legend are then
 * added to the plot. Data values pass through fraction(), which gives a share of the axis:
 * polyline strokes take these shares directly, while labels and band images multiply them by the
 * plot's size in pixels.
 */
#include "replay/ChartPanel.h"

#include <algorithm>
#include <cmath>

#include "host/Host.h"
#include "host/Ui.h"

namespace {

using host::Color;
using host::Vec2;

constexpr Color kPanel = Color::rgba8(16, 18, 26, 238);
constexpr Color kGrid = Color::rgba8(255, 255, 255, 26);
constexpr Color kAxis = Color::rgba8(200, 206, 220, 200);
constexpr Color kText = Color::rgba8(236, 238, 244);
constexpr Color kDim = Color::rgba8(168, 176, 192);

// Maps a value to its share of the axis, so on an axis from 0 to 200 a value of 50 gives 0.25.
// Values off the axis are held just outside the plot, 300 giving 1.02, so a line leaves the frame
// slightly instead of running across the panel. It divides by the axis span, so hi must differ
// from lo.
double fraction(const Chart::Axis& a, double v) {
    const double f = (v - a.lo) / (a.hi - a.lo);
    return std::clamp(f, -0.02, 1.02);
}

} // namespace

void ChartPanel::Show(const Chart& chart) {
    host::Host& h = host();
    shown_ = chart;
    // The old content goes before the rectangle is looked up, so without a UiRect the panel ends
    // up blank while Shown() still returns the new chart.
    if (host::GameObject* old = content_.get()) h.destroy(*old);
    auto* rect = gameObject().getComponent<host::UiRect>();
    if (!rect) return;
    const Vec2 size = rect->size();
    host::GameObject& root = h.createUiObject("ChartContent", &gameObject(), {0, 0}, {0, 0}, size, {0, 0});
    // Everything drawn below hangs under this one object, and the reference lets the next Show
    // find and destroy it.
    content_ = &root;
    auto& back = root.addComponent<host::Image>();
    back.color = kPanel;
    back.cornerRadius = 16.0f;
    back.raycastTarget = false;

    const float fs = fontSize;
    // A small label's character advance as a share of the chart's font size (its words
    // are drawn at 0.85 of it, the bold face about 0.55 of that wide), and the plate
    // drawn under the legend, which lines cross.
    constexpr float kCharWidth = 0.5f;
    constexpr Color kPlate = Color::rgba8(16, 18, 24, 215);
    // Makes one line of text as a child of `parent`. Positions are in pixels from the parent's
    // lower left corner with y upwards, and `pivot` says which point of the box lies on `pos`: the
    // default centres it, {0, 0.5} starts it there.
    auto text = [&](host::GameObject* parent, Vec2 pos, Vec2 box, const std::string& s, float px, Color c,
                    host::Text::Align align, Vec2 pivot = {0.5f, 0.5f}) {
        host::GameObject& o = h.createUiObject("ChartText", parent, {0, 0}, pos, box, pivot);
        auto& t = o.addComponent<host::Text>();
        t.text = s;
        t.fontSize = px;
        t.color = c;
        t.align = align;
        return &t;
    };

    // The frame: title and notes on top, tick labels and axis names around the plot.
    // The axis names get a line of their own under the notes, so a long note (the dyno's
    // predictions) never runs into them.
    const float top = 18.0f + fs * 1.4f + static_cast<float>(chart.notes.size()) * fs * 1.2f + 14.0f + fs;
    // A shown axis gets room for its tick labels, which are boxes 3.4 font sizes wide: at size 22
    // the margin is 79.2 pixels. A hidden one keeps only a narrow edge.
    const float left = chart.left.shown ? fs * 3.6f : 24.0f;
    const float right = chart.right.shown ? fs * 3.6f : 24.0f;
    const float bottom = fs * 2.9f;
    const Vec2 plotAt{left, bottom};
    // The lower limit keeps the plot's size positive in a small panel, which matters because label
    // sizes are divided by it further down.
    const Vec2 plotSize{std::max(40.0f, size.x - left - right), std::max(40.0f, size.y - top - bottom)};

    text(&root, {size.x * 0.5f, size.y - 14.0f - fs * 0.7f}, {size.x - 40.0f, fs * 1.5f}, chart.title,
         fs * 1.25f, kText, host::Text::Align::Center);
    for (std::size_t i = 0; i < chart.notes.size(); ++i)
        text(&root,
             {size.x * 0.5f, size.y - 14.0f - fs * 1.4f - fs * 0.6f - static_cast<float>(i) * fs * 1.2f},
             {size.x - 40.0f, fs * 1.2f}, chart.notes[i], fs * 1.0f, Color::rgba8(255, 200, 120),
             host::Text::Align::Center);

    host::GameObject& plot = h.createUiObject("ChartPlot", &root, {0, 0}, plotAt, plotSize, {0, 0});
    const Chart::Axis* axes[2] = {&chart.left, &chart.right};

    // Bands first, under the lines.
    for (const Chart::Band& b : chart.bands) {
        // A vertical band is measured on the x axis and ignores its `axis`; otherwise any nonzero
        // index means the right axis, here as for series and marks.
        const Chart::Axis& a = b.vertical ? chart.x : *axes[b.axis ? 1 : 0];
        const float f0 = static_cast<float>(fraction(a, b.lo)), f1 = static_cast<float>(fraction(a, b.hi));
        // A band lying wholly beyond one end of its axis has both edges clamped to the same share,
        // so it has no extent and is dropped here together with its label.
        if (!(f1 > f0)) continue;
        const Vec2 pos = b.vertical ? Vec2{f0 * plotSize.x, 0.0f} : Vec2{0.0f, f0 * plotSize.y};
        const Vec2 box =
            b.vertical ? Vec2{(f1 - f0) * plotSize.x, plotSize.y} : Vec2{plotSize.x, (f1 - f0) * plotSize.y};
        host::GameObject& o = h.createUiObject("ChartBand", &plot, {0, 0}, pos, box, {0, 0});
        auto& img = o.addComponent<host::Image>();
        img.color = b.color;
        img.raycastTarget = false;
        if (!b.label.empty()) {
            // The label takes the band's own hue but at full opacity, since a faint fill colour
            // would leave the words hard to read.
            Color c = b.color;
            c.a = 1.0f;
            // Low in the band, clear of the legend along the top.
            if (b.vertical)
                text(&o, {box.x * 0.5f, fs * 0.7f}, {260.0f, fs * 1.2f}, b.label, fs * 0.85f, c,
                     host::Text::Align::Center);
            else {
                // Where no trace runs through it: the right end, else the left, else
                // between; the right end when the traces leave no room.
                const float w = fs * kCharWidth * static_cast<float>(b.label.size()) + fs * 0.6f;
                // The label's estimated width, half its height and its middle, all as shares of
                // the plot, so they compare directly with what fraction() returns for the samples.
                const float wf = w / plotSize.x, hf = fs * 0.6f / plotSize.y, yf = (f0 + f1) * 0.5f;
                auto clear = [&](float lo) {
                    for (const Chart::Series& sr : chart.series) {
                        const Chart::Axis& sa = *axes[sr.axis ? 1 : 0];
                        for (std::size_t k = 0; k < sr.x.size() && k < sr.y.size(); ++k) {
                            const double fx = fraction(chart.x, sr.x[k]), fy = fraction(sa, sr.y[k]);
                            if (fx >= lo && fx <= lo + wf && std::fabs(fy - yf) <= hf) return false;
                        }
                    }
                    return true;
                };
                float at = 1.0f - wf;
                for (float lo : {1.0f - wf, 0.01f, 0.25f, 0.5f, 0.75f - wf * 0.5f})
                    if (clear(lo)) {
                        at = lo;
                        break;
                    }
                text(&o, {at * box.x + w * 0.5f, box.y * 0.5f}, {w, fs * 1.2f}, b.label, fs * 0.85f, c,
                     host::Text::Align::Center);
            }
        }
    }

    // Stroke points are shares of the plot from 0 to 1, unlike the pixel positions given to
    // text(); widths and dashes stay in pixels.
    auto& lines = plot.addComponent<host::Polyline>();
    // Grid and ticks.
    const std::vector<double> xt = Chart::Ticks(chart.x.lo, chart.x.hi);
    // TickText needs the step to choose its decimals, and it is read back from the first two
    // ticks; with fewer than two there is no gap to measure, so 1 stands in.
    const double xs = xt.size() > 1 ? xt[1] - xt[0] : 1.0;
    for (double v : xt) {
        const float f = static_cast<float>(fraction(chart.x, v));
        lines.strokes.push_back({{{f, 0.0f}, {f, 1.0f}}, kGrid, 1.5f, 0.0f});
        text(&plot, {f * plotSize.x, -fs * 0.8f}, {120.0f, fs * 1.2f}, Chart::TickText(v, xs), fs, kDim,
             host::Text::Align::Center);
    }
    text(&root, {plotAt.x + plotSize.x * 0.5f, fs * 0.7f}, {plotSize.x, fs * 1.2f}, chart.x.label, fs, kText,
         host::Text::Align::Center);
    for (int side = 0; side < 2; ++side) {
        const Chart::Axis& a = *axes[side];
        if (!a.shown) continue;
        const std::vector<double> ticks = Chart::Ticks(a.lo, a.hi);
        const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
        for (double v : ticks) {
            const float f = static_cast<float>(fraction(a, v));
            // Only the left axis draws horizontal grid lines. The right axis has its own step, and
            // a second set would fall between the first.
            if (side == 0) lines.strokes.push_back({{{0.0f, f}, {1.0f, f}}, kGrid, 1.5f, 0.0f});
            // Labels stand 10 pixels clear of the plot. The pivot below puts the right edge of a
            // left-hand label there, and the left edge of a right-hand one.
            const float x = side == 0 ? -10.0f : plotSize.x + 10.0f;
            text(&plot, {x, f * plotSize.y}, {fs * 3.4f, fs * 1.2f}, Chart::TickText(v, step), fs, kDim,
                 side == 0 ? host::Text::Align::Right : host::Text::Align::Left,
                 {side == 0 ? 1.0f : 0.0f, 0.5f});
        }
        // The axis's name with its unit, above its tick labels.
        text(&root, {side == 0 ? plotAt.x : plotAt.x + plotSize.x, plotAt.y + plotSize.y + fs * 0.75f},
             {fs * 12.0f, fs * 1.2f}, a.label, fs, kText,
             side == 0 ? host::Text::Align::Left : host::Text::Align::Right,
             {side == 0 ? 0.15f : 0.85f, 0.5f});
        lines.strokes.push_back(
            {{{side == 0 ? 0.0f : 1.0f, 0.0f}, {side == 0 ? 0.0f : 1.0f, 1.0f}}, kAxis, 2.0f, 0.0f});
    }
    lines.strokes.push_back({{{0.0f, 0.0f}, {1.0f, 0.0f}}, kAxis, 2.0f, 0.0f});

    for (const Chart::Series& s : chart.series) {
        const Chart::Axis& a = *axes[s.axis ? 1 : 0];
        host::Polyline::Stroke stroke;
        stroke.color = s.color;
        stroke.width = s.width;
        stroke.dash = s.dash;
        // Points are paired up to the shorter of x and y, so surplus values in either are ignored.
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i)
            stroke.points.push_back(
                {static_cast<float>(fraction(chart.x, s.x[i])), static_cast<float>(fraction(a, s.y[i]))});
        lines.strokes.push_back(std::move(stroke));
    }
    for (const Chart::Mark& m : chart.marks) {
        const float fx = static_cast<float>(fraction(chart.x, m.x));
        const float fy = static_cast<float>(fraction(*axes[m.axis ? 1 : 0], m.y));
        // The stroke is 7% of the plot's height, centred on the point; a text beside it is raised
        // by 0.9 of the font size to stand clear of it.
        if (m.tick) lines.strokes.push_back({{{fx, fy - 0.035f}, {fx, fy + 0.035f}}, m.color, 3.0f, 0.0f});
        if (!m.text.empty())
            text(&plot, {fx * plotSize.x + 5.0f, fy * plotSize.y + (m.tick ? fs * 0.9f : 0.0f)},
                 {fs * 2.0f, fs}, m.text, fs * 0.8f, m.color, host::Text::Align::Left, {0.0f, 0.5f});
    }

    // Legend along the top of the plot, right-aligned, on a plate of its own so the
    // lines running under it do not cross its words.
    float legendWidth = 0.0f;
    // Each entry's width is its words, 1.8 font sizes for the swatch and its gap, and 0.6 between
    // entries: "torque" at size 22 takes 66 + 39.6 + 13.2 = 118.8 pixels. The layout loop below
    // uses the same terms, so change both together or the plate no longer fits.
    for (const Chart::Series& s : chart.series)
        if (!s.legend.empty())
            legendWidth += fs * kCharWidth * static_cast<float>(s.legend.size()) + fs * 1.8f + fs * 0.6f;
    if (legendWidth > 0.0f) {
        host::GameObject& plate =
            h.createUiObject("ChartLegendPlate", &plot, {0, 0}, {plotSize.x - 2.0f, plotSize.y - fs * 0.9f},
                             {std::min(legendWidth + fs * 0.2f, plotSize.x - 4.0f), fs * 1.5f}, {1.0f, 0.5f});
        auto& img = plate.addComponent<host::Image>();
        img.color = kPlate;
        img.cornerRadius = fs * 0.4f;
        img.raycastTarget = false;
    }
    float lx = plotSize.x - 8.0f;
    // Entries are placed from the right edge leftwards, so walking the series backwards makes the
    // legend read left to right in series order.
    for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
        if (it->legend.empty()) continue;
        const float w = fs * kCharWidth * static_cast<float>(it->legend.size()) + fs * 1.8f;
        host::GameObject& swatch = h.createUiObject(
            "ChartLegend", &plot, {0, 0}, {lx - w, plotSize.y - fs * 0.9f}, {fs * 1.2f, 5.0f}, {0, 0.5f});
        auto& sw = swatch.addComponent<host::Image>();
        sw.color = it->color;
        sw.raycastTarget = false;
        text(&plot, {lx - w + fs * 1.5f, plotSize.y - fs * 0.9f}, {w, fs * 1.1f}, it->legend, fs * 0.85f,
             kText, host::Text::Align::Left, {0.0f, 0.5f});
        lx -= w + fs * 0.6f;
    }
}
