// Macro files: the lines a recording writes, the run copy's blank removal,
// the load list page by page, replacing a recorded macro and the macro
// folder command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/function_keys.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/macro_language.h"
#include "engine/prompt/macro_recording.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/event_codes.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Codes 0 to 31 become a bar and the character 64 higher: 1 gives |A (65) and 27 gives |[ (91).
// Enter, 13, is the exception and gives {<}. A code with no statement, such as 127 or 200, gives
// no lines at all.
TEST(MacroRecordedLines, EachKeyCodeWritesItsStatement) {
  const std::string box = "ab<";
  struct Case {
    // `last` is the code recorded just before. Among these cases it changes the result only for
    // -2, which writes its two lines after 'a' but nothing after another -2.
    std::int32_t code, last;
    // A null pointer means there is no box text; code 131 then writes nothing, while with "ab<" it
    // writes the whole text as one command.
    const std::string* box;
    Lines lines;
  } cases[] = {
      {'a', 0, nullptr, {"command {a}"}},
      {13, 'a', nullptr, {"command {<}"}},
      {1, 13, nullptr, {"command {|A}"}},
      {'<', 0, nullptr, {"command {<}"}},  // a typed '<' replays as Enter
      {0, 0, nullptr, {"command {|@}"}},
      {27, 0, nullptr, {"command {|[}"}},
      {31, 0, nullptr, {"command {|_}"}},
      {26, 0, nullptr, {"command {|Z}"}},
      {-1, 0, nullptr, {"@wait"}},
      {-2, 'a', nullptr, {"getstat stat", "if stat>=0, end"}},
      {-2, -2, nullptr, {}},  // the second wait in a row writes nothing
      {131, 0, &box, {"command {ab<}"}},
      {131, 0, nullptr, {}},
      {127, 0, nullptr, {}},
      {200, 0, nullptr, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(recorded_lines(c.code, c.last, c.box), c.lines) << c.code;
}

TEST(MacroRunCopy, BlanksGoOutsideBracesAndQuotesOnly) {
  struct Case {
    std::string line, record;
  } cases[] = {
      {"command { a b }", "command{ a b }"},
      {"point 1, 2, 0", "point1,2,0"},
      {"message 'a b'", "message'a b'"},
      {"command {'a b}", "command{'ab}"},  // the quote ends the protected part
      {"\tlet\ta = 1", "leta=1"},
      {"", ""},
      {std::string(90, 'x') + "yyyyyyyyyy", std::string(80, 'x')},  // the first 80 characters
  };
  for (const Case& c : cases) {
    std::string want = c.record;
    // Run copy records have a fixed length, so the expected text is padded to 80 and the
    // comparison covers the trailing blanks too. An empty line must therefore give 80 blanks.
    want.resize(80, ' ');
    EXPECT_EQ(run_copy_record(c.line), want) << c.line;
  }
}

// Gives each test an empty macro folder inside the fixture's box and a cleared run state. Unit 65
// is the recording being written and unit 66 the run copy of a loaded macro.
class MacroFiles : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    // The startup settings are global, so they are saved before the folder is changed and put back
    // in TearDown.
    saved_startup_ = engine_startup;
    folder_ = box().path() / "macs";
    fs::create_directories(folder_);
    engine_startup.macro_folder = folder_.string();
    MACRUN = MacrunBlock{};
  }
  // A test may leave either unit open or never open it, so both are closed here and the results
  // ignored. This comes before the base class's own teardown.
  void TearDown() override {
    (void)units::close_unit(65);
    (void)units::close_unit(66, true);
    engine_startup = saved_startup_;
    PromptFixture::TearDown();
  }
  void write(const fs::path& p, const std::string& text) { testsupport::write_file(p, text); }
  std::string console_text() {
    std::string s;
    for (const std::string& l : console_lines()) s += l + "\n";
    return s;
  }
  // Record `line` of the run copy without trailing blanks.
  std::string run_copy_line(std::int32_t line) {
    // The record has no terminating null, so its length is passed along with it. If it is all
    // blanks, find_last_not_of gives npos, adding 1 wraps to 0, and the whole string is erased.
    char record[80];
    if (units::read_direct(66, line, record, 80) != 0) return "<unread>";
    std::string s(record, 80);
    return s.erase(s.find_last_not_of(' ') + 1);
  }

  EngineStartup saved_startup_;
  fs::path folder_;
};

