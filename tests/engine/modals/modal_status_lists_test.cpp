// Status lines of the modal status lists: label copy, room, value texts and
// the system and entity-characteristic lists as the console shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/modals/colour_names.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/window/device_palette.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

// Builds a label in its stored form: 35 positions, then a "*" as the 36th. resize fills a short
// label with blanks and would cut one longer than 35, so two padded labels joined always place the
// second at position 37.
std::string padded(std::string label) {
  label.resize(35, ' ');
  return label + "*";
}

// Source and destination are 1-based positions that the call moves on. For "Grid:*Next*" from
// source 1 to destination 5, the star at 6 leaves the source at 7, and five letters plus one blank
// leave the destination at 11. The room is 34 less the trimmed label, here 34 - 5 = 29.
TEST(AppendListLabel, CopiesTheLabelAndOneBlankAndGivesTheRoomLeft) {
  struct Case {
    const char* name;
    std::string labels;
    std::int32_t source, destination;
    std::string written;
    std::int32_t room, source_after, destination_after;
  };
  const Case cases[] = {
      // A padded label of 10 characters: 34 - 10 = 24 left; the "*" is the 36th character.
      {"padded label", padded("ABCDEFGHIJ"), 1, 1, "ABCDEFGHIJ ", 24, 37, 12},
      {"unpadded label", "Grid:*Next*", 1, 5, "Grid: ", 29, 7, 11},
      {"second label", "Grid:*Next*", 7, 1, "Next ", 30, 12, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dots let a blank that was written be told from a position that was not touched.
    std::string out(60, '.');
    std::int32_t source = c.source, destination = c.destination;
    const std::int32_t room = append_list_label(c.labels, std::span<char>(out.data(), out.size()), source, destination);
    EXPECT_EQ(room, c.room);
    EXPECT_EQ(source, c.source_after);
    EXPECT_EQ(destination, c.destination_after);
    EXPECT_EQ(out.substr(static_cast<std::size_t>(c.destination - 1), c.written.size()), c.written);
  }
}

// The destination still moves by the full label and its blank, 3 + 5 + 1 = 9, though only two
// letters fit. It may therefore stand beyond the output afterwards, and a caller must not index
// with it unchecked.
TEST(AppendListLabel, WritesNothingPastTheOutput) {
  std::string out(4, '.');
  std::int32_t source = 1, destination = 3;
  append_list_label("Grid:*", std::span<char>(out.data(), out.size()), source, destination);
  EXPECT_EQ(out, "..Gr");
  EXPECT_EQ(destination, 9);
}

// The 10-letter label and its blank take 11 positions, so 24 of the 30 letters remain and the line
// is 35 long before its star. A short value such as "Off" is not padded: its star follows
// directly.
TEST(StatusLines, AValueIsCutToTheRoomItsLabelLeaves) {
  const std::string labels = padded("ABCDEFGHIJ") + padded("Grid:");
  const std::vector<std::string> values = {std::string(30, 'v'), "Off"};
  const std::string text = status_list_text(labels, values);
  const std::string first = "ABCDEFGHIJ " + std::string(24, 'v');
  ASSERT_EQ(first.size(), 35u);
  EXPECT_EQ(text, first + "*Grid: Off*");
}

// List entries count from 1 and lose their trailing blanks. Number 0, or one past the last star,
// gives an empty text, as does an on/off word other than 1, 0 and -1.
TEST(StatusValues, OnOffPromptAndListEntries) {
  EXPECT_EQ(on_off_prompt_text(1), "On");
  EXPECT_EQ(on_off_prompt_text(0), "Off");
  EXPECT_EQ(on_off_prompt_text(-1), "Prompt");
  EXPECT_EQ(on_off_prompt_text(2), "");
  EXPECT_EQ(list_entry("None*Set Pen*", 2), "Set Pen");
  EXPECT_EQ(list_entry("None   *Set Pen*", 1), "None");
  EXPECT_EQ(list_entry("None*Set Pen*", 3), "");
  EXPECT_EQ(list_entry("None*Set Pen*", 0), "");
  EXPECT_EQ(status_value_text(STATUS_NOT_APPLICABLE_FOR_GROUP), "Not Applicable For Group");
}

// The grid word counts only with grid display 3 and grid state 0; there either it or reverse video
// makes the background light.
TEST(StatusValues, ALightBackgroundComesFromReverseVideoOrTheGreyGrid) {
  struct Case {
    std::int32_t grid_display, grid_state, reverse_video, grid_on;
    bool light;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false}, {0, 0, 1, 0, true}, {0, 0, 0, 1, false},  // no grey grid: reverse video alone
      {3, 0, 0, 1, true},  {3, 0, 1, 0, true}, {3, 0, 0, 0, false},  // grey grid in effect
      {3, 4, 0, 1, false}, {3, 4, 1, 0, true},  // grid deactivated: reverse video alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grid_display << " " << c.grid_state << " " << c.reverse_video << " "
                                    << c.grid_on);
    EXPECT_EQ(background_is_light(c.grid_display, c.grid_state, c.reverse_video, c.grid_on), c.light);
  }
}

