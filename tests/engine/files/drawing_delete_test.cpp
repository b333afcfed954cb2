// The drawing delete: missing files, files in use, the questions for a
// released drawing, and the file removed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/files/drawing_delete.h"
#include "engine/files/files_links.h"
#include "engine/store/saved_state.h"
#include "tests/engine/files/drawing_list_fixture.h"

namespace fs = std::filesystem;

namespace {

// The drawing to delete is passed through the shared CONWRK name and sheet, which have to be set
// before pfm07 runs; what pfm07 learns about the drawing comes back in the directory record.
class DrawingDelete : public DrawingListFixture {
 protected:
  static void name_to_delete(std::string_view name, std::int32_t sheet) {
    set_text(CONWRK.name_field, sizeof CONWRK.name_field, name);
    CONWRK.name_sheet = sheet;
  }
  static DirectoryEntry delete_drawing(std::string_view name, std::int32_t sheet) {
    name_to_delete(name, sheet);
    // Zeroed first, so words that pfm07 leaves alone read as 0.
    DirectoryEntry record{};
    pfm07(record);
    return record;
  }
};

TEST_F(DrawingDelete, AMissingDrawingIsNotFound) {
  type_lines({"x"});  // the key that takes the message away
  delete_drawing("nothing here", 4);
  EXPECT_TRUE(shown("nothing here"));
  EXPECT_TRUE(shown("Sheet 4  Not Found"));
  EXPECT_EQ(CMDSTA.redraw_request, 0);
}

TEST_F(DrawingDelete, TheDrawingOpenHereIsInUse) {
  // The drawing stays open after saving, which is what makes it in use; the tests that really
  // delete call close_drawing first. One key is enough, as no question is asked.
  save_drawing("shaft", 1);
  type_lines({"x"});
  delete_drawing("shaft", 1);
  EXPECT_TRUE(shown("Sheet 1  Is in Use"));
  EXPECT_FALSE(shown("Delete?"));
  EXPECT_TRUE(fs::exists(dir_.path() / "shaft_1.dwg"));
}

TEST_F(DrawingDelete, YesDeletesTheFile) {
  save_drawing("bracket plate", 2);
  close_drawing();
  // The first key answers the question, the second takes the closing message away.
  type_lines({"y", "x"});
  const DirectoryEntry record = delete_drawing("bracket plate", 2);
  EXPECT_TRUE(shown("Delete?"));
  EXPECT_FALSE(shown("Drawing Released, Delete Anyway?"));
  EXPECT_TRUE(shown("Sheet 2  Deleted"));
  EXPECT_FALSE(fs::exists(dir_.path() / "bracket_plate_2.dwg"));
  // Entry words are numbered from 1 and the record is indexed from 0. The name is stored as
  // characters from the start of the record, 13 of them here.
  EXPECT_EQ(record[entry_word::sheet - 1], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()), 13), "bracket plate");
}

TEST_F(DrawingDelete, NoKeepsTheFileAndSaysNothing) {
  save_drawing("plate", 0);
  close_drawing();
  // After "n" no message follows, so no second key is needed.
  type_lines({"n"});
  delete_drawing("plate", 0);
  EXPECT_TRUE(fs::exists(dir_.path() / "plate.dwg"));
  EXPECT_FALSE(shown("Deleted"));
  // The result line starts with the sheet number, so its absence shows that no result of any kind
  // was reported.
  EXPECT_FALSE(shown("Sheet 0"));
}

TEST_F(DrawingDelete, AReleasedDrawingAsksTwice) {
  save_drawing("released", 0, 7);
  close_drawing();
  // Agreeing to the first question is not enough: the "n" to the released question keeps the file,
  // which the second run below then deletes.
  type_lines({"y", "n"});
  DirectoryEntry record = delete_drawing("released", 0);
  EXPECT_EQ(record[entry_word::released - 1], 7);
  EXPECT_TRUE(shown("Drawing Released, Delete Anyway?"));
  EXPECT_TRUE(fs::exists(dir_.path() / "released.dwg"));
  EXPECT_FALSE(shown("Deleted"));

  // shown() searches everything captured so far, so without a fresh capture the question from the
  // first run would satisfy the check on the second.
  restart_capture();
  type_lines({"y", "y", "x"});
  delete_drawing("released", 0);
  EXPECT_TRUE(shown("Drawing Released, Delete Anyway?"));
  EXPECT_TRUE(shown("Sheet 0  Deleted"));
  EXPECT_FALSE(fs::exists(dir_.path() / "released.dwg"));
}

TEST_F(DrawingDelete, TheDeleteLinkRunsAtStepOneAndReturnsToTheOperationsMenu) {
  save_drawing("plate", 0);
  close_drawing();
  name_to_delete("plate", 0);
  type_lines({"y", "x"});
  // Static, so the lambda can count without a capture; set to 0 separately because a static keeps
  // its value if the test is repeated in one process.
  static std::int32_t menu_entered;
  menu_entered = 0;
  set_link_entry(2, [] {
    ++menu_entered;
    clink(-1);
  });
  CMDSTA.step = 1;
  std::int32_t link = 30;
  clink(link);
  EXPECT_EQ(menu_entered, 1);
  EXPECT_EQ(CMDSTA.link, 30);
  EXPECT_FALSE(fs::exists(dir_.path() / "plate.dwg"));

  // At another step nothing is deleted.
  save_drawing("plate", 0);
  // The first pass removed the file, so it is saved again. No keys are typed for this pass, since
  // step 2 asks nothing, yet the menu is still entered and the count reaches 2.
  close_drawing();
  CMDSTA.step = 2;
  link = 30;
  clink(link);
  EXPECT_EQ(menu_entered, 2);
  EXPECT_TRUE(fs::exists(dir_.path() / "plate.dwg"));
}

TEST_F(DrawingDelete, TheDrawingFileLinkListsAtOtherStepsAndReturnsToItsCaller) {
  save_drawing("plate", 0);
  static std::int32_t caller_entered;
  caller_entered = 0;
  set_link_entry(7, [] {
    ++caller_entered;
    clink(-1);
  });
  // Link 29 goes back to the link recorded here, so entry 7 has to be reached once after the
  // listing.
  CMDSTA.link = 7;
  CMDSTA.step = 1;
  name_drawing("LIST");
  std::int32_t link = 29;
  clink(link);
  EXPECT_EQ(caller_entered, 1);
  EXPECT_FALSE(entry_line("plate").empty());
}

}  // namespace
