/*
 * Checks that ListDisplayDevices asks the adapter callback at every index below
 * DisplayDeviceIndexLimit, even past a gap. For each adapter it finds, it writes the adapter's
 * name and then its monitor's description, or the adapter's own description when the monitor
 * callback fails. It writes nothing when it is given no enumeration.
 */
#include "bench/display_devices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Collects every index FakeAdapter is asked for, so the test can see that the scan went on past
// the gap; the test clears it before listing.
std::set<int> askedIndices;

// Adapters at 0 and 5 (a gap between them); the second has no monitor to describe.
bool FakeAdapter(int index, DisplayDevice* device) {
  askedIndices.insert(index);
  if (index != 0 && index != 5) return false;
  device->name = "card" + std::to_string(index);
  device->description = "adapter " + std::to_string(index);
  return true;
}
bool FakeMonitor(int adapterIndex, DisplayDevice* device) {
  if (adapterIndex != 0) return false;
  device->description = "monitor of card0";
  return true;
}

TEST(ListDisplayDevices, ShowsEachAdapterAndItsMonitorAcrossEveryIndex) {
  setenv("TALVORA_BATCH", "1", 1);
  const DisplayDeviceEnumeration fake{FakeAdapter, FakeMonitor};
  askedIndices.clear();
  testing::internal::CaptureStderr();
  ListDisplayDevices(&fake);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            ": card0\n: monitor of card0\n"
            ": card5\n: adapter 5\n");  // no monitor: the adapter's own description
  // A set with DisplayDeviceIndexLimit members whose largest is the limit minus one holds every
  // index from 0 up, so none was skipped.
  EXPECT_EQ(askedIndices.size(), size_t(DisplayDeviceIndexLimit));
  EXPECT_EQ(*askedIndices.rbegin(), DisplayDeviceIndexLimit - 1);
}

TEST(ListDisplayDevices, ShowsNothingWithoutAnEnumeration) {
  testing::internal::CaptureStderr();
  ListDisplayDevices(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
