/*
 * Copies bytes up to the first 0x1A, dropping each CR that directly precedes an LF; a lone CR
 * stays.
 */
#include "core/text_mode.h"

std::vector<uint8_t> TextModeBytes(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == 0x1A) break;
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;  // the LF follows
    text.push_back(raw[i]);
  }
  return text;
}
