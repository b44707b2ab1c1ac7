// The tracker module: what our writer makes must load and play in libxmp, at the pitches it was written
// for, and the loading tune must loop back to its start.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/forge_sound/decoded_audio.h"
#include "tools/forge/sound/xm_writer.h"

namespace {

struct Player {
  xmp_context ctx = xmp_create_context();
  ~Player() {
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
  }
};

// A module with one looped sine sample at `toneHz` and one note, rendered for `seconds`.
std::vector<int16_t> PlayOneNote(double toneHz, int midi, double seconds) {
  XmSample sample;
  const int rate = 44100;
  const int cycles = static_cast<int>(toneHz);  // one second holds a whole number of cycles
  for (int i = 0; i < rate; ++i)
    sample.data.push_back(static_cast<int16_t>(20000 * std::sin(2 * M_PI * cycles * i / rate)));
  sample.loopLength = rate;
  TuneSample(sample, rate, cycles);
  XmModule m;
  m.name = "pitch";
  m.channels = 2;
  XmPattern p;
  p.rows = 64;
  p.cells.resize(64 * 2);
  p.cells[0] = XmCell{XmNote(midi), 1, 0x50, 0, 0};
  m.patterns = {p};
  m.order = {0};
  m.instruments = {XmInstrument{"sine", sample, {}, -1, 0}};
  std::vector<uint8_t> bytes = WriteXm(m);
  Player player;
  EXPECT_EQ(xmp_load_module_from_memory(player.ctx, bytes.data(), static_cast<long>(bytes.size())), 0);
  xmp_start_player(player.ctx, rate, XMP_FORMAT_MONO);
  xmp_set_player(player.ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate));
  xmp_play_buffer(player.ctx, pcm.data(), static_cast<int>(pcm.size() * 2), 0);
  return pcm;
}

double MeasuredHz(const std::vector<int16_t>& pcm, int rate) {
  // Rising zero crossings over the middle of the buffer, away from the note's start.
  size_t from = pcm.size() / 4, to = pcm.size() * 3 / 4;
  int first = -1, last = -1, count = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (pcm[i - 1] < 0 && pcm[i] >= 0) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++count;
    }
  }
  return count > 1 ? (count - 1) * double(rate) / (last - first) : 0;
}

TEST(XmWriter, NotesPlayAtTheirPitch) {
  struct Case {
    double sampleHz;
    int midi;
    double expectHz;
  } cases[] = {
      {440, 69, 440.0},   // a sample plays at its own pitch for its own note
      {440, 81, 880.0},   // an octave up
      {262, 60, 261.63},  // tuning absorbs a sample that is a little off C
      {66, 33, 55.0},     // a bass sample played lower
  };
  for (const Case& c : cases) {
    double hz = MeasuredHz(PlayOneNote(c.sampleHz, c.midi, 1.0), 44100);
    EXPECT_NEAR(hz, c.expectHz, c.expectHz * 0.01) << c.sampleHz << " Hz sample, note " << c.midi;
  }
}

TEST(LoadingTune, LoadsAndLoopsBackToItsStart) {
  Player player;
  ASSERT_EQ(xmp_load_module(player.ctx, SoundPath("init.xm").c_str()), 0);
  xmp_module_info info;
  xmp_get_module_info(player.ctx, &info);
  EXPECT_GE(info.mod->chn, 4);
  EXPECT_GE(info.mod->ins, 4);
  EXPECT_GE(info.mod->len, 2);
  ASSERT_EQ(xmp_start_player(player.ctx, 44100, 0), 0);
  xmp_frame_info frame;
  int peak = 0;
  double sumSquares = 0;
  long samples = 0;
  bool looped = false;
  for (int f = 0; f < 20000 && !looped; ++f) {  // 20000 frames are several minutes
    ASSERT_EQ(xmp_play_frame(player.ctx), 0);
    xmp_get_frame_info(player.ctx, &frame);
    if (frame.loop_count > 0) {
      looped = true;
      EXPECT_EQ(frame.pos, 0);  // it restarts at the first order, not somewhere in the middle
      EXPECT_EQ(frame.row, 0);
      break;
    }
    const int16_t* pcm = static_cast<const int16_t*>(frame.buffer);
    for (int i = 0; i < frame.buffer_size / 2; ++i) {
      peak = std::max(peak, std::abs(int(pcm[i])));
      sumSquares += double(pcm[i]) * pcm[i];
      ++samples;
    }
  }
  EXPECT_TRUE(looped);
  double seconds = samples / 2.0 / 44100;
  EXPECT_GT(seconds, 10.0);                                  // long enough to cover the loading screen before repeating
  EXPECT_LT(peak, 32767 * 0.944);                            // below -0.5 dBFS
  EXPECT_GT(std::sqrt(sumSquares / samples), 32767 * 0.03);  // and clearly audible
}

}  // namespace
