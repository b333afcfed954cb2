// Key-in forms of the NC commands built from their fields (kind word and
// label), asked through the form editor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct NcField {
  std::int32_t kind;  // form kind word: bit 0 an integer field, the other bits as the form editor reads them
  std::string_view label;  // at most 10 characters
};

// Asks `fields` as one form (ig03): integer fields take ints[0], ints[1], ...
// and real fields reals[0], reals[1], ... in field order, edited in place.
// The answer is in CMDSTA.key_status and CMDSTA.reply as the editor leaves
// them. At most 12 fields.
void ask_nc_form(std::span<const NcField> fields, std::int32_t* ints, float* reals);

// The fields of key-in link 149's form in key-in state `state` (an empty
// form for state 3), the field counts of states 4 and 5 chosen by the first
// construction parameter. Touches no shared words.
std::span<const NcField> nc_key_in_fields(std::int32_t state, std::int32_t first_parameter);
