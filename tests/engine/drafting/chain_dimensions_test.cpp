// Ordinate and running dimensions: the builders' kind words, texts,
// clearance and alignment, the recreation twins, and the chain prompting
// driven with console keys (one reference, measured element after measured
// element).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/ordinate_running_dimension.h"
#include "engine/drafting/text_origin.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/drafting_modals.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/drafting/drafting_command_fixture.h"

namespace {

constexpr std::int32_t LINK_ORDINATE_PROMPTS = 104;
constexpr std::int32_t LINK_RUNNING_PROMPTS = 108;
constexpr std::int32_t LINK_ORDINATE_BUILD = 107;
constexpr std::int32_t LINK_RUNNING_BUILD = 109;
constexpr std::int32_t LINK_MESSAGE = 50;

class ChainDimensions : public DraftingCommandFixture {
 protected:
  void SetUp() override {
    DraftingCommandFixture::SetUp();
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    CMDSTA.text_font = 0;
    CMDSTA.modal_bits = 0;
    SYSMOD.tol_upper = SYSMOD.tol_lower = 0.0f;
    SYSMOD.text_orientation = 0;
    SYSMOD.text_position = 0;
    SYSMOD.dim_ref_mode = 0;
    ATTMOD.prefix_len = ATTMOD.suffix_len = 0;
    ATTMOD.tol_as_limits = 0;
  }
  // The work areas of a dimension from reference (x0, y0) to the measured
  // (x1, y1) with the indicated text position (tx, ty).
  static void set_points(std::int32_t kind, float x0, float y0, float x1, float y1, float tx, float ty,
                         bool aligned = false) {
    CONWRK.dim_kind = kind;
    CONWRK.text_alignment = aligned ? 1 : 0;
    CONWRK.picked[0] = 7, CONWRK.picked[1] = 8;
    CONWRK.int_params[1] = 0;
    float* rp = CONREAL.real_params;
    rp[0] = tx, rp[1] = ty;
    rp[103] = x0, rp[104] = y0, rp[105] = x1, rp[106] = y1;
  }
  static std::string built_text() {
    std::string s(static_cast<std::size_t>(std::clamp(CONWRK.int_params[4], 0, 400)), ' ');
    std::memcpy(s.data(), &CONWRK.int_params[5], s.size());
    return s;
  }
  static std::vector<float> reals() { return {CONREAL.real_params, CONREAL.real_params + CONWRK.real_count}; }
  static std::vector<std::int32_t> ints() { return {CONWRK.int_params, CONWRK.int_params + CONWRK.int_count}; }
  std::int32_t point(float x, float y) { return store(1, {}, {x, y, 0}); }
  std::int32_t store(std::int32_t type, std::vector<std::int32_t> i, std::vector<float> r) {
    std::int32_t id = 0, status = 0;
    eu11(type, 0, static_cast<std::int32_t>(i.size()), i.data(), static_cast<std::int32_t>(r.size()), r.data(), id,
         status);
    EXPECT_EQ(status, 0);
    return id;
  }
  bool console_shows(const std::string& text) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

// ---- The builders ----

TEST_F(ChainDimensions, KindWordsAndTextsFollowTheUnitsCode) {
  struct Case {
    bool running;
    std::int32_t units;
    float tol;
    std::int32_t kind_word;
    const char* text;
  } cases[] = {
      // A length of 3: in inches with three decimals, 3 inches in feet and
      // inches, 3 feet in feet and inches; fractions without tolerance text;
      // the tolerance written with its places (no "0" before the point).
      {false, 1, 0.0f, 1, "3.000"},
      {false, 6, 0.0f, 1 | 0x84, "0'-3\""},
      {false, 5, 0.0f, 1 | 0x44, "3'-0\""},
      {false, 2, 0.01f, 1 | 4, "3"},
      {false, 1, 0.01f, 1 | 0x800, "3.000~.010"},
      {true, 9, 0.01f, 0x20 | 1 | 0x200, "3.000~.010 m"},
      {true, 1, 0.0f, 1, "3.000"},
      {true, 2, 0.0f, 4 | 1, "3"},  // units - 1 in bits 2-6
      {true, 7, 0.0f, 0x18 | 1, "3.000 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units) + (c.running ? " running" : " ordinate"));
    CMDSTA.dim_units = c.units;
    SYSMOD.tol_upper = SYSMOD.tol_lower = c.tol;
    set_points(1, 0, 0, 3, 0, 0, 2);
    if (c.running)
      build_running_dimension();
    else
      build_ordinate_dimension();
    EXPECT_EQ(CONWRK.int_params[0], c.kind_word);
    const std::string text = built_text();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(CONWRK.entity_type, c.running ? TYPE_RUNNING_DIMENSION : TYPE_ORDINATE_DIMENSION);
    EXPECT_EQ(CONWRK.real_count, c.running ? 24 : 27);
    EXPECT_EQ(CONWRK.int_count, 5 + static_cast<std::int32_t>((text.size() + 3) / 4));
    EXPECT_EQ(CONWRK.int_params[1], 7);
    EXPECT_EQ(CONWRK.int_params[2], 8);
  }
  // The fraction with a tolerance shows the fraction alone.
  CMDSTA.dim_units = 2;
  SYSMOD.tol_upper = SYSMOD.tol_lower = 0.01f;
  set_points(1, 0, 0, 3, 0, 0, 2);
  build_ordinate_dimension();
  EXPECT_EQ(built_text().find('~'), std::string::npos);
}

TEST_F(ChainDimensions, NewFractionSizesRegenerateRunningDimensionsInFractionsOnly) {
  struct Case {
    std::int32_t units;
    bool regenerated;
  } cases[] = {{1, false}, {7, false}, {2, true}, {5, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    CMDSTA.dim_units = c.units;
    set_points(1, 0, 0, 3, 0, 5, 2);
    build_running_dimension();
    EXPECT_EQ(dimension_shows_fraction_or_tolerance(TYPE_RUNNING_DIMENSION, ints(), CONWRK.real_count), c.regenerated);
  }
}

TEST_F(ChainDimensions, ReferenceWordsOfAnOrdinateDependOnTheLimitsChoice) {
  SYSMOD.dim_ref_mode = 3;
  CMDSTA.dim_decimals = 1;
  set_points(1, 0, 0, 3, 0, 0, 2);
  build_ordinate_dimension();
  EXPECT_EQ(built_text(), "(3.0)");
  ATTMOD.tol_as_limits = 1;
  set_points(1, 0, 0, 3, 0, 0, 2);
  build_ordinate_dimension();
  EXPECT_EQ(built_text(), "3.0");
}

TEST_F(ChainDimensions, AnOrdinateInDualUnitsShowsTheSecondValueInItsOwnLine) {
  CMDSTA.dim_units = 12;  // inches and millimetres
  CMDSTA.dim_decimals = 2;
  set_points(1, 0, 0, 1, 0, 0, 2);
  build_ordinate_dimension();
  EXPECT_EQ(built_text(), "1.00\x7f(25.4)\x7f");
  const std::int32_t format = CONWRK.int_params[3];
  EXPECT_NE(format & 0x100, 0);
  EXPECT_EQ((format >> 20) & 7, 2);
  EXPECT_EQ((format >> 25) & 7, 2);
}

TEST_F(ChainDimensions, TheClearanceIsAQuarterOfTheUnitsScaleOverTheModalLengthScale) {
  EXPECT_FLOAT_EQ(chain_clearance(1.0f, 1.0f), 0.25f);
  EXPECT_FLOAT_EQ(chain_clearance(25.4f, 2.0f), 3.175f);
  EXPECT_FLOAT_EQ(chain_clearance(1.0f, 0.0f), 0.25f);  // no division by zero
  // An XT text just above its point: the leader end goes p above the point
  // and the text a gap beyond it.
  struct Case {
    float units_scale, modal, leader_end;
  } cases[] = {{1.0f, 1.0f, 0.25f}, {25.4f, 2.0f, 3.175f}};
  for (const Case& c : cases) {
    CMDSTA.units_scale = c.units_scale;
    CMDSTA.drafting_scale_factor = c.modal;
    set_points(1, 0, 0, 3, 0, 0, 0.05f);
    build_ordinate_dimension();
    EXPECT_FLOAT_EQ(CONREAL.real_params[8], c.leader_end);
    EXPECT_FLOAT_EQ(CONREAL.real_params[1], c.leader_end + 0.1f);
    EXPECT_FLOAT_EQ(CONREAL.real_params[7], 3.0f);
  }
}

TEST_F(ChainDimensions, ATextTooNearItsPointIsPushedClearOnEitherSide) {
  // Clearance p 0.25, gap g 0.1, character size c 0.25; the point measured
  // at 3 (x for kind 1, y for kind 2) or at the origin for the ordinates.
  // Pushed, the witness end stands p from the point and the text keeps its
  // distance to the end.
  struct Case {
    const char* what;
    bool running;
    std::int32_t kind;
    std::pair<float, float> point, text_at;
    std::size_t end_word, text_word;
    float end, text;  // NAN: not checked
  };
  const Case cases[] = {
      {"running, right: end p right of it, text a gap on", true, 1, {3, 0}, {3.05f, 2}, 9, 0, 3.25f, 3.35f},
      {"running, left: end p and a gap left of it", true, 1, {3, 0}, {2.9f, 2}, 9, 0, 2.65f, NAN},
      {"running, far right: nothing moves", true, 1, {3, 0}, {6, 2}, 9, 0, 5.9f, 6.0f},
      {"running, above: end p above, text a gap on", true, 2, {0, 3}, {5, 3.05f}, 10, 1, 3.25f, 3.35f},
      {"running, below: end p below, text c and g under it", true, 2, {0, 3}, {5, 2.9f}, 10, 1, 2.75f, 2.4f},
      {"ordinate YT, right: end p right, text a gap on", false, 2, {0, 0}, {0.05f, 0}, 7, 0, 0.25f, 0.35f},
      {"ordinate YT, left: end p left", false, 2, {0, 0}, {-0.05f, 0}, 7, 0, -0.25f, NAN},
      {"ordinate XT, below: end p below", false, 1, {0, 0}, {0, -0.05f}, 8, 1, -0.25f, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_points(c.kind, 0, 0, c.point.first, c.point.second, c.text_at.first, c.text_at.second);
    if (c.running) {
      build_running_dimension();
    } else {
      build_ordinate_dimension();
    }
    EXPECT_NEAR(CONREAL.real_params[c.end_word], c.end, 1e-5f);
    if (!std::isnan(c.text)) {
      EXPECT_NEAR(CONREAL.real_params[c.text_word], c.text, 1e-5f);
    }
  }
}

TEST_F(ChainDimensions, AlignedOrdinatesShareTheirTextLine) {
  // XT: the second, aligned, takes the first's text y; YT the text x.
  set_points(1, 0, 0, 3, 0, 0, 2);
  build_ordinate_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 2.0f);
  set_points(1, 0, 0, 5, 0, 0, 7, true);
  build_ordinate_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 2.0f);
  EXPECT_FLOAT_EQ(CMDSTA.last_dim_line_x, 2.0f);

  set_points(2, 0, 0, 0, 3, 4, 0);
  build_ordinate_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 4.0f);
  set_points(2, 0, 0, 0, 5, 9, 0, true);
  build_ordinate_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 4.0f);
  EXPECT_FLOAT_EQ(CMDSTA.last_dim_line_y, 4.0f);
}

TEST_F(ChainDimensions, EachRunningDimensionChainsOnThePreviousDimensionLine) {
  // Horizontal: the line through the middle of the text, c/2 above its
  // origin; the aligned second keeps it.
  set_points(1, 0, 0, 3, 0, 5, 2);
  build_running_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[7], 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 2.125f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[10], 2.125f);
  set_points(1, 0, 0, 6, 0, 8, 9, true);
  build_running_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 2.125f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 2.0f);
  // Vertical, the text parallel and below the line, aligned: the line at
  // the previous vertical line's x.
  SYSMOD.text_orientation = 1;
  SYSMOD.text_position = 2;
  CMDSTA.last_dim_line_x = 4.0f;
  set_points(2, 0, 0, 0, 3, 7, 5, true);
  build_running_dimension();
  EXPECT_FLOAT_EQ(CONREAL.real_params[7], 4.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[9], 4.0f);
  EXPECT_EQ(CONWRK.int_params[3] & (7 << 16), 1 << 16 | 2 << 17);
}

