#pragma once
// Finds the data file names that program source opens: string literals whose first path component is
// "data" in any case ("data\\face.map", "Data/fall.mp3"), outside comments.
#include <filesystem>
#include <string>
#include <vector>

struct DataNameUse {
  std::string literal;  // the literal's text, escapes undone
  std::string where;    // file:line
  // The literal is only the start of a name: the code appends to it ("data/sc" + n + ".jpg") or it is a
  // printf format ("data/sc%d.jpg").
  bool partial = false;
};

std::vector<DataNameUse> FindDataNames(const std::string& source, const std::string& fileName);
// Every .cpp and .h below the named folders of `root`; `where` is relative to `root`.
std::vector<DataNameUse> FindDataNamesInTree(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders);