// From 8 up, two weights share one decimal weight, the even one square and the odd one rounded: 8
// and 9 use the first, 10 the second, 13 the third. Weight 3 lies below that range and shows as
// its number plus one. The units scale the value before it is formatted: 0.02 x 25.4 = 0.508.
TEST(StatusValues, WeightsShowRasterUnitsOrTheDecimalWeightAndItsCorners) {
  const float weights[] = {0.02f, 0.5f};
  struct Case {
    std::int32_t weight;
    float units;
    std::int32_t room;
    std::string text;
  };
  const Case cases[] = {
      {3, 1.0f, 20, "4"},
      {9, 1.0f, 20, "0.020 Rounded"},  // decimal weight 1, round corners
      {8, 1.0f, 20, "0.020 Square"},
      {10, 1.0f, 20, "0.500 Square"},  // decimal weight 2
      {9, 25.4f, 20, "0.508 Rounded"},  // shown in drawing units
      {9, 1.0f, 8, "0.020 Ro"},  // the corner word is cut to the room
      {9, 1.0f, 6, "0.020"},  // fewer than 2 positions left: no corner word
      {13, 1.0f, 20, "3 Rounded"},  // decimal weight 3 is not defined: its number alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    EXPECT_EQ(weight_status_text(c.weight, weights, c.units, 3, c.room), c.text);
  }
}

class StatusLists : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    // Kept because a test below sets this global; TearDown puts it back so that later tests do not
    // inherit a light screen.
    saved_black_on_white_ = black_on_white_flag;
    // The byte count is that of the destination, so the built-in words must be at least as long.
    // The name list is rebuilt after the copy so that it reflects these words.
    std::memcpy(SYSMOD.colour_names, built_in_colour_words().data(), sizeof SYSMOD.colour_names);
    rebuild_colour_name_list();
  }
  void TearDown() override {
    black_on_white_flag = saved_black_on_white_;
    PromptFixture::TearDown();
  }
  // Finds the text anywhere within a console line, so a match does not show that the line ends
  // there.
  bool console_shows(const std::string& line) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
  std::int32_t saved_black_on_white_ = 0;
};

TEST_F(StatusLists, TheSystemListStoresAnUnknownGridWordAsOff) {
  // Neither 0 nor 1: the list has to correct the stored word as well as show "Off".
  SYSMOD.grid_on = 5;
  CMDSTA.display_precision = 3;
  CMDSTA.display_tolerance = 0.005f;
  CMDSTA.menu_display = -1;
  // The key is queued before the call because the list waits for one while it is shown.
  type("]");
  format_system_modal_status();
  EXPECT_EQ(SYSMOD.grid_on, 0);
  EXPECT_EQ(CMDSTA.menu_display, -1);  // held at 1 only while the list is shown
  EXPECT_TRUE(console_shows("Grid: Off"));
  EXPECT_TRUE(console_shows("Dtol: 0.005"));
  EXPECT_TRUE(console_shows("Menus: Prompt"));
}

