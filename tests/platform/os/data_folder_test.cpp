// Where the program finds its data folder when no setting names one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/data_folder.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, TheInstalledFolderBesideTheProgramComesBeforeABuildFoldersOwn) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // made under the sandbox
    const char* found;  // relative to the sandbox, "" for none
  };
  // An install puts the program in bin and its data in share/zovozi; a
  // build folder keeps a "data" folder beside the program it builds. A
  // folder named "... (empty)" is made without the menus and help folders
  // that make it a data folder.
  const Case cases[] = {
      {"installed", {"usr/bin", "usr/share/zovozi"}, "usr/share/zovozi"},
      {"build folder", {"usr/bin/data"}, "usr/bin/data"},
      {"both", {"usr/bin/data", "usr/share/zovozi"}, "usr/share/zovozi"},
      {"neither", {"usr/bin", "usr/share/other"}, ""},
      {"installed folder empty", {"usr/bin/data", "usr/share/zovozi (empty)"}, "usr/bin/data"},
      {"both empty", {"usr/bin/data (empty)", "usr/share/zovozi (empty)"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    for (std::string folder : c.folders) {
      const std::size_t empty = folder.find(" (empty)");
      if (empty != std::string::npos) {
        fs::create_directories(dir.path() / folder.substr(0, empty));
      } else if (folder == "usr/bin") {
        fs::create_directories(dir.path() / folder);
      } else {
        fs::create_directories(dir.path() / folder / "menus");
        fs::create_directories(dir.path() / folder / "help");
      }
    }
    const std::string bin = (dir.path() / "usr/bin").string();
    const std::vector<std::string> candidates = data_folder_candidates(bin);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], (dir.path() / "usr/share/zovozi").string());
    EXPECT_EQ(candidates[1], (dir.path() / "usr/bin/data").string());
    const std::string want = *c.found ? (dir.path() / c.found).string() : std::string();
    EXPECT_EQ(first_data_folder(candidates), want);
  }
}

TEST(DataFolder, AProgramWhoseFolderIsUnknownLooksNowhere) {
  EXPECT_TRUE(data_folder_candidates("").empty());
  EXPECT_EQ(first_data_folder({}), "");
  EXPECT_EQ(folder_list_text({"/a", "/b c"}), "  /a\n  /b c");
}

TEST(DataFolder, TheProgramFolderIsTheRunningFilesFolder) {
  EXPECT_TRUE(fs::exists(fs::path(program_folder()) / "test_platform_os"));
}

}  // namespace
