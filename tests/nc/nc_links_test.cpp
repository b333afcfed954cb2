// The NC links as the link table runs them: each row's trace, link word,
// worker, the words it sets and the link that follows; the key-in forms of
// link 149, the CL-file edit's entry, the Zt-only return of link 165 and the
// resumption after the tool definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/link_table.h"
#include "engine/exec/link_trace.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Each return word holds a link of its own, so the test sees which one a row
// followed.
constexpr std::int32_t RUNNING = 205;  // CMDSTA.link of the command that was running
constexpr std::int32_t PREVIOUS = 201;  // CMDSTA.previous_link
constexpr std::int32_t MENU = 2;

class NcLinks : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    here_ = fs::current_path();
    fs::current_path(box_.path());
    restart_trace();
  }
  void TearDown() override {
    close_link_trace();
    reset_link_trace();
    fs::current_path(here_);
    CommandFixture::TearDown();
  }
  // The trace starts empty; its first call only looks for the file.
  void restart_trace() {
    close_link_trace();
    reset_link_trace();
    testsupport::write_file(box_.path() / "halt.txt", "");
    halt(0);
  }
  // The link numbers traced since the last restart.
  std::vector<std::int32_t> traced() {
    close_link_trace();
    std::vector<std::int32_t> ids;
    for (const std::string& line : testsupport::read_lines(box_.path() / "halt.txt"))
      ids.push_back(std::stoi(line.substr(line.find("CLX") + 3)));
    restart_trace();
    return ids;
  }
  static void prepare() {
    CMDSTA.link = RUNNING;
    CMDSTA.previous_link = PREVIOUS;
    CMDSTA.step = 5;
    CMDSTA.sub_step = 0;
    CMDSTA.select_step = 0;
    CMDSTA.sub_item = 1;
    CMDSTA.drafting_kind = 0;
    CMDSTA.drafting_code = 0;
    CMDSTA.chain_mode = 0;
    CMDSTA.key_status = -1;
    CONWRK.head[2] = 0;
    NCSTATE.pass_pending = 0;
    NCSTATE.containment_flags = 0;
    NCSTATE.resume_flag = 0;
    NCSTATE.path_substate = 0;
  }
  fs::path here_;
};

struct Row {
  std::int32_t link;
  std::int32_t link_word;  // CMDSTA.link when the next link is reached
  std::vector<std::string> workers;
  std::int32_t next;
  void (*before)() = nullptr;  // words set before the run
};

// Link 20.101's table, row by row, written out by hand.
std::vector<Row> rows() {
  return {
      {53, RUNNING, {"offset_stored_chain"}, RUNNING},
      {148, RUNNING, {"decide_cut_containment"}, 166},
      {149, 149, {"key_in_nc_value"}, PREVIOUS},
      {150, 150, {"nc_modals_command"}, MENU},
      {151, 151, {"cl_file_edit_entry"}, MENU},
      {152, RUNNING, {"look_up_post_word"}, PREVIOUS},
      {153, 153, {"start_post_command"}, 151},
      {157, 157, {"profile_pocket_command"}, MENU},
      {158, 158, {"run_profile_passes"}, MENU},
      {159, 159, {"run_pocket_passes"}, MENU},
      {160, 160, {"surfacing_command"}, MENU},
      {161, RUNNING, {"compute_surface_cut_spacing"}, PREVIOUS},
      {161, RUNNING, {"set_up_surface_patch"}, PREVIOUS, [] { CMDSTA.drafting_code = 2; }},
      {161, RUNNING, {"next_five_axis_strip"}, PREVIOUS, [] { CMDSTA.drafting_code = 3; }},
      {161, RUNNING, {"compute_surface_cut_spacing"}, PREVIOUS, [] { CMDSTA.drafting_code = 7; }},
      {162, 162, {"generate_surface_path"}, PREVIOUS},
      {163, RUNNING, {"generate_cut_pages"}, 162},
      {163, RUNNING, {"generate_cut_pages"}, 165, [] { NCSTATE.pass_pending = 1; }},
      {164, 164, {"define_containment"}, MENU},
      {165, RUNNING, {"search_cut_crossings"}, 148},
      {165, RUNNING, {"search_cut_crossings"}, 148, [] { NCSTATE.containment_flags = 3; }},
      {165, RUNNING, {}, RUNNING, [] { NCSTATE.containment_flags = 2; }},
      {166, RUNNING, {"apply_cut_containment"}, RUNNING},
      {167, 167, {"lathe_command"}, MENU},
      {168, 168, {"define_tool_command"}, MENU},
      {172, 172, {"absolute_motion_command"}, MENU},
      {173, 173, {"absolute_path_points"}, 172},
      {174, RUNNING, {"build_edge_chains"}, 162},
      {175, 175, {"cl_output_command"}, MENU},
      {176, RUNNING, {"write_cl_job_records"}, RUNNING},
      {177, RUNNING, {"write_cl_tool_path"}, RUNNING},
  };
}

