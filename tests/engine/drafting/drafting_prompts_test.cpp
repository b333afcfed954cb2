// The drafting prompts driven with console keys: the text origin and text
// entry step, the linear dimension prompting's checks, prefix and text
// moves, and the linear dimension builder's records and value texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/text_origin.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr std::int32_t LINK_DIMENSION_PROMPTS = 91;

class DraftingPrompts : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.dim_units = 1;
    CMDSTA.dim_decimals = 3;
    CMDSTA.fraction_height = 0.75f;
    CMDSTA.witness_control = 1;
    CMDSTA.text_arrow_control = 1;
    SYSMOD.drafting_scale = 1.0f;
    SYSMOD.fraction_step = 1;
    SYSMOD.fraction_spacing = 0.3f;
  }
  bool console_shows(const std::string& text) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  static std::string keyed_text() {
    std::string s(static_cast<std::size_t>(std::max(CONWRK.int_params[1], 0)), ' ');
    std::memcpy(s.data(), &CONWRK.int_params[2], s.size());
    return s;
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    std::vector<float> r = {0, 0, x1, y1, 0, x2, y2, 0};
    return store(2, {}, r);
  }
  std::int32_t point(float x, float y) { return store(1, {}, {x, y, 0}); }
  std::int32_t store(std::int32_t type, std::vector<std::int32_t> ints, std::vector<float> reals) {
    std::int32_t id = 0, status = 0;
    eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    EXPECT_EQ(status, 0);
    return id;
  }
};

// ---- The text origin and text entry step ----

TextOriginAnswer located = TextOriginAnswer::COMPLETE;
void locate_as_link() { located = locate_drafting_text(); }

class TextOrigin : public DraftingPrompts {
 protected:
  LinkRun locate(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CONWRK.text_step = step;
    located = TextOriginAnswer::COMPLETE;
    return run_as_link(LINK_DIMENSION_PROMPTS, locate_as_link, false);
  }
};

TEST_F(TextOrigin, TwoKeyedLinesBecomeOneTextWithTheLineCharacterBetween) {
  CMDSTA.auto_dimensions = 2;
  CMDSTA.drafting_code = 33;
  locate(TEXT_STEP_TEXT, {"A<", "B<", "<"});
  EXPECT_EQ(located, TextOriginAnswer::COMPLETE);
  EXPECT_EQ(CONWRK.int_params[1], 3);
  EXPECT_EQ(keyed_text(), std::string("A\x7f"
                                      "B"));
}

TEST_F(TextOrigin, AnEmptyFirstLineGivesAnEmptyText) {
  CMDSTA.auto_dimensions = 2;
  CMDSTA.drafting_code = 33;
  CONWRK.int_params[1] = 9;
  locate(TEXT_STEP_TEXT, {"<"});
  EXPECT_EQ(located, TextOriginAnswer::COMPLETE);
  EXPECT_EQ(CONWRK.int_params[1], 0);
}

TEST_F(TextOrigin, TheAutomaticModeAsksForTheCrosshair) {
  CMDSTA.text_origin_mode = ORIGIN_AUTOMATIC;
  CMDSTA.drafting_code = 33;
  locate(TEXT_STEP_START, {"]"});
  EXPECT_TRUE(console_shows("Indicate Text Start"));
  EXPECT_EQ(located, TextOriginAnswer::DONE);
}

TEST_F(TextOrigin, BackFromTheCoordinatesFormReturnsToTheModeMenu) {
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  CMDSTA.drafting_code = 33;
  locate(TEXT_STEP_START, {"[", "]"});
  EXPECT_TRUE(console_shows("Crosshair Position"));
  EXPECT_EQ(located, TextOriginAnswer::DONE);
  // The menu's choice becomes the mode and its step follows.
  locate(TEXT_STEP_START, {"[", "1", "]"});
  EXPECT_EQ(CMDSTA.text_origin_mode, ORIGIN_CROSSHAIR);
}