TEST_F(ChainDimensions, ARunningDimensionWithASuppliedTextMeasuresNothing) {
  set_points(1, 0, 0, 3, 0, 5, 2);
  CONWRK.int_params[1] = 3;
  std::memcpy(&CONWRK.int_params[2], "ABC ", 4);
  build_running_dimension();
  EXPECT_EQ(built_text(), "ABC");
  EXPECT_NE(CONWRK.int_params[3] & static_cast<std::int32_t>(0x80000000u), 0);
  for (int k = 19; k <= 22; ++k) EXPECT_FLOAT_EQ(CONREAL.real_params[k], 0.0f) << k;
  // The ordinate builder always measures.
  set_points(1, 0, 0, 3, 0, 0, 2);
  CONWRK.int_params[1] = 3;
  build_ordinate_dimension();
  EXPECT_EQ(built_text(), "3.000");
}

TEST_F(ChainDimensions, TheOrdinateTwinPlacesItsTextByItsOwnRules) {
  CMDSTA.text_font = 0x1FF;
  set_points(1, 0, 0, 3, 0, 0, 2);
  build_ordinate_dimension();
  const std::vector<float> built = reals();
  const std::int32_t built_format = CONWRK.int_params[3];
  set_points(1, 0, 0, 3, 0, 0, 2);
  regen_ordinate_dimension();
  const std::vector<float> again = reals();
  // x_t = x1 + c/2, E.y = y_t - g; the whole font word.
  EXPECT_FLOAT_EQ(again[0], 3.125f);
  EXPECT_FLOAT_EQ(again[8], 1.9f);
  EXPECT_EQ(CONWRK.int_params[3] & 0x1FF, 0x1FF);
  EXPECT_EQ(built_format & 0x1FF, 0xFF);
  // What the table does not name is the same.
  for (int k : {1, 2, 3, 4, 5, 6, 7, 21, 24}) EXPECT_FLOAT_EQ(again[k], built[k]) << k;
  // A supplied text stays in the twin, with no measured words.
  set_points(1, 0, 0, 3, 0, 0, 2);
  CONWRK.int_params[1] = 2;
  std::memcpy(&CONWRK.int_params[2], "AB  ", 4);
  regen_ordinate_dimension();
  EXPECT_EQ(built_text(), "AB");
  for (int k = 21; k <= 24; ++k) EXPECT_FLOAT_EQ(CONREAL.real_params[k], 0.0f) << k;
}

