// Editing stored drafting entities: the value text rewritten for a new
// value, the text's place between moved points, automatic recreation of
// stored dimensions, the edit command's text rules, witness lines, the text
// editor's line and string rules, the text attribute words and the
// drafting standards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/drafting/auto_recreation.h"
#include "engine/drafting/drafting_edit.h"
#include "engine/drafting/text_editor.h"
#include "engine/drafting/value_text.h"
#include "engine/exec/block_prefs.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/drafting_standard.h"
#include "engine/modals/drafting_text_change.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/font_table.h"
#include "engine/window/block_evtrec.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr char DEL = 127;

std::vector<std::int32_t> text_ints(std::vector<std::int32_t> leading, const std::string& text) {
  return with_stored_text(leading, leading.size(), text);
}

// ---- Finding the old number ----

TEST(FindValueText, TakesTheLongestRunAndTheLeftmostOfEqualRuns) {
  struct Case {
    const char* text;
    const char* pattern;
    std::int32_t position, length;
  } cases[] = {
      {"10.000", "10.000", 1, 6}, {"R1 10.000", "10.000", 4, 6},  // "1" at 2 is shorter than the run at 4
      {"1.5 1.5", "1.5", 1, 3},  // equal runs: the first
      {"A12B", "13", 2, 1},  // a run of one character
      {"ABC", "10", 0, 0},        {"", "10", 0, 0},
  };
  for (const Case& c : cases) {
    const ValueMatch m = find_value_text(c.text, c.pattern);
    EXPECT_EQ(m.position, c.position) << c.text;
    EXPECT_EQ(m.length, c.length) << c.text;
  }
}

// ---- Rewriting the value text ----

class ValueTextRewrite : public ::testing::Test {
 protected:
  void SetUp() override {
    CMDSTA.dim_decimals = 3;
    CMDSTA.dim_units = 1;
    SYSMOD.decimal_separator = 0;
  }
  // A linear dimension of value 10 (scale 1) with `text`, places 3 unless
  // given, flags i2 and i3.
  static std::vector<float> linear_reals(float value) {
    std::vector<float> r(41, 0.0f);
    r[26] = value, r[29] = 1.0f;
    return r;
  }
  static std::string text_of(const std::vector<std::int32_t>& ints) { return stored_text(ints, 4); }
};

TEST_F(ValueTextRewrite, ThePrefixAndTheSuffixStayAroundTheNewNumber) {
  const std::int32_t places3 = 3 << 25;
  for (const std::string& t : {std::string("10.000"), std::string("2X 10.000 TYP"), std::string("10.000\x1bSREF")}) {
    const auto ints = text_ints({1, 0, 0, places3}, t);
    const RewrittenValue v = rewrite_value_text(TYPE_LINEAR_DIMENSION, ints, linear_reals(10.0f), 12.0f);
    ASSERT_TRUE(v.found) << t;
    std::string expected = t;
    expected.replace(expected.find("10.000"), 6, "12.000");
    EXPECT_EQ(text_of(v.ints), expected);
    EXPECT_EQ(v.ints[4], static_cast<std::int32_t>(expected.size()));
  }
}

TEST_F(ValueTextRewrite, PlacesSevenTakeTheCurrentDecimals) {
  CMDSTA.dim_decimals = 1;
  const auto ints = text_ints({1, 0, 0, 7 << 25}, "10.0");
  const RewrittenValue v = rewrite_value_text(TYPE_LINEAR_DIMENSION, ints, linear_reals(10.0f), 12.5f);
  ASSERT_TRUE(v.found);
  EXPECT_EQ(text_of(v.ints), "12.5");
}

TEST_F(ValueTextRewrite, LimitsReplaceBothNumbers) {
  // Value 10 with +0.5 / -0.25 as limits: "10.500" over "9.750".
  std::vector<float> r = linear_reals(10.0f);
  r[27] = 0.5f, r[28] = 0.25f;
  const auto ints = text_ints({1, 0, 1 << 12, 3 << 25}, std::string("10.500") + DEL + "9.750");
  const RewrittenValue v = rewrite_value_text(TYPE_LINEAR_DIMENSION, ints, r, 12.0f);
  ASSERT_TRUE(v.found);
  EXPECT_EQ(text_of(v.ints), std::string("12.500") + DEL + "11.750");
}

TEST_F(ValueTextRewrite, DualCodeTwoGivesMillimetresWithTwoDecimalsForThreePlaces) {
  // 1 inch with 3 places, dual code 2 (inches to millimetres): "(25.40)".
  const auto ints = text_ints({1, 0, 0, (3 << 25) | (1 << 8) | (2 << 20)}, std::string("1.000") + DEL + "(25.40)");
  const RewrittenValue v = rewrite_value_text(TYPE_LINEAR_DIMENSION, ints, linear_reals(1.0f), 2.0f);
  ASSERT_TRUE(v.found);
  EXPECT_EQ(text_of(v.ints), std::string("2.000") + DEL + "(50.80)");
}

TEST_F(ValueTextRewrite, ATextWithoutTheWholeOldNumberIsLeftAsItWas) {
  // "10.5" holds only the start of "10.000": the new number is not put in
  // front of it, and the caller learns that nothing was found.
  for (const std::string& t : {std::string("10.5"), std::string("")}) {
    const auto ints = text_ints({1, 0, 0, 3 << 25}, t);
    const RewrittenValue v = rewrite_value_text(TYPE_LINEAR_DIMENSION, ints, linear_reals(10.0f), 12.0f);
    EXPECT_FALSE(v.found);
    EXPECT_EQ(v.ints, ints);
  }
}

