#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Writes archives that the reader (and other extractors) read: unpack version 20, every entry stored
// (method '0'), and encrypted with the 2.0 cipher when a password is given. It never compresses.
class PackWriter {
 public:
  ~PackWriter();
  // Creates the file and writes the marker and main header. False with error() set on failure.
  bool Open(const std::string& path, const std::string& password);
  // Adds one entry; "/" in `name` is stored as "\". `dosTime` is the entry's DOS date and time.
  bool Add(const std::string& name, const uint8_t* data, uint32_t size, uint32_t dosTime = kDefaultTime);
  // Finishes the file. False if anything could not be written.
  bool Close();
  const std::string& error() const { return error_; }

  static constexpr uint32_t kDefaultTime = 0x00210000;  // 1980-01-01 00:00

 private:
  bool Fail(const std::string& message);
  FILE* file_ = nullptr;
  std::string path_;
  std::string password_;
  std::string error_;
};

// The DOS date and time of a Unix time stamp, in local time.
uint32_t DosTimeFromUnix(int64_t seconds);
