/*
 * Writes a video file through FFmpeg: Open picks the container and codecs from the file name,
 * opens a video encoder for YUV420P pictures and a sound encoder fed through a resampler and a
 * sample queue, then opens a hidden temporary file and writes the header. AddPicture turns
 * bottom-up RGB rows into a YUV picture and encodes it. AddSound resamples interleaved 16-bit
 * stereo into the codec's format, queues it and encodes whole codec frames. Finish flushes the
 * resampler, the queue and both encoders, writes the trailer and renames the file. A failed
 * Finish, Abandon or the destructor removes the unfinished file; AddPicture, AddSound and Finish
 * return false unless Open has succeeded.
 */
#include "tools/record/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// One row of the table: an extension with the muxer and encoder names, which are looked up by
// name.
struct Container {
  const char* extension;
  const char* format;
  const char* videoCodec;
  const char* soundCodec;
};

// Open's error text names these three extensions.
constexpr Container Containers[] = {
    {".mkv", "matroska", "libx264", "aac"},
    {".mp4", "mp4", "libx264", "aac"},
    {".webm", "webm", "libvpx-vp9", "libopus"},
};

// Matches the last extension without regard to case: "Clip.MP4" gives ".MP4", lowered to ".mp4",
// the mp4 row; a name with no extension gives "" and null.
const Container* FindContainer(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  std::string lower = extension;
  // The unsigned char parameter keeps bytes above 127 in the range tolower accepts.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const Container& c : Containers)
    if (lower == c.extension) return &c;
  return nullptr;
}

std::string AvText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// A hidden name in the same folder, so the final rename never crosses file systems.
std::string TemporaryNameFor(const std::string& path) {
  const std::filesystem::path wanted(path);
  // For "/out/demo.mkv" and process 4242 this is "/out/.demo.mkv.recording-4242"; the process id
  // keeps two runs writing the same name apart.
  const std::string name = "." + wanted.filename().string() + ".recording-" + std::to_string(getpid());
  return (wanted.parent_path() / name).string();
}

}  // namespace

// All FFmpeg state of one file. picturesWritten and soundSamplesWritten are the next presentation
// times, counted in the codec time bases of one frame and one sample.
struct VideoEncoder::Impl {
  EncoderSettings settings;
  std::string temporaryPath;
  std::string error;
  bool open = false;

  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* soundQueue = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* soundFrame = nullptr;
  AVPacket* packet = nullptr;
  int64_t picturesWritten = 0;
  int64_t soundSamplesWritten = 0;
  std::vector<uint8_t*> converted;  // per plane, for the resampler's output

  // Frees the FFmpeg objects; the temporary file itself is removed by Abandon, which the encoder's
  // destructor runs first.
  ~Impl() {
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    sws_freeContext(scaler);
    swr_free(&resampler);
    if (soundQueue) av_audio_fifo_free(soundQueue);
    av_frame_free(&picture);
    av_frame_free(&soundFrame);
    av_packet_free(&packet);
    if (format) {
      // Finish and Abandon close pb through avio_closep, which nulls it, so it is not closed
      // twice.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
    // av_samples_alloc makes one buffer for both planes and points converted[0] at its start, so
    // freeing that frees them all.
    if (!converted.empty()) av_freep(&converted[0]);
  }

  // Always false, so callers can return it. A code of 0 means there is no FFmpeg error to add: the
  // text stands alone.
  bool Fail(const std::string& what, int code) {
    error = code ? what + ": " + AvText(code) : what;
    return false;
  }

  bool OpenVideo(const char* codecName) {
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) return Fail(std::string("the video codec ") + codecName + " is not available", 0);
    video = avcodec_alloc_context3(codec);
    video->width = settings.width;
    video->height = settings.height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = AVRational{1, settings.framesPerSecond};
    video->framerate = AVRational{settings.framesPerSecond, 1};
    // At 60 frames per second that is a key frame every 120 pictures.
    video->gop_size = settings.framesPerSecond * 2;  // a key frame every 2 s keeps seeking quick
    // swscale converts with the BT.601 matrix into the limited range; say so, so players convert back alike.
    video->colorspace = AVCOL_SPC_SMPTE170M;
    video->color_primaries = AVCOL_PRI_SMPTE170M;
    video->color_trc = AVCOL_TRC_SMPTE170M;
    video->color_range = AVCOL_RANGE_MPEG;
    // Set before avcodec_open2 so the codec produces the extradata that
    // avcodec_parameters_from_context copies below.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    // libx264 serves .mkv and .mp4; every other table row uses libvpx-vp9.
    if (std::string(codecName) == "libx264") {
      av_dict_set(&options, "preset", "veryfast", 0);
      av_dict_set(&options, "crf", "18", 0);
    } else {
      av_dict_set(&options, "deadline", "realtime", 0);
      av_dict_set(&options, "cpu-used", "8", 0);
      av_dict_set(&options, "crf", "24", 0);
      // A bit rate of 0 together with crf puts libvpx in constant-quality mode.
      av_dict_set(&options, "b", "0", 0);
      av_dict_set(&options, "row-mt", "1", 0);
    }
    int result = avcodec_open2(video, codec, &options);
    // Options the codec did not consume stay in the dictionary and are freed here too.
    av_dict_free(&options);
    if (result < 0) return Fail(std::string("cannot open the video codec ") + codecName, result);
    videoStream = avformat_new_stream(format, nullptr);
    if (!videoStream) return Fail("cannot add the video stream", 0);
    // avformat_write_header may still change the stream's time base; Drain rescales each packet
    // for that.
    videoStream->time_base = video->time_base;
    result = avcodec_parameters_from_context(videoStream->codecpar, video);
    if (result < 0) return Fail("cannot describe the video stream", result);

    // One picture is reused for every AddPicture; av_frame_make_writable guards each reuse.
    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    result = av_frame_get_buffer(picture, 0);
    // True on success, otherwise Fail's false.
    return result >= 0 || Fail("cannot allocate a picture", result);
  }

