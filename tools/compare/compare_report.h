#pragma once
// What talvora-compare writes of a comparison: the table on standard output, compare.json and compare.svg.
#include <string>
#include <vector>

#include "tools/compare/comparison.h"

// One line per scene, `NAME  A_fps  B_fps  change%  [low%, high%]  verdict`, then the score line, the same
// for the 1% low, then the notes.
std::string ComparisonText(const Comparison& comparison);

// The same figures (percentages), the folders of each side and the method in words.
std::string ComparisonJson(const Comparison& comparison, const std::vector<std::string>& foldersA,
                           const std::vector<std::string>& foldersB);

// Per scene a bar of the change with its interval as whiskers, coloured by the verdict; the 1% low
// beside it in a second column.
std::string ComparisonSvg(const Comparison& comparison);
