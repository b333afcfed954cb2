// "Output CL-File" run link by link as the program runs it: the dialogue
// answered from the console, each selection answered by the test as the
// pick would, and the file it writes read back with the test's own APT
// reader; the file name rule, the errors and the order of the statements.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_window.h"
#include "nc/block_ncout.h"
#include "nc/clfile/cl_output_command.h"
#include "nc/clfile/cl_writer.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

constexpr std::int32_t PICK_LINK = 5;  // the pick at the crosshair
constexpr std::int32_t ENTRY_ERROR_LINK = 50;
constexpr std::int32_t MENU = 2;
constexpr std::int32_t NO_PATH = 0;  // the selection ended with the done key

TEST(ClFileName, KeyedNamesEndInClp) {
  const std::pair<std::string, std::string> cases[] = {{"abc", "abc.clp"},
                                                       {"abc.clf", "abc.clp"},
                                                       {"abc.CLF", "abc.clp"},
                                                       {"abc.txt", "abc.txt.clp"},
                                                       {"abc.clp", "abc.clp"},
                                                       {"ABC.CLP", "ABC.CLP"},
                                                       {"a", "a.clp"},
                                                       {"a\x01"
                                                        "b",
                                                        "a_b.clp"},
                                                       {"part1.clfx", "part1.clfx.clp"}};
  for (const auto& [typed, file] : cases) EXPECT_EQ(cl_file_name(typed), file) << typed;
  EXPECT_EQ(cl_file_name(std::string(96, 'n')), std::string(96, 'n') + ".clp");
  EXPECT_FALSE(cl_file_name(std::string(97, 'n')));
}

class ClOutputCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    here_ = fs::current_path();
    fs::current_path(box_.path());
    saved_ncout_ = NCOUT;
    NCOUT = NcoutBlock{};
    CMDSTA.dim_decimals = 3;
    ICNTL.output_overwrite = 0;
    ICNTL.dialog_mode = 0;
    ICNTL.file_choosers = 0;
    set_nc_drawing_defaults();
  }
  void TearDown() override {
    (void)close_cl_file(false);
    NCOUT = saved_ncout_;
    fs::current_path(here_);
    CommandFixture::TearDown();
  }

  // A profile path of one block: FEDRAT/10 and a GOTO to each point.
  static std::int32_t path_through(const std::vector<float>& points) {
    PathRecordBlock b;
    b.records = {5, 2000, 1009, 2, 8, 5, 5000, 5, static_cast<std::int32_t>(points.size() / 3), 1, 3, 14000, 0};
    b.points = points;
    const std::int32_t block = store_path_record_block(b);
    ToolPath p;
    p.type = TYPE_TOOL_PATH;
    p.subtype = PATH_PROFILE;
    p.ints = {0, VIEWST.model_view, 1, 1, 50, 0, 0, 1, 2, 1, block};
    p.reals = {0, 0, 0, 100, 10, 0, 0, 10};
    return store_tool_path(p);
  }

  // Runs the command from its start with `keys` typed, answering its
  // selections with `picks` in turn; the link it ends in.
  std::int32_t run_command(const Lines& keys, std::vector<std::int32_t> picks = {}) {
    type_lines(keys);
    CMDSTA.step = 1;
    std::int32_t next = 175;
    for (int runs = 0; runs < 100; ++runs) {
      const LinkRun r = run_link(next, false);
      if (r.reached == 175 || r.reached == 176 || r.reached == 177) {
        next = r.reached;
      } else if (r.reached == PICK_LINK) {
        // The pick comes back to the command at the step it left.
        const std::int32_t id = picks.empty() ? NO_PATH : picks.front();
        if (!picks.empty()) picks.erase(picks.begin());
        CMDSTA.key_status = id == NO_PATH ? 1 : -1;
        CMDSTA.reply = id;
        next = 175;
      } else {
        return r.reached;
      }
    }
    ADD_FAILURE() << "the command does not end";
    return -1;
  }

  std::string shown() {
    std::string s;
    for (const std::string& l : console_lines()) s += l + "\n";
    return s;
  }
  // How often `text` is a line of the console.
  std::size_t times_shown(const std::string& text) {
    const Lines lines = console_lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
  }
  Lines file_lines(const std::string& name) { return testsupport::read_lines(box_.path() / name); }
  std::vector<std::string> words_of(const std::string& name) {
    std::vector<std::string> words;
    for (const AptLine& l : read_apt_lines(file_lines(name))) words.push_back(l.word.substr(0, l.word.find(' ')));
    return words;
  }

  // The answers from the part name to the option list: translation and
  // scale as they stand, no circular interpolation.
  static Lines plain_answers(const std::string& name) { return {name + "<", "PART<", "<<<<", "<", "1"}; }

  fs::path here_;
  NcoutBlock saved_ncout_{};
};