TEST_F(MacroFiles, RecordingWritesALinePerKeyAndAWaitOnce) {
  type("rec<");
  ASSERT_EQ(begin_macro_recording(), 1);
  // The second -2 directly follows the first and writes nothing; the one after 'b' writes its pair
  // again, because a key came between. The letters are cast so that the braced list has a single
  // element type.
  for (const std::int32_t code : {std::int32_t{'a'}, 13, 1, -2, -2, std::int32_t{'b'}, -2, -1}) record_macro_keys(code);
  // The closing "end" is written by the test itself, straight to the recording's unit, and the
  // unit is closed before the file is read back.
  ASSERT_EQ(units::write_text(65, "end"), 0);
  ASSERT_EQ(units::close_unit(65), 0);
  EXPECT_EQ(testsupport::read_lines(folder_ / "rec.mac"),
            (Lines{"command {a}", "command {<}", "command {|A}", "getstat stat", "if stat>=0, end", "command {b}",
                   "getstat stat", "if stat>=0, end", "@wait", "end"}));
}

TEST_F(MacroFiles, ASubfolderNamedMacrosHoldsTheFiles) {
  fs::create_directories(folder_ / "macros");
  type("abc<");
  ASSERT_EQ(begin_macro_recording(), 1);
  ASSERT_EQ(units::close_unit(65), 0);
  EXPECT_TRUE(fs::exists(folder_ / "macros" / "abc.mac"));
  EXPECT_FALSE(fs::exists(folder_ / "abc.mac"));
  EXPECT_EQ(macro_file_names(), (Lines{"abc"}));
}

TEST_F(MacroFiles, RecordingOverAMacroAsksBeforeReplacingIt) {
  write(folder_ / "old.mac", "command {x}\n");
  ICNTL.output_overwrite = 0;
  type_lines({"old<", "n"});
  EXPECT_EQ(begin_macro_recording(), 0);
  EXPECT_EQ(testsupport::read_file(folder_ / "old.mac"), "command {x}\n");
  EXPECT_TRUE(appear_in_order(console_text(), {"File Exists, Overwrite?"}));
  type_lines({"old<", "y"});
  EXPECT_EQ(begin_macro_recording(), 1);
  ASSERT_EQ(units::close_unit(65), 0);
  // A yes empties the old file as recording begins; no key was recorded before the close, so
  // nothing is left in it.
  EXPECT_EQ(testsupport::read_file(folder_ / "old.mac"), "");
  // Refused outright when the setting allows no overwrite.
  write(folder_ / "old.mac", "command {x}\n");
  ICNTL.output_overwrite = 2;
  type_lines({"old<", "<"});
  EXPECT_EQ(begin_macro_recording(), 0);
  EXPECT_EQ(testsupport::read_file(folder_ / "old.mac"), "command {x}\n");
}

TEST_F(MacroFiles, ANameLongerThanTwentyEightCharactersIsRefused) {
  type_lines({std::string(29, 'n') + "<", "]", "[<"});
  EXPECT_EQ(begin_macro_recording(), 0);
  EXPECT_TRUE(appear_in_order(console_text(), {"ERROR - Invalid Character Range"}));
  // The refusal must come before a file is created, even one with a shortened name.
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(MacroFiles, TwentyMacrosListAsNineteenAndOne) {
  for (int i = 1; i <= 20; ++i) {
    char name[8];
    // Two digits keep name order equal to number order: m02 sorts before m10, where m2 would sort
    // after it.
    std::snprintf(name, sizeof name, "m%02d", i);
    write(folder_ / (std::string(name) + ".mac"), std::string("command {") + name + "}\n");
  }
  write(folder_ / "notes.txt", "not a macro\n");
  const Lines names = macro_file_names();
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "m01");
  EXPECT_EQ(names.back(), "m20");
  // ']' shows the 20th alone, '[' goes back to the first list, ']' again
  // and its first option loads m20.
  type_lines({"]", "[", "]", "1"});
  CMDSTA.menu_list_mode = 1;
  ASSERT_TRUE(load_macro(""));
  const std::string out = console_text();
  EXPECT_TRUE(appear_in_order(
      out, {"Load Macro", "m01", "m19", "Load Macro", "m20", "Load Macro", "m01", "m19", "Load Macro", "m20"}))
      << out;
  // The first m20 must not come before the first m19.
  EXPECT_EQ(out.find("m20", out.find("m19")), out.find("m20"));
  EXPECT_EQ(MACRUN.line_count, 1);
  EXPECT_EQ(MACRUN.line, 1);
  // Each file holds its own name as a command, so this line shows which macro was loaded. The
  // blank before the brace is gone, as in every run copy.
  EXPECT_EQ(run_copy_line(1), "command{m20}");
}

