// New-drawing defaults: the eight standard views, metric scaling, the views
// a drawing lacks, the modal start values and the grid of the units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_viewst.h"
#include "engine/window/device_palette.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/views/standard_view_rotations.h"

namespace {

class NewDrawing : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    ICNTL.no_display = 1;
    ICNTL.dialog_mode = 0;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.screen_kind = 17;
    build_prompt_layout(7, 9);
  }

  // Word k (from 0) of the record of view n.
  static float view_word(std::int32_t n, std::int32_t k) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    load_entity_page(VIEW_KIND, id);
    return page_real(VIEW_KIND, id_offset(id) + k);
  }
  static std::array<float, 4> window_of(std::int32_t n) {
    return {view_word(n, 12), view_word(n, 13), view_word(n, 14), view_word(n, 15)};
  }
};

TEST_F(NewDrawing, StandardViewsAreEightRecordsWithTheirRotations) {
  create_standard_views();
  EXPECT_EQ(VIEWST.defined_views, 8);
  const float scale = 77.0f + 0.2f;
  const float width = (1024 - 5 - 5) / scale;
  const float height = (768 - 5 - 5) / scale;
  for (std::int32_t n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    standard_views::expect_rotation(n, [n](std::int32_t k) { return view_word(n, k); });
    for (std::int32_t k = 9; k < 12; ++k) EXPECT_EQ(view_word(n, k), 0.0f);
    EXPECT_EQ(window_of(n), (std::array<float, 4>{0.0f, 0.0f, width, height}));
    EXPECT_EQ(view_word(n, 16), 0.0f);
    EXPECT_EQ(view_word(n, 17), 0.0f);
    EXPECT_EQ(view_word(n, 18), -10000.0f);
    EXPECT_EQ(view_word(n, 19), 10000.0f);
  }
  std::int32_t first = 0;
  view_number_to_id(1, first);
  EXPECT_EQ(VIEWST.current_view, first);
  EXPECT_EQ(VIEWST.model_view, first);
  EXPECT_EQ(VIEWST.view_table[0], first);
  EXPECT_EQ(VIEWST.view_count, 1);
  EXPECT_FLOAT_EQ(VIEWST.default_scale, scale);
  EXPECT_EQ(VIEWST.rotation_angle, 30.0f);
  // The fit that ends the set-up maps the window, the area at the default
  // scale, into the area (5, 5)-(1019, 763).
  EXPECT_NEAR(VIEWST.scale, scale, 1e-3);
  EXPECT_NEAR(VIEWST.screen_scale, scale, 1e-3);
  EXPECT_NEAR(VIEWST.zoom_ratio, 1.0f, 1e-5);
  EXPECT_EQ(VIEWST.screen_max[0], 1019);
  EXPECT_EQ(VIEWST.screen_max[1], 763);
  EXPECT_EQ(VIEWST.base_screen_box[2], 1019);
  EXPECT_EQ(VIEWST.window_max[0], width);
  EXPECT_EQ(VIEWST.window_max[1], height);
  EXPECT_EQ(VIEWST.screen_min[0], 5);
  EXPECT_EQ(VIEWST.screen_min[1], 5);
}

TEST_F(NewDrawing, TheMenuLayoutLeavesRoomBesideAndBelowTheViews) {
  CMDSTA.display_mode = 9;
  CMDSTA.screen_kind = 18;
  CMDSTA.units_scale = 25.4f;
  create_standard_views();
  // left = trunc(36.5 x 7 + 2) = 257, bottom = trunc(9 / 1.23 x 3.6 + 16) = 42
  const float scale = 94.8f / 25.4f;
  EXPECT_EQ(VIEWST.screen_min[0], 257);
  EXPECT_EQ(VIEWST.screen_min[1], 42);
  EXPECT_FLOAT_EQ(window_of(3)[2], (1024 - 5 - 257) / scale);
  EXPECT_FLOAT_EQ(window_of(3)[3], (768 - 5 - 42) / scale);
}

TEST_F(NewDrawing, MetricScalingScalesEveryViewWindow) {
  create_standard_views();
  const auto before = window_of(5);
  scale_modals_to_units(25.4f);
  EXPECT_EQ(CMDSTA.units_scale, 25.4f);
  for (std::int32_t n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(window_of(n)[2], before[2] * 25.4f);
    EXPECT_FLOAT_EQ(window_of(n)[3], before[3] * 25.4f);
  }
  // trunc(85 / 25.4 + 0.2) = 3 is fitted again: the window to fit keeps its
  // size, so the area's scale comes back.
  EXPECT_NEAR(VIEWST.scale, 77.2f, 1e-3);
  EXPECT_EQ(VIEWST.default_scale, 3.0f);  // trunc(77.2 / 25.4 + 0.2)
  EXPECT_EQ(CMDSTA.char_size, 3.0f);
}

