// The drafting modals run as link 97 with console keys: "Drafting Modals"
// (sizes, ratios, scale factors, fonts, label options) and "Dimension
// Characteristics" (units, tolerances, decimal places), the regeneration of
// the dimensions that show fraction or tolerance text, and the rules behind
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/preferences_file.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/drafting_modals.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/modals/menu_setting_checks.h"

namespace {

constexpr std::int32_t LINK_DRAFTING = 97;

TEST(DraftingModalRules, RegeneratedDimensionsAreThoseShowingFractionsOrTolerances) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::vector<std::int32_t> ints;
    std::int32_t reals;
    bool qualifies;
  };
  const Case cases[] = {
      {"linear with a fraction", 32, {1, 0, 0x400}, 41, true},
      {"linear with a tolerance", 32, {1, 0, 0x800}, 41, true},
      {"plain linear", 32, {1, 0, 0}, 41, false},
      {"old short linear", 32, {1, 0, 0}, 40, true},
      {"radius with a fraction", 33, {4}, 31, true},
      {"plain radius", 33, {0}, 31, false},
      {"diameter with a tolerance", 35, {0, 0, 0x80000}, 30, true},
      {"angular", 36, {0}, 40, true},
      {"plain ordinate", 40, {1}, 27, false},
      // Running dimensions keep their units code less 1 from bit 2 on:
      // feet and inches based in feet (code 5, bit 2 clear) show a fraction,
      // inches (code 4, bit 2 set) do not.
      {"running in feet and inches", 42, {2 | ((5 - 1) << 2)}, 24, true},
      {"running in inches", 42, {2 | ((4 - 1) << 2)}, 24, false},
      {"running with a tolerance", 42, {1 | 0x200}, 24, true},
      {"a line", 2, {}, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dimension_shows_fraction_or_tolerance(c.type, c.ints, c.reals), c.qualifies);
  }
  EXPECT_EQ(regeneration_layout_mode(40), 10);
  EXPECT_EQ(regeneration_layout_mode(42), 12);
}

TEST(DraftingModalRules, AffixAnswers) {
  const std::string blanks = "   ", word = "AB ";
  EXPECT_TRUE(affix_answer({}, 16).keep);
  const AffixAnswer b = affix_answer(std::span<const char>(blanks.data(), blanks.size()), 16);
  EXPECT_FALSE(b.keep);
  EXPECT_EQ(b.length, 0);
  const AffixAnswer w = affix_answer(std::span<const char>(word.data(), word.size()), 16);
  EXPECT_EQ(w.length, 3);  // trailing blanks kept
  const std::string long_text(40, 'x');
  EXPECT_EQ(affix_answer(std::span<const char>(long_text.data(), long_text.size()), 16).length, 16);
  EXPECT_EQ(fraction_step_of_choice(1), 1);
  EXPECT_EQ(fraction_step_of_choice(3), 4);
  EXPECT_EQ(fraction_step_of_choice(6), 32);
}

TEST(DraftingModalRules, TheFontListBoxPagesNineteenNamesAndLeavesTheBoxesDisplayOff) {
  // `total` names, the last of them the boxes display; the answers given
  // page after page; the choice, and the pages asked as (first, count).
  using A = FontPageAnswer;
  const A back{A::BACK, 0}, done{A::DONE, 0};
  auto item = [](std::int32_t k) { return A{A::ITEM, k}; };
  struct Case {
    const char* name;
    std::int32_t total;
    std::vector<A> answers;
    std::int32_t chosen;
    std::vector<std::pair<std::int32_t, std::size_t>> pages;
  };
  const std::vector<Case> cases = {
      {"an item of the first page", 45, {item(3)}, 3, {{0, 19}}},
      {"an item of the second page counts from the list's start", 45, {done, item(2)}, 21, {{0, 19}, {19, 19}}},
      // 45 names: the third page holds names 39-45, the 45th left off.
      {"the last page without the boxes display", 45, {done, done, item(6)}, 44, {{0, 19}, {19, 19}, {38, 6}}},
      {"done on the short last page", 45, {done, done, done}, 0, {{0, 19}, {19, 19}, {38, 6}}},
      {"back on the first page", 45, {back}, 0, {{0, 19}}},
      {"back goes to the page before", 45, {done, back, item(1)}, 1, {{0, 19}, {19, 19}, {0, 19}}},
      {"an item beyond the page", 45, {item(20)}, 0, {{0, 19}}},
      // 20 names: the second page would hold the boxes display alone.
      {"no name left for a second page", 20, {done}, 0, {{0, 19}}},
      {"a first page that reaches the end", 19, {done}, 0, {{0, 18}}},
      {"the boxes display alone", 1, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (std::int32_t k = 1; k <= c.total; ++k) names.push_back("Font " + std::to_string(k));
    std::vector<std::pair<std::int32_t, std::size_t>> pages;
    std::size_t next = 0;
    const std::int32_t chosen =
        page_through_font_list(names, [&](std::int32_t first, std::span<const std::string> page) {
          pages.emplace_back(first, page.size());
          EXPECT_EQ(page.front(), "Font " + std::to_string(first + 1));
          return next < c.answers.size() ? c.answers[next++] : back;
        });
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(pages, c.pages);
  }
}

class DraftingModalsCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    ICNTL.sheet_request = 0;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.char_size = 0.25f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.witness_extension = 0.125f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.fraction_height = 0.75f;
    SYSMOD.fraction_spacing = 0.3f;
    SYSMOD.leader_stem_length = 0.15f;
    CMDSTA.dim_units = 1;
    CMDSTA.dim_decimals = 3;
    CMDSTA.display_precision = 3;
  }
  void TearDown() override {
    reset_preference_slots();
    CommandFixture::TearDown();
  }
  LinkRun run_at(std::int32_t item, std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.sub_item = item;
    CMDSTA.step = step;
    return run_link(LINK_DRAFTING, false);
  }
};

