// The repaint of all views, seen through what it asks its device for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/display/block_dspscr.h"
#include "engine/store/entity_read.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "tests/engine/views/views_fixture.h"

namespace {

class ViewRepaint : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    CMDSTA.output_target = 1;
    CMDSTA.redraw_request = 0;
    DSPSTA.boxes_valid = 1;
  }
  // A layout of the top view (entry 1) and the front view (entry 2).
  void two_views() {
    VIEWST.view_table[0] = top_;
    VIEWST.view_table[5] = front_;
    for (int k = 1; k <= 4; ++k) {
      VIEWST.view_table[k] = 10 * k;
      VIEWST.view_table[5 + k] = 500 + 10 * k;
    }
    VIEWST.view_count = 2;
  }
};

TEST_F(ViewRepaint, TheRedrawRequestDecidesWhetherTheWaitRepaints) {
  make_line();
  struct Case {
    std::int32_t request;
    bool repaints;
    std::int32_t after;
  };
  const Case cases[] = {{0, true, 0}, {-1, true, 0}, {-2, true, 0}, {1, false, 2}, {3, false, 4}, {-3, false, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    device_.calls.clear();
    ICNTL.walk_done = 0;
    CMDSTA.redraw_request = c.request;
    repaint_views_step();
    EXPECT_EQ(!device_.calls.empty(), c.repaints);
    EXPECT_EQ(CMDSTA.redraw_request, c.after);
    EXPECT_EQ(ICNTL.walk_done, 1);
  }
}

TEST_F(ViewRepaint, EveryViewOfTheLayoutIsWalkedWithItsOwnMapping) {
  two_views();
  VIEWST.screen_scale = 10.0f;
  VIEWST.view_pan[2] = 4.0f;
  const std::int32_t line = make_line();
  repaint_all_views();
  ASSERT_EQ(device_.calls.size(), 2u);
  EXPECT_EQ(device_.calls[0].pass_view, 1);
  EXPECT_EQ(device_.calls[1].pass_view, 2);
  EXPECT_EQ(device_.calls[0].id, line);
  // Top: rows (10, 0, 0, 0) and (0, 10, 0, 0); front: (10, 0, 0, 40) and
  // (0, 0, 10, 0).
  const std::array<float, 8> top = {10, 0, 0, 0, 0, 10, 0, 0};
  const std::array<float, 8> front = {10, 0, 0, 40, 0, 0, 10, 0};
  EXPECT_EQ(device_.calls[0].world_to_pixel, top);
  EXPECT_EQ(device_.calls[1].world_to_pixel, front);
  EXPECT_EQ(CMDSTA.pass_link, 0);
  EXPECT_EQ(CMDSTA.zclip_on, 0);
}

TEST_F(ViewRepaint, EachTypeGoesToTheRoutineOfItsPass) {
  struct Case {
    std::vector<std::int32_t> types;
    RepaintRoutine routine;
    std::int32_t pass;
  };
  const Case cases[] = {
      {{1, 8, 11}, RepaintRoutine::PASS_ENTITY, 82},
      {{2}, RepaintRoutine::LINE, 0},
      {{3}, RepaintRoutine::ARC, 0},
      {{4, 5, 12, 13}, RepaintRoutine::PASS_ENTITY, 83},
      {{32, 35}, RepaintRoutine::PASS_ENTITY, 115},
      {{33, 34, 37, 40, 41, 42, 43}, RepaintRoutine::PASS_ENTITY, 116},
      {{36}, RepaintRoutine::PASS_ENTITY, 117},
      {{38, 39}, RepaintRoutine::PASS_ENTITY, 119},
      {{7, 9, 10, 18, 19, 24, 29, 30, 44, 48}, RepaintRoutine::PASS_ENTITY, 147},
      {{6, 14, 15, 16, 17, 31, 49, 50, 0, -1}, RepaintRoutine::NONE, 0},
  };
  for (const Case& c : cases) {
    for (std::int32_t type : c.types) {
      SCOPED_TRACE("type " + std::to_string(type));
      std::int32_t pass = -9;
      EXPECT_EQ(repaint_routine_of_type(type, pass), c.routine);
      EXPECT_EQ(pass, c.pass);
    }
  }
}

TEST_F(ViewRepaint, TypesWithoutARoutineAreNeverDrawnWhateverThePassTable) {
  device_.pass_everything_to = 82;
  std::vector<std::int32_t> drawn;
  for (std::int32_t type : {6, 14, 15, 16, 17, 31, 49, 1}) {
    const std::int32_t id = make_entity({type, {}, {0, 0, 0}});
    if (type == 1) drawn.push_back(id);
  }
  repaint_all_views();
  EXPECT_EQ(device_.drawn_ids(), drawn);
}

// The walk asks the device's pass of a type once a repaint: a pass table
// changed between repaints is the next repaint's.
TEST_F(ViewRepaint, EachRepaintAsksThePassTableAfresh) {
  const std::int32_t line = make_line();
  const std::int32_t point = make_point();
  device_.pass_everything_to = 2;  // nothing drawn
  repaint_all_views();
  EXPECT_TRUE(device_.calls.empty());
  device_.calls.clear();
  device_.pass_everything_to = 0;
  repaint_all_views();
  ASSERT_EQ(device_.drawn_ids(), (std::vector<std::int32_t>{line, point}));
  EXPECT_EQ(device_.calls[1].kind, RepaintCall::PASS_ENTITY);
  EXPECT_EQ(device_.calls[1].pass_link, 82);
}

TEST_F(ViewRepaint, BlankedSubordinateAndUndrawnTypesAreSkipped) {
  const std::int32_t shown = make_point();
  make_point(1 << 2);  // header word 2 bit 18: blanked
  make_point(1 << 6);  // bit 22: subordinate
  make_entity({60, {}, {0}});  // outside 1-49
  repaint_all_views();
  EXPECT_EQ(device_.drawn_ids(), std::vector<std::int32_t>{shown});
}

TEST_F(ViewRepaint, PlotOutputMakesOnePassPerPenAndOneForFills) {
  struct Case {
    std::int32_t fill_order;
    std::int32_t passes;
    std::vector<std::int32_t> pens;  // -1 the fill pass
  };
  const Case cases[] = {{1, 3, {1, 3, 7}}, {0, 3, {1, 3, 7}}, {2, 4, {-1, 1, 3, 7}}, {3, 4, {1, 3, 7, -1}}};
  std::int32_t used[16] = {};
  used[1] = used[3] = used[7] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("fill order " + std::to_string(c.fill_order));
    const PenPasses p = plot_pen_passes(used, c.fill_order);
    ASSERT_EQ(p.count, c.passes);
    for (std::int32_t k = 0; k < p.count; ++k) EXPECT_EQ(p.pass[k], c.pens[static_cast<std::size_t>(k)]);
  }
  const std::int32_t none[16] = {};
  EXPECT_EQ(plot_pen_passes(none, 1).count, 1);
}

