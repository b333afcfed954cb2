// The numbered form catalogue: forms 1 to 276 built by number and handed to
// the form editor chosen by a mode.
#pragma once

#include <cstdint>
#include <span>

// The highest form number.
constexpr std::int32_t CATALOGUE_FORMS = 276;
// The most fields a catalogue form has.
constexpr std::int32_t CATALOGUE_FIELDS = 10;

// The editor modes of key_in_numbered_form.
enum FormMode : std::int32_t {
  FORM_MODE_EDIT = 0,  // ig03
  FORM_MODE_LONG = 1,  // edit_form_fields_long (as every mode not named here)
  FORM_MODE_SHOW = 2,  // show_form_values
  FORM_MODE_NUMBER_LIST = 3,  // key_in_number_list_form
  // any other mode: edit_form_fields_long
};

// Builds form `number` in the catalogue's descriptor buffer and hands it,
// with the four value arrays, to the editor of `mode`. Forms 164 to 166
// take |mode| fields (at most those they define). Any other number than 1
// to 276 shows the previous form again. Results as the editor leaves them.
void key_in_numbered_form(std::int32_t number, std::int32_t mode, const std::int32_t* ints_in, const float* reals_in,
                          std::int32_t* ints_out, float* reals_out);

// How a numbered form was left: with its values, with the done key, or with
// the back key.
enum class FormAnswer { VALUES, DONE, BACK };

// Form `number` in edit mode with CMDSTA.option_word set to `option`. The
// values shown come from `preset` (up to ten reals) and `int_preset`; the
// values left in the form go to `out` (up to six words) and `int_out`, also
// when the form was left with the done or the back key (then they are the
// values shown). Reads CMDSTA.key_status; writes CMDSTA.option_word.
FormAnswer ask_form(std::int32_t number, std::int32_t option, std::span<const float> preset, std::span<float> out,
                    const std::int32_t* int_preset = nullptr, std::int32_t* int_out = nullptr);
// The same, the fields whose bit is set in `without_value` (bit 0 for field
// 1) offered with no value: a value the command would refuse is not offered.
FormAnswer ask_form_without_values(std::int32_t number, std::int32_t option, std::span<const float> preset,
                                   std::span<float> out, std::uint32_t without_value);
// Form `number` in edit mode offered with `values` (at most
// CATALOGUE_FIELDS reals), which take the values left in the form when it is
// answered, and also when it is left with the done key if `done_answers`;
// after the back key they stay as they were. Touches no word but the
// editor's (CMDSTA.option_word stays as the caller set it).
FormAnswer ask_reals_in_place(std::int32_t number, std::span<float> values, bool done_answers = false);
// The same for a form of integer fields only: `preset` and `out` hold one
// word per field (at most CATALOGUE_FIELDS).
FormAnswer ask_int_fields(std::int32_t number, std::int32_t option, std::span<const std::int32_t> preset,
                          std::span<std::int32_t> out);

// The catalogue's descriptor buffer as the last call left it.
std::span<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> catalogue_descriptor();

// Fills `descriptor` with form `number` (1 to 276): count, kind words and
// labels from the form-label tables; false and nothing written for any
// other number. Forms 164 to 166 take |mode| fields. Touches no shared
// words.
[[nodiscard]] bool build_catalogue_form(std::int32_t number, std::int32_t mode,
                                        std::span<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> descriptor);
