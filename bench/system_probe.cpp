/*
 * Builds the one-line machine description. DescribeSystem collects the platform from uname, the
 * first processor's entry from /proc/cpuinfo, total memory from sysinfo, a measured processor
 * clock, and the current GL context's vendor and renderer. AssembleSystemDescription formats these
 * facts and cuts the text to the limit, and DescribeSystem keeps the result in SystemDescription.
 * The clock is measured through a CpuClockSource, so a caller can pass its own tick and counter
 * functions in place of the real ones.
 */
#include "bench/system_probe.h"

#include "render/overlay.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

std::string SystemDescription;

namespace {

std::string LowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Trailing carriage returns go too, so a line ending in CRLF loses its '\r'.
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The real clock, not the program clock: the program clock may be sped up or stepped per frame for tests,
// and the cycle counter runs in real time.
uint32_t RealTickMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Milliseconds of the monotonic clock, kept to their low 32 bits.
  return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

uint32_t CycleCounterLow() {
#if defined(__x86_64__) || defined(__i386__)
  // Only the low 32 bits are kept; the unsigned difference in MeasureOnce still comes out right
  // across one wrap.
  return uint32_t(__rdtsc());
#else
  return 0;  // no cycle counter to read: the measured clock is 0
#endif
}

// Counter ticks per microsecond over at least 501 ms of the tick.
uint32_t MeasureOnce(const CpuClockSource& source) {
  uint32_t t0 = source.tickMs();
  uint32_t t1;
  // Spin until the tick has moved at least 2 ms past t0, so counting starts just after a tick
  // changes rather than partway through one.
  while ((t1 = source.tickMs()) <= t0 + 1) {
  }
  uint32_t c0 = source.cycleCounterLow();
  // Ends once the tick passes t1 + 500, which is at least 501 ms after the start.
  while (source.tickMs() <= t1 + 500) {
  }
  uint32_t c1 = source.cycleCounterLow();
  // Counter ticks divided by 500000 (the microseconds in 500 ms) give MHz: 1,500,000,000 ticks
  // give 3000.
  return (c1 - c0) / 500000u;
}

std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  // glGetString gives null without a current context, which becomes the empty string.
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string ReadTextFile(const char* path) {
  std::ifstream file(path);
  std::stringstream content;
  // A file that cannot be opened yields empty text, so ParseCpuInfo returns empty names and
  // reportedMhz -1.
  content << file.rdbuf();
  return content.str();
}

uint32_t PhysicalMemoryMb() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram is counted in units of mem_unit bytes.
  uint64_t bytes = uint64_t(info.totalram) * info.mem_unit;
  // The system keeps part of the memory for itself; adding one gives back the round figure.
  return uint32_t(bytes >> 20) + 1;
}

}  // namespace

const CpuClockSource& ProcessorClockSource() {
  // Built on first call and shared by every later caller.
  static const CpuClockSource source{RealTickMs, CycleCounterLow};
  return source;
}

uint32_t MeasureCpuMhz(const CpuClockSource& source) {
  // getpriority can return -1 as a real value, so errno is cleared first; only -1 with errno set
  // means failure.
  errno = 0;
  int savedNice = getpriority(PRIO_PROCESS, 0);
  bool haveSaved = !(savedNice == -1 && errno != 0);
  // Fewer interruptions give steadier figures; without the right to raise it we measure as we are.
  if (haveSaved) setpriority(PRIO_PROCESS, 0, -10);

  int64_t previous = -1;
  int64_t current = 0;
  // previous starts at -1 and current at 0, so the first pass always runs. A run of 2999, 3001,
  // 3001 stops after three passes with 3001.
  for (int made = 0; made < 5 && current != previous; ++made) {
    previous = current;
    current = MeasureOnce(source);
  }

  // Restores the saved priority whether or not raising it worked.
  if (haveSaved) setpriority(PRIO_PROCESS, 0, savedNice);
  return uint32_t(current);
}

ProcessorInfo ParseCpuInfo(const std::string& cpuinfo) {
  ProcessorInfo info;
  std::istringstream lines(cpuinfo);
  std::string line;
  bool sawVendor = false, sawName = false, sawMhz = false;
  while (std::getline(lines, line)) {
    if (Trimmed(line).empty()) {
      if (sawVendor || sawName || sawMhz) break;  // the first processor's entry has ended
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = Trimmed(line.substr(0, colon));
    std::string value = Trimmed(line.substr(colon + 1));
    // Only the first occurrence of each key counts.
    if (key == "vendor_id" && !sawVendor) {
      info.vendor = value;
      sawVendor = true;
    } else if (key == "model name" && !sawName) {
      info.name = value;
      sawName = true;
    } else if (key == "cpu MHz" && !sawMhz) {
      char* end = nullptr;
      double mhz = std::strtod(value.c_str(), &end);
      // Accepts a parsed value in [0, 1e9), so the conversion to int fits; "2400.000" gives 2400.
      // A rejected value leaves sawMhz false, so a later "cpu MHz" line is still tried.
      if (end != value.c_str() && mhz >= 0 && mhz < 1e9) {
        info.reportedMhz = int(mhz);
        sawMhz = true;
      }
    }
  }
  return info;
}

std::string ProcessorMaker(const std::string& vendor) {
  std::string lower = LowerCase(vendor);
  if (Contains(lower, "amd")) return "AMD";
  if (Contains(lower, "intel")) return "Intel";
  return lower;
}

std::string GraphicsMaker(const std::string& glVendor) {
  std::string lower = LowerCase(glVendor);
  // Checked in this order and by substring, so the earlier names take precedence; "st" is tried
  // last.
  if (Contains(lower, "nvidia")) return "nVIDIA";
  if (Contains(lower, "ati")) return "ATi";
  if (Contains(lower, "matrox")) return "matrox";
  if (Contains(lower, "3dfx")) return "3dfx";
  if (Contains(lower, "st")) return "ST";
  return glVendor;
}

std::string AssembleSystemDescription(const SystemFacts& facts) {
  // A processor that reports no clock of its own reads "clocked@<measured> MHz".
  std::string reported = facts.processor.reportedMhz >= 0 ? ToDecimal(facts.processor.reportedMhz) : "clocked";
  std::string text = ProcessorMaker(facts.processor.vendor) + " based | " + facts.processor.name + " | " + reported +
                     "@" + ToDecimal(int(facts.measuredMhz)) + " MHz | " + ToDecimal(int(facts.memoryMb)) +
                     " MB RAM | " + facts.platform + " | " + GraphicsMaker(facts.glVendor) + " | " + facts.glRenderer;
  // Cut at SystemDescriptionLimit bytes.
  if (text.size() > SystemDescriptionLimit) text.resize(SystemDescriptionLimit);
  return text;
}

std::string WindowsVersionText() {
  utsname name{};
  // When uname fails, the text is just "Linux".
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

std::string DescribeSystem() {
  SystemFacts facts;
  facts.platform = WindowsVersionText();
  facts.processor = ParseCpuInfo(ReadTextFile("/proc/cpuinfo"));
  facts.memoryMb = PhysicalMemoryMb();
  // The slowest step: at least about a second of busy-waiting.
  facts.measuredMhz = MeasureCpuMhz();
  facts.glVendor = GlString(GL_VENDOR);
  facts.glRenderer = GlString(GL_RENDERER);
  SystemDescription = AssembleSystemDescription(facts);
  return SystemDescription;
}
