// The macro interpreter on tiny macros: the keys it feeds, the variables
// it leaves, its errors and their texts, its limits, and the entities its
// drawing statements store, word for word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/expression.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/macro_language.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/geom/geom_store_fixture.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/engine/prompt/macro_driver.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

using Keys = std::vector<std::int32_t>;

// Runs short macro texts through the interpreter and checks the keys they feed, the variables and
// strings they leave, the console text and the stored entities. The fixture resets the global
// blocks the interpreter works on and connects unit 6 to a file, so that printed errors can be
// read back. Many tests run a whole text through macro_driver::run_text; others load lines, set
// MACSTA.state to 1 and step or stop the macro themselves. A text that ends with wait leaves the
// macro waiting, which keeps its tables readable afterwards.
class MacroInterpreter : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    MACSTA = MacstaBlock{};
    MACRUN = MacrunBlock{};
    ICNTL.no_display = 1;
    // The arc test multiplies by this same float literal and compares the stored radians for exact
    // equality, so another spelling of pi here would make it fail.
    CMDSTA.pi = 3.1415927f;
    CMDSTA.drafting_scale_factor = 1.0f;
    VIEWST.window_height = 600;
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    reset_console_keys();
    console_file_ = box_.path() / "console.txt";
    // Console output goes to a file in the test's own folder. Unit 6 is closed before it is opened
    // again, and the Replace status starts the test with an empty file.
    units::OpenSpec spec;
    spec.file = console_file_.string();
    spec.status = units::Status::Replace;
    (void)units::close_unit(6);
    ASSERT_EQ(units::open_unit(6, spec), 0);
    macro_host_statements = {};
  }
  void TearDown() override {
    (void)units::close_unit(6);
    (void)units::close_unit(5);
    (void)units::close_unit(66, true);
    (void)units::close_unit(67);
    reset_console_keys();
    // The host statements are a global setting that one test switches off, so the defaults are put
    // back here as well as in SetUp.
    macro_host_statements = {};
    GeomStoreFixture::TearDown();
  }

  // Returns everything printed since SetUp, not just the last run's output. Tests that run several
  // macros note the size before a run and look at the rest. The flush comes first because text
  // still buffered in a unit would be missing from the file.
  std::string console() {
    units::flush_all_units();
    return testsupport::read_file(console_file_);
  }
  // The value of macro variable `name` after the run (the table stays until
  // the next run only while the macro runs, so the run ends with a wait).
  float variable(const std::string& name) {
    // The table holds names as packed words, so the wanted name is packed the same way and
    // compared as one integer.
    const std::int32_t word = packed_name_word(name);
    for (std::int32_t i = 0; i < MACRUN.var_count; ++i)
      if (MACRUN.var_names[i] == word) return MACRUN.var_values[i];
    // ADD_FAILURE records the failure without leaving the test. The NAN returned after it equals
    // nothing, so an equality check on a missing variable fails too.
    ADD_FAILURE() << "no variable " << name;
    return NAN;
  }
  // The entities of the store, oldest first.
  std::vector<std::int32_t> entities() {
    std::vector<std::int32_t> ids;
    // eu01a moves id on to the next entity in place: 0 starts the walk, and a result below 1 ends
    // it.
    for (std::int32_t id = 0;;) {
      eu01a(id);
      if (id < 1) return ids;
      ids.push_back(id);
    }
  }
  // eu02 fills the shared ENTHDR, so the header afterwards describes this entity until the next
  // eu02. Tests that need more header fields read them straight after such a call.
  std::int32_t type_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.entity_type;
  }

  testsupport::TempDir box_;
  fs::path console_file_;
};

// ---- Language ----

