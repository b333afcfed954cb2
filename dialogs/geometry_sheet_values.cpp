// The "Geometry Modals" sheet's values: from the engine words, checked, and
// back; the rules of its list pages.
//
// Sections: filling; checking; writing back; the list pages.
#include "dialogs/geometry_sheet_values.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/preferences_file.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/level_names.h"
#include "engine/modals/modal_menus.h"
#include "engine/store/block_cache.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_zoommd.h"
#include "engine/window/palette.h"
#include "engine/window/window_services.h"
#include "shell/app_settings.h"

namespace {

// The folders of the Directories page: the variable read and the
// "Environment" entry written.
struct FolderSetting {
  const char* variable;
  const char* entry;
};
constexpr FolderSetting FOLDERS[3] = {
    {"HOME", "Home"}, {"TMPDIR", "TMPDIR"}, {"PATTERNS_DIRECTORY", "PATTERNS_DIRECTORY"}};
// The page's buffers hold 260 characters.
constexpr std::size_t FOLDER_MOST = 259;

std::string folder_value(const char* variable) {
  std::string s = get_environment_value(variable);
  if (s.size() > FOLDER_MOST) s.resize(FOLDER_MOST);
  return s;
}

float units_scale() { return CMDSTA.units_scale > 0.0f ? CMDSTA.units_scale : 1.0f; }

// The six line-font words in the page's order.
float* dash_word(int k) {
  switch (k) {
    case 0: return &SYSMOD.dash_lengths[0];  // short dash
    case 1: return &SYSMOD.dash_lengths[3];  // medium dash
    case 2: return &SYSMOD.dash_lengths[1];  // long dash
    case 3: return &SYSMOD.dash_lengths[2];  // short space
    case 4: return &SYSMOD.dash_lengths[4];  // medium space
    default: return &SYSMOD.dot_length;
  }
}

bool within(float v, float low, float high) { return v >= low && v <= high; }

}  // namespace

// ---- Filling ----

GeometrySheetValues geometry_sheet_values_from_engine(std::int32_t no_rescale_prompt, const LevelNameRow* level_names) {
  GeometrySheetValues v;
  v.display_scale = SYSMOD.grid_scale_off != 1;
  v.grid_display = std::clamp(SYSMOD.grid_display, 0, 3);
  v.grid_snap = std::clamp(ATTMOD.grid_snap_mode, 0, 1);
  v.grid_on = SYSMOD.grid_on == 1;
  std::copy(std::begin(SYSMOD.grid_spec), std::end(SYSMOD.grid_spec), v.grid);
  v.rescale_prompt = no_rescale_prompt != 1;
  v.delete_mode = std::clamp(ATTMOD.fast_delete, 0, 1);
  v.drag_prompt = SYSMOD.no_drag_prompt != 1;
  v.drag_mode = std::clamp(ATTMOD.drag_mode, 0, 1);
  v.copy_layer_mode = std::clamp(SYSMOD.copy_layer_mode, 0, 1);
  v.mirror_mode = std::clamp(SYSMOD.mirror_mode, 0, 2);
  v.mirror_text_mode = std::clamp(SYSMOD.mirror_text_mode, 0, 2);
  for (int k = 0; k < 6; ++k) v.dashes[k] = *dash_word(k) * units_scale();
  v.xref_mode = std::clamp(SYSMOD.cross_reference_mode, 0, 4);
  for (int k = 0; k < 8; ++k) {
    v.pens[k] = ATTMOD.pen_colours[k];
    v.pens[8 + k] = ATTMOD.upper_pen_colours[k];
  }
  v.use_default_colours = ATTMOD.colour_xref_on == 1;
  std::copy(std::begin(ATTMOD.default_colours), std::end(ATTMOD.default_colours), v.default_colours);
  v.coplanar_text = ATTMOD.coplanar_text == 1;
  v.levels.assign(level_names, level_names + LEVEL_COUNT);
  v.partial_select = CMDSTA.partial_select == 1;
  v.small_crosshair = std::clamp(ICNTL.crosshair_mode, 0, 1);
  v.crosshair_size = ICNTL.crosshair_size;
  v.highlight_mode = std::clamp(ATTMOD.highlight_mode, 0, 1);
  v.data_display_mode = std::clamp(SYSMOD.data_display_mode, 0, 3);
  v.implicit_points = std::clamp(ATTMOD.implicit_point_mode, 0, 1);
  v.display_tolerance = CMDSTA.display_tolerance;
  v.display_precision = CMDSTA.display_precision;
  v.autosave_mode = std::clamp(AUTOSV.mode, 0, 2);
  v.autosave_interval = AUTOSV.interval;
  // A count from a damaged drawing never reads past the table.
  const auto weights = static_cast<std::size_t>(std::clamp<std::int32_t>(ATTMOD.weight_count, 0, MOST_SHEET_WEIGHTS));
  v.weights.assign(SYSMOD.decimal_weights, SYSMOD.decimal_weights + weights);
  for (int k = 0; k < COLOUR_COUNT; ++k) v.colour_names[k] = std::string(colour_name(k + 1));
  v.home = folder_value(FOLDERS[0].variable);
  v.temporary = folder_value(FOLDERS[1].variable);
  v.patterns = folder_value(FOLDERS[2].variable);
  return v;
}

