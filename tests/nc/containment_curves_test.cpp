// The containment definition and the surfacing command run as links with
// typed answers: what declining, the Zt limits and the back key leave, a
// closed rectangle stored as picked ("Upon" with Finish) or offset by the
// rough distance ("Tanto" with Rough), and the tool radius after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "nc/block_ncstate.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_cuts.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr std::int32_t SELECTION = 4;
constexpr std::int32_t PICK_AT_CROSSHAIR = 5;  // the surface is picked at the crosshair
constexpr std::int32_t CHAIN_BUILDER = 7;
constexpr std::int32_t CHAIN_OFFSET = 53;

// The rectangle (3, 3)-(7, 7) as the chain builder leaves it.
const std::vector<float> RECTANGLE = {3, 3, 7, 3, 7, 7, 3, 7, 3, 3};

class ContainmentCurves : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    set_nc_drawing_defaults();
    NCSTATE.tool_radius = 0.25f;
    NCSTATE.offset_tol = 0.001f;
    NCSTATE.cut_form = 2;
    NCSTATE.depth = 0;
    NCSTATE.containment_step = 1;
    NCSTATE.containment_flags = 7;
    NCSTATE.pass_pending = 7;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  std::int32_t line(float x0, float y0, float x1, float y1) {
    const float r[8] = {0, 1, x0, y0, 0, x1, y1, 0};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_LINE, 0, 0, nullptr, 8, r, id, status);
    return id;
  }
  // Back from the selection with the four sides of the rectangle picked.
  void pick_rectangle() {
    const std::int32_t ids[4] = {line(3, 3, 7, 3), line(7, 3, 7, 7), line(7, 7, 3, 7), line(3, 7, 3, 3)};
    for (std::int32_t k = 1; k <= 4; ++k) *id_list_entry(6 + k) = ids[k - 1];
    CMDSTA.key_status = -1;
    CMDSTA.reply = 4;
  }
  // Back from the chain builder with the rectangle's points.
  void chain_rectangle() {
    ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, RECTANGLE));
    CMDSTA.evaluation[0] = static_cast<float>(RECTANGLE.size());
  }
  // Whether the console showed `text`, and how often.
  std::size_t shown(const std::string& text) {
    const std::vector<std::string> lines = console_lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  WorkFileAreas saved_areas_{};
};

