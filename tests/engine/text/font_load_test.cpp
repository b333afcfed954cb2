// User-defined font loads: a name handed over or keyed in, the keyword rules
// of a load, and the messages of names and files that cannot be loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_table.h"
#include "engine/text/stroke_fonts.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using texttest::list_entry;

// Runs user font loads against a table that already holds one face, and checks what replaces it or
// what is left of it. Each test supplies a name, either through the command state or as typed
// input, calls build_font_table and then reads the global tables, the menu list and the console.
// The fixture makes its temporary box the working directory, so a bare font name finds the file
// written there. The tables are globals shared by the tests, so they are rebuilt before each test
// and reset after it.
class FontLoad : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    // Read before the change of directory; the working directory belongs to the whole process and
    // must be put back for later tests.
    was_ = std::filesystem::current_path();
    std::filesystem::current_path(box().path());
    prepare();
  }
  // The table as a start-up build left it: one system face.
  void prepare() {
    TXTMOD = TxtmodBlock{};
    reset_font_table();
    stroke_arrays = StrokeArrays{};
    build_font_table_from_lines({"Arial bitmap Helvetica"});
    // With this set, build_font_table loads a user's font instead of reading the table file.
    font_table_built = 1;
    CMDSTA.step = 1;
    // Drops the output of the setup, so message checks see only the load.
    restart_console_capture();
  }
  void TearDown() override {
    std::filesystem::current_path(was_);
    reset_font_table();
    PromptFixture::TearDown();
  }

  std::string console() {
    std::string all;
    for (const std::string& line : console_lines()) all += line + "\n";
    return all;
  }

  // The name goes in as bare bytes from the third parameter on, with no terminator, so its length
  // has to travel in the reply.
  void hand_over(const std::string& name) {
    CMDSTA.step = 2;
    std::memcpy(CONWRK.int_params + 2, name.data(), name.size());
    CMDSTA.reply = static_cast<std::int32_t>(name.size());
  }

  // The table still as SetUp built it.
  void expect_previous_table() {
    EXPECT_EQ(FONTNM.table_font_count, 1);
    EXPECT_EQ(TXTMOD.font_kind[0], 11);
    // 11 built-in names, Arial and "Dummy Display" make 13.
    EXPECT_EQ(font_menu_list.count, 13);
    EXPECT_EQ(list_entry(11), "Arial");
  }

 private:
  std::filesystem::path was_;
};

TEST_F(FontLoad, AHandedOverKoreanFontReplacesTheTable) {
  testsupport::write_file(box().path() / "my_font.fnt", texttest::box_font());
  hand_over("my_font han1");
  build_font_table();
  EXPECT_EQ(FONTNM.table_font_count, 1);
  EXPECT_EQ(TXTMOD.font_kind[0], 1);
  // Still 13: the new font took Arial's place and was not added after it.
  EXPECT_EQ(font_menu_list.count, 13);
  EXPECT_EQ(list_entry(10), "Helvetica Regular (Filled)");
  EXPECT_EQ(list_entry(11), "my font");
  EXPECT_EQ(list_entry(12), "Dummy Display");
  EXPECT_EQ(texttest::trimmed_field(FONTNM.font_name[0], 32), "my font");
  EXPECT_EQ(stroke_arrays.point_count, 5);
  EXPECT_EQ(font_table_built, 1);
  EXPECT_TRUE(
      appear_in_order(console(), {"Load User-Defined Font", "Loading User-Defined Font", "100 Percent Complete"}));
}

TEST_F(FontLoad, AKeyedInFilledFontAddsItsTwin) {
  // The argument 1 makes a font that gets a filled twin; the default box_font() above gives a
  // single entry.
  testsupport::write_file(box().path() / "Thin_Sans.fnt", texttest::box_font(1));
  type("Thin_Sans.fnt<");
  build_font_table();
  EXPECT_EQ(FONTNM.table_font_count, 2);
  EXPECT_EQ(TXTMOD.font_kind[0], 0);
  EXPECT_EQ(TXTMOD.font_kind[1], 100);
  // The list drops the ending and shows the underscore as a space.
  EXPECT_EQ(list_entry(11), "Thin Sans");
  EXPECT_EQ(list_entry(12), "Thin Sans (Filled)");
  EXPECT_EQ(list_entry(13), "Dummy Display");
  EXPECT_TRUE(appear_in_order(console(), {"Key In File Name"}));
}

TEST_F(FontLoad, ABitmapFaceNeedsNoFile) {
  hand_over("Courier bitmap Courier-Bold");
  build_font_table();
  EXPECT_EQ(FONTNM.table_font_count, 1);
  EXPECT_EQ(TXTMOD.font_kind[0], 11);
  EXPECT_EQ(texttest::trimmed_field(FONTNM.device_font_name[0], 32), "Courier-Bold");
  EXPECT_EQ(std::string(FONTNM.face_string[0]), "Courier");
  EXPECT_EQ(list_entry(11), "Courier");
}

TEST_F(FontLoad, NamesAndFilesThatCannotBeLoaded) {
  struct Case {
    const char* what;
    std::string name;
    const char* file_content;  // nullptr: no file
    const char* message;
    bool table_kept;
  };
  // The damaged file has a header and one point but no -999 to close its points, so the loader
  // runs out of records.
  const Case cases[] = {
      {"no such file", "nothing", nullptr, "Font File Does Not Exist", true},
      {"a name of 97 characters", std::string(97, 'n'), nullptr, "ERROR - Invalid Character Range", true},
      {"a damaged file", "damaged", "       0       0       0\n   12345\n", "Font File Cannot Be Opened", false},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh table and console, since a refused file leaves the table changed.
    prepare();
    if (c.file_content != nullptr) testsupport::write_file(box().path() / (c.name + ".fnt"), c.file_content);
    type_lines({c.name + "<", "<"});
    build_font_table();
    EXPECT_TRUE(appear_in_order(console(), {c.message})) << c.what;
    if (c.table_kept) {
      expect_previous_table();
    } else {
      // The table was reset to the one font before its file was refused.
      EXPECT_EQ(FONTNM.table_font_count, 1) << c.what;
      // Only the built-in names remain, without even "Dummy Display".
      EXPECT_EQ(font_menu_list.count, 11) << c.what;
      EXPECT_TRUE(appear_in_order(console(), {"ends inside its points"})) << c.what;
    }
    // A failed load still leaves the table marked as built.
    EXPECT_EQ(font_table_built, 1);
  }
}

TEST_F(FontLoad, BackingOutOfTheNameEndsTheLoad) {
  type("[");
  build_font_table();
  expect_previous_table();
}

}  // namespace
