#pragma once
#include <string>

// Where a run finds its files. Two layouts:
//  - a build's folder (build/dist, or any copy of it): the packs and img/ sit beside the program, and every
//    file the program writes goes there too ($TALVORA_HOME instead, when set);
//  - an installation: the program is in <prefix>/bin and <prefix>/share/talvora holds the packs and img/,
//    read only; what the program writes goes to a folder of the user's: $TALVORA_HOME, else
//    $XDG_DATA_HOME/talvora, else ~/.local/share/talvora.
struct InstallFolders {
  std::string user;   // every file a run writes; the program's working directory
  std::string share;  // the packs and the results page's img/ (the user folder itself for a build's folder)
  bool installed = false;
};

// The share folder of an installation whose programs are in `executableFolder`: "<prefix>/share/talvora"
// when that folder is "<prefix>/bin" and the share folder exists; empty otherwise.
std::string InstalledShareFolder(const std::string& executableFolder);

// Decides the folders from the executable's folder and the environment; false when there is no user folder
// to be had (an installed run without $TALVORA_HOME, $XDG_DATA_HOME or $HOME). Touches nothing on disk.
bool ChooseInstallFolders(const std::string& executableFolder, InstallFolders* folders);

// The folder of the running executable; false when it cannot be read.
bool ExecutableFolder(std::string* folder);

// For an installed run: creates the user folder (and its parents) and links img/ in it to the shared one, so
// the results page finds its pictures. A build's folder is left alone. False when the folder cannot be made.
bool PrepareUserFolder(const InstallFolders& folders);