TEST_F(TextOrigin, KeyedCoordinatesBecomeTheOriginAndTheNextDefaults) {
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  CMDSTA.drafting_code = 33;
  CMDSTA.auto_dimensions = 1;
  CMDSTA.work_depth = 0.5f;
  locate(TEXT_STEP_START, {"5<1<]"});
  EXPECT_EQ(located, TextOriginAnswer::COMPLETE);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 5.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 1.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 0.5f);
  EXPECT_FLOAT_EQ(CMDSTA.last_text_coords[0], 5.0f);
  EXPECT_EQ(CONWRK.int_params[1], -1);  // the builder computes the text
}

TEST_F(TextOrigin, ANonNumberAtTheCoordinatesIsAskedAgain) {
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  CMDSTA.drafting_code = 33;
  CMDSTA.auto_dimensions = 1;
  CMDSTA.last_text_coords[1] = 4.0f;
  // "((" is no number: the field is asked again and takes 5; done keeps y.
  locate(TEXT_STEP_START, {"((<5<]"});
  EXPECT_EQ(located, TextOriginAnswer::COMPLETE);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 5.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 4.0f);
}

TEST_F(TextOrigin, LabelsAndNotesNeverReachTheTextKeyIn) {
  for (const std::int32_t code : {34, 38}) {
    SCOPED_TRACE(code);
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    CMDSTA.drafting_code = code;
    CMDSTA.auto_dimensions = 2;
    CONWRK.int_params[1] = 77;
    locate(TEXT_STEP_START, {"1<2<]"});
    EXPECT_EQ(located, TextOriginAnswer::COMPLETE);
    EXPECT_EQ(CONWRK.int_params[1], 77);
    EXPECT_FALSE(console_shows("Key In Text"));
  }
}

TEST(TextOriginRules, TheQuestionFollowsTheJustification) {
  EXPECT_EQ(text_position_question(33, 91, 1), "Indicate Text Center");
  EXPECT_EQ(text_position_question(38, 92, 2), "Indicate Text End");
  EXPECT_EQ(text_position_question(34, 92, 1), "Indicate Text Start");
  EXPECT_EQ(text_position_question(40, 103, 2), "Indicate Text End");
  EXPECT_EQ(text_position_question(33, 91, 0), "Indicate Text Start");
}

// ---- Linear dimension prompting ----

class LinearPrompting : public DraftingPrompts {
 protected:
  LinkRun run_at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    CMDSTA.drafting_kind = 1;
    CMDSTA.next_link = 93;
    return run_link(LINK_DIMENSION_PROMPTS, false);
  }
};

TEST_F(LinearPrompting, OnePointPickedTwiceIsRefusedWithEntryError26) {
  const std::int32_t p = point(2, 2);
  CMDSTA.sub_item = 3;
  CONWRK.dim_kind = 3;
  CONWRK.picked[0] = p, CONWRK.picked[1] = p;
  CONWRK.pick_count = 2;
  ATTMOD.prefix_prompt = 0;
  const LinkRun r = run_at(7, {});
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 26);
  EXPECT_EQ(CMDSTA.step, 1);  // the first pick again
}

TEST_F(LinearPrompting, TheMeasuredPointsGoToTheRecreationWordsBeforeTheBuild) {
  const std::int32_t l = line(0, 0, 10, 0);
  CMDSTA.sub_item = 1;
  CONWRK.dim_kind = 1;
  CONWRK.picked[0] = l, CONWRK.picked[1] = l;
  // Both picks near the start: the second takes the other end.
  CONREAL.real_params[3] = 1, CONREAL.real_params[4] = 0;
  CONREAL.real_params[5] = 1, CONREAL.real_params[6] = 0;
  const LinkRun r = run_at(7, {});
  EXPECT_EQ(r.reached, 93);
  EXPECT_FLOAT_EQ(CONREAL.real_params[103], 0.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[105], 10.0f);
  // The second end is taken because the nearer one repeats the first
  // point; the pick code stays that of the nearer end.
  EXPECT_FLOAT_EQ(CONREAL.real_params[132], 0.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[133], 0.0f);
  // The pick positions moved down to parameters 3-6 for the builder.
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 1.0f);
}

