// talvora-pack: the command-line tool for data packs.
//   list ARCHIVE
//   extract ARCHIVE [-p PASSWORD] [-o DIR] [ENTRY...]
//   test ARCHIVE [-p PASSWORD]
//   create ARCHIVE [-p PASSWORD] [-C DIR] FILE...
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pack/archive_format.h"
#include "pack/entry_name.h"
#include "pack/pack.h"
#include "pack/writer.h"
#include "tools/usage.h"

namespace fs = std::filesystem;

namespace {

// Printed by PrintUsage when AsksForHelp recognises a request for help. The exit statuses it lists
// are those that Fail (1) and ReportUsageError return.
const char kUsage[] =
    "usage: talvora-pack list ARCHIVE\n"
    "       talvora-pack extract ARCHIVE [-p PASSWORD] [-o DIR] [ENTRY...]\n"
    "       talvora-pack test ARCHIVE [-p PASSWORD]\n"
    "       talvora-pack create ARCHIVE [-p PASSWORD] [-C DIR] FILE...\n"
    "list: size, packed size, CRC-32, version and name of every entry.\n"
    "extract: every entry, or the named ones, into DIR (default: the current folder).\n"
    "test: checks every entry; prints \"N passed, M failed\".\n"
    "create: a pack of the FILEs, named relative to DIR; a folder adds every file below it.\n"
    "-p: the password of encrypted entries (create: encrypts them).\n"
    "Exit status: 0 success, 1 a failure, 2 a usage error.\n";

// Reports the message on standard error with the tool's prefix and returns 1, so callers can end a
// command with `return Fail(...)`.
int Fail(const std::string& message) {
  std::fprintf(stderr, "talvora-pack: %s\n", message.c_str());
  return 1;
}

// command and archive are the first two arguments. names gathers every later argument that is not
// an option: entries to extract, or files to add. An empty baseDir stands for the current folder
// in Create.
struct Options {
  std::string command, archive, password, outputDir = ".", baseDir;
  std::vector<std::string> names;
};

// Options are checked per command: -o is known only to extract and -C only to create, so elsewhere
// they fall into the unknown-option branch. A lone "-" counts as a name, because only arguments
// longer than one character are options.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  // An option in the command's place is named, rather than taken for a missing command.
  if (argc >= 2 && argv[1][0] == '-') {
    error = "unknown option " + std::string(argv[1]);
    return false;
  }
  if (argc < 3) {
    error = "missing command or archive";
    return false;
  }
  options.command = argv[1];
  options.archive = argv[2];
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    // Consumes the following argument and advances i, so an option's value is never read again as
    // a name. A repeated option keeps its last value.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (arg == "-p") {
      if (!value(options.password)) return false;
    } else if (arg == "-o" && options.command == "extract") {
      if (!value(options.outputDir)) return false;
    } else if (arg == "-C" && options.command == "create") {
      if (!value(options.baseDir)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else {
      options.names.push_back(arg);
    }
  }
  return true;
}

int List(const Options& o) {
  ArchiveEntry* list = nullptr;
  int count = ListPack(o.archive.c_str(), &list);
  // ListPack gives 0 both for an empty archive and for one it cannot read. This branch tells the
  // cases apart: it first opens the file, then checks that OpenArchive accepts it, before printing
  // "0 entries".
  if (count == 0) {
    if (!std::ifstream(o.archive)) return Fail("cannot open " + o.archive);
    archive_format::ArchiveFile archive;
    if (!archive_format::OpenArchive(o.archive.c_str(), archive))
      return Fail("cannot read " + o.archive + " as an archive");
    std::printf("0 entries\n");
    return 0;
  }
  std::printf("%10s %10s %8s %3s %s\n", "size", "packed", "crc32", "ver", "name");
  for (ArchiveEntry* e = list; e; e = e->next) {
    // Folder entries get a trailing "/", and entries whose flag bit 0x0004 is set are marked "
    // (encrypted)".
    std::printf("%10u %10u %08x %3u %s%s%s\n", e->unpackedSize, e->packedSize, e->fileCrc, e->unpackVersion, e->name,
                IsFolderEntry(*e) ? "/" : "", (e->flags & 0x0004) ? " (encrypted)" : "");
  }
  std::printf("%d entries\n", count);
  FreePackList(list);
  return 0;
}

// Matching ignores case and treats backslashes as slashes, so the argument "Data\\Map.BIN" selects
// the entry "data/map.bin". With no names given, every entry is selected.
bool Requested(const Options& o, const char* name) {
  if (o.names.empty()) return true;
  for (const std::string& n : o.names) {
    std::string a = n, b = name;
    for (auto* s : {&a, &b})
      for (char& c : *s) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    if (a == b) return true;
  }
  return false;
}

