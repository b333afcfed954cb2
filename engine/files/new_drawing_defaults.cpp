// The starting state of a drawing.
#include "engine/files/new_drawing_defaults.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/display/graphics_area.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_viewst.h"
#include "engine/views/view_layout.h"
#include "engine/window/device_palette.h"

namespace {

constexpr std::int32_t DEFAULT_WINDOW_WIDTH = 1024;
constexpr std::int32_t DEFAULT_WINDOW_HEIGHT = 768;

// The drawing units factor, 1 when the word holds no usable factor.
float units_factor() { return CMDSTA.units_scale > 0.0f ? CMDSTA.units_scale : 1.0f; }

float default_view_scale() { return CMDSTA.screen_kind == 18 ? 94.8f / units_factor() : 77.0f / units_factor() + 0.2f; }

std::int32_t graphics_window_width() { return VIEWST.window_width > 0 ? VIEWST.window_width : DEFAULT_WINDOW_WIDTH; }
std::int32_t graphics_window_height() {
  return VIEWST.window_height > 0 ? VIEWST.window_height : DEFAULT_WINDOW_HEIGHT;
}

// Appends standard view n with the window (0, 0, width, height); its id.
std::int32_t store_standard_view(std::int32_t n, float width, float height) {
  float words[VIEW_RECORD_WORDS];
  const auto record = standard_view_words(n, width, height);
  std::copy(record.begin(), record.end(), words);
  std::int32_t id = 0, offset = 0;
  append_view_record(words, id, offset);
  return id;
}

}  // namespace

void set_modal_defaults() {
  if (CMDSTA.repeat_mode != -1) {
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.char_size = 0.25f;
    CMDSTA.hatch_distance = 0.25f;
    CMDSTA.hatch_angle = 45.0f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.witness_extension = 0.125f;
    CMDSTA.fraction_height = 0.75f;
    SYSMOD.leader_stem_length = 0.15f;
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.spare_348 = 0;  // the word after the dimension units
    SYSMOD.text_justification = 0;
    VIEWST.work_view = VIEWST.model_view;
    SYSMOD.colour = 0;
    const std::int32_t colours[6] = {5, 5, 5, 4, 1, 2};
    std::copy(std::begin(colours), std::end(colours), ATTMOD.default_colours);
    SYSMOD.drafting_scale = 1.0f;
    const float dashes[5] = {0.125f, 0.75f, 0.0625f, 0.375f, 0.125f};
    std::copy(std::begin(dashes), std::end(dashes), SYSMOD.dash_lengths);
    SYSMOD.dot_length = 0.01f;
    SYSMOD.fraction_spacing = 0.3f;
    SYSMOD.leader_gap = 0.15f;
    CMDSTA.dim_text_mode = 3;
  }
  // A new drawing's view and weight tables are in use from the start: with
  // their marks the drawing keeps them when it is opened again (a drawing
  // without them is taken for an old one whose tables are cleared).
  if (std::memcmp(VIEWST.views_mark, "INIT", 4) != 0) {
    std::memcpy(VIEWST.views_mark, "INIT", 4);
    const std::int32_t first_defaults[6] = {5, 5, 5, 4, 1, 2};
    std::copy(std::begin(first_defaults), std::end(first_defaults), VIEWST.view_defaults_1611);
  }
  std::memcpy(SYSMOD.weights_mark, "INIT", 4);
  // The colour table likewise, with the built-in names: a drawing made
  // without a display (where the start-up leaves the table unmarked) would
  // otherwise lose every modal from the marks to 320 words on when opened.
  if (std::memcmp(SYSMOD.colour_marks, "INITINIT", sizeof SYSMOD.colour_marks) != 0) {
    std::memcpy(SYSMOD.colour_marks, "INITINIT", sizeof SYSMOD.colour_marks);
    // The built-in words run from the names through the kept palette slots,
    // as a reading copies them.
    const auto words = built_in_colour_words();
    static_assert(offsetof(SysmodBlock, palette_high) + sizeof SYSMOD.palette_high ==
                  offsetof(SysmodBlock, colour_names) + 4 * BUILT_IN_COLOUR_WORDS);
    std::memcpy(SYSMOD.colour_names, words.data(), 4 * words.size());
    // With the running palette's colours, as a display's start-up stores
    // them: a drawing that stored none takes them when it is read.
    std::int32_t palette[ENGINE_COLOURS] = {};
    read_palette_colours(palette);
    std::copy_n(palette, 8, SYSMOD.palette_low);
    std::copy_n(palette + 16, 8, SYSMOD.palette_high);
    // Background and foreground as a reading orders them.
    const std::int32_t* low = SYSMOD.palette_low;
    const std::int32_t others[6] = {low[2], low[3], low[4], low[5], low[6], low[7]};
    if (background_exchanged(low[0], low[1], others)) std::swap(SYSMOD.palette_low[0], SYSMOD.palette_low[1]);
  }
  // Set for every drawing, also one whose modals stay.
  const std::int32_t view_words[4] = {VIEWST.model_view, 1, 1, 50};
  std::copy(std::begin(view_words), std::end(view_words), CMDSTA.word_474);
  const std::int32_t more_words[3] = {1, 2, 200};
  std::copy(std::begin(more_words), std::end(more_words), CMDSTA.word_699);
  if (CMDSTA.repeat_mode != -1) {
    const float construction[25] = {0.05f,  0.005f, 0.005f, 0.005f, 0.005f, 0.001f, 0.001f, 1.0f,   0.001f,
                                    4.0f,   4.5f,   0.5f,   0.0f,   0.0f,   4.0f,   0.25f,  0.125f, 2.0f,
                                    0.125f, 0.1f,   0.125f, 0.05f,  40.0f,  10.0f,  100.0f};
    std::copy(std::begin(construction), std::end(construction), CMDSTA.word_623);
  }
}

