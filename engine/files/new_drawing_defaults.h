// The starting state of a drawing: modal start values, the grid of the
// chosen units, metric scaling, and the eight standard views.
#pragma once

#include <array>
#include <cstdint>

#include "engine/store/view_records.h"

inline constexpr std::int32_t STANDARD_VIEWS = STANDARD_VIEW_COUNT;

// Modal start values: the drafting, text, line-font and colour modals and the
// construction reals of a new drawing, unless CMDSTA.repeat_mode is -1 (an
// existing drawing whose modals stay); the view words CMDSTA.word_474 and
// CMDSTA.word_699 every time. Reads CMDSTA.units_scale, VIEWST.model_view.
// Writes CMDSTA drafting and text modals, CMDSTA.word_474, word_623 and
// word_699, SYSMOD line-font lengths, text justification, colour and
// drafting scale, ATTMOD.default_colours, VIEWST.work_view.
void set_modal_defaults();

// The words of an empty drawing that a reading checks against fixed values:
// they start as the reading would make them (CMDSTA.reserved_665 9,
// CMDSTA.level_mark "LEVL", VIEWST.word_1526 1, SYSMOD.word_2444 1,
// ATTMOD.saved_variable_count 151: no variables), so that a new drawing
// opened again is not "repaired" into another one. Writes those words.
void set_empty_drawing_words();

// The grid of the drawing's units (CMDSTA.metric_units 1 metric): snap and
// display spacings and origin, the System Decimal Places (4 metric, 3 inch)
// and the decimals of dimension values (2 metric, 3 inch). In dialog mode
// the grid is shown and the drawing gets its light background
// (show_drawing_on_light_background) and the frame its colour names
// (rebuild_colour_name_list).
// Writes SYSMOD.grid_spec, grid_origin, grid_on, CMDSTA.display_precision,
// CMDSTA.dim_decimals.
void set_unit_defaults();

// In dialog mode a drawing, new or opened, shows on a light background: the
// first two engine colours (background and default pen) are exchanged when
// the background is the darker of the two, unless the start-up palette is
// already black on white (black_on_white_flag). Reads ICNTL.dialog_mode;
// reads and loads the palette.
void show_drawing_on_light_background();
// Whether `background` is darker than `foreground` (sums of the three 8-bit
// components of 0xRRGGBB), so that the two must change places for a light
// background. Touches no shared words.
bool light_background_needs_exchange(std::int32_t background, std::int32_t foreground);

// Scales a new drawing to `factor` (25.4 for metric): CMDSTA.units_scale,
// the drafting lengths (the character size becomes 3), the three screen
// scales, and unless CMDSTA.repeat_mode is 1 the window of every defined
// view; then fits the window. Nothing for 0.
void scale_modals_to_units(float factor);

// Stores the eight standard view records of a fresh drawing, their window
// the graphics area at the default scale, and makes view 1 the current and
// model view and the only view of the layout. Writes VIEWST (views, scales,
// window box, screen origin, pans), the prompt layout (from its saved copy).
void create_standard_views();

// Stores the standard views after the drawing's defined ones, up to 8.
void complete_standard_views();

// The margins (left, bottom) of the graphics area that new views fill:
// `fresh` for create_standard_views, otherwise complete_standard_views.
std::array<std::int32_t, 2> standard_view_margins(bool fresh, std::int32_t char_width, std::int32_t line_height);
