/*
 * Turns a Comparison into an indented JSON document, with keys kept in the order written. Each
 * Change becomes an object of both figures, the change and its interval in percent, the level in
 * percent and the verdict's words. Scenes become an array in the comparison's order. Beside them
 * go both sides' folders, the method in words, the score or null, and the notes.
 */
#include <nlohmann/json.hpp>

#include "tools/compare/compare_report.h"
#include "tools/compare/run_estimates.h"

namespace {

using json = nlohmann::ordered_json;

// Fractions become percentages here: a change of -0.05 is written -5, and a level of 0.95 is
// written 95.
json ChangeJson(const Change& c) {
  return {{"a", c.a},
          {"b", c.b},
          {"change_percent", 100 * c.change},
          {"interval_percent", {100 * c.low, 100 * c.high}},
          {"interval_level_percent", 100 * c.level},
          {"verdict", VerdictText(c.verdict)}};
}

}  // namespace

std::string ComparisonJson(const Comparison& comparison, const std::vector<std::string>& foldersA,
                           const std::vector<std::string>& foldersB) {
  json scenes = json::array();
  for (const SceneComparison& scene : comparison.scenes)
    scenes.push_back({{"number", scene.number},
                      {"name", scene.name},
                      {"avg_fps", ChangeJson(scene.averageFps)},
                      {"low_1_percent_fps", ChangeJson(scene.low1PercentFps)}});
  // Picks the interval's wording: the percentile text only when both sides hold one run. That is
  // the same condition under which EstimateChange uses the bootstrap replicates instead of
  // Student's t.
  const bool oneRunEach = comparison.runsA == 1 && comparison.runsB == 1;
  json out = {
      {"a", foldersA},
      {"b", foldersB},
      {"method",
       {{"change", "B / A - 1 of each side's figure, the mean over its runs; verdict faster or slower when the "
                   "interval leaves out 0"},
        {"levels",
         "the scenes of each table are judged together (Benjamini-Hochberg at 5%): of m scenes the R with the "
         "smallest p-values, R the largest rank whose p-value is at most R * 0.05 / m, are called different, and "
         "every interval of the table is drawn at 1 - max(R, 1) * 0.05 / m; the score alone at 95%"},
        {"interval",
         oneRunEach ? "percentile interval of ln(B/A) over paired circular block bootstrap replicates of each run's "
                      "frame times (block length chosen from the autocovariances); run-to-run noise not included"
                    : "ln(B/A) +- t * SE: a side's relative variance is the larger of its runs' sample variance "
                      "(pooled over the compared scenes, on Satterthwaite's degrees of freedom for the part every "
                      "scene of a run shares and the rest; the score's its own) and their mean block bootstrap "
                      "variance, divided by its number of runs; Student t at the Welch-Satterthwaite degrees of "
                      "freedom"},
        {"replicates", BootstrapReplicates}}},
      {"scenes", scenes},
      {"score", comparison.score ? ChangeJson(*comparison.score) : json(nullptr)},
      {"notes", comparison.notes},
  };
  // Indents by two spaces and keeps non-ASCII text as it is. Invalid UTF-8 in a name, folder or
  // note is replaced rather than thrown on.
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
