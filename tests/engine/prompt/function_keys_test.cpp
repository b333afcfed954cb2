// Function keys: the user's definitions over the keys, the fixed meanings,
// the key script and the switch files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/function_keys.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Function key n has the code EVENT_CODE_F1 + n - 1, so F3 is two above F1.
constexpr std::int32_t F3 = EVENT_CODE_F1 + 2, F4 = EVENT_CODE_F1 + 3, F5 = EVENT_CODE_F1 + 4, F6 = EVENT_CODE_F1 + 5;

// Each test writes straight into the engine's global blocks, so the fixture copies them in SetUp
// and puts them back in TearDown. EVTREC is not among the copies: a test that maps or handles a
// key sets EVTREC.code itself first.
class FunctionKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copies must come before the first assignment below, or TearDown would put back the
    // cleared blocks.
    saved_keys = key_strings;
    saved_cmdsta = CMDSTA;
    saved_macsta = MACSTA;
    saved_startup = engine_startup;
    saved_readout = readout_mode;
    saved_icntl = ICNTL;
    // On the console: the message of a macro that is not there reads its
    // key from the standard input, which a test run closes.
    ICNTL.no_display = 1;
    key_strings = {};
    MACSTA = {};
    root = box_.path();
    engine_startup.cad_home = root.string() + "/";
  }
  void TearDown() override {
    key_strings = saved_keys;
    CMDSTA = saved_cmdsta;
    MACSTA = saved_macsta;
    engine_startup = saved_startup;
    readout_mode = saved_readout;
    ICNTL = saved_icntl;
  }
  // Slots count from 1. The text is padded with blanks and its length kept in count, so it must
  // fit in r.text.
  static void define(std::int32_t slot, const std::string& text) {
    KeyDefinitionRecord& r = key_strings.key_definitions[slot - 1];
    std::memset(r.text, ' ', sizeof r.text);
    std::memcpy(r.text, text.data(), text.size());
    r.count = static_cast<std::int32_t>(text.size());
  }
  // map_key_definition takes no argument and rewrites EVTREC.code in place, so the code goes in
  // and comes out through that field.
  static std::int32_t mapped(std::int32_t code) {
    EVTREC.code = static_cast<std::int16_t>(code);
    map_key_definition();
    return EVTREC.code;
  }
  testsupport::TempDir box_;
  fs::path root;
  KeyStrings saved_keys;
  CmdstaBlock saved_cmdsta;
  MacstaBlock saved_macsta;
  EngineStartup saved_startup;
  std::int32_t saved_readout = 0;
  IcntlBlock saved_icntl;
};

// EVENT_CODE_FIRST_FUNCTION + n reaches slot n + 1, and F1 reaches slot 33. A played definition
// gives code 131 with its slot in function_key_played: "abc<" in slot 3 gives 131 and 3. An action
// gives the code of its key and slot 0.
TEST_F(FunctionKeys, DefinitionsRewriteTheKeyCode) {
  define(1, ">MACREC");  // L1
  define(2, ">MODALS");  // L2
  define(3, "abc<");  // L3
  define(4, ">Mnothere");  // L4: no such macro
  define(33, "1<");  // T1 is F1
  struct Case {
    const char* what;
    std::int32_t code, state, want, played;
  };
  const Case cases[] = {
      {"an action acts as its key", EVENT_CODE_FIRST_FUNCTION, 0, F6, 0},
      {">MODALS acts as F4", EVENT_CODE_FIRST_FUNCTION + 1, 0, F4, 0},
      {"keystrokes are played", EVENT_CODE_FIRST_FUNCTION + 2, 0, 131, 3},
      {"a macro that does not load is played as keys", EVENT_CODE_FIRST_FUNCTION + 3, 0, 131, 4},
      {"no macro is loaded while one runs", EVENT_CODE_FIRST_FUNCTION + 3, 1, 131, 4},
      {"a defined F1 plays its definition", EVENT_CODE_F1, 0, 131, 33},
      {"an undefined F2 stays for the reader to drop", EVENT_CODE_F1 + 1, 0, EVENT_CODE_F1 + 1, 0},
  };
  for (const Case& c : cases) {
    MACSTA.state = c.state;
    // No case expects 99, so an expected 0 shows that the mapping itself cleared the field.
    key_strings.function_key_played = 99;
    EXPECT_EQ(mapped(c.code), c.want) << c.what;
    EXPECT_EQ(key_strings.function_key_played, c.played) << c.what;
  }
  // A count of 0 makes the slot undefined again. F1 then turns into '?', while the undefined F2
  // above kept its own code.
  key_strings.key_definitions[32].count = 0;
  EXPECT_EQ(mapped(EVENT_CODE_F1), '?');
}

