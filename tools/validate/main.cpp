// talvora-validate: plays scenes of the benchmark on a fixed-step clock, captures their frames at chosen
// moments and compares each with the reference shipped in refs/. A benchmark figure only means something
// when the driver drew what it was asked to draw.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/install_folder.h"
#include "tools/validate/compare.h"
#include "tools/validate/moments.h"
#include "tools/validate/references.h"
#include "tools/usage.h"

namespace fs = std::filesystem;

namespace {

// The fixed clock step handed to the program as TALVORA_FRAME_MS and stored as the manifest's step
// line; main refuses references made on another step, since the same ms would then fall on other
// frames.
constexpr int StepMs = 50;
// The size written references are shrunk to; checking shrinks each capture to its reference
// picture's own size instead, so these matter only when writing.
constexpr int RefWidth = 160;
constexpr int RefHeight = 120;

// Printed by PrintUsage when help is asked for.
const char Usage[] =
    "usage: talvora-validate [--scenes LIST] [--out DIR] [--bits 16|24|32] [--quick] [--renderer WORD]\n"
    "       talvora-validate --write-refs DIR [--scenes LIST]\n"
    "       talvora-validate --compare CAPTURED.png REFERENCE.png\n"
    "LIST: scene numbers 1..12 separated by commas; default: every scene that has moments.\n"
    "DIR (--out): where a failed moment's frame, reference and difference picture go.\n"
    "--bits: the colour depth the program asks for (default 32); a frame read from a 16-bit buffer is held to\n"
    "  coarser bounds and marked (16-bit).\n"
    "--quick: one moment per scene instead of all.\n"
    "--renderer: fail unless the driver's renderer name holds WORD (e.g. softpipe).\n"
    "Without a display it draws off-screen.\n";

// An empty scenes set means every scene with moments, an empty writeRefs means check rather than
// write, and an empty renderer accepts any driver.
struct Options {
  std::set<int> scenes;
  std::string out;
  std::string writeRefs;
  std::string bits = "32";
  bool quick = false;
  std::string renderer;
};

// Adds each comma-separated number: "3,5,3" gives {3, 5}, while "3,x", "0", "13" and "3,,5" fail
// on a trailing non-digit, a range outside 1..12 or an empty item. getline yields no empty last
// item, so "3," is accepted. Numbers already in the set stay, so repeated --scenes options add up.
bool ParseScenes(const std::string& text, std::set<int>& scenes) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end || n < 1 || n > 12) return false;
    scenes.insert(int(n));
  }
  return !scenes.empty();
}

// False with *problem saying what was not understood.
bool ParseOptions(int argc, char** argv, Options& o, std::string* problem) {
  // Each option but --quick takes the next argument as its value; --compare is understood only as
  // the sole option with two files, which main handles before this runs.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      o.quick = true;
      continue;
    }
    const bool known =
        arg == "--scenes" || arg == "--out" || arg == "--bits" || arg == "--write-refs" || arg == "--renderer";
    if (!known) {
      *problem = arg == "--compare" ? "--compare takes CAPTURED.png REFERENCE.png and nothing else"
                                    : "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      *problem = arg + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    *problem = "bad value for " + arg + ": " + value;
    if (arg == "--scenes") {
      if (!ParseScenes(value, o.scenes)) return false;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--bits") {
      if (value != "16" && value != "24" && value != "32") return false;
      o.bits = value;
    } else if (arg == "--renderer") {
      o.renderer = value;
    } else {
      o.writeRefs = value;
    }
  }
  problem->clear();
  return true;
}

// Falls back to the working folder when the executable's own folder cannot be found.
std::string ProgramFolder() {
  std::string folder;
  return ExecutableFolder(&folder) ? folder : ".";
}

// The folder that holds the packs and refs/: beside the programs in a build's folder, the share folder of an
// installed one.
std::string ContentFolder() {
  const std::string installed = InstalledShareFolder(ProgramFolder());
  return installed.empty() ? ProgramFolder() : installed;
}

// The state number capture moments and files are keyed by: scene 1 gives -1, scene 2 gives 1,
// scene 3 gives 3.
int DrawStateOfScene(int scene) { return 2 * (scene - 1) - 1; }

// Must match the name the program gives a capture: scene 3 at 1280 ms is
// moment_state3_at1280ms.png.
std::string CaptureName(int scene, int ms) {
  return "moment_state" + std::to_string(DrawStateOfScene(scene)) + "_at" + std::to_string(ms) + "ms.png";
}

