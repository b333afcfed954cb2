// The values of the "Geometry Modals" property sheet's fourteen pages, as the
// pages hold them: filled from the system modal words, checked, and written
// back on OK; and the rules of its list pages (levels, weights, colour
// names). No Qt here, so the sheet's rules are tested without a display.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/drawing_words.h"

// The most decimal line weights the Line Weights page holds.
inline constexpr std::size_t MOST_SHEET_WEIGHTS = 100;

struct GeometrySheetValues {
  // Grid
  bool display_scale = true;  // 1 - SYSMOD.grid_scale_off
  std::int32_t grid_display = 0;  // 0 lines, 1 none, 2 points, 3 grayscale
  std::int32_t grid_snap = 0;  // 0 C, G and left button; 1 G only
  bool grid_on = false;
  float grid[6] = {};  // grid x, y; display x, y; scale x, y
  // Zoom
  bool rescale_prompt = true;  // 1 - the no-rescale-prompt word
  // Delete
  std::int32_t delete_mode = 0;
  // Modify
  bool drag_prompt = true;  // 1 - SYSMOD.no_drag_prompt
  std::int32_t drag_mode = 0, copy_layer_mode = 0, mirror_mode = 0, mirror_text_mode = 0;
  // Line Type, in the drawing's units: short dash, medium dash, long dash,
  // short space, medium space, dot
  float dashes[6] = {};
  // Cross Referencing
  std::int32_t xref_mode = 0;  // 0-4
  std::int32_t pens[16] = {};  // colour of pen k at k - 1
  // Default Colors
  bool use_default_colours = false;
  std::int32_t default_colours[6] = {};
  // Coplanar Text
  bool coplanar_text = false;
  // Layer Names: a copy of the level-name table
  std::vector<LevelNameRow> levels;
  // Display
  bool partial_select = false;
  std::int32_t small_crosshair = 0;  // 0 full screen, 1 small
  std::int32_t crosshair_size = 5;  // pixels, 5-50
  std::int32_t highlight_mode = 0;
  std::int32_t data_display_mode = 0;  // 0-3
  std::int32_t implicit_points = 0;  // 0 suppress after repaint, 1 define as points
  float display_tolerance = 0;
  std::int32_t display_precision = 0;  // 0-14
  // Save
  std::int32_t autosave_mode = 0;  // 0 off, 1 on, 2 prompt
  float autosave_interval = 0.5f;  // minutes
  // Line Weights
  std::vector<float> weights;
  // Colors: the 16 colour names, White first and Black last
  std::array<std::string, 16> colour_names;
  // Directories
  std::string home, temporary, patterns;
};

// The pages filled from the engine words, the line-font lengths shown in the
// drawing's units, the level names from `level_names` (1,024 rows). Reads
// SYSMOD, ATTMOD, CMDSTA, ICNTL, AUTOSV, the colour names and the folders.
GeometrySheetValues geometry_sheet_values_from_engine(std::int32_t no_rescale_prompt, const LevelNameRow* level_names);

// The first field that fails its check, by control id; nothing when all
// pass. Touches no shared words.
std::optional<std::int32_t> first_bad_geometry_field(const GeometrySheetValues& v);

// The pages a user opened: only their list pages fold their lists back.
struct OpenedListPages {
  bool levels = false;
  bool colours = false;
};

// Writes the values back (the sheet's OK steps): every page's words, the
// line-font lengths divided by the drawing's units, block 0 of the work file
// (words 39 and 40), the auto-save stamp, the weights, the colour names,
// the palette slots kept with the drawing, the changed folders; sets
// CMDSTA.key_status 1 and SYSMOD.modals_changed. A setting that the
// preferences file fixes (implicit points, data display mode, auto save)
// keeps its old value when changed here; the result is then true.
bool write_geometry_sheet_values(const GeometrySheetValues& v, OpenedListPages opened, std::int32_t& no_rescale_prompt,
                                 LevelNameRow* level_names);

// The auto-save stamp of a local time: (month x 100 + day) x 100,000 +
// seconds since midnight. Touches no shared words.
std::int32_t autosave_day_stamp(int month, int day, int hours, int minutes, int seconds);

// ---- The list pages' rules (touch no shared words) ----

// A Layer Names item: "%4d\t" and the name; and back, the level from the
// item's start and the name from its sixth character (nothing when the
// level is not 0-1023).
std::string level_item_text(std::int32_t level, std::string_view name);
std::optional<std::int32_t> level_of_item(std::string_view item);
std::string_view name_of_item(std::string_view item);
// The level table folded from the list's items: every row unnamed (count 0,
// 32 blanks), then each item's name (cut to 32) at its level.
std::vector<LevelNameRow> levels_from_items(const std::vector<std::string>& items);

// A weight as the Line Weights list shows it ("%-1.*g" with `precision`).
std::string weight_item_text(float weight, std::int32_t precision);
enum class WeightAdd { ADDED, ALREADY_THERE, FULL };
// "&Add": a weight already in the table changes nothing; a full table
// refuses it.
WeightAdd add_sheet_weight(std::vector<float>& weights, float weight);
