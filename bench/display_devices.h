#pragma once
// The "y" command: shows each display device and its first monitor in message boxes.
#include <string>

struct DisplayDevice {
  std::string name;
  std::string description;
};

// How display devices are enumerated. adapter fills the device's name and the adapter's description and
// fails when there is no adapter at that index; firstMonitor overwrites the description with the one of
// the adapter's first monitor and fails when there is none.
struct DisplayDeviceEnumeration {
  bool (*adapter)(int index, DisplayDevice* device);
  bool (*firstMonitor)(int adapterIndex, DisplayDevice* device);
};

constexpr int DisplayDeviceIndexLimit = 1024;

// Lists the devices the video system knows; shows nothing when it cannot be started.
void ListDisplayDevices();

// Walks every index below DisplayDeviceIndexLimit (devices need not be numbered without gaps): for each
// adapter, one box with its name and one with its first monitor's description, or the adapter's own
// description when the monitor cannot be read. A null enumeration shows nothing.
void ListDisplayDevices(const DisplayDeviceEnumeration* enumeration);
