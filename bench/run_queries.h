#pragma once
// The benchmark's questions to the graphics card: each recorded scene frame's drawing is wrapped in the
// timer and pipeline statistics queries the context offers (render/frame_queries.h), and the answers go
// into the frame log's rows (core/frame_log.h) as they come back. TALVORA_GPU_QUERIES=0 switches them off;
// without them the log's GPU figures stay empty and nothing else changes.
#include "render/gl_query_offer.h"

// With the frame log started and the context current, before the first frame.
void StartRunQueries();

// Around one scene draw. `swappedNext`: the picture it drew is the frame swapped next (its answers belong
// to the frame log's next row); false when the draw ended its scene and the picture is never shown.
void BeginFrameQueries();
void EndFrameQueries(bool swappedNext);

// After the last frame: waits for the answers still out and deletes the queries.
void FinishRunQueries();

struct RunQueriesState {
  QueriesOffered offered;  // by the context
  bool switchedOff = false;
};
RunQueriesState RunQueries();
