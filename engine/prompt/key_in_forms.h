// Key-in forms: several labelled numbers asked at once. A form descriptor is
// an array of words: word 0 the field count (negative: show the form and
// return at once), then per field its kind word and its 10-character label
// (blank-padded) in the three words that follow.
//
// Integer fields take consecutive elements of the integer arrays in field
// order, real fields consecutive elements of the real arrays. The answer
// comes back in CMDSTA.key_status (0 back, 1 done with no change, -1 values
// entered) and CMDSTA.reply.
#pragma once

#include <cstdint>

// Kind-word bits.
constexpr std::int32_t FK_INTEGER = 1;
constexpr std::int32_t FK_HAS_VALUE = 2;
constexpr std::int32_t FK_ENDS_FORM = 4;
constexpr std::int32_t FK_ENTERED = 8;
constexpr std::int32_t FK_DISPLAY_UNITS = 32;
constexpr std::int32_t FK_READ_ONLY = 64;

constexpr std::int32_t FORM_FIELD_WORDS = 4;
constexpr int FORM_LABEL_CHARS = 10;

// The form editor without the dialog path.
void edit_form_fields_long(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                           std::int32_t* ints_out, float* reals_out);
