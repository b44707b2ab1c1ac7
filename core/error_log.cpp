/*
 * Holds the one open error-log handle, flushing each line so it reaches the file at once.
 * LogGLError writes only while the log is open; LogErrorLine otherwise appends to the file and
 * closes it for each line.
 */
#include "core/error_log.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

namespace {

FILE* errorLog = nullptr;

}  // namespace

bool OpenErrorLog() {
  errorLog = std::fopen("errlog.txt", "w");
  return errorLog != nullptr;
}

void CloseErrorLog() {
  if (errorLog) std::fclose(errorLog);
  errorLog = nullptr;
}

void LogErrorLine(const std::string& line) {
  if (errorLog) {
    std::fprintf(errorLog, "%s\n", line.c_str());
    std::fflush(errorLog);
  } else if (FILE* file = std::fopen("errlog.txt", "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

void LogGLError(int scene) {
  GLenum code = glGetError();
  if (code == GL_NO_ERROR || !errorLog) return;
  std::fprintf(errorLog, "Error in scene %d: %s\n", scene, reinterpret_cast<const char*>(gluErrorString(code)));
  std::fflush(errorLog);
}
