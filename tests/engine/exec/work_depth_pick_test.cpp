// The work depth taken from a picked point or entity (link 9, "Change Depth"),
// the pick made by the real selection links at the crosshair.
// The top view is shown at 10 pixels a unit, model origin at pixel (100, 100).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_set.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/engine/select/select_fixture.h"

namespace {

constexpr std::int32_t BACK_FROM_DEPTH = 200;  // the link the depth returns to

std::int32_t back_reached = 0;
void back_from_depth() {
  ++back_reached;
  clink(LINK_END);
}
// The redraw after a new depth is not under test: it stops on arrival.
std::int32_t redraw_reached = 0;
void redraw_pass() {
  ++redraw_reached;
  clink(LINK_END);
}

class WorkDepthPick : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    start_selection_request_words();
    CMDSTA.pick_exclude = 0;
    CMDSTA.drafting_code = 0;
    SYSMOD.pick_members_only = 0;
    SYSMOD.position_key = 0;
    SYSMOD.pick_preset = 0;
    SYSMOD.pick_resume = 0;
    ATTMOD.grid_snap_mode = 0;
    ATTMOD.implicit_point_mode = 0;
    keep_link(BACK_FROM_DEPTH);
    set_link_entry(BACK_FROM_DEPTH, back_from_depth);
    keep_link(LINK_PASS_R);
    set_link_entry(LINK_PASS_R, redraw_pass);
    back_reached = 0;
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    (void)units::close_unit(5);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
    SelectFixture::TearDown();
  }

  // Runs "Change Depth" with the console typing `keys` (one line each) and
  // the cursor at the pixel of top-view point (x, y).
  void change_depth(const std::vector<std::string>& keys, float x, float y) {
    ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", keys));
    const ShownMarker p = pixel_of(x, y);
    put_cursor(p.x, p.y);
    eg01();
    CMDSTA.view_return_link = BACK_FROM_DEPTH;
    CMDSTA.zoom_step = 8;
    back_reached = 0;
    redraw_reached = 0;
    clink(LINK_ZOOM_DEPTH);
  }

  testsupport::TempDir box_;
};

TEST_F(WorkDepthPick, ThePickedEntitySetsTheWorkDepth) {
  // A point at depth 2.5 and a line from depth 1 to depth 3 (mid-depth 2).
  make_curve({TYPE_POINT, 0, 0, {}, {8, 0, 2.5f}});
  make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 5, 1, 10, 5, 3}});
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    float x, y;
    float depth;
  };
  const Case cases[] = {
      {"Depth Of A Point", {"2", "c"}, 8, 0.2f, 2.5f},
      {"Depth Of An Entity", {"3", "c"}, 4, 5.2f, 2.0f},
      {"a point's depth takes the point though the line is nearer", {"2", "c"}, 8, 3.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMDSTA.work_depth = -7.0f;
    change_depth(c.keys, c.x, c.y);
    // Back to the saved link, or on through the redraw of the new depth.
    EXPECT_EQ(back_reached + redraw_reached, 1);
    EXPECT_FLOAT_EQ(CMDSTA.work_depth, c.depth);
    // A later entry of the link starts at the zoom, not at the pick.
    EXPECT_EQ(CMDSTA.zoom_step, 1);
  }
}

TEST_F(WorkDepthPick, WithTwoViewsShownAFlatEntityGivesTheDepthItStores) {
  // A circle of radius 1 drawn in the rear view (x and depth turned round)
  // at depth 3: in the top view it lies at depth -3, centred on (4, 5).
  const std::int32_t rear = make_view({-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0});
  make_curve({TYPE_ARC, 0, rear, {}, {0, 6.2831853f, -4, 5, 3, 1}});
  struct Case {
    std::int32_t views;
    float depth;
  };
  // One view: the mid-depth of the ends in the top view; two: the stored
  // depth, since the view a pick is seen in need not be the current one.
  const Case cases[] = {{1, -3.0f}, {2, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.views);
    VIEWST.view_count = c.views;
    // The second entry (5 words each) shows the top view too, in the same box.
    std::copy_n(VIEWST.view_table, 5, VIEWST.view_table + 5);
    CMDSTA.work_depth = -7.0f;
    change_depth({"3", "c"}, 4, 6);
    EXPECT_EQ(back_reached + redraw_reached, 1);
    EXPECT_FLOAT_EQ(CMDSTA.work_depth, c.depth);
  }
}

}  // namespace