TEST_F(FunctionKeys, FunctionKeysActOnlyWhileCommandsRepeat) {
  readout_mode = 0;
  CMDSTA.repeat_mode = 0;
  EVTREC.code = F3;
  handle_function_keys();
  EXPECT_EQ(readout_mode, 0);
  CMDSTA.repeat_mode = 2;
  // EVTREC.code is set once, so each call acts on the same F3 and moves readout_mode on by one.
  for (int i = 1; i <= 5; ++i) {
    handle_function_keys();
    EXPECT_EQ(readout_mode, i);
  }
}

TEST_F(FunctionKeys, F5WithNoMacroLoadedChangesNothing) {
  CMDSTA.repeat_mode = 2;
  // The 7 is only a marker that must survive the call.
  CMDSTA.rescale_hold = 7;
  EVTREC.code = F5;
  handle_function_keys();
  EXPECT_EQ(MACSTA.state, 0);
  EXPECT_EQ(CMDSTA.rescale_hold, 7);
}

TEST_F(FunctionKeys, F4PlaysTheKeyScriptToItsEnd) {
  CMDSTA.repeat_mode = 2;
  engine_startup.command_drawing_name = "demo";
  EVTREC.code = F4;
  handle_function_keys();
  EXPECT_FALSE(key_script_active()) << "no script file yet";
  // The stream is a temporary, closed at the end of the statement, so the script is on disk before
  // F4 is handled again.
  std::ofstream(root / "demo.mod") << "ab<\n";
  handle_function_keys();
  ASSERT_TRUE(key_script_active());
  std::string keys;
  std::int32_t key = 0;
  while (next_script_key(key)) keys += static_cast<char>(key);
  // The '<' comes out as a carriage return, and the line end of the file gives no key.
  EXPECT_EQ(keys, "ab\r");
  EXPECT_FALSE(key_script_active());
}

TEST_F(FunctionKeys, TheScriptNameCannotLeaveTheProgramFolder) {
  CMDSTA.repeat_mode = 2;
  fs::create_directories(root / "inner");
  engine_startup.cad_home = (root / "inner").string() + "/";
  // From inner/ the name "../escape" leads to this existing file, so an inactive script means the
  // name was refused, not that the file was missing.
  std::ofstream(root / "escape.mod") << "x\n";
  engine_startup.command_drawing_name = "../escape";
  EVTREC.code = F4;
  handle_function_keys();
  EXPECT_FALSE(key_script_active());
}

TEST_F(FunctionKeys, SwitchFilesInTheWorkingFolder) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  MACSTA.journal_off = 0;
  // The checks up to the last chdir are EXPECTs, which do not leave the test early, so the old
  // working folder is restored even when one fails.
  EXPECT_FALSE(begin_keystroke_listing());
  EXPECT_EQ(MACSTA.journal_off, 0);
  std::ofstream("timetest") << "";
  std::ofstream("noundo") << "";
  EXPECT_TRUE(begin_keystroke_listing());
  EXPECT_EQ(MACSTA.journal_off, 1);
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
