// The view windows widened when an entity's output is closed: the window of
// the view record and the layout window grow to the extents box, again
// after some other command moved them back, and whenever the box or the
// view's transform changes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/display/stroke_output.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "tests/engine/display/display_fixture.h"

namespace {

using Window = std::array<float, 4>;  // minimum x, y, maximum x, y

class ViewWindows : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    DSPSTA.redraw_all = 0;
    DSPSTA.extents_pass = 0;
    DSPSTA.extents_view = 0;  // every stored view, each through its transform
    CMDSTA.view_window_offset = 0;
    set_box({2, 3, 0}, {12, 8, 0});
    set_record_window(top_, {5, 5, 6, 6});
    set_layout_window({4, 4, 5, 5});
  }

  void set_box(std::array<float, 3> low, std::array<float, 3> high) {
    for (int k = 0; k < 3; ++k) {
      CMDSTA.extents_min[k] = low[static_cast<std::size_t>(k)];
      CMDSTA.extents_max[k] = high[static_cast<std::size_t>(k)];
    }
  }
  void set_record_window(std::int32_t view, Window w) {
    load_entity_page(VIEW_KIND, view);
    for (int k = 0; k < 4; ++k)
      set_page_real(VIEW_KIND, id_offset(view) + VIEW_WINDOW_WORD + k, w[static_cast<std::size_t>(k)]);
  }
  Window record_window(std::int32_t view) {
    load_entity_page(VIEW_KIND, view);
    Window w{};
    for (int k = 0; k < 4; ++k)
      w[static_cast<std::size_t>(k)] = page_real(VIEW_KIND, id_offset(view) + VIEW_WINDOW_WORD + k);
    return w;
  }
  static void set_layout_window(Window w) {
    VIEWST.window_min[0] = w[0];
    VIEWST.window_min[1] = w[1];
    VIEWST.window_max[0] = w[2];
    VIEWST.window_max[1] = w[3];
  }
  static Window layout_window() {
    return {VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0], VIEWST.window_max[1]};
  }
  static void close_entity() {
    const float ref[3] = {0, 0, 0};
    flush_entity_output(ref, 0);
  }
};

TEST_F(ViewWindows, ClosingAnEntityWidensTheViewAndLayoutWindowsToTheBox) {
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{2, 3, 12, 8}));
  EXPECT_EQ(layout_window(), (Window{2, 3, 12, 8}));
}

TEST_F(ViewWindows, WindowsMovedBackBetweenTwoEntitiesAreWidenedAgain) {
  close_entity();
  // As a zoom would: a window set smaller, the box left as it was; first
  // the view record's, then the layout's.
  set_record_window(top_, {5, 5, 6, 6});
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{2, 3, 12, 8}));
  set_layout_window({4, 4, 5, 5});
  close_entity();
  EXPECT_EQ(layout_window(), (Window{2, 3, 12, 8}));
}

TEST_F(ViewWindows, AGrownBoxWidensTheWindowsFurther) {
  close_entity();
  set_box({2, 3, 0}, {20, 8, 0});
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{2, 3, 20, 8}));
  EXPECT_EQ(layout_window(), (Window{2, 3, 20, 8}));
}

TEST_F(ViewWindows, AMovedViewTakesTheBoxThroughItsNewTransform) {
  close_entity();
  // The top view moved 100 units along x: the box's corners land there.
  load_entity_page(VIEW_KIND, top_);
  set_page_real(VIEW_KIND, id_offset(top_) + 9, 100.0f);
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{2, 3, 112, 8}));
  EXPECT_EQ(layout_window(), (Window{2, 3, 112, 8}));
}

TEST_F(ViewWindows, AnUnchangedBoxLeavesTheWindowsAsTheyAre) {
  close_entity();
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{2, 3, 12, 8}));
  EXPECT_EQ(layout_window(), (Window{2, 3, 12, 8}));
  EXPECT_EQ(ADCOM.page_dirty[VIEW_KIND - 1], 1);
}

TEST_F(ViewWindows, AFullRedrawWidensNothing) {
  DSPSTA.redraw_all = 1;
  close_entity();
  EXPECT_EQ(record_window(top_), (Window{5, 5, 6, 6}));
  EXPECT_EQ(layout_window(), (Window{4, 4, 5, 5}));
}

// A walk whose box grows on one side, then several, then both ends of an
// axis, shrinks (a new pass), and meets a window moved back in between:
// every view's windows after each entity are word for word those of
// widening by the whole box every time. The front view takes the box's z
// into its window's y, so a box grown in depth alone moves its window.
TEST_F(ViewWindows, WideningByWhatTheBoxGainedGivesTheWindowsOfTheWholeBox) {
  struct Step {
    std::array<float, 3> low, high;
    bool zoom_top = false;  // the top view's window set small first, as a zoom would
  };
  const Step walk[] = {
      {{2, 3, 0}, {12, 8, 0}},
      {{2, 3, 0}, {12, 8, 4}},
      {{2, 3, 0}, {12, 8, 4}},
      {{1, 3, 0}, {12, 8, 4}},
      {{1, 3, -2}, {12, 9.5f, 4}},
      {{-7, -1, -3}, {30, 9.5f, 6}},
      {{-7, -1, -3}, {30, 9.5f, 6}, true},
      {{-7, -1, -3}, {31, 9.5f, 6}},
      {{0.5f, 0.5f, 0.5f}, {1, 1, 1}},
      {{0.25f, 0.5f, 0.5f}, {1, 1, 1.5f}},
  };
  struct Windows {
    Window top, front, layout;
    bool operator==(const Windows&) const = default;
  };
  auto run = [&](bool from_scratch) {
    forget_view_widenings();
    set_record_window(top_, {5, 5, 6, 6});
    set_record_window(front_, {5, 5, 6, 6});
    set_layout_window({4, 4, 5, 5});
    std::vector<Windows> after;
    for (const Step& s : walk) {
      if (s.zoom_top) set_record_window(top_, {5, 5, 6, 6});
      set_box(s.low, s.high);
      if (from_scratch) forget_view_widenings();
      close_entity();
      after.push_back({record_window(top_), record_window(front_), layout_window()});
    }
    return after;
  };
  const std::vector<Windows> gained = run(false);
  const std::vector<Windows> whole = run(true);
  ASSERT_EQ(gained.size(), whole.size());
  for (std::size_t k = 0; k < gained.size(); ++k) {
    EXPECT_EQ(std::memcmp(&gained[k], &whole[k], sizeof(Windows)), 0) << "after entity " << k;
    EXPECT_EQ(gained[k], whole[k]) << "after entity " << k;
  }
  // Worked by hand for the top view: the box's x and y, never its z, and
  // the zoom at entity 7 widened back to the box of that entity.
  EXPECT_EQ(gained[1].top, (Window{2, 3, 12, 8}));
  EXPECT_EQ(gained[6].top, (Window{-7, -1, 30, 9.5f}));
  EXPECT_EQ(gained[9].top, (Window{-7, -1, 31, 9.5f}));
  // The front view's y moved with the box's depth alone at entity 2.
  EXPECT_NE(gained[1].front, gained[0].front);
}

}  // namespace
