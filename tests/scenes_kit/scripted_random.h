#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace scene_test {

// A scripted source of random numbers: hands out the given values in order and counts what was taken.
struct Script {
  static inline std::vector<int> values;
  static inline size_t taken = 0;
  static void Set(std::initializer_list<int> v) {
    values = v;
    taken = 0;
  }
  static int Draw() { return values.at(taken++); }
};

}  // namespace scene_test
