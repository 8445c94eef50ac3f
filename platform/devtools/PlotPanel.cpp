/*
 * Draws the plot window and, through it, changes LivePlots: the slider sets the shared time span
 * and the small button removes a channel. For each channel, DrawGraph finds the first sample
 * inside the span by binary search, prints the newest values, then scales and draws the lines.
 * Samples are read in place from the ring, so a graph costs no copy and its vertical scale follows
 * only what is visible.
 */
#include "platform/devtools/PlotPanel.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/devtools/LivePlots.h"

namespace platform {

namespace {

constexpr float kGraphHeight = 90.0f;
const ImU32 kColumnColors[SampleRing::kMaxColumns] = {IM_COL32(255, 110, 90, 255), IM_COL32(110, 220, 110, 255),
                                                      IM_COL32(100, 160, 255, 255), IM_COL32(235, 235, 235, 255)};

struct Range {
    double lo = 0.0, hi = 0.0;
};

// Starts with lo above hi, so a range with no finite sample is recognised afterwards and becomes
// -1..1. A constant 5 becomes 4..6. Either way hi - lo stays above zero for the division in
// DrawGraph.
Range RangeOf(const SampleRing& ring, std::size_t first) {
    Range r{HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = first; i < ring.size(); ++i)
        for (int c = 0; c < ring.columns(); ++c) {
            const double v = ring.value(i, c);
            if (!std::isfinite(v)) continue;
            r.lo = std::min(r.lo, v);
            r.hi = std::max(r.hi, v);
        }
    if (r.lo > r.hi) r = {-1.0, 1.0};
    // A flat value sits in the middle rather than on an edge.
    if (r.hi - r.lo < 1e-9) r = {r.lo - 1.0, r.hi + 1.0};
    return r;
}

}  // namespace

void PlotPanel::Draw(LivePlots& plots, double now) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // 430 is the window's width of 420 plus a margin of 10: in a work area 1920 wide from x 0, the
    // window spans 1490 to 1910. Position and size apply on first use only, so a window moved by
    // the user stays put.
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x - 430, view->WorkPos.y + 10),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 320), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Plots")) {
        float window = plots.window();
        if (ImGui::SliderFloat("seconds", &window, LivePlots::kMinWindow, LivePlots::kMaxWindow, "%.0f"))
            plots.setWindow(window);
        if (plots.channels().empty()) ImGui::TextDisabled("Plot a number from the inspector.");
        for (std::size_t i = 0; i < plots.channels().size(); ++i) {
            const PlotChannel& channel = *plots.channels()[i];
            // Every row has a button labelled "x", so the channel's address tells them apart, and
            // it stays the same when rows above are removed.
            ImGui::PushID(&channel);
            const bool remove = ImGui::SmallButton("x");
            ImGui::SameLine();
            ImGui::TextUnformatted(channel.label().c_str());
            if (!channel.target()) {
                ImGui::SameLine();
                ImGui::TextDisabled("(gone)");
            }
            DrawGraph(channel, now - plots.window(), now);
            ImGui::PopID();
            // Acted on only after the graph is drawn and the ID popped, because channel refers
            // into the list. The loop then ends, as the list has changed under its index.
            if (remove) {
                plots.Remove(i);
                break;
            }
        }
    }
    ImGui::End();
}

void PlotPanel::DrawGraph(const PlotChannel& channel, double from, double to) {
    const SampleRing& ring = channel.samples();
    const std::size_t first = ring.FirstAtOrAfter(from);
    if (first < ring.size()) {
        const std::size_t last = ring.size() - 1;
        for (int c = 0; c < ring.columns(); ++c) {
            ImGui::PushStyleColor(ImGuiCol_Text, kColumnColors[c]);
            // Several columns are named by their last letter (".x", ".r").
            if (ring.columns() > 1 && c < int(channel.columnNames().size()))
                ImGui::Text("%c %.4g", channel.columnNames()[std::size_t(c)].back(), ring.value(last, c));
            else
                ImGui::Text("%.4g", ring.value(last, c));
            ImGui::PopStyleColor();
            if (c + 1 < ring.columns()) ImGui::SameLine();
        }
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 50.0f);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + kGraphHeight), IM_COL32(20, 22, 28, 220));
    // Draw-list calls do not move the layout cursor, so this reserves the graph's space. It comes
    // before the early return so that a channel without recent samples keeps its empty box.
    ImGui::Dummy(ImVec2(width, kGraphHeight));
    if (first >= ring.size() || to <= from) return;
    const Range r = RangeOf(ring, first);
    const auto x = [&](double t) { return origin.x + float((t - from) / (to - from)) * width; };
    const auto y = [&](double v) { return origin.y + kGraphHeight - float((v - r.lo) / (r.hi - r.lo)) * kGraphHeight; };
    // About two points a pixel: more samples than that are skipped over.
    const std::size_t count = ring.size() - first;
    // The width is at least 50, so the divisor is at least 100. At width 400, 3600 samples give
    // 3600 / 800 = 4, and 600 samples give 0, raised to 1 so that the loop below advances.
    const std::size_t stride = std::max<std::size_t>(1, count / std::size_t(width * 2.0f));
    for (int c = 0; c < ring.columns(); ++c)
        for (std::size_t i = first + stride; i < ring.size(); i += stride) {
            const double a = ring.value(i - stride, c), b = ring.value(i, c);
            // A segment with a non-finite end is left out, which shows as a break in the line.
            if (!std::isfinite(a) || !std::isfinite(b)) continue;
            draw->AddLine(ImVec2(x(ring.time(i - stride)), y(a)), ImVec2(x(ring.time(i)), y(b)), kColumnColors[c],
                          1.5f);
        }
    char scale[64];
    std::snprintf(scale, sizeof scale, "%.4g .. %.4g", r.lo, r.hi);
    draw->AddText(ImVec2(origin.x + 4, origin.y + 2), IM_COL32(180, 180, 180, 255), scale);
}

}  // namespace platform
