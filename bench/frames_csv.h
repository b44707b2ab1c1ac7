#pragma once
// frames.csv of a run folder: a header, then one row per recorded frame,
//   scene,frame,clock_ms,frame_ms,counted,gpu_ms,primitives,fragments
// scene 1..12, frame the index within its scene from 0, the program clock at the swap and the frame time
// in ms with three decimals, counted 1 when the frame went into the scene's measurement, else 0; then what
// the graphics card reported of the scene's drawing: its time in ms (three decimals), the primitives sent
// to the clipper and the fragment shader invocations, each empty where the driver gave no answer.
#include <span>
#include <string>

#include "core/frame_log.h"

std::string FramesCsv(std::span<const FrameRecord> frames);
