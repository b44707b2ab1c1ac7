#include "bench/text_report.h"

#include "core/program_state.h"
#include "bench/results_files.h"
#include "render/overlay.h"
#include "platform/message_box.h"

#include <cstdio>

int WriteTextReport(const std::string& dateText, const std::string& timeText) {
  FILE* file = std::fopen(TextReportPath, "rb");
  if (!file) {
    if (FILE* created = std::fopen(TextReportPath, "wb")) std::fclose(created);
    file = std::fopen(TextReportPath, "rb");
  }
  std::string content;
  if (file) {
    ReadOpenFile(file, &content);
    std::fclose(file);
  }
  // Plain text: the description goes in as the probe wrote it, unescaped.
  content += "System: " + SystemDescriptionForResults() + "\n";
  content += "Mode: " + ToDecimal(int(Settings.width)) + "x" + ToDecimal(int(Settings.height)) + "@" +
             ToDecimal(int(Settings.bitsPerPixel)) + "\n";
  content += "Run: " + dateText + " " + timeText + "\n";
  file = std::fopen(TextReportPath, "wb");
  if (!file || !WriteAndClose(file, content)) {
    ShowMessage("Can't overwrite TXT file for debug report.", ResultsCaption, MessageIcon::Error);
    return 0;
  }
  return 1;
}
