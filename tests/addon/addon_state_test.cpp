// The add-on state: empty at start, environment values cut to their room,
// and the engine's current drawing named after an add-on drawing (the
// window title: addon_window_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "addon/addon_state.h"
#include "engine/files/drawing_names.h"
#include "engine/store/saved_state.h"
#include "tests/support/scoped_env.h"

namespace {

template <std::size_t N>
void expect_empty(const AddonText<N>& t, const char* name) {
  for (std::size_t i = 0; i < N; ++i) ASSERT_EQ(t.text[i], '\0') << name << " byte " << i;
}

TEST(AddonStateTest, EveryFieldStartsEmptyOrZero) {
  const AddonState s{};
  expect_empty(s.mode_text, "mode text");
  expect_empty(s.cad_home_path, "CAD home path");
  expect_empty(s.format_home_path, "format home path");
  expect_empty(s.drawing_type, "drawing type");
  expect_empty(s.drawing_revision, "drawing revision");
  expect_empty(s.chosen_folder, "chosen folder");
  expect_empty(s.format_revision, "format revision");
  expect_empty(s.tc_path, "TC path");
  expect_empty(s.tc_file_name, "TC file name");
  expect_empty(s.tc_drawing_status, "TC drawing status");
  expect_empty(s.tc_format_size, "TC format size");
  expect_empty(s.mek_path, "Mek path");
  expect_empty(s.drawing_folder, "drawing folder");
  expect_empty(s.drawing_base_name, "drawing base name");
  expect_empty(s.sp_home_path, "SP home path");
  expect_empty(s.sp_file_name, "SP file name");
  expect_empty(s.figure_path, "figure path");
  for (const auto& f : s.mek_fields) expect_empty(f, "Mek field");
  for (std::int32_t v : {s.debug_level, s.startup_mode, s.mek_read_ok, s.format_size, s.format_loading,
                         s.sticker_loading, s.placement_offset_on, s.sticker_rotated, s.sticker_number})
    EXPECT_EQ(v, 0);
  for (float v : {s.placement_offset_x, s.placement_offset_y, s.paper_x, s.paper_y, s.sticker_x, s.sticker_y})
    EXPECT_EQ(v, 0.0f);
  // The rooms the fields are given.
  EXPECT_EQ(sizeof s.mode_text.text, 10u);
  EXPECT_EQ(sizeof s.cad_home_path.text, 255u);
  EXPECT_EQ(sizeof s.format_revision.text, 5u);
  EXPECT_EQ(sizeof s.drawing_base_name.text, 28u);
  EXPECT_EQ(sizeof s.sp_file_name.text, 15u);
  EXPECT_EQ(sizeof s.mek_fields[17].text, 100u);
}

// A field between two guards: whatever is copied in stays inside it.
struct Guarded {
  char before[8];
  AddonText<10> field;
  char after[8];
};

TEST(AddonStateTest, EnvironmentValuesAreCutToTheirRoom) {
  testsupport::ScopedEnv env;
  struct Case {
    const char* what;
    std::string value;
    std::string kept;
  };
  const Case cases[] = {
      {"fits", "TC", "TC"},
      {"exactly the room less the terminator", "123456789", "123456789"},
      {"one too many", "1234567890", "123456789"},
      {"far too long", std::string(600, 'x'), std::string(9, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Guarded g;
    std::memset(static_cast<void*>(&g), 0x5A, sizeof g);
    env.set("ZOVOZI_ADDON_TEST_VALUE", c.value);
    EXPECT_TRUE(copy_environment_value("ZOVOZI_ADDON_TEST_VALUE", g.field));
    EXPECT_EQ(g.field.view(), c.kept);
    EXPECT_EQ(g.field.text[9], '\0');
    for (char b : g.before) EXPECT_EQ(b, 0x5A);
    for (char b : g.after) EXPECT_EQ(b, 0x5A);
  }
  AddonText<ADDON_PATH_ROOM> path;
  env.set("ZOVOZI_ADDON_TEST_VALUE", std::string(1000, 'p'));
  EXPECT_TRUE(copy_environment_value("ZOVOZI_ADDON_TEST_VALUE", path));
  EXPECT_EQ(path.size(), ADDON_PATH_ROOM - 1);
  env.unset("ZOVOZI_ADDON_TEST_VALUE");
  EXPECT_FALSE(copy_environment_value("ZOVOZI_ADDON_TEST_VALUE", path));
  EXPECT_TRUE(path.empty());
}

TEST(AddonStateTest, JoinedTextsStopAtTheRoom) {
  AddonText<8> t;
  t.set("abc");
  t.append("defgh");
  EXPECT_EQ(t.view(), "abcdefg");
  t.append("z");
  EXPECT_EQ(t.view(), "abcdefg");
  t.set(std::string_view("ab\0cd", 5));
  EXPECT_EQ(t.view(), "ab");
}

std::string field_text(const char* field, std::size_t size) { return std::string(field, size); }

TEST(AddonStateTest, ShortDrawingNameIsPaddedAndZeroFilled) {
  std::memset(VIEWST.drawing_name, 'q', sizeof VIEWST.drawing_name);
  VIEWST.sheet_number = 4;
  std::memset(DRAWING_FILE_NAME, 'q', DRAWING_FILE_NAME_CHARS);
  set_current_drawing_name("bracket");
  EXPECT_EQ(field_text(VIEWST.drawing_name, 28), "bracket" + std::string(21, ' '));
  EXPECT_EQ(VIEWST.sheet_number, 0);
  EXPECT_EQ(field_text(DRAWING_FILE_NAME, 40), "bracket" + std::string(33, '\0'));
}

}  // namespace
