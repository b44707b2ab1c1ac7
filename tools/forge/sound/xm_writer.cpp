/*
 * Serialises an XmModule into Extended Module bytes. The layout is a fixed header, a 256-entry
 * order table, every pattern and then every instrument. Each instrument carries one 16-bit
 * delta-coded sample. All multi-byte fields go through Writer, which emits them little-endian.
 * TuneSample fits a sample's relative note and finetune to a recorded tone.
 */
#include "tools/forge/sound/xm_writer.h"

#include <algorithm>
#include <cmath>

namespace {

class Writer {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  // Low byte first, so 0x0104 is written as 04 01.
  void U16(uint16_t v) {
    U8(v & 0xff);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xffff);
    U16(v >> 16);
  }
  // When s is at least `width` long, no terminating zero is written.
  void Text(const std::string& s, size_t width) {  // padded with zeros, cut to width
    for (size_t i = 0; i < width; ++i) U8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  std::vector<uint8_t> bytes;
};

void WritePattern(Writer& w, const XmPattern& p, int channels) {
  Writer packed;
  // Cells are read row by row, channel by channel. Missing cells are empty and cost one byte,
  // 0x80.
  for (int i = 0; i < p.rows * channels; ++i) {
    XmCell c = i < static_cast<int>(p.cells.size()) ? p.cells[i] : XmCell{};
    // Bit 0x80 marks a packed cell, and each set bit means its field follows. A field of zero is
    // left out.
    uint8_t flags =
        0x80 | (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) | (c.effect ? 8 : 0) | (c.param ? 16 : 0);
    packed.U8(flags);
    if (c.note) packed.U8(c.note);
    if (c.instrument) packed.U8(c.instrument);
    if (c.volume) packed.U8(c.volume);
    if (c.effect) packed.U8(c.effect);
    if (c.param) packed.U8(c.param);
  }
  // The 9 counts this length field, the packing byte and the two 16-bit counts.
  w.U32(9);  // pattern header length
  w.U8(0);   // packing type
  w.U16(static_cast<uint16_t>(p.rows));
  w.U16(static_cast<uint16_t>(packed.bytes.size()));
  w.bytes.insert(w.bytes.end(), packed.bytes.begin(), packed.bytes.end());
}

void WriteInstrument(Writer& w, const XmInstrument& ins) {
  w.U32(263);  // instrument header size with its sample-related part
  w.Text(ins.name, 22);
  w.U8(0);
  w.U16(1);     // one sample
  w.U32(40);    // sample header size
  // The 96-entry note-to-sample map, all zeros.
  w.Zeros(96);  // every note uses sample 0
  for (size_t i = 0; i < 12; ++i) {
    // Always 12 points, with the unused ones zeroed.
    XmEnvelopePoint p = i < ins.volumeEnvelope.size() ? ins.volumeEnvelope[i] : XmEnvelopePoint{0, 0};
    w.U16(p.tick);
    w.U16(p.value);
  }
  w.Zeros(48);  // no panning envelope
  w.U8(static_cast<uint8_t>(std::min<size_t>(ins.volumeEnvelope.size(), 12)));
  w.U8(0);
  w.U8(static_cast<uint8_t>(std::max(ins.sustainPoint, 0)));
  w.U8(0);  // volume loop start, end
  w.U8(0);
  w.Zeros(3);  // panning sustain and loop
  // Bit 1 turns the envelope on, and bit 2 adds sustain when sustainPoint is not negative.
  uint8_t volumeType = ins.volumeEnvelope.empty() ? 0 : (1 | (ins.sustainPoint >= 0 ? 2 : 0));
  w.U8(volumeType);
  w.U8(0);     // panning envelope type
  w.Zeros(4);  // vibrato type, sweep, depth, rate
  w.U16(ins.fadeout);
  w.Zeros(22);  // reserved

  const XmSample& s = ins.sample;
  bool looped = s.loopLength > 0;
  // Lengths are in bytes, hence twice the number of 16-bit frames.
  w.U32(static_cast<uint32_t>(s.data.size() * 2));
  w.U32(looped ? s.loopStart * 2 : 0);
  w.U32(looped ? s.loopLength * 2 : 0);
  w.U8(s.volume);
  w.U8(static_cast<uint8_t>(s.finetune));
  w.U8(static_cast<uint8_t>((looped ? 1 : 0) | 0x10));  // forward loop, 16-bit
  w.U8(s.panning);
  w.U8(static_cast<uint8_t>(s.relativeNote));
  w.U8(0);
  w.Text(ins.name, 22);
  int16_t previous = 0;
  for (int16_t v : s.data) {  // delta coded
    // The differences wrap modulo 65536. For example, 30000 followed by -30000 stores 5536, and
    // adding that back to 30000 wraps to -30000.
    w.U16(static_cast<uint16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(previous)));
    previous = v;
  }
}

}  // namespace

std::vector<uint8_t> WriteXm(const XmModule& m) {
  Writer w;
  w.Text("Extended Module: ", 17);
  w.Text(m.name, 20);
  w.U8(0x1a);
  w.Text("talvora-forge", 20);
  w.U16(0x0104);
  w.U32(276);
  w.U16(static_cast<uint16_t>(m.order.size()));
  w.U16(m.restart);
  w.U16(static_cast<uint16_t>(m.channels));
  w.U16(static_cast<uint16_t>(m.patterns.size()));
  w.U16(static_cast<uint16_t>(m.instruments.size()));
  w.U16(1);  // linear frequency table
  w.U16(static_cast<uint16_t>(m.ticksPerRow));
  w.U16(static_cast<uint16_t>(m.bpm));
  // The table is always 256 bytes, padded with zeros.
  for (size_t i = 0; i < 256; ++i) w.U8(i < m.order.size() ? m.order[i] : 0);
  for (const XmPattern& p : m.patterns) WritePattern(w, p, m.channels);
  for (const XmInstrument& ins : m.instruments) WriteInstrument(w, ins);
  return w.bytes;
}

void TuneSample(XmSample& sample, double sampleRate, double toneHz) {
  // At relative note r (fractional with the finetune) a sample plays at 8363 * 2^(r/12) Hz for C-4.
  double r = 12.0 * std::log2(sampleRate * 261.6256 / (toneHz * 8363.0));
  int whole = static_cast<int>(std::floor(r));
  int fine = static_cast<int>(std::lround((r - whole) * 128));
  // Rounding can reach 128. For example, r = 2.999 gives fine 128, which becomes whole 3 and fine
  // 0.
  if (fine >= 128) {
    ++whole;
    fine -= 128;
  }
  sample.relativeNote = static_cast<int8_t>(whole);
  sample.finetune = static_cast<int8_t>(fine);
}
