#pragma once
// Files the program and its tools rewrite (the results files, the configuration) are replaced, never
// overwritten: a full disk or a read-only folder must not cost the runs a file already holds.
#include <string>

// Writes `content` whole to a temporary file beside `path`, syncs it to the disk and renames it over `path`
// (keeping the old file's permissions). Returns true when `path` holds `content`. Otherwise the old file is
// exactly as it was, no temporary file is left, and *reason is the system's text for what failed. A file
// that is there but read-only is not replaced either.
bool ReplaceFile(const std::string& path, const std::string& content, std::string* reason);

// Failures are noted as they happen and reported together once the files are done: the message each writer
// shows stays as it is, and the reasons follow, one line per file.
void NoteFileLeftAlone(const std::string& action, const std::string& path, const std::string& reason);
// ReplaceFile, noting a failure (action "write").
bool ReplaceFileOrNote(const std::string& path, const std::string& content);
// One line per noted failure, "<who>: could not <action> <path>: <reason>; nothing was changed", on standard
// error and in the error log; then the notes are cleared.
void ReportFilesLeftAlone(const std::string& who);

// The whole of a file. False with *reason when it cannot be opened or read to its end (a missing file's
// reason is the system's "No such file or directory").
bool ReadWholeFile(const std::string& path, std::string* content, std::string* reason);
