// The dialogs that show the values of the data verification commands in
// dialog mode. Each returns 1 when it showed them; 0 (no window to show a
// dialog in) leaves them to the numbered forms.
#pragma once

#include <cstdint>

// The verification dialog of `kind` (1-19) and `sub_kind` (0 or 1): value i
// of `values` in the dialog's field i (at most `count` values).
std::int32_t run_verification_dialog(std::int32_t kind, std::int32_t sub_kind, std::int32_t count, const float* values);
// "Spline Verification": `record` holds `count` reals: the number of
// segments n, minimum x and y, maximum x and y, the total length, then for
// each point 0..n its slope, model-space x, y, z and transform-space x, y, z.
// The points are shown one at a time under a scroll bar.
std::int32_t run_spline_verify_dialog(const float* record, std::int32_t count);
// "Entity Characteristics Verification": five "label:value*" entries.
std::int32_t run_characteristics_dialog(const char* text);
// "Entity Type Count": 40 counts, the displayed column's 20 rows, then the
// defined column's.
std::int32_t run_type_count_dialog(const std::int32_t* counts);
// "Layers in Use": 2048 flags, levels 0-1023 displayed, then blanked. 1 when
// the user closed it with OK, 2 with Escape or the close box (back to the
// level choices).
std::int32_t run_layers_in_use_dialog(const std::int32_t* flags);