TEST_F(LinearPrompting, APrefixOfBlanksClearsItAndAnEmptyAnswerKeepsIt) {
  ATTMOD.prefix_prompt = 1;
  struct Case {
    const char* keys;
    std::int32_t length;
  } cases[] = {{"   <", 0}, {"<", 3}, {"XY <", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::memcpy(ATTMOD.prefix_text, "OLD", 3);
    ATTMOD.prefix_len = 3;
    // The prefix, then done at the suffix ends the command.
    run_at(10, {c.keys, "]"});
    EXPECT_EQ(ATTMOD.prefix_len, c.length);
  }
  EXPECT_EQ(std::string(ATTMOD.prefix_text, 3), "XY ");
}

TEST_F(LinearPrompting, BackAtThePrefixReturnsToTheTextOrigin) {
  ATTMOD.prefix_prompt = 1;
  ATTMOD.prefix_len = 0;
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  CONWRK.text_step = TEXT_STEP_KEY_IN;
  // Back at the prefix, then the origin form again: back to the mode menu,
  // where done ends the command.
  const LinkRun r = run_at(10, {"[", "[", "]"});
  EXPECT_EQ(r.reached, 101);
  EXPECT_TRUE(console_shows("Key In Prefix"));
  EXPECT_TRUE(console_shows("Crosshair Position"));
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(LinearPrompting, EachTextMoveIsJournalledAndLaidOutAgain) {
  // A dimension built and stored as link 93 stores it.
  const std::int32_t l = line(0, 0, 10, 0);
  CONWRK.dim_kind = 1;
  CONWRK.dim_witness = 0;
  CONWRK.picked[0] = l, CONWRK.picked[1] = l;
  CONWRK.int_params[1] = -1;
  CONREAL.real_params[0] = 5, CONREAL.real_params[1] = 2;
  CONREAL.real_params[2] = 1, CONREAL.real_params[3] = 0, CONREAL.real_params[4] = 1, CONREAL.real_params[5] = 0;
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  build_linear_dimension();
  const std::int32_t id =
      store(TYPE_LINEAR_DIMENSION, std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + CONWRK.int_count),
            std::vector<float>(CONREAL.real_params, CONREAL.real_params + CONWRK.real_count));
  ENTHDR.adcom_last_entity = id;
  CMDSTA.sub_item = 1;
  // Back from the build: "Indicate Position", answered at the cursor.
  journal_requests.clear();
  const LinkRun moved = run_at(32, {"C"});
  EXPECT_TRUE(console_shows("Adjust Location As Necessary"));
  EXPECT_NE(moved.reached, 91);
  ASSERT_FALSE(journal_requests.empty());
  EXPECT_EQ(journal_requests.back().letter, 'R');
  EXPECT_EQ(journal_requests.back().id, id);
  EXPECT_EQ(CMDSTA.step, 9);
  const float x = CONREAL.real_params[0], y = CONREAL.real_params[1];
  // Its display pass comes back at step 9: the text goes to the position.
  const LinkRun laid = run_at(9, {});
  EXPECT_NE(laid.reached, 91);
  eu04(id);
  EXPECT_FLOAT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 1), y);
  EXPECT_EQ(CMDSTA.step, 8);
  (void)x;
}

// ---- The builder ----

class LinearBuilder : public DraftingPrompts {
 protected:
  // Builds a kind-`kind` dimension between the first and second entity,
  // picked at p1 and p2, with the text at (5, 2).
  void build(std::int32_t kind, std::int32_t a, std::int32_t b, const float (&p1)[2], const float (&p2)[2]) {
    CONWRK.dim_kind = kind;
    CONWRK.dim_witness = 0;
    CONWRK.picked[0] = a, CONWRK.picked[1] = b;
    CONWRK.int_params[1] = -1;
    CONREAL.real_params[0] = 5, CONREAL.real_params[1] = 2;
    CONREAL.real_params[2] = p1[0], CONREAL.real_params[3] = p1[1];
    CONREAL.real_params[4] = p2[0], CONREAL.real_params[5] = p2[1];
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    build_linear_dimension();
  }
  static std::string built_text() {
    std::string s(static_cast<std::size_t>(std::clamp(CONWRK.int_params[4], 0, 400)), ' ');
    std::memcpy(s.data(), &CONWRK.int_params[5], s.size());
    return s;
  }
};

