// The renderer's settings and ramps: ramp sizes, shade slots and ramp
// colours, the accessors' round trips, the lights' exchange, and the life
// cycle of a run through the surface display's hand-over.
#include <gtest/gtest.h>

#include "engine/display/shade_collect.h"
#include "engine/exec/block_icntl.h"
#include "engine/window/window_commands.h"
#include "tests/shell/shade/shade_fixture.h"

namespace {

class ShadeSettingsTest : public ShadeTest {};

TEST_F(ShadeSettingsTest, RampSizesFollowTheNumberOfDistinctColours) {
  struct Case {
    std::int32_t colours, size, dark, light;
  };
  // S = 211 div n + 2, D = trunc(0.7 S), L = S - D.
  for (const Case c : {Case{1, 213, 149, 64}, Case{2, 107, 74, 33}, Case{16, 15, 10, 5}}) {
    const RampSizes r = ramp_sizes(c.colours);
    EXPECT_EQ(r.size, c.size) << c.colours;
    EXPECT_EQ(r.dark, c.dark) << c.colours;
    EXPECT_EQ(r.light, c.light) << c.colours;
  }
}

TEST_F(ShadeSettingsTest, ShadeSlotsSkipThePaletteIndexesThatAreNeverRedefined) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 10},    {21, 31},   {22, 56},
                                                         {188, 222}, {189, 224}, {210, 245}};
  for (const auto& [slot, index] : cases) EXPECT_EQ(shade_slot_index(slot), index) << slot;
}

TEST_F(ShadeSettingsTest, ARedRampRunsFromBlackThroughThePureColourToWhite) {
  ShadeState& s = shade_state();
  s.objects.push_back(plane_grid(2, 2, 0, 1, {255, 0, 0}));
  build_shade_ramps();
  ASSERT_EQ(s.ramps.size(), 1u);
  const auto& ramp = s.ramps[0];
  ASSERT_EQ(ramp.size(), 213u);
  EXPECT_EQ(ramp.front(), 0);
  EXPECT_EQ(ramp.back(), 255);
  // Entry k (1..211) is slot k - 1; entry D - 1 = 148 is slot 147, index 181.
  EXPECT_EQ(ramp[1], 10);
  EXPECT_EQ(ramp[148], 181);
  EXPECT_EQ(s.palette[181], 0xFF0000u);
  // Dark part k = 1: trunc(1 x 255 / 148 + 0.5) = 2 red.
  EXPECT_EQ(s.palette[10], 0x020000u);
  // Light part k = 1: green and blue trunc(255 / 64 + 0.5) = 4.
  EXPECT_EQ(s.palette[ramp[149]], 0xFF0404u);
  EXPECT_EQ(s.palette[0], 0x000000u);
  EXPECT_EQ(s.palette[255], 0xFFFFFFu);
}

TEST_F(ShadeSettingsTest, ABlackColourStillGetsARampThatRisesTowardWhite) {
  ShadeState& s = shade_state();
  s.objects.push_back(plane_grid(2, 2, 0, 1, {0, 0, 0}));
  build_shade_ramps();
  const auto& ramp = s.ramps[0];
  for (std::size_t k = 1; k <= 148; ++k) EXPECT_EQ(s.palette[ramp[k]], 0u) << k;
  // Light part k = 63: trunc(63 x 255 / 64 + 0.5) = 251.
  EXPECT_EQ(s.palette[ramp[211]], 0xFBFBFBu);
}

TEST_F(ShadeSettingsTest, ObjectsOfOneColourShareARampAndNewColoursAreAppended) {
  ShadeState& s = shade_state();
  for (const std::array<std::uint8_t, 3> c : {std::array<std::uint8_t, 3>{1, 2, 3}, {9, 9, 9}, {1, 2, 3}})
    s.objects.push_back(plane_grid(2, 2, 0, 1, c));
  build_shade_ramps();
  EXPECT_EQ(s.colours.size(), 2u);
  EXPECT_EQ(s.objects[0].colour_index, 0);
  EXPECT_EQ(s.objects[1].colour_index, 1);
  EXPECT_EQ(s.objects[2].colour_index, 0);
  EXPECT_EQ(s.ramp_size, 107);
  // The second colour takes the slots after the first colour's 105.
  EXPECT_EQ(s.ramps[1][1], shade_slot_index(105));
}

TEST_F(ShadeSettingsTest, AccessorsStoreAndReturnTheirSettings) {
  ReflectionRecord r{0.5f, 0.25f, 0.75f, 100.0f, 50.0f, 0.0f, 7.0f};
  EXPECT_EQ(set_reflection_model(3, r), 0);  // wireframe shown: no new rendering
  ReflectionRecord back{};
  EXPECT_EQ(get_reflection_model(back), 3);
  EXPECT_FLOAT_EQ(back[0], 0.5f);
  EXPECT_FLOAT_EQ(back[2], 0.75f);
  // 100 % is stored as 255 and read back as 100; 50 % as trunc(127.5) = 127.
  EXPECT_EQ(shade_state().settings.specular_colour[0], 255);
  EXPECT_EQ(shade_state().settings.specular_colour[1], 127);
  EXPECT_NEAR(back[3], 100.0f, 1e-4f);
  EXPECT_FLOAT_EQ(back[6], 7.0f);
  // Model 0 keeps the coefficients and reports an all-zero record.
  EXPECT_EQ(set_reflection_model(0, ReflectionRecord{}), 0);
  EXPECT_EQ(get_reflection_model(back), 0);
  for (float v : back) EXPECT_EQ(v, 0.0f);
  EXPECT_FLOAT_EQ(shade_state().settings.ambient, 0.5f);
  shade_state().settings.display_mode = 4;
  EXPECT_EQ(set_reflection_model(1, r), 1);  // smooth shading shown: render again

  float x = 0, y = 0, z = 0;
  EXPECT_EQ(get_eye_point(x, y, z), 0);
  EXPECT_EQ(z, 100.0f);
  EXPECT_EQ(set_eye_point(0, 0, 0, 100), 0);
  EXPECT_EQ(set_eye_point(0, 0, 0, 50), 1);
  EXPECT_EQ(set_eye_point(1, 0, 0, 50), 1);
  EXPECT_EQ(get_eye_point(x, y, z), 1);

  set_white_edges(7);
  EXPECT_EQ(shade_state().settings.edge_colour, 255);
  EXPECT_EQ(get_white_edges(), 1);
  set_white_edges(0);
  EXPECT_EQ(get_white_edges(), 0);
  set_watch_repaint(0);
  EXPECT_EQ(get_watch_repaint(), 1);
  set_watch_repaint(1);
  EXPECT_EQ(get_watch_repaint(), 0);
  set_back_face_culling(1);
  EXPECT_EQ(get_back_face_culling(), 1);
}