TEST_F(ViewRepaint, APlotDrawsEachEntityInThePassOfItsPen) {
  const std::int32_t on7 = make_line(7);
  const std::int32_t on1 = make_line(1);
  const std::int32_t on3 = make_line(3);
  CMDSTA.output_target = 2;
  SYSMOD.device = 0;
  ICNTL.plot_scratch_file = 0;
  for (std::int32_t order : {1, 3}) {
    SCOPED_TRACE("fill order " + std::to_string(order));
    device_.calls.clear();
    device_.registers = 0;
    ICNTL.hatch_output_order = order;
    repaint_all_views();
    EXPECT_EQ(device_.registers, order == 1 ? 3 : 4);
    EXPECT_EQ(device_.drawn_ids(), (std::vector<std::int32_t>{on1, on3, on7}));
  }
}

TEST_F(ViewRepaint, AnAbortAfterFortyEntitiesLeavesTheMappingAsItWas) {
  two_views();
  ICNTL.no_display = 0;
  for (int k = 0; k < 50; ++k) make_point();
  VIEWST.scale = 3.5f;
  VIEWST.zoom = 1.25f;
  VIEWST.screen_scale = 4.375f;
  VIEWST.window_min[0] = -2.0f;
  VIEWST.window_max[1] = 8.0f;
  VIEWST.view_pan[2] = 6.0f;
  VIEWST.world_to_pixel[3] = 123.0f;
  set_area(1, 2, 700, 500);
  const ViewstBlock before = VIEWST;
  device_.abort_at_poll = 2;  // the poll at the 40th entity
  DSPSTA.rebuild_display_list = 0;
  repaint_all_views();
  EXPECT_EQ(device_.calls.size(), 39u);
  EXPECT_EQ(std::memcmp(&VIEWST.scale, &before.scale, 34 * 4), 0);
  EXPECT_EQ(std::memcmp(VIEWST.view_pan, before.view_pan, sizeof before.view_pan), 0);
  EXPECT_EQ(VIEWST.screen_min[0], 1);
  EXPECT_EQ(VIEWST.screen_min[1], 2);
  EXPECT_EQ(VIEWST.screen_max[0], 700);
  EXPECT_EQ(VIEWST.screen_max[1], 500);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
  EXPECT_EQ(ICNTL.redraw_aborted, 1);
  EXPECT_EQ(device_.registers, device_.unregisters);
  EXPECT_EQ(CMDSTA.zclip_on, 0);
}