const std::vector<std::string> END_WORDS = {"COOLNT", "SPINDL", "REWIND", "FINI"};

TEST_F(ClOutputCommand, TheFileHoldsThePartNameThePathAStopAndTheJobStatements) {
  const std::int32_t path = path_through({1, 2, 3, 4, 5, 6});
  Lines keys = plain_answers("abc");
  keys.insert(keys.end(), {"y", "n"});
  EXPECT_EQ(run_command(keys, {path}), MENU);
  const Lines lines = file_lines("abc.clp");
  const Lines expected = {"PART" + std::string(62, ' '),
                          "      FEDRAT/10.0000",
                          "      GOTO/1.0000,2.0000,3.0000",
                          "      GOTO/4.0000,5.0000,6.0000",
                          "      STOP",
                          "      COOLNT/OFF",
                          "      SPINDL/OFF",
                          "      REWIND/1.0000",
                          "      FINI"};
  EXPECT_EQ(lines, expected) << shown();
  // The dialogue as it was shown.
  for (const char* prompt : {"CL-File", "Key in File Name", " Enter Part Name",
                             "Circular Interpolation Options: ", "Stop Wanted?", "Another Path?"})
    EXPECT_EQ(times_shown(prompt), 1u) << prompt << "\n" << shown();
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(ClOutputCommand, AFileWrittenIsToldOverTheStatusBarAndAFileNotWrittenIsNot) {
  std::vector<std::string> notices;
  set_status_notice_show([&notices](std::string_view text) { notices.emplace_back(text); });
  const std::int32_t path = path_through({1, 2, 3});
  Lines keys = plain_answers("told");
  keys.insert(keys.end(), {"n", "n"});
  EXPECT_EQ(run_command(keys, {path}), MENU);
  EXPECT_EQ(notices, std::vector<std::string>{"CL File Written: told.clp"}) << shown();
  // No part name: the file is not made, and only that is told.
  notices.clear();
  EXPECT_EQ(run_command({"gone<", "<", "x"}), MENU);
  EXPECT_EQ(times_shown("CL-File Not Written"), 1u) << shown();
  EXPECT_FALSE(fs::exists(box_.path() / "gone.clp"));
  EXPECT_TRUE(notices.empty()) << notices.front();
  set_status_notice_show(nullptr);
}

TEST_F(ClOutputCommand, NoStopAndAnotherPathWriteTheEndStatementsOnceAfterTheLastPath) {
  const std::int32_t first = path_through({1, 1, 1});
  const std::int32_t second = path_through({2, 2, 2});
  Lines keys = plain_answers("two");
  keys.insert(keys.end(), {"n", "y", "n", "n"});
  EXPECT_EQ(run_command(keys, {first, second}), MENU);
  const std::vector<std::string> expected = {"PART",   "FEDRAT", "GOTO",   "FEDRAT", "GOTO",
                                             "COOLNT", "SPINDL", "REWIND", "FINI"};
  EXPECT_EQ(words_of("two.clp"), expected) << shown();
  EXPECT_EQ(times_shown("Stop Wanted?"), 2u);
  EXPECT_EQ(times_shown("Another Path?"), 2u);
}

TEST_F(ClOutputCommand, EndingTheSelectionWithoutAPathStillAsksBothQuestions) {
  // The file without a path is written, and the user told so (a key).
  Lines keys = plain_answers("none");
  keys.insert(keys.end(), {"y", "n", "x"});
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  const std::vector<std::string> expected = {"PART", "STOP", "COOLNT", "SPINDL", "REWIND", "FINI"};
  EXPECT_EQ(words_of("none.clp"), expected) << shown();
  EXPECT_EQ(times_shown("Stop Wanted?"), 1u);
  EXPECT_EQ(times_shown("Another Path?"), 1u);
  EXPECT_EQ(times_shown("No Tool Path In The CL-File"), 1u) << shown();
}

TEST_F(ClOutputCommand, TheTranslationIsKeptAndTheScaleStartsAtOneEachRun) {
  const std::int32_t path = path_through({1, 1, 1});
  EXPECT_EQ(run_command({"first<", "PART<", "1<2<3<<", "2<", "1", "n", "n"}, {path}), MENU);
  const std::vector<AptLine> first = read_apt_lines(file_lines("first.clp"));
  ASSERT_EQ(first.size(), 7u) << shown();
  // (1, 1, 1) scaled by 2 and moved by (1, 2, 3).
  EXPECT_EQ(first[2].word, "GOTO");
  EXPECT_EQ(first[2].items, (std::vector<std::string>{"3.0000", "4.0000", "5.0000"}));
  // The second run shows the translation kept and the scale at 1.
  const std::size_t before = console_lines().size();
  Lines keys = plain_answers("second");
  keys.insert(keys.end(), {"n", "n"});
  EXPECT_EQ(run_command(keys, {path}), MENU);
  const Lines all = console_lines();
  const std::string second =
      std::accumulate(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(), std::string(),
                      [](std::string a, const std::string& l) { return a + l + "\n"; });
  EXPECT_NE(second.find("Trans X    = 1"), std::string::npos) << second;
  EXPECT_NE(second.find("Trans Z    = 3"), std::string::npos) << second;
  EXPECT_NE(second.find("Scale      = 1"), std::string::npos) << second;
  const std::vector<AptLine> again = read_apt_lines(file_lines("second.clp"));
  ASSERT_GE(again.size(), 3u);
  EXPECT_EQ(again[2].items, (std::vector<std::string>{"2.0000", "3.0000", "4.0000"}));
}

TEST_F(ClOutputCommand, AScaleNotAboveZeroIsAnEntryErrorAndTheScaleIsAskedAgain) {
  type_lines({"abc<", "PART<", "<<<<", "0<"});
  CMDSTA.step = 1;
  std::int32_t next = 175;
  LinkRun r;
  while ((r = run_link(next, false)).reached == 176 || r.reached == 175) next = r.reached;
  EXPECT_EQ(r.reached, ENTRY_ERROR_LINK);
  EXPECT_EQ(CMDSTA.option_word, 24);  // "The Entry Of A Non-Positive/Value Is Not Legal Here"
  EXPECT_EQ(CMDSTA.step, 5);
  // Link 50 enters the command again at its step: the scale, at 1 again.
  type_lines({"-1<"});
  EXPECT_EQ(run_link(175, false).reached, ENTRY_ERROR_LINK);
  EXPECT_EQ(times_shown("1.  Scale      = 1"), 2u) << shown();
  EXPECT_FLOAT_EQ(NCOUT.scale, -1.0f);
}

TEST_F(ClOutputCommand, ANameTooLongIsToldAndTheBackKeyAsksForAnother) {
  const std::string long_name(97, 'n');
  // The field takes 97 characters and no more: the key after them answers
  // the message.
  Lines keys = {long_name, "[", "short<", "PART<", "<<<<", "<", "1", "n", "n", "x"};
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  EXPECT_EQ(times_shown("Error - Invalid Character Range"), 1u) << shown();
  EXPECT_EQ(times_shown("Key in File Name"), 2u);
  EXPECT_TRUE(fs::exists(box_.path() / "short.clp"));
  // Any other key ends the command.
  EXPECT_EQ(run_command({long_name, "x"}), MENU);
  EXPECT_EQ(times_shown(" Enter Part Name"), 1u) << shown();
}

TEST_F(ClOutputCommand, AFileThatCannotBeOpenedEndsTheCommand) {
  EXPECT_EQ(run_command({"no folder/abc<", "x"}), MENU);
  EXPECT_EQ(times_shown("CL-File Cannot be Opened"), 1u) << shown();
  EXPECT_EQ(times_shown(" Enter Part Name"), 0u);
  EXPECT_FALSE(cl_file_is_open());
}

TEST_F(ClOutputCommand, AnExistingFileIsReplacedOnlyWhenTheOverwriteIsAllowed) {
  testsupport::write_file(box_.path() / "old.clp", "OLD\n");
  // "No": the name is asked again and the old file stays.
  Lines keys = {"old<", "n", "new<", "PART<", "<<<<", "<", "1", "n", "n", "x"};
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  EXPECT_EQ(times_shown("File Exists, Overwrite?"), 1u) << shown();
  EXPECT_EQ(file_lines("old.clp"), Lines{"OLD"});
  EXPECT_EQ(words_of("new.clp").size(), 5u);
  // "Yes": written anew, nothing of the old file left.
  keys = {"old.CLF<", "y", "PART<", "<<<<", "<", "1", "n", "n", "x"};
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  EXPECT_EQ(words_of("old.clp"), (std::vector<std::string>{"PART", "COOLNT", "SPINDL", "REWIND", "FINI"}));
  // Overwriting not allowed at all: told, and the name asked again.
  ICNTL.output_overwrite = 2;
  EXPECT_EQ(run_command({"old<", "x", "["}), MENU);
  EXPECT_EQ(times_shown("File Exists, Overwrite Not Allowed"), 1u) << shown();
  EXPECT_EQ(words_of("old.clp").size(), 5u);
}

TEST_F(ClOutputCommand, BackingUpToTheNameLetsTheFirstFileGo) {
  // Back at the part name: the file made for the first name is not left.
  Lines keys = {"first<", "[", "second<", "PART<", "<<<<", "<", "1", "n", "n", "x"};
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  EXPECT_FALSE(fs::exists(box_.path() / "first.clp")) << shown();
  EXPECT_EQ(words_of("second.clp").size(), 5u);
  // Back from the translation, the scale and the option list, in turn.
  keys = {"steps<", "PART<", "[", "PART<", "<<<<", "[", "<<<<", "<", "[", "<", "1", "n", "n", "x"};
  EXPECT_EQ(run_command(keys, {NO_PATH}), MENU);
  EXPECT_EQ(times_shown(" Enter Part Name"), 2u + 2u) << shown();
  EXPECT_EQ(words_of("steps.clp").size(), 5u);
  // An empty part name ends the command; the done key at the option list
  // too: no file, and the user told so (a key).
  EXPECT_EQ(run_command({"gone<", "<", "x"}), MENU);
  EXPECT_FALSE(fs::exists(box_.path() / "gone.clp"));
  EXPECT_EQ(run_command({"done<", "PART<", "<<<<", "<", "]", "x"}), MENU);
  EXPECT_FALSE(fs::exists(box_.path() / "done.clp"));
  EXPECT_EQ(times_shown("CL-File Not Written"), 2u) << shown();
}

TEST_F(ClOutputCommand, ArcsAreWrittenWhenCircularInterpolationIsChosen) {
  // Ten points of a quarter circle of radius 2 from (0, 2) clockwise.
  std::vector<float> arc;
  for (int k = 0; k < 10; ++k) {
    const double a = (90.0 - 10.0 * k) * std::acos(-1.0) / 180.0;
    arc.insert(arc.end(), {static_cast<float>(2 * std::cos(a)), static_cast<float>(2 * std::sin(a)), 0.0f});
  }
  const std::int32_t path = path_through(arc);
  EXPECT_EQ(run_command({"arcs<", "PART<", "<<<<", "<", "2", "n", "n"}, {path}), MENU);
  const std::vector<std::string> expected = {"PART",   "FEDRAT", "GOTO",   "ARCSLP", "GOTO",
                                             "COOLNT", "SPINDL", "REWIND", "FINI"};
  EXPECT_EQ(words_of("arcs.clp"), expected) << shown();
  EXPECT_EQ(NCOUT.arc_option, 2);
}

TEST_F(ClOutputCommand, AFileThatCannotBeWrittenWholeIsToldAndNotLeftBehind) {
  std::vector<float> points;
  for (int k = 0; k < 300; ++k) points.insert(points.end(), {static_cast<float>(k), 1.0f, 2.0f});
  const std::int32_t path = path_through(points);
  // In a child, so that the file size limit stays there.
  const testsupport::RunResult child = testsupport::run_in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2000, 2000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    Lines keys = plain_answers("full");
    keys.insert(keys.end(), {"x", "n", "n", "x"});
    if (run_command(keys, {path}) != MENU) return 4;
    if (times_shown("Error Writing CL-File") != 1) return 5;
    return fs::exists(box_.path() / "full.clp") ? 6 : 0;
  });
  EXPECT_EQ(child.exit_code, 0) << child.err;
  // The next run writes its file.
  Lines keys = plain_answers("next");
  keys.insert(keys.end(), {"n", "n"});
  EXPECT_EQ(run_command(keys, {path}), MENU);
  EXPECT_EQ(file_lines("next.clp").size(), 1u + 1u + 300u + 4u);
}