// ---- Checking ----

std::optional<std::int32_t> first_bad_geometry_field(const GeometrySheetValues& v) {
  // Grid: the display and scale spacings at least the grid spacing.
  if (!within(v.grid[0], 0.0f, FLT_MAX)) return 3707;
  if (!within(v.grid[1], 0.0f, FLT_MAX)) return 3708;
  if (!within(v.grid[2], v.grid[0], FLT_MAX)) return 3710;
  if (!within(v.grid[3], v.grid[1], FLT_MAX)) return 3709;
  if (!within(v.grid[4], v.grid[0], FLT_MAX)) return 3711;
  if (!within(v.grid[5], v.grid[1], FLT_MAX)) return 3712;
  // Line Type, each against the values entered before it.
  const float* d = v.dashes;
  if (!within(d[0], 0.0f, FLT_MAX)) return 8901;
  if (!within(d[1], d[0], FLT_MAX)) return 8902;
  if (!within(d[2], d[1], FLT_MAX)) return 8903;
  if (!within(d[3], 0.0f, d[0])) return 8904;
  if (!within(d[4], d[3], d[1])) return 8905;
  if (!within(d[5], 0.0f, d[0])) return 8906;
  // Display
  if (v.crosshair_size < 5 || v.crosshair_size > 50) return 2211;
  if (!within(v.display_tolerance, 0.0f, FLT_MAX)) return 2202;
  if (v.display_precision < 0 || v.display_precision > 14) return 2203;
  // Save
  if (!within(v.autosave_interval, 0.5f, FLT_MAX)) return 2225;
  return std::nullopt;
}

// ---- Writing back ----

std::int32_t autosave_day_stamp(int month, int day, int hours, int minutes, int seconds) {
  return (month * 100 + day) * 100000 + hours * 3600 + minutes * 60 + seconds;
}

