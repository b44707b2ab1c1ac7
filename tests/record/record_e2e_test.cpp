// talvora-record run as a user runs it, on INTRO at a small size, its file read back with ffprobe and
// ffmpeg: the streams, the length, the sound, a frame against the program's own capture of it, the beam
// sample's onset; and how it ends when stopped or when the file cannot be written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scenes/scene_timing.h"
#include "tools/validate/compare.h"
#include "tools/validate/picture.h"

namespace fs = std::filesystem;

namespace {

constexpr int Fps = 25;
constexpr double FrameS = 1.0 / Fps;
constexpr int AudioRate = 44100;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a shell command prints on standard output.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// An install folder of its own beside the built packs, so runs never share their Data folder.
class Home {
 public:
  Home() {
    char pattern[] = "/tmp/talvora-record-test-XXXXXX";
    path = mkdtemp(pattern);
    for (const char* pack : {"data.pk1", "data.pk2"}) fs::create_symlink(fs::path(TALVORA_DIST) / pack, path / pack);
  }
  ~Home() { fs::remove_all(path); }
  fs::path path;
};

struct Child {
  pid_t pid = -1;
  fs::path log;
};

// Starts `program` with `args` in the install folder `home`, standard output and error into `log`; with
// `fileLimit` the files it writes may not grow beyond that many bytes (and the limit's signal is ignored, as
// a shell's ulimit -f leaves it to the program).
Child Start(const std::string& program, const std::vector<std::string>& args, const fs::path& home, const fs::path& log,
            const std::vector<std::string>& environment = {}, rlim_t fileLimit = 0) {
  std::fflush(stdout);
  std::fflush(stderr);
  Child child{fork(), log};
  if (child.pid == 0) {
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    setenv("TALVORA_HOME", home.c_str(), 1);
    setenv("TALVORA_BATCH", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("TALVORA_TIME_SCALE");
    unsetenv("TALVORA_FRAME_MS");
    unsetenv("TALVORA_CAPTURE_DIR");
    for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
    if (fileLimit) {
      rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

int Wait(const Child& child) {
  int status = 0;
  if (waitpid(child.pid, &status, 0) != child.pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

const std::string Recorder = std::string(TALVORA_DIST) + "/talvora-record";
const std::string Program = std::string(TALVORA_DIST) + "/talvora";

std::vector<std::string> RecordArgs(const fs::path& output) {
  return {output.string(), "--size", "320x240", "--fps", std::to_string(Fps), "--scenes", "1"};
}

// Files in `folder` other than the ones named.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

std::string Probe(const fs::path& file, const std::string& entries, const char* select = nullptr) {
  std::string command = "ffprobe -v error ";
  if (select) command += std::string("-select_streams ") + select + " ";
  return Output(command + "-show_entries " + entries + " -of default=nw=1:nk=1 '" + file.string() + "'");
}

// The sound, decoded by ffmpeg to one channel at the mixer's rate.
std::vector<float> DecodeSound(const fs::path& file) {
  const std::string raw =
      Output("ffmpeg -v error -i '" + file.string() + "' -f s16le -ac 1 -ar " + std::to_string(AudioRate) + " -");
  std::vector<float> samples(raw.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(int16_t(uint16_t(uint8_t(raw[i * 2])) | uint16_t(uint8_t(raw[i * 2 + 1]) << 8))) / 32768.0f;
  return samples;
}

double Rms(const std::vector<float>& s, double fromS, double toS) {
  const size_t from = size_t(fromS * AudioRate), to = std::min(s.size(), size_t(toS * AudioRate));
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Where in `sound` (in s, searched from `fromS` to `toS`) the start of `piece` lies: the lag of the
// largest normalised correlation.
double Onset(const std::vector<float>& sound, const std::vector<float>& piece, double fromS, double toS) {
  const size_t length = std::min<size_t>(piece.size(), AudioRate / 4);
  double best = -1.0;
  size_t bestAt = 0;
  for (size_t at = size_t(fromS * AudioRate); at < size_t(toS * AudioRate) && at + length <= sound.size(); ++at) {
    double dot = 0.0, energy = 1e-9;
    for (size_t i = 0; i < length; ++i) {
      dot += double(sound[at + i]) * piece[i];
      energy += double(sound[at + i]) * sound[at + i];
    }
    const double score = dot / std::sqrt(energy);
    if (score > best) {
      best = score;
      bestAt = at;
    }
  }
  return double(bestAt) / AudioRate;
}

// In dB over the three channels; equal pictures give infinity.
double PeakSignalToNoise(const Picture& a, const Picture& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::pow(double(a.rgb[i]) - double(b.rgb[i]), 2.0);
  const double mean = sum / double(a.rgb.size());
  return 10.0 * std::log10(255.0 * 255.0 / mean);
}

// One recording of INTRO shared by the tests that read it.
class RecordedIntro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = new Home;
    video = home->path / "intro.mp4";
    const Child run = Start(Recorder, RecordArgs(video), home->path, home->path / "record.log");
    exitCode = Wait(run);
    log = ReadFile(run.log);
  }
  static void TearDownTestSuite() {
    delete home;
    home = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(exitCode, 0) << log;
  }

  static Home* home;
  static fs::path video;
  static int exitCode;
  static std::string log;
};
Home* RecordedIntro::home = nullptr;
fs::path RecordedIntro::video;
int RecordedIntro::exitCode = -1;
std::string RecordedIntro::log;

TEST_F(RecordedIntro, HoldsOneH264AndOneAacStreamAsLongAsTheSceneInTheDemo) {
  EXPECT_EQ(Probe(video, "stream=codec_type,codec_name"), "h264\nvideo\naac\naudio\n");
  EXPECT_EQ(Probe(video, "stream=width,height,r_frame_rate", "v"), "320\n240\n25/1\n");
  // INTRO reads its clock one frame late (it draws with the time it took at the end of the frame before), so
  // on the demo's frame clock it ends one frame after its time line does.
  const double expectedS = SceneTiming::IntroLengthMs / 1000.0 + FrameS;
  const double frames = std::stod(Probe(video, "stream=nb_frames", "v"));
  EXPECT_NEAR(frames * FrameS, expectedS, FrameS);
  EXPECT_NEAR(std::stod(Probe(video, "format=duration")), expectedS, FrameS);
  EXPECT_NE(log.find("wrote " + video.string()), std::string::npos) << log;
  EXPECT_EQ(ReadFile(home->path / "errlog.txt"), "");
  EXPECT_FALSE(fs::exists(home->path / "Data")) << "the demo's exit removes what it unpacked";
}

TEST_F(RecordedIntro, TheMusicIsHeardThroughout) {
  const std::vector<float> sound = DecodeSound(video);
  ASSERT_GT(sound.size(), size_t(40 * AudioRate));
  for (double s = 1.0; s + 5.0 < 40.0; s += 5.0) EXPECT_GT(Rms(sound, s, s + 5.0), 0.01) << "silent from " << s << " s";
}

TEST_F(RecordedIntro, TheBeamSoundStartsWithinAFrameOfTheFrameThatStartsIt) {
  const std::vector<float> sound = DecodeSound(video);
  const std::vector<float> beam = DecodeSound(fs::path(TALVORA_CONTENT_DATA) / "iceroom.mp3");
  ASSERT_GT(beam.size(), size_t(AudioRate / 4));
  // The beams come with the first frame drawn with t past their start, its clock read a frame late.
  const double beamsS = SceneTiming::IntroBeamsStart * SceneTiming::IntroMsPerUnit / 1000.0;
  const double frameS = (std::floor(beamsS / FrameS + 1e-9) + 2.0) * FrameS;
  EXPECT_NEAR(Onset(sound, beam, beamsS - 0.5, beamsS + 0.6), frameS, FrameS);
}

// The frame 20 s into the recording against the one `talvora -d` itself captures at the same program clock on
// the same fixed step.
TEST_F(RecordedIntro, AFrameIsTheOneTheDemoDrawsAtTheSameClock) {
  const size_t at = log.find("program clock at its first frame: ");
  ASSERT_NE(at, std::string::npos) << log;
  const long firstMs = std::stol(log.substr(at + 34));
  constexpr int IntoSceneMs = 20000;
  // A moment is taken at the first frame whose timer reads it or more; the timer's float resolution reads a
  // frame's own clock a hair short, so the moment asked for lies half a frame before the frame wanted.
  const long momentMs = firstMs + IntoSceneMs - 1000 / Fps / 2;
  const std::string moment = "-1:" + std::to_string(momentMs);

  Home demoHome;
  const fs::path captures = demoHome.path / "captures";
  const fs::path captured = captures / ("moment_state-1_at" + std::to_string(momentMs) + "ms.png");
  const Child demo = Start(Program, {"-d", "-r", "320x240@32", "-f", "0", "-g", "128", "-m", "1", "-f", "1", "-l", "0"},
                           demoHome.path, demoHome.path / "demo.log",
                           {"TALVORA_FRAME_MS=" + std::to_string(1000 / Fps),
                            "TALVORA_CAPTURE_DIR=" + captures.string(), "TALVORA_CAPTURE_MOMENTS=" + moment});
  // The demo goes on to its other scenes; once the frame is there it has done its part.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!fs::exists(captured) && std::chrono::steady_clock::now() < deadline &&
         waitpid(demo.pid, nullptr, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the PNG is written whole
  kill(demo.pid, SIGKILL);
  Wait(demo);

  // Decoded to raw pixels: a PNG would carry the video's transfer tag, which PNG readers then apply.
  const int frame = IntoSceneMs * Fps / 1000;
  Picture fromDemo, fromVideo{320, 240, {}};
  const std::string raw = Output("ffmpeg -v error -i '" + video.string() + "' -vf 'select=eq(n\\," +
                                 std::to_string(frame) + ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
  fromVideo.rgb.assign(raw.begin(), raw.end());
  ASSERT_TRUE(ReadPng(captured.string(), fromDemo)) << ReadFile(demo.log);
  ASSERT_EQ(fromVideo.rgb.size(), size_t(320 * 240 * 3));
  ASSERT_EQ(fromDemo.width, 320);
  ASSERT_EQ(fromDemo.height, 240);
  if (const char* keep = std::getenv("TALVORA_RECORD_TEST_KEEP")) {
    WritePng(std::string(keep) + "/captured.png", fromDemo);
    WritePng(std::string(keep) + "/decoded.png", fromVideo);
  }
  // The validator's figures, and the peak signal-to-noise ratio: this frame scores about 40 dB, its neighbours
  // about 38.8 (INTRO moves slowly), so a frame off by one fails.
  const Comparison c = ComparePictures(fromVideo, fromDemo);
  const double psnr = PeakSignalToNoise(fromVideo, fromDemo);
  EXPECT_TRUE(Passes(c, FullColourThresholds)) << c.structure << " " << c.colour << " PSNR " << psnr;
  EXPECT_GE(psnr, 39.5) << c.structure << " " << c.colour;
}

// The demo ends by itself after OUTRO: a recording whose last chosen scene is OUTRO is complete without
// a frame after it, and without the demo's closing hold on black.
TEST(RecordEnds, WithOutroLastTheRecordingEndsWithTheDemoAndIsComplete) {
  Home home;
  const fs::path video = home.path / "outro.mkv";
  std::vector<std::string> args = RecordArgs(video);
  args.back() = "12";
  const Child run = Start(Recorder, args, home.path, fs::path(home.path.string() + ".log"));
  EXPECT_EQ(Wait(run), 0);
  const std::string log = ReadFile(run.log);
  fs::remove(run.log);
  EXPECT_NE(log.find("wrote " + video.string()), std::string::npos) << log;
  const double expectedS = (SceneTiming::OutroLengthMs - SceneTiming::OutroHoldMs) / 1000.0;
  EXPECT_NEAR(std::stod("0" + Probe(video, "format=duration")), expectedS, 2 * FrameS);
}

TEST(RecordStops, CtrlCKeepsAPlayableFileOfWhatWasRecorded) {
  Home home;
  const fs::path video = home.path / "stopped.mkv";
  const Child run = Start(Recorder, RecordArgs(video), home.path, home.path / "record.log");
  const fs::path unfinished = home.path / (".stopped.mkv.recording-" + std::to_string(run.pid));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::error_code error;
  const auto written = [&] {
    const uintmax_t size = fs::file_size(unfinished, error);
    return !error && size >= 100000;
  };
  while (!written() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(run.pid, SIGINT);
  EXPECT_EQ(Wait(run), 130);
  const std::string log = ReadFile(run.log);
  EXPECT_NE(log.find("stopped; kept " + video.string()), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(unfinished));
  const double seconds = std::stod("0" + Probe(video, "format=duration"));
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 40.0);
  // Read to its end without a complaint.
  EXPECT_EQ(Output("ffmpeg -v error -i '" + video.string() + "' -f null - 2>&1"), "");
}

TEST(RecordStops, AFileThatCannotBeWrittenLeavesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    const char* output;  // in the install folder
    rlim_t fileLimit;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"a folder that is not there", "missing/out.mkv", 0, 1, "cannot record to"},
      // Above the largest file the demo unpacks, below what INTRO makes at this size.
      {"a file-size limit", "big.mkv", 4000000, 1, "File too large; no file written"},
      {"a container it does not know", "out.avi", 0, 2, "OUTPUT must end in .mkv, .mp4 or .webm"},
  };
  for (const Case& c : cases) {
    Home home;
    std::vector<std::string> args = RecordArgs(home.path / c.output);
    args[2] = "640x480";
    const Child run = Start(Recorder, args, home.path, fs::path(home.path.string() + ".log"), {}, c.fileLimit);
    EXPECT_EQ(Wait(run), c.exitCode) << c.name;
    const std::string log = ReadFile(run.log);
    EXPECT_NE(log.find(c.message), std::string::npos) << c.name << ": " << log;
    std::vector<std::string> left = Leftovers(home.path);
    std::erase_if(
        left, [](const std::string& name) { return name == "data.pk1" || name == "data.pk2" || name == "errlog.txt"; });
    EXPECT_TRUE(left.empty()) << c.name << ": " << left.front();
    fs::remove(run.log);
  }
}

}  // namespace