int Extract(const Options& o) {
  ArchiveEntry* list = nullptr;
  if (ListPack(o.archive.c_str(), &list) == 0) return Fail("cannot read " + o.archive + " as an archive");
  // matched counts the selected entries, not the names, so it can be compared with the number of
  // names once the loop ends.
  int failures = 0, matched = 0;
  for (ArchiveEntry* e = list; e; e = e->next) {
    if (!Requested(o, e->name)) continue;
    ++matched;
    std::string relative = SafeRelativePath(e->name);
    // SafeRelativePath returns an empty string for a name it refuses. The entry is then reported,
    // counted as a failure and skipped, and the rest are still extracted.
    if (relative.empty()) {
      std::fprintf(stderr, "talvora-pack: refusing unsafe entry name %s\n", e->name);
      ++failures;
      continue;
    }
    fs::path target = fs::path(o.outputDir) / relative;
    std::error_code ec;
    if (IsFolderEntry(*e)) {
      // A folder entry only creates its directory. Errors go into ec and are not reported.
      fs::create_directories(target, ec);
      continue;
    }
    // The parent directories are created first. If that fails, the fopen below fails and reports
    // it.
    fs::create_directories(target.parent_path(), ec);
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!ExtractPackEntry(&data, &size, e->name, o.archive.c_str(), o.password.c_str())) {
      std::fprintf(stderr, "talvora-pack: %s: cannot extract (damaged, or wrong password)\n", e->name);
      ++failures;
      continue;
    }
    FILE* f = std::fopen(target.c_str(), "wb");
    // A zero-length entry produces an empty file without calling fwrite. A failing fclose also
    // counts as a write failure.
    bool ok = f && (size == 0 || std::fwrite(data, 1, size, f) == size);
    if (f && std::fclose(f) != 0) ok = false;
    std::free(data);
    if (!ok) {
      std::fprintf(stderr, "talvora-pack: cannot write %s\n", target.c_str());
      ++failures;
    }
  }
  FreePackList(list);
  // A name that matched no entry makes the exit status 1 even when every extraction succeeded.
  if (matched < int(o.names.size())) return Fail("some requested entries are not in " + o.archive);
  return failures ? 1 : 0;
}

// Each file entry is extracted into memory and discarded; folder entries are counted neither as
// passed nor as failed. An archive with no entries is reported as unreadable, because ListPack
// returns 0 for it.
int Test(const Options& o) {
  ArchiveEntry* list = nullptr;
  if (ListPack(o.archive.c_str(), &list) == 0) return Fail("cannot read " + o.archive + " as an archive");
  int passed = 0, failed = 0;
  for (ArchiveEntry* e = list; e; e = e->next) {
    if (IsFolderEntry(*e)) continue;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (ExtractPackEntry(&data, &size, e->name, o.archive.c_str(), o.password.c_str())) {
      ++passed;
      std::free(data);
    } else {
      ++failed;
      std::printf("FAILED %s\n", e->name);
    }
  }
  FreePackList(list);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reading to the end sets eof and fail on the stream, so only bad marks a read error.
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Create(const Options& o) {
  if (o.names.empty()) return Fail("create needs at least one FILE");
  fs::path base = o.baseDir.empty() ? fs::path(".") : fs::path(o.baseDir);
  // Folders given on the command line add every file beneath them, in name order.
  std::vector<std::string> files;
  for (const std::string& name : o.names) {
    std::error_code ec;
    fs::path full = base / name;
    if (fs::is_directory(full, ec)) {
      std::vector<std::string> found;
      // An error while walking the folder ends the loop through ec, and the files found up to then
      // are kept.
      for (auto it = fs::recursive_directory_iterator(full, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        if (it->is_regular_file()) found.push_back(fs::relative(it->path(), base).generic_string());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(full, ec)) {
      files.push_back(name);
    } else {
      return Fail("no such file: " + full.string());
    }
  }
  PackWriter writer;
  if (!writer.Open(o.archive, o.password)) return Fail(writer.error());
  for (const std::string& name : files) {
    // The name stored in the archive is the form SafeRelativePath returns, while the file is still
    // read from base / name.
    std::string stored = SafeRelativePath(name.c_str());
    if (stored.empty()) return Fail("refusing to store an absolute or climbing name: " + name);
    std::vector<uint8_t> data;
    fs::path full = base / name;
    if (!ReadWholeFile(full, data)) return Fail("cannot read " + full.string());
    // Add takes the size as uint32_t, so larger files are refused.
    if (data.size() > 0xFFFFFFF0u) return Fail("file too large: " + full.string());
    struct stat st {};
    // The file's modification time is stored as a DOS time. If stat fails,
    // PackWriter::kDefaultTime is used instead.
    uint32_t dosTime = stat(full.c_str(), &st) == 0 ? DosTimeFromUnix(st.st_mtime) : PackWriter::kDefaultTime;
    if (!writer.Add(stored, data.data(), uint32_t(data.size()), dosTime)) return Fail(writer.error());
  }
  if (!writer.Close()) return Fail(writer.error());
  return 0;
}

}  // namespace

// Help is checked before parsing. The command name is checked only after parsing, so a bad option
// is reported ahead of an unknown command.
int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintUsage(kUsage);
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) return ReportUsageError("talvora-pack", error);
  if (options.command == "list") return List(options);
  if (options.command == "extract") return Extract(options);
  if (options.command == "test") return Test(options);
  if (options.command == "create") return Create(options);
  return ReportUsageError("talvora-pack", "unknown command " + options.command);
}
