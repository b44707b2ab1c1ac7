/*
 * Wraps one libxmp context: Load creates it and loads the module, Start and End bracket the
 * player, Render fills the mixer's buffer, and the destructor undoes only the steps that
 * succeeded, in reverse order.
 */
#include "audio/audio_song.h"

#include <xmp.h>

#include <cstring>

AudioSong::~AudioSong() {
  if (!context) return;
  if (playing) xmp_end_player(static_cast<xmp_context>(context));
  if (loaded) xmp_release_module(static_cast<xmp_context>(context));
  xmp_free_context(static_cast<xmp_context>(context));
}

bool AudioSong::Load(const std::string& path) {
  context = xmp_create_context();
  if (!context) return false;
  loaded = xmp_load_module(static_cast<xmp_context>(context), const_cast<char*>(path.c_str())) == 0;
  return loaded;
}

bool AudioSong::Start() {
  if (!loaded) return false;
  // Restarting ends the running player first, so each Start plays from the beginning.
  if (playing) xmp_end_player(static_cast<xmp_context>(context));
  playing = xmp_start_player(static_cast<xmp_context>(context), sampleRate, 0) == 0;
  return playing;
}

void AudioSong::End() {
  if (!playing) return;
  xmp_end_player(static_cast<xmp_context>(context));
  playing = false;
}

// frames * 4 is the byte count, two channels of two bytes; a stopped song or a libxmp error yields
// silence.
void AudioSong::Render(int16_t* out, size_t frames) {
  // Loop count 0: the module starts over at its end instead of falling silent.
  if (!playing || xmp_play_buffer(static_cast<xmp_context>(context), out, int(frames * 4), 0) != 0)
    std::memset(out, 0, frames * 4);
}
