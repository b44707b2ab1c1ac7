/*
 * Scans C++ source one character at a time for string literals whose path starts in a data folder,
 * stepping over line and block comments so quoted names inside them are not reported.
 * FindDataNames counts lines as it goes and records each hit with its file:line and whether it is
 * only the start of a name. FindDataNamesInTree collects the .cpp and .h files under the given
 * folders, sorts them so results come in a fixed order, and joins the results of each file.
 */
#include "tests/forge_packs/data_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

// The size check guards text[4] and also requires at least one character after the separator, so
// "data/" alone is rejected.
bool NamesDataFolder(const std::string& text) {
  if (text.size() < 6) return false;
  std::string head = text.substr(0, 4);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return head == "data" && (text[4] == '/' || text[4] == '\\');
}

}  // namespace

std::vector<DataNameUse> FindDataNames(const std::string& s, const std::string& fileName) {
  std::vector<DataNameUse> found;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      end = end == std::string::npos ? s.size() : end + 2;
      // Counts the newlines inside the comment so later literals keep the right line. An
      // unterminated comment runs to the end of the source.
      line += int(std::count(s.begin() + i, s.begin() + end, '\n'));
      i = end;
    } else if (c == '\'' || c == '"') {
      // A character or string literal; only strings can name files.
      std::string text;
      size_t j = i + 1;
      // The literal ends at the matching quote or at a newline. A backslash takes the next
      // character: \n and \t become their control characters, and any other is kept as itself, so
      // data\\face.map yields a single backslash.
      for (; j < s.size() && s[j] != c && s[j] != '\n'; ++j) {
        if (s[j] == '\\' && j + 1 < s.size()) {
          ++j;
          text += s[j] == 'n' ? '\n' : s[j] == 't' ? '\t' : s[j];
        } else {
          text += s[j];
        }
      }
      i = j + 1;
      if (c == '"' && NamesDataFolder(text)) {
        // The name is partial when the next non-blank character is '+', as in "data/sc" + n, or
        // when the literal holds a printf '%'.
        size_t next = s.find_first_not_of(" \t\r\n", i);
        bool appended = next != std::string::npos && s[next] == '+';
        found.push_back({text, fileName + ":" + std::to_string(line), appended || text.find('%') != std::string::npos});
      }
    } else {
      ++i;
    }
  }
  return found;
}

std::vector<DataNameUse> FindDataNamesInTree(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : folders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  // Sorting fixes the order of the results whatever order the directory walk returns.
  std::sort(files.begin(), files.end());
  std::vector<DataNameUse> all;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string source(std::istreambuf_iterator<char>(in), {});
    auto uses = FindDataNames(source, file.lexically_relative(root).string());
    all.insert(all.end(), uses.begin(), uses.end());
  }
  return all;
}