TEST_F(MacroInterpreter, TinyMacrosFeedTheirKeysOnePerCall) {
  // One macro text with the exact keys it must feed, in order. The control keys follow the low
  // five bits of the character after the bar: 'a' is 97 and 'A' is 65, both giving 1, while '[' is
  // 91 and gives 27. In the nested then-block case the skip ends at the first endif it meets, so
  // just {c} is fed.
  struct Case {
    const char* what;
    const char* text;
    Keys keys;
  } cases[] = {
      {"a bar and a letter is its control key, '<' is Enter", "command {|a<|A}", {1, 13, 1}},
      {"the bar names and a lone '['", "command {|@|[|||]|^|_[}", {0, 27, 28, 29, 30, 31, '['}},
      {"blanks inside braces are keys", "command { a b }", {' ', 'a', ' ', 'b', ' '}},
      {"a bar at the end is itself", "command {|}", {'|'}},
      {"an empty key text feeds nothing", "command {}\ncommand {z}", {'z'}},
      {"repeat 2.9 runs twice", "repeat 2.9\ncommand {a}\ncontinue", {'a', 'a'}},
      {"repeat 0 runs once", "repeat 0\ncommand {a}\ncontinue", {'a'}},
      {"break leaves only the inner loop",
       "repeat 2\nrepeat 3\ncommand {x}\nbreak\ncontinue\ncommand {y}\ncontinue",
       {'x', 'y', 'x', 'y'}},
      {"a true if runs its statement, a false one does not",
       "let a=2\nif a>=2, command {t}\nif a<>2, command {f}",
       {'t'}},
      {"a false then-block skips to the first endif",
       "if 1=2, then\ncommand {a}\nif 1=1, then\ncommand {b}\nendif\ncommand {c}",
       {'c'}},
      {"a true then-block runs and its endif does nothing",
       "if 3>2, then\ncommand {a}\nendif\ncommand {b}",
       {'a', 'b'}},
      {"goto continues after its label", "goto two\ncommand {1}\nlabel two\ncommand {2}", {'2'}},
      {"input feeds a value with four decimals and Enter", "let v=1.5\ninput v*2", {'3', '.', '0', '0', '0', '0', 13}},
      {"inputnocr feeds a string without Enter", "let $s='ab'\ninputnocr $s//'c'", {'a', 'b', 'c'}},
      {"comments, array and label do nothing", "# note\n@wait\narray x\ncommand {k}", {'k'}},
      {"end stops before the lines below", "command {a}\nend\ncommand {b}", {'a'}},
      {"a key after an entity comes back through the continuation", "point 1,1,0\ncommand {a}\npoint 2,2,0", {'a'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const macro_driver::Outcome o = macro_driver::run_text(c.text);
    EXPECT_EQ(o.keys, c.keys);
    // State 0 means the macro has ended by itself. A macro stopped too late or left waiting would
    // show here even if its keys were right.
    EXPECT_EQ(MACSTA.state, 0);
  }
}

// Drives run_macro directly, since the driver returns the keys of a whole run and would hide the
// line number between two keys.
TEST_F(MacroInterpreter, AKeyTextKeepsItsLineUntilItsLastKey) {
  ASSERT_TRUE(load_macro_lines({"command {ab}", "command {c}"}));
  MACSTA.state = 1;
  // The status starts at -1 so that the 1 expected at the end must have been written by run_macro.
  std::int32_t key = 0, status = -1;
  const std::vector<std::pair<std::int32_t, std::int32_t>> want = {{'a', 1}, {'b', 2}, {'c', 3}};
  for (const auto& [k, line_after] : want) {
    run_macro(key, status, 1);
    EXPECT_EQ(key, k);
    EXPECT_EQ(MACRUN.line, line_after);
    EXPECT_EQ(MACSTA.state, 1);
  }
  // The end is noticed on the call after the last key: this one finds no line left, sets the state
  // to 0 and returns status 1.
  run_macro(key, status, 1);
  EXPECT_EQ(MACSTA.state, 0);
  EXPECT_EQ(status, 1);
}

TEST_F(MacroInterpreter, StepModeTakesOneInputOfTheUserBetweenStatements) {
  ASSERT_TRUE(load_macro_lines({"let a=1", "command {b}"}));
  MACSTA.state = 1;
  MACSTA.step_mode = 1;
  std::int32_t key = 0, status = -1;
  // Set beforehand so the test can see it consumed. After the call the flag is 0, prompt_busy is 1
  // and the line is 2: the let has run and the command has not begun.
  MACSTA.key_pending = 1;
  run_macro(key, status, 1);  // runs the let, then waits for the user
  EXPECT_EQ(MACSTA.prompt_busy, 1);
  EXPECT_EQ(MACSTA.key_pending, 0);
  EXPECT_EQ(MACRUN.line, 2);
  MACSTA.prompt_busy = 0;  // F9: the next statement
  run_macro(key, status, 1);
  EXPECT_EQ(key, 'b');
  EXPECT_EQ(MACSTA.state, 1);
}

TEST_F(MacroInterpreter, TheUserAnswersQuestionsTextsAndMenus) {
  // The typed lines answer the statements in order: y gives 1, n gives 0, the text gives its
  // length 3 without the '<', and 2 picks the second menu option.
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {"y", "n", "abc<", "2"}));
  const auto o = macro_driver::run_text(
      "question 'Sure?',yes\nquestion 'Again?',no\ntextinput 'Name',$t,n\n"
      "usermenus 'Pick','one','two','three',c,s\nwait");
  ASSERT_TRUE(o.waiting);
  EXPECT_FLOAT_EQ(variable("yes"), 1.0f);
  EXPECT_FLOAT_EQ(variable("no"), 0.0f);
  EXPECT_FLOAT_EQ(variable("n"), 3.0f);
  ASSERT_EQ(MACRUN.string_count, 1);
  EXPECT_EQ(std::string(MACRUN.string_values[0], 3), "abc");
  EXPECT_FLOAT_EQ(variable("c"), 2.0f);
  EXPECT_FLOAT_EQ(variable("s"), -1.0f);
  EXPECT_NE(console().find("Pick"), std::string::npos);
}

