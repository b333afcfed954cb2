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
  // build folder keeps a "data" folder beside the program it builds.
  const Case cases[] = {
      {"installed", {"usr/bin", "usr/share/zovozi"}, "usr/share/zovozi"},
      {"build folder", {"usr/bin/data"}, "usr/bin/data"},
      {"both", {"usr/bin/data", "usr/share/zovozi"}, "usr/share/zovozi"},
      {"neither", {"usr/bin", "usr/share/other"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    for (const char* folder : c.folders) fs::create_directories(dir.path() / folder);
    const std::string bin = (dir.path() / "usr/bin").string();
    const std::vector<std::string> candidates = data_folder_candidates(bin);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], (dir.path() / "usr/share/zovozi").string());
    EXPECT_EQ(candidates[1], (dir.path() / "usr/bin/data").string());
    const std::string want = *c.found ? (dir.path() / c.found).string() : std::string();
    EXPECT_EQ(first_existing_folder(candidates), want);
  }
}

TEST(DataFolder, AProgramWhoseFolderIsUnknownLooksNowhere) {
  EXPECT_TRUE(data_folder_candidates("").empty());
  EXPECT_EQ(first_existing_folder({}), "");
  EXPECT_EQ(folder_list_text({"/a", "/b c"}), "  /a\n  /b c");
}

TEST(DataFolder, TheProgramFolderIsTheRunningFilesFolder) {
  EXPECT_TRUE(fs::exists(fs::path(program_folder()) / "test_platform_os"));
}

}  // namespace
