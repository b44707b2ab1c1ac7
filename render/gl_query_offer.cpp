/*
 * Decides which frame queries the current context offers. It reads GL_VERSION and the extension
 * list, taken either as one string or name by name, and matches whole extension names only.
 */
#include "render/gl_query_offer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <string>

namespace {

struct GlVersion {
  int major = 0, minor = 0;
  bool AtLeast(int wantMajor, int wantMinor) const {
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
  }
};

GlVersion ParseVersion(std::string_view text) {
  GlVersion version;
  const std::string copy(text);
  // A string without a leading major.minor gives 0.0, which AtLeast rejects for every version
  // asked here; "4.6.0 vendor" gives 4.6.
  if (std::sscanf(copy.c_str(), "%d.%d", &version.major, &version.minor) != 2) return {};
  return version;
}

const char* Text(const GLubyte* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

bool InExtensionList(std::string_view list, std::string_view name) {
  // Only whole names count. In "GL_ARB_timer_query_x GL_ARB_timer_query" the hit at 0 fails the
  // end check, and the search resumes one byte on and finds the second name.
  for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
  }
  return false;
}

}  // namespace

QueriesOffered QueriesOfferedBy(std::string_view version, std::string_view extensions) {
  const GlVersion v = ParseVersion(version);
  return {InExtensionList(extensions, "GL_ARB_timer_query") || v.AtLeast(3, 3),
          InExtensionList(extensions, "GL_ARB_pipeline_statistics_query") || v.AtLeast(4, 6)};
}

QueriesOffered FindQueriesOffered(GlFunctionLookup lookup) {
  const std::string_view version = Text(glGetString(GL_VERSION));
  std::string extensionList;
  // A 3.0 context lists its extensions one by one; asking for the whole string is an error in a core one.
  auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(lookup("glGetStringi"));
  if (ParseVersion(version).AtLeast(3, 0) && getStringi) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Each name is followed by a blank, the separator InExtensionList looks for.
    for (GLint i = 0; i < count; ++i) (extensionList += Text(getStringi(GL_EXTENSIONS, GLuint(i)))) += ' ';
  } else {
    extensionList = Text(glGetString(GL_EXTENSIONS));
  }
  return QueriesOfferedBy(version, extensionList);
}
