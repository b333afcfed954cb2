// The line of one key-in form field in the question area.
#include "engine/display/form_field_line.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"

namespace {
constexpr std::string_view FIELD_CAPTIONS = "1.2.3.4.5.6.7.8.9.0.";
constexpr std::int32_t COLUMN_GAP_CHARS = 4;
// The caption is padded to the width of "1.>" plus a blank.
constexpr std::int32_t LABEL_AT_CHARS = 4;
// "= " stands 13.5 character widths right of the line start.
constexpr std::int32_t EQUALS_AT_TENTHS = 135;

// Moves to the next line, opening the next column or resetting the area
// when the current column is full.
void advance_line() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    PromptLayout& l = prompt_layout();
    if (l.line < l.column_lines) break;
    if (l.column < l.columns) {
      ++l.column;
      l.line = 0;
      CMDSTA.menu_extent += (l.text_width + COLUMN_GAP_CHARS) * l.char_width;
      break;
    }
    if (CMDSTA.display_mode >= 6 && CMDSTA.display_mode <= 9)
      repntm();
    else
      return_to_top_menu(0);
  }
  ++prompt_layout().line;
}

std::string value_text(const FormFieldValue& v) {
  std::array<char, 4 + 40> record{};
  if ((v.kind & 1) != 0)
    inasc(v.integer, record);
  else if ((v.kind & 32) != 0)
    format_real_display_text(v.real, CMDSTA.display_precision, record);
  else
    flasc(v.real, CMDSTA.display_precision, record);
  return std::string(prompt_record_text(record));
}
}  // namespace

std::string_view form_field_caption(std::int32_t n) {
  if (n < 1 || n > 10) return "  ";
  return FIELD_CAPTIONS.substr(2 * static_cast<std::size_t>(n - 1), 2);
}

void write_form_field(std::int32_t field, std::string_view label, const FormFieldValue& value,
                      std::int32_t (&position)[2]) {
  advance_line();
  const PromptLayout& l = prompt_layout();
  const std::int32_t x = question_column_x();
  const std::int32_t y = question_line_y(l.line);
  position[0] = x;
  position[1] = y;
  const std::string_view caption = form_field_caption(field);
  label = label.substr(0, 10);

  if (ICNTL.no_display == 1) {
    // One console line: caption, label, then the value.
    std::string line(caption);
    line.resize(LABEL_AT_CHARS, ' ');
    line += label;
    line.resize(LABEL_AT_CHARS + 10, ' ');
    if (value.shown)
      line += " = " + value_text(value);
    else
      line.erase(line.find_last_not_of(' ') + 1);
    gru02(static_cast<std::int32_t>(line.size()), line.data(), position, 1);
    return;
  }
  gru02(static_cast<std::int32_t>(caption.size()), caption.data(), {x, y}, 1);
  gru02(static_cast<std::int32_t>(label.size()), label.data(), {x + LABEL_AT_CHARS * l.char_width, y}, 1);
  if (!value.shown) return;
  const std::int32_t equals_x = x + EQUALS_AT_TENTHS * l.char_width / 10;
  gru02(2, "= ", {equals_x, y}, 1);
  const std::string text = value_text(value);
  gru02(static_cast<std::int32_t>(text.size()), text.data(), {equals_x + 2 * l.char_width, y},
        (value.kind & 32) != 0 ? 32 : 0);
}
