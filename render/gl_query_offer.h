#pragma once
// Which frame queries the current OpenGL context offers: the timer query (GL_ARB_timer_query, core from
// 3.3) and the pipeline statistics queries (GL_ARB_pipeline_statistics_query, core from 4.6). Decided by
// what the context reports of itself, whatever made it.
#include <string_view>

using GlFunctionLookup = void* (*)(const char* name);

struct QueriesOffered {
  bool timer = false;
  bool statistics = false;
};

// From GL_VERSION's leading "major.minor" and the extension names, separated by blanks.
QueriesOffered QueriesOfferedBy(std::string_view version, std::string_view extensions);

// Asks the current context (GL_VERSION, then its extensions; from 3.0 one by one with glGetStringi, found
// through `lookup`).
QueriesOffered FindQueriesOffered(GlFunctionLookup lookup);
