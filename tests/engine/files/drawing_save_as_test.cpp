// Link 28: items that end at once, the save as (refused names, a target that
// exists, a failed save), release, delete and the IGES names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_list.h"
#include "engine/files/drawing_names.h"
#include "engine/files/drawing_save_as.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/drawing_identity.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/exec/command_fixture.h"

namespace fs = std::filesystem;

namespace {

// An ending counts only after at least one character, so ".igs" alone becomes ".igs.igs". It is
// recognised in capitals too and then kept as typed, and any other ending, even ".dwg", stays and
// gets ".igs" behind it.
TEST(SaveAsRules, IgesNamesGetTheirEndingUnlessTheyHaveIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"part", "part.igs"}, {"part.IGS", "part.IGS"}, {"part.igs", "part.igs"},
      {".igs", ".igs.igs"}, {"a.ig", "a.ig.igs"},     {"bracket_2.dwg", "bracket_2.dwg.igs"}};
  for (const auto& [typed, name] : cases) EXPECT_EQ(iges_file_name(typed), name) << typed;
  // With 0 the ".ptc" goes behind the whole name; with 2 it takes the place of ".igs". The entity
  // file keeps the full name.
  EXPECT_EQ(iges_parameter_file("part.igs", 0), "part.igs.ptc");
  EXPECT_EQ(iges_parameter_file("part.igs", 2), "part.ptc");
  EXPECT_EQ(iges_entity_file("part.igs"), "part.igs.pes");
}

// The code is the menu option less one, except that option 12 gives 5, the same code as option 6.
// The options after 12 do not close up: 13 still gives 12, not 11.
TEST(SaveAsRules, VendorCodesFollowTheMenuButCadnetixIsCadam) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 0},  {6, 5},   {10, 9}, {11, 10},
                                                         {12, 5}, {13, 12}, {14, 13}};
  for (const auto& [option, code] : cases) EXPECT_EQ(iges_vendor_code(option), code) << option;
}

// The test is on the whole blank-padded field, in capitals or small letters. This is narrower than
// the front end's rule, where a name that merely begins with "LIST " already asks for the list.
TEST(SaveAsRules, OnlyTheNameListItselfIsRefused) {
  EXPECT_TRUE(save_as_name_refused("LIST                        "));
  EXPECT_TRUE(save_as_name_refused("list                        "));
  EXPECT_FALSE(save_as_name_refused("list plate                  "));
  EXPECT_FALSE(save_as_name_refused("Lists                       "));
  EXPECT_EQ(shown_folder("/a", 35), "/a");
  const std::string long_folder(40, 'f');
  // A folder of 40 characters does not fit the width of 35, so dots at positions 31 to 33 mark the
  // cut.
  EXPECT_EQ(shown_folder(long_folder, 35).substr(31, 3), "...");
}

// A search text that is not in the name gives nullopt, not the unchanged name, so a caller can
// tell a miss from an edit. An empty search text is a miss for replace, but for insert it means
// the front of the name. Otherwise insert puts the new text before the match.
TEST(SaveAsRules, IdentificationNameEditsTouchTheFirstOccurrenceOnly) {
  EXPECT_EQ(identity_replace("bracket plate", "plate", "cover"), "bracket cover");
  EXPECT_EQ(identity_replace("a-b-a", "a", "x"), "x-b-a");
  EXPECT_EQ(identity_replace("bracket", "plate", "cover"), std::nullopt);
  EXPECT_EQ(identity_replace("bracket", "", "cover"), std::nullopt);
  EXPECT_EQ(identity_delete("bracket plate", " plate"), "bracket");
  EXPECT_EQ(identity_delete("bracket", "x"), std::nullopt);
  EXPECT_EQ(identity_insert("plate", "", "top "), "top plate");
  EXPECT_EQ(identity_insert("bracket plate", "plate", "thin "), "bracket thin plate");
  EXPECT_EQ(identity_insert("bracket", "plate", "x"), std::nullopt);
  // The name holds 32 characters at most.
  EXPECT_EQ(identity_insert(std::string(30, 'n'), "", "abcd"), "abcd" + std::string(28, 'n'));
  // A save as with long names: the name, then the sheet in four blanks.
  EXPECT_EQ(identity_for_save_as("plate", 3), "plate" + std::string(23, ' ') + "3   ");
  // 28 characters of name and 4 of sheet fill the 32 exactly, so no blank is left between them.
  EXPECT_EQ(identity_for_save_as(std::string(28, 'p'), 1000), std::string(28, 'p') + "1000");
}

