// The numbered forms the display, depth and surface items key in from the
// console: the work view by number, the work depth, and the four surface
// path counts. Each answer is typed as a user would ("<" is Enter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr std::int32_t SURFACE_CURVE_ITEMS = 121;  // the surface curve items' link

class KeyedForms : public CommandFixture {
 protected:
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(KeyedForms, TheWorkViewIsKeyedByNumberUntilTheNumberIsAView) {
  while (VIEWST.defined_views < 3) add_view();
  std::int32_t first = 0;
  view_number_to_id(1, first);
  struct Case {
    std::vector<std::string> keys;
    std::int32_t number;  // the work view's number afterwards
  };
  const Case cases[] = {
      {{"2<"}, 2},
      {{"3<"}, 3},
      // Out of range: asked again.
      {{"9<", "2<"}, 2},
      {{"0<", "3<"}, 3},
      // Back leaves the work view.
      {{"["}, 1},
      {{"9<", "["}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    VIEWST.work_view = first;
    CMDSTA.sub_item = 11;
    type_lines(c.keys);
    run_link(LINK_BLANK_DELETE, false);
    std::int32_t number = 0;
    view_id_to_number(VIEWST.work_view, number);
    EXPECT_EQ(number, c.number);
  }
  EXPECT_TRUE(shown("View No."));
}

// View Vectors: the answer sets the axes setting in the three words that
// read it (the display passes, the axes symbol and the drag commands), and
// leaves the other bits of those words alone.
TEST_F(KeyedForms, ViewVectorsSetsTheAxesSettingInEveryWordThatReadsIt) {
  struct Case {
    std::vector<std::string> keys;
    std::int32_t mode;  // the low two bits afterwards
  };
  const Case cases[] = {
      {{"1"}, 0},
      {{"2"}, 1},
      {{"3"}, 2},
      // Back keeps the setting.
      {{"["}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    CMDSTA.vector_display = 3;
    CMDSTA.axes_mode = 3;
    CMDSTA.mode_bits = 0x40 | 3;
    CMDSTA.sub_item = 7;
    type_lines(c.keys);
    run_link(LINK_BLANK_DELETE, false);
    EXPECT_EQ(CMDSTA.vector_display, c.mode);
    EXPECT_EQ(CMDSTA.axes_mode, c.mode);
    EXPECT_EQ(CMDSTA.mode_bits, 0x40 | c.mode);
  }
  EXPECT_TRUE(shown("View Vectors"));
}

TEST_F(KeyedForms, TheKeyedDepthBecomesTheWorkDepth) {
  constexpr std::int32_t BACK = 200;  // the link the depth returns to
  struct Case {
    std::vector<std::string> keys;
    float depth;
  };
  const Case cases[] = {
      {{"4.5<"}, 4.5f},
      {{"-2<"}, -2.0f},
      {{"2*3<"}, 6.0f},
      // Not a number: asked again.
      {{"deep<", "1.25<"}, 1.25f},
      // Back keeps the depth.
      {{"["}, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    CMDSTA.work_depth = 7.0f;
    CMDSTA.view_return_link = BACK;
    CMDSTA.zoom_step = 6;
    type_lines(c.keys);
    const LinkRun r = run_link(LINK_ZOOM_DEPTH, false);
    // A new depth goes on through the redraw, back straight to the link.
    EXPECT_EQ(r.reached, c.depth == 7.0f ? BACK : LINK_PASS_R);
    EXPECT_FLOAT_EQ(CMDSTA.work_depth, c.depth);
    // A later entry starts at the zoom, not at the depth.
    EXPECT_EQ(CMDSTA.zoom_step, 1);
  }
  EXPECT_TRUE(shown("Depth"));
}

TEST_F(KeyedForms, SurfacePathCountsAreKeyedAndKeptAtLeastTwo) {
  struct Case {
    std::vector<std::string> keys;
    std::int32_t counts[4];
  };
  // The four fields show their values: each is offered in turn, Enter ("<")
  // keeps a value, "]" ends the form; the modify question is answered no.
  const Case cases[] = {
      {{"5<", "6<", "7<", "8<", "]", "n"}, {5, 6, 7, 8}},
      {{"<", "1<", "<", "0<", "]", "n"}, {4, 2, 4, 2}},
      {{"[", "n"}, {4, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    std::fill(std::begin(CMDSTA.surface_path_counts), std::end(CMDSTA.surface_path_counts), 4);
    CMDSTA.sub_item = 6;
    type_lines(c.keys);
    run_link(SURFACE_CURVE_ITEMS, false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CMDSTA.surface_path_counts[i], c.counts[i]) << i;
  }
  EXPECT_TRUE(shown("No.U-Paths"));
}

}  // namespace
