// Damaged menu, prompt, label and status-line files: random bytes, random
// lines and truncated good files load without harm, and every text they
// leave stays inside its field.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_tables.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

// The contents of case k: random bytes, random lines of printable and
// control characters, or a good file cut short.
std::string damaged_content(std::mt19937& rng, int k) {
  const std::string good = "Title Of The Menu\nFirst Option\nSecond\tOption\r\n  12/Caption Text\n-7/\nThird*Option\n" +
                           std::string(120, 'L') + "\n";
  std::string out;
  switch (k % 3) {
    case 0: {  // binary
      const std::size_t n = rng() % 700;
      for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(rng() & 0xFF);
      break;
    }
    case 1: {  // lines of printable text with a few control bytes, '*' and '/'
      static constexpr char alphabet[] = "abcXYZ0123456789 /*-+\t\r\x01\x7F\xE9";
      const int lines = static_cast<int>(rng() % 30);
      for (int l = 0; l < lines; ++l) {
        const std::size_t n = rng() % 3 == 0 ? rng() % 400 : rng() % 40;
        for (std::size_t i = 0; i < n; ++i) out += alphabet[rng() % (sizeof alphabet - 1)];
        out += '\n';
      }
      break;
    }
    default:  // a good file cut anywhere
      out = good.substr(0, rng() % (good.size() + 1));
      break;
  }
  return out;
}

class DamagedTextFiles : public PromptFixture {};

TEST_F(DamagedTextFiles, LoadWithoutHarmAndKeepEveryTextInItsField) {
  std::mt19937 rng(4242);
  const std::string built_in = "Alpha*Beta*Gamma*";
  for (int k = 0; k < 45; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    const std::string content = damaged_content(rng, k);
    for (const char* file : {"menus/00.msg", "menus/0001.msg", "menus/10.msg", "menus/01.inp", "menus/banner",
                             "menus.310/0004.mnu", "menus.310/0006.mnu", "menus.310/1102.mnu"})
      write_home_file(file, content);
    reset_menu_cache();
    testing::internal::CaptureStderr();
    load_prompt_tables();
    Prompt36 title("Built In");
    OptionList<40> list(3, built_in);
    load_menu_file(11, 2, 0, 0, title, list);
    testing::internal::GetCapturedStderr();

    EXPECT_GE(title.count, 0);
    EXPECT_LE(title.count, 36);
    // The list holds `count` options, each ended by its own '*'.
    ASSERT_GE(list.count, 1);
    ASSERT_LE(list.count, 3);
    const std::string_view text(list.text, sizeof list.text);
    std::size_t end = 0;
    for (std::int32_t i = 1; i <= list.count; ++i) {
      const std::size_t star = text.find('*', end);
      ASSERT_NE(star, std::string_view::npos) << "option " << i << " has no end in " << text;
      EXPECT_LE(star - end, 34u) << "option " << i;
      end = star + 1;
    }
    for (const Prompt36& p : prompt_table(0)) {
      EXPECT_GE(p.count, 0);
      EXPECT_LE(p.count, 34);
    }
    for (const Hint56& h : hint_table(0, 1)) {
      EXPECT_GE(h.count, 0);
      EXPECT_LE(h.count, 55);
    }
    for (int f = 0; f < STATUS_FIELDS; ++f) {
      EXPECT_GE(status_field_lengths[f], 2);
      EXPECT_LE(status_field_lengths[f], 34);
    }
    for (const StartupMenu* m : {&location_menu, &colour_name_menu}) {
      EXPECT_GE(m->title.count, 0);
      EXPECT_LE(m->title.count, 36);
    }
    if (HasFailure()) return;
  }
}

}  // namespace
