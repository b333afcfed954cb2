// The start-point and tool-axis definition: the questions each operation
// asks, the FROM and RAPTO points by each way, the axis, the status it ends
// with, and its "Choose Point" selection resumed by the NC menu page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_viewst.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr std::int32_t NC_GROUP = 58;

class StartPoint : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL.dialog_mode = 0;
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    VIEWST.current_view = VIEWST.model_view = add_view();
    const float identity[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    std::copy(identity, identity + 4, VIEWST.pixel_to_view);
    set_nc_drawing_defaults();
    NCSTATE.definition_pending = 0;
  }
  // The definition for operation item `item` with the keys given.
  void define(std::int32_t item, const std::vector<std::string>& keys) {
    CMDSTA.sub_item = item;
    CMDSTA.step = 1;
    type_lines(keys);
    run_as_link(
        201, [] { define_nc_from_point(); }, false);
  }
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  static void expect_point(const float* p, std::vector<float> want) {
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_FLOAT_EQ(p[k], want[k]) << k;
  }
};

TEST_F(StartPoint, FiveAxisEndCuttingAsksNoAxisQuestionAndTakesSixFieldPoints) {
  define(6, {"y", "1<2<3<0<0<1<", "]", "y", "4<5<6<0<1<0<", "]"});
  EXPECT_FALSE(shown("Multax Output Desired?"));
  EXPECT_TRUE(shown("From K"));
  EXPECT_TRUE(shown("Rapto K"));
  EXPECT_EQ(NCSTATE.multax, 2);  // surface normals
  EXPECT_EQ(NCSTATE.from_wanted, 1);
  EXPECT_EQ(NCSTATE.rapto_wanted, 1);
  expect_point(NCSTATE.from_point, {1, 2, 3, 0, 0, 1});
  expect_point(NCSTATE.rapto_point, {4, 5, 6, 0, 1, 0});
  EXPECT_LT(CMDSTA.key_status, 0);
}

TEST_F(StartPoint, PointToPointWantsBothPointsWithoutAskingAndTakesThreeFields) {
  define(2, {"n", "2", "1<2<3<", "]", "2", "4<5<6<", "]"});
  EXPECT_FALSE(shown("\" Desired?"));
  EXPECT_FALSE(shown("From I"));
  EXPECT_EQ(NCSTATE.from_wanted, 1);
  EXPECT_EQ(NCSTATE.rapto_wanted, 1);
  expect_point(NCSTATE.from_point, {1, 2, 3, 0, 0, 1});
  expect_point(NCSTATE.rapto_point, {4, 5, 6, 0, 0, 1});
}

TEST_F(StartPoint, NoMultaxGivesMultaxZeroAndTheViewNormalAsAxis) {
  // A front view: its third rotation row, the normal, is (0, -1, 0).
  const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
  std::int32_t id = 0, offset = 0;
  store_view_record(front, VIEWST.defined_views, id, offset, VIEWST.defined_views);
  VIEWST.current_view = id;
  NCSTATE.from_wanted = NCSTATE.rapto_wanted = 1;
  define(3, {"n", "n", "n"});
  EXPECT_EQ(NCSTATE.multax, 0);
  expect_point(NCSTATE.tool_axis, {0, -1, 0});
  expect_point(NCSTATE.from_point + 3, {0, 0, 1});  // the set points keep +Z
  EXPECT_EQ(NCSTATE.from_wanted, 0);
  EXPECT_EQ(NCSTATE.rapto_wanted, 0);
  EXPECT_LT(CMDSTA.key_status, 0);
  // Yes and a keyed axis; yes and an automatic view normal.
  define(3, {"y", "1", "0<1<0<", "]", "n", "n"});
  EXPECT_EQ(NCSTATE.multax, 1);
  expect_point(NCSTATE.tool_axis, {0, 1, 0});
  define(3, {"y", "2", "2", "n", "n"});
  EXPECT_EQ(NCSTATE.multax, 2);
  expect_point(NCSTATE.tool_axis, {0, -1, 0});
}

TEST_F(StartPoint, TheDoneKeyAtTheFromOrRaptoListEndsWithStatusZero) {
  define(3, {"n", "y", "]"});
  EXPECT_EQ(CMDSTA.key_status, 0);
  define(3, {"n", "n", "y", "]"});
  EXPECT_EQ(CMDSTA.key_status, 0);
  // Back at the FROM list asks the FROM question again.
  define(3, {"n", "y", "[", "n", "n"});
  EXPECT_LT(CMDSTA.key_status, 0);
  EXPECT_EQ(NCSTATE.from_wanted, 0);
}

TEST_F(StartPoint, ACrosshairFromPointTakesTheRetractPlaneAsItsHeight) {
  CMDSTA.work_depth = 2.0f;
  NCSTATE.retract_plane = 4.5f;
  define(3, {"n", "y", "1", "C", "n"});
  EXPECT_FLOAT_EQ(NCSTATE.from_point[2], 4.5f);
  EXPECT_EQ(NCSTATE.from_wanted, 1);
}

TEST_F(StartPoint, AChosenPointComesBackThroughThePageWhichGoesOnWithTheItem) {
  const std::int32_t point = create(1, {}, {1.5f, 2.5f, 3.5f});
  // The page (link 89, group 58): "Profile" (3), no axis, FROM wanted,
  // Choose Point: the selection goes out.
  CMDSTA.menu_group = NC_GROUP;
  type_lines({"3", "n", "y", "3"});
  LinkRun r = run_link(89, false);
  EXPECT_NE(r.reached, 157);
  EXPECT_EQ(NCSTATE.definition_pending, 1);
  EXPECT_EQ(CMDSTA.type_mask[0], 2);  // points only
  // The selection comes back to the page with the point: the definition
  // takes it, asks the RAPTO question and the page goes on with "Profile".
  CMDSTA.key_status = -1;
  CMDSTA.reply = point;
  type_lines({"n"});
  r = run_link(89, false);
  EXPECT_EQ(r.reached, 157);
  EXPECT_EQ(CMDSTA.sub_item, 1);
  EXPECT_EQ(CMDSTA.next_link, 158);
  EXPECT_EQ(NCSTATE.definition_pending, 0);
  expect_point(NCSTATE.from_point, {1.5f, 2.5f, 3.5f});
  // Without a pending definition, the page coming back shows itself.
  type_lines({"["});
  run_link(89, false);
  EXPECT_EQ(NCSTATE.definition_pending, 0);
}

TEST_F(StartPoint, ArrivingAtThePageDropsADefinitionLeftPendingAndStartsAfresh) {
  NCSTATE.definition_pending = 1;
  NCSTATE.definition_item = 3;
  NCSTATE.from_wanted = 1;
  CMDSTA.step = 10;
  CMDSTA.menu_group = 57;  // Additional Applications: "N/C Machining" (6)
  type_lines({"6", "n", "n", "n", "["});
  run_link(89, false);
  EXPECT_EQ(NCSTATE.definition_pending, 0);
  EXPECT_EQ(NCSTATE.from_wanted, 0);  // asked again, and answered no
  EXPECT_TRUE(shown("Multax Output Desired?"));
}

}  // namespace