// Runs link 28 on an unsaved running drawing "old", sheet 0, inside a folder of the test's own.
// Relative names typed by a case therefore land in that folder.
class SaveAs : public CommandFixture {
 protected:
  void SetUp() override {
    clear_words_left_behind();
    CommandFixture::SetUp();
    // The current folder belongs to the whole process, so it is remembered here and TearDown goes
    // back to it.
    previous_ = fs::current_path();
    fs::create_directories(box_.path() / "drawings");
    fs::current_path(box_.path() / "drawings");
    // The field is 28 characters, blank padded and without a terminator. The literal must be at
    // least that long, since memcpy reads all 28.
    std::memcpy(VIEWST.drawing_name, "old                         ", 28);
    VIEWST.sheet_number = 0;
    drawing_words.drawing_folder_length = 0;
    // The drawing's name is held in the name field, the file name and the name record. All three
    // must agree at the start, because the failure cases check that each is put back.
    ASSERT_TRUE(store_drawing_file_name("old.dwg"));
    DRAWING_NAME_RECORD.set("old.dwg");
    CMDSTA.drawing_released = 0;
    ICNTL.long_drawing_names = 0;
  }
  void TearDown() override {
    // A hand-over the translator never took: its file stays open otherwise,
    // and the next case would see it.
    if (iges_handover.input_stream >= 0) ::close(iges_handover.input_stream);
    // Forgetting the stream number matters as much as closing it: kept, it would be closed again
    // by a later TearDown, when it may belong to another file.
    iges_handover = IgesHandover{};
    fs::current_path(previous_);
    CommandFixture::TearDown();
  }
  // Starts link 28 at step 1 with the item in the reply word, as though a menu had just answered.
  // The keys are queued first, since the link reads them while it runs; "<" is Enter.
  LinkRun run_item(std::int32_t item, const std::vector<std::string>& keys) {
    CMDSTA.step = 1;
    CMDSTA.reply = item;
    type_lines(keys);
    return run_link(28, false);
  }
  // Looks through everything the console holds, so after a second run in the same case a text from
  // the first still counts.
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string name() const { return std::string(trimmed_field(std::string_view(VIEWST.drawing_name, 28))); }
  fs::path previous_;
};

TEST_F(SaveAs, ItemsTwoThreeAndSevenEndAtOnce) {
  for (std::int32_t item : {2, 3, 7}) {
    const LinkRun r = run_item(item, {});
    EXPECT_EQ(r.reached, 2) << item;
    EXPECT_EQ(CMDSTA.step, 1);
  }
}

TEST_F(SaveAs, TheNameListIsRefusedAndAskedAgain) {
  // "[" leaves the name question when it is asked the second time, so the command ends with no new
  // name.
  const LinkRun r = run_item(1, {"LIST<", "["});
  EXPECT_TRUE(shown("Name LIST Is Not Allowed"));
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(name(), "old");
}

TEST_F(SaveAs, AnExistingTargetEndsTheCommandWithTheNamesUnchanged) {
  testsupport::write_file(box_.path() / "drawings" / "bracket.dwg", "x");
  const LinkRun r = run_item(1, {"bracket<", "0<", "1"});
  EXPECT_TRUE(shown("New Drawing Already Exists"));
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(name(), "old");
  EXPECT_EQ(drawing_file_name_text(), "old.dwg");
  // The target is not even a drawing, so unchanged contents show that nothing was written to it.
  EXPECT_EQ(testsupport::read_file(box_.path() / "drawings" / "bracket.dwg"), "x");
}