void set_empty_drawing_words() {
  CMDSTA.reserved_665 = 9;
  std::memcpy(CMDSTA.level_mark, "LEVL", sizeof CMDSTA.level_mark);
  VIEWST.word_1526 = 1;
  SYSMOD.word_2444 = 1;
  ATTMOD.saved_variable_count = NO_VARIABLES;
}

void set_unit_defaults() {
  const bool metric = CMDSTA.metric_units == 1;
  const float metric_grid[6] = {5, 5, 20, 20, 20, 20};
  const float english_grid[6] = {0.2f, 0.2f, 1, 1, 1, 1};
  std::copy_n(metric ? metric_grid : english_grid, 6, SYSMOD.grid_spec);
  SYSMOD.grid_origin[0] = SYSMOD.grid_origin[1] = 0.0f;
  // System Decimal Places: the decimals the dialogs show lengths with, 4
  // in a metric drawing and 3 in an inch one (0 would show every length
  // rounded to a whole number and refuse the forms' own defaults).
  CMDSTA.display_precision = metric ? 4 : 3;
  // Dimension values likewise: to a thousandth of an inch, a hundredth of
  // a millimetre (0 would round every size that is not whole, a fillet of
  // 0.5 dimensioned "R 1").
  CMDSTA.dim_decimals = metric ? 2 : 3;
  if (ICNTL.dialog_mode == 1) {
    SYSMOD.grid_on = 1;
    show_drawing_on_light_background();
    // The frame's colour lists name the new drawing's colours, as they name
    // an opened drawing's; a table never filled (no display) names none.
    if (std::memcmp(SYSMOD.colour_marks, "INIT", 4) == 0) rebuild_colour_name_list();
  }
}

bool light_background_needs_exchange(std::int32_t background, std::int32_t foreground) {
  auto brightness = [](std::int32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); };
  return brightness(background) < brightness(foreground);
}

void show_drawing_on_light_background() {
  if (ICNTL.dialog_mode != 1 || black_on_white_flag != 0) return;
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  // Once exchanged, the colours stay: a second drawing in the same run must
  // not turn them back.
  if (!light_background_needs_exchange(palette[0], palette[1])) return;
  std::swap(palette[0], palette[1]);
  load_palette_colours(palette);
  // Without a hardware palette what is on the screen keeps its old
  // colours: the area is erased in the new background.
  if (ICNTL.no_display != 1) gru8b(1);
}

