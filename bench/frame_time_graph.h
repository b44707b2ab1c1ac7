#pragma once
// frametimes.svg of a run folder: every recorded frame's time against the program clock (and under it the
// graphics card's time for the frame's drawing, where the driver answered), each scene a
// labelled band with its percentile lines (p50, p90, p99, p99.9 of its measured frames), its measured
// frames marked under the axis. The scale fits the measured frames; longer frames (a scene's first frame
// carries its Init) run off the top and are marked there.
#include <span>
#include <string>

#include "bench/run_figures.h"
#include "core/frame_log.h"

std::string FrameTimeGraphSvg(std::span<const FrameRecord> frames, std::span<const SceneRunFigures> scenes,
                              const std::string& title);
