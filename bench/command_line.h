#pragma once
#include <string>

// Results of ParseCommandLine.
constexpr int CommandLineEmpty = 0;         // no arguments: read the configuration file
constexpr int CommandLineRun = 1;           // a complete benchmark or demo run was read into Settings
constexpr int CommandLineVSyncCheck = 2;    // "v"
constexpr int CommandLineClearResults = 3;  // "c"
constexpr int CommandLineListDevices = 4;   // "y"
constexpr int CommandLineError = -1;        // a syntax error, already reported

// Reads the whole command line, program name first, into the run settings (Settings).
int ParseCommandLine(const char* line);

// Shows text with the caption "Error parsing command line" and points at --help on standard error;
// returns CommandLineError.
int ReportCommandLineError(const char* text);

// "--help" as the only argument asks for the usage: the program prints CommandLineUsage() and ends with 0.
// The command line itself has no such command; any other line goes to ParseCommandLine as ever.
bool AsksForCommandLineUsage(int argc, const char* const* argv);
std::string CommandLineUsage();

// The command line as one string: the program name and the arguments joined by single blanks, each
// item that holds a blank in double quotes.
std::string BuildCommandLine(int argc, const char* const* argv);
