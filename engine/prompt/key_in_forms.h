// Key-in forms: several labelled numbers asked at once, and their editors.
//
// ig03  the form editor (in-line, or the input dialog in dialog mode)
//
// A form descriptor is an array of words: word 0 the field count (negative:
// show the form and return at once), then per field its kind word and its
// 10-character label (blank-padded) in the three words that follow.
//
// Integer fields take consecutive elements of the integer arrays in field
// order, real fields consecutive elements of the real arrays, each numbered
// from the first element. The answer comes back in CMDSTA.key_status (0 back,
// 1 done with no change, -1 values entered), CMDSTA.reply (-2 nothing
// entered, -1 values entered, the field number of a field that ends the form)
// and the kind words (FK_ENTERED on every field typed into).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Kind-word bits.
constexpr std::int32_t FK_INTEGER = 1;  // integer field; clear: real field
constexpr std::int32_t FK_HAS_VALUE = 2;  // shows "= " and its value; the walk passes it
constexpr std::int32_t FK_ENDS_FORM = 4;  // a value entered here ends the form
constexpr std::int32_t FK_ENTERED = 8;  // set by the editor on every field typed into
constexpr std::int32_t FK_BIT4 = 16;  // carried unchanged
constexpr std::int32_t FK_DISPLAY_UNITS = 32;  // a real shown in display units
constexpr std::int32_t FK_READ_ONLY = 64;  // shown, never offered for entry

constexpr std::int32_t FORM_FIELD_WORDS = 4;
constexpr int FORM_LABEL_CHARS = 10;
// The most fields the input and show dialogs hold.
constexpr std::int32_t FORM_DIALOG_FIELDS = 12;
// The flag words a number-list form fills: numbers 0 to 1023.
constexpr std::int32_t NUMBER_LIST_FLAGS = 1024;

// Field f (from 1) of a descriptor: its kind word and its label.
inline std::int32_t& form_field_kind(std::int32_t* descriptor, std::int32_t f) {
  return descriptor[1 + FORM_FIELD_WORDS * (f - 1)];
}
inline std::string_view form_field_label(const std::int32_t* descriptor, std::int32_t f) {
  return {reinterpret_cast<const char*>(descriptor + 2 + FORM_FIELD_WORDS * (f - 1)), FORM_LABEL_CHARS};
}

// Every editor takes the descriptor and four value arrays: integers in,
// reals in, integers out, reals out (in and out may be the same arrays; a
// null array reads as zeros and receives nothing).

// ig03, key-in form: asks the form's fields in the question area, or in the
// input dialog while ICNTL.dialog_mode is 1 and the form has 1 to 12 fields.
// Reads CMDSTA.display_mode, CMDSTA.prompt_layout, ICNTL.dialog_mode,
// ICNTL.no_display, MACSTA.state, VARTAB. Writes CMDSTA.key_status,
// CMDSTA.reply, CMDSTA.entry_field and the nine words after it,
// CMDSTA.in_prompt, CMDSTA.option_word, CMDSTA.prompt_layout, ICNTL.text_entry,
// MACSTA.prompt_busy, VARTAB ("!name" captures).
void ig03(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in, std::int32_t* ints_out,
          float* reals_out);

// The field the next ig03 starts at, for that one call: the in-line walk
// goes on from it (past the last field it waits for a key), the input
// dialog opens with the focus in it (past the last field on OK). A form
// shown again after one of its fields ended it so goes on where the user
// was. 1 or less: the first field, as always.
void start_next_form_at(std::int32_t field);

// The fields (bit f-1 for field f) that the next ig03's input dialog lets
// its OK take while they show no value, for that one call: fields whose
// command gives them a default of its own. Every other field offered
// without a value must be given one before OK takes the form.
void let_next_form_fields_stay_empty(std::uint32_t fields);

// The form editor without the dialog path (ig03 itself while CMDSTA.pi is
// non-zero). In capture mode (ICNTL.capture_mode 1) an entry "!name" keeps
// the field's value under the name and is not read as a number.
// Reads and writes what ig03 does, and ICNTL.capture_mode.
void edit_form_fields_long(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                           std::int32_t* ints_out, float* reals_out);

// Shows the fields with their values and waits for one key; "!" opens the
// fields for entry in capture mode. In dialog mode the show dialog. Nothing
// is copied to the output arrays unless "!" was used. CMDSTA.key_status
// ends 0 (back key) or 1.
void show_form_values(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                      std::int32_t* ints_out, float* reals_out);

// A form whose answer is a list of numbers and ranges ("5,8-12,15"): the
// integer input supplies the field's shown value, ints_out (1024 words)
// receives one flag per number 0 to 1023. CMDSTA.key_status -1 when a list
// was read, 0 for the back key (or Cancel in the dialog), 1 for done.
void key_in_number_list_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                             std::int32_t* ints_out, float* reals_out);

// ---- Decisions of the editors, touching no shared words ----

// The field that the form's walk offers next after field `current`: the
// first later field with neither FK_HAS_VALUE nor FK_ENTERED, or 0 when
// there is none.
std::int32_t next_field_without_value(std::span<const std::int32_t> kinds, std::int32_t current);

// The element (from 1) of its value array that each field takes: integer
// and real fields are numbered separately.
void number_form_fields(std::span<const std::int32_t> kinds, std::span<std::int32_t> slots);

// The captured-variable name of an entry: the up to four characters after
// its first "!", trailing blanks dropped; empty when there is no "!".
std::string_view captured_name(std::string_view entry);
