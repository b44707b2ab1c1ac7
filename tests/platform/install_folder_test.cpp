/*
 * Checks how ChooseInstallFolders picks the user and share folders from where the executable sits
 * and from TALVORA_HOME, XDG_DATA_HOME and HOME, and how PrepareUserFolder sets up an installed
 * user folder. Each test gets a fresh mkdtemp tree laid out by SetUp. SetUp saves whichever of the
 * three variables are set. TearDown unsets all three before putting the saved ones back, so a case
 * that unsets or sets a variable never leaks into later tests. The choosing cases run as one
 * table, and every row sets all three variables before the call.
 */
#include "platform/install_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A scratch tree with an installation (usr/bin beside usr/share/talvora), a build's folder (dist), and a
// bin folder with nothing shared beside it; the variables the choice reads are set per case and restored.
class InstallFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/talvora-install-folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/talvora/img");
    fs::create_directories(root / "dist");
    fs::create_directories(root / "opt/bin");
    // Only variables that are set get saved; one that was unset stays unset, because TearDown
    // unsets all three first.
    for (const char* name : kVariables)
      if (const char* value = getenv(name)) saved.emplace_back(name, value);
  }
  void TearDown() override {
    // Unsetting before restoring matters: a variable a case set, but that was absent before the
    // test, would otherwise survive.
    for (const char* name : kVariables) unsetenv(name);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(root);
  }
  static void SetVariables(std::optional<std::string> talvoraHome, std::optional<std::string> xdgDataHome,
                           std::optional<std::string> home) {
    // Index i pairs each value with kVariables[i], so the argument order must match the array:
    // TALVORA_HOME, XDG_DATA_HOME, HOME.
    const std::optional<std::string>* values[] = {&talvoraHome, &xdgDataHome, &home};
    for (int i = 0; i < 3; ++i) {
      // Only nullopt unsets; an empty string is set as empty, which the "empty TALVORA_HOME counts
      // as unset" row depends on.
      if (*values[i])
        setenv(kVariables[i], (*values[i])->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
  }

  static constexpr const char* kVariables[] = {"TALVORA_HOME", "XDG_DATA_HOME", "HOME"};
  fs::path root;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(InstallFolderTest, ChoosesTheUserAndShareFoldersByLayoutAndEnvironment) {
  const std::string installedBin = (root / "usr/bin").string();
  const std::string share = (root / "usr/share/talvora").string();
  const std::string dist = (root / "dist").string();
  const std::string loneBin = (root / "opt/bin").string();
  const std::nullopt_t unset = std::nullopt;
  // user and share are the expected results; e.g. installedBin with XDG_DATA_HOME "/xdg" gives
  // user "/xdg/talvora" and share root/usr/share/talvora.
  struct Case {
    const char* what;
    std::string executableFolder;
    std::optional<std::string> talvoraHome, xdgDataHome, home;
    std::string user, share;
    bool installed;
  } cases[] = {
      {"build folder", dist, unset, "/xdg", "/home/u", dist, dist, false},
      {"build folder, TALVORA_HOME: packs and writes there", dist, "/srv/t", unset, "/home/u", "/srv/t", "/srv/t",
       false},
      {"build folder, empty TALVORA_HOME counts as unset", dist, "", unset, "/home/u", dist, dist, false},
      {"installed, HOME only", installedBin, unset, unset, "/home/u", "/home/u/.local/share/talvora", share, true},
      {"installed, XDG_DATA_HOME", installedBin, unset, "/xdg", "/home/u", "/xdg/talvora", share, true},
      {"installed, relative XDG_DATA_HOME is ignored", installedBin, unset, "rel", "/home/u",
       "/home/u/.local/share/talvora", share, true},
      {"installed, TALVORA_HOME first", installedBin, "/srv/t", "/xdg", "/home/u", "/srv/t", share, true},
      {"a bin folder without share/talvora is a build's folder", loneBin, unset, unset, "/home/u", loneBin,
       loneBin, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three variables are rewritten per row, so no row inherits an earlier row's environment.
    SetVariables(c.talvoraHome, c.xdgDataHome, c.home);
    InstallFolders folders;
    ASSERT_TRUE(ChooseInstallFolders(c.executableFolder, &folders));
    EXPECT_EQ(folders.user, c.user);
    EXPECT_EQ(folders.installed, c.installed);
    EXPECT_EQ(folders.share, c.share);
  }
}

// An installed layout with no TALVORA_HOME, XDG_DATA_HOME or HOME has nowhere for the user folder,
// so the choice returns false.
TEST_F(InstallFolderTest, AnInstalledRunWithoutAnyHomeHasNoUserFolder) {
  SetVariables(std::nullopt, std::nullopt, std::nullopt);
  InstallFolders folders;
  EXPECT_FALSE(ChooseInstallFolders((root / "usr/bin").string(), &folders));
}

TEST_F(InstallFolderTest, TheInstalledUserFolderIsCreatedWithALinkToTheSharedPictures) {
  // Aggregate order is user, share, installed; the user folder's parents do not exist yet and must
  // be created.
  InstallFolders folders{(root / "home/.local/share/talvora").string(), (root / "usr/share/talvora").string(), true};
  ASSERT_TRUE(PrepareUserFolder(folders));
  const fs::path img = root / "home/.local/share/talvora/img";
  ASSERT_TRUE(fs::is_symlink(img));
  EXPECT_EQ(fs::read_symlink(img), root / "usr/share/talvora/img");
  ASSERT_TRUE(PrepareUserFolder(folders)) << "a second run finds the folder and the link in place";

  // The user's own img folder is never replaced.
  fs::remove(img);
  // A real directory where the link was; PrepareUserFolder must succeed and keep it as a
  // directory.
  fs::create_directory(img);
  ASSERT_TRUE(PrepareUserFolder(folders));
  EXPECT_FALSE(fs::is_symlink(img));
}

TEST_F(InstallFolderTest, AUserFolderThatCannotBeMadeFailsAndABuildFolderIsLeftAlone) {
  // A regular file at root/file makes root/file/talvora impossible to create as a folder.
  std::ofstream(root / "file") << "x";
  InstallFolders blocked{(root / "file/talvora").string(), (root / "usr/share/talvora").string(), true};
  EXPECT_FALSE(PrepareUserFolder(blocked));

  // With installed false, nothing is created even though the folder is missing.
  InstallFolders build{(root / "missing").string(), (root / "missing").string(), false};
  EXPECT_TRUE(PrepareUserFolder(build));
  EXPECT_FALSE(fs::exists(root / "missing")) << "a build's folder run creates nothing, as before";
}

}  // namespace