TEST_F(LinearBuilder, TheSameLinePickedTwiceIsDimensionedOverItsLength) {
  const std::int32_t l = line(0, 0, 10, 0);
  build(1, l, l, {1, 0}, {1, 0});
  EXPECT_FLOAT_EQ(CONREAL.real_params[26], 10.0f);  // measured length, word 26
  EXPECT_EQ(built_text(), "10.000");
  EXPECT_EQ(CONWRK.entity_type, 32);
  EXPECT_EQ(CONWRK.real_count, 41);
  EXPECT_EQ(CONWRK.int_count, 5 + 2);
  // Both picked entities carry the mark of flag 20.
  eu02(l);
  EXPECT_NE(ENTHDR.flag_20, 0);
}

TEST_F(LinearBuilder, ATextOfNineCharactersTakesEightIntegerWords) {
  const std::int32_t l = line(0, 0, 10, 0);
  std::memcpy(ATTMOD.suffix_text, " TYP", 4);
  ATTMOD.suffix_len = 4;
  CMDSTA.dim_decimals = 2;
  build(1, l, l, {1, 0}, {1, 0});  // "10.00 TYP"
  EXPECT_EQ(built_text(), "10.00 TYP");
  EXPECT_EQ(CONWRK.int_count, 8);
}

TEST_F(LinearBuilder, AKeyedTextKeepsItsSuffixDropsThePrefixAndMeasuresNothing) {
  const std::int32_t l = line(0, 0, 10, 0);
  std::memcpy(ATTMOD.prefix_text, "P", 1);
  ATTMOD.prefix_len = 1;
  std::memcpy(ATTMOD.suffix_text, "S", 1);
  ATTMOD.suffix_len = 1;
  CONWRK.dim_kind = 1;
  CONWRK.picked[0] = l, CONWRK.picked[1] = l;
  CONREAL.real_params[0] = 5, CONREAL.real_params[1] = 2;
  CONREAL.real_params[2] = 1, CONREAL.real_params[3] = 0, CONREAL.real_params[4] = 1, CONREAL.real_params[5] = 0;
  CONWRK.int_params[1] = 3;
  std::memcpy(&CONWRK.int_params[2], "ABC ", 4);
  build_linear_dimension();
  EXPECT_EQ(built_text(), "ABCS");
  EXPECT_NE(CONWRK.int_params[3] & static_cast<std::int32_t>(0x80000000u), 0);
  EXPECT_FLOAT_EQ(CONREAL.real_params[26], 0.0f);
}

TEST_F(LinearBuilder, APointToPointDimensionOfOneXBecomesVertical) {
  const std::int32_t a = point(3, 0), b = point(3, 4);
  build(3, a, b, {3, 0}, {3, 4});
  EXPECT_EQ(CONWRK.int_params[0], 2);
  EXPECT_EQ(CONWRK.dim_kind, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[26], 4.0f);
}

TEST_F(LinearBuilder, TheRecreationWritesUntrimmedValuesAndAcceptsCoincidingPoints) {
  ICNTL.dim_trim_zeros = 1;
  CMDSTA.dim_decimals = 2;
  const std::int32_t a = point(0, 0), b = point(2.5f, 0);
  build(1, a, b, {0, 0}, {2.5f, 0});
  EXPECT_EQ(built_text(), "2.5");
  // The same from stored points: 2.50.
  CONREAL.real_params[0] = 1, CONREAL.real_params[1] = 2;
  CONREAL.real_params[103] = 0, CONREAL.real_params[104] = 0;
  CONREAL.real_params[105] = 2.5f, CONREAL.real_params[106] = 0;
  CONWRK.dim_kind = 1;
  CONWRK.int_params[1] = -1;
  regen_linear_dimension();
  EXPECT_EQ(built_text(), "2.50");
  // Coinciding stored points: the value 0 (written without a leading zero,
  // as every value below 1 with decimals), no error.
  CONREAL.real_params[105] = 0;
  CONWRK.int_params[1] = -1;
  regen_linear_dimension();
  EXPECT_EQ(built_text(), ".00");
  ICNTL.dim_trim_zeros = 0;
}

