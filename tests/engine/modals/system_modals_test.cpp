// System Modals: the key-in rules, the grid check, overlay names, corners
// and settings words, and the command run as link 24 with console keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "engine/exec/block_autosv.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/preferences_file.h"
#include "engine/files/tablet_cells.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/system_modals.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/modals/menu_setting_checks.h"

namespace {

// Each expected outcome lists value, entry_error and ask_again. The two ends of the range differ:
// above 14 the value is cut to 14 and the question is put again, while below 0 the outcome is
// entry error 23 with no second question. 14 and 0 themselves pass unchanged.
TEST(SystemModalRules, DecimalPlacesAreHeldToFourteen) {
  struct Case {
    std::int32_t keyed;
    KeyInOutcome expected;
  };
  const Case cases[] = {
      {20, {14, 0, true}}, {15, {14, 0, true}}, {14, {14, 0, false}}, {0, {0, 0, false}}, {-1, {0, 23, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyed);
    const KeyInOutcome o = decimal_places_outcome(c.keyed);
    EXPECT_EQ(o.value, c.expected.value);
    EXPECT_EQ(o.entry_error, c.expected.entry_error);
    EXPECT_EQ(o.ask_again, c.expected.ask_again);
  }
}

// Both ends of this range cut the value and ask again, and neither gives an entry error. The pairs
// 4 and 5, 50 and 60 show that 5 and 50 belong to the range.
TEST(SystemModalRules, SmallCrosshairsRunFromFiveToFifty) {
  struct Case {
    std::int32_t keyed, value;
    bool again;
  };
  const Case cases[] = {{3, 5, true}, {4, 5, true}, {5, 5, false}, {25, 25, false}, {50, 50, false}, {60, 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyed);
    const KeyInOutcome o = crosshair_size_outcome(c.keyed);
    EXPECT_EQ(o.value, c.value);
    EXPECT_EQ(o.ask_again, c.again);
    EXPECT_EQ(o.entry_error, 0);
  }
}

// A value smaller than its spacing is reported as below_spacing even though it is no multiple
// either (0.1 on 0.2), and with the positive check on, a value of 0 or less is reported ahead of
// both (-1 on 0.2 gives not_positive).
TEST(SystemModalRules, GridDisplayAndScaleSpacingsAreWholeMultiples) {
  struct Case {
    const char* name;
    // The order is spacing x and y, display x and y, scale x and y. Each axis is held against its
    // own spacing: in "equal to the spacing" the x values are 0.25 on 0.25 and the y values 0.5 on
    // 0.5.
    std::array<float, 6> values;
    bool check_positive;
    GridCheck expected;
  };
  const Case cases[] = {
      // 1.0 / 0.2 is just under 5 in single precision; the rounding allowance makes it 5.
      {"0.2 and 1.0", {0.2f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f}, true, GridCheck::ok},
      {"display 0.5 on 0.2", {0.2f, 0.2f, 0.5f, 1.0f, 1.0f, 1.0f}, true, GridCheck::not_multiple},
      {"display 0.1 on 0.2", {0.2f, 0.2f, 0.1f, 1.0f, 1.0f, 1.0f}, true, GridCheck::below_spacing},
      {"scale y 0.7 on 0.2", {0.2f, 0.2f, 1.0f, 1.0f, 1.0f, 0.7f}, true, GridCheck::not_multiple},
      {"scale x below", {0.5f, 0.2f, 1.0f, 1.0f, 0.25f, 1.0f}, true, GridCheck::below_spacing},
      {"equal to the spacing", {0.25f, 0.5f, 0.25f, 0.5f, 0.25f, 0.5f}, true, GridCheck::ok},
      {"metric 5 and 20", {5.0f, 5.0f, 20.0f, 20.0f, 20.0f, 20.0f}, true, GridCheck::ok},
      {"a zero value", {0.2f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true, GridCheck::not_positive},
      {"negative value", {0.2f, 0.2f, 1.0f, -1.0f, 1.0f, 1.0f}, true, GridCheck::not_positive},
      // The sheet's path does not check for values above 0; a spacing of 0
      // still has no multiples and no division by it is made.
      {"sheet with spacing 0", {0.0f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f}, false, GridCheck::not_multiple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_grid_spec(c.values, c.check_positive), c.expected);
  }
}

// The menu item number is not the stored kind: items 1 to 4 give 1, 2, 0 and 3. Reordering the
// menu items therefore means changing this mapping too.
TEST(SystemModalRules, GridDisplayItemsGiveTheirKinds) {
  EXPECT_EQ(grid_display_kind(1), 1);  // "Do Not Display"
  EXPECT_EQ(grid_display_kind(2), 2);  // "Display Points"
  EXPECT_EQ(grid_display_kind(3), 0);  // "Display Lines"
  EXPECT_EQ(grid_display_kind(4), 3);
}

// The extension is matched without regard to case and the name keeps the case it was keyed in. The
// folder counts only for a public overlay, so the first row passes "/pats" with a private name and
// still gets the bare file name.
TEST(OverlayFiles, TheExtensionIsAppendedToThePathUnlessTheNameHasIt) {
  struct Case {
    const char* name;
    bool is_public;
    const char* folder;
    const char* path;
  };
  const Case cases[] = {
      {"menu", false, "/pats", "menu.tab"},  // four letters: extension appended
      {"menu.tab", false, "", "menu.tab"},
      {"MENU.TAB", false, "", "MENU.TAB"},
      {".tab", false, "", ".tab.tab"},  // fewer than 5 characters
      {"menu.clr", false, "", "menu.clr.tab"},
      {"menu", true, "/pats", "/pats/menu.tab"},  // public: from the patterns folder
      {"menu", true, "", "menu.tab"},  // no folder set: the name alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlay_file_path(c.name, c.is_public, c.folder), c.path);
  }
  // The same helper serves colour files, so the rule is checked with a second extension.
  EXPECT_EQ(with_extension("map", ".clr"), "map.clr");
  EXPECT_EQ(with_extension("map.CLR", ".clr"), "map.CLR");
}

TEST(OverlayCorners, BadlyPlacedCornersAreRefused) {
  struct Case {
    // The order is x1, y1, x2, y2, x3, y3: upper left, upper right and lower right, with y growing
    // downwards. The left edge must lie strictly left of both right-hand corners.
    std::int32_t corners[6];
    bool placed;
  };
  const Case cases[] = {
      {{100, 200, 300, 220, 320, 600}, true},  {{100, 200, 300, 700, 320, 600}, false},  // y3 < y2
      {{100, 700, 300, 220, 320, 600}, false},  // y3 < y1
      {{300, 200, 300, 220, 320, 600}, false},  // x1 >= x2
      {{100, 200, 300, 220, 100, 600}, false},  // x1 >= x3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corners[0]);
    EXPECT_EQ(overlay_corners_well_placed(c.corners), c.placed);
  }
}

// The four results are two straight lines. The upper edge is y = skew[0] * x + skew[1], so x = 100
// gives 10 + 190 = 200. The right edge is x = skew[2] * y + skew[3], so y = 220 gives back 300.
TEST(OverlayCorners, TheSkewFollowsTheUpperEdgeAndTheRightEdge) {
  const std::int32_t corners[6] = {100, 200, 300, 220, 320, 600};
  float skew[4] = {};
  ASSERT_TRUE(overlay_skew(corners, skew));
  EXPECT_FLOAT_EQ(skew[0], 0.1f);  // (220 - 200) / (300 - 100)
  EXPECT_FLOAT_EQ(skew[1], 190.0f);  // 200 - 100 x 0.1
  // The right edge is expressed as x over y because it is nearly vertical; an exactly vertical one
  // then has slope 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(skew[2], 20.0f / 380.0f);  // (320 - 300) / (600 - 220)
  EXPECT_FLOAT_EQ(skew[3], 300.0f - 220.0f * (20.0f / 380.0f));
  // Here y2 and y3 are both 220, so the right edge's divisor is 0. The function must return false
  // and leave that slope unwritten, which the 9s make visible.
  const std::int32_t flat[6] = {100, 200, 300, 220, 320, 220};
  float untouched[4] = {9, 9, 9, 9};
  EXPECT_FALSE(overlay_skew(flat, untouched));
  EXPECT_EQ(untouched[2], 9.0f);
}

TEST(OverlaySettings, TheBlockHoldsTheKeyedNameAndThePackedCorners) {
  std::array<std::int32_t, 128> block;
  // Filling with -1 marks the words that the call does not write, so the checks on words 21, 79
  // and 83 can detect a write outside the intended ranges.
  block.fill(-1);
  const std::int32_t corners[6] = {100, 200, 300, 220, -1, 600};
  write_overlay_settings(block, "pad", true, corners);
  // Words are counted from 1, as the settings block numbers them, while the array counts from 0.
  auto word = [&](int w) { return block[static_cast<std::size_t>(w - 1)]; };
  char name[32];
  // Index 12 is word 13; 32 bytes fill eight words, 13 to 20, and a short name is padded with
  // blanks.
  std::memcpy(name, &block[12], 32);
  EXPECT_EQ(std::string(name, 32), "pad" + std::string(29, ' '));
  EXPECT_EQ(word(71), 0);  // real 0.0
  EXPECT_EQ(word(72), 1);
  // The count is that of the keyed name before padding: 3 for "pad", and at most 32 for a longer
  // name.
  EXPECT_EQ(word(73), 3);
  // Each corner takes one word, x in the low 16 bits and y in the high 16 bits: 100 + 65536 * 200
  // = 13107300. A negative x must be masked to 16 bits first, or it would borrow from y.
  EXPECT_EQ(word(80), 100 + 65536 * 200);
  EXPECT_EQ(word(81), 300 + 65536 * 220);
  EXPECT_EQ(word(82), 65535 + 65536 * 600);  // x as an unsigned 16-bit value
  EXPECT_EQ(word(21), -1);  // the palette words are left alone
  EXPECT_EQ(word(79), -1);
  EXPECT_EQ(word(83), -1);

  // The second call reuses the block, so it also shows that the earlier name, flag and count are
  // overwritten. Forty characters are cut to 32.
  const std::string long_name(40, 'n');
  write_overlay_settings(block, long_name, false, corners);
  std::memcpy(name, &block[12], 32);
  EXPECT_EQ(std::string(name, 32), std::string(32, 'n'));
  EXPECT_EQ(word(72), 0);
  EXPECT_EQ(word(73), 32);
  EXPECT_EQ(word(21), -1);  // the name stops at word 20
}

// ---- The command as link 24 ----

class SystemModalsCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    ICNTL.sheet_request = 0;
  }
  void TearDown() override {
    reset_preference_slots();
    CommandFixture::TearDown();
  }
  // Puts the key lines in place, selects the menu step and runs link 24. The keys have to cover
  // every question the step asks, including the ']' that leaves the menu.
  LinkRun run_at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    return run_link(24, false);
  }
  // Searches for the text within single lines, so a message spread over two console lines would
  // not be found.
  bool console_shows(const std::string& text) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(SystemModalsCommand, DecimalPlacesOfTwentyStoreFourteenAndAskAgain) {
  CMDSTA.display_precision = 4;
  // 20 is held to 14 and the form comes back; ']' leaves it, ']' leaves the menu.
  const LinkRun r = run_at(3, {"20<", "]", "]"});
  EXPECT_EQ(CMDSTA.display_precision, 14);
  // In these tests a run that leaves through the menu reaches 2, and one that stops on an entry
  // error reaches 50 with the error number in option_word.
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
}

TEST_F(SystemModalsCommand, NegativeDecimalPlacesGiveEntryErrorTwentyThree) {
  CMDSTA.display_precision = 4;
  // No ']' follows, because the entry error ends the run without returning to the form or the
  // menu.
  const LinkRun r = run_at(3, {"-1<"});
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 23);
  // The outcome for -1 carries the value 0, but on an entry error that value must not be stored,
  // so the earlier 4 stays.
  EXPECT_EQ(CMDSTA.display_precision, 4);
}

