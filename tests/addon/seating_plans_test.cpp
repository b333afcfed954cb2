// Seating plans: plan lines, the figures, related and stroke files a plan
// reads with their tags and places, the plan's folders, the refused plan
// numbers and lines, the menu's key-in and choosers, and the related and
// figure files written with only the ordinary entities.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "addon/seating_plans.h"
#include "addon/zov_file_save.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"

namespace fs = std::filesystem;

namespace {

class SeatingPlans : public AddonMenuFixture {
 protected:
  void SetUp() override {
    AddonMenuFixture::SetUp();
    // The seating-plan home in a folder of a short path: the paths made
    // under it, and the whole paths the choosers hand back, stay within a
    // path's 255 characters however long TMPDIR is.
    addon_state.sp_home_path.set(sp_home().string());
    plan_folder_ = sp_home() / "DisplayFiles" / "123" / "123456";
    fs::create_directories(plan_folder_);
  }
  fs::path sp_home() const { return short_box_.path() / "sp"; }
  // A .zov file of lines from the origin, each (0, 0)-(length, 0), written
  // by the program's writer.
  void write_lines_file(const fs::path& path, const std::vector<float>& lengths) {
    std::vector<std::int32_t> made;
    for (const float l : lengths) made.push_back(make(2, 0, {}, {0, 1, 0, 0, 0, l, 0, 0}));
    const std::string bytes = write_file("figure.zov");
    fs::create_directories(path.parent_path());
    testsupport::write_file(path, bytes);
    for (const std::int32_t id : made) eu15(id);
  }
  void write_plan(const std::string& text) { testsupport::write_file(plan_folder_ / "1234567.spf", text); }
  // The lines of the drawing: tag and ends.
  struct Line {
    std::int32_t tag;
    std::vector<float> ends;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines() {
    std::vector<Line> out;
    for (const std::int32_t id : entities()) out.push_back({stored(id).tag, ends(id)});
    return out;
  }
  testsupport::TempDir short_box_{testsupport::short_temp_root()};
  fs::path plan_folder_;
};

TEST_F(SeatingPlans, PlanLinesAreTakenApartOrRefused) {
  struct Case {
    const char* line;
    PlanLineKind kind;
    const char* name;
    const char* folder;
    float x, y;
  };
  const Case cases[] = {
      {"SEAT01 CHAIRS 10.5 20", PlanLineKind::FIGURE, "SEAT01", "CHAIRS", 10.5f, 20},
      {"  SEAT01\tCHAIRS  -3 +4.25 extra", PlanLineKind::FIGURE, "SEAT01", "CHAIRS", -3, 4.25f},
      {"x relatedfile 1 2", PlanLineKind::RELATED_FILE, "x", "relatedfile", 1, 2},
      {"x StrokeFile 0 0", PlanLineKind::STROKE_FILE, "x", "StrokeFile", 0, 0},
      {"   ", PlanLineKind::EMPTY, "", "", 0, 0},
      {"SEAT01 CHAIRS 10.5", PlanLineKind::REFUSED, "", "", 0, 0},
      {"SEAT01 CHAIRS ten 20", PlanLineKind::REFUSED, "", "", 0, 0},
      {"SEAT01 CHAIRS 1e30 20", PlanLineKind::REFUSED, "", "", 0, 0},
      {"SEAT01 CHAIRS nan 20", PlanLineKind::REFUSED, "", "", 0, 0},
      {"SEAT01 ../../etc 1 2", PlanLineKind::REFUSED, "SEAT01", "../../etc", 1, 2},
      {"a/b CHAIRS 1 2", PlanLineKind::REFUSED, "a/b", "CHAIRS", 1, 2},
      {"SEAT01 CH\\AIRS 1 2", PlanLineKind::REFUSED, "SEAT01", "CH\\AIRS", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PlanLine p = parse_seating_plan_line(c.line);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.folder, c.folder);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.problem.empty(), c.kind != PlanLineKind::REFUSED);
  }
}

TEST_F(SeatingPlans, APlanNumberNamesItsTwoFolderLevels) {
  EXPECT_EQ(seating_plan_folder("/sp", "1234567"), "/sp/DisplayFiles/123/123456/");
  EXPECT_EQ(seating_plan_folder("/sp", "AB"), "/sp/DisplayFiles/AB/AB/");
  EXPECT_EQ(seating_figure_path("/sp", "CHAIRS", "SEAT01"), "/sp/FigureFiles/CHAIRS/SEAT01.zov");
  // A missing plan names the file it looked for.
  EXPECT_EQ(read_seating_plan_file("AB"), -1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File open error");
  EXPECT_EQ(dialogs_.messages[0].text,
            "Cannot open seating plan input file " + (sp_home() / "DisplayFiles/AB/AB/AB.spf").string());
  EXPECT_TRUE(entities().empty());
}

TEST_F(SeatingPlans, APlanReadsItsFiguresRelatedAndStrokeFilesWithTheirTagsAndPlaces) {
  write_lines_file(sp_home() / "FigureFiles/CHAIRS/SEAT01.zov", {1});
  write_lines_file(plan_folder_ / "1234567r.zov", {2});
  write_plan(
      "SEAT01 CHAIRS 10.5 20\n"
      "MISSING CHAIRS 1 1\n"  // no such figure: passed over
      "x STROKEFILE 3 3\n"  // no stroke file: shown
      "x relatedfile 5 6\r\n"
      "SEAT01 CHAIRS 0 -2");  // the last line has no line end
  EXPECT_EQ(read_seating_plan_file("1234567"), 0);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "Figure File Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open " + (plan_folder_ / "1234567s.zov").string());
  const std::vector<Line> want = {
      {TAG_SEATING_FIGURE, {10.5f, 20, 11.5f, 20}},
      {TAG_ORDINARY, {5, 6, 7, 6}},
      {TAG_SEATING_FIGURE, {0, -2, 1, -2}},
  };
  EXPECT_EQ(lines(), want);
  // What the user draws next is ordinary and placed where it is drawn.
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
}

TEST_F(SeatingPlans, BadPlanLinesAreShownAndTheOthersRead) {
  write_lines_file(sp_home() / "FigureFiles/CHAIRS/SEAT01.zov", {1});
  write_lines_file(sp_home() / "secret.zov", {9});
  write_plan(
      "SEAT01 CHAIRS 10.5\n"
      "\n"
      "SEAT01 CHAIRS x y\n"
      "secret .. 0 0\n"
      "../../secret CHAIRS 0 0\n"
      "SEAT01 CHAIRS 1 1\n");
  EXPECT_EQ(read_seating_plan_file("1234567"), 0);
  const std::string path = (plan_folder_ / "1234567.spf").string();
  std::vector<std::string> shown;
  for (const auto& m : dialogs_.messages) {
    EXPECT_EQ(m.caption, "Seating Plan Error");
    shown.push_back(m.text);
  }
  const std::string folder_problem = "its figure name or folder holds a path separator or \"..\".";
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Line 1 of " + path + " is not read: it has fewer than four fields.",
                       "Line 3 of " + path + " is not read: its offsets are not numbers.",
                       "Line 4 of " + path + " is not read: " + folder_problem,
                       "Line 5 of " + path + " is not read: " + folder_problem,
                   }));
  EXPECT_EQ(lines(), (std::vector<Line>{{TAG_SEATING_FIGURE, {1, 1, 2, 1}}}));
}