// ---- Value texts ----

class ValueTexts : public DraftingPrompts {};

TEST_F(ValueTexts, EachUnitsCodeWritesItsText) {
  struct Case {
    const char* name;
    std::int32_t units, places;
    float v, upper, lower;
    std::int32_t limits, standard, point;
    std::string text;
    std::int32_t flags, format;
  };
  const std::string DEL = "\x7f";
  const std::string ESC_P = "\x1bP";
  const Case cases[] = {
      {"dual inches/mm", 12, 3, 1.0f, 0, 0, 0, 0, 0, "1.000" + DEL + "(25.40)" + DEL, 0,
       (3 << 25) | (2 << 20) | (2 << 28)},
      {"decimal", 1, 2, 2.5f, 0, 0, 0, 0, 0, "2.50", 0, 2 << 25},
      {"limits", 1, 2, 2.5f, 0.01f, 0.02f, 1, 0, 0, "A" + ESC_P + "2.51" + DEL + "2.48", 0x1000, 2 << 25},
      {"fraction with a tolerance", 2, 2, 2.5f, 0.01f, 0.03f, 0, 0, 0, "", 0xC00, 0},
      {"feet and inches base feet", 5, 2, 5.25f, 0.01f, 0, 0, 0, 0, "", 0x2400, 0},
      {"feet and inches base inches", 6, 2, 63.0f, 0, 0, 0, 0, 0, "", 0x4400, 0},
      {"comma under ISO", 7, 1, 2.5f, 0, 0, 0, 1, 1, "2,5 mm", 0, 1 << 25},
      {"no comma under ANSI", 7, 1, 2.5f, 0, 0, 0, 0, 1, "2.5 mm", 0, 1 << 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDSTA.dim_units = c.units;
    CMDSTA.dim_decimals = c.places;
    SYSMOD.tol_upper = c.upper, SYSMOD.tol_lower = c.lower;
    ATTMOD.tol_as_limits = c.limits;
    SYSMOD.drafting_standard = c.standard;
    SYSMOD.decimal_point_char = c.point;
    SYSMOD.dim_ref_mode = 0;
    ATTMOD.prefix_len = c.limits == 1 ? 1 : 0;
    ATTMOD.prefix_text[0] = 'A';
    const LinearValueText t = linear_value_text(c.v, 0, false);
    EXPECT_EQ(t.flags, c.flags);
    EXPECT_EQ(t.format, c.format);
    if (!c.text.empty()) {
      EXPECT_EQ(t.text, c.text);
    }
  }
  // Code 2 with a tolerance: '~' and the larger of the two, as a fraction.
  CMDSTA.dim_units = 2;
  SYSMOD.tol_upper = 0.01f, SYSMOD.tol_lower = 0.5f;
  ATTMOD.tol_as_limits = 0;
  ATTMOD.prefix_len = 0;
  const LinearValueText f = linear_value_text(2.0f, 0, false);
  EXPECT_EQ(f.text, "2~\\1 2 ");
}

TEST(DualUnits, TheSecondValuesDecimalPlacesFollowTheTable) {
  const std::int32_t table[6][7] = {{1, 2, 3, 4, 5, 6, 6}, {1, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 2, 3, 4, 5},
                                    {1, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 6}, {2, 3, 4, 5, 6, 6, 6}};
  for (std::int32_t code = 10; code <= 15; ++code)
    for (std::int32_t p = 0; p <= 6; ++p) {
      SCOPED_TRACE(code * 10 + p);
      EXPECT_EQ(dual_decimal_places(code, p), table[code - 10][p]);
    }
  EXPECT_FLOAT_EQ(dual_value(12, 1.0f), 25.4f);
  EXPECT_FLOAT_EQ(dual_value(15, 25.4f), 1.0f);
}

}  // namespace