TEST_F(ChainDimensions, TheTwinsOnAMovedFeaturePointGiveAFreshRecord) {
  // A running dimension's twin gives the builder's record at the new point.
  set_points(1, 0, 0, 4, 0, 6, 2);
  build_running_dimension();
  const std::vector<float> fresh = reals();
  const std::vector<std::int32_t> fresh_ints = ints();
  set_points(1, 0, 0, 4, 0, 6, 2);
  regen_running_dimension();
  EXPECT_EQ(reals(), fresh);
  EXPECT_EQ(ints(), fresh_ints);
  // An ordinate's twin measures and points at the new point.
  set_points(1, 0, 0, 4, 0, 0, 2);
  regen_ordinate_dimension();
  EXPECT_EQ(built_text(), "4.000");
  EXPECT_FLOAT_EQ(CONREAL.real_params[5], 4.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[7], 4.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[21], 4.0f);
}

// ---- The prompting ----

class ChainPrompting : public ChainDimensions {
 protected:
  LinkRun run_at(std::int32_t link, std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    CMDSTA.next_link = link == LINK_ORDINATE_PROMPTS ? LINK_ORDINATE_BUILD : LINK_RUNNING_BUILD;
    return run_link(link, false);
  }
  // The builder's record stored as the build link stores it.
  std::int32_t build_and_store(bool running) {
    if (running)
      build_running_dimension();
    else
      build_ordinate_dimension();
    const std::int32_t id = store(CONWRK.entity_type, ints(), reals());
    ENTHDR.adcom_last_entity = id;
    return id;
  }
};