TEST_F(SeatingPlans, APlanNumberWithAPathIsRefused) {
  write_lines_file(sp_home() / "x.spf", {1});
  for (const char* number : {"../x", "12/34", "..", "a\\b", ""}) {
    SCOPED_TRACE(number);
    dialogs_.messages.clear();
    EXPECT_EQ(read_seating_plan_file(number), -1);
    EXPECT_EQ(write_seating_plan_related_file(number), -1);
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_EQ(dialogs_.messages[0].caption, "Seating Plan Error");
  }
  EXPECT_TRUE(entities().empty());
}

TEST_F(SeatingPlans, SeatingPlanToPartAsksTheNumberAndReadsThePlan) {
  write_lines_file(sp_home() / "FigureFiles/CHAIRS/SEAT01.zov", {1});
  write_plan("SEAT01 CHAIRS 10.5 20\n");
  CMDSTA.step = 1;
  const AddonRun r = run(show_seating_plan_menu, {"1", "1234567<"}, LINK_SEATING_PLAN_MENU);
  EXPECT_EQ(r.reached, -1);
  EXPECT_TRUE(console().find("Enter seating plan number:") != std::string::npos);
  EXPECT_EQ(addon_state.sp_file_name.view(), "1234567");
  EXPECT_EQ(std::string(VIEWST.drawing_name, 7), "1234567");
  EXPECT_EQ(lines(), (std::vector<Line>{{TAG_SEATING_FIGURE, {10.5f, 20, 11.5f, 20}}}));
}

