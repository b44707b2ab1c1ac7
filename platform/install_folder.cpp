#include "platform/install_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An environment value, with an empty one counting as unset.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string InstalledShareFolder(const std::string& executableFolder) {
  const std::filesystem::path bin(executableFolder);
  if (bin.filename() != "bin") return "";
  const std::string share = (bin.parent_path() / "share" / "talvora").string();
  return IsDirectory(share) ? share : "";
}

bool ChooseInstallFolders(const std::string& executableFolder, InstallFolders* folders) {
  folders->share = InstalledShareFolder(executableFolder);
  folders->installed = !folders->share.empty();
  const char* talvoraHome = Variable("TALVORA_HOME");
  if (!folders->installed) {
    // A build's folder: the packs are read where everything is written, as they always were.
    folders->user = folders->share = talvoraHome ? talvoraHome : executableFolder;
    return true;
  }
  if (talvoraHome) {
    folders->user = talvoraHome;
    return true;
  }
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules ask.
  const char* dataHome = Variable("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') {
    folders->user = std::string(dataHome) + "/talvora";
    return true;
  }
  const char* home = Variable("HOME");
  if (!home) return false;
  folders->user = std::string(home) + "/.local/share/talvora";
  return true;
}

bool ExecutableFolder(std::string* folder) {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  std::string executable(path, size_t(length));
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return false;
  *folder = slash == 0 ? "/" : executable.substr(0, slash);
  return true;
}

bool PrepareUserFolder(const InstallFolders& folders) {
  if (!folders.installed) return true;
  std::error_code error;
  std::filesystem::create_directories(folders.user, error);
  if (error || !IsDirectory(folders.user)) return false;
  // Whatever is already called img (the link of an earlier run, or the user's own folder) stays.
  const std::string link = folders.user + "/img";
  // A link that cannot be made leaves the results page without its pictures; the run goes on.
  struct stat info;
  if (lstat(link.c_str(), &info) != 0) std::filesystem::create_symlink(folders.share + "/img", link, error);
  return true;
}
