// What the text tests share: a fresh font table in a temporary folder that
// is both the home folder and the current folder, and stroke-font files
// written record by record.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_table.h"
#include "engine/text/stroke_fonts.h"
#include "tests/support/run_program.h"

namespace texttest {

// One 8-character record per value, the header three fields wide.
inline std::string record(const std::vector<long long>& values) {
  std::string line;
  char field[32];
  for (const long long v : values) {
    std::snprintf(field, sizeof field, "%8lld", v);
    line += field;
  }
  return line + "\n";
}

inline std::string font_file(const std::vector<long long>& header, const std::vector<long long>& points,
                             const std::vector<long long>& index, const std::vector<long long>& widths) {
  std::string text = record(header);
  for (const long long p : points) text += record({p});
  text += record({-999});
  for (const long long i : index) text += record({i});
  text += record({-999});
  for (const long long w : widths) text += record({w});
  return text;
}

inline long long point(long long x, long long y, bool start) { return x + 512 * y + (start ? 262144 : 0); }

// "!" is a closed box from (10, 100) up to (20, 350): the largest y is 350.
inline std::string box_font(long long filled = 0) {
  return font_file({filled, 0, 0},
                   {point(10, 100, true), point(10, 350, false), point(20, 350, false), point(20, 100, false),
                    point(10, 100, false)},
                   {0, 0, 5, 1}, {40, 30});
}

// The option of the font menu list that names font index `font`.
inline std::string list_entry(std::int32_t font) {
  if (font < 0 || font >= font_menu_list.count) return {};
  return std::string(option_text(std::string_view(font_menu_list.text, sizeof font_menu_list.text), font + 1));
}

inline std::string trimmed_field(const char* field, std::size_t n) {
  std::string s(field, n);
  s.erase(s.find_last_not_of(' ') == std::string::npos ? 0 : s.find_last_not_of(' ') + 1);
  return s;
}

class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    was_ = std::filesystem::current_path();
    std::filesystem::current_path(box_.path());
    saved_home_ = engine_startup.home_folder;
    engine_startup.home_folder = box_.str() + "/";
    CMDSTA = CmdstaBlock{};
    ICNTL = IcntlBlock{};
    TXTMOD = TxtmodBlock{};
    reset_font_table();
    stroke_arrays = StrokeArrays{};
  }
  void TearDown() override {
    std::filesystem::current_path(was_);
    engine_startup.home_folder = saved_home_;
    reset_font_table();
  }

  void write(const std::string& relative, const std::string& content) {
    const auto path = box_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testsupport::write_file(path, content);
  }

  const testsupport::TempDir& box() const { return box_; }

 private:
  testsupport::TempDir box_;
  std::filesystem::path was_;
  std::string saved_home_;
};

}  // namespace texttest