TEST_F(MacroFiles, AMissingMacroIsReportedAndNothingLoads) {
  type_lines({"<"});
  EXPECT_FALSE(load_macro("nothere"));
  EXPECT_TRUE(appear_in_order(console_text(), {"File Cannot Be Opened"}));
  EXPECT_FALSE(units::is_open(66));
}

TEST_F(MacroFiles, AKeyDefinitionLoadsTheMacroItNamesAndRunsIt) {
  write(folder_ / "box.mac", "line 0,0,0,10,0,0\n");
  const KeyStrings saved = key_strings;
  const std::string def = ">Mbox";
  // The definition is copied without a terminating null, so the count alone marks its end: 5 for
  // ">Mbox", 6 for ">Mnone".
  key_strings.key_definitions[0].count = static_cast<std::int32_t>(def.size());
  std::memcpy(key_strings.key_definitions[0].text, def.data(), def.size());
  EVTREC.code = EVENT_CODE_FIRST_FUNCTION;
  map_key_definition();
  EXPECT_EQ(EVTREC.code, EVENT_CODE_F1 + 4);  // F5: run it
  EXPECT_EQ(run_copy_line(1), "line0,0,0,10,0,0");
  // A macro that is not there plays the definition as keys.
  const std::string other = ">Mnone";
  key_strings.key_definitions[0].count = static_cast<std::int32_t>(other.size());
  std::memcpy(key_strings.key_definitions[0].text, other.data(), other.size());
  type_lines({"<"});
  // The first call replaced the code with F5, so the function key has to be set again.
  EVTREC.code = EVENT_CODE_FIRST_FUNCTION;
  map_key_definition();
  EXPECT_EQ(EVTREC.code, 131);
  key_strings = saved;
}

// Takes the operations menu's place in the link table, so that clink returns to the test once the
// command hands control back to the menu.
void stop_at_menu() { clink(-1); }

TEST_F(MacroFiles, TheMacroFolderCommandTakesFoldersFromTheCurrentOne) {
  fs::create_directories(folder_ / "sub");
  const LinkEntry menu = link_entry(LINK_OPERATIONS_MENU);
  set_link_entry(LINK_OPERATIONS_MENU, stop_at_menu);
  // Types one answer and runs the folder command from its first step. The folder is left as the
  // command set it, so each call starts from the result of the one before.
  auto run = [&](const std::string& answer) {
    type_lines({answer + "<"});
    CMDSTA.step = 0;
    std::int32_t link = LINK_MACRO_DIRECTORY;
    clink(link);
  };
  run("sub");
  // Both sides are compared in canonical form, with symbolic links and ".." resolved, so the
  // command has to store the resolved path.
  EXPECT_EQ(fs::path(engine_startup.macro_folder), fs::canonical(folder_ / "sub"));
  run("..");
  EXPECT_EQ(fs::path(engine_startup.macro_folder), fs::canonical(folder_));
  run("missing");
  EXPECT_EQ(fs::path(engine_startup.macro_folder), fs::canonical(folder_));
  EXPECT_TRUE(appear_in_order(console_text(), {"Key In Macro Directory", "Invalid Directory"}));
  // Folder by folder past 256 characters, each answer short: the folder is
  // kept whole, not cut to another one.
  const std::string part(90, 'm');
  fs::create_directories(folder_ / part / part / part);
  // Each answer has only 90 characters, but three levels with their separators add 273 to the
  // starting folder's path.
  for (int i = 0; i < 3; ++i) run(part);
  const fs::path deep = fs::canonical(folder_ / part / part / part);
  // Checks that the path really passes 256 characters; otherwise the comparison below would not
  // test the long case.
  ASSERT_GT(deep.string().size(), 256u);
  EXPECT_EQ(fs::path(engine_startup.macro_folder), deep);
  // The reply carries the full length of the stored folder, also past 256.
  EXPECT_EQ(CMDSTA.reply, static_cast<std::int32_t>(deep.string().size()));
  set_link_entry(LINK_OPERATIONS_MENU, menu);
}

}  // namespace