// Empty when the file is missing, so an absent log, error log or results file reads as empty to
// the callers.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One benchmark run of `scene` alone in a fresh install folder beside the packs, capturing its moments.
// Returns the folder the run left (captures in captures/), or "" with `problem` set.
std::string RunScene(const std::string& installFolder, const SceneMoments& scene, const std::vector<int>& ms,
                     const std::string& bits, std::string& problem) {
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
  char pattern[] = "/tmp/talvora-validate-XXXXXX";
  if (!mkdtemp(pattern)) {
    problem = "cannot make a temporary folder";
    return "";
  }
  const std::string run = pattern;
  // The packs are linked, not copied, so each run starts in a fresh home folder holding only them.
  for (const char* pack : {"data.pk1", "data.pk2"})
    fs::create_symlink(fs::path(installFolder) / pack, fs::path(run) / pack);
  std::string moments;
  // One "state:ms" pair per moment, comma-separated: scene 2 with moments 0 and 2500 gives
  // "1:0,1:2500".
  for (int at : ms)
    moments += (moments.empty() ? "" : ",") + std::to_string(DrawStateOfScene(scene.scene)) + ":" + std::to_string(at);

  const std::string program = ProgramFolder() + "/talvora";
  const std::string sceneList = std::to_string(scene.scene);
  const std::string mode = "640x480@" + bits;
  // Flushed before fork so buffered output is not written twice, once by each process.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    const std::string log = run + "/run.log";
    // Both streams go to run.log: stdout truncates it, then stderr appends to the same file.
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    setenv("TALVORA_HOME", run.c_str(), 1);
    setenv("TALVORA_BATCH", "1", 1);
    setenv("TALVORA_FRAME_MS", std::to_string(StepMs).c_str(), 1);
    setenv("TALVORA_CAPTURE_DIR", (run + "/captures").c_str(), 1);
    setenv("TALVORA_CAPTURE_MOMENTS", moments.c_str(), 1);
    setenv("TALVORA_CAPTURE_END", "1", 1);
    // Cleared so settings in the caller's environment cannot change the timing or add captures.
    unsetenv("TALVORA_TIME_SCALE");
    unsetenv("TALVORA_CAPTURE_EVERY_MS");
    execl(program.c_str(), program.c_str(), "-b", "-r", mode.c_str(), "-f", "0", "-g", "128", "-s", sceneList.c_str(),
          "-d", "0", "-n", "validate", static_cast<char*>(nullptr));
    // Reached only when execl fails; the parent then sees exit status 127 and reports the run as
    // unfinished.
    _exit(127);
  }
  int status = 0;
  // A failed fork, a wait error, a signal or a nonzero exit all count as an unfinished run; the
  // folder is still returned so the caller can look for captures and remove it.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    problem = "the program did not run to its end: " + ReadWhole(fs::path(run) / "run.log");
    return run;
  }
  const std::string errors = ReadWhole(fs::path(run) / "errlog.txt");
  // Only the first line of the error log is reported, and the run with its captures is still
  // returned.
  if (!errors.empty()) problem = "OpenGL errors: " + errors.substr(0, errors.find('\n'));
  return run;
}

std::vector<int> MomentsToCheck(const SceneMoments& scene, const Options& o) {
  return o.quick ? std::vector<int>{scene.quickMs} : scene.ms;
}

// The driver's renderer name as the run's results file gives it (the last field of its System line).
std::string RendererOfRun(const std::string& run) {
  // A first line "System: a | b | llvmpipe" gives "llvmpipe"; a first line without the "System:"
  // prefix or without " | " gives "".
  const std::string results = ReadWhole(fs::path(run) / "results.txt");
  const std::string system = results.substr(0, results.find('\n'));
  const size_t bar = system.rfind(" | ");
  return system.rfind("System:", 0) == 0 && bar != std::string::npos ? system.substr(bar + 3) : "";
}

// Said beside the figures of a frame read from a 16-bit buffer, which is held only to the coarse bounds.
const char* SixteenBitMark(const Thresholds& bounds) {
  // Compares addresses, so it marks only when ThresholdsFor returned a reference to
  // SixteenBitThresholds itself.
  return &bounds == &SixteenBitThresholds ? " (16-bit)" : "";
}

struct Tally {
  int passed = 0;
  int failed = 0;
};

void Report(const char* name, int ms, const char* figures, bool pass, Tally& tally) {
  std::printf("%-10s %6d ms  %-30s %s\n", name, ms, figures, pass ? "pass" : "FAIL");
  // Increments whichever counter the outcome selects.
  ++(pass ? tally.passed : tally.failed);
}

