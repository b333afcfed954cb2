// The symbol dialogs as the symbols definition calls them: the library's
// words copied into each dialog's values and, on OK, back.
#pragma once

#include <cstdint>

// run_finish_mark_dialog: "Finish Mark Definition". On OK (result 1): the
// roughness values to DELCOM.view and DELCOM.form_ints[0] and to
// DELCOM.library_kind and library_subkind (all 0 without roughness),
// `waviness` and, when it is on, its maximum to DELCOM.library_waviness;
// the lay to DELCOM.library_option, the angle to remembered slot 14,
// "Group?" to DELCOM.group_wanted, the origin choice to CMDSTA.reply and,
// with Key In Coordinates, X and Y to CONREAL.real_params[0..1]. Cancel
// (0) changes nothing.
std::int32_t run_finish_mark_dialog(bool& waviness);

// run_weld_dialog: "Weld Definition" for weld kind 1-11 over the
// remembered weld values. On OK: the values back to the remembered words,
// all around and field weld to DELCOM.library_kind and library_subkind,
// the process text to DELCOM.weld_process_text and its length, the tail
// (a process given) to DELCOM.library_option, "Group?" to
// DELCOM.group_wanted; the result is the weld location 1-3. Cancel gives 0.
std::int32_t run_weld_dialog(std::int32_t kind);
