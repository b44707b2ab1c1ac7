/*
 * Writes the comparison as plain text. A header gives each side's run count, then come the average
 * FPS line of each scene and the score line, a "1% low FPS" heading with its scene lines, and
 * finally one "note:" line per note.
 */
#include <cstdio>

#include "tools/compare/compare_report.h"

namespace {

// The name is padded to 10 characters, and a longer one pushes the columns right. The figures use
// `decimals` places, while the change and interval are signed percentages to one place.
std::string Line(const std::string& name, const Change& c, int decimals) {
  char line[200];
  std::snprintf(line, sizeof line, "%-10s %9.*f %9.*f  %+6.1f%%  [%+.1f%%, %+.1f%%]  %s\n", name.c_str(), decimals,
                c.a, decimals, c.b, 100 * c.change, 100 * c.low, 100 * c.high, VerdictText(c.verdict));
  return line;
}

}  // namespace

std::string ComparisonText(const Comparison& comparison) {
  std::string text = "average FPS    A (" + std::to_string(comparison.runsA) + " run" +
                     (comparison.runsA > 1 ? "s" : "") + ")  B (" + std::to_string(comparison.runsB) + " run" +
                     (comparison.runsB > 1 ? "s" : "") + ")  change  interval  verdict (B against A)\n";
  for (const SceneComparison& scene : comparison.scenes) text += Line(scene.name, scene.averageFps, 1);
  // The score is printed without decimals, unlike the FPS figures.
  if (comparison.score) text += Line("score", *comparison.score, 0);
  text += "1% low FPS\n";
  for (const SceneComparison& scene : comparison.scenes) text += Line(scene.name, scene.low1PercentFps, 1);
  for (const std::string& note : comparison.notes) text += "note: " + note + "\n";
  return text;
}