TEST_F(NewDrawing, MetricScalingLeavesTheViewsInRepeatModeAndDoesNothingForZero) {
  create_standard_views();
  const auto before = window_of(2);
  CMDSTA.repeat_mode = 1;
  CMDSTA.arrow_size = 0.125f;
  scale_modals_to_units(25.4f);
  EXPECT_EQ(window_of(2), before);
  EXPECT_FLOAT_EQ(CMDSTA.arrow_size, 0.125f * 25.4f);

  CMDSTA.repeat_mode = 2;
  CMDSTA.units_scale = 1.0f;
  scale_modals_to_units(0.0f);
  EXPECT_EQ(CMDSTA.units_scale, 1.0f);
  EXPECT_EQ(window_of(2), before);
}

TEST_F(NewDrawing, ADrawingWithFewerViewsGetsTheRestAndOneWithEightNone) {
  for (int k = 0; k < 3; ++k) add_view();
  VIEWST.defined_views = 3;
  complete_standard_views();
  EXPECT_EQ(VIEWST.defined_views, 8);
  for (std::int32_t n = 4; n <= 8; ++n)
    standard_views::expect_rotation(n, [n](std::int32_t k) { return view_word(n, k); });
  // window (0, 0, (1024 - 5 - 6) / 77.2, (768 - 5 - 6) / 77.2)
  EXPECT_FLOAT_EQ(window_of(4)[2], 1013 / 77.2f);
  EXPECT_FLOAT_EQ(window_of(4)[3], 757 / 77.2f);
  EXPECT_EQ(view_word(1, 3), 0.0f);  // the drawing's own views stay

  complete_standard_views();
  std::int32_t id = add_view(), number = 0;
  view_id_to_number(id, number);
  EXPECT_EQ(number, 9);  // nothing was added for a drawing of eight views
}

TEST_F(NewDrawing, ModalDefaultsAreSetUnlessTheDrawingKeepsItsModals) {
  // A drawing that keeps its modals gets the always-group only.
  CMDSTA.repeat_mode = -1;
  VIEWST.model_view = 1046;
  std::fill(std::begin(CMDSTA.word_623), std::end(CMDSTA.word_623), 0.0f);
  set_modal_defaults();
  EXPECT_EQ(CMDSTA.char_size, 0.0f);
  EXPECT_EQ(ATTMOD.default_colours[0], 0);
  EXPECT_EQ(std::vector<std::int32_t>(CMDSTA.word_474, CMDSTA.word_474 + 4),
            (std::vector<std::int32_t>{1046, 1, 1, 50}));
  EXPECT_EQ(std::vector<std::int32_t>(CMDSTA.word_699, CMDSTA.word_699 + 3), (std::vector<std::int32_t>{1, 2, 200}));
  EXPECT_EQ(std::count(std::begin(CMDSTA.word_623), std::end(CMDSTA.word_623), 0.0f), 25);

  CMDSTA.repeat_mode = 2;
  VIEWST.model_view = 1026;
  set_modal_defaults();
  EXPECT_EQ(CMDSTA.char_size, 0.25f);
  EXPECT_EQ(CMDSTA.arrow_size, 0.125f);
  EXPECT_EQ(VIEWST.work_view, 1026);
  const std::int32_t colours[6] = {5, 5, 5, 4, 1, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ATTMOD.default_colours[k], colours[k]);
  const float dashes[5] = {0.125f, 0.75f, 0.0625f, 0.375f, 0.125f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SYSMOD.dash_lengths[k], dashes[k]);
  EXPECT_EQ(SYSMOD.dot_length, 0.01f);
  EXPECT_EQ(SYSMOD.drafting_scale, 1.0f);
  EXPECT_EQ(CMDSTA.word_474[0], 1026);
  // The second group: the 25 construction reals in their order.
  const std::vector<float> construction = {0.05f,  0.005f, 0.005f, 0.005f, 0.005f, 0.001f, 0.001f, 1.0f,   0.001f,
                                           4.0f,   4.5f,   0.5f,   0.0f,   0.0f,   4.0f,   0.25f,  0.125f, 2.0f,
                                           0.125f, 0.1f,   0.125f, 0.05f,  40.0f,  10.0f,  100.0f};
  EXPECT_EQ(std::vector<float>(CMDSTA.word_623, CMDSTA.word_623 + 25), construction);
}