// The walk reads each entity's header where it found it on its page, unless
// the poll (or a draw) made another header page resident in between: lines
// fill the first page, points the last, and the poll and every draw bring
// the last page in.
TEST_F(ViewRepaint, EntitiesAreReadAfterThePollOrADrawBroughtInAnotherHeaderPage) {
  ICNTL.no_display = 0;
  std::vector<std::int32_t> lines, points;
  for (int k = 0; k < 200; ++k) lines.push_back(make_line());
  for (int k = 0; k < 250; ++k) points.push_back(make_point());
  ASSERT_EQ(id_page(lines.front()), 1);
  ASSERT_GT(id_page(points.back()), id_page(lines.back()));
  const std::int32_t other_page = points.back();
  device_.on_poll = [&] { eu02(other_page); };
  std::vector<std::int32_t> real_offsets;  // as each draw found them
  device_.on_draw = [&](std::int32_t) {
    real_offsets.push_back(ENTHDR.real_offset);
    eu02(other_page);
  };
  repaint_all_views();
  ASSERT_EQ(device_.calls.size(), lines.size() + points.size());
  ASSERT_EQ(real_offsets.size(), device_.calls.size());
  for (std::size_t k = 0; k < device_.calls.size(); ++k) {
    const RepaintCall& c = device_.calls[k];
    SCOPED_TRACE("entity " + std::to_string(k));
    if (k < lines.size()) {
      EXPECT_EQ(c.id, lines[k]);
      ASSERT_EQ(c.kind, RepaintCall::LINE);
      // The general line routine gets the line's real data located.
      const std::int32_t found = real_offsets[k];
      eu04(c.id);
      EXPECT_EQ(found, ENTHDR.real_offset);
    } else {
      EXPECT_EQ(c.id, points[k - lines.size()]);
      EXPECT_EQ(c.kind, RepaintCall::PASS_ENTITY);
      EXPECT_EQ(c.pass_link, 82);
    }
  }
  EXPECT_GE(device_.polls, 20);
}

TEST_F(ViewRepaint, ACompleteScreenRepaintClearsTheRebuildRequestAndAStopKeepsIt) {
  make_line();
  for (std::int32_t stop : {0, 1}) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    ICNTL.stop_repaint = stop;
    DSPSTA.rebuild_display_list = 1;
    device_.calls.clear();
    repaint_all_views();
    EXPECT_EQ(device_.calls.empty(), stop == 1);
    EXPECT_EQ(DSPSTA.rebuild_display_list, stop);
    EXPECT_EQ(ICNTL.stop_repaint, 0);
  }
}

