/*
 * Measures each frame's GPU work with OpenGL query objects held in an eight-slot ring. Open fills
 * one entry-point table shared by the whole file and makes a query object per slot for each kind
 * in use. Begin and End bracket a frame in the slot after the waiting ones. TakeReady or
 * TakeWaiting read the oldest slot and free it, so answers come back in the order the frames
 * ended.
 */
#include "render/frame_queries.h"

#include <GL/glext.h>

namespace {

// Indexed by Kind, so this order must stay Time, ClippingInput, ClippingOutput, Fragments.
constexpr GLenum Targets[] = {GL_TIME_ELAPSED, GL_CLIPPING_INPUT_PRIMITIVES_ARB, GL_CLIPPING_OUTPUT_PRIMITIVES_ARB,
                              GL_FRAGMENT_SHADER_INVOCATIONS_ARB};

// Beyond OpenGL 1.1, so looked up in the context.
struct QueryFunctions {
  PFNGLGENQUERIESPROC genQueries = nullptr;
  PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
  PFNGLBEGINQUERYPROC beginQuery = nullptr;
  PFNGLENDQUERYPROC endQuery = nullptr;
  PFNGLGETQUERYOBJECTUIVPROC getQueryObjectuiv = nullptr;
  PFNGLGETQUERYOBJECTUI64VPROC getQueryObjectui64v = nullptr;  // with the timer query or 3.3; else 32 bits
};
QueryFunctions gl;

template <typename F>
void LookUp(GlFunctionLookup lookup, F* function, const char* name) {
  *function = reinterpret_cast<F>(lookup(name));
}

}  // namespace

bool FrameQueries::Open(GlFunctionLookup lookup, QueriesOffered use) {
  Close();
  measuring = use;
  LookUp(lookup, &gl.genQueries, "glGenQueries");
  LookUp(lookup, &gl.deleteQueries, "glDeleteQueries");
  LookUp(lookup, &gl.beginQuery, "glBeginQuery");
  LookUp(lookup, &gl.endQuery, "glEndQuery");
  LookUp(lookup, &gl.getQueryObjectuiv, "glGetQueryObjectuiv");
  // Cleared so that a pointer from an earlier Open never makes Result read 64 bits when the timer
  // is not looked up now.
  gl.getQueryObjectui64v = nullptr;
  if (use.timer) LookUp(lookup, &gl.getQueryObjectui64v, "glGetQueryObjectui64v");
  // One missing entry point turns off both kinds, so Open returns false and makes no query
  // objects.
  if (!gl.genQueries || !gl.deleteQueries || !gl.beginQuery || !gl.endQuery || !gl.getQueryObjectuiv ||
      (measuring.timer && !gl.getQueryObjectui64v))
    measuring = {};
  if (!measuring.timer && !measuring.statistics) return false;
  for (Slot& slot : ring)
    for (int kind = 0; kind < KindCount; ++kind)
      if (Uses(kind)) gl.genQueries(1, &slot.query[kind]);
  return true;
}

void FrameQueries::Close() {
  if (measuring.timer || measuring.statistics) {
    // A frame that was begun but not ended is ended first, so no query is still active when its
    // object is deleted.
    if (active) End(NoTag);
    for (Slot& slot : ring)
      for (GLuint& query : slot.query)
        if (query) gl.deleteQueries(1, &query), query = 0;
  }
  measuring = {};
  oldest = waiting = 0;
  active = false;
}

void FrameQueries::Begin() {
  // With all eight slots waiting, this frame goes unmeasured and the matching End does nothing.
  active = (measuring.timer || measuring.statistics) && waiting < RingSize;
  if (!active) return;
  // The slot after the waiting ones: with oldest 6 and waiting 3 it is (6 + 3) % 8 = 1. End picks
  // the same slot, because only End changes waiting.
  const Slot& slot = ring[(oldest + waiting) % RingSize];
  for (int kind = 0; kind < KindCount; ++kind)
    if (Uses(kind)) gl.beginQuery(Targets[kind], slot.query[kind]);
}

void FrameQueries::End(size_t tag) {
  if (!active) return;
  active = false;
  Slot& slot = ring[(oldest + waiting) % RingSize];
  for (int kind = 0; kind < KindCount; ++kind)
    if (Uses(kind)) gl.endQuery(Targets[kind]);
  slot.tag = tag;
  ++waiting;
}

bool FrameQueries::Answered(const Slot& slot) const {
  for (int kind = 0; kind < KindCount; ++kind) {
    if (!Uses(kind)) continue;
    GLuint available = 0;
    // A slot is answered only when every kind in use has its result available.
    gl.getQueryObjectuiv(slot.query[kind], GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) return false;
  }
  return true;
}

uint64_t FrameQueries::Result(GLuint query) const {
  // Set only when the timer is used; statistics alone are read through the 32-bit call.
  if (gl.getQueryObjectui64v) {
    GLuint64 value = 0;
    gl.getQueryObjectui64v(query, GL_QUERY_RESULT, &value);
    return value;
  }
  GLuint value = 0;
  gl.getQueryObjectuiv(query, GL_QUERY_RESULT, &value);
  return value;
}

GpuFrameFigures FrameQueries::TakeOldest(size_t* tag) {
  const Slot& slot = ring[oldest];
  GpuFrameFigures figures;
  if (measuring.timer) {
    figures.timed = true;
    // The timer answers in nanoseconds: 16500000 gives 16.5 ms.
    figures.ms = float(double(Result(slot.query[Time])) / 1e6);
  }
  if (measuring.statistics) {
    figures.counted = true;
    figures.primitives = uint32_t(Result(slot.query[ClippingInput]));
    figures.clippingOutput = uint32_t(Result(slot.query[ClippingOutput]));
    figures.fragments = Result(slot.query[Fragments]);
  }
  *tag = slot.tag;
  oldest = (oldest + 1) % RingSize;
  --waiting;
  return figures;
}

bool FrameQueries::TakeReady(size_t* tag, GpuFrameFigures* figures) {
  if (!waiting || !Answered(ring[oldest])) return false;
  *figures = TakeOldest(tag);
  return true;
}

bool FrameQueries::TakeWaiting(size_t* tag, GpuFrameFigures* figures) {
  // Unlike TakeReady, this skips the availability check; asking for GL_QUERY_RESULT makes the
  // driver wait for the card.
  if (!waiting) return false;
  *figures = TakeOldest(tag);
  return true;
}
