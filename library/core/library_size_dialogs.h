// The library's size-list dialogs as the part definitions call them in
// dialog mode: each presets its dialog from the library's words and, on
// OK, writes the answers back (the view to SYSMOD.library_view and
// DELCOM.view, "Group?" to DELCOM.group_wanted, the origin choice 1-4 to
// CMDSTA.reply and, with Key In Coordinates, X and Y to
// CONREAL.real_params[0..1], ready for place_library_part). Cancel, or a
// list with no sizes, gives 0 and changes nothing.
//
// Size columns are the library's 50-row columns (fastener_sizes.h); the
// result is the chosen size's row (1 for "Specify").
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "library/core/fastener_sizes.h"

// The inch size lists of the part dialog (add SYSMOD.library_metric for
// the metric list of the same kind).
enum PartSizeList : std::int32_t {
  LIST_HEX_BOLT = 0,  // bolts: 2 x (kind - 1), kinds 1-9 to 16
  LIST_SQUARE_HEAD_BOLT = 16,
  LIST_ROUND_HEAD_SCREW = 18,
  LIST_FLAT_HEAD_SCREW = 20,
  LIST_PAN_HEAD_SCREW = 22,
  LIST_FILLISTER_HEAD_SCREW = 24,
  LIST_HEX_NUT = 26,  // nuts: 26 + 2 x (kind - 1), kinds 1-8 to 40
  LIST_SQUARE_NUT = 40,
  LIST_PLAIN_WASHER = 42,  // washers: 42 + 2 x (kind - 1), kinds 1-6 to 52
  LIST_EXTERNAL_STAR_WASHER = 52,
  LIST_CUP_POINT_SET_SCREW = 54,  // set screws: cup, cone, flat, dog point, square head
  LIST_SQUARE_HEAD_SET_SCREW = 62,
  LIST_TAP_THRU_HOLE = 64,
  LIST_TAP_TO_DEPTH_HOLE = 66,
  LIST_CLEVIS_PIN = 68,  // pins: clevis, cotter, dowel, taper, roll, spiral (inch only)
  LIST_TAPER_PIN = 74,
  LIST_SPIRAL_PIN = 78,
  LIST_PIPE_TAP_HOLE = 80,  // inch only
  LIST_SAE_PORT = 82,  // inch only
};

// One value field of the part dialog: its label (at most 29 characters)
// and the column it shows at the chosen row.
struct PartSizeField {
  std::string_view label;
  const SizeColumn* column = nullptr;
};

// run_bolt_dialog: "Bolt Definition" under `title` (at most 63 characters)
// with the size list of `part_index` (the kind's inch list number, which
// is even, + SYSMOD.library_metric) and up to seven value fields, typed only for
// "Specify". On OK: the length (when the list shows one, above 0) to
// remembered slot 15 and DELCOM.length, the angle to slot 14 and
// DELCOM.angle (DELCOM.length when no length is shown), value field k
// (above 0) to parameters[k] and DELCOM.work[k], and the placement words.
// A part index without sizes shows "This item not available in metric
// sizes." and gives 0.
std::int32_t run_bolt_dialog(std::int32_t part_index, std::span<const PartSizeField> fields,
                             std::span<float> parameters, std::string_view title);

// run_teeth_dialog: the sprocket (kind 0) or gear (kind 1) dialog; the two
// read-only fields show entry `index` of `first` and `second` (index 1 is
// element 0). On OK: the teeth (6-299) to DELCOM.form_ints[0] and
// DELCOM.library_subkind, the teeth to draw (1 to the teeth) to
// DELCOM.form_ints[1] and DELCOM.library_option, the angle to DELCOM.size
// and slot 14, a gear's diametral pitch (2-48, preset from
// DELCOM.library_kind) to DELCOM.view and DELCOM.library_kind, "Group?"
// and the origin. Returns the index (list position +
// 3 for a sprocket, + 4 for a gear).
std::int32_t run_teeth_dialog(std::int32_t kind, std::span<const float> first, std::span<const float> second);

// run_pipe_dialog: "Pipe Definition" with one size list of pipe fitting `fitting`
// (0-8) and an option box of `option_count` (0, 2 or 3) options under
// `caption`; `title` is not shown (the dialog keeps its caption). On OK:
// the angle to slot 14, the option (1-3) to DELCOM.library_orientation,
// DELCOM.hidden_thread_flags[k] = 1 - "End k", the placement words. In
// metric sizes it shows "Pipes not available in metric sizes." and gives 0.
std::int32_t run_pipe_dialog(std::int32_t fitting, std::string_view title, std::int32_t option_count,
                             std::string_view caption, std::string_view option1, std::string_view option2,
                             std::string_view option3);
// run_pipe_dialog_b: two size lists that must differ; returns row 1 + 64 x row 2.
std::int32_t run_pipe_dialog_b(std::int32_t fitting, std::string_view title);
// run_pipe_dialog_c: the nipple: one size list and the length, to slot 15 and
// DELCOM.length, the angle also to DELCOM.angle; twice the thread length
// of the chosen row (`thread_length`, by row) longer than the length is
// refused.
std::int32_t run_pipe_dialog_c(std::int32_t fitting, std::string_view title, const SizeColumn& thread_length);

// run_pem_nut_dialog: "PEM Nut Definition" for `metric` sizes (0/1) over the nut
// size, diameter, height, hole size and pitch columns. On OK: the angle to
// slot 14 and DELCOM.angle, the nut size, diameter, height, hole size,
// clinch depth and pitch (each above 0) to parameters[0..5] and
// DELCOM.work[0..5], the placement words.
std::int32_t run_pem_nut_dialog(std::int32_t metric, const SizeColumn& nut_size, const SizeColumn& diameter,
                                const SizeColumn& height, const SizeColumn& hole_size, const SizeColumn& pitch,
                                std::span<float, 6> parameters);

// run_stud_dialog: "Stud Definition" for `metric` sizes (0/1). On OK: the
// length to slot 15 and DELCOM.length, the top thread length to
// DELCOM.library_diameter and DELCOM.angle, the bottom thread length to
// DELCOM.library_thread_length and DELCOM.form_reals[0], the angle to slot
// 14 and DELCOM.form_reals[1], the placement words; the two threads longer
// than the length are refused.
std::int32_t run_stud_dialog(std::int32_t metric);