TEST_F(DraftingModalsCommand, ADraftingScaleFactorOfTwoHalvesTheStoredLengths) {
  const LinkRun r = run_at(1, 6, {"2<", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_FLOAT_EQ(CMDSTA.drafting_scale_factor, 2.0f);
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.125f);
  EXPECT_FLOAT_EQ(CMDSTA.arrow_size, 0.0625f);
  EXPECT_FLOAT_EQ(CMDSTA.text_dim_gap, 0.05f);
  EXPECT_FLOAT_EQ(CMDSTA.witness_gap, 0.03125f);
  EXPECT_FLOAT_EQ(CMDSTA.witness_extension, 0.0625f);
  EXPECT_FLOAT_EQ(SYSMOD.leader_stem_length, 0.075f);
  // The values shown (stored times the factor) are those of before.
  EXPECT_FLOAT_EQ(CMDSTA.char_size * CMDSTA.drafting_scale_factor, 0.25f);
  // Form 58 offers the shown size.
  const LinkRun shown = run_at(1, 2, {"]", "]"});
  EXPECT_EQ(shown.reached, 2);
  const auto lines = console_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Char Size") != std::string::npos && l.find(".25") != std::string::npos;
  })) << ::testing::PrintToString(lines);
}

TEST_F(DraftingModalsCommand, ANonNumberAtTheCharacterSizeIsAskedAgain) {
  const LinkRun r = run_at(1, 2, {"((<0.5<", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.5f);
}

TEST_F(DraftingModalsCommand, TextAndSizeAnswers) {
  struct Case {
    const char* name;
    std::int32_t step;
    std::vector<std::string> keys;
    std::int32_t reached, error;
    float aspect, downspace, stem;
  };
  const Case cases[] = {
      {"negative aspect ratio", 3, {"1.1<-1<2<]", "]"}, 2, 0, -1.0f, 2.0f, 0.15f},
      {"zero downspace", 3, {"1.1<1<0<]"}, 50, 24, 1.0f, 1.5f, 0.15f},
      {"negative stem length", 25, {"-1<"}, 50, 23, 1.0f, 1.5f, 0.15f},
      {"stem length 0.5", 25, {"0.5<", "]"}, 2, 0, 1.0f, 1.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    SYSMOD.leader_stem_length = 0.15f;
    const LinkRun r = run_at(1, c.step, c.keys);
    EXPECT_EQ(r.reached, c.reached);
    if (c.error != 0) {
      EXPECT_EQ(CMDSTA.option_word, c.error);
    }
    EXPECT_FLOAT_EQ(CMDSTA.char_ratios[1], c.aspect);
    EXPECT_FLOAT_EQ(CMDSTA.char_ratios[2], c.downspace);
    EXPECT_FLOAT_EQ(SYSMOD.leader_stem_length, c.stem);
  }
}

TEST_F(DraftingModalsCommand, DummyDisplayChosenTwiceReturnsToText) {
  SYSMOD.dummy_text_display = 0;
  // The twelfth font entry ('@') is the dummy display; each choice repaints.
  run_at(1, 8, {"@"});
  EXPECT_EQ(SYSMOD.dummy_text_display, 1);
  run_at(1, 8, {"@"});
  EXPECT_EQ(SYSMOD.dummy_text_display, 0);
}

TEST_F(DraftingModalsCommand, AFixedLabelTextPositionIsRefused) {
  PREFS.fixed[14 - 1] = 1;
  ATTMOD.label_text_position = 0;
  const LinkRun r = run_at(1, 24, {"1"});
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 33);
  EXPECT_EQ(ATTMOD.label_text_position, 0);
}

// Radius Indicator (dimensions, step 17): the first answer goes on to the
// quantity format, the others back to the menu; done keeps the setting.
TEST_F(DraftingModalsCommand, TheRadiusIndicatorAndItsQuantityFormat) {
  SYSMOD.places_position = 0;
  check_menu_settings(ATTMOD.radius_indicator, 3,
                      {
                          {"'R' before the value, then No. Places After Value", {"1", "2", "]"}, 0, 1, 2},
                          {"' R' after the value", {"3", "]"}, 2, 1, 2},
                          {"done", {"]", "]"}, 3, 0, 2},
                      },
                      [this](const std::vector<std::string>& keys) { return run_at(2, 17, keys); });
  // The quantity format, asked after the first answer only.
  EXPECT_EQ(SYSMOD.places_position, 1);
}

// The text and dimension items that set one word from their menu (items 1
// and 2): the last option chosen stores its number less the menu's base
// (the word counts from 0 where the first option is 1), marks the drawing
// changed and goes back to the menu; done keeps the setting.
TEST_F(DraftingModalsCommand, EachOneWordMenuStoresTheOptionChosen) {
  struct Item {
    const char* what;
    std::int32_t item, step;
    std::int32_t* word;
    const char* last;  // the last option's key
    std::int32_t stored;  // the word after it
  };
  const Item items[] = {
      {"Text Origin Mode", 1, 4, &CMDSTA.text_origin_mode, "4", 4},
      {"Text Justification", 1, 9, &SYSMOD.text_justification, "3", 2},
      {"Drawing Text Entry Display", 1, 21, &ATTMOD.text_entry_display, "2", 1},
      {"Angular Units", 2, 3, &SYSMOD.angle_units, "2", 1},
      {"Witness Line Control", 2, 6, &CMDSTA.witness_control, "4", 4},
      {"Text/Arrow Control", 2, 7, &CMDSTA.text_arrow_control, "4", 4},
      {"Dimension Txt Orientation", 2, 9, &SYSMOD.text_orientation, "2", 1},
      {"Dimension Txt Positioning", 2, 10, &SYSMOD.text_position, "3", 2},
      {"Dimension Type", 2, 11, &SYSMOD.dim_ref_mode, "5", 4},
      {"Decimal Point Character", 2, 15, &SYSMOD.decimal_point_char, "2", 1},
      {"Diameter Indicator", 2, 18, &ATTMOD.diameter_indicator, "3", 2},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    check_menu_settings(*item.word, 0,
                        {
                            {"the last option", {item.last, "]"}, item.stored, 1, 2},
                            {"done", {"]", "]"}, 0, 0, 2},
                        },
                        [&](const std::vector<std::string>& keys) { return run_at(item.item, item.step, keys); });
    const auto lines = console_lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(item.what) != std::string::npos; }));
  }
}