  // The wanted rate when the codec lists it or lists none, else the highest listed: with 48000,
  // 24000 and 16000 listed and 44100 wanted, 48000.
  static int SoundRateFor(const AVCodec* codec, int wanted) {
    if (!codec->supported_samplerates) return wanted;
    int best = 0;
    for (const int* rate = codec->supported_samplerates; *rate; ++rate) {
      if (*rate == wanted) return wanted;
      best = std::max(best, *rate);
    }
    return best;
  }

  bool OpenSound(const char* codecName) {
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) return Fail(std::string("the sound codec ") + codecName + " is not available", 0);
    sound = avcodec_alloc_context3(codec);
    // The codec's first listed format, or planar float when it lists none.
    sound->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    sound->sample_rate = SoundRateFor(codec, settings.sampleRate);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&sound->ch_layout, &stereo);
    sound->bit_rate = 192000;
    sound->time_base = AVRational{1, sound->sample_rate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(sound, codec, nullptr);
    if (result < 0) return Fail(std::string("cannot open the sound codec ") + codecName, result);
    soundStream = avformat_new_stream(format, nullptr);
    if (!soundStream) return Fail("cannot add the sound stream", 0);
    soundStream->time_base = sound->time_base;
    result = avcodec_parameters_from_context(soundStream->codecpar, sound);
    if (result < 0) return Fail("cannot describe the sound stream", result);

    // Input is what AddSound takes (interleaved S16 stereo at settings.sampleRate); output is the
    // codec's layout, format and rate, so a change of rate such as 44100 to 48000 happens here.
    result = swr_alloc_set_opts2(&resampler, &sound->ch_layout, sound->sample_fmt, sound->sample_rate, &stereo,
                                 AV_SAMPLE_FMT_S16, settings.sampleRate, 0, nullptr);
    if (result < 0 || (result = swr_init(resampler)) < 0) return Fail("cannot set up the sound conversion", result);
    // Holds converted samples until a whole codec frame is there; it starts with room for one
    // second and grows on write.
    soundQueue = av_audio_fifo_alloc(sound->sample_fmt, 2, sound->sample_rate);
    soundFrame = av_frame_alloc();
    return soundQueue && soundFrame ? true : Fail("cannot allocate the sound queue", 0);
  }

  // Everything the codec has ready goes into the file.
  bool Drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
      int result = avcodec_receive_packet(codec, packet);
      // EAGAIN means the codec wants more input; EOF comes after a null flush frame. Both mean
      // nothing more is ready.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return Fail("the encoder failed", result);
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      result = av_interleaved_write_frame(format, packet);
      if (result < 0) return Fail("cannot write the file", result);
      // A write can succeed while the buffered output has already hit an error, such as a full
      // disk; this reports it at once.
      if (format->pb->error < 0) return Fail("cannot write the file", format->pb->error);
    }
  }

  // A null frame starts the codec's flush, as Finish uses it; then every ready packet is written.
  bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) return Fail("the encoder failed", result);
    return Drain(codec, stream);
  }

  // Whole codec frames of sound from the queue; at the end also the last, shorter one.
  bool EncodeQueuedSound(bool final) {
    // A frame_size of 0 (the codec takes any count) becomes 1024. With 1024 and 1500 samples
    // queued, one frame of 1024 is encoded and 476 wait, unless final, when they go as a shorter
    // frame.
    const int frameSize = sound->frame_size > 0 ? sound->frame_size : 1024;
    while (av_audio_fifo_size(soundQueue) >= frameSize || (final && av_audio_fifo_size(soundQueue) > 0)) {
      const int count = std::min(frameSize, av_audio_fifo_size(soundQueue));
      // Drops the previous frame's buffer so each codec frame gets its own buffer of exactly count
      // samples.
      av_frame_unref(soundFrame);
      soundFrame->nb_samples = count;
      soundFrame->format = sound->sample_fmt;
      soundFrame->sample_rate = sound->sample_rate;
      av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout);
      int result = av_frame_get_buffer(soundFrame, 0);
      if (result < 0) return Fail("cannot allocate sound", result);
      av_audio_fifo_read(soundQueue, reinterpret_cast<void**>(soundFrame->data), count);
      // Presentation time in samples, the sound codec's time base.
      soundFrame->pts = soundSamplesWritten;
      soundSamplesWritten += count;
      if (!Encode(sound, soundStream, soundFrame)) return false;
    }
    return true;
  }

  // Converts `frames` input frames (none: what the resampler still holds) and queues them.
  bool QueueSound(const int16_t* stereo, size_t frames) {
    // Room for the output of `frames` input frames plus what the resampler still holds; 0 when
    // both are empty.
    const int capacity = swr_get_out_samples(resampler, int(frames));
    if (capacity <= 0) return true;
    // The buffer is remade each call to fit this capacity; the old one is freed through its first
    // plane.
    if (!converted.empty()) av_freep(&converted[0]);
    // Two plane pointers: a planar format uses both, a packed one only the first.
    converted.assign(2, nullptr);
    int result = av_samples_alloc(converted.data(), nullptr, 2, capacity, sound->sample_fmt, 0);
    if (result < 0) return Fail("cannot allocate sound", result);
    const uint8_t* input = reinterpret_cast<const uint8_t*>(stereo);
    // A null input with 0 frames flushes the resampler's delayed samples, as Finish asks.
    const int got = swr_convert(resampler, converted.data(), capacity, stereo ? &input : nullptr, int(frames));
    if (got < 0) return Fail("cannot convert the sound", got);
    // A short write means the queue could not grow.
    if (got > 0 && av_audio_fifo_write(soundQueue, reinterpret_cast<void**>(converted.data()), got) < got)
      return Fail("cannot queue the sound", 0);
    return true;
  }
};