TEST_F(ViewRepaint, ACollectingPassMeasuresOnlyTheActiveView) {
  two_views();
  for (int k = 3; k <= 4; ++k) VIEWST.view_table[5 * (k - 1)] = views_[static_cast<std::size_t>(k)];
  VIEWST.view_count = 4;
  VIEWST.active_slot = 3;
  make_line();
  DSPSTA.extents_pass = 1;
  SYSMOD.extents_started = 0;
  repaint_all_views();
  ASSERT_EQ(device_.calls.size(), 1u);
  EXPECT_EQ(device_.calls[0].pass_view, 3);
  // The box was reset for the series, and the close allows the next reset.
  EXPECT_FLOAT_EQ(CMDSTA.extents_min[0], 1e12f);
  EXPECT_FLOAT_EQ(CMDSTA.extents_max[2], -1e12f);
  EXPECT_EQ(SYSMOD.extents_started, 0);
  EXPECT_EQ(DSPSTA.extents_pass, 0);
}

TEST_F(ViewRepaint, ADepthClippedViewGivesTheClipWordsAndNoFastLines) {
  ICNTL.video_kind = 1;
  VIEWST.model_view = top_;
  make_line();
  struct Case {
    float clip_switch;
    RepaintCall::Kind kind;
  };
  for (const Case c : {Case{0.0f, RepaintCall::LINE_FAST}, Case{1.0f, RepaintCall::LINE}}) {
    SCOPED_TRACE("switch " + std::to_string(c.clip_switch));
    set_record_word(top_, 18, c.clip_switch);
    set_record_word(top_, 19, -2.5f);
    set_record_word(top_, 20, 4.0f);
    device_.calls.clear();
    std::int32_t clip_seen = -1;
    float range_seen[2] = {};
    device_.on_draw = [&](std::int32_t) {
      clip_seen = CMDSTA.zclip_on;
      range_seen[0] = CMDSTA.zclip_min;
      range_seen[1] = CMDSTA.zclip_max;
    };
    repaint_all_views();
    ASSERT_EQ(device_.calls.size(), 1u);
    EXPECT_EQ(device_.calls[0].kind, c.kind);
    EXPECT_EQ(clip_seen, c.clip_switch == 1.0f ? 1 : 0);
    EXPECT_FLOAT_EQ(range_seen[0], -2.5f);
    EXPECT_FLOAT_EQ(range_seen[1], 4.0f);
    EXPECT_EQ(CMDSTA.zclip_on, 0);
  }
}

TEST_F(ViewRepaint, TheLineSettingKeepsEveryLineOffTheFastRoutine) {
  VIEWST.model_view = top_;
  make_line();
  struct Case {
    std::int32_t video_kind;
    std::int32_t boxes_valid;
    RepaintCall::Kind kind;
  };
  const Case cases[] = {
      {1, 1, RepaintCall::LINE_FAST},
      {0, 1, RepaintCall::LINE},  // "Video" = "S3"
      {1, 0, RepaintCall::LINE},  // after an abandoned command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.video_kind) + " " + std::to_string(c.boxes_valid));
    ICNTL.video_kind = c.video_kind;
    DSPSTA.boxes_valid = c.boxes_valid;
    device_.calls.clear();
    repaint_all_views();
    ASSERT_EQ(device_.calls.size(), 1u);
    EXPECT_EQ(device_.calls[0].kind, c.kind);
    if (c.kind == RepaintCall::LINE_FAST) {
      EXPECT_EQ(device_.calls[0].pass_link, 2);  // the model view's mode
    }
  }
}

