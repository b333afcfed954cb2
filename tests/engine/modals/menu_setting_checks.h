// The answers of a modal command's setting menu checked the same way by the
// tests of every modal command: the word set, the drawing marked changed or
// not, and the link the run reached.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

// One answer: the keys typed at the menu's step and what follows them.
struct MenuSetting {
  const char* what;
  std::vector<std::string> keys;
  std::int32_t word;  // the setting afterwards
  std::int32_t modified;  // SYSMOD.drawing_modified afterwards
  std::int32_t reached;  // the link the run reached
};

// Each answer from `preset` in `word` and an unchanged drawing; `run` types
// the keys at the setting's step.
template <typename Run>
void check_menu_settings(std::int32_t& word, std::int32_t preset, const std::vector<MenuSetting>& answers, Run run) {
  for (const MenuSetting& a : answers) {
    SCOPED_TRACE(a.what);
    word = preset;
    SYSMOD.drawing_modified = 0;
    const LinkRun r = run(a.keys);
    EXPECT_EQ(word, a.word);
    EXPECT_EQ(SYSMOD.drawing_modified, a.modified);
    EXPECT_EQ(r.reached, a.reached);
  }
}