TEST_F(ClOutputCommand, AnEmptyNameListsTheClFilesAndAListedNameAnswersTheQuestion) {
  testsupport::write_file(box_.path() / "listed.clp", "OLD\n");
  // Done with nothing typed: the listing, and the name asked again, which
  // the keys leave unanswered.
  type_lines({"]"});
  CMDSTA.step = 1;
  (void)run_link(175, false);
  EXPECT_EQ(times_shown("Key in File Name"), 2u) << shown();
  EXPECT_NE(shown().find("listed"), std::string::npos) << shown();
  // The listing's pick enters the command at step 23 with the name.
  const std::string picked = "listed";
  std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), ' ');
  std::copy(picked.begin(), picked.end(), CONWRK.name_field);
  CMDSTA.reply = static_cast<std::int32_t>(picked.size());
  CMDSTA.step = 23;
  type_lines({"y", "PART<", "<<<<", "<", "1", "n", "n", "x"});
  std::int32_t next = 175;
  LinkRun r;
  for (int runs = 0; runs < 20; ++runs) {
    r = run_link(next, false);
    if (r.reached == PICK_LINK) {
      CMDSTA.key_status = 1;
      r.reached = 175;
    }
    if (r.reached != 175 && r.reached != 176 && r.reached != 177) break;
    next = r.reached;
  }
  EXPECT_EQ(r.reached, MENU);
  EXPECT_EQ(words_of("listed.clp").size(), 5u) << shown();
}

TEST_F(ClOutputCommand, AStepLeftByAnotherCommandStartsTheCommandAfresh) {
  // Step 17 without a file opened by this command: the start.
  type_lines({"["});
  CMDSTA.step = 17;
  EXPECT_EQ(run_link(175, false).reached, MENU);
  EXPECT_EQ(times_shown("Key in File Name"), 1u) << shown();
}

}  // namespace
