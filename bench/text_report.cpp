#include "bench/text_report.h"

#include "bench/results_files.h"
#include "core/file_replace.h"
#include "core/program_state.h"
#include "platform/message_box.h"
#include "render/overlay.h"

int WriteTextReport(const std::string& dateText, const std::string& timeText) {
  // Appending means the old lines and the new ones go in together as a new file.
  std::string content;
  bool ok = ReadResultsFile(TextReportPath, &content);
  // Plain text: the description goes in as the probe wrote it, unescaped.
  content += "System: " + SystemDescriptionForResults() + "\n";
  content += "Mode: " + ToDecimal(int(Settings.width)) + "x" + ToDecimal(int(Settings.height)) + "@" +
             ToDecimal(int(Settings.bitsPerPixel)) + "\n";
  content += "Run: " + dateText + " " + timeText + "\n";
  if (!ok || !ReplaceFileOrNote(TextReportPath, content)) {
    ShowMessage("Can't overwrite TXT file for debug report.", ResultsCaption, MessageIcon::Error);
    return 0;
  }
  return 1;
}
