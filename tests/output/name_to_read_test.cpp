// The name a read command takes: the dialog's path in dialog mode, the
// chooser's with file choosers on, else the typed one; nothing to leave.
// The typed name asked on the console until one passes its check.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/console_keys.h"
#include "output/import/name_to_read.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/output/output_command_fixture.h"

namespace {

// What the fakes of the dialog, the chooser and the key-in give and saw.
std::string dialog_path;  // the dialog's choice, blank-padded into its buffer
std::size_t dialog_buffer = 0;  // the size of the buffer it was given
std::optional<std::string> chooser_path;  // nothing: cancelled
std::optional<std::string> typed_path;
int typed_calls = 0;

std::int32_t fake_dialog(std::span<char> buffer) {
  dialog_buffer = buffer.size();
  std::fill(buffer.begin(), buffer.end(), ' ');
  const std::size_t n = std::min(buffer.size(), dialog_path.size());
  std::copy_n(dialog_path.begin(), n, buffer.begin());
  return static_cast<std::int32_t>(n);
}

bool fake_chooser(std::string& path) {
  if (!chooser_path) return false;
  path = *chooser_path;
  return true;
}

TEST(NameToRead, TheDialogTheChooserOrTheKeysGiveTheNameAsTheWindowIsSetUp) {
  struct Case {
    const char* what;
    std::int32_t dialog_mode, file_choosers;
    std::string dialog;
    std::optional<std::string> chooser, typed;
    std::optional<std::string> want;
    int typed_calls;
  };
  const Case cases[] = {
      {"dialog path", 1, 1, "a.plt", "b.plt", "c.plt", "a.plt", 0},
      {"dialog gave nothing", 1, 0, "", "b.plt", "c.plt", std::nullopt, 0},
      {"chooser path", 0, 1, "a.plt", "b.plt", "c.plt", "b.plt", 0},
      {"chooser cancelled", 0, 1, "a.plt", std::nullopt, "c.plt", std::nullopt, 0},
      {"chooser empty", 0, 1, "a.plt", "", "c.plt", std::nullopt, 0},
      {"typed", 0, 0, "a.plt", "b.plt", "c.plt", "c.plt", 1},
      {"typed left", 0, 0, "a.plt", "b.plt", std::nullopt, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ICNTL.dialog_mode = c.dialog_mode;
    ICNTL.file_choosers = c.file_choosers;
    dialog_path = c.dialog;
    dialog_buffer = 0;
    chooser_path = c.chooser;
    typed_path = c.typed;
    typed_calls = 0;
    const std::optional<std::string> got = name_to_read(40, fake_dialog, fake_chooser, [] {
      ++typed_calls;
      return typed_path;
    });
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(typed_calls, c.typed_calls);
    EXPECT_EQ(dialog_buffer, c.dialog_mode == 1 ? 40u : 0u);
  }
  ICNTL.dialog_mode = 0;
  ICNTL.file_choosers = 0;
}

// The plot file's question (list kind 11, listing 2, asked at step 2, picked
// at step 4) with a check that refuses "bad"; the console types `keys`.
class TypedName : public OutputCommandTest {
 protected:
  std::optional<std::string> ask(const std::string& keys, std::int32_t& step, bool kept = false) {
    reset_console_keys();
    EXPECT_TRUE(type_console_lines(box_.path() / "keys.txt", {keys}));
    return ask_typed_name({"Plot File Input", "Key In Plot File Name", 11, 2, step, 2, 4, kept},
                          [this](std::string_view typed) {
                            checked.emplace_back(typed);
                            return typed == "bad" ? std::nullopt : std::optional<std::string>(typed);
                          });
  }
  std::vector<std::string> checked;  // the names the check saw
};

TEST_F(TypedName, TheNameIsAskedUntilOnePassesItsCheckAndTheKeysThatEndItGiveNothing) {
  struct Case {
    const char* keys;  // '<' Enter, ']' done, '[' back
    std::optional<std::string> want;
    std::vector<std::string> checked;  // the names the check saw
  };
  const Case cases[] = {
      {"abc<", "abc", {"abc"}},
      {"[", std::nullopt, {}},
      {"<", std::nullopt, {}},  // an empty answer ended by Enter leaves
      {"bad<", std::nullopt, {"bad"}},  // a refused name ended by Enter leaves
      {"bad]abc<", "abc", {"bad", "abc"}},  // one ended by done is asked again
      {"bad]bad]abc]", "abc", {"bad", "bad", "abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    checked.clear();
    std::int32_t step = 7;
    EXPECT_EQ(ask(c.keys, step), c.want);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(step, 2);  // the asking step
    EXPECT_EQ(SYSMOD.list_kind, -11);  // the key-in's list kind closed again
  }
  EXPECT_NE(console().find("Key In Plot File Name"), std::string::npos);
}

// An empty answer ended by done lists the files and asks again, the step
// word at the picked step while the listing shows and, for a command that
// keeps it, while the name is asked again.
TEST_F(TypedName, AnEmptyDoneAnswerListsTheFilesAndAsksAgain) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    checked.clear();
    std::int32_t step = 7;
    EXPECT_EQ(ask("]abc<", step, kept), "abc");
    EXPECT_EQ(checked, std::vector<std::string>{"abc"});
    EXPECT_EQ(step, kept ? 4 : 2);
  }
}

// Back at the picked step, the name picked in the listing is taken from its
// key-in field; one its check refuses is asked for again.
TEST_F(TypedName, ANamePickedInTheListingIsTakenWhenItPassesItsCheck) {
  struct Case {
    const char* picked;
    const char* keys;
    std::optional<std::string> want;
    std::vector<std::string> checked;
  };
  const Case cases[] = {
      {"plan", "", "plan", {"plan"}},
      {"bad", "abc<", "abc", {"bad", "abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    checked.clear();
    std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), ' ');
    const std::string picked = c.picked;
    std::copy(picked.begin(), picked.end(), std::begin(CONWRK.name_field));
    CMDSTA.reply = static_cast<std::int32_t>(picked.size());
    SYSMOD.list_kind = 11;  // the listing's key-in still open
    std::int32_t step = 4;
    EXPECT_EQ(ask(c.keys, step), c.want);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(SYSMOD.list_kind, -11);
  }
}

}  // namespace
