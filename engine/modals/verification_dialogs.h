// The dialogs that show the values of the data verification commands in
// dialog mode. Each returns 1 when it showed them; 0 leaves them to the
// numbered forms.
#pragma once

#include <cstdint>

// The verification dialog of `kind` (1-19) and `sub_kind` (0 or 1): value i
// of `values` in the dialog's field i.
std::int32_t run_verification_dialog(std::int32_t kind, std::int32_t sub_kind, std::int32_t count, const float* values);
// "Entity Characteristics Verification": five "label:value*" entries.
std::int32_t run_characteristics_dialog(const char* text);
// "Entity Type Count": 40 counts, the displayed column's 20 rows, then the
// defined column's.
std::int32_t run_type_count_dialog(const std::int32_t* counts);
// "Layers in Use": 2048 flags, levels 0-1023 displayed, then blanked.
std::int32_t run_layers_in_use_dialog(const std::int32_t* flags);
