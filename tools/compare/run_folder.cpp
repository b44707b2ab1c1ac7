/*
 * Loads both files of a run folder whole, splits the counted frames.csv rows by scene number, then
 * fills the settings and each selected scene's figures from summary.json, pairing each scene with
 * its frame times. Failures come back as false with a problem text that starts with the folder's
 * path; exceptions from JSON parsing and field access are caught here rather than passed on.
 * Incompatibility then compares two runs read this way by display mode and by sorted scene list.
 */
#include "tools/compare/run_folder.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/file_replace.h"

namespace {

using json = nlohmann::json;

// Splits on every comma with no quoting: "a,,b" gives three fields with an empty middle one, a
// trailing comma gives an empty last field, and an empty line gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Succeeds only when the whole field is consumed, so "12 " or an empty field fails.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A figure the run wrote as null (a scene without frames) reads as 0.
double NumberOr0(const json& value) { return value.is_number() ? value.get<double>() : 0.0; }

}  // namespace

bool ReadMeasuredFrames(const std::string& csv, std::vector<std::vector<float>>& byScene, std::string* problem) {
  // Slot 0 stays unused so scene numbers 1..12 index directly; assign also drops whatever byScene
  // held before.
  byScene.assign(13, {});
  std::istringstream lines(csv);
  std::string line;
  if (!std::getline(lines, line)) {
    *problem = "frames.csv is empty";
    return false;
  }
  // Drops a CRLF line's carriage return, which would otherwise stick to the last column name and
  // keep it from matching.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string_view> header = SplitFields(line);
  auto column = [&](std::string_view name) {
    // Gives header.size() for a missing name, which the loop below treats as absent.
    return size_t(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t scene = column("scene"), frameMs = column("frame_ms"), counted = column("counted");
  for (auto [index, name] : {std::pair{scene, "scene"}, {frameMs, "frame_ms"}, {counted, "counted"}})
    if (index == header.size()) {
      *problem = std::string("frames.csv has no column \"") + name + "\"";
      return false;
    }
  // A row with fewer fields than the furthest needed column is malformed; extra fields are
  // allowed.
  const size_t needed = std::max({scene, frameMs, counted}) + 1;
  // The header is row 1, so row matches the file's line number, blank lines included.
  for (int row = 2; std::getline(lines, line); ++row) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = SplitFields(line);
    int number = 0, isCounted = 0;
    float ms = 0;
    if (fields.size() < needed || !ParseNumber(fields[scene], number) || number < 1 || number > 12 ||
        !ParseNumber(fields[frameMs], ms) || !ParseNumber(fields[counted], isCounted)) {
      *problem = "frames.csv row " + std::to_string(row) + " is malformed";
      return false;
    }
    // Any nonzero counted value keeps the frame; rows with 0 are still checked but dropped.
    if (isCounted) byScene[size_t(number)].push_back(ms);
  }
  return true;
}

bool ReadRunFolder(const std::string& path, RunFolder& run, std::string* problem) {
  // Cleared first, though a failed read can still leave partial figures in run.
  run = RunFolder{};
  run.path = path;
  std::string summaryText, csv, reason;
  // Both files are read before either is parsed.
  for (auto [name, text] : {std::pair{"summary.json", &summaryText}, {"frames.csv", &csv}})
    if (!ReadWholeFile(path + "/" + name, text, &reason)) {
      *problem = path + ": cannot read " + name + ": " + reason;
      return false;
    }
  std::vector<std::vector<float>> measured;
  if (!ReadMeasuredFrames(csv, measured, problem)) {
    *problem = path + ": " + *problem;
    return false;
  }
  try {
    const json summary = json::parse(summaryText);
    const json& settings = summary.at("settings");
    run.width = settings.at("width").get<int>();
    run.height = settings.at("height").get<int>();
    run.bitsPerPixel = settings.at("bits_per_pixel").get<int>();
    run.selectedScenes = settings.at("scenes").get<std::vector<int>>();
    // Sorted, so two runs that list the same scenes in another order still compare as equal;
    // duplicates stay.
    std::sort(run.selectedScenes.begin(), run.selectedScenes.end());
    const json& final = summary.at("scores").at("final");
    // A null or non-numeric final score reads as 0; a missing key still throws from at().
    run.finalScore = final.is_number() ? final.get<int>() : 0;
    for (int number : run.selectedScenes) {
      if (number < 1 || number > 12) throw std::out_of_range("scene number " + std::to_string(number));
      RunScene scene;
      scene.number = number;
      // Every entry is scanned, so if several share a number the last one's figures win.
      for (const json& entry : summary.at("scenes"))
        if (entry.at("number").get<int>() == number) {
          scene.name = entry.at("name").get<std::string>();
          scene.lowestFps = NumberOr0(entry.at("min_fps"));
          scene.averageFps = NumberOr0(entry.at("avg_fps"));
          scene.highestFps = NumberOr0(entry.at("max_fps"));
        }
      // An empty name means no entry matched, or the matching entry's name was empty.
      if (scene.name.empty()) throw std::out_of_range("no figures of scene " + std::to_string(number));
      scene.measuredMs = std::move(measured[size_t(number)]);
      run.scenes.push_back(std::move(scene));
    }
  } catch (const std::exception& e) {  // the parser's, a field of the wrong type, or a scene without figures
    *problem = path + ": summary.json: " + e.what();
    return false;
  }
  return true;
}

std::string Incompatibility(const RunFolder& a, const RunFolder& b) {
  auto mode = [](const RunFolder& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "@" + std::to_string(r.bitsPerPixel);
  };
  // Each mode reads as width x height @ bits per pixel, for example 640x480@32.
  if (mode(a) != mode(b)) return "other display mode: " + a.path + " ran " + mode(a) + ", " + b.path + " " + mode(b);
  if (a.selectedScenes != b.selectedScenes) {
    auto list = [](const RunFolder& r) {
      std::string text;
      for (const RunScene& s : r.scenes) text += (text.empty() ? "" : ",") + s.name;
      return text;
    };
    return "other scenes: " + a.path + " ran " + list(a) + ", " + b.path + " " + list(b);
  }
  return "";
}
