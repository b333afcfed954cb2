// The settings files: where they are, writes, hand-written values and damaged files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/settings/settings_store.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

namespace {

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_CONFIG_HOME", (box_.path() / "user").string());
    env_.set("XDG_CONFIG_DIRS", (box_.path() / "none").string() + ":" + (box_.path() / "system").string());
  }
  fs::path user_file() const { return box_.path() / "user" / "Ostrel" / "zovozi.ini"; }
  fs::path machine_file() const { return box_.path() / "system" / "Ostrel" / "ZOVOZI.ini"; }
  // Each file written gets a new modification time: the settings reader
  // takes a file of unchanged size and time for unchanged.
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    write_file(file, text);
    static int writes = 0;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++writes));
  }
  testsupport::TempDir box_;
  testsupport::ScopedEnv env_;
};

TEST_F(SettingsStore, FilesAreFoundInTheUserAndSystemFolders) {
  EXPECT_EQ(settings::user_settings_file(), user_file().string());
  EXPECT_EQ(settings::machine_settings_file(), "");  // none yet
  write(machine_file(), "[Environment]\nZIVADUZ=/opt/z\n");
  EXPECT_EQ(settings::machine_settings_file(), machine_file().string());
  EXPECT_EQ(settings::read_machine_value("Environment", "ZIVADUZ").value_or("?"), "/opt/z");
  EXPECT_FALSE(settings::read_user_value("Environment", "ZIVADUZ").has_value());
}

TEST_F(SettingsStore, WritesGoToTheUserFileWithSectionAndEntryNames) {
  ASSERT_TRUE(settings::write_user_value("Windows", "Main", "10,20,800,600"));
  ASSERT_TRUE(settings::write_user_value("Startup", "StartOnce", "0"));
  EXPECT_EQ(settings::read_user_value("Windows", "Main").value_or("?"), "10,20,800,600");
  const std::string text = read_file(user_file());
  EXPECT_NE(text.find("[Windows]"), std::string::npos);
  EXPECT_NE(text.find("[Startup]\nStartOnce=0"), std::string::npos);
  EXPECT_FALSE(fs::exists(machine_file()));
}

TEST_F(SettingsStore, HandWrittenValuesReadAsTheirText) {
  write(user_file(),
        "[Windows]\nMain=1,2,3,4\n[Environment]\nHOME=/home/a b\nVideo=\n[Fonts]\nStandardFont=\"-12 0 0!\"\n");
  EXPECT_EQ(settings::read_user_value("Windows", "Main").value_or("?"), "1,2,3,4");
  EXPECT_EQ(settings::read_user_value("Environment", "HOME").value_or("?"), "/home/a b");
  EXPECT_EQ(settings::read_user_value("Environment", "Video").value_or("?"), "");
  EXPECT_EQ(settings::read_user_value("Fonts", "StandardFont").value_or("?"), "-12 0 0!");
  // Section and entry names are compared exactly.
  EXPECT_FALSE(settings::read_user_value("environment", "HOME").has_value());
  EXPECT_FALSE(settings::read_user_value("Environment", "home").has_value());
}

TEST_F(SettingsStore, TextsWithSpecialCharactersRoundTrip) {
  for (const std::string& text : {std::string("a;b=c"), std::string("@x"), std::string("\"q\""),
                                  std::string("caf\xc3\xa9"), std::string(" lead and trail ")}) {
    ASSERT_TRUE(settings::write_user_value("Environment", "X", text));
    EXPECT_EQ(settings::read_user_value("Environment", "X").value_or("?"), text);
  }
}

TEST_F(SettingsStore, DamagedFilesGiveNoValueAndNoCrash) {
  const std::string cases[] = {
      "[Environ",  // truncated in a section name
      "[Environment]\nHOME",  // truncated before the value
      std::string("\x00\xff\xfe[\x01\x02=\n\xff", 10),  // binary garbage
  };
  for (const std::string& text : cases) {
    write(user_file(), text);
    EXPECT_FALSE(settings::read_user_value("Environment", "HOME").has_value()) << text;
  }
}

TEST_F(SettingsStore, UnwritableFileReportsFailure) {
  // The folder where the file should go is a file: nothing can be written.
  fs::create_directories(box_.path() / "user");
  write_file(box_.path() / "user" / "Ostrel", "not a folder");
  EXPECT_FALSE(settings::write_user_value("Startup", "StartOnce", "0"));
}

}  // namespace