TEST_F(NcLinks, EachRowTracesSetsItsLinkWordRunsItsWorkerAndGoesOnAsTheTableSays) {
  for (const Row& c : rows()) {
    SCOPED_TRACE("link " + std::to_string(c.link));
    prepare();
    if (c.before) c.before();
    const LinkRun r = run_link(c.link);
    EXPECT_EQ(traced(), std::vector<std::int32_t>{c.link});
    EXPECT_EQ(r.workers, c.workers);
    EXPECT_EQ(r.reached, c.next);
    EXPECT_EQ(r.link_word, c.link_word);
  }
}

TEST_F(NcLinks, TheWorkersThatTransferThemselvesAreLeftToDoSo) {
  // Links 155 and 156: whatever the worker does is the whole road; a worker
  // that returns ends the run there.
  for (const std::int32_t link : {155, 156}) {
    SCOPED_TRACE(link);
    prepare();
    const LinkRun r = run_link(link);
    EXPECT_EQ(r.reached, -1);
    EXPECT_EQ(r.ended_with, link);
    EXPECT_EQ(r.link_word, link);
  }
}

TEST_F(NcLinks, RowsSetTheWordsTheirTableNames) {
  prepare();
  run_link(153);
  EXPECT_EQ(CMDSTA.step, 18);
  prepare();
  run_link(162);
  EXPECT_EQ(CONWRK.head[2], 24);  // CONWRK word 3
  prepare();
  run_link(164);
  EXPECT_EQ(CMDSTA.drafting_kind, 2);
  EXPECT_EQ(CMDSTA.chain_mode, 1);
  EXPECT_EQ(CMDSTA.sub_step, 1);
  EXPECT_EQ(CMDSTA.select_step, 1);
  EXPECT_EQ(CMDSTA.step, 5);  // the surfacing command's step stays for its return
  prepare();
  run_link(174);
  EXPECT_EQ(NCSTATE.path_substate, 1);
  prepare();
  run_link(175);
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(NcLinks, EveryNcLinkHasItsRowAndTheOthersAreNotNc) {
  std::vector<std::int32_t> nc = {53};
  for (std::int32_t n = 148; n <= 177; ++n)
    if (n != 154 && (n < 169 || n > 171)) nc.push_back(n);
  for (const std::int32_t n : nc) {
    const LinkRow* row = link_row(n);
    ASSERT_NE(row, nullptr) << n;
  }
  // Links 154 and 169-171 have no NC entry: nothing in the table names them.
  for (const std::int32_t n : {154, 169, 170, 171}) EXPECT_EQ(link_row(n), nullptr) << n;
}

TEST_F(NcLinks, TheToolDefinitionResumesTheCommandThatSavedItself) {
  prepare();
  NCSTATE.resume_flag = 1;
  NCSTATE.resume_link = 167;
  NCSTATE.resume_step = 12;
  LinkRun r = run_link(168);
  EXPECT_EQ(r.reached, 167);
  EXPECT_EQ(CMDSTA.step, 12);
  EXPECT_EQ(r.link_word, 167);
  EXPECT_EQ(NCSTATE.resume_flag, 0);
  // Without the flag: the menu.
  prepare();
  r = run_link(168);
  EXPECT_EQ(r.reached, MENU);
  EXPECT_EQ(CMDSTA.step, 5);
  // A saved link that would end the run is no command: the menu.
  prepare();
  NCSTATE.resume_flag = 1;
  NCSTATE.resume_link = -1;
  r = run_link(168);
  EXPECT_EQ(r.reached, MENU);
  EXPECT_EQ(NCSTATE.resume_flag, 0);
}

// ---- link 149 ------------------------------------------------------------------------------

TEST_F(NcLinks, TheKeyInLinkShowsTheFormOfItsStateAndKeepsTheValues) {
  struct Case {
    std::int32_t state, first_parameter;
    std::vector<std::string> keys;
    std::vector<std::string> labels;  // shown, in order
    std::vector<std::string> not_shown;
  };
  const Case cases[] = {
      {2, 0, {"0.25<"}, {"Ruff Dist."}, {"Z Value"}},
      {4, 2, {"1.5<"}, {"Z Value"}, {"I Value"}},
      {4, 1, {"1<]"}, {"Z Value", "I Value", "J Value", "K Value"}, {"X Value"}},
      {5, 1, {"3<4<]"}, {"X Value", "Y Value"}, {"Z Value"}},
      {5, 2, {"3<4<5<]"}, {"X Value", "Y Value", "Z Value"}, {"I Value"}},
      {5, 3, {"1<2<3<]"}, {"X Value", "K Value"}, {}},
      {7, 0, {"12<"}, {"N"}, {"Ruff Dist.", "X Value"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " parameter " + std::to_string(c.first_parameter));
    prepare();
    NCSTATE.keyin_state = c.state;
    CONWRK.int_params[0] = c.first_parameter;
    type_lines(c.keys);
    const std::size_t before = console_lines().size();
    const LinkRun r = run_link(149, false);
    const std::vector<std::string> all = console_lines();
    std::string shown;
    for (std::size_t i = before; i < all.size(); ++i) shown += all[i] + "\n";
    EXPECT_EQ(r.reached, PREVIOUS) << shown;
    for (const std::string& l : c.labels) EXPECT_NE(shown.find(l), std::string::npos) << l << "\n" << shown;
    for (const std::string& l : c.not_shown) EXPECT_EQ(shown.find(l), std::string::npos) << l << "\n" << shown;
  }
  // Where the values went (the last case of each state above).
  EXPECT_EQ(NCSTATE.line_count, 12);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[0], 1.0f);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[2], 3.0f);
}

