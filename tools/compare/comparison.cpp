/*
 * Compares two sides of run folders scene by scene. EstimateSide bootstraps every scene and the
 * score of each run. CompareRuns keeps the scenes measured in every run of both sides, pools the
 * run-to-run spread over them, judges each table's scenes together, and compares the scores on
 * their own. Notes record what was left out and how the intervals were drawn. Scenes are matched
 * by their position in a[0].scenes, so `a` must hold a run, and every run must list at least those
 * scenes in that order.
 */
#include "tools/compare/comparison.h"

#include "tools/compare/run_estimates.h"

namespace {

struct SideEstimates {
  // [run][scene], scenes in the runs' order.
  std::vector<std::vector<FrameFigureEstimates>> scenes;
  // May be shorter than the runs: a run without a score adds nothing here.
  std::vector<RunEstimate> scores;  // one per run that has a score
};

SideEstimates EstimateSide(const std::vector<RunFolder>& runs, uint64_t side) {
  SideEstimates e;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::vector<FrameFigureEstimates> scenes;
    for (const RunScene& scene : runs[r].scenes) {
      // The seed depends only on side, run index and scene number, so each scene of each run draws
      // its own replicates, and a rerun draws the same ones.
      const uint64_t seed = 0x7a1f0c0de0000000ull ^ (side << 40) ^ (uint64_t(r) << 8) ^ uint64_t(scene.number);
      // A scene without frames still gets an empty entry, so that index s keeps matching the scene
      // list. CompareRuns leaves such a scene out.
      scenes.push_back(scene.measuredMs.empty() ? FrameFigureEstimates{}
                                                : EstimateFrameFigures(scene.measuredMs, seed));
    }
    if (std::optional<RunEstimate> score = EstimateScore(runs[r], scenes)) e.scores.push_back(std::move(*score));
    e.scenes.push_back(std::move(scenes));
  }
  return e;
}

}  // namespace

Comparison CompareRuns(const std::vector<RunFolder>& a, const std::vector<RunFolder>& b) {
  Comparison c;
  c.runsA = a.size();
  c.runsB = b.size();
  const SideEstimates ea = EstimateSide(a, 1), eb = EstimateSide(b, 2);
  // [scene][run] for the scenes measured in every run of both sides.
  std::vector<std::vector<RunEstimate>> averageA, averageB, lowA, lowB;
  std::vector<size_t> measuredScene;
  for (size_t s = 0; s < a[0].scenes.size(); ++s) {
    const RunScene& scene = a[0].scenes[s];
    std::vector<RunEstimate> sceneAverageA, sceneAverageB, sceneLowA, sceneLowB;
    bool everyRunMeasured = true;
    auto collect = [&](const std::vector<RunFolder>& side, const SideEstimates& e, std::vector<RunEstimate>& average,
                       std::vector<RunEstimate>& low) {
      for (size_t r = 0; r < side.size(); ++r) {
        // Every run lacking frames adds its own note. Its entries are still collected, but the
        // whole scene is dropped below.
        if (side[r].scenes[s].measuredMs.empty()) {
          everyRunMeasured = false;
          c.notes.push_back(scene.name + " left out: no measured frames in " + side[r].path);
        }
        average.push_back(e.scenes[r][s].averageFps);
        low.push_back(e.scenes[r][s].low1PercentFps);
      }
    };
    collect(a, ea, sceneAverageA, sceneLowA);
    collect(b, eb, sceneAverageB, sceneLowB);
    // Dropping the scene from all four lists keeps every scene with the same runs on each side,
    // which PoolRunSpread needs.
    if (!everyRunMeasured) continue;
    averageA.push_back(std::move(sceneAverageA));
    averageB.push_back(std::move(sceneAverageB));
    lowA.push_back(std::move(sceneLowA));
    lowB.push_back(std::move(sceneLowB));
    measuredScene.push_back(s);
  }
  // The run-to-run spread pooled over the compared scenes, for the average and for the 1% low apart.
  const PooledSpread averageSpread = PoolRunSpread(averageA, averageB), lowSpread = PoolRunSpread(lowA, lowB);
  std::vector<ChangeEstimate> averageChanges, lowChanges;
  for (size_t k = 0; k < measuredScene.size(); ++k) {
    // Each scene's estimate takes the spread pooled over all compared scenes, for its own figure,
    // rather than its runs' alone.
    averageChanges.push_back(EstimateChange(averageA[k], averageB[k], &averageSpread));
    lowChanges.push_back(EstimateChange(lowA[k], lowB[k], &lowSpread));
  }
  // Each table's scenes are judged together, so that a sitting without a change rarely calls any of them.
  const std::vector<Change> averages = CompareTogether(averageChanges), lows = CompareTogether(lowChanges);
  for (size_t k = 0; k < measuredScene.size(); ++k) {
    const RunScene& scene = a[0].scenes[measuredScene[k]];
    // averages[k] and lows[k] line up with measuredScene[k], since CompareTogether keeps the order
    // of its figures.
    c.scenes.push_back({scene.number, scene.name, averages[k], lows[k]});
  }
  // Scores are compared only when every run on both sides has one, at 95% and with no pooling,
  // since there is one score per run.
  if (ea.scores.size() == a.size() && eb.scores.size() == b.size())
    c.score = CompareSides(ea.scores, eb.scores);
  else
    c.notes.push_back("no score compared: not every run has one (each needs a scene of every score category)");
  // The first scene's level stands for every scene of its table.
  if (!c.scenes.empty())
    c.notes.push_back(
        "each table's scenes are judged together: the intervals of the average FPS are " +
        LevelPercentText(c.scenes[0].averageFps.level) + " each and those of the 1% low " +
        LevelPercentText(c.scenes[0].low1PercentFps.level) +
        ", so that a sitting without any change calls a scene of a table different about 1 time in 20 "
        "(Benjamini-Hochberg); the fewer scenes a table calls, the wider they are" +
        (c.score ? ". The score's is " + LevelPercentText(c.score->level) : std::string()));
  // The same split as EstimateChange: the bootstrap percentile interval only when both sides hold
  // one run.
  if (a.size() > 1 || b.size() > 1)
    c.notes.push_back(
        "the intervals count the run-to-run spread: per side the runs' relative variance pooled over the "
        "compared scenes (the score alone: its own), or the runs' bootstrap variance where that is larger, over "
        "the number of runs; Student's t at the Welch-Satterthwaite degrees of freedom, where a spread every "
        "scene of a run shares counts only as many degrees as there are runs");
  else
    c.notes.push_back(
        "one run per side: the intervals know only the frame-to-frame noise within each run, nothing of the "
        "run-to-run noise, which is often larger; make two or more runs per side");
  return c;
}