TEST_F(ShadeSettingsTest, LightsAreExchangedAsColumnsAndStoredAsOneIntensity) {
  ShadeLightColumns in;
  in.status[0] = 1, in.type[0] = 1, in.red[0] = 1.0f;
  in.status[1] = 2, in.type[1] = 2, in.red[1] = in.green[1] = in.blue[1] = 0.5f;
  in.dir_x[1] = 1, in.dir_y[1] = 2, in.dir_z[1] = 3;
  in.status[2] = -1, in.type[2] = 3, in.pos_x[2] = 4, in.coefficient_2[2] = 9;
  in.status[3] = 0, in.type[3] = 2;  // off: nothing but the status is stored
  set_shade_lights(in);
  const ShadeLightTable& t = shade_state().lights;
  EXPECT_FLOAT_EQ(t[0].intensity, 0.3f);
  EXPECT_FLOAT_EQ(t[1].intensity, 0.5f);
  EXPECT_EQ(t[3].type, 0);
  ShadeLightColumns out;
  get_shade_lights(out);
  // Status 2 is neither lit nor off: its type and values come back.
  EXPECT_EQ(out.status[1], 2);
  EXPECT_EQ(out.type[1], 2);
  EXPECT_FLOAT_EQ(out.green[1], 0.5f);
  EXPECT_EQ(out.dir_z[1], 3.0f);
  EXPECT_EQ(out.pos_x[2], 4.0f);
  EXPECT_EQ(out.coefficient_2[2], 9.0f);
  EXPECT_EQ(out.type[3], 0);
  ShadeLightTable copy{};
  copy_shade_lights_out(copy);
  copy[5].status = 1;
  copy_shade_lights_in(copy);
  EXPECT_EQ(shade_state().lights[5].status, 1);
}

TEST_F(ShadeSettingsTest, ARunCountsHandsOverAndSetsUpItsDefaults) {
  EXPECT_EQ(resize_shade_image(), 0);  // before any run
  set_shade_viewport_override({0, 0, 40, 30});
  // A true-colour display shades too: the image goes through the
  // renderer's own palette.
  const IcntlBlock kept = ICNTL;
  ICNTL.no_display = 0;
  ICNTL.display_depth = 24;
  ASSERT_EQ(begin_shading(), 1);
  ICNTL = kept;
  ShadeCollector* c = shade_collector();
  ASSERT_NE(c, nullptr);
  c->count_shade_object();
  EXPECT_EQ(get_shade_object_count(), 1);
  ASSERT_EQ(alloc_shade_objects(), 1);
  set_shade_collect_pass(1);
  EXPECT_EQ(c->collect_pass(), 1);
  // Grids come u outer: nu rows of nv points.
  const ShadeObject g = plane_grid(3, 2, 0, 1);
  ASSERT_EQ(c->add_shade_object(10, 20, 30, 2, 3, g.points.data(), g.normals.data()), 1);
  // More objects than were counted have no place.
  EXPECT_EQ(c->add_shade_object(10, 20, 30, 2, 3, g.points.data(), g.normals.data()), 0);
  ASSERT_EQ(shade_state().objects.size(), 1u);
  EXPECT_EQ(shade_state().objects[0].per_row, 3);
  EXPECT_EQ(shade_state().objects[0].rows, 2);
  ASSERT_EQ(prepare_shade_palette(), 1);
  ASSERT_EQ(setup_shade_view(), 1);
  const ShadeState& s = shade_state();
  EXPECT_EQ(s.width, 40);  // ((40 + 1) div 4) x 4
  EXPECT_EQ(s.height, 31);
  EXPECT_EQ(s.lights[0].status, 1);
  EXPECT_EQ(s.lights[0].type, 1);
  EXPECT_FLOAT_EQ(s.lights[1].intensity, 0.4f);
  EXPECT_EQ(s.lights[1].x, -1.0f);
  EXPECT_EQ(s.lights[2].status, 0);
  EXPECT_EQ(s.settings.display_mode, 1);
  // The grid 0..2 x 0..1 is centred on the origin.
  EXPECT_FLOAT_EQ(s.maximum[0], 1.0f);
  EXPECT_FLOAT_EQ(s.minimum[1], -0.5f);
  EXPECT_EQ(resize_shade_image(), 1);  // the same viewport keeps the image
  set_shade_viewport_override({0, 0, 60, 30});
  EXPECT_EQ(resize_shade_image(), 1);
  EXPECT_EQ(shade_state().width, 60);
  free_shade_buffers();
  EXPECT_EQ(shade_collector(), nullptr);
  EXPECT_FALSE(shade_image_exists());
}

}  // namespace
