// The extract text file: which lines fill which field, both line ends, the
// missing file, short files, long lines and long joined fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "addon/mek_extract.h"
#include "tests/addon/scripted_dialogs.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The 29 lines "L1" to "L29", each ended by `end`; `last_end` ends line 29.
std::string mek_text(const std::string& end, const std::string& last_end) {
  std::string s;
  for (int k = 1; k <= 29; ++k) s += "L" + std::to_string(k) + (k == 29 ? last_end : end);
  return s;
}

// The fields that file gives, worked out from the line table by hand.
const std::vector<std::string> FIELDS_OF_L1_TO_L29 = {
    "L1",
    "L2\x7fL3\x7fL4",
    "L5",
    "L6",
    "L7",
    "L8",
    "L9",
    "L10",
    "L11\x7fL12\x7fL13\x7fL14\x7fL15\x7fL16\x7fL17",
    "L18",
    "L19",
    "L20",
    "L21",
    "L22",
    "L23",
    "L24",
    "L25",
    "L26L27L28L29",
};

class MekExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = addon_state;
    addon_state.mek_path.set(dir_.str() + "/mek");
    addon_state.drawing_base_name.set("D12345");
    fs::create_directory(dir_.path() / "mek");
  }
  void TearDown() override { addon_state = saved_; }
  fs::path file() const { return dir_.path() / "mek" / "D12345_1.mek"; }
  void write(const std::string& text) const { testsupport::write_file(file(), text); }
  std::vector<std::string> fields() const {
    std::vector<std::string> f;
    for (const auto& t : addon_state.mek_fields) f.emplace_back(t.view());
    return f;
  }

  testsupport::TempDir dir_;
  ScriptedDialogs dialogs_;
  AddonState saved_;
};

TEST_F(MekExtractTest, LinesFillTheirFieldsWithEitherLineEnd) {
  EXPECT_EQ(mek_extract_file_path(), dir_.str() + "/mek/D12345_1.mek");
  for (const auto& [what, text] : {std::pair<const char*, std::string>{"LF", mek_text("\n", "\n")},
                                   {"CR LF", mek_text("\r\n", "\r\n")},
                                   {"last line without a line end", mek_text("\n", "")},
                                   {"CR LF, last line without one", mek_text("\r\n", "")}}) {
    SCOPED_TRACE(what);
    clear_mek_fields();
    addon_state.mek_read_ok = 0;
    write(text);
    read_mek_extract_file();
    EXPECT_EQ(addon_state.mek_read_ok, 1);
    EXPECT_EQ(fields(), FIELDS_OF_L1_TO_L29);
  }
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MekExtractTest, MissingFileIsReportedAndLeavesTheFields) {
  for (auto& f : addon_state.mek_fields) f.set("kept");
  for (bool folder_of_that_name : {false, true}) {
    SCOPED_TRACE(folder_of_that_name ? "a folder of that name" : "no file");
    if (folder_of_that_name) fs::create_directory(file());
    dialogs_.messages.clear();
    addon_state.mek_read_ok = 1;
    read_mek_extract_file();
    EXPECT_EQ(addon_state.mek_read_ok, 0);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].caption, "Mek File Open Error");
    EXPECT_EQ(dialogs_.messages[0].text, "Cannot open mek file " + dir_.str() + "/mek/D12345_1.mek");
    for (const auto& f : addon_state.mek_fields) EXPECT_EQ(f.view(), "kept");
  }
}

TEST_F(MekExtractTest, ClearLeavesFiveBlanksInEveryField) {
  for (auto& f : addon_state.mek_fields) f.set("old text");
  clear_mek_fields();
  for (const auto& f : addon_state.mek_fields) EXPECT_EQ(f.view(), "     ");
}

TEST_F(MekExtractTest, ShortFileLeavesTheFieldsOfMissingLinesEmpty) {
  write("L1\nL2\nL3\n");
  read_mek_extract_file();
  EXPECT_EQ(addon_state.mek_read_ok, 1);
  std::vector<std::string> expected(18);
  expected[0] = "L1";
  expected[1] = "L2\x7fL3";
  EXPECT_EQ(fields(), expected);
}

TEST_F(MekExtractTest, LongLineIsCutAndTheLinesAfterItStayInPlace) {
  std::string text = mek_text("\n", "\n");
  text.replace(0, 2, std::string(150, 'A'));  // line 1 becomes 150 characters
  write(text);
  read_mek_extract_file();
  std::vector<std::string> expected = FIELDS_OF_L1_TO_L29;
  expected[0] = std::string(98, 'A');
  EXPECT_EQ(fields(), expected);
}

TEST_F(MekExtractTest, JoinedFieldIsCutToItsRoom) {
  std::string text;
  for (int k = 1; k <= 29; ++k) text += std::string(98, static_cast<char>('a' + (k % 26))) + "\r\n";
  write(text);
  read_mek_extract_file();
  // Field 9: line 11 (98 characters) and the line break fill the 99;
  // field 18: line 26 and the first character of line 27.
  EXPECT_EQ(addon_state.mek_fields[8].view(), std::string(98, 'l') + "\x7f");
  EXPECT_EQ(addon_state.mek_fields[17].view(), std::string(98, 'a') + "b");
  EXPECT_EQ(addon_state.mek_fields[0].view(), std::string(98, 'b'));
}

TEST(MekLineTest, LineEndsAreDroppedWhole) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}},
      {"abc", {"abc"}},       {"a\rb\n", {"a\rb"}},       {"", {}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::vector<std::string> got;
    std::string line;
    while (read_mek_line(in, line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

}  // namespace