// A menu file of one of those menus gives its texts every time the menu is
// asked, not the first time only.
TEST_F(DraftingModalsCommand, AMenuFilesTextsShowEveryTimeTheMenuIsAsked) {
  const std::filesystem::path file = box_.path() / "menus.310" / "160203.mnu";
  std::filesystem::create_directories(file.parent_path());
  testsupport::write_file(file, "Angle Kind\nPlain Degrees\nDegrees And Minutes\n");
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(time);
    EXPECT_EQ(run_at(2, 3, {"2", "]"}).reached, 2);
    EXPECT_EQ(SYSMOD.angle_units, 1);
  }
  const auto lines = console_lines();
  const auto count = [&](const char* text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_GE(count("Degrees And Minutes"), 3);
  EXPECT_EQ(count("Decimal Degrees"), 0) << ::testing::PrintToString(lines);
}

TEST_F(DraftingModalsCommand, FractionsWithInchMarksAndSixteenths) {
  // "Fractions", yes to the inch marks, "16" (the third denominator).
  const LinkRun r = run_at(2, 2, {"2", "y", "3", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.dim_units, 20);
  EXPECT_EQ(SYSMOD.fraction_step, 4);
}

TEST_F(DraftingModalsCommand, TolerancesAsLimitsMakeTheUnitsDecimal) {
  CMDSTA.dim_units = 7;
  ATTMOD.tol_as_limits = 0;
  const LinkRun r = run_at(2, 5, {"0.01<0.02<]", "y", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_FLOAT_EQ(SYSMOD.tol_upper, 0.01f);
  EXPECT_FLOAT_EQ(SYSMOD.tol_lower, 0.02f);
  EXPECT_EQ(CMDSTA.dim_units, 1);
  EXPECT_EQ(ATTMOD.tol_as_limits, 1);
}

TEST_F(DraftingModalsCommand, NineDecimalPlacesStoreSixAndAskAgain) {
  const LinkRun r = run_at(2, 8, {"9<", "]", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.dim_decimals, 6);
  const LinkRun refused = run_at(2, 8, {"-1<"});
  EXPECT_EQ(refused.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 23);
}

// The third drafting length ("Witness-Ex") is also how far a centerline's
// arms reach beyond its circle: a circle of radius 2.5 gets arms 2.5 + E
// long, for the dimensions that measure to them and for the extents.
TEST_F(DraftingModalsCommand, TheWitnessExtensionKeyedIsTheReachOfACenterlinesArms) {
  const LinkRun r = run_at(2, 14, {"0.1<0.0625<0.3<]", "]"});
  EXPECT_EQ(r.reached, 82);  // the views are drawn again with the new lengths
  ASSERT_FLOAT_EQ(CMDSTA.witness_extension, 0.3f);
  const std::int32_t ints[2] = {1, 0};
  const float reals[6] = {0, 1, 2, 2.5f, 0, 0};  // depth, centre (1, 2), radius 2.5, angle 0
  std::int32_t id = 0, status = 0;
  eu11(TYPE_CENTRE_MARK, 1, 2, ints, 6, reals, id, status);
  ASSERT_GT(id, 0);
  // The four arm ends, counter-clockwise from +x.
  const float ends[4][2] = {{3.8f, 2}, {1, 4.8f}, {-1.8f, 2}, {1, -0.8f}};
  for (int t = 0; t < 4; ++t) {
    float out[6] = {};
    evcur(-2, id, static_cast<float>(t), out);
    EXPECT_NEAR(out[0], ends[t][0], 1e-5f) << "arm " << t;
    EXPECT_NEAR(out[1], ends[t][1], 1e-5f) << "arm " << t;
  }
  // The extents point of a centerline: centre - radius + E on both axes.
  float corner[2] = {};
  gm33(1, &id, corner);
  EXPECT_NEAR(corner[0], 1 - 2.5f + 0.3f, 1e-5f);
  EXPECT_NEAR(corner[1], 2 - 2.5f + 0.3f, 1e-5f);
}

// ---- The regeneration after the fraction and tolerance settings change ----

class DraftingRegeneration : public DraftingModalsCommand {
 protected:
  // A linear dimension of 41 reals with flags `flags`.
  std::int32_t linear(std::int32_t flags, float x) {
    std::vector<std::int32_t> ints = {1, 0, flags, 0, 1, 0x20202035};
    std::vector<float> reals(41, 0.0f);
    reals[0] = x, reals[1] = 2;
    std::int32_t id = 0, status = 0;
    eu11(32, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 41, reals.data(), id, status);
    EXPECT_EQ(status, 0);
    return id;
  }
};

TEST_F(DraftingRegeneration, OnlyTheDimensionShowingAFractionIsErasedAndLaidOutAgain) {
  const std::int32_t fraction = linear(0x400, 3.0f);
  const std::int32_t plain = linear(0, 7.0f);
  ASSERT_NE(fraction, plain);
  // New sizes 0.5 and 0.3: the first dimension is drawn in the erase colour
  // with the old sizes by its display pass ...
  const LinkRun erase = run_at(1, 15, {"0.5<0.3<]"});
  EXPECT_NE(erase.reached, 2);
  EXPECT_NE(erase.reached, 99);
  EXPECT_EQ(CMDSTA.step, 18);
  EXPECT_EQ(SYSMOD.highlight_mode, 1);
  EXPECT_FLOAT_EQ(CMDSTA.fraction_height, 0.75f);
  EXPECT_EQ(CMDSTA.pass_return, 1);
  // ... which comes back at step 18: link 99 lays it out with the new ones.
  const LinkRun lay_out = run_at(1, 18, {});
  EXPECT_EQ(lay_out.reached, 99);
  EXPECT_EQ(CONWRK.layout_entity, fraction);
  EXPECT_EQ(CONWRK.layout_mode, 2);
  EXPECT_EQ(CONWRK.text_step, 1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 3.0f);
  EXPECT_FLOAT_EQ(CMDSTA.fraction_height, 0.5f);
  EXPECT_FLOAT_EQ(SYSMOD.fraction_spacing, 0.3f);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
  EXPECT_EQ(CMDSTA.step, 17);
  // Back at step 17 nothing is left: the main menu, which ']' leaves.
  const LinkRun done = run_at(1, 17, {"]"});
  EXPECT_EQ(done.reached, 2);
}

}  // namespace