void CheckScene(const std::string& installFolder, const References& refs, const std::string& refFolder,
                const SceneMoments& scene, const Options& o, Tally& tally) {
  std::string problem;
  const std::vector<int> moments = MomentsToCheck(scene, o);
  const std::string run = RunScene(installFolder, scene, moments, o.bits, problem);
  const std::string renderer = run.empty() ? "" : RendererOfRun(run);
  // With no --renderer, o.renderer is empty and find returns 0, so any renderer, even an unknown
  // one, is accepted.
  if (problem.empty() && renderer.find(o.renderer) == std::string::npos)
    problem = "drawn by \"" + renderer + "\", not by a renderer named " + o.renderer;
  std::printf("%-10s drawn by %s\n", scene.name, renderer.empty() ? "an unknown renderer" : renderer.c_str());
  // A failed run counts as one failure at 0 ms; the moments are still checked, since a run with
  // OpenGL errors may have left its captures.
  if (!problem.empty()) {
    std::printf("%-10s %s\n", scene.name, problem.c_str());
    Report(scene.name, 0, "(run)", false, tally);
  }
  for (int ms : moments) {
    const auto ref = refs.files.find({scene.scene, ms});
    Picture captured, reference;
    if (ref == refs.files.end() || !ReadPng(refFolder + "/" + ref->second, reference)) {
      Report(scene.name, ms, "no reference (make refs)", false, tally);
      continue;
    }
    if (run.empty() || !ReadPng(run + "/captures/" + CaptureName(scene.scene, ms), captured)) {
      Report(scene.name, ms, "no frame captured", false, tally);
      continue;
    }
    // The capture is shrunk to the reference's own size, but the bounds are chosen from the
    // full-size capture, whose pixels still carry the 16-bit levels that averaging would blend
    // away.
    const Picture small = Shrink(captured, reference.width, reference.height);
    const Comparison c = ComparePictures(small, reference);
    const Thresholds& bounds = ThresholdsFor(captured);
    char figures[64];
    std::snprintf(figures, sizeof figures, "structure %.4f colour %5.1f%s", c.structure, c.colour,
                  SixteenBitMark(bounds));
    const bool pass = Passes(c, bounds);
    Report(scene.name, ms, figures, pass, tally);
    // The full-size capture is saved, but the difference picture compares the shrunk capture with
    // the reference.
    if (!pass && !o.out.empty()) {
      fs::create_directories(o.out);
      const std::string stem = o.out + "/" + scene.name + "_" + std::to_string(ms);
      WritePng(stem + "_captured.png", captured);
      WritePng(stem + "_reference.png", reference);
      WritePng(stem + "_difference.png", DifferencePicture(small, reference));
    }
  }
  // Removes the temporary run folder with its captures and logs.
  if (!run.empty()) fs::remove_all(run);
}

// Rewrites the chosen scenes' references from fresh runs and keeps the other scenes' entries. It
// exits 1 when a run or a frame failed, though the manifest is still written with what succeeded.
int WriteRefs(const std::string& installFolder, const Options& o, const std::vector<const SceneMoments*>& scenes) {
  fs::create_directories(o.writeRefs);
  References refs;
  std::string reason;
  // Its result is ignored: ReadReferences resets refs first, so a missing or incomplete manifest
  // just starts an empty one.
  ReadReferences(o.writeRefs, refs, reason);  // keep the other scenes' references
  refs.content = ContentIdentity(installFolder);
  refs.stepMs = StepMs;
  refs.width = RefWidth;
  refs.height = RefHeight;
  int failures = 0;
  for (const SceneMoments* scene : scenes) {
    // This scene's old entries are dropped first, so a moment no longer listed, or one that fails
    // to capture, leaves no stale entry.
    for (auto it = refs.files.begin(); it != refs.files.end();)
      it = it->first.first == scene->scene ? refs.files.erase(it) : std::next(it);
    std::string problem;
    const std::string run = RunScene(installFolder, *scene, scene->ms, o.bits, problem);
    if (!problem.empty()) {
      std::fprintf(stderr, "talvora-validate: %s: %s\n", scene->name, problem.c_str());
      ++failures;
    }
    for (int ms : scene->ms) {
      Picture captured;
      char file[64];
      // The ms is zero-padded: waver at 2500 ms is waver_02500.png.
      std::snprintf(file, sizeof file, "%s_%05d.png", scene->name, ms);
      // Captures are shrunk to RefWidth x RefHeight; the 640x480 mode RunScene asks for gives 4 x
      // 4 source pixels per reference pixel.
      if (run.empty() || !ReadPng(run + "/captures/" + CaptureName(scene->scene, ms), captured) ||
          !WritePng(o.writeRefs + "/" + file, Shrink(captured, RefWidth, RefHeight))) {
        std::fprintf(stderr, "talvora-validate: %s at %d ms: no frame captured\n", scene->name, ms);
        ++failures;
        continue;
      }
      refs.files[{scene->scene, ms}] = file;
      std::printf("%-10s %6d ms  written %s\n", scene->name, ms, file);
    }
    if (!run.empty()) fs::remove_all(run);
  }
  // Written once after all scenes, so until then the old manifest stays in place.
  if (!WriteReferences(o.writeRefs, refs)) {
    std::fprintf(stderr, "talvora-validate: cannot write %s/manifest.txt\n", o.writeRefs.c_str());
    return 1;
  }
  return failures ? 1 : 0;
}

}  // namespace