TEST_F(SeatingPlans, AnEmptyPlanNumberChangesNothing) {
  set_current_drawing_name("before");
  addon_state.sp_file_name.set("77");
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"1", "<"}, LINK_SEATING_PLAN_MENU);
  EXPECT_EQ(addon_state.sp_file_name.view(), "77");
  EXPECT_EQ(std::string(VIEWST.drawing_name, 6), "before");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SeatingPlans, SavingTheModifiedPlanWritesOnlyTheOrdinaryEntities) {
  write_lines_file(sp_home() / "FigureFiles/CHAIRS/SEAT01.zov", {1});
  write_lines_file(plan_folder_ / "1234567r.zov", {2});
  write_plan("SEAT01 CHAIRS 10.5 20\nx RELATEDFILE 5 6\n");
  ASSERT_EQ(read_seating_plan_file("1234567"), 0);
  addon_state.sp_file_name.set("1234567");
  make(2, 0, {}, {0, 1, 1, 1, 0, 4, 1, 0});  // the user's line
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"4"}, LINK_SEATING_PLAN_MENU);
  EXPECT_TRUE(dialogs_.messages.empty());
  // Read back into an empty drawing: the related line and the user's, no
  // figure.
  for (const std::int32_t id : entities()) {
    set_entity_tag(TAG_ORDINARY);
    eu02(id);
    ENTHDR.seq_word = 0;
    eu03(id);
    eu15(id);
  }
  ASSERT_TRUE(entities().empty());
  EXPECT_EQ(read_zov_file((plan_folder_ / "1234567r.zov").string()), 0);
  EXPECT_EQ(lines(), (std::vector<Line>{{TAG_ORDINARY, {5, 6, 7, 6}}, {TAG_ORDINARY, {1, 1, 4, 1}}}));
  // Written beside and renamed: no other file is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(plan_folder_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1234567.spf", "1234567r.zov"}));
}

TEST_F(SeatingPlans, ARelatedFileThatCannotBeMadeIsShownWithThePlanNumber) {
  addon_state.sp_home_path.set((short_box_.path() / "nowhere").string());
  EXPECT_EQ(write_seating_plan_related_file("555"), -1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File save error");
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open seating plan related output file 555");
}

TEST_F(SeatingPlans, FigureOutputWritesTheChosenFileOrSaysItWasNotSaved) {
  make(2, 0, {}, {0, 1, 0, 0, 0, 3, 0, 0});
  addon_state.figure_path.set((sp_home() / "FigureFiles/CHAIRS/SEAT01.zov").string());
  fs::create_directories(sp_home() / "FigureFiles/CHAIRS");
  // Cancelled: the message, no file.
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"3", "<"}, LINK_SEATING_PLAN_MENU);
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  EXPECT_EQ(dialogs_.choosers[0].initial_folder, (sp_home() / "FigureFiles").string() + "/");
  EXPECT_EQ(dialogs_.choosers[0].initial_name, addon_state.figure_path.view());
  EXPECT_TRUE(console().find("SP figure file was not saved.") != std::string::npos);
  EXPECT_FALSE(fs::exists(addon_state.figure_path.view()));
  EXPECT_EQ(addon_state.format_size, FORMAT_SEATING_PLAN);
  // Chosen: the file is written.
  dialogs_.chooser_answers.push_back(std::string(addon_state.figure_path.view()));
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"3"}, LINK_SEATING_PLAN_MENU);
  EXPECT_TRUE(fs::is_regular_file(addon_state.figure_path.view()));
  EXPECT_TRUE(dialogs_.messages.empty());
  // A figure file that cannot be made.
  EXPECT_EQ(write_figure_file((short_box_.path() / "nowhere/x.zov").string()), -1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File Open Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open file " + (short_box_.path() / "nowhere/x.zov").string() + "\n");
}

