// The drafting prompts driven with console keys: the text origin and text
// entry step, the linear dimension prompting's checks, prefix and text
// moves, and the linear dimension builder's records and value texts; the
// radius, diameter and angular dimension builders, their value texts, the
// angular text gap and the prompting of the three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/angular_dimension.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/radial_dimension.h"
#include "engine/drafting/text_origin.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/drafting/drafting_command_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr std::int32_t LINK_DIMENSION_PROMPTS = 91;

class DraftingPrompts : public DraftingCommandFixture {
 protected:
  void SetUp() override {
    DraftingCommandFixture::SetUp();
    CMDSTA.witness_control = 1;
    CMDSTA.text_arrow_control = 1;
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

// Kept choice: the prompting refuses coincident points, while the builder
// (below) accepts them from its other callers.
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
  // point; its pick code names that end, so that the dimension's second
  // reference is evaluated where it was measured when it is recreated.
  EXPECT_FLOAT_EQ(CONREAL.real_params[132], 0.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[133], 1.0f);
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

// A keyed text gets the suffix as a value text does: behind ESC 'S' when
// the units are dual (codes 10-15) or the tolerances are limits.
TEST_F(LinearBuilder, AKeyedTextKeepsItsSuffixDropsThePrefixAndMeasuresNothing) {
  struct Case {
    const char* what;
    std::int32_t units, as_limits;
    float tolerance;
    std::string text;
  };
  const Case cases[] = {
      {"decimal", 1, 0, 0, "ABCS"},
      {"dual units", 12, 0, 0, std::string("ABC\x1bSS")},
      {"limits", 1, 1, 0.01f, std::string("ABC\x1bSS")},
      {"tolerance", 1, 0, 0.01f, "ABCS"},
  };
  const std::int32_t l = line(0, 0, 10, 0);
  for (const Case& c : cases) {
    std::memcpy(ATTMOD.prefix_text, "P", 1);
    ATTMOD.prefix_len = 1;
    std::memcpy(ATTMOD.suffix_text, "S", 1);
    ATTMOD.suffix_len = 1;
    CMDSTA.dim_units = c.units;
    ATTMOD.tol_as_limits = c.as_limits;
    SYSMOD.tol_upper = SYSMOD.tol_lower = c.tolerance;
    CONWRK.dim_kind = 1;
    CONWRK.picked[0] = l, CONWRK.picked[1] = l;
    CONREAL.real_params[0] = 5, CONREAL.real_params[1] = 2;
    CONREAL.real_params[2] = 1, CONREAL.real_params[3] = 0, CONREAL.real_params[4] = 1, CONREAL.real_params[5] = 0;
    CONWRK.int_params[1] = 3;
    std::memcpy(&CONWRK.int_params[2], "ABC ", 4);
    build_linear_dimension();
    EXPECT_EQ(built_text(), c.text) << c.what;
    EXPECT_NE(CONWRK.int_params[3] & static_cast<std::int32_t>(0x80000000u), 0) << c.what;
    EXPECT_FLOAT_EQ(CONREAL.real_params[26], 0.0f) << c.what;
  }
  CMDSTA.dim_units = 1;
  ATTMOD.tol_as_limits = 0;
  SYSMOD.tol_upper = SYSMOD.tol_lower = 0;
}

TEST_F(LinearBuilder, APointToPointDimensionOfOneXBecomesVertical) {
  const std::int32_t a = point(3, 0), b = point(3, 4);
  build(3, a, b, {3, 0}, {3, 4});
  EXPECT_EQ(CONWRK.int_params[0], 2);
  EXPECT_EQ(CONWRK.dim_kind, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[26], 4.0f);
}

// Kept choice: the builder accepts coincident points (the prompting
// refuses them).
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

// ---- Radius and diameter dimensions ----

class RadialBuilder : public DraftingPrompts {
 protected:
  void SetUp() override {
    DraftingPrompts::SetUp();
    CMDSTA.dim_decimals = 2;
    ATTMOD.radius_indicator = 0;
    ATTMOD.diameter_indicator = 0;
    ATTMOD.prefix_len = 0;
    ATTMOD.suffix_len = 0;
    ATTMOD.tol_as_limits = 0;
    SYSMOD.tol_upper = SYSMOD.tol_lower = 0;
    SYSMOD.places_position = 0;
    SYSMOD.dim_ref_mode = 0;
    SYSMOD.leader_stem_length = 0.15f;
    SYSMOD.text_justification = 0;
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  }
  std::int32_t circle(float cx, float cy, float r) { return store(3, {}, {0, 6.2831853f, cx, cy, 0, r}); }
  // The tolerance (as limits or not) and the prefix and suffix texts.
  static void set_tolerance_and_affixes(std::int32_t limits, float upper, float lower, const char* prefix,
                                        const char* suffix) {
    ATTMOD.tol_as_limits = limits;
    SYSMOD.tol_upper = upper, SYSMOD.tol_lower = lower;
    ATTMOD.prefix_len = static_cast<std::int32_t>(std::strlen(prefix));
    std::memcpy(ATTMOD.prefix_text, prefix, std::strlen(prefix));
    ATTMOD.suffix_len = static_cast<std::int32_t>(std::strlen(suffix));
    std::memcpy(ATTMOD.suffix_text, suffix, std::strlen(suffix));
  }
  // A radius dimension of `arc` with the text indicated at (x, y) and the
  // flags the prompting gave.
  void build_radius(std::int32_t arc, float x, float y, std::int32_t flags = 0) {
    CONWRK.dim_witness = arc;
    CONWRK.dim_flags = flags;
    CONWRK.places = 0;
    CONWRK.int_params[1] = -1;
    CONREAL.real_params[0] = x, CONREAL.real_params[1] = y;
    build_radius_dimension();
  }
  void build_diameter(std::int32_t arc, float x, float y) {
    CONWRK.dim_witness = 0;
    CONWRK.dim_flags = arc;
    CONWRK.places = 0;
    CONWRK.int_params[1] = -1;
    CONREAL.real_params[0] = x, CONREAL.real_params[1] = y;
    build_diameter_dimension();
  }
  static std::string text_at(std::size_t count_word) {
    std::string s(static_cast<std::size_t>(std::clamp(CONWRK.int_params[count_word], 0, 400)), ' ');
    std::memcpy(s.data(), &CONWRK.int_params[count_word + 1], s.size());
    return s;
  }
};

TEST_F(RadialBuilder, TheRadiusTextFollowsTheIndicatorPlacesAndUnits) {
  const std::string DEL = "\x7f", ESC_S = "\x1bS";
  struct Case {
    const char* name;
    std::int32_t units, indicator, places, position, limits;
    float upper, lower;
    const char* prefix;
    const char* suffix;
    std::string text;
    std::int32_t flags;
  };
  const Case cases[] = {
      {"plain", 1, 0, 0, 0, 0, 0, 0, "", "", "R 2.50", 0},
      {"places before", 1, 0, 4, 0, 0, 0, 0, "", "", "4X R 2.50", 0},
      {"places after the R", 1, 0, 4, 1, 0, 0, 0, "", "", "R 4X 2.50", 0},
      {"the R record after", 1, 1, 0, 0, 0, 0, 0, "", "", "2.50R", 0},
      {"a blank and R after", 1, 2, 0, 0, 0, 0, 0, "", "", "2.50 R", 0},
      {"no indicator", 1, 3, 0, 0, 0, 0, 0, "", "", "2.50", 0},
      {"fractions write no R", 2, 0, 0, 0, 0, 0, 0, "", "", "2\\1 2 ", 4},
      {"a tolerance after the value", 1, 0, 0, 0, 0, 0.01f, 0.02f, "", "", "R 2.50+.01-.02", 0x800},
      {"limits drop the prefix", 1, 0, 0, 0, 1, 0.01f, 0.02f, "P", "S", "2.51" + DEL + "2.48" + ESC_S + "S", 0x2000},
      {"dual units before the indicator", 12, 2, 0, 0, 0, 0, 0, "", "", "2.50" + DEL + "(63.5)" + DEL + ESC_S + " R",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDSTA.dim_units = c.units;
    ATTMOD.radius_indicator = c.indicator;
    SYSMOD.places_position = c.position;
    set_tolerance_and_affixes(c.limits, c.upper, c.lower, c.prefix, c.suffix);
    const RadialValueText t = radius_value_text(2.5f, c.places, 0, false);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.flags, c.flags);
  }
}

TEST_F(RadialBuilder, TheDiameterTextKeepsItsSymbolBesideTheToleranceOrLimits) {
  // Value 2.5 to two places; unlike the radius, limits replace only the
  // value, so the prefix and the symbol stay in front of them.
  const std::string DIA(1, DIAMETER_SYMBOL), DEL = "\x7f", ESC_S = "\x1bS";
  constexpr std::int32_t TWO_PLACES = 2 << 25, LIMITS = 1 << 17, TOLERANCE = 1 << 18;
  struct Case {
    const char* name;
    std::int32_t indicator, places, ref_mode, limits;
    float upper, lower;
    const char* prefix;
    const char* suffix;
    bool regen;
    std::string text;
    std::int32_t format;
    bool two_line;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, 0, "", "", false, DIA + "2.50", TWO_PLACES, false},
      {"places before the symbol", 0, 4, 0, 0, 0, 0, "", "", false, "4X " + DIA + "2.50", TWO_PLACES, false},
      {"an unequal tolerance", 0, 0, 0, 0, 0.01f, 0.02f, "", "", false, DIA + "2.50+.01-.02", TWO_PLACES | TOLERANCE,
       false},
      {"an equal tolerance", 0, 0, 0, 0, 0.01f, 0.01f, "", "", false, DIA + "2.50~.01", TWO_PLACES | TOLERANCE, false},
      {"limits keep the prefix", 0, 0, 0, 1, 0.01f, 0.02f, "P", "S", false,
       "P" + DIA + "2.51" + DEL + "2.48" + ESC_S + "S", TWO_PLACES | LIMITS, true},
      {"limits close no reference", 0, 0, 3, 1, 0.01f, 0.02f, "", "", false, "(" + DIA + "2.51" + DEL + "2.48",
       TWO_PLACES | LIMITS, true},
      {"a reference opens before the symbol", 0, 0, 3, 0, 0, 0, "", "", false, "(" + DIA + "2.50)", TWO_PLACES, false},
      {"the recreation opens it after", 0, 0, 3, 0, 0, 0, "P", "S", true, DIA + "(2.50)", TWO_PLACES, false},
      {"the DIA record after", 1, 0, 0, 0, 0, 0, "", "", false, "2.50 DIA", TWO_PLACES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDSTA.dim_units = 1;
    ATTMOD.diameter_indicator = c.indicator;
    SYSMOD.dim_ref_mode = c.ref_mode;
    set_tolerance_and_affixes(c.limits, c.upper, c.lower, c.prefix, c.suffix);
    const RadialValueText t = diameter_value_text(2.5f, c.places, 0, c.regen);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.format, c.format);
    EXPECT_EQ(t.two_line, c.two_line);
    EXPECT_EQ(t.flags, 0);
  }
}

TEST_F(RadialBuilder, ASmallRadiusWithTheTextOutsideIsDimensionedFromOutside) {
  // A radius of 0.2 is at most a quarter inch on the sheet: outside the arc
  // the arrow comes from outside whatever was answered; inside the answer
  // stands.
  const std::int32_t arc = circle(0, 0, 0.2f);
  build_radius(arc, 1.0f, 0.0f, 0);
  EXPECT_EQ(CONWRK.int_params[0] & RADIUS_ARROW_FROM_OUTSIDE, RADIUS_ARROW_FROM_OUTSIDE);
  build_radius(arc, 0.0f, 0.05f, 0);
  EXPECT_EQ(CONWRK.int_params[0] & RADIUS_ARROW_FROM_OUTSIDE, 0);
  EXPECT_EQ(CONWRK.entity_type, TYPE_RADIUS_DIMENSION);
  EXPECT_EQ(CONWRK.real_count, RADIUS_REAL_WORDS);
}

TEST_F(RadialBuilder, ARadiusOutsideTheArcHasItsStemArrowAndValueWords) {
  const std::int32_t arc = circle(0, 0, 2.5f);
  build_radius(arc, 4.0f, 3.0f, RADIUS_CENTRE_CROSS);
  const float* r = CONREAL.real_params;
  EXPECT_EQ(text_at(2), "R 2.50");
  EXPECT_EQ(CONWRK.int_count, 3 + 2);
  EXPECT_EQ(CONWRK.int_params[0], RADIUS_CENTRE_CROSS);
  // The stem from (4, 3) to 4 + 0.15; the text's left end a gap further.
  EXPECT_FLOAT_EQ(r[5], 4.0f);
  EXPECT_FLOAT_EQ(r[6], 4.15f);
  EXPECT_FLOAT_EQ(r[7], 3.0f);
  EXPECT_NEAR(r[0], 4.25f, 1e-5f);
  EXPECT_FLOAT_EQ(r[1], 3.0f - 0.125f);
  // The arrow where the line from the centre to (4, 3) meets the circle.
  EXPECT_NEAR(r[3], 2.0f, 1e-5f);
  EXPECT_NEAR(r[4], 1.5f, 1e-5f);
  EXPECT_NEAR(r[21], std::atan2(3.0f, 4.0f), 1e-5f);
  EXPECT_FLOAT_EQ(r[22], 2.5f);
  EXPECT_FLOAT_EQ(r[20], static_cast<float>(arc));
}

TEST_F(RadialBuilder, ARadiusInsideTheArcPointsAlongTheLineToTheTextBoxCentre) {
  const std::int32_t arc = circle(0, 0, 4.0f);
  build_radius(arc, 1.0f, 1.0f);
  const float* r = CONREAL.real_params;
  // Words 6-7 the box centre, the arrow on the line from the centre through
  // it at the radius, word 5 half the chord through the box; words 21-24
  // of the unused leader and the untaken values hold 0.
  const float t[2] = {r[6], r[7]};
  EXPECT_NEAR(std::hypot(r[3], r[4]), 4.0f, 1e-4f);
  EXPECT_NEAR(r[3] * t[1] - r[4] * t[0], 0.0f, 1e-4f);
  EXPECT_GT(r[5], 0.0f);
  EXPECT_FLOAT_EQ(r[21], 0.0f);
}

TEST_F(RadialBuilder, ATextBoxCentredOnTheCentreGivesADefinedArrow) {
  // A keyed text whose box centre is the arc's centre: no gap and the arrow
  // at the arc's start, never NaN.
  const std::int32_t arc = circle(0, 0, 4.0f);
  CONWRK.int_params[1] = 0;
  CONWRK.dim_witness = arc;
  CONWRK.dim_flags = 0;
  CONWRK.int_params[1] = 1;
  std::memcpy(&CONWRK.int_params[2], "I   ", 4);
  CONREAL.real_params[0] = 0.0f, CONREAL.real_params[1] = 0.0f;
  build_radius_dimension();
  for (int k = 0; k < RADIUS_REAL_WORDS; ++k) EXPECT_TRUE(std::isfinite(CONREAL.real_params[k])) << k;
  EXPECT_NE(CONWRK.int_params[1] & static_cast<std::int32_t>(0x80000000u), 0);
}

TEST_F(RadialBuilder, DualUnitsWidenTheDownspaceInTheRecordOnly) {
  CMDSTA.char_ratios[2] = 1.0f;
  CMDSTA.char_size = 0.125f;
  CMDSTA.text_dim_gap = 0.0625f;
  CMDSTA.dim_units = 12;
  build_radius(circle(0, 0, 2.5f), 4.0f, 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[13], 1.5f);
  EXPECT_FLOAT_EQ(CMDSTA.char_ratios[2], 1.0f);
}

TEST_F(RadialBuilder, TheRecreationPutsTheRecordTextsAroundTheValue) {
  // No prefix or suffix; indicator 0 rebuilt as the "R" record, a blank,
  // the value and, places after it, a line with the number and "PLACES".
  std::memcpy(ATTMOD.prefix_text, "P", 1);
  ATTMOD.prefix_len = 1;
  SYSMOD.places_position = 1;
  EXPECT_EQ(radius_value_text(2.5f, 2, 0, true).text,
            "R 2.50\x7f"
            "2 PLACES");
  SYSMOD.places_position = 0;
  EXPECT_EQ(radius_value_text(2.5f, 2, 0, true).text, "2X R 2.50");
  // The twin of the builder from the stored arc: centre (1, 1), radius 2.
  CONREAL.real_params[100] = 1, CONREAL.real_params[101] = 1, CONREAL.real_params[102] = 0;
  CONREAL.real_params[103] = 2, CONREAL.real_params[104] = 0, CONREAL.real_params[105] = 6.2831853f;
  CONWRK.dim_witness = 0;
  CONWRK.dim_flags = 0;
  CONWRK.places = 0;
  CONWRK.int_params[1] = -1;
  CONREAL.real_params[0] = 5, CONREAL.real_params[1] = 1;
  regen_radius_dimension();
  EXPECT_EQ(text_at(2), "R 2.00");
  EXPECT_NEAR(CONREAL.real_params[3], 3.0f, 1e-5f);  // the arrow towards the text
  EXPECT_NEAR(CONREAL.real_params[4], 1.0f, 1e-5f);
}

TEST_F(RadialBuilder, ADiameterOutsideTheCircleRunsToTheIndicatedPoint) {
  const std::int32_t arc = circle(0, 0, 2.5f);
  build_diameter(arc, 4.0f, 3.0f);
  const float* r = CONREAL.real_params;
  EXPECT_EQ(CONWRK.entity_type, TYPE_DIAMETER_DIMENSION);
  EXPECT_EQ(CONWRK.real_count, DIAMETER_REAL_WORDS);
  EXPECT_EQ(CONWRK.int_params[1], arc);
  EXPECT_EQ(text_at(3), std::string(1, DIAMETER_SYMBOL) + "5.00");
  EXPECT_EQ(CONWRK.int_params[0] & DIAMETER_TEXT_INSIDE, 0);
  EXPECT_FLOAT_EQ(r[7], 5.0f + 2.5f);  // the distance to the point plus r
  EXPECT_FLOAT_EQ(r[8], 0.0f);
  EXPECT_NEAR(r[3], -2.0f, 1e-5f);  // F away from the text
  EXPECT_NEAR(r[5], 2.0f, 1e-5f);  // N towards it
  EXPECT_FLOAT_EQ(r[21], 5.0f);
}

TEST_F(RadialBuilder, ADiameterInsideTheCircleSharesTheDiameterWithItsText) {
  const std::int32_t arc = circle(0, 0, 5.0f);
  build_diameter(arc, -0.5f, 0.0f);
  const float* r = CONREAL.real_params;
  EXPECT_EQ(CONWRK.int_params[0] & DIAMETER_TEXT_INSIDE, DIAMETER_TEXT_INSIDE);
  // Both lines end at the text: together shorter than the diameter, each
  // shorter than it.
  EXPECT_GT(r[7], 0.0f);
  EXPECT_GT(r[8], 0.0f);
  EXPECT_LT(r[7] + r[8], 10.0f);
  EXPECT_NEAR(std::hypot(r[3], r[4]), 5.0f, 1e-4f);
  EXPECT_NEAR(r[3] + r[5], 0.0f, 1e-4f);
}

// ---- Angular dimensions ----

class AngularBuilder : public DraftingPrompts {
 protected:
  void SetUp() override {
    DraftingPrompts::SetUp();
    CMDSTA.dim_decimals = 2;
    CMDSTA.rad_to_deg = 57.29578f;
    SYSMOD.angle_units = 0;
    SYSMOD.tol_upper = SYSMOD.tol_lower = 0;
    SYSMOD.dim_ref_mode = 0;
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    // Built as for the exchange file reader (link 112): the legs are not
    // clipped to the screen, which the fixture has none of.
    CMDSTA.link = 112;
  }
  // The legs (0, 0)-(10, 0) and (0, 0)-(0, 10) picked near the given points
  // in that order, the text at (x, y).
  void build(const float (&p1)[2], const float (&p2)[2], float x, float y, std::int32_t code = 0) {
    const std::int32_t a = line(0, 0, 10, 0), b = line(0, 0, 0, 10);
    const bool swapped = p1[0] == 0.0f;
    CONWRK.picked[0] = swapped ? b : a;
    CONWRK.picked[1] = swapped ? a : b;
    CONWRK.dim_witness = 0;
    CONWRK.dim_flags = code;
    CONWRK.int_params[1] = -1;
    CONREAL.real_params[0] = x, CONREAL.real_params[1] = y;
    CONREAL.real_params[4] = 0, CONREAL.real_params[5] = 0;
    CONREAL.real_params[6] = p1[0], CONREAL.real_params[7] = p1[1];
    CONREAL.real_params[8] = p2[0], CONREAL.real_params[9] = p2[1];
    build_angular_dimension();
  }
  static std::string built_text() {
    std::string s(static_cast<std::size_t>(std::clamp(CONWRK.int_params[3], 0, 400)), ' ');
    std::memcpy(s.data(), &CONWRK.int_params[4], s.size());
    return s;
  }
};

TEST_F(AngularBuilder, LegsAlongXAndYMeasureAQuarterTurnAndThreeQuartersReversed) {
  build({9, 0}, {0, 9}, 4, 4);
  const float* r = CONREAL.real_params;
  EXPECT_FLOAT_EQ(r[18], 0.0f);
  EXPECT_FLOAT_EQ(r[19], 1.5707964f);
  EXPECT_NEAR(r[26], 90.0f, 1e-4f);
  EXPECT_EQ(built_text(), "90.00^");
  EXPECT_EQ(CONWRK.entity_type, TYPE_ANGULAR_DIMENSION);
  EXPECT_EQ(CONWRK.real_count, ANGULAR_REAL_WORDS);
  // Both legs reach the arc: their witness lines start at the vertex.
  EXPECT_EQ(CONWRK.int_params[0], 3);
  // The arc's radius is the distance to the text box's centre.
  EXPECT_NEAR(r[11], std::hypot((r[33] + r[35]) / 2.0f, (r[34] + r[36]) / 2.0f), 1e-4f);
  EXPECT_LT(r[12], r[13]);
  // The other order: from +y round to +x.
  build({0, 9}, {9, 0}, 4, 4);
  EXPECT_FLOAT_EQ(CONREAL.real_params[18], 1.5707964f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[19], 6.2831853f);
  EXPECT_NEAR(CONREAL.real_params[26], 270.0f, 1e-3f);
}

TEST_F(AngularBuilder, TheTextHalfOfTheCodeFollowsTheText) {
  // Text In, Arrows In with the text outside the angle: Text Out, Arrows In.
  build({9, 0}, {0, 9}, -4, -4, 0);
  EXPECT_EQ(CONWRK.int_params[1] & 3, 3);
  // Text Out, Arrows Out with the text inside: Text In, Arrows Out.
  build({9, 0}, {0, 9}, 4, 4, 2);
  EXPECT_EQ(CONWRK.int_params[1] & 3, 1);
  struct Case {
    std::int32_t code;
    bool inside;
    std::int32_t stored;
  } cases[] = {{0, true, 0}, {0, false, 3}, {1, false, 2}, {1, true, 1},
               {2, true, 1}, {2, false, 2}, {3, true, 0},  {3, false, 3}};
  for (const Case& c : cases) EXPECT_EQ(angular_text_arrow_code(c.code, c.inside), c.stored) << c.code;
}

TEST_F(AngularBuilder, TheValueTextFollowsTheAngleUnits) {
  SYSMOD.angle_units = 1;
  EXPECT_EQ(angular_value_text(30.5f, 0).text, "30^30'0\"");
  EXPECT_EQ(angular_value_text(30.5f, 0).format & (1 << 20), 1 << 20);
  SYSMOD.angle_units = 0;
  SYSMOD.tol_upper = SYSMOD.tol_lower = 0.5f;
  const AngularValueText t = angular_value_text(90.0f, 0);
  // The value, the degree mark, the tolerance, the degree mark.
  ASSERT_GE(t.text.size(), 8u);
  EXPECT_EQ(t.text.substr(0, 6), "90.00^");
  EXPECT_EQ(t.text.back(), '^');
  EXPECT_NE(t.text.find('~'), std::string::npos);
  EXPECT_EQ(t.flags, 0x800);
  EXPECT_EQ(t.format, 2 << 25);
}

TEST_F(AngularBuilder, ATextInsideAnAngleAcrossTheZeroDirectionCountsAsInside) {
  // Legs towards 300 and 30 degrees, the text towards 330 degrees: between
  // them, though its direction is larger than the second leg's.
  const std::int32_t a = line(0, 0, 5.0f, -8.660254f), b = line(0, 0, 8.660254f, 5.0f);
  CONWRK.picked[0] = a, CONWRK.picked[1] = b;
  CONWRK.dim_witness = 0;
  CONWRK.dim_flags = 0;  // Text In, Arrows In
  CONWRK.int_params[1] = -1;
  CONREAL.real_params[0] = 3.46f, CONREAL.real_params[1] = -2.0f;
  CONREAL.real_params[4] = 0, CONREAL.real_params[5] = 0;
  CONREAL.real_params[6] = 4.5f, CONREAL.real_params[7] = -7.8f;
  CONREAL.real_params[8] = 7.8f, CONREAL.real_params[9] = 4.5f;
  build_angular_dimension();
  EXPECT_NEAR(CONREAL.real_params[26], 90.0f, 1e-3f);
  EXPECT_EQ(CONWRK.int_params[1] & 3, 0);
}

TEST(AngularTextGap, ADoubleCrossingOfTheLeftEdgeUsesOnlyTheLeftEdge) {
  // The circle about the origin through (4.25, 2) crosses the left edge
  // x = 4 at y = +-2.46221 and the right edge x = 4.5 at +-1.3463; the left
  // edge's two crossings give the gap.
  const float v[2] = {0, 0}, box[4] = {4.0f, -3.0f, 4.5f, 7.0f}, t[2] = {4.25f, 2.0f};
  const TextGapAngles g = angular_dim_text_gap(v, box, t);
  const float edge = std::atan2(2.46221f, 4.0f), phi = std::atan2(2.0f, 4.25f);
  EXPECT_NEAR(g.before, phi + edge, 1e-4f);
  EXPECT_NEAR(g.after, edge - phi, 1e-4f);
}

TEST(AngularTextGap, NoCrossingGivesNoGap) {
  const float v[2] = {0, 0}, box[4] = {-1, -1, 1, 1}, centre[2] = {0, 0};
  const TextGapAngles at_vertex = angular_dim_text_gap(v, box, centre);
  EXPECT_FLOAT_EQ(at_vertex.before, 0.0f);
  EXPECT_FLOAT_EQ(at_vertex.after, 0.0f);
}

// ---- Radius, diameter and angular prompting ----

class RadialPrompting : public RadialBuilder {
 protected:
  LinkRun run_at(std::int32_t kind, std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    CMDSTA.drafting_kind = kind;
    CMDSTA.drafting_code = kind == 7 ? 37 : (kind == 6 ? 35 : 36);
    CMDSTA.next_link = 93;
    return run_link(LINK_DIMENSION_PROMPTS, false);
  }
  // The arc picked: the answer of the selection links.
  void picked(std::int32_t id) {
    CMDSTA.key_status = -1;
    CMDSTA.reply = id;
    CMDSTA.pick_pending = 0;
  }
};

TEST_F(RadialPrompting, WithTheOptionMenusOffOnlyTheOriginAndCentreCrossAreAsked) {
  SYSMOD.option_menus_off = 1;
  ATTMOD.prefix_prompt = 0;
  ATTMOD.radius_indicator = 1;  // no places asked
  const std::int32_t arc = circle(0, 0, 2.5f);
  picked(arc);
  const LinkRun r = run_at(6, 30, {"4<3<]", "n"});
  EXPECT_EQ(r.reached, 93);
  EXPECT_FALSE(console_shows("Leader Tail Location"));
  EXPECT_FALSE(console_shows("Arrow From Circle Center?"));
  EXPECT_TRUE(console_shows("Add Center Cross?"));
  EXPECT_EQ(CONWRK.dim_witness, arc);
  EXPECT_EQ(CONWRK.dim_flags, 0);
  // The arc in the work view for the builder.
  EXPECT_FLOAT_EQ(CONREAL.real_params[103], 2.5f);
  // The diameter skips its arrow placement too.
  picked(arc);
  const LinkRun d = run_at(7, 30, {"4<3<]", "0<"});
  EXPECT_EQ(d.reached, 93);
  EXPECT_FALSE(console_shows("Arrow Placement"));
  EXPECT_EQ(CONWRK.dim_witness, 0);
  EXPECT_EQ(CONWRK.dim_flags, arc);
  SYSMOD.option_menus_off = 0;
}

TEST_F(RadialPrompting, TheTextModeQuestionsGiveTheFlagsWord) {
  ATTMOD.prefix_prompt = 0;
  CMDSTA.auto_dimensions = 1;  // the value is measured: the places are asked
  const std::int32_t arc = circle(0, 0, 2.5f);
  picked(arc);
  // From the text end, arrow not from the centre, the origin, 3 places, a
  // centre cross.
  const LinkRun r = run_at(6, 30, {"2", "n", "4<3<]", "3<", "y"});
  EXPECT_EQ(r.reached, 93);
  EXPECT_EQ(CONWRK.dim_flags, 1 + 2 + 0x1000);
  EXPECT_EQ(CONWRK.places, 3);
  // The diameter: from the start, arrows outside.
  picked(arc);
  const LinkRun d = run_at(7, 30, {"1", "4<3<]", "0<", "2"});
  EXPECT_EQ(d.reached, 93);
  EXPECT_EQ(CONWRK.dim_witness, 8);
}

TEST_F(RadialPrompting, InDialogModeNoTextModeQuestionIsAsked) {
  ATTMOD.prefix_prompt = 1;
  const std::int32_t arc = circle(0, 0, 2.5f);
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  picked(arc);
  ICNTL.dialog_mode = 1;
  // The dialog gives every option at once; only the text origin follows.
  const LinkRun r = run_at(6, 30, {"4<3<]"});
  ICNTL.dialog_mode = 0;
  for (const char* question :
       {"Leader Tail Location", "Arrow From Circle Center?", "Key In Prefix", "No. Places", "Add Center Cross?"})
    EXPECT_FALSE(console_shows(question)) << question;
  (void)r;
}

TEST_F(RadialPrompting, APickThatIsNoArcIsAskedForAgain) {
  const std::int32_t l = line(0, 0, 5, 0);
  picked(l);
  const LinkRun r = run_at(6, 30, {});
  EXPECT_NE(r.reached, 93);
  EXPECT_EQ(CMDSTA.step, 30);  // waiting for the next pick
}

TEST_F(RadialPrompting, TwoParallelLinesEndTheAngularCommandWithoutAnEntity) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(0, 1, 10, 1);
  CONWRK.picked[0] = a;
  picked(b);
  const LinkRun r = run_at(5, 3, {});
  EXPECT_NE(r.reached, 93);
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(RadialPrompting, BackFromTheAngularOriginReturnsToTheSecondPick) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(0, 0, 0, 10);
  CONWRK.picked[0] = a;
  picked(b);
  CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
  // The second line met: the origin form; back there and back at the mode
  // menu.
  const LinkRun r = run_at(5, 3, {"[", "["});
  EXPECT_NE(r.reached, 93);
  EXPECT_EQ(CMDSTA.step, 3);
  EXPECT_EQ(CONWRK.picked[0], a);
}

}  // namespace
