#pragma once
// Writes a video file with one picture stream and one stereo sound stream through FFmpeg's libraries. The
// file's name picks the container and with it the codecs: .mkv and .mp4 take H.264 and AAC, .webm takes VP9
// and Opus (the WebM format admits no H.264).
//
// A file is either complete or absent: everything goes to a hidden temporary file beside the one asked for,
// which takes the wanted name only when Finish succeeds. Abandon, a failed Finish or the destructor of an
// unfinished encoder removes it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct EncoderSettings {
  std::string path;  // the file wanted
  int width = 0;     // the picture's size; both even
  int height = 0;
  int framesPerSecond = 0;
  int sampleRate = 0;  // of the sound given to AddSound: interleaved stereo, signed 16-bit
};

class VideoEncoder {
 public:
  VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;
  ~VideoEncoder();

  // Chooses the codecs and opens the temporary file. False with Error() when the name's container is not
  // known, a codec is missing or the file cannot be created.
  bool Open(const EncoderSettings& settings);
  // The next picture, shown for one frame: RGB rows, bottom row first as OpenGL reads them. A picture of
  // another size is scaled to the video's.
  bool AddPicture(const unsigned char* bottomUpRgb, int width, int height);
  // The next `frames` stereo frames of sound.
  bool AddSound(const int16_t* stereo, size_t frames);
  // Drains the codecs, completes the file and renames it to the wanted name.
  bool Finish();
  // Closes and removes the unfinished file.
  void Abandon();

  // What went wrong, in words, e.g. "cannot write the file: No space left on device".
  const std::string& Error() const;
  // The temporary file's path while the file is unfinished, for removing it from a signal handler.
  const char* TemporaryPath() const;
  int64_t PicturesWritten() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The container for a file name, by its extension ("matroska", "mp4", "webm"); empty when it is none of
// .mkv, .mp4 and .webm.
std::string ContainerForName(const std::string& path);
