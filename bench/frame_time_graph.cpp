/*
 * Builds an SVG graph of frame times as one string. ScaleFor maps the program clock to x and
 * milliseconds to y, each Draw step appends its elements through Append, and FrameTimeGraphSvg
 * calls them in painting order, so later elements cover earlier ones. Every step shares the same
 * Scale and frame list, and scene bands and percentile lines find each scene's extent by searching
 * the frames for its number. The y scale fits the counted frames, so longer frames are clamped to
 * the top edge and marked there separately.
 */
#include "bench/frame_time_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "bench/results_files.h"

namespace {

// Canvas size in SVG user units; the plot rectangle leaves margins for the title and legend above
// and for the tick labels below.
constexpr double Width = 1200, Height = 560;
constexpr double PlotLeft = 72, PlotRight = Width - 24, PlotTop = 78, PlotBottom = Height - 70;
constexpr const char* FrameColour = "#1f5fbf";
constexpr const char* GpuColour = "#9b59b6";
constexpr const char* MeasuredColour = "#6cbf6c";
constexpr const char* OffScaleColour = "#d01030";

// One percentile drawn per scene, with its dash pattern and a pointer to the FrameTimeFigures
// member it reads; the legend draws from the same table, so the two always match.
struct PercentileLine {
  const char* label;
  const char* colour;
  const char* dashes;
  double FrameTimeFigures::*value;
};
constexpr PercentileLine percentileLines[] = {
    {"p50", "#2a9d3a", "6 3", &FrameTimeFigures::p50Ms},
    {"p90", "#b08800", "6 3", &FrameTimeFigures::p90Ms},
    {"p99", "#e06000", "3 3", &FrameTimeFigures::p99Ms},
    {"p99.9", "#c0103a", "2 2", &FrameTimeFigures::p999Ms},
};

// A printf-style append through a 512-byte buffer; the clamp keeps a negative vsnprintf result
// from appending anything and cuts output longer than 511 characters to what fit.
void Append(std::string& svg, const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  svg.append(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

// 1, 2, 2.5 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
  // Example: rough 3.4 gives power 1 and step 5; rough 0.7 gives power 0.1, where no multiple up
  // to 5 reaches 0.7, so the result is 10 × 0.1 = 1.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 2.5, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

// Printable ASCII only, escaped: a name typed by the user must not break the file's XML.
std::string XmlText(const std::string& text) {
  std::string plain;
  // Bytes outside 0x20..0x7e, including every byte of a multi-byte UTF-8 character, become '?'
  // before escaping.
  for (unsigned char c : text) plain += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
  return HtmlEscape(plain);
}

// X maps clock milliseconds linearly onto the plot width, with x0 at the left edge and x1 at the
// right; Y clamps times above yMax to the top edge, so a long frame never leaves the plot.
struct Scale {
  double x0, x1, yMax;
  double X(double ms) const { return PlotLeft + (ms - x0) / (x1 - x0) * (PlotRight - PlotLeft); }
  double Y(double ms) const { return PlotBottom - std::min(ms, yMax) / yMax * (PlotBottom - PlotTop); }
};

Scale ScaleFor(std::span<const FrameRecord> frames) {
  // The clock runs from the start of the first frame (its swap time less its duration) to the swap
  // of the last; a span of no length is widened by 1 ms so X never divides by zero.
  double x0 = frames.front().clockMs - frames.front().frameMs, x1 = frames.back().clockMs;
  if (x1 <= x0) x1 = x0 + 1;
  double longestMeasured = 0, longest = 0;
  for (const FrameRecord& f : frames) {
    longest = std::max(longest, double(f.frameMs));
    if (f.counted) longestMeasured = std::max(longestMeasured, double(f.frameMs));
  }
  // Adds 15% headroom over the longest counted frame, or over the longest of all when none was
  // counted, at least 1 ms, then rounds up to whole nice steps. Example: a longest counted frame
  // of 20 ms gives top 23, step NiceStep(4.6) = 5 and yMax 25.
  const double top = std::max(1.0, 1.15 * (longestMeasured > 0 ? longestMeasured : longest));
  const double step = NiceStep(top / 5);
  return {x0, x1, std::ceil(top / step) * step};
}

void DrawAxes(std::string& svg, const Scale& s) {
  // Gridlines go at each nice step from 0; the half-step slack lets floating-point accumulation
  // still reach the line at yMax.
  const double yStep = NiceStep(s.yMax / 5);
  for (double y = 0; y <= s.yMax + yStep / 2; y += yStep) {
    Append(svg, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#d8d8d8'/>\n", PlotLeft, s.Y(y), PlotRight,
           s.Y(y));
    Append(svg, "<text x='%.1f' y='%.1f' text-anchor='end' font-size='12'>%g ms</text>\n", PlotLeft - 6, s.Y(y) + 4, y);
  }
  // Aims for about ten clock ticks in nice whole seconds: a 95 s span gives NiceStep(9.5) = 10, so
  // a label every 10 s, starting at the first multiple at or after x0.
  const double xStep = NiceStep((s.x1 - s.x0) / 1000 / 10) * 1000;
  for (double x = std::ceil(s.x0 / xStep) * xStep; x <= s.x1; x += xStep)
    Append(svg, "<text x='%.1f' y='%.1f' text-anchor='middle' font-size='12'>%g s</text>\n", s.X(x),
           PlotBottom + 32, x / 1000);
  Append(svg, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='none' stroke='#888'/>\n", PlotLeft, PlotTop,
         PlotRight - PlotLeft, PlotBottom - PlotTop);
  Append(svg, "<text x='%.1f' y='%.1f' text-anchor='middle' font-size='12' fill='#555'>program clock</text>\n",
         (PlotLeft + PlotRight) / 2, Height - 14);
}

// Where scene `number`'s frames lie across the plot: from the start of its first to the end of its last.
bool SceneExtent(const Scale& s, std::span<const FrameRecord> frames, int number, double* left, double* right) {
  // Takes the first and the last frame carrying the scene number; the extent covers everything
  // between them, even if other frames lie in between.
  auto first = std::find_if(frames.begin(), frames.end(), [&](const FrameRecord& f) { return f.scene == number; });
  if (first == frames.end()) return false;
  auto last = std::find_if(frames.rbegin(), frames.rend(), [&](const FrameRecord& f) { return f.scene == number; });
  *left = s.X(first->clockMs - first->frameMs);
  *right = s.X(last->clockMs);
  return true;
}

// Each scene's band from the start of its first frame to the end of its last, named where there is room.
void DrawSceneBands(std::string& svg, const Scale& s, std::span<const FrameRecord> frames,
                    std::span<const SceneRunFigures> scenes) {
  // band counts only drawn bands, so a scene without frames does not upset the alternating
  // colours.
  int band = 0;
  double previousRight = 0;
  for (const SceneRunFigures& scene : scenes) {
    double left, right;
    if (!SceneExtent(s, frames, scene.number, &left, &right)) continue;
    // A gap of more than 16 pixels after the previous drawn band gets a vertical label centred in
    // it.
    if (band > 0 && left - previousRight > 16)  // what stood between two scenes
      Append(svg, "<text transform='translate(%.1f %.1f) rotate(-90)' text-anchor='middle' font-size='11' "
                  "fill='#999'>title card</text>\n",
             (previousRight + left) / 2 + 4, (PlotTop + PlotBottom) / 2);
    previousRight = right;
    Append(svg, "<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'/>\n", left, PlotTop,
           std::max(right - left, 0.5), PlotBottom - PlotTop, band++ % 2 ? "#eef2fa" : "#f7f3ea");
    // The name needs about 9 pixels per character plus 8, so "Forest" (6 characters) needs more
    // than 62. A narrower band over 22 pixels shows only the scene number, and any narrower band
    // stays unlabelled.
    const std::string name = right - left > 9.0 * double(std::string(scene.name).size()) + 8
                                 ? scene.name
                                 : (right - left > 22 ? std::to_string(scene.number) : "");
    if (!name.empty())
      Append(svg, "<text x='%.1f' y='%.1f' font-size='13' font-weight='bold' fill='#333'>%s</text>\n", left + 4,
             PlotTop + 16, name.c_str());
  }
}

// Over each scene's band, its percentiles as level lines.
void DrawPercentileLines(std::string& svg, const Scale& s, std::span<const FrameRecord> frames,
                         std::span<const SceneRunFigures> scenes) {
  for (const SceneRunFigures& scene : scenes) {
    double left, right;
    // Scenes without measured frames have no percentiles to draw.
    if (!scene.measured.frames || !SceneExtent(s, frames, scene.number, &left, &right)) continue;
    // Lines come in ascending order, so each label sits above the previous one. lastLabelY is the
    // last drawn label's y and starts far below, so the first label always fits.
    double lastLabelY = 1e9;
    for (const PercentileLine& line : percentileLines) {
      const double value = scene.measured.*line.value;
      // A percentile above the scale is left out rather than clamped onto the top edge, where it
      // would show a wrong value.
      if (value > s.yMax) continue;
      Append(svg, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='1.5' stroke-dasharray='%s'/>\n",
             left, s.Y(value), right, s.Y(value), line.colour, line.dashes);
      // Its value at the band's right end, unless the line below is too close to read both.
      if (right - left < 90 || lastLabelY - s.Y(value) < 12) continue;
      lastLabelY = s.Y(value);
      Append(svg, "<text x='%.1f' y='%.1f' text-anchor='end' font-size='11' fill='%s' stroke='white' stroke-width='3' paint-order='stroke'>%s %.1f ms</text>\n", right - 4,
             s.Y(value) - 3, line.colour, line.label, value);
    }
  }
}

// Green under the axis where frames were counted.
void DrawMeasuredStrip(std::string& svg, const Scale& s, std::span<const FrameRecord> frames) {
  // Each run of consecutive counted frames of one scene becomes one rectangle. A scene change ends
  // a run even without a gap, and widths under half a pixel are widened to 0.5 so a lone frame
  // stays visible.
  for (size_t i = 0; i < frames.size();) {
    if (!frames[i].counted) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1].counted && frames[j + 1].scene == frames[i].scene) ++j;
    const double left = s.X(frames[i].clockMs - frames[i].frameMs), right = s.X(frames[j].clockMs);
    Append(svg, "<rect x='%.1f' y='%.1f' width='%.1f' height='7' fill='%s'/>\n", left, PlotBottom + 4,
           std::max(right - left, 0.5), MeasuredColour);
    i = j + 1;
  }
}

// What a line draws: each frame's time, or its time on the graphics card where the card answered.
struct TimeLine {
  const char* colour;
  double width;
  bool (*has)(const FrameRecord&);
  float (*ms)(const FrameRecord&);
};
// Every frame has a frame time; a GPU time exists only where the record says the frame was timed.
constexpr TimeLine FrameTimeLine{FrameColour, 1.2, [](const FrameRecord&) { return true; },
                                 [](const FrameRecord& f) { return f.frameMs; }};
constexpr TimeLine GpuTimeLine{GpuColour, 1.0, [](const FrameRecord& f) { return f.gpu.timed; },
                               [](const FrameRecord& f) { return f.gpu.ms; }};

// One polyline per run of a scene's frames that have the time. Where frames crowd a pixel column only its
// shortest and longest are kept, in the order they came, so a single long frame still shows.
void DrawTimeLine(std::string& svg, const Scale& s, std::span<const FrameRecord> frames, const TimeLine& line) {
  for (size_t i = 0; i < frames.size();) {
    if (!line.has(frames[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < frames.size() && frames[end].scene == frames[i].scene && line.has(frames[end])) ++end;
    Append(svg, "<polyline fill='none' stroke='%s' stroke-width='%.1f' stroke-linejoin='round' points='", line.colour,
           line.width);
    for (size_t j = i; j < end;) {
      // A column group ends at the first frame whose x floors to a different pixel column.
      const long column = long(std::floor(s.X(frames[j].clockMs)));
      size_t k = j, shortest = j, longest = j;
      for (; k < end && long(std::floor(s.X(frames[k].clockMs))) == column; ++k) {
        // The strict comparisons keep the earliest frame on ties; when one frame is both shortest
        // and longest, a == b and only one point is written.
        if (line.ms(frames[k]) < line.ms(frames[shortest])) shortest = k;
        if (line.ms(frames[k]) > line.ms(frames[longest])) longest = k;
      }
      // Writing the two points in index order keeps the line going forward through the frames.
      const size_t a = std::min(shortest, longest), b = std::max(shortest, longest);
      Append(svg, "%.1f,%.1f ", s.X(frames[a].clockMs), s.Y(line.ms(frames[a])));
      if (b != a) Append(svg, "%.1f,%.1f ", s.X(frames[b].clockMs), s.Y(line.ms(frames[b])));
      j = k;
    }
    svg += "'/>\n";
    i = end;
  }
}

// A red mark at the top over every frame the scale cuts off; returns how many and the longest.
void DrawOffScale(std::string& svg, const Scale& s, std::span<const FrameRecord> frames, size_t* count,
                  double* longest) {
  *count = 0;
  *longest = 0;
  // Starts far to the left so the first cut-off frame always gets a mark.
  double lastMark = -1e9;
  for (const FrameRecord& f : frames) {
    if (f.frameMs <= s.yMax) continue;
    // The count and the longest time cover every cut-off frame, including those whose mark is
    // skipped below.
    ++*count;
    *longest = std::max(*longest, double(f.frameMs));
    const double x = s.X(f.clockMs);
    if (x - lastMark < 1) continue;  // one mark per pixel column is enough
    lastMark = x;
    Append(svg, "<path d='M%.1f %.1f l-4 -7 h8 z' fill='%s'/>\n", x, PlotTop - 1, OffScaleColour);
  }
}

// Lays out items left to right at fixed widths. The GPU entry appears only when some frame was
// timed; the cut-off entry appears only when some frame exceeded the scale, and it gives their
// count, yMax and the longest time.
void DrawLegend(std::string& svg, size_t offScale, double longest, const Scale& s, bool gpuTimes) {
  double x = PlotLeft;
  const double y = 52;
  Append(svg, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='2'/>\n", x, y - 4, x + 22,
         y - 4, FrameColour);
  Append(svg, "<text x='%.1f' y='%.1f' font-size='12'>frame time</text>\n", x + 28, y);
  x += 110;
  if (gpuTimes) {
    Append(svg, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='2'/>\n", x, y - 4, x + 22,
           y - 4, GpuColour);
    Append(svg, "<text x='%.1f' y='%.1f' font-size='12'>GPU time</text>\n", x + 28, y);
    x += 100;
  }
  for (const PercentileLine& line : percentileLines) {
    Append(svg, "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='2' stroke-dasharray='%s'/>\n",
           x, y - 4, x + 22, y - 4, line.colour, line.dashes);
    Append(svg, "<text x='%.1f' y='%.1f' font-size='12'>%s</text>\n", x + 28, y, line.label);
    x += 80;
  }
  Append(svg, "<rect x='%.1f' y='%.1f' width='22' height='7' fill='%s'/>\n", x, y - 8, MeasuredColour);
  Append(svg, "<text x='%.1f' y='%.1f' font-size='12'>measured frames</text>\n", x + 28, y);
  x += 140;
  if (offScale) {
    Append(svg, "<path d='M%.1f %.1f l-4 -7 h8 z' fill='%s'/>\n", x + 11, y, OffScaleColour);
    Append(svg, "<text x='%.1f' y='%.1f' font-size='12'>%zu frame%s above %g ms (longest %.0f ms)</text>\n", x + 28, y,
           offScale, offScale == 1 ? "" : "s", s.yMax, longest);
  }
}

}  // namespace

std::string FrameTimeGraphSvg(std::span<const FrameRecord> frames, std::span<const SceneRunFigures> scenes,
                              const std::string& title) {
  std::string svg;
  Append(svg,
         "<?xml version='1.0' encoding='UTF-8'?>\n"
         "<svg xmlns='http://www.w3.org/2000/svg' width='%g' height='%g' viewBox='0 0 %g %g' "
         "font-family='DejaVu Sans, Verdana, Arial, sans-serif'>\n",
         Width, Height, Width, Height);
  Append(svg, "<rect width='%g' height='%g' fill='white'/>\n", Width, Height);
  // The title is user text, so it goes through XmlText instead of Append's format string.
  svg += "<text x='" + std::to_string(int(PlotLeft)) + "' y='26' font-size='17' font-weight='bold'>" +
         XmlText(title) + "</text>\n";
  // ScaleFor reads the first and last frames, so an empty list stops here with a note.
  if (frames.empty()) {
    svg += "<text x='72' y='80' font-size='14'>No scene frame was recorded.</text>\n</svg>\n";
    return svg;
  }
  const Scale s = ScaleFor(frames);
  // Bands are drawn first so everything else paints over them; the axes then draw their gridlines
  // over the bands.
  DrawSceneBands(svg, s, frames, scenes);
  DrawAxes(svg, s);
  DrawMeasuredStrip(svg, s, frames);
  // Time lines and percentile lines are clipped to the plot rectangle; the off-scale marks sit
  // just above it and are drawn after the group closes.
  Append(svg, "<clipPath id='plot'><rect x='%.1f' y='%.1f' width='%.1f' height='%.1f'/></clipPath>\n", PlotLeft,
         PlotTop, PlotRight - PlotLeft, PlotBottom - PlotTop);
  svg += "<g clip-path='url(#plot)'>\n";
  DrawTimeLine(svg, s, frames, GpuTimeLine);  // under the frame times
  DrawTimeLine(svg, s, frames, FrameTimeLine);
  DrawPercentileLines(svg, s, frames, scenes);
  svg += "</g>\n";
  size_t offScale = 0;
  double longest = 0;
  DrawOffScale(svg, s, frames, &offScale, &longest);
  // Checks every frame, counted or not, to decide whether the legend shows a GPU entry.
  const bool gpuTimes = std::any_of(frames.begin(), frames.end(), [](const FrameRecord& f) { return f.gpu.timed; });
  DrawLegend(svg, offScale, longest, s, gpuTimes);
  svg += "</svg>\n";
  return svg;
}
