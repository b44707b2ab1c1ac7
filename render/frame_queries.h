#pragma once
// What the graphics card did for a frame's drawing, asked of the driver around it: the time it took and
// what went through the pipeline (primitives into and out of the clipper, fragment shader invocations).
// Queries are asynchronous: each frame takes a slot of a small ring of query objects and its answers are
// read when the card has them, frames later, so the frame loop never waits for the card. Works on
// whichever context is current; the entry points come from the caller's lookup (SDL's, EGL's).
#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/frame_log.h"
#include "render/gl_query_offer.h"

class FrameQueries {
 public:
  // Answers for frames whose tag is this are read and dropped.
  static constexpr size_t NoTag = SIZE_MAX;
  static constexpr size_t RingSize = 8;

  // Makes the query objects for `use`, which the current context must offer (FindQueriesOffered); that
  // context stays current until Close. False, and nothing measured, when there is nothing to use or an
  // entry point is missing.
  bool Open(GlFunctionLookup lookup, QueriesOffered use);
  // Deletes the query objects; answers not taken are lost.
  void Close();

  // Around one frame's drawing. When every slot still waits for its answer, the frame goes unmeasured.
  void Begin();
  void End(size_t tag);

  // The oldest measured frame's answers, once the card has given them; never waits.
  bool TakeReady(size_t* tag, GpuFrameFigures* figures);
  // The oldest measured frame's answers, waiting for the card; false when no frame is waiting.
  bool TakeWaiting(size_t* tag, GpuFrameFigures* figures);

 private:
  enum Kind { Time, ClippingInput, ClippingOutput, Fragments, KindCount };
  struct Slot {
    GLuint query[KindCount] = {};
    size_t tag = NoTag;
  };
  bool Uses(int kind) const { return kind == Time ? measuring.timer : measuring.statistics; }
  bool Answered(const Slot& slot) const;
  uint64_t Result(GLuint query) const;
  GpuFrameFigures TakeOldest(size_t* tag);

  QueriesOffered measuring;
  std::array<Slot, RingSize> ring;
  size_t oldest = 0;   // the slot whose answers come next
  size_t waiting = 0;  // slots ended and not yet read
  bool active = false;
};