// Follows one property from storing to reading and counting. Asking for three strings of a
// property with a name and one value must still create the third, blank one, and a name that no
// entity carries counts 0 instead of stopping the macro.
TEST_F(MacroInterpreter, PropertiesAreSetReadAndCounted) {
  const auto o = macro_driver::run_text(
      "set l=line 0,0,0,1,1,0\nproperty l,'BOLT','M8'\ngetproperty l,$a,$b,$c\ninqproperty 'BOLT',n\n"
      "inqproperty 'NUT',m\nwait");
  ASSERT_TRUE(o.waiting);
  ASSERT_EQ(MACRUN.string_count, 3);
  // The string table holds fixed-length, blank-filled fields without an end mark, so the length is
  // given explicitly. These two checks compare the beginning of the field; the next one compares
  // all 32 characters.
  EXPECT_EQ(std::string(MACRUN.string_values[0], 4), "BOLT");  // k = 1: the bare name
  EXPECT_EQ(std::string(MACRUN.string_values[1], 2), "M8");
  EXPECT_EQ(std::string(MACRUN.string_values[2], 32), std::string(32, ' '));  // no second value: unchanged
  EXPECT_FLOAT_EQ(variable("n"), 1.0f);
  EXPECT_FLOAT_EQ(variable("m"), 0.0f);
}