TEST_F(StatusLists, TheEntityListNamesColourZeroBlackOnALightScreen) {
  black_on_white_flag = 1;
  SYSMOD.colour = 0;
  // Weight 9 is the first decimal weight with round corners, so it needs the count of 1 and the
  // 0.02 set below to show as "0.020 Rounded".
  SYSMOD.weight = 9;
  ATTMOD.weight_count = 1;
  SYSMOD.decimal_weights[0] = 0.02f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.display_precision = 3;
  // Pens are stored from 0 and shown from 1, hence 12 on the console.
  ADCOM.current_pen = 11;
  SYSMOD.cross_reference_mode = 1;
  type("]");
  format_level_modal_status();
  EXPECT_TRUE(console_shows("Color: Black"));
  EXPECT_TRUE(console_shows("Weight: 0.020 Rounded"));
  EXPECT_TRUE(console_shows("Pen #: 12"));
  EXPECT_TRUE(console_shows("Ref: Set Pen To Set Weight"));
}

TEST_F(StatusLists, AnEmptyPrefixShowsOneBlank) {
  ATTMOD.prefix_len = 0;
  ATTMOD.suffix_len = 3;
  // Three bytes without a terminator: the length word alone tells where the suffix ends.
  std::memcpy(ATTMOD.suffix_text, "MAX", 3);
  type("]]");  // page 1 done, so page 2 follows; then page 2 done
  format_drafting_modal_status();
  EXPECT_TRUE(console_shows("Prefix:"));
  EXPECT_TRUE(console_shows("Suffix: MAX"));
}

}  // namespace

namespace {

TEST(NcStatusList, ValuesStandAtTheirColumnsAndStopBeforeTheStar) {
  NcModalWords w{};
  w.surface_speed = 250;
  w.path_display = 4;
  w.cutter_side = 6;
  w.coolant = 3;
  w.spindle_dir = 2;
  w.rough_feed = 40.0f;
  w.finish_feed = 10.0f;
  w.rapid_feed = 100.0f;
  w.spindle_speed = 1200;
  w.rough_cut_distance = 0.1f;
  w.retract_plane = 4.5f;
  // A float holds this value exactly, so its digits are predictable. The field has 12 positions,
  // columns 231 to 242, and the 13-character text loses its last zero instead of overwriting the
  // star at 243.
  w.clear_plane = 100000000.0f;  // "100000000.000" is longer than its field
  w.rough_intol = 0.005f;
  w.rough_outol = 0.005f;
  w.finish_intol = 0.001f;
  w.finish_outol = 0.001f;
  const std::string t = nc_status_text(w, 3);
  // Stops the test on a wrong length, since substr throws when a column starts beyond the end of
  // the text.
  ASSERT_EQ(t.size(), 341u);
  // Columns are 1-based.
  auto at = [&](std::size_t column, std::size_t n) { return t.substr(column - 1, n); };
  EXPECT_EQ(at(1, 10), "SFM: 250 *");
  EXPECT_EQ(at(25, 13), "OFF(RUF+FIN)*");
  EXPECT_EQ(at(51, 4), "-XT*");
  EXPECT_EQ(at(64, 7), "FLOOD *");
  EXPECT_EQ(at(84, 5), "CCLW*");
  EXPECT_EQ(at(99, 6), "40.000");
  EXPECT_EQ(at(121, 6), "10.000");
  EXPECT_EQ(at(142, 7), "100.000");
  EXPECT_EQ(at(166, 4), "1200");
  EXPECT_EQ(at(189, 5), "0.100");
  EXPECT_EQ(at(212, 5), "4.500");
  EXPECT_EQ(at(221, 23), "CLEAR PL: 100000000.00*");  // cut before its "*"
  EXPECT_EQ(at(257, 5), "0.005");
  EXPECT_EQ(at(331, 11), "0.001     *");
  // Every line ends with its "*", 16 in all.
  EXPECT_EQ(std::count(t.begin(), t.end(), '*'), 16);
}

// Path display 6 and cutter side 0 have no entry. Their fields, columns 25 to 36 and 51 to 53,
// stay blank at full width, so the columns after them do not shift.
TEST(NcStatusList, EntriesOutsideTheirTablesShowBlanks) {
  NcModalWords w{};
  w.path_display = 6;
  w.cutter_side = 0;
  const std::string t = nc_status_text(w, 0);
  EXPECT_EQ(t.substr(24, 12), std::string(12, ' '));
  EXPECT_EQ(t.substr(50, 3), "   ");
}

}  // namespace
