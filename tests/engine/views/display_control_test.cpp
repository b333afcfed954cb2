// The shading module's menu decisions: file name endings, the rotation
// item's label, the light state texts, Zoom Out's factor and the reflection
// mode of three coefficients.
#include <gtest/gtest.h>

#include "engine/views/display_control.h"

namespace {

TEST(DisplayControlMenus, ArchiveNamesGetTheirEndingUnlessLongerThanFourAndEndingInIt) {
  // Only the two spellings passed in count as an ending, so the mixed-case b.Arc gains a second
  // one. The bare .arc does too, since its four characters leave no name before the ending.
  const std::pair<const char*, const char*> cases[] = {
      {"ball", "ball.arc"},   {".arc", ".arc.arc"}, {"a.arc", "a.arc"},     {"SCENE.ARC", "SCENE.ARC"},
      {"b.Arc", "b.Arc.arc"}, {"x", "x.arc"},       {"x.pos", "x.pos.arc"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(with_shade_extension(name, ".arc", ".ARC"), want) << name;
  EXPECT_EQ(with_shade_extension("plot.POS", ".pos", ".POS"), "plot.POS");
}

TEST(DisplayControlMenus, TheRotationItemNamesTheDirectionItWouldSet) {
  EXPECT_EQ(rotation_item_label(1), "Set CLW Rotation");
  EXPECT_EQ(rotation_item_label(-1), "Set CCLW Rotation");
}

TEST(DisplayControlMenus, LightStatesReadAsTheMenuShowsThem) {
  struct Case {
    std::int32_t state, kind;
    const char* text;
  };
  // Either an unknown state (0) or an unknown kind (9) replaces the whole text, with no On or Off
  // kept in front.
  const Case cases[] = {{1, 1, "On, Ambient"},      {-1, 1, "Off, Ambient"}, {1, 2, "On, Directional"},
                        {-1, 3, "Off, Positional"}, {0, 2, "Undefined"},     {1, 9, "Undefined"}};
  for (const Case& c : cases) EXPECT_EQ(light_state_text(c.state, c.kind), c.text) << c.state << c.kind;
}

TEST(DisplayControlMenus, ZoomOutUndoesZoomIn) {
  // 1 / 1.2 - 1 = -0.16667; the tolerance covers the expected value's rounding to four places.
  EXPECT_NEAR(zoom_out_factor(0.2f), -0.1667f, 5e-5f);
  // Zooms multiply, so a plain -0.2 would end at 1.2 x 0.8 = 0.96 instead of 1.
  EXPECT_FLOAT_EQ((1.0f + 0.2f) * (1.0f + zoom_out_factor(0.2f)), 1.0f);
}

TEST(DisplayControlMenus, TheCoefficientsChooseTheReflectionMode) {
  EXPECT_EQ(reflection_mode_of(0, 0, 0), 0);
  EXPECT_EQ(reflection_mode_of(0.3f, 0, 0), 1);
  EXPECT_EQ(reflection_mode_of(0.3f, 0.5f, 0), 2);
  // The last non-zero coefficient decides, whether or not those before it are zero.
  EXPECT_EQ(reflection_mode_of(0, 0.5f, 0), 2);
  EXPECT_EQ(reflection_mode_of(0.3f, 0, 0.2f), 3);
}

}  // namespace
