/*
 * Wraps each scene draw in GPU queries and files the answers into frame-log rows. state keeps what
 * the context offers and whether the queries are switched off, and queries holds the open queries.
 * StartRunQueries comes first, then Begin and End around each draw, and FinishRunQueries last.
 */
#include "bench/run_queries.h"

#include <cstdlib>
#include <cstring>

#include "core/frame_log.h"
#include "platform/gl_window.h"
#include "render/frame_queries.h"

namespace {

FrameQueries queries;
RunQueriesState state;

bool SwitchedOff() {
  const char* setting = std::getenv("TALVORA_GPU_QUERIES");
  return setting && std::strcmp(setting, "0") == 0;
}

}  // namespace

void StartRunQueries() {
  state.offered = FindQueriesOffered(LookUpGLFunction);
  state.switchedOff = SwitchedOff();
  if (!state.switchedOff) queries.Open(LookUpGLFunction, state.offered);
}

void BeginFrameQueries() { queries.Begin(); }

void EndFrameQueries(bool swappedNext) {
  // A picture that is never shown is tagged NoTag, so its answers land in no row. Answers that are
  // ready are filed after every draw, without waiting.
  queries.End(swappedNext ? RunFrameLog.NextRow() : FrameQueries::NoTag);
  size_t row;
  GpuFrameFigures figures;
  while (queries.TakeReady(&row, &figures)) RunFrameLog.SetGpuFigures(row, figures);
}

void FinishRunQueries() {
  size_t row;
  GpuFrameFigures figures;
  while (queries.TakeWaiting(&row, &figures)) RunFrameLog.SetGpuFigures(row, figures);
  queries.Close();
}

RunQueriesState RunQueries() { return state; }