TEST_F(ContainmentCurves, DecliningBothCurvesStoresNothingAndAsksForZt) {
  type_lines({"n", "n", "n"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  EXPECT_EQ(NCSTATE.containment_flags, 0);
  EXPECT_EQ(NCSTATE.pass_pending, 0);
  EXPECT_EQ(read_containment_directory().count, 0);
  EXPECT_EQ(shown("Zt Desired?"), 1u);
  EXPECT_EQ(shown("Initial Pt"), 0u);
  EXPECT_EQ(NCSTATE.containment_step, 1);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.25f);
}

TEST_F(ContainmentCurves, ZtLimitsDefaultToFiftyAndTheBackKeyForgetsEveryCurve) {
  type_lines({"n", "n", "y", "]"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  EXPECT_EQ(NCSTATE.containment_flags, 2);
  EXPECT_EQ(NCSTATE.pass_pending, 1);
  EXPECT_FLOAT_EQ(NCSTATE.zt_max, 50.0f);
  EXPECT_FLOAT_EQ(NCSTATE.zt_min, -50.0f);
  EXPECT_EQ(shown("Zt Minimum"), 1u);

  // A rectangle stored as picked, then the back key in the Zt form: the
  // definition starts again with nothing stored.
  type_lines({"y", "2"});
  ASSERT_EQ(run_link(164, false).reached, SELECTION);
  pick_rectangle();
  ASSERT_EQ(run_link(164, false).reached, CHAIN_BUILDER);
  chain_rectangle();
  type_lines({"0<", "1", "y", "[", "n", "n", "n"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  EXPECT_EQ(read_containment_directory().count, 0);
  EXPECT_EQ(NCSTATE.containment_flags, 0);
  EXPECT_EQ(NCSTATE.pass_pending, 0);
}

TEST_F(ContainmentCurves, UponWithFinishStoresTheClosedRectangleAsPickedWithoutASidePrompt) {
  type_lines({"y", "2"});
  ASSERT_EQ(run_link(164, false).reached, SELECTION);
  EXPECT_EQ(CMDSTA.type_mask[0], 0xF7C);  // lines, arcs, conics, splines, strings
  pick_rectangle();
  ASSERT_EQ(run_link(164, false).reached, CHAIN_BUILDER);
  EXPECT_EQ(NCSTATE.closed, 1);
  EXPECT_FLOAT_EQ(NCSTATE.cur_intol, 0.0005f);
  chain_rectangle();
  // CHIP DELTA 0: no extra pass; the closed chain ends the picking;
  // "Outside"; no Zt.
  type_lines({"0<", "2", "n"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  EXPECT_EQ(shown("Ind "), 0u);
  EXPECT_EQ(shown("Check Curve?"), 0u);
  const ContainmentDirectory d = read_containment_directory();
  ASSERT_EQ(d.count, 1);
  EXPECT_EQ(d.chains[0], (std::array<std::int32_t, 2>{4, 1}));
  EXPECT_EQ(read_containment_chain(1), RECTANGLE);
  EXPECT_EQ(NCSTATE.containment_flags, 1);
  EXPECT_EQ(NCSTATE.pass_pending, 1);
  EXPECT_EQ(NCSTATE.drive_start_side, 2 * 257);
  EXPECT_EQ(NCSTATE.check_start_side, 1);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.25f);
}

TEST_F(ContainmentCurves, TantoWithRoughOffsetsByTheRadiusAndTheRoughDistanceAndAChipDeltaAddsAPass) {
  NCSTATE.cut_form = 1;
  NCSTATE.depth = 0.05f;
  type_lines({"y", "1"});
  ASSERT_EQ(run_link(164, false).reached, SELECTION);
  pick_rectangle();
  ASSERT_EQ(run_link(164, false).reached, CHAIN_BUILDER);
  chain_rectangle();
  type_lines({"c"});
  ASSERT_EQ(run_link(164, false).reached, CHAIN_OFFSET);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.3f);  // 0.25 + 0.05
  EXPECT_EQ(shown("Ind Side at Start"), 1u);
  // Back from the offset with the rectangle grown by 0.3.
  const std::vector<float> grown = {2.7f, 2.7f, 7.3f, 2.7f, 7.3f, 7.3f, 2.7f, 7.3f, 2.7f, 2.7f};
  ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, grown));
  CONWRK.int_params[82] = 5;
  // CHIP DELTA 0.1: straight to the offset again, by 0.1.
  type_lines({"0.1<"});
  ASSERT_EQ(run_link(164, false).reached, CHAIN_OFFSET);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.1f);
  const std::vector<float> chip = {2.6f, 2.6f, 7.4f, 2.6f, 7.4f, 7.4f, 2.6f, 7.4f, 2.6f, 2.6f};
  ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, chip));
  type_lines({"1", "n"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  const ContainmentDirectory d = read_containment_directory();
  ASSERT_EQ(d.count, 2);
  EXPECT_EQ(d.chains[0], (std::array<std::int32_t, 2>{4, 1}));
  EXPECT_EQ(d.chains[1], (std::array<std::int32_t, 2>{4, 4}));
  EXPECT_EQ(read_containment_chain(1), grown);
  EXPECT_EQ(read_containment_chain(2), chip);
  EXPECT_EQ(NCSTATE.drive_start_side, 257);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.25f);
}

TEST_F(ContainmentCurves, TheBackKeyAtTheSideIndicationAsksTheCurveAgainWithTheRadiusKept) {
  type_lines({"y", "1"});
  ASSERT_EQ(run_link(164, false).reached, SELECTION);
  pick_rectangle();
  ASSERT_EQ(run_link(164, false).reached, CHAIN_BUILDER);
  chain_rectangle();
  type_lines({"[", "n", "n", "n"});
  EXPECT_EQ(run_link(164, false).reached, 160);
  EXPECT_EQ(shown("Drive Curve?"), 2u);
  EXPECT_EQ(read_containment_directory().count, 0);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.25f);
}

TEST_F(ContainmentCurves, TwoEntitiesJoinedAtOneEndAreOpenAndAtBothEndsClosed) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 4>> lines;
    std::int32_t closed;
  };
  const Case cases[] = {
      {"one line", {{0, 0, 5, 0}}, 2},
      {"two joined at one end", {{0, 0, 5, 0}, {5, 0, 5, 5}}, 2},
      {"two joined at both ends", {{0, 0, 5, 0}, {5, 0, 0, 0}}, 1},
      {"three, the last back at the first", {{0, 0, 5, 0}, {5, 0, 5, 5}, {5, 5, 0, 0}}, 1},
      {"three open", {{0, 0, 5, 0}, {5, 0, 5, 5}, {5, 5, 9, 9}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NCSTATE.containment_step = 1;
    type_lines({"y", "2"});
    ASSERT_EQ(run_link(164, false).reached, SELECTION);
    for (std::size_t k = 0; k < c.lines.size(); ++k)
      *id_list_entry(7 + static_cast<std::int32_t>(k)) =
          line(c.lines[k][0], c.lines[k][1], c.lines[k][2], c.lines[k][3]);
    CMDSTA.key_status = -1;
    CMDSTA.reply = static_cast<std::int32_t>(c.lines.size());
    ASSERT_EQ(run_link(164, false).reached, CHAIN_BUILDER);
    EXPECT_EQ(NCSTATE.closed, c.closed);
  }
}

}  // namespace