VideoEncoder::VideoEncoder() = default;

// Removes the file of an unfinished encoder; after a successful Finish, Abandon does nothing.
VideoEncoder::~VideoEncoder() { Abandon(); }

std::string ContainerForName(const std::string& path) {
  const Container* c = FindContainer(path);
  return c ? c->format : "";
}

// Abandon first removes a file left unfinished by an earlier Open; the new Impl then replaces and
// frees the old one. Codecs are opened before the file, so a missing codec leaves no file behind.
bool VideoEncoder::Open(const EncoderSettings& settings) {
  Abandon();
  impl = std::make_unique<Impl>();
  Impl& e = *impl;
  e.settings = settings;
  const Container* container = FindContainer(settings.path);
  if (!container) return e.Fail("the file name must end in .mkv, .mp4 or .webm", 0);
  // This sets FFmpeg's log level for the whole process.
  av_log_set_level(AV_LOG_ERROR);
  int result = avformat_alloc_output_context2(&e.format, nullptr, container->format, nullptr);
  if (result < 0) return e.Fail(std::string("the container ") + container->format + " is not available", result);
  e.packet = av_packet_alloc();
  if (!e.OpenVideo(container->videoCodec) || !e.OpenSound(container->soundCodec)) return false;

  e.temporaryPath = TemporaryNameFor(settings.path);
  result = avio_open(&e.format->pb, e.temporaryPath.c_str(), AVIO_FLAG_WRITE);
  if (result < 0) {
    // Cleared so TemporaryPath reports null when no file was made.
    e.temporaryPath.clear();
    return e.Fail("cannot create a file in the folder of " + settings.path, result);
  }
  // Set before the header is written, so a failed header still leaves the file for Abandon to
  // remove.
  e.open = true;
  result = avformat_write_header(e.format, nullptr);
  if (result < 0) return e.Fail("cannot write the file", result);
  return true;
}

