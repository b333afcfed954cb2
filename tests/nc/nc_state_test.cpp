// The NC state's start values: the start-up words when the program starts,
// and every default when the drawing front end starts or opens a drawing,
// whatever the last drawing left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/nc_services.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "nc/block_ncstate.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr float LEFT_OVER = 77.0f;  // what the last drawing left in every real word
constexpr std::int32_t LEFT_OVER_WORD = 77;

void leave_words_behind() {
  NcstateBlock left{};
  left.sfm = left.path_display = left.coolant = left.spindle_dir = left.spindle_speed = LEFT_OVER_WORD;
  left.tool_axis_code = left.nc_view = left.feed_flags = LEFT_OVER_WORD;
  left.tool_id = left.last_tool = left.next_tool = LEFT_OVER_WORD;
  left.rough_feed = left.finish_feed = left.rapid_feed = LEFT_OVER;
  left.clear_plane = left.retract_plane = LEFT_OVER;
  left.rough_intol = left.rough_outol = left.finish_intol = left.finish_outol = LEFT_OVER;
  left.offset_tol = left.rough_tol = left.finish_tol = LEFT_OVER;
  left.tool_radius = left.flat_diameter = left.flat_radius = left.gage_length = LEFT_OVER;
  left.keyin_state = left.resume_flag = left.pass_pending = left.containment_flags = LEFT_OVER_WORD;
  NCSTATE = left;
}

class NcStateDefaults : public CommandFixture {
 protected:
  void SetUp() override {
    clear_words_left_behind();
    CommandFixture::SetUp();
    front_end_words = FrontEndWords{};
    engine_startup.command_drawing_name.clear();
    engine_startup.command_sheet.clear();
    CMDSTA.repeat_mode = 2;
    SYSMOD.list_kind = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    leave_words_behind();
  }
  // Link 0 at its recorded step `step` with the keys given.
  LinkRun run_front_end(std::int32_t step, const std::vector<std::string>& keys) {
    std::int32_t header[BLOCK_WORDS] = {};
    EXPECT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header), 0);
    header[FRONT_END_STEP_WORD - 1] = step;
    EXPECT_EQ(write_work_file_blocks(0, BLOCK_WORDS, header), 0);
    type_lines(keys);
    return run_link(0, false);
  }
  static void expect_startup_words() {
    EXPECT_EQ(NCSTATE.sfm, 200);
    EXPECT_EQ(NCSTATE.path_display, 2);
    EXPECT_EQ(NCSTATE.coolant, 1);
    EXPECT_EQ(NCSTATE.spindle_dir, 1);
    EXPECT_EQ(NCSTATE.spindle_speed, 50);
    EXPECT_EQ(NCSTATE.tool_axis_code, 1);
    EXPECT_EQ(NCSTATE.nc_view, VIEWST.model_view);
    EXPECT_NE(VIEWST.model_view, 0);
  }
  static void expect_drawing_defaults() {
    expect_startup_words();
    EXPECT_EQ(NCSTATE.feed_flags, 0);
    EXPECT_FLOAT_EQ(NCSTATE.rough_feed, 40.0f);
    EXPECT_FLOAT_EQ(NCSTATE.finish_feed, 10.0f);
    EXPECT_FLOAT_EQ(NCSTATE.rapid_feed, 100.0f);
    EXPECT_FLOAT_EQ(NCSTATE.clear_plane, 4.0f);
    EXPECT_FLOAT_EQ(NCSTATE.retract_plane, 4.5f);
    EXPECT_FLOAT_EQ(NCSTATE.rough_intol, 0.005f);
    EXPECT_FLOAT_EQ(NCSTATE.rough_outol, 0.005f);
    EXPECT_FLOAT_EQ(NCSTATE.finish_intol, 0.001f);
    EXPECT_FLOAT_EQ(NCSTATE.finish_outol, 0.001f);
    EXPECT_FLOAT_EQ(NCSTATE.offset_tol, 0.005f);
    EXPECT_FLOAT_EQ(NCSTATE.rough_tol, 0.05f);
    EXPECT_FLOAT_EQ(NCSTATE.finish_tol, 0.005f);
    EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.5f);
    EXPECT_FLOAT_EQ(NCSTATE.flat_diameter, 0.0f);
    EXPECT_FLOAT_EQ(NCSTATE.flat_radius, 0.0f);
    EXPECT_FLOAT_EQ(NCSTATE.gage_length, 4.0f);
    EXPECT_EQ(NCSTATE.tool_id, 0);
    EXPECT_EQ(NCSTATE.last_tool, 0);
    EXPECT_EQ(NCSTATE.next_tool, 0);
  }
};

TEST_F(NcStateDefaults, TheProgramsStartSetsTheStartUpWordsOnly) {
  set_nc_startup_state();
  expect_startup_words();
  EXPECT_EQ(NCSTATE.keyin_state, 0);
  EXPECT_EQ(NCSTATE.resume_flag, 0);
  EXPECT_EQ(NCSTATE.pass_pending, 0);
  EXPECT_EQ(NCSTATE.containment_flags, 0);
  // The drawing's own defaults wait for a drawing.
  EXPECT_FLOAT_EQ(NCSTATE.rough_feed, LEFT_OVER);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, LEFT_OVER);
  EXPECT_EQ(NCSTATE.next_tool, LEFT_OVER_WORD);
}

TEST_F(NcStateDefaults, ANewDrawingTakesEveryDefault) {
  // A new drawing named on the command line: English, no question.
  CMDSTA.reply = 0;
  front_end_words.name_question_shown = 1;
  front_end_words.created_from_command_line = 1;
  run_front_end(5, {});
  expect_drawing_defaults();
}

TEST_F(NcStateDefaults, AnOpenedDrawingTakesEveryDefault) {
  make_point();
  CMDSTA.reply = 1;
  front_end_words.name_question_shown = 1;
  run_front_end(5, {});
  expect_drawing_defaults();
}

}  // namespace