TEST_F(ValueTextRewrite, AnAngleKeepsItsDegreeSign) {
  const auto ints = text_ints({0, 0, 1 << 25}, "45.0^");
  std::vector<float> r(36, 0.0f);
  r[26] = 45.0f;
  const RewrittenValue v = rewrite_value_text(TYPE_ANGULAR_DIMENSION, ints, r, 60.0f);
  ASSERT_TRUE(v.found);
  EXPECT_EQ(stored_text(v.ints, 3), "60.0^");
}

// ---- The text's place between moved points ----

TEST(RecreatedPlace, AHorizontalTextKeepsItsShareOfTheSpan) {
  // Points (0, 0) and (10, 0) become (0, 0) and (20, 0): text at x 2.5, a
  // quarter of the way, goes to 5; a text outside the span stays.
  const float old_p[4] = {0, 0, 10, 0}, new_p[4] = {0, 0, 20, 0};
  const float box[4] = {2.5f, 1.0f, 4.0f, 1.25f};
  const float inside[2] = {2.5f, 1.0f}, outside[2] = {12.0f, 1.0f};
  const RecreatedPlace a = recreated_linear_place(32, 1, old_p, new_p, inside, box, 0.3f, 0, false, 0);
  EXPECT_FLOAT_EQ(a.value, 20.0f);
  EXPECT_FLOAT_EQ(a.text[0], 5.0f);
  EXPECT_FLOAT_EQ(a.text[1], 1.0f);
  const RecreatedPlace b = recreated_linear_place(32, 1, old_p, new_p, outside, box, 0.3f, 0, false, 0);
  EXPECT_FLOAT_EQ(b.text[0], 12.0f);
}

TEST(RecreatedPlace, ATextAboveIsPushedUpToThreeClearanceUnitsAboveTheHigherPoint) {
  // The text box bottom at 1.0 above points at y 0; the second point moves
  // up to y 0.9, closer than C = 0.3: the box bottom goes to 1.2.
  const float old_p[4] = {0, 0, 10, 0}, new_p[4] = {0, 0, 10, 0.9f};
  const float box[4] = {4.0f, 1.0f, 6.0f, 1.25f}, text[2] = {4.0f, 1.05f};
  const RecreatedPlace p = recreated_linear_place(32, 1, old_p, new_p, text, box, 0.3f, 0, false, 0);
  EXPECT_NEAR(p.text[1] - (text[1] - box[1]), 0.9f + 0.3f, 1e-6f);
}

TEST(RecreationReferences, NotesAndCrosshatchesAreNeverRecreated) {
  EXPECT_EQ(recreation_references(TYPE_NOTE, 1), nullptr);
  EXPECT_EQ(recreation_references(TYPE_CROSSHATCH, 0), nullptr);
  ASSERT_NE(recreation_references(TYPE_TOLERANCE_FRAME, 1), nullptr);
  EXPECT_EQ(recreation_references(TYPE_TOLERANCE_FRAME, 1)->param_word[0], 12);
  EXPECT_EQ(recreation_references(TYPE_TOLERANCE_FRAME, 2)->param_word[0], 16);
  EXPECT_TRUE(recreation_reference_accepted(TYPE_RADIUS_DIMENSION, TYPE_ARC, 0));
  EXPECT_FALSE(recreation_reference_accepted(TYPE_RADIUS_DIMENSION, TYPE_LINE, 0));
  EXPECT_FALSE(recreation_reference_accepted(TYPE_TOLERANCE_FRAME, TYPE_LINE, 5));
  EXPECT_TRUE(recreation_reference_accepted(TYPE_TOLERANCE_FRAME, 20, 6));
}

// ---- Automatic recreation of stored dimensions ----

class Recreation : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.dim_decimals = 3;
    CMDSTA.deg_to_rad = 0.017453292f;
    CMDSTA.rad_to_deg = 57.29578f;
    CMDSTA.pi = 3.1415927f;
    SYSMOD.drafting_scale = 1.0f;
    CMDSTA.menu_list_mode = 1;
    VIEWST.current_view = VIEWST.work_view;
  }
  std::int32_t store(std::int32_t type, std::vector<std::int32_t> ints, std::vector<float> reals) {
    std::int32_t id = 0, status = 0;
    eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    return id;
  }
  std::vector<float> reals_of(std::int32_t id) {
    eu04(id);
    return resident_real_data();
  }
  // The command over `chosen`, driven through its re-entries until it ends.
  void recreate(const std::vector<std::int32_t>& chosen) {
    for (std::size_t k = 0; k < chosen.size(); ++k) *id_list_entry(102 + static_cast<std::int32_t>(k)) = chosen[k];
    CMDSTA.step = 2;
    CMDSTA.key_status = -1;
    CMDSTA.reply = static_cast<std::int32_t>(chosen.size());
    for (int k = 0; k < 40; ++k) {
      const LinkRun r = run_link(113, false);
      if (r.reached == 2 || r.reached == -1) return;
    }
    ADD_FAILURE() << "the recreation did not end";
  }
  bool console_shows(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Recreation, ADiameterTakesItsArrowsOnTheResizedCircleAndItsNewValue) {
  // The circle of radius 1.5 at (1, 2) became one of radius 2: the arrows
  // are put at 45 and 225 degrees on it, so the layout that turns them
  // towards the text finds the new centre and diameter there.
  const std::int32_t circle = store(TYPE_ARC, {}, {0.0f, 6.2831853f, 1.0f, 2.0f, 0.0f, 2.0f});
  std::vector<float> r(30, 0.0f);
  r[0] = 5, r[1] = 2, r[2] = 0.25f, r[3] = 2.5f, r[4] = 2, r[5] = -0.5f, r[6] = 2;
  r[10] = 1.1f, r[11] = 1, r[12] = 1.5f, r[21] = 3.0f, r[24] = 1.0f;
  const std::int32_t d = store(TYPE_DIAMETER_DIMENSION, text_ints({0, circle, 3 << 25}, "3.000"), r);
  recreate({d});
  const std::vector<float> after = reals_of(d);
  EXPECT_EQ(stored_text(resident_int_data(), 3), "4.000");
  EXPECT_FLOAT_EQ(after[21], 4.0f);
  EXPECT_NEAR((after[3] + after[5]) / 2.0f, 1.0f, 1e-5f);
  EXPECT_NEAR((after[4] + after[6]) / 2.0f, 2.0f, 1e-5f);
  EXPECT_NEAR(std::hypot(after[3] - 1.0f, after[4] - 2.0f), 2.0f, 1e-5f);
}

