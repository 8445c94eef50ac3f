#pragma once

namespace platform {

class LivePlots;
class PlotChannel;

// The plotted values over the last seconds, one graph per channel with a line per column, drawn from
// the channels' rings without copying them.
class PlotPanel {
public:
    void Draw(LivePlots& plots, double now);

private:
    static void DrawGraph(const PlotChannel& channel, double from, double to);
};

}  // namespace platform
