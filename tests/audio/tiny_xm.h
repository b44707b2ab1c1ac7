#pragma once
// Writes the smallest useful tracker module: one pattern, one instrument with a looped square-wave sample,
// one note struck on the first row. The pattern lasts 0.96 s (16 rows of 3 ticks at 125 BPM), so the module
// starts over often: enough for libxmp to load and play a steady tone for as long as it is asked to.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<uint8_t> MakeTinyXm() {
  std::vector<uint8_t> xm;
  auto bytes = [&](const void* data, size_t n) {
    auto* p = static_cast<const uint8_t*>(data);
    xm.insert(xm.end(), p, p + n);
  };
  auto u8 = [&](unsigned v) { xm.push_back(uint8_t(v)); };
  auto u16 = [&](unsigned v) {
    u8(v & 0xff);
    u8((v >> 8) & 0xff);
  };
  auto u32 = [&](unsigned v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  auto text = [&](const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) u8(i < s.size() ? uint8_t(s[i]) : 0);
  };

  bytes("Extended Module: ", 17);
  text("tiny", 20);
  u8(0x1a);
  text("test", 20);
  u16(0x0104);
  u32(276);                             // header size, counted from this field
  u16(1);                               // song length (orders)
  u16(0);                               // restart position
  u16(2);                               // channels
  u16(1);                               // patterns
  u16(1);                               // instruments
  u16(1);                               // linear frequency table
  u16(3);                               // ticks per row
  u16(125);                             // beats per minute
  for (int i = 0; i < 256; ++i) u8(0);  // order table: pattern 0

  // Pattern: 16 rows, 2 channels, packed. Row 0 channel 0 plays C-5 with instrument 1; the rest is empty.
  constexpr unsigned Rows = 16;
  std::vector<uint8_t> rows = {0x83, 61, 1, 0x80};
  for (unsigned i = 1; i < Rows; ++i) rows.insert(rows.end(), {0x80, 0x80});
  u32(9);
  u8(0);
  u16(Rows);
  u16(unsigned(rows.size()));
  bytes(rows.data(), rows.size());

  // Instrument with one sample.
  constexpr unsigned SampleLength = 32;
  u32(263);
  text("square", 22);
  u8(0);
  u16(1);
  u32(40);                                            // sample header size
  for (int i = 0; i < 96 + 48 + 48 + 14; ++i) u8(0);  // key map, envelopes, envelope and vibrato settings
  u16(0);                                             // fade-out
  for (int i = 0; i < 22; ++i) u8(0);
  // Sample header.
  u32(SampleLength);
  u32(0);  // loop start
  u32(SampleLength);
  u8(64);   // volume
  u8(0);    // fine tune
  u8(1);    // forward loop, 8-bit
  u8(128);  // panning
  u8(0);    // relative note
  u8(0);
  text("square", 22);
  // 8-bit delta-coded square wave.
  int previous = 0;
  for (unsigned i = 0; i < SampleLength; ++i) {
    int value = i < SampleLength / 2 ? 100 : -100;
    u8(unsigned(value - previous) & 0xff);
    previous = value;
  }
  return xm;
}

inline bool WriteTinyXm(const std::string& path) {
  std::vector<uint8_t> xm = MakeTinyXm();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(xm.data(), 1, xm.size(), file) == xm.size();
  return std::fclose(file) == 0 && written;
}