namespace {

// The surfacing command run as link 160 from a step, with typed answers.
class SurfacingCommand : public ContainmentCurves {
 protected:
  LinkRun from(std::int32_t step, std::int32_t sub_item, const std::vector<std::string>& keys) {
    CMDSTA.sub_item = sub_item;
    CMDSTA.step = step;
    type_lines(keys);
    return run_link(160, false);
  }
};

TEST_F(SurfacingCommand, FinishAsksNoRoughDistanceAndThreeAxisNoMinBite) {
  NCSTATE.depth = 0.3f;
  // Finish; the sweep limits as offered; Plunge; Straight: the surface pick.
  EXPECT_EQ(from(1, 1, {"2", "]", "1", "1"}).reached, PICK_AT_CROSSHAIR);
  EXPECT_EQ(shown("3-Axis Surfacing"), 1u);
  EXPECT_EQ(shown("Rough Dist"), 0u);
  EXPECT_EQ(shown("Min Bite"), 0u);
  EXPECT_FLOAT_EQ(NCSTATE.depth, 0.0f);
  EXPECT_FLOAT_EQ(NCSTATE.offset_tol, NCSTATE.finish_intol);
  EXPECT_EQ(CMDSTA.type_mask[1], 0x3FFC);  // types 18-29
  EXPECT_EQ(CMDSTA.type_mask[0], 0);
}

TEST_F(SurfacingCommand, FiveAxisRoughAsksTheRoughDistanceAndAMinBiteOfAQuarter) {
  EXPECT_EQ(from(1, 2, {"1", "0.02<", "]", "1", "1"}).reached, PICK_AT_CROSSHAIR);
  EXPECT_EQ(shown("5-Axis Surfacing"), 1u);
  EXPECT_EQ(shown("Min Bite"), 1u);
  EXPECT_FLOAT_EQ(NCSTATE.depth, 0.02f);
  EXPECT_FLOAT_EQ(NCSTATE.offset_tol, NCSTATE.rough_intol);
  EXPECT_FLOAT_EQ(NCSTATE.min_bite_keyed, 0.25f);
}

TEST_F(SurfacingCommand, ASweepOfZeroIsAskedAgain) {
  NCSTATE.min_sweep = 0.001f;
  NCSTATE.max_sweep = 0.05f;
  EXPECT_EQ(from(1, 1, {"2", "0<", "]", "0.002<", "]", "1", "1"}).reached, PICK_AT_CROSSHAIR);
  EXPECT_EQ(shown("Min Sweep"), 2u);
  EXPECT_FLOAT_EQ(NCSTATE.min_sweep, 0.002f);
}

TEST_F(SurfacingCommand, TheCutCountGoesToThePathWithoutTheEdgeChainsUnlessContainmentIsPending) {
  NCSTATE.cut_count = 73;
  NCSTATE.scallop_height = 0.01f;
  NCSTATE.kept_scallop = 0.01f;
  // Fewer than one cut is asked again; the count as shown is then taken.
  NCSTATE.pass_pending = 0;
  EXPECT_EQ(from(16, 1, {"0<", "]", "]"}).reached, 162);
  EXPECT_EQ(shown("No of Cuts"), 2u);
  EXPECT_EQ(NCSTATE.cut_count, 73);
  EXPECT_EQ(NCSTATE.path_substate, 1);
  EXPECT_EQ(shown("Thinking"), 1u);
  // A count typed is taken as typed.
  EXPECT_EQ(from(16, 1, {"40<", "]"}).reached, 162);
  EXPECT_EQ(NCSTATE.cut_count, 40);
  // A changed scallop height goes back to the cut spacing.
  EXPECT_EQ(from(16, 1, {"<", "0.02<", "]"}).reached, 161);
  EXPECT_EQ(CMDSTA.drafting_code, 1);
  EXPECT_EQ(CMDSTA.step, 17);
  // With containment pending, the edge chains come first.
  NCSTATE.pass_pending = 1;
  NCSTATE.kept_scallop = NCSTATE.scallop_height;
  EXPECT_EQ(from(16, 1, {"]"}).reached, 174);
}

}  // namespace