// Without a display the start-up leaves the colour table unmarked: a new
// drawing marks it, so that the reading of the saved drawing does not take
// it for an old one and empty the modals that follow the marks.
TEST_F(NewDrawing, ADrawingMadeWithoutADisplayKeepsTheModalsAfterItsColourTable) {
  std::memset(SYSMOD.colour_marks, 0, sizeof SYSMOD.colour_marks);
  CMDSTA.repeat_mode = 2;
  set_modal_defaults();
  EXPECT_EQ(std::string(SYSMOD.colour_marks, 8), "INITINIT");
  EXPECT_EQ(colour_name(1), "White");
  EXPECT_EQ(colour_name(16), "Black");
  SYSMOD.plot_fill_choice = 1;
  SYSMOD.word_2232 = 1;
  HeaderArea h{};
  std::memcpy(&h[kSavedStateFirstWord - 1], &saved_state, sizeof saved_state);
  validate_state_words(h);
  EXPECT_EQ(header_at(h, 2366), 1);
  EXPECT_EQ(header_at(h, 2232), 1);
}

// The System Decimal Places of a new drawing are no default of their own:
// they take the decimals the dialogs show lengths with (4 metric, 3 inch).
// Dimension values get a thousandth of an inch, a hundredth of a
// millimetre.
TEST_F(NewDrawing, TheGridAndTheDecimalPlacesFollowTheUnits) {
  CMDSTA.metric_units = 1;
  CMDSTA.display_precision = 0;
  CMDSTA.dim_decimals = 0;
  set_unit_defaults();
  EXPECT_EQ(CMDSTA.display_precision, 4);
  EXPECT_EQ(CMDSTA.dim_decimals, 2);
  const float metric[8] = {5, 5, 20, 20, 20, 20, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(SYSMOD.grid_spec[k], metric[k]);
  EXPECT_EQ(SYSMOD.grid_origin[0], 0.0f);
  EXPECT_EQ(SYSMOD.grid_on, 0);

  CMDSTA.metric_units = 2;
  ICNTL.dialog_mode = 1;
  black_on_white_flag = 0;
  std::int32_t before[ENGINE_COLOURS] = {}, after[ENGINE_COLOURS] = {};
  read_palette_colours(before);
  set_unit_defaults();
  const float english[6] = {0.2f, 0.2f, 1, 1, 1, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(SYSMOD.grid_spec[k], english[k]);
  EXPECT_EQ(CMDSTA.display_precision, 3);
  EXPECT_EQ(CMDSTA.dim_decimals, 3);
  EXPECT_EQ(SYSMOD.grid_on, 1);
  read_palette_colours(after);
  EXPECT_EQ(after[0], before[1]);  // entries 1 and 2 changed places
  EXPECT_EQ(after[1], before[0]);
  load_palette_colours(before);
}

// The frame's colour lists read colour_name_list: a new drawing of the
// dialog style fills it from its colour names, as an opened drawing does;
// a table never filled leaves it as it was.
TEST_F(NewDrawing, ANewDrawingOfTheDialogStyleGivesTheFrameItsColourNames) {
  ICNTL.dialog_mode = 1;
  black_on_white_flag = 1;  // the palette stays as it is
  CMDSTA.metric_units = 2;
  std::memset(SYSMOD.colour_marks, 0, sizeof SYSMOD.colour_marks);
  colour_name_list().clear();
  set_unit_defaults();
  EXPECT_EQ(colour_name_list(), "");

  std::memcpy(SYSMOD.colour_marks, "INITINIT", sizeof SYSMOD.colour_marks);
  const char* names[COLOUR_COUNT] = {"White",   "Red", "Green",  "Blue", "Magenta",   "Yellow", "Cyan",      "Gold",
                                     "Skyblue", "Tan", "Purple", "Pink", "Deep Pink", "Orange", "Sea Green", "Black"};
  for (int k = 1; k <= COLOUR_COUNT; ++k) set_colour_name(k, names[k - 1]);
  set_unit_defaults();
  EXPECT_EQ(colour_name_list(),
            "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*");

  // The common style's frame has no colour lists: nothing is given.
  colour_name_list().clear();
  ICNTL.dialog_mode = 0;
  set_unit_defaults();
  EXPECT_EQ(colour_name_list(), "");
  black_on_white_flag = 0;
  std::memset(SYSMOD.colour_marks, 0, sizeof SYSMOD.colour_marks);
}

}  // namespace