// The steps the tests enter: the measured pick, the measured points, the
// new dimension back from the build link, the text move.
constexpr std::int32_t STEP_MEASURED_PICK = 4;
constexpr std::int32_t STEP_MEASURED_PICKED = 31;
constexpr std::int32_t STEP_MEASURED_POINTS = 34;
constexpr std::int32_t STEP_BUILT = 35;

TEST_F(ChainPrompting, ThreeMeasuredElementsAgainstOneReferenceGiveThreeDimensions) {
  const std::int32_t reference = point(0, 0);
  CMDSTA.sub_item = 1;
  CONWRK.dim_kind = 1;
  CONWRK.picked[0] = reference;
  std::vector<std::string> texts;
  for (const float x : {2.0f, 5.0f, 9.0f}) {
    CONWRK.picked[1] = point(x, 0);
    CONREAL.real_params[0] = 0, CONREAL.real_params[1] = 2;
    const LinkRun r = run_at(LINK_ORDINATE_PROMPTS, STEP_MEASURED_POINTS, {});
    ASSERT_EQ(r.reached, LINK_ORDINATE_BUILD);
    EXPECT_FLOAT_EQ(CONREAL.real_params[103], 0.0f);
    EXPECT_FLOAT_EQ(CONREAL.real_params[105], x);
    build_and_store(false);
    texts.push_back(built_text());
    // Done at the text move: the next measured element, the reference kept.
    run_at(LINK_ORDINATE_PROMPTS, STEP_BUILT, {"]"});
    EXPECT_EQ(CONWRK.picked[0], reference);
    EXPECT_EQ(CMDSTA.step, STEP_MEASURED_PICKED);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"2.000", "5.000", "9.000"}));
  EXPECT_TRUE(console_shows("Adjust Location As Necessary"));
  EXPECT_FALSE(console_shows("Reference Coordinate"));
}

