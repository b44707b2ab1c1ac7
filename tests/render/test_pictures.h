#pragma once
// Test pictures: a temporary folder, ImageMagick and djpeg run from the shell, raw file contents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talvora-render-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
  EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

inline TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// Runs a shell command line (ImageMagick's convert, djpeg); true when it exits with 0.
inline bool RunCommand(const std::string& commandLine) { return std::system(commandLine.c_str()) == 0; }

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The picture's pixels as ImageMagick reads them, 8 bits per channel, top row first; "rgb" or "gray".
inline std::vector<unsigned char> DecodeWithImageMagick(const std::string& path, const std::string& format) {
  const std::string raw = path + "." + format;
  EXPECT_TRUE(RunCommand("convert '" + path + "' -depth 8 " + format + ":'" + raw + "'")) << path;
  return ReadBytes(raw);
}