TEST_F(NcLinks, TheKeyInLinkFillsTheWordsItsStateNames) {
  prepare();
  NCSTATE.keyin_state = 2;
  type_lines({"0.25<"});
  run_link(149, false);
  EXPECT_FLOAT_EQ(NCSTATE.depth, 0.25f);
  // The axis fields show the values they have and keep them unless edited.
  prepare();
  NCSTATE.keyin_state = 4;
  CONWRK.int_params[0] = 1;
  const float axis[6] = {9, 9, 9, 0.0f, 0.6f, 0.8f};
  std::copy(axis, axis + 6, NCSTATE.edit_point);
  type_lines({"1.5<]"});
  run_link(149, false);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[0], 9.0f);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[2], 1.5f);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[4], 0.6f);
  EXPECT_FLOAT_EQ(NCSTATE.edit_point[5], 0.8f);
  // State 3 asks nothing and marks the edit's end.
  prepare();
  NCSTATE.keyin_state = 3;
  const std::size_t before = console_lines().size();
  EXPECT_EQ(run_link(149, false).reached, PREVIOUS);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
  EXPECT_EQ(console_lines().size(), before);
}

// ---- link 151 ------------------------------------------------------------------------------

TEST_F(NcLinks, TheCLFileEditPicksOneToolPathAndEndsWithoutOne) {
  prepare();
  CMDSTA.drafting_kind = 1;
  for (std::int32_t& w : CMDSTA.type_mask) w = -1;
  IBCOM.words[0] = 7;
  IBCOM.words[99] = 7;
  LinkRun r = run_link(151, false);
  EXPECT_EQ(r.reached, 5);  // the pick at the crosshair, which comes back here
  EXPECT_EQ(CMDSTA.type_mask[0], 0);
  EXPECT_EQ(CMDSTA.type_mask[1], 0);
  EXPECT_EQ(CMDSTA.type_mask[2], 0xFE00);  // types 41-47
  EXPECT_EQ(CMDSTA.type_mask[3], 1);  // type 48
  EXPECT_EQ(IBCOM.words[0], 0);
  EXPECT_EQ(IBCOM.words[99], 0);
  EXPECT_EQ(CMDSTA.drafting_kind, 2);
  // The selection comes back with the done key (no tool path to pick): the menu.
  CMDSTA.step = 5;
  CMDSTA.key_status = 1;
  r = run_link(151);
  EXPECT_EQ(r.reached, MENU);
  EXPECT_EQ(r.workers, std::vector<std::string>{"cl_file_edit_entry"});
  EXPECT_EQ(CMDSTA.drafting_kind, 2);
}

TEST_F(NcLinks, ThePickedPathIsEditedFromTheEditMenu) {
  prepare();
  const std::int32_t path = make_point();
  CMDSTA.drafting_kind = 2;
  CMDSTA.key_status = -1;
  CMDSTA.reply = path;
  CMDSTA.redraw_request = 1;
  recorder_action = [](const Worker& w) {
    if (std::string(w.name) == "cl_file_edit_entry") w.run();
  };
  const LinkRun r = run_link(151);
  EXPECT_EQ(r.workers, (std::vector<std::string>{"cl_file_edit_entry", "edit_cl_path"}));
  EXPECT_EQ(r.reached, MENU);
  EXPECT_EQ(NCSTATE.cl_edit_path, path);
  EXPECT_EQ(CMDSTA.drafting_kind, 3);
  EXPECT_EQ(CMDSTA.redraw_request, 0);
}

}  // namespace