bool write_geometry_sheet_values(const GeometrySheetValues& v, OpenedListPages opened, std::int32_t& no_rescale_prompt,
                                 LevelNameRow* level_names) {
  bool refused = false;
  CMDSTA.key_status = 1;
  SYSMOD.grid_scale_off = v.display_scale ? 0 : 1;
  SYSMOD.grid_display = v.grid_display;
  ATTMOD.grid_snap_mode = v.grid_snap;
  SYSMOD.grid_on = v.grid_on ? 1 : 0;
  std::copy(std::begin(v.grid), std::end(v.grid), SYSMOD.grid_spec);
  no_rescale_prompt = v.rescale_prompt ? 0 : 1;
  ATTMOD.fast_delete = v.delete_mode;
  SYSMOD.no_drag_prompt = v.drag_prompt ? 0 : 1;
  ATTMOD.drag_mode = v.drag_mode;
  SYSMOD.copy_layer_mode = v.copy_layer_mode;
  SYSMOD.mirror_mode = v.mirror_mode;
  SYSMOD.mirror_text_mode = v.mirror_text_mode;
  SYSMOD.cross_reference_mode = v.xref_mode;
  // The combos offer colours 0-14: anything else keeps the stored colour.
  auto colour = [](std::int32_t chosen, std::int32_t& word) {
    if (chosen >= 0 && chosen <= 14) word = chosen;
  };
  for (int k = 0; k < 8; ++k) {
    colour(v.pens[k], ATTMOD.pen_colours[k]);
    colour(v.pens[8 + k], ATTMOD.upper_pen_colours[k]);
  }
  for (int k = 0; k < 6; ++k) *dash_word(k) = v.dashes[k] / units_scale();
  ATTMOD.colour_xref_on = v.use_default_colours ? 1 : 0;
  for (int k = 0; k < 6; ++k) colour(v.default_colours[k], ATTMOD.default_colours[k]);
  ATTMOD.coplanar_text = v.coplanar_text ? 1 : 0;
  if (v.levels.size() == static_cast<std::size_t>(LEVEL_COUNT))
    std::copy(v.levels.begin(), v.levels.end(), level_names);
  if (opened.levels) {
    ICNTL.level_names_changed = 2;
    SYSMOD.modals_changed = 1;
  }

  CMDSTA.partial_select = v.partial_select ? 1 : 0;
  ICNTL.crosshair_mode = v.small_crosshair;
  ICNTL.crosshair_size = v.crosshair_size;
  // Block 0 keeps the crosshair for the next start; a block that could not
  // be read is not written back over the one on disk.
  std::int32_t block[128] = {};
  if (read_work_blocks(0, 128, block) == 0) {
    block[40 - 1] = v.small_crosshair;
    block[39 - 1] = v.crosshair_size;
    (void)write_work_blocks(0, 128, block);
  }

  // A setting the preferences file fixes stays as it was, as on the text
  // menus.
  auto fixed_setting = [&refused](std::int32_t preference, std::int32_t value, std::int32_t& word) {
    if (value != word && preference_fixed(preference))
      refused = true;
    else
      word = value;
  };
  fixed_setting(PREF_DATA_DISPLAY_MODE, v.data_display_mode, SYSMOD.data_display_mode);
  ATTMOD.highlight_mode = v.highlight_mode;
  CMDSTA.display_precision = v.display_precision;
  fixed_setting(PREF_IMPLICIT_POINT, v.implicit_points, ATTMOD.implicit_point_mode);
  CMDSTA.display_tolerance = v.display_tolerance;
  if ((v.autosave_mode != AUTOSV.mode || v.autosave_interval != AUTOSV.interval) && preference_fixed(PREF_AUTOSAVE)) {
    refused = true;
  } else {
    AUTOSV.mode = v.autosave_mode;
    AUTOSV.interval = v.autosave_interval;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  AUTOSV.last_stamp = autosave_day_stamp(local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  // Our auto-save check runs on its own clock: it restarts the interval too.
  AUTOSV.stamp = autosave_stamp_now();

  const std::size_t weights = std::min(v.weights.size(), MOST_SHEET_WEIGHTS);
  ATTMOD.weight_count = static_cast<std::int32_t>(weights);
  std::copy_n(v.weights.begin(), weights, SYSMOD.decimal_weights);
  set_weight_menu(std::span<const float>(SYSMOD.decimal_weights, weights));

  if (opened.colours)
    for (int k = 0; k < COLOUR_COUNT; ++k) set_colour_name(k + 1, v.colour_names[k]);
  rebuild_colour_name_list();

  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  std::copy_n(palette, 8, SYSMOD.palette_low);
  std::copy_n(palette + 16, 8, SYSMOD.palette_high);

  const std::string* folders[3] = {&v.home, &v.temporary, &v.patterns};
  for (int k = 0; k < 3; ++k)
    if (*folders[k] != folder_value(FOLDERS[k].variable))
      (void)put_app_setting("Environment", FOLDERS[k].entry, *folders[k]);

  SYSMOD.modals_changed = 1;
  return refused;
}

// ---- The list pages ----

std::string level_item_text(std::int32_t level, std::string_view name) {
  char number[16];
  std::snprintf(number, sizeof number, "%4d\t", static_cast<int>(level));
  return number + std::string(name.substr(0, LEVEL_NAME_MOST));
}

std::optional<std::int32_t> level_of_item(std::string_view item) {
  std::size_t start = item.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::int32_t level = -1;
  const auto [end, ec] = std::from_chars(item.data() + start, item.data() + item.size(), level);
  (void)end;
  if (ec != std::errc{} || level < 0 || level >= LEVEL_COUNT) return std::nullopt;
  return level;
}

std::string_view name_of_item(std::string_view item) { return item.size() > 5 ? item.substr(5) : std::string_view{}; }

std::vector<LevelNameRow> levels_from_items(const std::vector<std::string>& items) {
  LevelNameRow blank{};
  std::memset(blank.text, ' ', sizeof blank.text);
  std::vector<LevelNameRow> table(LEVEL_COUNT, blank);
  for (const std::string& item : items) {
    const std::optional<std::int32_t> level = level_of_item(item);
    if (!level) continue;
    const std::string_view name = name_of_item(item).substr(0, LEVEL_NAME_MOST);
    LevelNameRow& row = table[static_cast<std::size_t>(*level)];
    row = blank;
    std::memcpy(row.text, name.data(), name.size());
    row.count = static_cast<std::int32_t>(name.size());
  }
  return table;
}

std::string weight_item_text(float weight, std::int32_t precision) {
  char text[64];
  std::snprintf(text, sizeof text, "%-1.*g", static_cast<int>(std::clamp(precision, 0, 14)),
                static_cast<double>(weight));
  return text;
}

WeightAdd add_sheet_weight(std::vector<float>& weights, float weight) {
  if (std::find(weights.begin(), weights.end(), weight) != weights.end()) return WeightAdd::ALREADY_THERE;
  if (weights.size() >= MOST_SHEET_WEIGHTS) return WeightAdd::FULL;
  weights.push_back(weight);
  return WeightAdd::ADDED;
}
