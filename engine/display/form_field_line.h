// The line of one key-in form field in the question area: caption, label
// and value.
#pragma once

#include <cstdint>
#include <string_view>

// The value a field line shows after "= ".
struct FormFieldValue {
  bool shown = false;  // false: caption and label only
  std::int32_t kind = 0;  // the field's kind word: bit 1 integer, bit 32 display units
  std::int32_t integer = 0;  // the value of an integer field
  float real = 0.0f;  // the value of a real field
};

// write_form_field, form field line: moves to the next line of the question
// area (the next column when the column is full; when no column is left the
// prompt area is reset, by repntm in display modes 6 to 9 and
// return_to_top_menu(0) in the others) and writes the caption of field
// `field` ("1." to "9.", "0." for 10, blanks beyond), the 10-character label
// and, when the value is shown, "= " and the value. Without a display the
// line goes to the console. Returns the line's start x and base-line y.
// Reads CMDSTA.display_mode, CMDSTA.display_precision, ICNTL.no_display.
// Writes CMDSTA.prompt_layout (line, column), CMDSTA.menu_extent.
void write_form_field(std::int32_t field, std::string_view label, const FormFieldValue& value,
                      std::int32_t (&position)[2]);

// The caption of field n: "1." to "9.", "0." for field 10, and two blanks
// for any other field. Touches no shared words.
std::string_view form_field_caption(std::int32_t n);
