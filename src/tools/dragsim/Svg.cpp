/*
 * Builds a chart as one SVG string and can write it to a file. chartSvg first scans all series for
 * the largest time, speed and RPM, so that every car shares the same axes, and then draws the two
 * panels with one loop, each panel naming the Sample field it plots. Later elements paint over
 * earlier ones, so the grid comes before the curves and the curves before their gear dots.
 */
#include "Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dragsim {

namespace {

// One decimal is always printed, which the value labels below rely on when they cut off the last
// two characters.
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// Titles and legend names are free text; an unescaped < or & would break the SVG's XML.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A "nice" tick step (1, 2 or 5 times a power of ten) giving about `count` ticks.
double tickStep(double range, int count) {
    // Also catches NaN and an empty range, whose logarithm could not be used; the step of 1 keeps
    // the callers' divisions valid.
    if (!(range > 0.0)) return 1.0;
    const double raw = range / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    // Takes the first nice step not below the raw one. For 13.2 s and 10 ticks, raw is 1.32 and p
    // is 1, so 1 is too small and 2 is chosen.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10.0 * p;
}

constexpr double kWidth = 900, kLeft = 70, kRight = 20, kTop = 50, kPanel = 230, kGap = 50;

// The field is a pointer to member, which lets one drawing loop read either the speed or the RPM
// from a Sample.
struct Panel {
    double top;
    double maxValue;
    const char* label;
    int Sample::*field;
};

} // namespace

std::string chartSvg(const std::string& title, const std::vector<ChartSeries>& series) {
    double maxTime = 0.0;
    int maxSpeed = 0, maxRpm = 0;
    for (const ChartSeries& s : series)
        for (const Sample& p : s.samples) {
            maxTime = std::max(maxTime, p.time);
            maxSpeed = std::max(maxSpeed, p.speedKmh);
            maxRpm = std::max(maxRpm, p.rpm);
        }
    const double tStep = tickStep(maxTime, 10);
    // Rounds the axis end up to a whole tick: 13.2 s with a step of 2 gives 14. With no samples
    // the end is one step, so x() never divides by zero.
    const double tMax = std::max(tStep, std::ceil(maxTime / tStep) * tStep);
    const double plotW = kWidth - kLeft - kRight;
    const double height = kTop + 2 * kPanel + kGap + 60;
    auto x = [&](double t) { return kLeft + t / tMax * plotW; };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" +
                      num(height) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + num(kLeft) + "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" + escape(title) +
           "</text>\n";

    const Panel panels[] = {
        {kTop, static_cast<double>(maxSpeed), "speed km/h", &Sample::speedKmh},
        {kTop + kPanel + kGap, static_cast<double>(maxRpm), "RPM", &Sample::rpm},
    };
    for (const Panel& panel : panels) {
        const double vStep = tickStep(panel.maxValue, 5);
        const double vMax = std::max(vStep, std::ceil(panel.maxValue / vStep) * vStep);
        // SVG's y grows downwards, so the value is subtracted from the panel's bottom edge: 0 lies
        // on the bottom and vMax on the top.
        auto y = [&](double v) { return panel.top + kPanel - v / vMax * kPanel; };
        svg += "<g stroke=\"#ddd\">\n";
        // The small allowance keeps the last gridline when repeated adding of the step lands
        // slightly above vMax.
        for (double v = 0; v <= vMax + 1e-9; v += vStep)
            svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y(v)) + "\" x2=\"" + num(kLeft + plotW) +
                   "\" y2=\"" + num(y(v)) + "\"/>\n";
        for (double t = 0; t <= tMax + 1e-9; t += tStep)
            svg += "<line x1=\"" + num(x(t)) + "\" y1=\"" + num(panel.top) + "\" x2=\"" + num(x(t)) +
                   "\" y2=\"" + num(panel.top + kPanel) + "\"/>\n";
        svg += "</g>\n<g fill=\"#444\">\n";
        // The labels drop the decimal part by removing two characters, so "120.0" becomes "120".
        // The offset of 4 brings the text's middle level with its gridline.
        for (double v = 0; v <= vMax + 1e-9; v += vStep)
            svg += "<text x=\"" + num(kLeft - 6) + "\" y=\"" + num(y(v) + 4) + "\" text-anchor=\"end\">" +
                   num(v).substr(0, num(v).size() - 2) + "</text>\n";
        for (double t = 0; t <= tMax + 1e-9; t += tStep) {
            char label[16];
            // %g is used for times because their steps can be fractions: 0.5 stays "0.5" and 2
            // prints without a decimal point.
            std::snprintf(label, sizeof label, "%g", t);
            svg += "<text x=\"" + num(x(t)) + "\" y=\"" + num(panel.top + kPanel + 16) +
                   "\" text-anchor=\"middle\">" + label + "</text>\n";
        }
        svg += "<text x=\"" + num(kLeft) + "\" y=\"" + num(panel.top - 8) + "\" font-weight=\"bold\">" +
               panel.label + "</text>\n</g>\n";
        svg += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(panel.top) + "\" width=\"" + num(plotW) +
               "\" height=\"" + num(kPanel) + "\" fill=\"none\" stroke=\"#888\"/>\n";
        for (const ChartSeries& s : series) {
            if (s.samples.empty()) continue;
            std::string points;
            for (const Sample& p : s.samples) points += num(x(p.time)) + "," + num(y(p.*panel.field)) + " ";
            svg += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"1.5\" points=\"" +
                   points + "\"/>\n";
            // A dot at every gear change.
            for (size_t i = 1; i < s.samples.size(); ++i)
                if (s.samples[i].gear != s.samples[i - 1].gear)
                    svg += "<circle cx=\"" + num(x(s.samples[i].time)) + "\" cy=\"" +
                           num(y(s.samples[i].*panel.field)) + "\" r=\"2.5\" fill=\"" + s.colour + "\"/>\n";
        }
    }
    const double axisY = kTop + 2 * kPanel + kGap + 34;
    svg += "<text x=\"" + num(kLeft + plotW / 2) + "\" y=\"" + num(axisY) +
           "\" text-anchor=\"middle\" fill=\"#444\">time s (dots: gear changes)</text>\n";
    // The legend sits at the right end of the title line.
    double legendWidth = 0.0;
    // Text width is estimated at 7 units a character, plus 30 for the colour bar and spacing, so a
    // six-letter name takes 72. The drawing loop below must advance by the same amount for the
    // legend to end at the right margin.
    for (const ChartSeries& s : series) legendWidth += 30 + 7.0 * static_cast<double>(s.name.size());
    double legendX = kWidth - kRight - legendWidth;
    for (const ChartSeries& s : series) {
        svg += "<rect x=\"" + num(legendX) + "\" y=\"14\" width=\"14\" height=\"4\" fill=\"" + s.colour +
               "\"/>\n";
        svg += "<text x=\"" + num(legendX + 20) + "\" y=\"20\">" + escape(s.name) + "</text>\n";
        legendX += 30 + 7.0 * static_cast<double>(s.name.size());
    }
    svg += "</svg>\n";
    return svg;
}

std::string writeChartSvg(const std::string& path, const std::string& title,
                          const std::vector<ChartSeries>& series) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return "cannot write '" + path + "'";
    const std::string svg = chartSvg(title, series);
    const bool ok = std::fwrite(svg.data(), 1, svg.size(), f) == svg.size();
    // fclose stands first in the condition so that the file is closed even after a short write,
    // and an error from the final flush is reported too.
    if (std::fclose(f) != 0 || !ok) return "could not finish writing '" + path + "'";
    return "";
}

} // namespace dragsim