bool VideoEncoder::AddPicture(const unsigned char* bottomUpRgb, int width, int height) {
  if (!impl || !impl->open) return false;
  Impl& e = *impl;
  // The cached context is remade only when the input size changes. Input rows are taken as exactly
  // width*3 bytes apart, with no padding.
  e.scaler = sws_getCachedContext(e.scaler, width, height, AV_PIX_FMT_RGB24, e.settings.width, e.settings.height,
                                  AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!e.scaler) return e.Fail("cannot convert the picture", 0);
  // Copies into a new buffer when the encoder still holds a reference to the previous picture.
  int result = av_frame_make_writable(e.picture);
  if (result < 0) return e.Fail("cannot allocate a picture", result);
  // The top row is the last one in memory: start there and step backwards.
  const int stride = width * 3;
  // For 640 x 480: a stride of 1920, starting 479 * 1920 bytes in and stepping back 1920 bytes a
  // row.
  const uint8_t* top[1] = {bottomUpRgb + size_t(height - 1) * size_t(stride)};
  const int strides[1] = {-stride};
  sws_scale(e.scaler, top, strides, 0, height, e.picture->data, e.picture->linesize);
  // The pts is the count before this picture, so pictures are numbered 0, 1, 2, ...
  e.picture->pts = e.picturesWritten++;
  return e.Encode(e.video, e.videoStream, e.picture);
}

bool VideoEncoder::AddSound(const int16_t* stereo, size_t frames) {
  if (!impl || !impl->open) return false;
  // Zero frames succeed without touching the resampler; otherwise every whole codec frame now
  // queued is encoded and the rest waits for later calls or Finish.
  if (frames == 0) return true;
  return impl->QueueSound(stereo, frames) && impl->EncodeQueuedSound(false);
}

bool VideoEncoder::Finish() {
  if (!impl || !impl->open) return false;
  Impl& e = *impl;
  // The order matters: the resampler's remainder must reach the queue before the last short frame,
  // and both encoders must be flushed before the trailer is written.
  bool ok = e.QueueSound(nullptr, 0) && e.EncodeQueuedSound(true) && e.Encode(e.video, e.videoStream, nullptr) &&
            e.Encode(e.sound, e.soundStream, nullptr);
  if (ok) {
    int result = av_write_trailer(e.format);
    if (result < 0) ok = e.Fail("cannot complete the file", result);
  }
  if (ok) {
    avio_flush(e.format->pb);
    if (e.format->pb->error < 0) ok = e.Fail("cannot write the file", e.format->pb->error);
  }
  // Closed on failure too; a close error counts only when nothing failed before.
  int closed = avio_closep(&e.format->pb);
  if (ok && closed < 0) ok = e.Fail("cannot write the file", closed);
  // Both names share a folder, so the rename stays on one file system; rename's errno becomes an
  // FFmpeg code for the message.
  if (ok && std::rename(e.temporaryPath.c_str(), e.settings.path.c_str()) != 0)
    ok = e.Fail("cannot give the file its name " + e.settings.path, AVERROR(errno));
  if (!ok) {
    // open is still true here, so Abandon closes and removes the temporary file.
    Abandon();
    return false;
  }
  // From here AddPicture, AddSound and Finish return false, and the destructor's Abandon leaves
  // the named file alone.
  e.open = false;
  e.temporaryPath.clear();
  return true;
}

// Does nothing unless a file is open; Impl is kept, so Error stays readable.
void VideoEncoder::Abandon() {
  if (!impl || !impl->open) return;
  if (impl->format && impl->format->pb) avio_closep(&impl->format->pb);
  std::remove(impl->temporaryPath.c_str());
  impl->temporaryPath.clear();
  impl->open = false;
}

const std::string& VideoEncoder::Error() const {
  // A static empty string, so the returned reference stays valid when Open never ran.
  static const std::string none;
  return impl ? impl->error : none;
}

const char* VideoEncoder::TemporaryPath() const {
  // Points into Impl's string; null when no unfinished file exists.
  return impl && !impl->temporaryPath.empty() ? impl->temporaryPath.c_str() : nullptr;
}

int64_t VideoEncoder::PicturesWritten() const { return impl ? impl->picturesWritten : 0; }
