#pragma once
// The run folder of a benchmark: runs/<date>_<time>/ in the install folder with frames.csv (every recorded
// frame), summary.json (settings, system, each scene's figures, scores) and frametimes.svg (the graph),
// and the table of each scene's smoothness on standard output. TALVORA_FRAME_LOG=0 switches it all off.
#include <ctime>
#include <string>

// Before the main loop of a benchmark: reserves the frame log (core/frame_log.h) and starts the GPU queries
// (bench/run_queries.h) unless switched off.
void StartRunLog();

// After the results files, once the scores are computed (the context still current): takes the GPU
// answers still out, writes the run folder and prints the table.
// A folder that cannot be written is noted for the run's report of files left alone (core/file_replace.h)
// and removed again with whatever part of it was written; the table is printed all the same.
void WriteRunLog(const std::tm& localTime, const std::string& dateText, const std::string& timeText,
                 int finalScore);

// "runs/2003-07-17_09-05-00", with "_2", "_3", ... when a run of the same second has the name already.
std::string NewRunFolderName(const std::tm& localTime);
