// The library's dialogs as the library routines call them: each copies the
// library's words into its dialog's values and, on OK, back.
#pragma once

#include <cstdint>
#include <string_view>

// run_del_modals_dialog: "Design Element Library Modals" on the library
// modals, DELCOM.no_centre_lines and DELCOM.drag_mode; 1 after OK (the
// words stored, the drawing marked changed), 0 after Cancel (nothing
// stored). Reads ATTMOD.weight_count, SYSMOD.decimal_weights.
std::int32_t run_del_modals_dialog();

// run_continue_options_dialog: "Continue Options"; 0 for Cancel, otherwise
// the origin choice (1-4) + 8 x the continue choice (1-5). Writes the keyed
// X and Y (Key-In with Repeat or Move) into CONREAL.real_params[0..1] and
// the Rotate angle into remembered slot 14.
std::int32_t run_continue_options_dialog();

// run_del_part_dialog: "Del Definition" under `title`, the size strictly
// between `lower` and `upper`. On OK (result 1): the size to slot 16 and
// DELCOM.size, the length to slot 15 and DELCOM.length, the angle to slot
// 14 and DELCOM.angle, the view to SYSMOD.library_view and DELCOM.view, the
// "Group?" box to DELCOM.group_wanted, the origin choice to CMDSTA.reply
// and, with Key In Coordinates, X and Y to CONREAL.real_params[0..1].
// Cancel (0) changes nothing.
std::int32_t run_del_part_dialog(std::string_view title, float lower, float upper);
