/*
 * Parses the whole command line with a forward-only cursor: the program name is skipped, the first
 * command picks a mode, then the display mode, the full-screen flag and the brightness come before
 * the benchmark's or the demo's own commands. Each reader writes straight into Settings; on a
 * syntax error it reports the error and returns CommandLineError, which every caller passes up at
 * once. Parsing therefore stops at the first error, with the settings read so far already stored.
 * The fixed order is kept by calling the readers in sequence, each expecting its own letter at the
 * cursor.
 */
#include "bench/command_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/program_state.h"
#include "platform/message_box.h"
#include "scenes/scene_table.h"

namespace {

// A cursor over the line. Every "skip one character" stops at the terminating NUL: a line that ends right
// after a value is never read past its end.
struct Cursor {
  const char* p;

  // Checks each character before the requested one for NUL, so looking ahead past the end gives
  // NUL; on "5", Peek(2) stops at p[1] and returns it.
  char Peek(int ahead = 0) const {
    for (int i = 0; i < ahead; ++i)
      if (p[i] == '\0') return '\0';
    return p[ahead];
  }
  void Skip() {
    if (*p) ++p;
  }
  // Blanks only; colons are skipped just after commands and values.
  void SkipBlanks() {
    while (*p == ' ') ++p;
  }
  void SkipBlanksAndColons() {
    while (*p == ' ' || *p == ':') ++p;
  }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Command { Found, NoDelimiter, OtherLetter };

// Expects '-' or '/' and the given letter (either case); skips blanks and colons after it.
Command ExpectCommand(Cursor& at, char letter) {
  // The delimiter is checked first, so a missing dash or slash is reported apart from a wrong
  // letter.
  if (at.Peek() != '-' && at.Peek() != '/') return Command::NoDelimiter;
  // letter is passed in lower case; tolower lets -R and /r both match.
  if (std::tolower(static_cast<unsigned char>(at.Peek(1))) != letter) return Command::OtherLetter;
  at.Skip();
  at.Skip();
  at.SkipBlanksAndColons();
  return Command::Found;
}

// Returns 0 when the command is found, otherwise the reported error code, so callers can chain if
// (int error = ...) return error.
int ExpectCommandOrReport(Cursor& at, char letter, const char* expectedMessage) {
  Command found = ExpectCommand(at, letter);
  if (found == Command::NoDelimiter) return ReportCommandLineError("'-' or '/' delimiter is missing.");
  if (found == Command::OtherLetter) return ReportCommandLineError(expectedMessage);
  return 0;
}

// A one-digit value; false when the character is not a digit.
bool ReadDigit(Cursor& at, int* value) {
  // Only one character is taken: in "-f 10" the 0 stays at the cursor and the next command then
  // finds no delimiter.
  if (!IsDigit(at.Peek())) return false;
  *value = at.Peek() - '0';
  at.Skip();
  at.SkipBlanksAndColons();
  return true;
}

// Three or four digits, then (after three) the separator; after four the separator is taken unseen.
bool ReadDimension(Cursor& at, char separator, uint32_t* value) {
  // On a short line Peek returns NUL here, so "80" fails without reading past the end.
  if (!IsDigit(at.Peek(0)) || !IsDigit(at.Peek(1)) || !IsDigit(at.Peek(2))) return false;
  uint32_t number = uint32_t((at.Peek(0) - '0') * 100 + (at.Peek(1) - '0') * 10 + (at.Peek(2) - '0'));
  at.Skip();
  at.Skip();
  at.Skip();
  // "1024x768@32": the width reads 102, then the fourth digit makes 1024; the height reads 768 and
  // meets '@' as its separator.
  if (IsDigit(at.Peek())) {
    number = number * 10 + uint32_t(at.Peek() - '0');
    at.Skip();
  } else if (std::tolower(static_cast<unsigned char>(at.Peek())) != separator) {
    return false;
  }
  at.Skip();
  *value = number;
  return true;
}

int ReadDisplayMode(Cursor& at) {
  if (int error = ExpectCommandOrReport(at, 'r', "'r' command expected.")) return error;
  if (!ReadDimension(at, 'x', &Settings.width)) return ReportCommandLineError("Unsupported width value ('r' command).");
  if (!ReadDimension(at, '@', &Settings.height))
    return ReportCommandLineError("Unsupported height value ('r' command).");
  // Both characters are peeked before any check, so a line ending here gives NUL and fails the
  // range test.
  char first = at.Peek(0), second = at.Peek(1);
  int depth = (first - '0') * 10 + (second - '0');
  // "32" passes; "14" fails on its second character; "26" passes the character test but 26 is no
  // allowed depth.
  if (first < '1' || first > '3' || (second != '2' && second != '4' && second != '6') ||
      (depth != 16 && depth != 24 && depth != 32))
    return ReportCommandLineError("Unsupported color depth value ('r' command).");
  Settings.bitsPerPixel = uint32_t(depth);
  // Three skips: the two digits and the single character after them, normally the blank before the
  // next command.
  at.Skip();
  at.Skip();
  at.Skip();
  at.SkipBlanksAndColons();
  return 0;
}

int ReadFlagCommand(Cursor& at, char letter, const char* expectedMessage, const char* valueMessage, bool* flag) {
  if (int error = ExpectCommandOrReport(at, letter, expectedMessage)) return error;
  int value = 0;
  if (!ReadDigit(at, &value)) return ReportCommandLineError(valueMessage);
  *flag = value != 0;
  return 0;
}

int ReadBrightness(Cursor& at) {
  if (int error = ExpectCommandOrReport(at, 'g', "'g' command expected.")) return error;
  const char* bad = "Unsupported value for 'g' command.";
  int digits = 0, value = 0;
  while (digits < 3 && IsDigit(at.Peek(digits))) value = value * 10 + (at.Peek(digits++) - '0');
  if (digits == 0) return ReportCommandLineError(bad);
  // "64 -s" passes, while "64:" or a 64 ending the line fails; after three digits nothing is
  // checked, so in "1234" the 4 stays for the next command.
  if (digits < 3 && at.Peek(digits) != ' ') return ReportCommandLineError(bad);
  // 256 to 999 have three digits but do not fit a byte.
  if (value > 255) return ReportCommandLineError(bad);
  for (int i = 0; i < digits; ++i) at.Skip();
  if (digits < 3) at.Skip();  // the blank after a short value
  at.SkipBlanksAndColons();
  Settings.brightness = uint8_t(value);
  return 0;
}

int ReadSceneList(Cursor& at) {
  if (int error = ExpectCommandOrReport(at, 's', "'s' command expected.")) return error;
  for (;;) {
    char first = at.Peek();
    // Each number must start with 1 to 9; a leading 0 or a missing number fails.
    if (first < '1' || first > '9') return ReportCommandLineError("Wrong scene number.");
    at.Skip();
    int number = first - '0';
    bool more = false;
    // A second digit is taken only if it is 0, 1 or 2, so only 10 to 29 can be two-digit numbers
    // before the SceneCount check.
    if (at.Peek() >= '0' && at.Peek() <= '2') {
      number = number * 10 + (at.Peek() - '0');
      at.Skip();
      // 20 to 92 name no scene.
      if (number > SceneCount) return ReportCommandLineError("Wrong scene number.");
      // After two digits only a comma is consumed; a blank stays for SkipBlanksAndColons.
      if (at.Peek() == ',') {
        at.Skip();
        more = true;
      }
    } else {
      more = at.Peek() == ',';
      // After one digit the next character is consumed whether or not it is a comma: "3,5" goes
      // on, and in "3 -d" the blank ends the list.
      at.Skip();
    }
    // Numbers are 1-based; a duplicate sets the same flag again.
    Settings.sceneSelected[number - 1] = true;
    if (!more) break;
  }
  at.SkipBlanksAndColons();
  return 0;
}

int ReadBenchmarkName(Cursor& at) {
  if (int error = ExpectCommandOrReport(at, 'n', "'n' command expected.")) return error;
  // The name is the rest of the line, blanks included, so the cursor is not moved past it.
  if (at.Peek() == '\0') return ReportCommandLineError("Missing benchmark name ('n' command).");
  // Zeroing first and copying at most one less than the buffer's size keeps the name
  // NUL-terminated when it is cut short.
  std::memset(Settings.benchmarkName, 0, sizeof Settings.benchmarkName);
  std::strncpy(Settings.benchmarkName, at.p, sizeof Settings.benchmarkName - 1);
  return 0;
}

int ParseBenchmark(Cursor& at) {
  // The name must come last because it swallows the rest of the line.
  if (int error = ReadSceneList(at)) return error;
  if (int error = ReadFlagCommand(at, 'd', "'d' command expected.", "Unsupported value for 'd' command.",
                                  &Settings.launchResults))
    return error;
  if (int error = ReadBenchmarkName(at)) return error;
  return CommandLineRun;
}

// Every error of the demo's own commands shows an empty text; only a missing delimiter is named.
int ParseDemo(Cursor& at) {
  // Read in the fixed order -m, -f, -l, each into the flag at the same index.
  bool* flags[] = {&Settings.music, &Settings.soundEffects, &Settings.loop};
  const char letters[] = {'m', 'f', 'l'};
  for (int i = 0; i < 3; ++i)
    if (int error = ReadFlagCommand(at, letters[i], "", "", flags[i])) return error;
  return CommandLineRun;
}

void SkipProgramName(Cursor& at) {
  // A quoted program name, as BuildCommandLine writes one holding a blank, runs to the closing
  // quote; otherwise it runs to the first blank.
  if (at.Peek() == '"') {
    at.Skip();
    while (at.Peek() != '\0' && at.Peek() != '"') at.Skip();
  } else {
    while (at.Peek() != '\0' && at.Peek() != ' ') at.Skip();
  }
  // Skips the closing quote or the blank (nothing at the line's end), then the blanks before the
  // first command.
  at.Skip();
  at.SkipBlanks();
}

}  // namespace

int ReportCommandLineError(const char* text) {
  ShowMessage(text, "Error parsing command line", MessageIcon::Error);
  std::fputs("Run 'talvora --help' for the command line.\n", stderr);
  return CommandLineError;
}

bool AsksForCommandLineUsage(int argc, const char* const* argv) {
  // Only the exact argument --help on its own matches; anything else, "-h" included, goes to
  // ParseCommandLine.
  return argc == 2 && std::strcmp(argv[1], "--help") == 0;
}

std::string CommandLineUsage() {
  std::string scenes;
  // Six scenes a line: k = 0, 6, 12… start a new indented line, the others follow after two
  // blanks.
  for (int k = 0; k < SceneCount; ++k)
    scenes += (k % 6 == 0 ? "\n        " : "  ") + std::to_string(k + 1) + " " + SceneTable[k].name;
  return "usage: talvora            run with the settings of talvora11.cfg (talvora-setup writes it)\n"
         "       talvora -b|-i|-n|-f -r WIDTHxHEIGHT@BITS -f 0|1 -g 0..255 -s LIST -d 0|1 -n NAME\n"
         "       talvora -d -r WIDTHxHEIGHT@BITS -f 0|1 -g 0..255 -m 0|1 -f 0|1 -l 0|1\n"
         "       talvora -v|-c|-y\n"
         "The commands come in this order and none may be left out. Each is written -x or /x, in either case,\n"
         "with a blank or a colon before its value.\n"
         "First command:\n"
         "  -b  benchmark: unpack the data packs, delete the unpacked files at exit\n"
         "  -i  benchmark: unpack and keep the files\n"
         "  -n  benchmark: use the files already in Data/, keep them\n"
         "  -f  benchmark: use the files already in Data/, delete them at exit\n"
         "  -d  demo: every scene in turn, timed by its music\n"
         "  -v  check whether the driver lets vertical sync be switched off, then exit\n"
         "  -c  reset the results page results.htm to its empty form, then exit\n"
         "  -y  list the display devices, then exit\n"
         "Then:\n"
         "  -r  display mode: 3 or 4 digits a side, BITS 16, 24 or 32 (e.g. 1280x1024@32)\n"
         "  -f  full screen\n"
         "  -g  brightness, 128 leaves the display unchanged (a 1- or 2-digit value needs a blank after it)\n"
         "A benchmark goes on with:\n"
         "  -s  the scenes to run, numbers separated by commas, no blanks:" +
         scenes +
         "\n"
         "  -d  open the results page when the run ends\n"
         "  -n  the benchmark's name: the rest of the line, blanks included\n"
         "A demo goes on with -m music, -f sound effects, -l write loop.txt after a complete run.\n"
         "Examples:\n"
         "  talvora -b -r 1024x768@32 -f 1 -g 128 -s 1,2,3,4,5,6,7,8,9,10,11,12 -d 1 -n test machine\n"
         "  talvora -d -r 800x600@16 -f 0 -g 64 -m 1 -f 1 -l 0\n";
}

int ParseCommandLine(const char* line) {
  Cursor at{line};
  SkipProgramName(at);
  // A line holding only the program name is the configuration-file case.
  if (at.Peek() == '\0') return CommandLineEmpty;
  if (at.Peek() != '-' && at.Peek() != '/') return ReportCommandLineError("'-' or '/' delimiter is missing.");

  // A lone "-" makes Peek(1) return NUL, which falls to the default case.
  char mode = char(std::tolower(static_cast<unsigned char>(at.Peek(1))));
  switch (mode) {
    // v, c and y return at once; anything after them is not read.
    case 'v': return CommandLineVSyncCheck;
    case 'c': return CommandLineClearResults;
    case 'y': return CommandLineListDevices;
    case 'b':
    case 'i':
    case 'n':
    case 'f':
    case 'd': break;
    default: return ReportCommandLineError("Unrecognized command.");
  }
  at.Skip();
  at.Skip();
  at.SkipBlanksAndColons();
  // Of the five run commands only d starts a demo; b, i, n and f set packMode 0 to 3.
  Settings.benchmark = mode != 'd';
  Settings.packMode = mode == 'i' ? 1 : mode == 'n' ? 2 : mode == 'f' ? 3 : 0;

  if (int error = ReadDisplayMode(at)) return error;
  if (int error =
          ReadFlagCommand(at, 'f', "'f' command expected.", "Unsupported value for 'f' command.", &Settings.fullScreen))
    return error;
  if (int error = ReadBrightness(at)) return error;
  return Settings.benchmark ? ParseBenchmark(at) : ParseDemo(at);
}

std::string BuildCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) line += ' ';
    // Quoting items that hold a blank lets SkipProgramName take a program path with blanks as one
    // item.
    bool quote = std::strchr(argv[i], ' ') != nullptr;
    if (quote) line += '"';
    line += argv[i];
    if (quote) line += '"';
  }
  return line;
}