void scale_modals_to_units(float factor) {
  if (factor == 0.0f) return;
  CMDSTA.units_scale = factor;
  for (float* length : {&CMDSTA.arrow_size, &CMDSTA.text_dim_gap, &CMDSTA.witness_gap, &CMDSTA.witness_extension,
                        &CMDSTA.hatch_distance})
    *length *= factor;
  CMDSTA.char_size = factor != 1.0f ? 3.0f : CMDSTA.char_size * factor;
  for (float* s : {&VIEWST.scale, &VIEWST.screen_scale, &VIEWST.default_scale}) *s = std::trunc(*s / factor + 0.2f);
  if (CMDSTA.repeat_mode != 1) {
    for (std::int32_t n = 1; n <= VIEWST.defined_views; ++n) {
      std::int32_t id = 0, status = 0;
      view_number_to_id(n, id);
      if (id_page(id) > page_count(VIEW_KIND)) break;  // no such record
      try_load_entity_page(VIEW_KIND, id, status);
      if (status != 0) break;
      const std::int32_t window = id_offset(id) + VIEW_WINDOW_WORD;
      for (std::int32_t k = 0; k < 4; ++k)
        set_page_real(VIEW_KIND, window + k, page_real(VIEW_KIND, window + k) * factor);
      mark_page_changed(VIEW_KIND);
    }
  }
  fit_window_to_screen();
}

std::array<std::int32_t, 2> standard_view_margins(bool fresh, std::int32_t char_width, std::int32_t line_height) {
  const double w = char_width;
  const double h = line_height;
  if (CMDSTA.display_mode == 9) {
    const auto left = static_cast<std::int32_t>(36.5 * w + 2);
    return {left, static_cast<std::int32_t>(fresh ? h / 1.23 * 3.6 + 7 + 9 : h / 1.25 * 3.6 + 5 + 3)};
  }
  if (SYSMOD.status_line == 1) return {5, static_cast<std::int32_t>(h * 3.6 + 5 + (fresh ? 9 : 3))};
  return {5, 5};
}

void create_standard_views() {
  prompt_layout() = saved_prompt_layout();
  const PromptLayout& layout = prompt_layout();
  const float scale = default_view_scale();
  const auto [left, bottom] = standard_view_margins(true, layout.char_width, layout.line_height);
  const float width = static_cast<float>(graphics_window_width() - 5 - left) / scale;
  const float height = static_cast<float>(graphics_window_height() - 5 - bottom) / scale;
  VIEWST.screen_min[0] = left;
  VIEWST.screen_min[1] = bottom;
  // The graphics area, which the fit below maps into, and its first size.
  VIEWST.screen_max[0] = graphics_window_width() - 5;
  VIEWST.screen_max[1] = graphics_window_height() - 5;
  std::copy_n(VIEWST.screen_min, 2, VIEWST.base_screen_box);
  std::copy_n(VIEWST.screen_max, 2, VIEWST.base_screen_box + 2);

  std::int32_t first = 0;
  for (std::int32_t n = 1; n <= STANDARD_VIEWS; ++n) {
    const std::int32_t id = store_standard_view(n, width, height);
    if (n == 1) first = id;
  }
  VIEWST.current_view = VIEWST.model_view = first;
  std::fill(std::begin(VIEWST.view_table), std::end(VIEWST.view_table), 0);
  VIEWST.view_table[0] = first;
  VIEWST.view_count = 1;
  VIEWST.active_slot = 1;
  VIEWST.current_view_number = 1;
  VIEWST.defined_views = STANDARD_VIEWS;
  VIEWST.default_scale = scale;
  VIEWST.rotation_angle = 30.0f;
  VIEWST.scale = 85.0f;
  VIEWST.screen_scale = 85.0f;
  VIEWST.zoom_ratio = 1.0f;
  VIEWST.window_min[0] = VIEWST.window_min[1] = 0.0f;
  VIEWST.window_max[0] = width;
  VIEWST.window_max[1] = height;
  std::fill(std::begin(VIEWST.view_pan), std::end(VIEWST.view_pan), 0.0f);
  fit_window_to_screen();
}

void complete_standard_views() {
  const std::int32_t defined = std::clamp(VIEWST.defined_views, 0, STANDARD_VIEWS);
  const PromptLayout& layout = prompt_layout();
  const float scale = VIEWST.default_scale > 0.0f ? VIEWST.default_scale : default_view_scale();
  const auto [left, bottom] = standard_view_margins(false, layout.char_width, layout.line_height);
  const float width = static_cast<float>(graphics_window_width() - left - 6) / scale;
  const float height = static_cast<float>(graphics_window_height() - bottom - 6) / scale;
  for (std::int32_t n = defined + 1; n <= STANDARD_VIEWS; ++n) (void)store_standard_view(n, width, height);
  VIEWST.defined_views = STANDARD_VIEWS;
}
