// Small routines: side codes, file queries by blank-padded name, axis mirror
// planes, the mirror copy that keeps attributes and the stored ellipse.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/small_routines.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "tests/engine/geom/transform_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

TEST(SmallRoutines, SideCodeOfADirectionBySegment) {
  struct Case {
    float seg[4];
    std::int32_t code;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, 1008},  {{0, 1, 0, 0}, 1010},   {{-1, 0, 0, 0}, 1007}, {{0, -1, 0, 0}, 1009},
      {{1, 1, 0, 0}, 1008},  {{-1, -1, 0, 0}, 1007}, {{1, -1, 0, 0}, 1009},  // diagonal dx = -dy with dx > 0
      {{-1, 1, 0, 0}, 1007},  // and with dx < 0
      {{5, 5, 5, 5}, 1007},  // no direction
      {{7, 3, 5, 2}, 1008},  // from the second point to the first: (2, 1)
  };
  for (const Case& c : cases) {
    std::int32_t code = 0;
    side_code_of_direction(c.seg, code);
    EXPECT_EQ(code, c.code) << c.seg[0] << "," << c.seg[1] << "," << c.seg[2] << "," << c.seg[3];
  }
}

TEST(SmallRoutines, FileQueriesTakeTheNameWithoutTrailingBlanks) {
  // A name in the current folder: it fits the name field however long the
  // test folder's path is.
  const testsupport::TempDir box;
  const testsupport::ScopedCurrentFolder here(box.path());
  const std::string path = "three.txt";
  { std::ofstream(path) << "one\ntwo\nthree\n"; }
  std::int32_t count = 0, size = 0;
  count_text_file_lines(path + "      ", count);
  EXPECT_EQ(count, 3);
  file_size_of_name(path + "   ", size);
  EXPECT_EQ(size, 14);
  count_text_file_lines("        ", count);
  EXPECT_EQ(count, -1);  // length 0: no file
  count_text_file_lines(path + "x", count);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(padded_name_length("abc   "), 3);
  EXPECT_EQ(padded_name_length("    "), 0);
  EXPECT_EQ(padded_name_length(std::string(150, 'n')), 100);
}

TEST(SmallRoutines, EntryPointsThatDoNothing) {
  empty_pattern_hook();
  EXPECT_EQ(return_zero_a(), 0);
  EXPECT_EQ(return_zero_b(), 0);
}

namespace {

class SmallRoutinesStore : public TransformFixture {};

}  // namespace

TEST_F(SmallRoutinesStore, AxisMirrorPlanesAndTheCurrentAttributes) {
  EXPECT_EQ(set_mirror_plane_yz(), 0);
  const float* plane = CONREAL.real_params + MIRROR_PLANE_WORD;
  EXPECT_EQ(std::vector<float>(plane, plane + 4), (std::vector<float>{-1, 0, 0, 0}));
  EXPECT_EQ(set_mirror_plane_xz(), 0);
  EXPECT_EQ(std::vector<float>(plane, plane + 4), (std::vector<float>{0, 1, 0, 0}));
  set_current_line_font(5);
  EXPECT_EQ(CMDSTA.line_font, 5);
  set_current_colour(12);
  EXPECT_EQ(SYSMOD.colour, 12);
}

TEST_F(SmallRoutinesStore, MirrorCopyKeepsTheEntitysOwnFontAndColour) {
  SYSMOD.colour = 5;
  CMDSTA.line_font = 3;
  const float p[3] = {4, 2, 1};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_POINT, 0, 0, nullptr, 3, p, id, status);
  ASSERT_GT(id, 0);
  SYSMOD.colour = 1;
  CMDSTA.line_font = 0;
  CMDSTA.modify_mode = 1;
  set_mirror_plane_yz();
  std::int32_t copy = 0;
  mirror_entity_keep_attributes(id, copy);
  ASSERT_GT(copy, 0);
  EXPECT_NE(copy, id);
  eu02(copy);
  EXPECT_EQ(ENTHDR.colour, 5);
  EXPECT_EQ(ENTHDR.field_26_31, 3);
  EXPECT_EQ(reals_of(copy), (std::vector<float>{-4, 2, 1}));
  EXPECT_EQ(SYSMOD.colour, 1);  // the current words are back
  EXPECT_EQ(CMDSTA.line_font, 0);
  EXPECT_EQ(CMDSTA.modify_mode, 0);
}

TEST_F(SmallRoutinesStore, EllipseStoredFromItsDefinition) {
  // 0 to 90 degrees, a = 3, b = 2, no turn, centre (5, 5).
  const float def[14] = {0, 90, 3, 2, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0};
  CONREAL.real_params[14] = 1.5f;  // the depth stays where the caller put it
  std::int32_t id = 0;
  store_ellipse_from_definition(def, id);
  ASSERT_GT(id, 0);
  eu02(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_CONIC);
  EXPECT_EQ(ENTHDR.subtype, 2);
  const std::vector<std::int32_t> ints = ints_of(id);
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(ints[0], 2);  // an ellipse
  EXPECT_EQ(ints[1], 10);  // its segment count
  const std::vector<float> reals = reals_of(id);
  ASSERT_EQ(reals.size(), 13u);
  EXPECT_FLOAT_EQ(reals[2], 1.5f);
  EXPECT_NEAR(reals[3], 8.0f, 1e-5);
  EXPECT_NEAR(reals[6], 7.0f, 1e-5);
  EXPECT_FLOAT_EQ(reals[9], 3.0f);
}