TEST_F(SaveAs, ANewNameFilesTheDrawingThere) {
  const LinkRun r = run_item(1, {"plate<", "3<", "1"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(name(), "plate");
  EXPECT_EQ(VIEWST.sheet_number, 3);
  EXPECT_EQ(drawing_file_name_text(), "plate_3.dwg");
  EXPECT_TRUE(fs::exists(box_.path() / "drawings" / "plate_3.dwg"));
  EXPECT_EQ(CMDSTA.drawing_released, 0);
}

// Going below the range leads to 1, not 0, although a typed 0 is accepted. The second case starts
// on sheet 1000 left by the first, yet its form also begins at 1, so the proposal does not follow
// the current sheet.
TEST_F(SaveAs, ASheetOutOfRangeIsAskedAgainFromTheNearestGoodOne) {
  struct Case {
    const char* typed;
    std::vector<std::string> forms;  // the sheet form each time it asks
    std::int32_t sheet;
    const char* file;
  };
  // The form shows 1 first, then asks again showing 1000 above it and 1
  // below 0; Enter takes what it shows.
  const Case cases[] = {
      {"1500<", {"1.  Sheet #    = 1", "1.  Sheet #    = 1000"}, 1000, "plate_1000.dwg"},
      {"-4<", {"1.  Sheet #    = 1", "1.  Sheet #    = 1"}, 1, "plate_1.dwg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only lines after this point belong to the case at hand; the forms of the case before would
    // otherwise be counted too.
    const std::size_t before = console_lines().size();
    const LinkRun r = run_item(1, {"plate<", c.typed, "<", "1"});
    EXPECT_EQ(r.reached, 2);
    std::vector<std::string> forms;
    const std::vector<std::string> lines = console_lines();
    for (std::size_t k = before; k < lines.size(); ++k)
      if (lines[k].find("Sheet #") != std::string::npos) forms.push_back(lines[k]);
    // Comparing the whole list also proves that the sheet was asked exactly twice.
    EXPECT_EQ(forms, c.forms);
    EXPECT_EQ(VIEWST.sheet_number, c.sheet);
    EXPECT_EQ(drawing_file_name_text(), c.file);
  }
}

TEST_F(SaveAs, AFailedSaveKeepsTheOldNamesAndMarks) {
  // A folder part that does not exist: the save cannot be made.
  SYSMOD.drawing_modified = 1;
  CMDSTA.drawing_released = 0;
  const LinkRun r = run_item(1, {"nowhere/plate<", "0<", "1"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_TRUE(shown("Cannot Save Drawing"));
  EXPECT_EQ(name(), "old");
  // The typed "nowhere/" is a folder part kept apart from the name, so it has to be undone
  // separately.
  EXPECT_EQ(drawing_words.drawing_folder_length, 0);
  EXPECT_EQ(drawing_file_name_text(), "old.dwg");
  EXPECT_EQ(std::string(DRAWING_NAME_RECORD.view()), "old.dwg");
  // The changes are still not on disk, so the mark must stay set.
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
}

TEST_F(SaveAs, AReleasedDrawingIsNotReleasedAgain) {
  CMDSTA.drawing_released = 7;
  const LinkRun r = run_item(5, {"x"});
  EXPECT_TRUE(shown("Already Released"));
  EXPECT_EQ(r.reached, 2);
  // SetUp only names old.dwg and never writes it, so its absence shows that no save ran.
  EXPECT_FALSE(fs::exists(box_.path() / "drawings" / "old.dwg"));
}

TEST_F(SaveAs, AReleaseIsFiledOrLeftUnreleased) {
  run_item(5, {"y"});
  EXPECT_EQ(CMDSTA.drawing_released, 7);
  EXPECT_TRUE(fs::exists(box_.path() / "drawings" / "old.dwg"));
  // Filed where it cannot be: not released.
  CMDSTA.drawing_released = 0;
  // The folder carries its closing slash and no terminator; the length word says where it ends.
  // The released mark is cleared before this, or the second run would stop at "Already Released".
  std::memcpy(drawing_words.drawing_folder, "nowhere/", 8);
  drawing_words.drawing_folder_length = 8;
  run_item(5, {"y"});
  EXPECT_TRUE(shown("Cannot Save Drawing"));
  EXPECT_EQ(CMDSTA.drawing_released, 0);
}

// Link 28 deletes nothing itself: it leaves name and sheet in CONWRK and passes control to link 30
// at step 1.
TEST_F(SaveAs, ADeleteHandsNameAndSheetToLink30) {
  const LinkRun r = run_item(4, {"plate<", "2<"});
  EXPECT_EQ(r.reached, 30);
  EXPECT_EQ(std::string(CONWRK.name_field, 5), "plate");
  EXPECT_EQ(CONWRK.name_sheet, 2);
  EXPECT_TRUE(shown("plate , sh 2"));
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(SaveAs, IgesReadOpensTheFileReadOnlyAndHandsItOver) {
  testsupport::write_file(box_.path() / "drawings" / "part.igs", "S\n");
  // Without write permission, an open for writing would fail for an ordinary user.
  fs::permissions(box_.path() / "drawings" / "part.igs", fs::perms::owner_read);
  // Read, vendor Standard, the name without its ending.
  const LinkRun r = run_item(8, {"2", "1", "part<"});
  EXPECT_EQ(r.reached, 32);
  EXPECT_EQ(iges_handover.file_name, "part.igs");
  // The stream is handed over open; link 32 does not take it in this run, so TearDown closes it.
  EXPECT_GE(iges_handover.input_stream, 0);
}

TEST_F(SaveAs, InDialogModeACancelledIgesDialogEndsTheCommand) {
  // Without a window the IGES dialogs answer Cancel: no vendor menu, no name question.
  ICNTL.dialog_mode = 1;
  // Cleared first, because a read in an earlier case leaves 2 here and the check below would then
  // prove nothing.
  save_as_words.iges_direction = 0;
  const LinkRun r = run_item(8, {"2"});
  ICNTL.dialog_mode = 0;
  EXPECT_EQ(save_as_words.iges_direction, 2);  // Read was chosen
  EXPECT_EQ(r.reached, 2);
  EXPECT_FALSE(shown("Vendor Code"));
  EXPECT_EQ(iges_handover.input_stream, -1);
}

TEST_F(SaveAs, TheIdentificationNameIsMadeAndEdited) {
  clear_drawing_identity();
  SYSMOD.drawing_modified = 0;
  // Replace Line, Replace String (a text not there is asked again), Insert
  // String before "cover", Delete String; then done.
  const LinkRun r = run_item(
      11, {"1", "bracket plate<", "2", "lid<", "plate<", "cover<", "4", "cover<", "thin<", "3", "bracket<", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_TRUE(shown("Internal ID Edit Option"));
  EXPECT_TRUE(shown("No Matching String"));
  EXPECT_EQ(drawing_identity.mark, char_word("INIT"));
  // The name goes from "bracket plate" to "bracket cover", then "bracket thincover", then "
  // thincover". Deleting "bracket" leaves the blank behind it, which counts in the length: 1 + 4 +
  // 5 = 10.
  EXPECT_EQ(std::string(drawing_identity_name()), " thincover");
  EXPECT_EQ(drawing_identity.length, 10);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
}

TEST_F(SaveAs, TheIdentificationNameIsSavedWithTheDrawing) {
  clear_drawing_identity();
  run_item(11, {"1", "gear housing<", "]"});
  const LinkRun r = run_item(1, {"plate<", "0<", "1"});
  EXPECT_EQ(r.reached, 2);
  DrawingRecords records;
  read_drawing_records((box_.path() / "drawings" / "plate.dwg").string(), records);
  // Header words are numbered from 1, hence the -1 for the array. The check reads the file back,
  // so it covers what was stored and not just the words in memory.
  EXPECT_EQ(records.header[header_word::identity_mark - 1], char_word("INIT"));
  EXPECT_EQ(records.header[header_word::identity_length - 1], 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records.header[header_word::identity_name - 1]), 12),
            "gear housing");
}

TEST_F(SaveAs, ASaveAsWithLongNamesRecordsNameAndSheetInTheHeader) {
  // With the identity empty, the mark and name found afterwards can only come from the save as.
  clear_drawing_identity();
  ICNTL.long_drawing_names = 1;
  const LinkRun r = run_item(1, {"plate<", "3<", "1"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(drawing_identity.mark, char_word("INIT"));
  EXPECT_EQ(drawing_identity.length, 5);
  DrawingRecords records;
  read_drawing_records((box_.path() / "drawings" / "plate_3.dwg").string(), records);
  const char* words = reinterpret_cast<const char*>(&records.header[header_word::identity_name - 1]);
  EXPECT_EQ(records.header[header_word::identity_mark - 1], char_word("INIT"));
  // The length counts the name alone, 5 characters, though the sheet text follows in characters 29
  // to 32.
  EXPECT_EQ(records.header[header_word::identity_length - 1], 5);
  EXPECT_EQ(std::string(words, 32), "plate" + std::string(23, ' ') + "3   ");
}

}  // namespace