TEST_F(ChainPrompting, BackAfterADimensionAsksForTheNextMeasuredElement) {
  CMDSTA.sub_item = 1;
  set_points(1, 0, 0, 2, 0, 0, 2);
  CONWRK.picked[0] = point(0, 0);
  CONWRK.picked[1] = point(2, 0);
  build_and_store(false);
  run_at(LINK_ORDINATE_PROMPTS, STEP_BUILT, {"["});
  EXPECT_EQ(CMDSTA.step, STEP_MEASURED_PICKED);
  EXPECT_TRUE(console_shows("Xt Ordinate"));
  EXPECT_FALSE(console_shows("Reference Coordinate"));
}

TEST_F(ChainPrompting, EachKindShowsItsTitleAtTheMeasuredPick) {
  struct Case {
    std::int32_t link, kind;
    const char* title;
  } cases[] = {{LINK_ORDINATE_PROMPTS, 1, "Xt Ordinate"},
               {LINK_ORDINATE_PROMPTS, 2, "Yt Ordinate"},
               {LINK_RUNNING_PROMPTS, 1, "Running Horizontal"},
               {LINK_RUNNING_PROMPTS, 2, "Running Vertical"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    point(1, 1);
    CONWRK.dim_kind = c.kind;
    run_at(c.link, STEP_MEASURED_PICK, {"]"});
    EXPECT_TRUE(console_shows(c.title));
  }
}

TEST_F(ChainPrompting, TheStartAsksForTheReferenceCoordinate) {
  point(1, 1);
  CMDSTA.sub_item = 2;
  run_at(LINK_RUNNING_PROMPTS, 1, {"]"});
  EXPECT_TRUE(console_shows("Reference Coordinate"));
  EXPECT_EQ(CONWRK.prompt_kind, TYPE_RUNNING_DIMENSION);
  EXPECT_EQ(CONWRK.dim_kind, 2);
}

TEST_F(ChainPrompting, AMeasuredPointOnTheReferenceIsRefusedAndAskedAgain) {
  const std::int32_t p = point(2, 2);
  CMDSTA.sub_item = 1;
  CONWRK.dim_kind = 1;
  CONWRK.picked[0] = p, CONWRK.picked[1] = p;
  const LinkRun r = run_at(LINK_ORDINATE_PROMPTS, STEP_MEASURED_POINTS, {});
  EXPECT_EQ(r.reached, LINK_MESSAGE);
  EXPECT_EQ(CMDSTA.option_word, 26);
  EXPECT_EQ(CMDSTA.step, STEP_MEASURED_PICK);
  EXPECT_EQ(CONWRK.picked[0], p);
}

}  // namespace
