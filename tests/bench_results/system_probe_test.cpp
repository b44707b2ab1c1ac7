/*
 * Tests the probe's display-free parts: parsing cpuinfo text, turning vendor strings into maker
 * names, building the one-line description from a SystemFacts, reading the kernel release, and
 * measuring the CPU clock. The clock tests drive MeasureCpuMhz through a CpuClockSource whose tick
 * and cycle readers share three file-level globals. Each case must therefore reset those globals
 * before measuring, and can then check how many counter values were used and how far the ticks
 * moved.
 */
#include "bench/system_probe.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <vector>

namespace {

// Two processor blocks with different vendors and clocks, so any value taken from the second block
// would show in the checks below.
const char* const intelCpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
    "cpu MHz\t\t: 2199.998\n"
    "flags\t\t: fpu vme\n"
    "\n"
    "processor\t: 1\n"
    "vendor_id\t: AuthenticAMD\n"
    "model name\t: other\n"
    "cpu MHz\t\t: 1000.000\n";

TEST(SystemProbe, ReadsTheFirstProcessorOfCpuInfo) {
  ProcessorInfo info = ParseCpuInfo(intelCpuInfo);
  EXPECT_EQ(info.vendor, "GenuineIntel");
  EXPECT_EQ(info.name, "Intel(R) Xeon(R) CPU @ 2.20GHz");
  // 2199.998 becomes 2199: the reported clock is truncated, not rounded.
  EXPECT_EQ(info.reportedMhz, 2199);

  // A processor that reports neither vendor nor clock (as many ARM kernels do).
  ProcessorInfo bare = ParseCpuInfo("processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n");
  EXPECT_EQ(bare.vendor, "");
  EXPECT_EQ(bare.name, "");
  // -1 marks a clock the kernel did not report; AssembleSystemDescription prints it as "clocked"
  // instead of a number.
  EXPECT_EQ(bare.reportedMhz, -1);
}

TEST(SystemProbe, MakerNames) {
  struct Case {
    const char* vendor;
    const char* maker;
  } processors[] = {{"GenuineIntel", "Intel"}, {"AuthenticAMD", "AMD"}, {"CentaurHauls", "centaurhauls"}, {"", ""}};
  for (const Case& c : processors) EXPECT_EQ(ProcessorMaker(c.vendor), c.maker) << c.vendor;

  Case graphics[] = {
      {"NVIDIA Corporation", "nVIDIA"},  // holds "ati" too, but nvidia is tested first
      {"ATI Technologies Inc.", "ATi"},
      {"Microsoft Corporation", "ATi"},  // "corporation" holds "ati"
      {"Matrox Graphics Inc.", "matrox"},
      {"3Dfx Interactive Inc.", "3dfx"},
      {"STMicroelectronics", "ST"},
      {"Mesa", "Mesa"},
      {"Intel", "Intel"},
      {"", ""},
  };
  for (const Case& c : graphics) EXPECT_EQ(GraphicsMaker(c.vendor), c.maker) << c.vendor;
}

TEST(SystemProbe, AssemblesOneLine) {
  SystemFacts facts;
  facts.processor = {"GenuineIntel", "NAME", 2400};
  facts.measuredMhz = 2394;
  facts.memoryMb = 512;
  facts.platform = "Linux 6.1.0-18-amd64";
  facts.glVendor = "NVIDIA Corporation";
  facts.glRenderer = "RENDERER";
  EXPECT_EQ(AssembleSystemDescription(facts),
            "Intel based | NAME | 2400@2394 MHz | 512 MB RAM | Linux 6.1.0-18-amd64 | nVIDIA | RENDERER");

  facts.processor.reportedMhz = -1;
  EXPECT_EQ(AssembleSystemDescription(facts),
            "Intel based | NAME | clocked@2394 MHz | 512 MB RAM | Linux 6.1.0-18-amd64 | nVIDIA | RENDERER");

  facts.glRenderer = std::string(2000, 'r');
  // A 2000-character renderer pushes the line past SystemDescriptionLimit, so the result must be
  // cut to exactly that length.
  EXPECT_EQ(AssembleSystemDescription(facts).size(), SystemDescriptionLimit);
}

TEST(SystemProbe, PlatformIsTheKernelAndItsRelease) {
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  // The expected text is "Linux", a space, and the release field that uname fills in.
  EXPECT_EQ(WindowsVersionText(), std::string("Linux ") + name.release);
}

// A hand-driven clock: every tick read moves time on by 1 ms; the cycle counter yields a list of values.
uint32_t fakeTick = 0;
std::vector<uint32_t> fakeCycles;
size_t cyclesRead = 0;
uint32_t FakeTick() { return fakeTick++; }
// at() throws once a measurement reads more counter values than a case supplies, so an extra read
// fails the test instead of reading past the list.
uint32_t FakeCycles() { return fakeCycles.at(cyclesRead++); }
const CpuClockSource fakeSource{FakeTick, FakeCycles};

// Resets the tick, the cycle list and the read count, so every call starts at tick 0 with the
// first supplied counter value.
uint32_t MeasureWith(std::vector<uint32_t> cycles) {
  fakeTick = 0;
  fakeCycles = std::move(cycles);
  cyclesRead = 0;
  return MeasureCpuMhz(fakeSource);
}

TEST(MeasureCpuMhz, StopsWhenTwoMeasurementsAgreeOrAfterFive) {
  // Each measurement reads the counter twice; its result is the difference / 500000.
  EXPECT_EQ(MeasureWith({0, 1000000000, 0, 1000000000}), 2000u);
  EXPECT_EQ(cyclesRead, 4u);

  // The pairs measure 2000, 2002 and 2002; the second and third agree, so 2002 is returned after
  // six reads.
  EXPECT_EQ(MeasureWith({0, 1000000000, 0, 1001000000, 5, 1001000005}), 2002u);
  EXPECT_EQ(cyclesRead, 6u);

  std::vector<uint32_t> drifting;
  for (uint32_t i = 1; i <= 6; ++i) drifting.insert(drifting.end(), {0, i * 500000000u});
  // The pairs measure 1000, 2000 and so on up to 5000; no two agree, so the fifth result is
  // returned and the sixth pair is never read.
  EXPECT_EQ(MeasureWith(drifting), 5000u);
  EXPECT_EQ(cyclesRead, 10u) << "five measurements at most";

  // The counter's low 32 bits may wrap between the two reads.
  EXPECT_EQ(MeasureWith({4000000000u, 705032704u, 4000000000u, 705032704u}), 2000u);
}

TEST(MeasureCpuMhz, WaitsMoreThanHalfASecondOfTicks) {
  uint32_t ticksAtStart = fakeTick = 0;
  fakeCycles = {0, 1000000000, 0, 1000000000};
  cyclesRead = 0;
  MeasureCpuMhz(fakeSource);
  // The two measurements this input needs must consume at least 2 × 503 = 1006 ticks, that is,
  // more than 503 one-millisecond ticks each.
  EXPECT_GE(fakeTick - ticksAtStart, 2u * 503u);
}

}  // namespace
