/*
 * Replaces files by writing a temporary sibling, syncing it and renaming it over the target, then
 * syncing the folder. Failures reported through ReplaceFileOrNote collect in filesLeftAlone until
 * ReportFilesLeftAlone prints them and clears the list. ReadWholeFile reads a file in 4096-byte
 * blocks.
 */
#include "core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/error_log.h"

namespace {

std::vector<std::string> filesLeftAlone;

// A new file of our own beside `path`: its name carries the process id, and O_EXCL never reuses one.
int CreateTemporaryBeside(const std::string& path, std::string* temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // EEXIST moves on to the next name; any other error returns at once with errno set. After 100
    // names it gives up.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteWhole(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of zero bytes is treated as a full disk, so the loop cannot spin forever.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/x" gives "/", "a/b" gives "a" and "b" gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself reaches the disk only with the folder's entry; a failure here leaves the new file in
// place, so it is not reported.
void SyncFolderOf(const std::string& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& content, std::string* reason) {
  struct stat old {};
  bool existed = stat(path.c_str(), &old) == 0;
  // The rename would go through a file the user made read-only; writing it in place would not.
  if (existed && access(path.c_str(), W_OK) != 0) {
    *reason = std::strerror(errno);
    return false;
  }
  std::string temporary;
  int fd = CreateTemporaryBeside(path, &temporary);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  // The old permission bits carry over. The fsync puts the content on disk before the rename
  // exposes it under the real name.
  bool ok = (!existed || fchmod(fd, old.st_mode & 07777) == 0) && WriteWhole(fd, content) && fsync(fd) == 0;
  // errno is saved before close can overwrite it.
  int failure = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    // The temporary file is removed on every failure after it was created.
    unlink(temporary.c_str());
    *reason = std::strerror(failure);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

void NoteFileLeftAlone(const std::string& action, const std::string& path, const std::string& reason) {
  filesLeftAlone.push_back("could not " + action + " " + path + ": " + reason + "; nothing was changed");
}

bool ReplaceFileOrNote(const std::string& path, const std::string& content) {
  std::string reason;
  if (ReplaceFile(path, content, &reason)) return true;
  NoteFileLeftAlone("write", path, reason);
  return false;
}

void ReportFilesLeftAlone(const std::string& who) {
  for (const std::string& note : filesLeftAlone) {
    std::fprintf(stderr, "%s: %s\n", who.c_str(), note.c_str());
    LogErrorLine(who + ": " + note);
  }
  std::fflush(stderr);
  filesLeftAlone.clear();
}

bool ReadWholeFile(const std::string& path, std::string* content, std::string* reason) {
  content->clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *reason = std::strerror(errno);
    return false;
  }
  char block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) content->append(block, got);
  // fread returning 0 means end of file or error; ferror tells which.
  bool ok = !std::ferror(file);
  int failure = errno;
  std::fclose(file);
  if (!ok) *reason = std::strerror(failure);
  return ok;
}