TEST_F(SeatingPlans, FigureInputReadsTheChosenFigureWithTheFigureModals) {
  // A figure as Figure Output writes it: a seating-plan drawing.
  addon_state.format_size = FORMAT_SEATING_PLAN;
  write_lines_file(sp_home() / "FigureFiles/CHAIRS/SEAT01.zov", {2});
  addon_state.format_size = FORMAT_NONE;
  addon_state.placement_offset_on = 1;
  addon_state.placement_offset_x = 50;
  dialogs_.chooser_answers.push_back((sp_home() / "FigureFiles/CHAIRS/SEAT01.zov").string());
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"2"}, LINK_SEATING_PLAN_MENU);
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  EXPECT_EQ(dialogs_.choosers[0].initial_folder, (sp_home() / "FigureFiles").string());
  EXPECT_EQ(addon_state.figure_path.view(), (sp_home() / "FigureFiles/CHAIRS/SEAT01.zov").string());
  EXPECT_EQ(addon_state.format_size, FORMAT_SEATING_PLAN);
  // Read where it was drawn: the placement is off.
  EXPECT_EQ(lines(), (std::vector<Line>{{TAG_ORDINARY, {0, 0, 2, 0}}}));
  EXPECT_EQ(CMDSTA.char_ratios[0], 0.9f);
  EXPECT_EQ(CMDSTA.char_ratios[2], 1.1f);

  // Chosen or not, the text modals figures are drawn with, the lengths over
  // the drafting scale.
  CMDSTA.drafting_scale_factor = 0.5f;
  CMDSTA.char_ratios[0] = CMDSTA.char_ratios[1] = CMDSTA.char_ratios[2] = 3.0f;
  CMDSTA.step = 1;
  run(show_seating_plan_menu, {"2"}, LINK_SEATING_PLAN_MENU);
  EXPECT_EQ(dialogs_.choosers.size(), 2u);
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(CMDSTA.char_ratios[0], 0.9f);
  EXPECT_EQ(CMDSTA.char_ratios[1], 1.0f);
  EXPECT_EQ(CMDSTA.char_ratios[2], 1.1f);
  EXPECT_EQ(CMDSTA.line_font, 0);
  EXPECT_EQ(CMDSTA.char_size, 0.1875f);
  EXPECT_EQ(CMDSTA.text_dim_offset, 0.2f);
  EXPECT_EQ(CMDSTA.witness_line_offset, 0.125f);
  EXPECT_EQ(CMDSTA.witness_extension, 0.125f);
}

TEST_F(SeatingPlans, TheSeatingPlanModalsAreSetInTheEngineAndForTheWriter) {
  CMDSTA.witness_extension = 0.3f;
  ADCOM.current_level = 5;
  SYSMOD.arrow_type = 7;
  CMDSTA.char_ratios[2] = 2.0f;
  set_seating_plan_modals();
  EXPECT_EQ(CMDSTA.witness_extension, 0.015f);
  EXPECT_EQ(CMDSTA.witness_line_offset, 0.1f);
  EXPECT_EQ(CMDSTA.text_dim_offset, 0.01f);
  EXPECT_EQ(CMDSTA.char_size, 0.1f);
  EXPECT_EQ(CMDSTA.char_ratios[0], 1.1f);
  EXPECT_EQ(CMDSTA.char_ratios[2], 1.5f);
  EXPECT_EQ(CMDSTA.hatch_angle, 45.0f);
  EXPECT_EQ(CMDSTA.display_tolerance, 0.005f);
  EXPECT_EQ(ADCOM.current_level, 210);
  EXPECT_EQ(ADCOM.current_pen, 0);
  EXPECT_EQ(SYSMOD.arrow_type, 2);
  EXPECT_EQ(CMDSTA.dim_decimals, 1);
  EXPECT_EQ(zov_modals.decimal_places, 3);
  EXPECT_EQ(zov_modals.level, 210);
  EXPECT_EQ(zov_modals.witness_line_extends, 0.015f);
  EXPECT_EQ(zov_modals.text_down_spacing_ratio, 1.5f);
}

TEST_F(SeatingPlans, ASaveKeepsTheOldFileWhenTheNewOneCannotBeWritten) {
  const fs::path target = file("kept.zov");
  testsupport::write_file(target, "old");
  ::chmod(target.c_str(), 0640);
  make(1, 1, {}, {1, 2, 0});
  ASSERT_EQ(save_zov_file(target.string()), ZovSave::WRITTEN);
  EXPECT_NE(testsupport::read_file(target), "old");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A write that fails half way (the file-size limit stops it): the old
  // file stays whole and no temporary file is left.
  const std::string written = testsupport::read_file(target);
  for (int k = 0; k < 50; ++k) make(2, 0, {}, {0, 1, 0, 0, 0, 1, 1, 0});
  struct rlimit kept {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
  const auto kept_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = kept;
  small.rlim_cur = 200;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ZovSave failed = save_zov_file(target.string());
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &kept), 0);
  std::signal(SIGXFSZ, kept_handler);
  EXPECT_EQ(failed, ZovSave::NOT_WRITTEN);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Error writing Zov data to output file.");
  EXPECT_EQ(testsupport::read_file(target), written);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().filename().string().starts_with(".kept")) names.push_back(e.path().filename().string());
  EXPECT_TRUE(names.empty());
}

}  // namespace