// Works the values through by hand: 2^3 is 8, 8/4 plus PI*0 is 2, and the distance from 0,0 to 3,4
// is 5. The last part checks that a captured value outlives the macro's own table.
TEST_F(MacroInterpreter, VariablesStringsAndCapturesHoldTheirValues) {
  // The run ends with a wait, so the table is still there to read.
  const auto o = macro_driver::run_text(
      "let abcd=2^3\nlet b=abcd/4+PI*0\nlet $a='x y'\nlet $bb=$a\ncapture cap=7\nrelease nokn\ngetstat st\n"
      "getpartname 5\ndistance 0,0,3,4,dist\nwait");
  EXPECT_TRUE(o.waiting);
  EXPECT_FLOAT_EQ(variable("abcd"), 8.0f);
  EXPECT_FLOAT_EQ(variable("b"), 2.0f);
  EXPECT_FLOAT_EQ(variable("cap"), 7.0f);
  EXPECT_FLOAT_EQ(variable("nokn"), 0.0f);  // not in the key-in table: 0, no error
  EXPECT_FLOAT_EQ(variable("st"), -1.0f);
  EXPECT_FLOAT_EQ(variable("dist"), 5.0f);
  ASSERT_EQ(MACRUN.string_count, 2);
  EXPECT_EQ(std::string(MACRUN.string_values[1], 32), "x y" + std::string(29, ' '));
  // The captured value is a key-in variable after the macro.
  MACSTA.state = 0;
  float v = 0;
  // Starts at 1 so that the 0 below proves the evaluation succeeded; cap is 7, so cap+1 gives 8.
  std::int32_t status = 1;
  evaluate_expression("cap+1", 5, v, status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(v, 8.0f);
}

// Runs faulty texts and looks for both the record number and the error text. Records count from 1
// and include empty lines, so the empty second line of the first case is reported as record 2.
TEST_F(MacroInterpreter, EachErrorStopsTheMacroWithItsText) {
  struct Case {
    const char* text;
    std::int32_t code;
    std::int32_t line;
  } cases[] = {
      {"let a=1\n\ncommand {a}", 13, 2},  // the empty line
      {"   ", 13, 1},
      {"if 1=1 command {a}", 1, 1},  // no comma
      {"let a=b+1", 2, 1},
      {"let 1a=2", 3, 1},
      {"let abcde=1", 4, 1},
      {"let $abcde='x'", 5, 1},
      {"inputnocr $zz", 6, 1},
      {"let $a=abc", 7, 1},
      {"command {a}\nbreak", 8, 2},
      {"repeat 2\nbreak", 8, 2},
      {"goto nowhere", 9, 1},
      {"write 1,2", 11, 1},
      {"line 0,0,0,1,1,0\nset p=line 0,0,0,2,2,0\ngetpoint p,x,y,z", 12, 3},
      {"frobnicate", 13, 1},
      {"if 1=1, if 2=2, bell", 13, 1},
      {"if abc", 13, 1},  // no operator
      {"readstr $abc", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The console file keeps growing over the cases. Looking only at what was added keeps an
    // earlier case's message from satisfying this one.
    const auto start = console().size();
    macro_driver::run_text(c.text);
    EXPECT_EQ(MACSTA.state, 0);
    const std::string out = console().substr(start);
    EXPECT_NE(out.find("Error in reading macro file! record number: " + std::to_string(c.line)), std::string::npos)
        << out;
    EXPECT_NE(out.find(std::string(macro_error_text(c.code))), std::string::npos) << out;
  }
}

TEST_F(MacroInterpreter, TheFourteenErrorTextsAreWordForWord) {
  const char* texts[] = {"Bad syntax!",
                         "Undefined variable!",
                         "Variable cannot begin with digit!",
                         "Variable name cannot be longer than 4 characters!",
                         "String name cannot be longer than 5 characters!",
                         "Undefined string!",
                         "Characters must be enclosed in single quotes!",
                         "Break must be within a repeat-continue loop!",
                         "Label name not found!",
                         "Error in reading from external file!",
                         "Error in writing to external file!",
                         "Wrong entity type!",
                         "Undefined macro command!",
                         "Bad Pointer Found!"};
  // The codes run from 1 while the array starts at 0, hence code - 1. The two numbers just outside
  // the range, 0 and 15, must give an empty text.
  for (std::int32_t code = 1; code <= 14; ++code) EXPECT_EQ(macro_error_text(code), texts[code - 1]) << code;
  EXPECT_EQ(macro_error_text(0), "");
  EXPECT_EQ(macro_error_text(15), "");
}

TEST_F(MacroInterpreter, AFatalErrorAtTheOperationsMenuReportsBadPointer) {
  ASSERT_TRUE(load_macro_lines({"command {a}", "command {b}"}));
  MACSTA.state = 1;
  // Called without running a statement, so the report must name record 1, where loading left the
  // macro. The text is that of code 14, which the table of faulty lines above does not cover.
  macro_error_stop();
  EXPECT_EQ(MACSTA.state, 0);
  const std::string out = console();
  EXPECT_NE(out.find("Bad Pointer Found!"), std::string::npos) << out;
  EXPECT_NE(out.find("record number: 1"), std::string::npos) << out;
}

// The two lines loop for ever and feed no key, so run_macro returns here only because it looks at
// the break flag between statements. It must also clear the flag, or the break would carry over
// into what runs next.
TEST_F(MacroInterpreter, AUserBreakEndsTheMacroWithoutAReport) {
  ASSERT_TRUE(load_macro_lines({"label a", "goto a"}));
  MACSTA.state = 1;
  ICNTL.user_break = 1;
  std::int32_t key = 0, status = -1;
  run_macro(key, status, 1);
  EXPECT_EQ(MACSTA.state, 0);
  EXPECT_EQ(ICNTL.user_break, 0);
  EXPECT_EQ(console(), "");
}

// ---- Limits ----

std::string repeated(const std::string& head, int n, const std::string& tail = "") {
  std::string s;
  for (int i = 0; i < n; ++i) s += head + std::to_string(i) + tail + "\n";
  return s;
}

// Adds nothing between the copies, so the caller puts the line end into the text.
std::string times(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// Goes one past each limit and expects the report at the record that crossed it. The first
// argument is written before the loop, so 30 more make 31; likewise v0 and the 16 names after it
// make 17 outputs.
TEST_F(MacroInterpreter, TablesAndListsStopAtTheirLimitsWithAMacroError) {
  std::string args31 = "point 1";
  for (int i = 0; i < 30; ++i) args31 += ",1";
  std::string outputs17 = "read v0";
  for (int i = 1; i < 17; ++i) outputs17 += ",v" + std::to_string(i);
  struct Case {
    const char* what;
    std::string text;
    std::int32_t line;
  } cases[] = {
      {"the 101st variable", repeated("let v", 101, "=1"), 101},
      {"the 51st string", repeated("let $s", 51, "='x'"), 51},
      {"the 11th repeat level", times("repeat 1\n", 11), 11},
      {"the 31st argument", args31, 1},
      {"the 17th output", outputs17, 1},
      {"the 509th point", "repeat 509\naddpoint 1,2\ncontinue", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = console().size();
    macro_driver::run_text(c.text);
    EXPECT_EQ(MACSTA.state, 0);
    const std::string out = console().substr(start);
    // The line end is part of the search, as without it "record number: 1" would also be found in
    // a report of record 11 or 101.
    EXPECT_NE(out.find("record number: " + std::to_string(c.line) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Bad syntax!"), std::string::npos) << out;
    // The 509th addpoint must be refused before it is stored, so the count stays within 508.
    EXPECT_LE(MACRUN.point_count, 508);
  }
  EXPECT_TRUE(entities().empty());
}

// ---- Statements on the drawing ----

TEST_F(MacroInterpreter, EntityStatementsStoreTheirExactData) {
  // Degrees to radians in single precision. The expected values go through the same float factor,
  // because the comparisons below are exact and a rounding in double could differ in the last bit.
  const float f = 3.1415927f * 0.0055555557f;
  const float two_pi = 2.0f * 3.1415927f;
  macro_driver::run_text(
      "point 1,2,3\n"
      "line 0,0,0,10,5,0\n"
      "arc 350,10,1,2,0,4\n"
      "arc 10,350,1,2,0,4\n"
      "addpoint 0,0\naddpoint 4,0\naddpoint 4,3\npointset closed,2\n"
      "addpoint 1,1\naddpoint 2,2\naddpoint 3,1\npointset open,0");
  const auto ids = entities();
  // An ASSERT, because the checks below index ids up to 5 and must not run on a shorter list.
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(type_of(ids[0]), TYPE_POINT);
  EXPECT_EQ(reals_of(ids[0]), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(type_of(ids[1]), TYPE_LINE);
  EXPECT_EQ(reals_of(ids[1]), (std::vector<float>{0, 1, 0, 0, 0, 10, 5, 0}));
  EXPECT_EQ(type_of(ids[2]), TYPE_ARC);
  // 350 to 10 degrees: the end is 10 degrees and a turn, in radians.
  EXPECT_EQ(reals_of(ids[2]), (std::vector<float>{350.0f * f, 10.0f * f + two_pi, 1, 2, 0, 4}));
  EXPECT_EQ(reals_of(ids[3]), (std::vector<float>{10.0f * f, 350.0f * f, 1, 2, 0, 4}));
  // A closed string of three points stores four, the last the first.
  eu02(ids[4]);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_2D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(ints_of(ids[4]), (std::vector<std::int32_t>{4}));
  // The second real is the stored point count and the third the number given to pointset: 4 and 2
  // here, 3 and 0 for the open string. The open string holds just its own three points, so the
  // first pointset must have emptied the list.
  EXPECT_EQ(reals_of(ids[4]), (std::vector<float>{1, 4, 2, 0, 0, 4, 0, 4, 3, 0, 0, 1e11f, 1e11f, -1e11f, -1e11f}));
  eu02(ids[5]);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_EQ(ints_of(ids[5]), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(reals_of(ids[5]), (std::vector<float>{1, 3, 0, 1, 1, 2, 2, 3, 1, 1e11f, 1e11f, -1e11f, -1e11f}));
}

// The modals are set to distinct values so that each can be recognised in the stored note. The
// height 0.5 is divided by the drafting scale 2 and stored as 0.25, the work depth 3 becomes the
// fourth real, and the second and third character ratios follow as 1.5 and 1.25.
TEST_F(MacroInterpreter, ANoteStoresItsTextAsTheNoteCommandDoes) {
  SYSMOD.text_justification = 1;
  CMDSTA.text_font = 0;
  CMDSTA.drafting_scale_factor = 2.0f;
  CMDSTA.work_depth = 3.0f;
  CMDSTA.char_ratios[0] = 1.0f, CMDSTA.char_ratios[1] = 1.5f, CMDSTA.char_ratios[2] = 1.25f;
  macro_driver::run_text("let $a='Hello'\nnote $a//' x',4,5,0.5");
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(type_of(ids[0]), TYPE_NOTE);
  // Centred (1 << 10), 7 characters "Hello x" four to a word, blank-filled.
  EXPECT_EQ(ints_of(ids[0]), (std::vector<std::int32_t>{1 << 10, 7, 0x6C6C6548, 0x2078206F}));
  EXPECT_EQ(reals_of(ids[0]), (std::vector<float>{4, 5, 0.25f, 3, 0, 1, 1.5f, 1.25f, 0, 0, 0, 0, 0}));
}

TEST_F(MacroInterpreter, APointSetOfFewerThanThreePointsIsAMacroError) {
  macro_driver::run_text("addpoint 0,0\naddpoint 1,1\npointset open,0");
  EXPECT_NE(console().find("Bad syntax!"), std::string::npos);
  // Three points would be enough here, but "shut" is neither closed nor open, so nothing may be
  // stored.
  macro_driver::run_text("addpoint 0,0\naddpoint 1,1\naddpoint 2,0\npointset shut,0");
  EXPECT_TRUE(entities().empty());
}

TEST_F(MacroInterpreter, ASetBindingTakesTheIdOfTheNextEntityMade) {
  // A bell makes no entity, so the binding of a stays open across the let and is filled by the
  // point. The line then fills b at once.
  const auto o = macro_driver::run_text("set a=bell\nlet x=1\npoint 1,1,0\nset b=line 0,0,0,1,0,0\nwait");
  ASSERT_TRUE(o.waiting);
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_FLOAT_EQ(variable("a"), static_cast<float>(ids[0]));
  EXPECT_FLOAT_EQ(variable("b"), static_cast<float>(ids[1]));
}

// With coupling mode 4, choosing a pen also sets weight and colour. Pen 3 is held as 2, the weight
// follows as 2, and the colour is read from pen_colours[2].
TEST_F(MacroInterpreter, ThePenCouplingCarriesWeightAndColour) {
  ATTMOD.pen_colours[2] = 9;
  SYSMOD.cross_reference_mode = 4;
  macro_driver::run_text("setpen 3");
  EXPECT_EQ(ADCOM.current_pen, 2);
  EXPECT_EQ(SYSMOD.weight, 2);
  EXPECT_EQ(SYSMOD.colour, 9);
  // Out of range before truncation: 8.5 and 0.5 fail, 1.9 is pen 1.
  macro_driver::run_text("setpen 8.5");
  EXPECT_EQ(ADCOM.current_pen, 2);
  macro_driver::run_text("setpen 0.5");
  EXPECT_EQ(ADCOM.current_pen, 2);
  macro_driver::run_text("setpen 1.9");
  EXPECT_EQ(ADCOM.current_pen, 0);
  // setcolor by name: the first pen of that colour gives pen and weight.
  ATTMOD.pen_colours[4] = 1;
  macro_driver::run_text("setcolor red");
  EXPECT_EQ(SYSMOD.colour, 1);
  EXPECT_EQ(ADCOM.current_pen, 4);
  EXPECT_EQ(SYSMOD.weight, 4);
}

TEST_F(MacroInterpreter, EachCouplingModeCarriesItsWordsToTheModalsOrTheEntity) {
  // Pen 3 has colour 9 and is the first pen of it; every word starts at 5.
  // Pen and weight words hold the number minus 1.
  const std::int32_t colours[8] = {1, 2, 9, 4, 5, 6, 7, 8};
  std::copy(std::begin(colours), std::end(colours), ATTMOD.pen_colours);
  // The statement, the coupling mode and the three words expected afterwards, where 5 means
  // untouched. Setpen 3 alters just the pen in mode 0, adds the weight in modes 1 and 2, adds the
  // colour in mode 3 and sets all three in mode 4.
  struct Case {
    const char* statement;
    std::int32_t coupling;
    std::int32_t pen, weight, colour;
  };
  const Case cases[] = {
      {"setpen 3", 0, 2, 5, 5},    {"setpen 3", 1, 2, 2, 5},    {"setpen 3", 2, 2, 2, 5},
      {"setpen 3", 3, 2, 5, 9},    {"setpen 3", 4, 2, 2, 9},    {"setweight 3", 0, 5, 2, 5},
      {"setweight 3", 1, 5, 2, 5}, {"setweight 3", 2, 2, 2, 5}, {"setweight 3", 3, 5, 2, 5},
      {"setweight 3", 4, 2, 2, 9}, {"setcolor 9", 0, 5, 5, 9},  {"setcolor 9", 3, 5, 5, 9},
      {"setcolor 9", 4, 2, 2, 9},
  };
  for (const Case& c : cases) {
    // The same table serves twice. Without an entity the modals take the new words; with one, the
    // entity takes them and the modals must stay at 5. The line is made while the modals are 5, so
    // its words start there as well.
    for (const bool entity : {false, true}) {
      SCOPED_TRACE(std::string(c.statement) + (entity ? ", entity" : ", modals") + ", coupling " +
                   std::to_string(c.coupling));
      ADCOM.current_pen = SYSMOD.weight = SYSMOD.colour = 5;
      SYSMOD.cross_reference_mode = c.coupling;
      if (!entity) {
        macro_driver::run_text(c.statement);
        EXPECT_EQ(ADCOM.current_pen, c.pen);
        EXPECT_EQ(SYSMOD.weight, c.weight);
        EXPECT_EQ(SYSMOD.colour, c.colour);
        continue;
      }
      macro_driver::run_text("set l=line 0,0,0,1,0,0\n" + std::string(c.statement) + ",l");
      EXPECT_EQ(ADCOM.current_pen, 5);
      EXPECT_EQ(SYSMOD.weight, 5);
      EXPECT_EQ(SYSMOD.colour, 5);
      const auto ids = entities();
      ASSERT_FALSE(ids.empty());
      // The store keeps the lines of the earlier cases, so the entity of this run is the last in
      // the list.
      eu02(ids.back());
      EXPECT_EQ(ENTHDR.pen, c.pen);
      EXPECT_EQ(ENTHDR.weight, c.weight);
      EXPECT_EQ(ENTHDR.colour, c.colour);
    }
  }
}

// Writes attributes and reads them back in the same macro. Setdepth is seen through getpoint,
// whose z turns from 3 into 9.
TEST_F(MacroInterpreter, EntityAttributesChangeAndReadBack) {
  const auto o = macro_driver::run_text(
      "set l=line 0,0,0,3,4,0\nset p=point 1,2,3\nsetlevel 77,l\nsetweight 3,l\nsetdepth 9,p\n"
      "getlevel lv,l\ngetweight w,l\ngetdepth d,p\ngetpoint p,x,y,z\nwait");
  ASSERT_TRUE(o.waiting);
  EXPECT_FLOAT_EQ(variable("lv"), 77.0f);
  EXPECT_FLOAT_EQ(variable("w"), 3.0f);
  EXPECT_FLOAT_EQ(variable("d"), 9.0f);
  EXPECT_FLOAT_EQ(variable("z"), 9.0f);
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 2u);
  eu02(ids[0]);
  EXPECT_EQ(ENTHDR.level, 77);
  // The macro's weight 3 is held as 2 in the header, and getweight adds the 1 again, which is why
  // the two checks differ.
  EXPECT_EQ(ENTHDR.weight, 2);
}

// After modifyline and delete, one entity is left. The final modifyspline names a line, not a
// spline, and must leave the coordinates that modifyline gave it.
TEST_F(MacroInterpreter, ModifyAndDeleteReplaceAndRemoveEntities) {
  macro_driver::run_text(
      "set l=line 0,0,0,3,4,0\nset p=point 1,2,3\nmodifyline l,1,1,0,2,2,0\ndelete p\nmodifyspline l,1");
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(reals_of(ids[0]), (std::vector<float>{0, 1, 1, 1, 0, 2, 2, 0}));
}

// Statements take effect one at a time: the two points before the bad third line stay stored, and
// the fourth line is never reached.
TEST_F(MacroInterpreter, ABadLineLeavesTheEntitiesOfTheLinesBefore) {
  macro_driver::run_text("point 1,1,0\npoint 2,2,0\npoint 3,3,\"\npoint 4,4,0");
  EXPECT_EQ(entities().size(), 2u);
  EXPECT_NE(console().find("record number: 3"), std::string::npos);
}

TEST_F(MacroInterpreter, AFormOfTenFieldsShowsThemAllAndElevenAreRefused) {
  // Ten one-letter labels and variables fit the line's 80 characters.
  std::string labels, values;
  for (char c = 'A'; c <= 'J'; ++c) {
    labels += std::string("'") + c + "',";
    // The variable is the lower-case partner of the label, so label 'A' belongs to a and label 'C'
    // to c, which was given 2.5 beforehand.
    values += std::string(1, static_cast<char>(c - 'A' + 'a')) + ",";
  }
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {"4<]"}));
  const auto o = macro_driver::run_text("let c=2.5\nuserinput " + labels + values + "s\nwait");
  ASSERT_TRUE(o.waiting);
  const std::string out = console();
  for (char c = 'A'; c <= 'J'; ++c) {
    // The fields' keys are 1-9 and 0.
    const std::string line = std::to_string((c - 'A' + 1) % 10) + ".  " + c;
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  EXPECT_FLOAT_EQ(variable("c"), 2.5f);  // shown as its value, left as it was
  EXPECT_FLOAT_EQ(variable("a"), 4.0f);  // the value keyed into the first field
  // This statement has 77 characters and so fits a line of 80; it is refused for its eleven fields
  // and not for its length.
  macro_driver::run_text("userinput 'a','b','c','d','e','f','g','h','i','j','k',a,b,c,d,e,f,g,h,i,j,k,s");
  EXPECT_NE(console().find("Bad syntax!"), std::string::npos);
}

// The names of the files in `folder`, sorted.
std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A folder is listed in no particular order, so the names are sorted to be comparable with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MacroInterpreter, TheDataFileIsWrittenAndReadBack) {
  // Relative names, so that none depends on how long TMPDIR is.
  const testsupport::ScopedCurrentFolder here(box_.path());
  const auto o =
      macro_driver::run_text("let $f='data.txt'\nopen $f,st\nwrite 1.5,-2\nclose\nopen $f,s2\nread a,b\nwait");
  ASSERT_TRUE(o.waiting);
  EXPECT_FLOAT_EQ(variable("st"), -1.0f);  // a missing file is made
  EXPECT_FLOAT_EQ(variable("a"), 1.5f);
  EXPECT_FLOAT_EQ(variable("b"), -2.0f);
  EXPECT_FLOAT_EQ(variable("read"), -1.0f);
  // Numbers are written 12 characters wide with four decimals: six blanks before 1.5000, five
  // before -2.0000.
  EXPECT_EQ(testsupport::read_file(box_.path() / "data.txt"), "      1.5000     -2.0000\n");
}

// File names longer than the 32 characters a string once held: a name in
// one string, and one joined from two strings past a statement's 80
// characters, name their files whole; a literal longer than its statement
// line can hold stops the macro with the quotes' error, and no file of a
// cut name is made.
TEST_F(MacroInterpreter, ALongDataFileNameNamesItsFileWholeOrStopsTheMacro) {
  // Relative names, so that none depends on how long TMPDIR is.
  const testsupport::ScopedCurrentFolder here(box_.path());
  const std::string sixty = "a-data-file-whose-name-is-longer-than-thirty-two-chars-1.txt";
  // Two names of 45 characters join to 90, more than a statement line holds, while each let on its
  // own still fits.
  const std::string left(45, 'l'), right = std::string(41, 'r') + ".txt";
  ASSERT_EQ(sixty.size(), 60u);
  auto o = macro_driver::run_text("let $f='" + sixty + "'\nopen $f,st\nwrite 1.5,-2\nclose\nlet $a='" + left +
                                  "'\nlet $b='" + right + "'\nopen $a//$b,s2\nwrite 3\nclose\nwait");
  ASSERT_TRUE(o.waiting) << console();
  EXPECT_FLOAT_EQ(variable("st"), -1.0f);
  EXPECT_FLOAT_EQ(variable("s2"), -1.0f);
  EXPECT_EQ(testsupport::read_file(box_.path() / sixty), "      1.5000     -2.0000\n");
  EXPECT_EQ(testsupport::read_file(box_.path() / (left + right)), "      3.0000\n");
  // A literal of 75 characters: with "let $g='" and the closing quote the
  // line has 84, and the run copy keeps 80 of them, the quote not among them.
  const std::string too_long = std::string(71, 'x') + ".txt";
  o = macro_driver::run_text("let $g='" + too_long + "'\nopen $g,st\nwrite 9\nclose\nwait");
  EXPECT_FALSE(o.waiting);
  EXPECT_NE(console().find(std::string(macro_error_text(MACRO_NEEDS_QUOTES))), std::string::npos) << console();
  // The complete listing, in sorted order, shows that no file starting with 'x' was left behind
  // under a shortened name.
  EXPECT_EQ(file_names(box_.path()), (std::vector<std::string>{sixty, "console.txt", left + right}));
}

TEST_F(MacroInterpreter, WithoutHostStatementsNoFileIsOpenedAndNoCommandRuns) {
  macro_host_statements.data_files = false;
  macro_host_statements.system = false;
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {"]"}));
  // The name is relative to the test's folder, so that it fits a string
  // however long TMPDIR is.
  const testsupport::ScopedCurrentFolder here(box_.path());
  // Both statements would leave a trace in the current folder, never.txt and x. The macro must
  // still reach its wait, so a refused statement does not stop it.
  const auto o = macro_driver::run_text("let $f='never.txt'\nopen $f,st\nsystem 'touch x'\nwait");
  ASSERT_TRUE(o.waiting);
  EXPECT_NE(variable("st"), -1.0f);
  EXPECT_FALSE(fs::exists(box_.path() / "never.txt"));
  EXPECT_FALSE(fs::exists(box_.path() / "x"));
}

}  // namespace