// The circle of radius 1.5 at (1, 2) became one of radius 2. The
// recreation hands the layout the new circle as arrows at 45 and 225
// degrees; the layout then lays the dimension line through the centre
// towards the shoulder, which for a text outside that stays outside (flag
// bit 0 clear, left-justified) lies at (x - G - shoulder length, y + h/2)
// of the text point: G 0.1, shoulder length 0.5, h 0.25.
TEST_F(Recreation, ADiameterTakesItsArrowsOnTheLineFromItsShoulderThroughTheNewCentre) {
  struct Case {
    const char* what;
    float text[2];  // the text point
    float arrow1[2], arrow2[2];  // worked out from the shoulder
    float length;  // first arrow to shoulder
  };
  const float s = 1.41421356f;  // 2 cos 45
  const Case cases[] = {
      // Shoulder (-2, -1): on the 225-degree ray, 3 sqrt 2 from the centre.
      {"text on the 225-degree diagonal", {-1.4f, -1.125f}, {1 + s, 2 + s}, {1 - s, 2 - s}, 2 + 3 * s},
      // Shoulder (-3, 2): level with the centre, 4 to its left.
      {"text level with the centre", {-2.4f, 1.875f}, {3, 2}, {-1, 2}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t circle = store(TYPE_ARC, {}, {0.0f, 6.2831853f, 1.0f, 2.0f, 0.0f, 2.0f});
    std::vector<float> r(30, 0.0f);
    r[0] = c.text[0], r[1] = c.text[1], r[2] = 0.25f, r[3] = 2.5f, r[4] = 2, r[5] = -0.5f, r[6] = 2;
    r[10] = 1.1f, r[11] = 1, r[12] = 1.5f, r[13] = 0.5f, r[21] = 3.0f, r[24] = 1.0f;
    const std::int32_t d = store(TYPE_DIAMETER_DIMENSION, text_ints({0, circle, 3 << 25}, "3.000"), r);
    recreate({d});
    const std::vector<float> after = reals_of(d);
    EXPECT_NEAR(after[3], c.arrow1[0], 1e-4f);
    EXPECT_NEAR(after[4], c.arrow1[1], 1e-4f);
    EXPECT_NEAR(after[5], c.arrow2[0], 1e-4f);
    EXPECT_NEAR(after[6], c.arrow2[1], 1e-4f);
    EXPECT_NEAR(after[7], c.length, 1e-4f);
    EXPECT_FLOAT_EQ(after[8], 0.0f);
    EXPECT_FLOAT_EQ(after[0], c.text[0]);
    EXPECT_FLOAT_EQ(after[1], c.text[1]);
  }
}

TEST_F(Recreation, AnAngularDimensionWhoseLinesBecameParallelIsLeftUnchanged) {
  const std::int32_t a = store(TYPE_LINE, {}, {0, 1, 0, 0, 0, 10, 0, 0});
  const std::int32_t b = store(TYPE_LINE, {}, {0, 1, 0, 2, 0, 10, 2, 0});
  std::vector<float> r(36, 0.0f);
  r[0] = 5, r[1] = 1, r[2] = 0.25f, r[26] = 30.0f;
  r[29] = static_cast<float>(a), r[30] = static_cast<float>(b), r[31] = 1.0f, r[32] = 1.0f;
  const std::int32_t d = store(TYPE_ANGULAR_DIMENSION, text_ints({0, 0, 3 << 25}, "30.000"), r);
  recreate({d});
  EXPECT_EQ(reals_of(d), r);
  EXPECT_EQ(stored_text(resident_int_data(), 3), "30.000");
}

TEST_F(Recreation, DimensionsWhoseReferencesWereDeletedAreSkippedAndCounted) {
  const std::int32_t gone = store(TYPE_LINE, {}, {0, 1, 0, 0, 0, 10, 0, 0});
  const std::int32_t kept = store(TYPE_LINE, {}, {0, 1, 0, 0, 0, 12, 0, 0});
  auto dimension = [&](std::int32_t line) {
    std::vector<float> r(41, 0.0f);
    r[0] = 5, r[1] = 1, r[2] = 0.25f, r[5] = 10, r[16] = 1.1f, r[17] = 1, r[18] = 1.5f, r[25] = 0.125f;
    r[26] = 10, r[29] = 1, r[30] = static_cast<float>(line), r[31] = static_cast<float>(line), r[33] = 1;
    return store(TYPE_LINEAR_DIMENSION, text_ints({1, 0, 0, 3 << 25}, "10.000"), r);
  };
  const std::int32_t lost = dimension(gone), moved = dimension(kept);
  const std::vector<float> before = reals_of(lost);
  eu15(gone);
  recreate({lost, moved});
  EXPECT_EQ(reals_of(lost), before);
  EXPECT_EQ(stored_text(resident_int_data(), 4), "10.000");
  EXPECT_FLOAT_EQ(reals_of(moved)[26], 12.0f);
  EXPECT_EQ(stored_text(resident_int_data(), 4), "12.000");
  EXPECT_TRUE(console_shows("Skipped 1, Texts Kept 0"));
}

TEST_F(Recreation, ADimensionFromAnArcsEndFollowsTheArc) {
  // An arc of radius 3 at the origin from 45 to 90 degrees, its first end
  // at (2.1213, 2.1213), and a point at (10, 0): the horizontal dimension
  // made on the arc's first end (pick code 0) measures 10 - 3 cos 45.
  const std::int32_t arc = store(TYPE_ARC, {}, {0.7853982f, 1.5707964f, 0.0f, 0.0f, 0.0f, 3.0f});
  const std::int32_t point = store(TYPE_POINT, {}, {10.0f, 0.0f, 0.0f});
  std::vector<float> r(41, 0.0f);
  r[0] = 6, r[1] = 3, r[2] = 0.25f, r[3] = 1.4142f, r[4] = 1.4142f, r[5] = 10, r[16] = 1.1f, r[17] = 1;
  r[18] = 1.5f, r[25] = 0.125f, r[26] = 8.586f, r[29] = 1;
  r[30] = static_cast<float>(arc), r[31] = static_cast<float>(point), r[32] = 0, r[33] = 1;
  const std::int32_t d = store(TYPE_LINEAR_DIMENSION, text_ints({1, 0, 0, 3 << 25}, "8.586"), r);
  recreate({d});
  const std::vector<float> after = reals_of(d);
  const float expected = 10.0f - 3.0f * std::cos(0.7853982f);
  EXPECT_NEAR(after[26], expected, 1e-4f);
  EXPECT_EQ(stored_text(resident_int_data(), 4), "7.879");
}

TEST_F(Recreation, ACenterlineTakesTheCircleRadiusInAJournalledChange) {
  const std::int32_t circle = store(TYPE_ARC, {}, {0.0f, 6.2831853f, 1.0f, 2.0f, 0.0f, 2.5f});
  const std::int32_t mark = store(TYPE_CENTRE_MARK, {0, circle}, {0.0f, 1.0f, 2.0f, 1.5f, 0.0f});
  journal_requests.clear();
  recreate({mark});
  EXPECT_FLOAT_EQ(reals_of(mark)[3], 2.5f);
  bool journalled = false;
  for (const JournalRequest& j : journal_requests) journalled = journalled || (j.letter == 'R' && j.id == mark);
  EXPECT_TRUE(journalled);
}

// ---- The edit command and the standards on the console ----

class DraftingMenuCommands : public Recreation {
 protected:
  // Link 97 with `sub_item`, run again after each display pass until it
  // asks for a selection (link 4 or 5) or ends.
  LinkRun drive(std::int32_t sub_item) {
    LinkRun r;
    for (int k = 0; k < 20; ++k) {
      CMDSTA.sub_item = sub_item;
      r = run_link(97, false);
      if (r.reached == 2 || r.reached == 4 || r.reached == 5 || r.reached == 50 || r.reached == -1) return r;
    }
    ADD_FAILURE() << "the command did not stop";
    return r;
  }
  std::size_t console_count(const std::string& text) {
    std::size_t n = 0;
    for (const std::string& l : console_lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(DraftingMenuCommands, ACharacterSizeOfZeroIsAskedAgainAndTheNewSizeIsStored) {
  std::vector<float> r(41, 0.0f);
  r[0] = 5, r[1] = 1, r[2] = 0.25f, r[5] = 10, r[16] = 1.1f, r[17] = 1, r[18] = 1.5f, r[25] = 0.125f;
  r[26] = 10, r[29] = 1;
  const std::int32_t d = store(TYPE_LINEAR_DIMENSION, text_ints({1, 0, 0, 3 << 25}, "10.000"), r);
  // Character Size, "Select Entity, Make Change": the pick, then 0 (refused)
  // and 0.5.
  type_lines({"2", "1", "0<", "0.5<"});
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  CMDSTA.key_status = -1;
  CMDSTA.reply = d;
  journal_requests.clear();
  EXPECT_EQ(drive(3).reached, 5);  // the next selection for the same item
  EXPECT_FLOAT_EQ(reals_of(d)[2], 0.5f);
  EXPECT_EQ(console_count("Char Size"), 2u);
  ASSERT_FALSE(journal_requests.empty());
  EXPECT_EQ(journal_requests.front().letter, 'R');
}

TEST_F(DraftingMenuCommands, TheSecondStandardBringsItsModalsAndTheFirstGetsItsOwnBack) {
  standard_modal_table = initial_standard_modal_table();
  SYSMOD.drafting_standard = 0;
  SYSMOD.arrow_type = 2, SYSMOD.text_orientation = 0, SYSMOD.text_position = 2;
  ATTMOD.label_option = 1, ATTMOD.label_text_position = 0;
  // ISO, "Only Set Standard"; then ANSI, "Only Set Standard".
  type_lines({"2", "3"});
  CMDSTA.step = 1;
  drive(6);
  EXPECT_EQ(SYSMOD.drafting_standard, 1);
  EXPECT_EQ(SYSMOD.arrow_type, 3);
  EXPECT_EQ(SYSMOD.text_orientation, 1);
  EXPECT_EQ(ATTMOD.label_text_position, 1);
  type_lines({"1", "3"});
  drive(6);
  EXPECT_EQ(SYSMOD.drafting_standard, 0);
  EXPECT_EQ(SYSMOD.arrow_type, 2);
  EXPECT_EQ(SYSMOD.text_position, 2);
  EXPECT_EQ(ATTMOD.label_option, 1);
}

TEST_F(DraftingMenuCommands, AFixedStandardGivesEntryError33AndChangesNothing) {
  standard_modal_table = initial_standard_modal_table();
  SYSMOD.drafting_standard = 0;
  SYSMOD.arrow_type = 0;
  PREFS.fixed[11 - 1] = 1;
  type_lines({"2"});
  const LinkRun r = drive(6);
  PREFS.fixed[11 - 1] = 0;
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 33);
  EXPECT_EQ(SYSMOD.drafting_standard, 0);
  EXPECT_EQ(SYSMOD.arrow_type, 0);
}

TEST_F(DraftingMenuCommands, DeletingEveryLineOfANoteDeletesTheNote) {
  const std::string text = std::string("ONE") + DEL + "TWO" + DEL + "THREE";
  const std::int32_t note = store(TYPE_NOTE, text_ints({0}, text), {2, 3, 0.5f, 0, 0, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0});
  // Text Line Editor: the note picked; Delete Line(s) from 3 to 1 (the
  // console's form ends with the done key), shown again as 1 to 3 and taken.
  type_lines({"2", "3<1<]", "]"});
  CMDSTA.step = 2;
  CMDSTA.key_status = -1;
  CMDSTA.reply = note;
  drive(7);
  EXPECT_FALSE(is_live_entity(note));
}

TEST_F(DraftingMenuCommands, ArrowsInAndOutToggledTwiceReturnToTheFirstControl) {
  std::vector<float> r(41, 0.0f);
  r[0] = 5, r[1] = 1, r[2] = 0.25f, r[5] = 10, r[16] = 1.1f, r[17] = 1, r[18] = 1.5f, r[25] = 0.125f;
  r[26] = 10, r[29] = 1;
  const std::int32_t d = store(TYPE_LINEAR_DIMENSION, text_ints({1, 0, 0, 3 << 25}, "10.000"), r);
  eu04(d);
  const std::int32_t control = resident_int_data()[2] & 3;
  std::vector<std::int32_t> seen;
  type_lines({"8"});
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  for (int k = 0; k < 2; ++k) {
    CMDSTA.key_status = -1;
    CMDSTA.reply = d;
    EXPECT_EQ(drive(3).reached, 5);
    eu04(d);
    seen.push_back(resident_int_data()[2] & 3);
  }
  EXPECT_EQ(seen[0], control ^ 1);
  EXPECT_EQ(seen[1], control);
}

// `n` notes get the second font (font number 1) through Font on All
// Displayed; the command runs until it ends. The notes' font numbers, oldest
// first.
class FontOnNotes : public DraftingMenuCommands {
 protected:
  // `n` left-justified notes in the first font, changed by the menu answers
  // `item_and_value` on All Displayed; the first words of the notes, oldest first.
  std::vector<std::int32_t> change_notes(int n, const std::vector<std::string>& item_and_value) {
    std::vector<std::int32_t> notes;
    for (int k = 0; k < n; ++k)
      notes.push_back(
          store(TYPE_NOTE, text_ints({0}, "A"), {static_cast<float>(k), 0, 0.5f, 0, 0, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0}));
    std::vector<std::string> lines = item_and_value;
    lines.insert(lines.end(), {"7", "]"});
    type_lines(lines);
    CMDSTA.step = 1;
    std::vector<std::int32_t> words;
    if (drive(3).reached != 4 || run_link(4, false).reached != 97) {
      ADD_FAILURE() << "the selection was not asked";
      return words;
    }
    // Two display passes an entity at the most.
    for (int k = 0; k < 4 * n + 20; ++k) {
      CMDSTA.sub_item = 3;
      if (run_link(97, false).reached == 2) break;
    }
    for (const std::int32_t id : notes) {
      eu04(id);
      words.push_back(resident_int_data()[0]);
    }
    return words;
  }

  std::vector<std::int32_t> change_font_of_notes(int n) {
    font_menu_list = OptionList<FONT_LIST_CAPACITY>(2, "Plain*Bold*");
    std::vector<std::int32_t> fonts = change_notes(n, {"4", "2"});
    for (std::int32_t& w : fonts) w &= 0xFF;
    return fonts;
  }
};

TEST_F(FontOnNotes, AFontChangeOnSixHundredNotesChangesTheNewest500AndSaysSo) {
  const std::vector<std::int32_t> fonts = change_font_of_notes(600);
  ASSERT_EQ(fonts.size(), 600u);
  // All Displayed walks from the newest entity back: the newest 500 change.
  EXPECT_EQ(std::count(fonts.begin(), fonts.begin() + 100, 0), 100);
  EXPECT_EQ(std::count(fonts.begin() + 100, fonts.end(), 1), 500);
  EXPECT_EQ(console_count("Only The First 500 Were Changed"), 1u);
}

TEST_F(FontOnNotes, AFontChangeOnFewerThan500NotesSaysNothing) {
  EXPECT_EQ(change_font_of_notes(3), (std::vector<std::int32_t>{1, 1, 1}));
  EXPECT_EQ(console_count("Were Changed"), 0u);
}

// Justification, the fifth item: Center is 1 and Right 2 in bits 10 and 11
// of a note's first word.
TEST_F(FontOnNotes, AJustificationChosenFromTheMenuIsStoredOnEveryNote) {
  const struct {
    const char* choice;
    std::int32_t bits;
  } cases[] = {{"2", 1}, {"3", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    for (const std::int32_t w : change_notes(2, {"5", c.choice})) EXPECT_EQ((w >> 10) & 3, c.bits);
  }
}

TEST_F(DraftingMenuCommands, InDialogModeThePrefixAndSuffixComeFromTheDialogAndCancelKeepsTheText) {
  std::vector<float> r(41, 0.0f);
  r[0] = 5, r[1] = 1, r[2] = 0.25f, r[5] = 10, r[16] = 1.1f, r[17] = 1, r[18] = 1.5f, r[25] = 0.125f;
  r[26] = 10, r[29] = 1;
  // Integer word 2 bit 12: the dimension takes a prefix and a suffix.
  const std::vector<std::int32_t> ints = text_ints({1, 0, 1 << 12, 3 << 25}, "10.000");
  const std::int32_t d = store(TYPE_LINEAR_DIMENSION, ints, r);
  type_lines({"#", "X<", "Y<"});
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  // With no window the dialog answers Cancel: a new selection, nothing
  // asked on the console and the text as it was.
  ICNTL.dialog_mode = 1;
  CMDSTA.key_status = -1;
  CMDSTA.reply = d;
  const LinkRun after = drive(3);
  ICNTL.dialog_mode = 0;
  EXPECT_EQ(after.reached, 5);
  EXPECT_EQ(console_count("Key In New Prefix"), 0u);
  eu04(d);
  EXPECT_EQ(resident_int_data(), ints);
}

// A horizontal dimension of (0, 0)-(10, 0) whose witness lines rise 2
// units from its points: (0, 0)-(0, 2) and (10, 0)-(10, 2).
class WitnessCommands : public DraftingMenuCommands {
 protected:
  std::int32_t dimension(std::int32_t suppression) {
    std::vector<float> r(41, 0.0f);
    r[0] = 5, r[1] = 3, r[2] = 0.25f, r[5] = 10, r[7] = 2, r[8] = 2, r[10] = 1;
    r[16] = 1.1f, r[17] = 1, r[18] = 1.5f, r[25] = 0.125f, r[26] = 10, r[29] = 1;
    return store(TYPE_LINEAR_DIMENSION, text_ints({1, suppression, 0, 3 << 25}, "10.000"), r);
  }
  // The screen shows the top view at 10 pixels a unit, (0, 0) at pixel
  // (100, 100); the cursor goes on the model point (x, y).
  void put_cursor(float x, float y) {
    const float to_pixel[8] = {10, 0, 0, 100, 0, 10, 0, 100};
    std::copy(std::begin(to_pixel), std::end(to_pixel), VIEWST.world_to_pixel);
    CMDSTA.cursor_pixel[0] = static_cast<std::int32_t>(std::lround(10 * x + 100));
    CMDSTA.cursor_pixel[1] = static_cast<std::int32_t>(std::lround(10 * y + 100));
    EVTREC.x = static_cast<std::int16_t>(CMDSTA.cursor_pixel[0]);
    EVTREC.y = static_cast<std::int16_t>(VIEWST.window_height - CMDSTA.cursor_pixel[1]);
    // The input wait clamps the cursor to the graphics area.
    VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = 800, VIEWST.screen_max[1] = 600;
  }
  // The command picks `id` for the item chosen before.
  void pick(std::int32_t id) {
    CMDSTA.key_status = -1;
    CMDSTA.reply = id;
    EXPECT_EQ(drive(3).reached, 5);
  }
  std::int32_t suppression(std::int32_t id) {
    eu04(id);
    return resident_int_data()[1] & 3;
  }
  std::vector<std::int32_t> lines() {
    std::vector<std::int32_t> out;
    for (const std::int32_t id : walk(eu01a)) {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_LINE) out.push_back(id);
    }
    return out;
  }
};

TEST_F(WitnessCommands, SuppressingAndUnsuppressingTheIndicatedLineRestoresTheDimension) {
  const std::int32_t d = dimension(0);
  const std::vector<float> before = reals_of(d);
  // Witness Line Control: Suppress A Line at the second line, then
  // Unsuppress A Line at the same place.
  type_lines({"%", "3", "C", "4", "C"});
  put_cursor(10.2f, 1);
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  pick(d);
  EXPECT_EQ(suppression(d), 2);
  pick(d);
  EXPECT_EQ(suppression(d), 0);
  EXPECT_EQ(reals_of(d), before);
}

TEST_F(WitnessCommands, SuppressingTheLineNearestTheCursorPicksTheFirstLine) {
  const std::int32_t d = dimension(0);
  type_lines({"%", "3", "C"});
  put_cursor(0.5f, 1.5f);
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  pick(d);
  EXPECT_EQ(suppression(d), 1);
}

TEST_F(WitnessCommands, ExplodingTheSecondLineWhileTheFirstIsSuppressedLeavesBothSuppressedAndANewLine) {
  const std::int32_t d = dimension(1);
  ASSERT_TRUE(lines().empty());
  // Explode Witness Line at the second line.
  type_lines({"^", "C"});
  put_cursor(9.8f, 1);
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  CMDSTA.key_status = -1;
  CMDSTA.reply = d;
  drive(3);
  EXPECT_EQ(suppression(d), 3);
  const std::vector<std::int32_t> made = lines();
  ASSERT_EQ(made.size(), 1u);
  // The line takes the witness line's place: (10, 0, 0) to (10, 2, 0).
  const std::vector<float> r = reals_of(made[0]);
  ASSERT_EQ(r.size(), 8u);
  const std::vector<float> ends(r.begin() + 2, r.end());
  EXPECT_EQ(ends, (std::vector<float>{10, 0, 0, 10, 2, 0}));
}

TEST_F(WitnessCommands, TheSuppressedLineCannotBeExploded) {
  const std::int32_t d = dimension(1);
  // Explode Witness Line at the first line: refused with a message (a key
  // goes on), then done.
  type_lines({"^", "C", "x", "]"});
  put_cursor(0.2f, 1);
  CMDSTA.step = 1;
  ASSERT_EQ(drive(3).reached, 5);
  pick(d);
  EXPECT_EQ(suppression(d), 1);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(console_count("Witness Line Is Suppressed"), 1u);
}

// ---- Text attribute changes of stored entities ----

TEST_F(Recreation, AnOrdinateTextIsPushedAwayToExactlyTheClearance) {
  // An XT ordinate whose feature point is at (5, 0) and whose text starts
  // at y 0.3: its leader start 0.3 - G = 0.2 lies within the clearance
  // 0.25 x units / scale = 0.25 of the point, so it goes to 0.25 and the
  // text to 0.35.
  std::vector<float> r(27, 0.0f);
  r[0] = 4.9f, r[1] = 0.3f, r[2] = 0.125f, r[5] = 5, r[6] = 0, r[12] = 1.1f, r[13] = 1, r[14] = 1.5f;
  const std::int32_t d = store(TYPE_ORDINATE_DIMENSION, text_ints({1, 0, 0, 0}, "5.000"), r);
  DraftingTextRecord size;
  size.size = 0.2f;
  apply_drafting_text_change(d, TEXT_ITEM_SIZE, 0, size);
  const std::vector<float> after = reals_of(d);
  EXPECT_FLOAT_EQ(after[2], 0.2f);
  EXPECT_FLOAT_EQ(after[8], 0.25f);
  EXPECT_FLOAT_EQ(after[1], 0.35f);
}

// ---- The edit command's text rules ----

TEST(EditDrafting, ASizeOfZeroIsRefusedAndANegativeAspectAccepted) {
  EXPECT_FALSE(edit_size_accepted(0.0f));
  EXPECT_FALSE(edit_size_accepted(-0.5f));
  EXPECT_TRUE(edit_size_accepted(0.2f));
  const float negative_aspect[3] = {1.1f, -1.0f, 1.5f}, no_delta[3] = {0.0f, 1.0f, 1.5f}, no_down[3] = {1.1f, 1, 0};
  EXPECT_TRUE(edit_ratios_accepted(negative_aspect));
  EXPECT_FALSE(edit_ratios_accepted(no_delta));
  EXPECT_FALSE(edit_ratios_accepted(no_down));
  EXPECT_EQ(edit_decimal_places(-2), 0);
  EXPECT_EQ(edit_decimal_places(5), 3);
}

TEST(EditDrafting, ThePickFiltersFollowTheItem) {
  EXPECT_EQ(edit_type_mask(EDIT_ARROW_TYPE, 4), 1 << 8);  // "Ordinate Offset": ordinates only
  EXPECT_EQ(edit_type_mask(EDIT_JUSTIFICATION, 0), 0x2B);  // 32, 33, 35, 37
  EXPECT_TRUE(edit_selects_many(EDIT_FONT, false));
  EXPECT_FALSE(edit_selects_many(EDIT_CHAR_SIZE, false));
  EXPECT_TRUE(edit_selects_many(EDIT_CHAR_SIZE, true));
}

TEST(EditDrafting, FractionsBecomeDecimalsUnlessTheEscapeEndsTheText) {
  struct Case {
    std::string text;
    std::int32_t places;
    const char* expected;  // null: left unchanged
  } cases[] = {
      {"10\\1 2 ", 2, "10.50"},    {"3\\3 8 ", 3, "3.375"},
      {"7\\1 4 ", 0, "7."},        {"10\\1", 2, nullptr},  // the escape among the last two characters
      {"10\\", 2, nullptr},        {"12.5", 2, nullptr},
      {"1'-2\\1 2 ", 1, "1'-2.5"}, {"1'\\1 2 -", 1, nullptr},  // a foot mark and the fraction not at the end
  };
  for (const Case& c : cases) {
    const auto out = fraction_as_decimals(c.text, c.places, std::nullopt);
    if (c.expected == nullptr)
      EXPECT_FALSE(out.has_value()) << c.text;
    else
      EXPECT_EQ(out.value_or("?"), c.expected) << c.text;
  }
  // The stored value's fraction wins over the cell's.
  EXPECT_EQ(fraction_as_decimals("10\\1 2 ", 2, 0.25f).value_or("?"), "10.25");
  // A linear dimension's fraction flag is bit 10; bit 11 (a tolerance) stays.
  EXPECT_EQ(fraction_flag(TYPE_LINEAR_DIMENSION, 41).bit, 10);
  EXPECT_EQ(fraction_flag(TYPE_DIAMETER_DIMENSION, 15).word, 0);
  EXPECT_EQ(fraction_flag(TYPE_DIAMETER_DIMENSION, 30).word, 2);
}

TEST(EditDrafting, APrefixReplacesTheOldOneAndAnEmptyOneKeepsIt) {
  const std::string p = std::string("\x1bP"), s = std::string("\x1bS");
  EXPECT_EQ(with_prefix_suffix("OLD" + p + "10.000", "NEW", ""), "NEW" + p + "10.000");
  EXPECT_EQ(with_prefix_suffix("OLD" + p + "10.000", "", ""), "OLD" + p + "10.000");
  EXPECT_EQ(with_prefix_suffix("10.000" + s + "TYP", "", "REF"), "10.000" + s + "REF");
  EXPECT_EQ(with_prefix_suffix("10.000" + s + "TYP", "2X", ""), "2X" + p + "10.000" + s + "TYP");
  EXPECT_EQ(with_prefix_suffix("10.000", "2X", "TYP"), "2X" + p + "10.000" + s + "TYP");
}

// ---- Witness lines ----

TEST(WitnessLines, SuppressingAndUnsuppressingALineRestoresTheDimension) {
  const auto suppressed = witness_suppression(0, 3, 2);
  ASSERT_TRUE(suppressed.has_value());
  EXPECT_EQ(*suppressed, 2);
  EXPECT_EQ(witness_suppression(*suppressed, 4, 2).value_or(-1), 0);
  // Choices that change nothing are asked again.
  EXPECT_FALSE(witness_suppression(2, 3, 2).has_value());
  EXPECT_FALSE(witness_choice_offered(0, 4));
  EXPECT_FALSE(witness_choice_offered(3, 2));
  EXPECT_TRUE(witness_choice_offered(1, 3));
}

TEST(WitnessLines, TheNearestSegmentWinsAndTheFirstWinsTies) {
  const float segments[2][4] = {{0, 0, 0, 100}, {50, 0, 50, 100}};
  const std::int32_t near_second[2] = {40, 50}, between[2] = {25, 50}, beyond[2] = {52, 150};
  EXPECT_EQ(nearest_witness_segment(near_second, segments), 2);
  EXPECT_EQ(nearest_witness_segment(between, segments), 1);
  EXPECT_EQ(nearest_witness_segment(beyond, segments), 2);
}

// ---- The text editor's rules ----

TEST(TextEditor, DeleteLinesThreeToOneAsksAgainSwappedAndThenDeletesEverything) {
  const std::string note = std::string("ONE") + DEL + "TWO" + DEL + "THREE";
  const LineRange r = delete_range(3, 1, 3);
  EXPECT_TRUE(r.asked_again);
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, 3);
  const LineRange again = delete_range(r.from, r.to, 3);
  EXPECT_FALSE(again.asked_again);
  EXPECT_EQ(without_lines(note, again.from, again.to), "");
  EXPECT_EQ(without_lines(note, 2, 2), std::string("ONE") + DEL + "THREE");
  const LineRange lowered = delete_range(2, 7, 3);
  EXPECT_TRUE(lowered.asked_again);
  EXPECT_EQ(lowered.to, 3);
}

TEST(TextEditor, InsertingAtLineZeroPutsTheLinesFirst) {
  const std::string note = std::string("ONE") + DEL + "TWO";
  EXPECT_EQ(with_lines_after(note, 0, {"A", "B"}), std::string("A") + DEL + "B" + DEL + "ONE" + DEL + "TWO");
  EXPECT_EQ(with_lines_after(note, 2, {"C"}), note + DEL + "C");
  EXPECT_EQ(with_lines_after("", 0, {"A"}), "A");
}

TEST(TextEditor, AStringIsReplacedOnlyAtItsFirstPlaceInTheChosenLine) {
  const std::string note = std::string("AB AB") + DEL + "AB";
  EXPECT_EQ(with_string_in_line(note, 1, "AB", "X", false).value_or("?"), std::string("X AB") + DEL + "AB");
  EXPECT_EQ(with_string_in_line(note, 2, "AB", "Y", true).value_or("?"), std::string("AB AB") + DEL + "ABY");
  EXPECT_FALSE(with_string_in_line(note, 2, "Q", "Y", false).has_value());
  EXPECT_EQ(with_line(note, 2, "Z"), std::string("AB AB") + DEL + "Z");
}

TEST(TextEditor, ABalloonNeverHoldsMoreThanThreeCharacters) {
  EXPECT_EQ(most_text_characters(TYPE_BALLOON), 3);
  EXPECT_EQ(most_text_characters(TYPE_TOLERANCE_FRAME), 12);
  EXPECT_EQ(most_text_characters(TYPE_NOTE), 2034);
  EXPECT_EQ(text_count_word(TYPE_DIAMETER_DIMENSION, 15), 1);
  EXPECT_EQ(text_count_word(TYPE_DIAMETER_DIMENSION, 30), 3);
}

// ---- Text attribute words ----

TEST(DraftingTextChange, FontThreeHundredKeepsBitEightInBitTwentyThree) {
  const std::int32_t w = word_with_font(0x0000C000, 300);
  EXPECT_EQ(w & 0xFF, 44);
  EXPECT_NE(w & (1 << 23), 0);
  EXPECT_EQ(w & 0xC000, 0xC000);  // the justification stays
  EXPECT_EQ(font_of_word(w), 300);
}

TEST(DraftingTextChange, TheDiameterFontWordDependsOnItsRealCount) {
  EXPECT_EQ(text_attribute_word(TYPE_DIAMETER_DIMENSION, 15), 0);
  EXPECT_EQ(text_attribute_word(TYPE_DIAMETER_DIMENSION, 30), 2);
  std::vector<std::int32_t> ints = {0, 0, 0, 0};
  std::vector<float> reals(15, 0.0f);
  write_drafting_text_change(TYPE_DIAMETER_DIMENSION, 0, ints, reals, TEXT_ITEM_FONT, 3, {});
  EXPECT_EQ(ints[0], 3);
  reals.resize(30);
  write_drafting_text_change(TYPE_DIAMETER_DIMENSION, 0, ints, reals, TEXT_ITEM_FONT, 4, {});
  EXPECT_EQ(ints[2], 4);
}

TEST(DraftingTextChange, AnArrowChangeKeepsTheJustification) {
  std::vector<std::int32_t> ints = {1, 0, 0, (2 << 14) | (1 << 10) | 5, 0};
  std::vector<float> reals(41, 0.0f);
  write_drafting_text_change(TYPE_LINEAR_DIMENSION, 0, ints, reals, TEXT_ITEM_ARROW, 3, {});
  EXPECT_EQ((ints[3] >> 10) & 0xF, 3);
  EXPECT_EQ((ints[3] >> 14) & 3, 2);
  EXPECT_EQ(ints[3] & 0xFF, 5);
  // Equal values do not apply; a note has no arrow.
  EXPECT_FALSE(drafting_text_change_applies(TYPE_LINEAR_DIMENSION, 0, ints, reals, TEXT_ITEM_ARROW, 3, {}));
  EXPECT_FALSE(drafting_text_change_applies(TYPE_NOTE, 1, ints, reals, TEXT_ITEM_ARROW, 4, {}));
}

// ---- Drafting standards ----

TEST(DraftingStandards, EachStandardBringsBackItsOwnModals) {
  StandardModalTable t = initial_standard_modal_table();
  const StandardModals mine = {2, 0, 2, 1, 0};
  // ANSI to ISO: wedge arrows, parallel text, labels above.
  const StandardModals iso = switch_standard(t, 0, 1, mine);
  EXPECT_EQ(iso, (StandardModals{3, 1, 0, 0, 1}));
  // A change while ISO is current is kept for ISO; ANSI gets back its own.
  StandardModals changed = iso;
  changed[0] = 5;
  EXPECT_EQ(switch_standard(t, 1, 0, changed), mine);
  EXPECT_EQ(switch_standard(t, 0, 1, mine)[0], 5);
}

}  // namespace