// The two figures of one captured frame against one reference, for reading a failure by hand.
int ComparePair(const std::string& capturedFile, const std::string& referenceFile) {
  // Exits 2 for unreadable or too-small input, 1 for a frame outside its bounds and 0 for a pass.
  Picture captured, reference;
  if (!ReadPng(capturedFile, captured) || !ReadPng(referenceFile, reference)) {
    std::fprintf(stderr, "talvora-validate: cannot read %s or %s as PNG\n", capturedFile.c_str(),
                 referenceFile.c_str());
    return 2;
  }
  // Shrink needs a source at least as large as its target in both directions.
  if (captured.width < reference.width || captured.height < reference.height) {
    std::fprintf(stderr, "talvora-validate: %s is smaller than the reference\n", capturedFile.c_str());
    return 2;
  }
  const Comparison c = ComparePictures(Shrink(captured, reference.width, reference.height), reference);
  const Thresholds& bounds = ThresholdsFor(captured);
  const bool pass = Passes(c, bounds);
  std::printf("structure %.4f colour %.1f%s %s\n", c.structure, c.colour, SixteenBitMark(bounds),
              pass ? "pass" : "FAIL");
  return pass ? 0 : 1;
}

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintUsage(Usage);
  // --compare is recognised only with exactly two file arguments; any other use falls to
  // ParseOptions, which rejects it.
  if (argc == 4 && std::string(argv[1]) == "--compare") return ComparePair(argv[2], argv[3]);
  Options o;
  std::string problem;
  if (!ParseOptions(argc, argv, o, &problem)) return ReportUsageError("talvora-validate", problem);
  std::vector<const SceneMoments*> scenes;
  // Keeps the order of ValidationMoments, not the order given in --scenes.
  for (const SceneMoments& s : ValidationMoments())
    if (o.scenes.empty() || o.scenes.count(s.scene)) scenes.push_back(&s);
  // Requested scenes without moments are warned about but do not fail the run.
  for (int n : o.scenes) {
    bool known = false;
    for (const SceneMoments& s : ValidationMoments()) known = known || s.scene == n;
    if (!known) std::fprintf(stderr, "talvora-validate: scene %d has no moments to check; skipped\n", n);
  }
  const std::string installFolder = ContentFolder();
  // Needed both when writing and when checking: writing needs readable packs, and checking
  // compares this identity with the manifest's content line.
  const std::string content = ContentIdentity(installFolder);
  if (content.empty()) {
    std::fprintf(stderr, "talvora-validate: cannot read data.pk1 and data.pk2 in %s\n", installFolder.c_str());
    return 1;
  }
  if (!o.writeRefs.empty()) return WriteRefs(installFolder, o, scenes);

  const std::string refFolder = installFolder + "/refs";
  References refs;
  std::string reason;
  if (!ReadReferences(refFolder, refs, reason)) {
    std::fprintf(stderr, "talvora-validate: %s\n", reason.c_str());
    return 1;
  }
  // References made from other packs would differ for reasons unrelated to the driver, so the run
  // stops here.
  if (refs.content != content) {
    std::fprintf(stderr,
                 "talvora-validate: the references were made for other content (data packs %s, references %s);"
                 " after an intended change, make refs writes them anew\n",
                 content.c_str(), refs.content.c_str());
    return 1;
  }
  if (refs.stepMs != StepMs) {
    std::fprintf(stderr, "talvora-validate: the references were made on a %d ms clock step, not %d; make refs\n",
                 refs.stepMs, StepMs);
    return 1;
  }
  Tally tally;
  for (const SceneMoments* scene : scenes) CheckScene(installFolder, refs, refFolder, *scene, o, tally);
  std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
  // Exits 1 if any moment or run failed, and 0 otherwise, including when no scene was selected.
  return tally.failed ? 1 : 0;
}