TEST_F(SystemModalsCommand, SmallCrosshairSizesAreHeldToTheirRange) {
  struct Case {
    const char* keys;
    std::int32_t size;
  };
  const Case cases[] = {{"3<", 5}, {"60<", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Starting each row from 25, a size inside the range, shows that the 5 or 50 found afterwards
    // was stored by this run.
    ICNTL.crosshair_size = 25;
    const LinkRun r = run_at(58, {c.keys, "]", "]"});
    EXPECT_EQ(ICNTL.crosshair_size, c.size);
    EXPECT_EQ(r.reached, 2);
  }
}

// Entity Highlighting (step 13): attention indicators redraw the views (the
// first pass) to go on at the menu; colour change goes back to the menu;
// done keeps the setting.
TEST_F(SystemModalsCommand, EntityHighlightingRedrawsForAttentionIndicators) {
  // The first row types no ']' because the run stops at the redraw pass before the menu is shown
  // again. The "done" row needs two: one for the question and one for the menu.
  check_menu_settings(ATTMOD.highlight_mode, 1,
                      {
                          {"attention indicators", {"1"}, 0, 1, LINK_PASS_R},
                          {"colour change", {"2", "]"}, 1, 1, 2},
                          {"done", {"]", "]"}, 1, 0, 2},
                      },
                      [this](const std::vector<std::string>& keys) { return run_at(13, keys); });
}

TEST_F(SystemModalsCommand, AFixedPreferenceRefusesTheChange) {
  struct Case {
    const char* name;
    // Items are counted from 1, so item 15 is held in fixed[14].
    std::int32_t preference;  // the preferences file's item marked fixed
    std::int32_t step;
    std::int32_t* word;
  } cases[] = {
      {"implicit points", 1, 68, &ATTMOD.implicit_point_mode},
      {"data display mode", 15, 4, &SYSMOD.data_display_mode},
      {"auto save", 16, 53, &AUTOSV.mode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PREFS.fixed[c.preference - 1] = 1;
    *c.word = 0;
    // The key "2" would choose another setting; with the item fixed, the run ends in error 33 and
    // the word keeps its 0.
    const LinkRun r = run_at(c.step, {"2"});
    EXPECT_EQ(r.reached, 50);
    EXPECT_EQ(CMDSTA.option_word, 33);
    EXPECT_EQ(*c.word, 0);
    // Cleared again so that each row has just its own item fixed.
    PREFS.fixed[c.preference - 1] = 0;
  }
}

TEST_F(SystemModalsCommand, GridSpacingsAreStoredOnlyWhenTheyPassTheCheck) {
  struct Case {
    const char* name;
    // '<' stands for Enter. "<<0.5<]" keeps both spacings, keys 0.5 as display spacing x and
    // leaves the form with the other values as they were. The refused rows carry one more ']' than
    // the accepted one.
    std::vector<std::string> keys;  // Enter keeps spacings x and y, then display spacing x
    float display_x;
    const char* message;
  };
  const Case cases[] = {
      {"display 1.0 on 0.2", {"<<1<]", "]", "]"}, 1.0f, ""},
      {"display 0.5 on 0.2", {"<<0.5<]", "]", "]", "]"}, 2.0f, "Be A Multiple Of The Grid"},
      {"display 0.1 on 0.2", {"<<0.1<]", "]", "]", "]"}, 2.0f, "At Least Be Equal To The Grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Apart from display spacing x, these values all pass on a spacing of 0.2, so only the keyed
    // value decides the result. The 2.0 differs from every keyed value, which tells a kept value
    // from a stored one.
    const float before[6] = {0.2f, 0.2f, 2.0f, 1.0f, 1.0f, 1.0f};
    std::copy(std::begin(before), std::end(before), SYSMOD.grid_spec);
    SYSMOD.grid_on = 0;
    SYSMOD.drawing_modified = 0;
    // Reopening unit 6 with Replace empties console.txt, so a message shown for an earlier row
    // cannot satisfy this one.
    ASSERT_EQ(units::close_unit(6), 0);
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
    const LinkRun r = run_at(35, c.keys);
    EXPECT_EQ(SYSMOD.grid_spec[2], c.display_x);
    EXPECT_EQ(SYSMOD.grid_spec[0], 0.2f);
    // An empty message marks the accepted row: only then is the drawing flagged as modified.
    EXPECT_EQ(SYSMOD.drawing_modified, c.message[0] == 0 ? 1 : 0);
    if (c.message[0] != 0) {
      EXPECT_TRUE(console_shows(c.message));
    }
    EXPECT_EQ(r.reached, 2);
  }
}

// The grid starts switched on and the drawing unmodified, so a sheet that wrote its values back
// despite being cancelled could show in either word.
TEST_F(SystemModalsCommand, InDialogModeACancelledSheetChangesNothing) {
  ICNTL.dialog_mode = 1;
  SYSMOD.grid_on = 1;
  SYSMOD.drawing_modified = 0;
  const LinkRun r = run_at(1, {});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  EXPECT_EQ(SYSMOD.grid_on, 1);
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
}

// Runs in the fixture's folder, where the files named by the keys lie.
class SystemModalsFiles : public SystemModalsCommand {
 protected:
  // The base SetUp comes first, since the folder of box_ is needed here. Private overlay and
  // colour names are opened relative to the working folder, hence the move.
  void SetUp() override {
    SystemModalsCommand::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(box_.path());
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back before the base class
    // tears down, and later tests start where they expect to.
    std::filesystem::current_path(previous_);
    SystemModalsCommand::TearDown();
  }
  std::filesystem::path previous_;
};

TEST_F(SystemModalsFiles, ABadOverlayFileNamesItsCellAndLeavesTheOverlayOff) {
  // Three rows, columns 0 (three), but only eight cell lines after the
  // reader's three first lines.
  std::string text = " 3 0\nAAAA\nBBBB\n";
  // Three rows of three need nine cells. With a to h present, the missing ninth is row 3, column
  // 3, the cell the message must name.
  for (char c = 'a'; c < 'a' + 8; ++c) text += std::string("cell      ") + c + "\n";
  testsupport::write_file(box_.path() / "pad.tab", text);
  // Starts as in use, so the 0 found afterwards proves that the failed load switched the overlay
  // off.
  tablet_cell_table.in_use = 1;
  // Private overlay, the name "pad", the error form shown, then leave the menu.
  const LinkRun r = run_at(27, {"1", "pad<", "]", "]"});
  EXPECT_EQ(tablet_cell_table.in_use, 0);
  EXPECT_TRUE(console_shows("Error In Tablet Definition"));
  EXPECT_TRUE(console_shows("Row No.    = 3"));
  EXPECT_TRUE(console_shows("Column No. = 3"));
  EXPECT_EQ(r.reached, 2);
}

TEST_F(SystemModalsFiles, AMissingOrTooLongOverlayNameIsRefused) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The first name is acceptable but no gone.tab exists, so it fails on opening; the second has 29
  // characters and is refused for its length. Unit 6 is not reopened between the rows, so the two
  // messages have to differ.
  const Case cases[] = {{"gone<", "File Cannot Be Opened"},
                        {"a_name_of_twenty_nine_letters<", "ERROR - Invalid Character Range"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkRun r = run_at(27, {"1", c.name, "]", "]"});
    EXPECT_TRUE(console_shows(c.message));
    EXPECT_EQ(r.reached, 2);
  }
}

TEST_F(SystemModalsFiles, ABadColourFileChangesNothing) {
  std::memcpy(SYSMOD.colour_names, built_in_colour_words().data(), sizeof SYSMOD.colour_names);
  // The first line is valid and the second has 256, one more than a byte holds. A reader that
  // stored colours line by line would already have changed the first one, which the comparisons
  // below would catch.
  testsupport::write_file(box_.path() / "map.clr", "  1   2   3 Ash\n256   0   0 Spill\n");
  const SysmodBlock before = SYSMOD;
  // "Input A New Set Of Colors", the name, the message, then leave the menu.
  const LinkRun r = run_at(75, {"2", "map<", "]", "]"});
  EXPECT_TRUE(console_shows("Error In Color File"));
  EXPECT_TRUE(console_shows("line 2"));
  // The prompts move their own words; the colours and the modified flag stay.
  EXPECT_EQ(std::memcmp(SYSMOD.colour_names, before.colour_names, sizeof before.colour_names), 0);
  EXPECT_EQ(std::memcmp(SYSMOD.palette_low, before.palette_low, sizeof before.palette_low), 0);
  EXPECT_EQ(std::memcmp(SYSMOD.palette_high, before.palette_high, sizeof before.palette_high), 0);
  EXPECT_EQ(SYSMOD.drawing_modified, before.drawing_modified);
  EXPECT_EQ(r.reached, 2);
}

TEST_F(SystemModalsFiles, AColourFileIsWrittenAndReadBack) {
  std::memcpy(SYSMOD.colour_names, built_in_colour_words().data(), sizeof SYSMOD.colour_names);
  // The three bytes of word w are 10w, 11w and 12w. Even at w = 16 they are 160, 176 and 192, so
  // no byte carries into the next and each component stays recognisable.
  for (std::int32_t w = 1; w <= 16; ++w) colour_map_word(w) = 0x0a0b0c * w % 0x1000000;
  // "Output The Current Color Set" to "set" (".clr" appended); the display
  // options that follow end in the operations menu.
  run_at(75, {"1", "set<"});
  const std::string text = testsupport::read_file(box_.path() / "set.clr");
  // The file starts with map word 2, not word 1: 0x14, 0x16 and 0x18 are 20, 22 and 24, each in a
  // right-aligned field. One line is written for each of the 16 colours.
  EXPECT_EQ(text.substr(0, 18), " 20  22  24 White\n");  // map word 2 = 0x141618
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

}  // namespace
