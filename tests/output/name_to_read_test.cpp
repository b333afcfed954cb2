// The name a read command takes: the dialog's path in dialog mode, the
// chooser's with file choosers on, else the typed one; nothing to leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/exec/block_icntl.h"
#include "output/import/name_to_read.h"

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

}  // namespace