TEST_F(ViewRepaint, TheFastLinesSeeTheScreenBoxInTheDrawnViewsCoordinates) {
  ICNTL.video_kind = 1;
  VIEWST.model_view = top_;
  layout_view_viewports();  // the window (0, 0)-(10, 10) fitted to the 800 x 600 area
  make_line();
  float clip[4] = {}, mapping[8] = {};
  std::int32_t lo[2] = {}, hi[2] = {};
  device_.on_draw = [&](std::int32_t) {
    std::copy(DSPSCR.clip_box, DSPSCR.clip_box + 4, clip);
    std::copy(VIEWST.world_to_pixel, VIEWST.world_to_pixel + 8, mapping);
    std::copy(VIEWST.screen_min, VIEWST.screen_min + 2, lo);
    std::copy(VIEWST.screen_max, VIEWST.screen_max + 2, hi);
  };
  repaint_all_views();
  ASSERT_EQ(device_.calls.size(), 1u);
  ASSERT_EQ(device_.calls[0].kind, RepaintCall::LINE_FAST);
  // The box's corners fall on the area's corner pixels again.
  EXPECT_NEAR(mapping[0] * clip[0] + mapping[3], lo[0], 1.0f);
  EXPECT_NEAR(mapping[5] * clip[1] + mapping[7], lo[1], 1.0f);
  EXPECT_NEAR(mapping[0] * clip[2] + mapping[3], hi[0], 1.0f);
  EXPECT_NEAR(mapping[5] * clip[3] + mapping[7], hi[1], 1.0f);
  EXPECT_GT(hi[0] - lo[0], 700);
  EXPECT_GT(hi[1] - lo[1], 500);
  // The window is fitted whole into the area.
  EXPECT_LE(clip[0], 0.0f);
  EXPECT_LE(clip[1], 0.0f);
  EXPECT_GE(clip[2], 10.0f);
  EXPECT_GE(clip[3], 10.0f);
}

TEST_F(ViewRepaint, AnEntityNotShownInTheActiveViewGetsThePassFlag) {
  two_views();
  const std::int32_t id = make_point();
  repaint_all_views();
  eu02(id);
  EXPECT_EQ(ENTHDR.flag_17, 1);  // the device drew nothing visible
  device_.on_draw = [](std::int32_t) { DSPSTA.entity_visible = 1; };
  DSPSTA.rebuild_display_list = 1;
  repaint_all_views();
  eu02(id);
  EXPECT_EQ(ENTHDR.flag_17, 0);
}

// The fast lines are told the pipeline is prepared only after a fast line
// that said it left it so, with nothing drawn and no poll between.
class PreparedLines : public RecordingDevice {
 public:
  std::vector<bool> told;  // `prepared` at each fast line
  std::int32_t unkept = 0;  // the line that answers false
  bool draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) override {
    RecordingDevice::draw_line_fast(id, mode, prepared);
    told.push_back(prepared);
    return id != unkept;
  }
};

TEST_F(ViewRepaint, AFastLineFindsThePipelinePreparedOnlyAfterAnotherThatKeptIt) {
  ICNTL.video_kind = 1;
  VIEWST.model_view = top_;
  PreparedLines device;
  // Lines 1 to 20 with an arc after line 2 and a blanked line after line 3;
  // line 4 answers false.
  for (std::int32_t k = 1; k <= 20; ++k) {
    const std::int32_t id = make_line();
    if (k == 2) make_curve({3, 0, 0, {}, {0, 1, 5, 5, 0, 1}});
    if (k == 3) {
      const std::int32_t blanked = make_line();
      eu02(blanked);
      ENTHDR.flag_18 = 1;
      eu03(blanked);
    }
    if (k == 4) device.unkept = id;
  }
  set_repaint_device(&device);
  struct Case {
    const char* what;
    std::int32_t no_display;
    std::int32_t unprepared_line;  // beside lines 1, 3 and 5
  };
  // With a display the abort key is polled before every 20th entity walked:
  // line 18.
  const Case cases[] = {{"nothing polled", 1, 0}, {"the abort key polled", 0, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ICNTL.no_display = c.no_display;
    device.told.clear();
    repaint_all_views();
    std::vector<bool> expected;
    for (std::int32_t line = 1; line <= 20; ++line)
      expected.push_back(line != 1 && line != 3 && line != 5 && line != c.unprepared_line);
    EXPECT_EQ(device.told, expected);
  }
  set_repaint_device(&device_);
}

}  // namespace
