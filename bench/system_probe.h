#pragma once
// The one-line description of this machine that every benchmark result carries:
//   <cpu maker> based | <cpu name> | <reported>@<measured> MHz | <memory> MB RAM | <platform> | <gpu maker> |
//   <renderer>
#include <cstdint>
#include <string>

// Longest description kept, in bytes; a longer one is cut there.
constexpr size_t SystemDescriptionLimit = 1023;

// The description made by the last DescribeSystem call; empty before it.
extern std::string SystemDescription;

// Probes the machine (processor, clock, memory, platform, and the current GL context's vendor and
// renderer), stores the text in SystemDescription and returns it. Takes about one to three seconds,
// because the processor clock is measured. Without a current GL context the graphics parts are empty.
std::string DescribeSystem();

// The platform and its version, in the place a version of the other platform's name stood: "Linux 6.1.0-18-amd64".
std::string WindowsVersionText();

// Where a clock measurement reads time: a millisecond tick and the low 32 bits of the processor's cycle counter.
struct CpuClockSource {
  uint32_t (*tickMs)();
  uint32_t (*cycleCounterLow)();
};
const CpuClockSource& ProcessorClockSource();

// The processor clock in MHz measured over half a second of the tick, repeated until two measurements
// in a row agree or five have been made. Runs at raised priority when the process may raise it.
uint32_t MeasureCpuMhz(const CpuClockSource& source = ProcessorClockSource());

// What the processor reports of itself; reportedMhz is -1 when it reports no clock.
struct ProcessorInfo {
  std::string vendor;
  std::string name;
  int reportedMhz = -1;
};
// Reads the first processor's entry of a /proc/cpuinfo text.
ProcessorInfo ParseCpuInfo(const std::string& cpuinfo);

// "AMD" or "Intel" when the vendor text names them (in any case), else the vendor text lower-cased.
std::string ProcessorMaker(const std::string& vendor);
// The graphics maker's short name from a GL vendor string; first match wins: nvidia, ati, matrox, 3dfx, st.
std::string GraphicsMaker(const std::string& glVendor);

struct SystemFacts {
  ProcessorInfo processor;
  uint32_t measuredMhz = 0;
  uint32_t memoryMb = 0;
  std::string platform;
  std::string glVendor;
  std::string glRenderer;
};
std::string AssembleSystemDescription(const SystemFacts& facts);
