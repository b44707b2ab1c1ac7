/*
 * Builds the list of selectable display modes by filtering the system's modes in order, dropping
 * unusable ones and duplicates, up to 64 entries.
 */
#include "app/display_modes.h"

DisplayModeTable DisplayModeList;

namespace {

bool IsUsable(const SystemDisplayMode& mode) {
  // width <= 639 means at least 640 pixels wide; a zero height is rejected before the division
  // below.
  if (mode.width <= 639 || mode.height == 0) return false;
  if (mode.bitsPerPixel != 16 && mode.bitsPerPixel != 24 && mode.bitsPerPixel != 32) return false;
  float aspect = float(mode.width) / float(mode.height);
  // 800x600 gives 1.333 and 1280x1024 gives 1.25, so both pass; 1920x1080 gives 1.78 and fails.
  return aspect > 1.24f && aspect < 1.34f;
}

bool IsListed(const DisplayModeTable& list, const SystemDisplayMode& mode) {
  for (uint32_t i = 0; i < list.count; ++i) {
    const DisplayMode& entry = list.entries[i];
    if (entry.width == mode.width && entry.height == mode.height && entry.bitsPerPixel == mode.bitsPerPixel)
      return true;
  }
  return false;
}

}  // namespace

void BuildDisplayModeList(const std::vector<SystemDisplayMode>& systemModes, DisplayModeTable* list) {
  list->count = 0;
  for (const SystemDisplayMode& mode : systemModes) {
    // Once 64 entries are stored, every later system mode is dropped.
    if (list->count == DisplayModeCapacity) break;
    if (!IsUsable(mode) || IsListed(*list, mode)) continue;
    list->entries[list->count++] = {mode.width, mode.height, mode.bitsPerPixel};
  }
}

void BuildDisplayModeList() { BuildDisplayModeList(QuerySystemDisplayModes(SystemModeQueryLimit), &DisplayModeList); }
