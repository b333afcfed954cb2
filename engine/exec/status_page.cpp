// The status page of the operations menu.
#include "engine/exec/status_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/number_text.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"

namespace {

// Builds the status page as plain text from the shared state, then draws it line by line downwards
// from a corner that is first kept inside the window. Collecting the text draws nothing, so the
// lines can be obtained without a screen. Last, a stored prompt is put back in the message area.
// The limits here tie text width, block size and placement together.
constexpr std::size_t LINE_CHARS = 37;
constexpr std::int32_t BLOCK_CELLS_WIDE = 36;
constexpr std::int32_t BLOCK_CELLS_HIGH = 10;
constexpr std::int32_t LEFT_MARGIN = 20;

std::string trimmed(std::string_view s) {
  // The explicit length 2 keeps the NUL in the search set; without it the literal would end there
  // and only blanks would be stripped.
  const auto last = s.find_last_not_of(" \0", std::string_view::npos, 2);
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string real_text(float value) {
  // The record is a 4-byte count followed by up to 20 characters; the count is clamped before use
  // so the string cannot run past the array.
  std::array<char, 4 + 20> record{};
  format_real_display_text(value, std::clamp(CMDSTA.display_precision, 0, 14), record);
  std::int32_t count = 0;
  std::copy_n(record.data(), 4, reinterpret_cast<char*>(&count));
  return std::string(record.data() + 4, static_cast<std::size_t>(std::clamp(count, 0, 20)));
}

std::string int_text(std::int32_t value) { return std::to_string(value); }

// A label and its value two characters after it, kept to the line's width.
std::string labelled(std::string_view label, const std::string& value) {
  std::string line(label);
  line += "  ";
  line += value;
  // "X-Min =" takes 7 characters and the gap 2, which leaves 28 for the value.
  if (line.size() > LINE_CHARS) line.resize(LINE_CHARS);
  return line;
}

}  // namespace

void status_block_origin(const std::int32_t (&position)[2], std::int32_t window_width, std::int32_t graphics_top,
                         std::int32_t cell_width, std::int32_t cell_height, std::int32_t (&origin)[2]) {
  // The lower limit is applied last and so wins in a narrow window: width 300 with 10-pixel cells
  // gives 300 - 360 = -60, which becomes 20.
  origin[0] = std::max(std::min(position[0], window_width - BLOCK_CELLS_WIDE * cell_width), LEFT_MARGIN);
  origin[1] = std::max(std::min(position[1], graphics_top - 1), BLOCK_CELLS_HIGH * cell_height);
}

std::string release_text(std::int32_t release_word) {
  return std::to_string((release_word >> 8) & 0xff) + "." + std::to_string(release_word & 0xff);
}

std::vector<std::string> status_page_lines() {
  std::vector<std::string> lines;
  // The size is passed because the name field may be padded to its full length without a closing
  // NUL.
  std::string name = trimmed(std::string_view(VIEWST.drawing_name, sizeof VIEWST.drawing_name));
  if (name.size() > LINE_CHARS) name.resize(LINE_CHARS);
  lines.push_back(name);
  lines.push_back(labelled("Sheet", int_text(VIEWST.sheet_number)));
  lines.push_back(labelled("Zoom =", real_text(VIEWST.zoom_ratio)));
  lines.push_back(labelled("Dtol =", real_text(CMDSTA.display_tolerance)));
  lines.push_back(CMDSTA.metric_units == 1 ? "Metric" : "English");
  lines.push_back(CMDSTA.drawing_released != 0 ? "Released" : "In Process");
  float low[3] = {};
  float high[3] = {};
  // Both screen corners are mapped to view coordinates first; only x and y of the results are
  // shown.
  map06a(VIEWST.screen_min, low);
  map06a(VIEWST.screen_max, high);
  lines.push_back(labelled("X-Min =", real_text(low[0])));
  lines.push_back(labelled("Y-Min =", real_text(low[1])));
  lines.push_back(labelled("X-Max =", real_text(high[0])));
  lines.push_back(labelled("Y-Max =", real_text(high[1])));
  lines.push_back(labelled("View =", int_text(VIEWST.current_view_number)));
  lines.push_back(labelled("Depth =", real_text(CMDSTA.work_depth)));
  lines.push_back(labelled("Release =", release_text(ADCOM.release_word)));
  lines.push_back(labelled("Seq# =", int_text(ENTHDR.adcom_next_seq)));
  return lines;
}

void show_system_status(const std::int32_t (&position)[2]) {
  const std::int32_t cell_width = std::max(CMDSTA.cell_width, 1);
  const std::int32_t cell_height = std::max(CMDSTA.cell_height, 1);
  std::int32_t at[2];
  status_block_origin(position, VIEWST.window_width, VIEWST.screen_max[1], cell_width, cell_height, at);
  // Fourteen lines share the ten cells kept below the block's top.
  const std::int32_t pitch = std::max(cell_height * BLOCK_CELLS_HIGH / 14, 1);
  // With 14-pixel cells the pitch is 140 / 14 = 10, so the last of the 14 lines starts 130 below
  // the first. Adding a line means changing that divisor too.
  for (const std::string& line : status_page_lines()) {
    gru02(static_cast<std::int32_t>(line.size()), line.c_str(), at, 1);
    at[1] -= pitch;
  }
  // Word 0 holds the length and the characters start at word 1; a count of zero or less leaves the
  // message area alone.
  const std::int32_t count = CMDSTA.last_prompt[0];
  if (count > 0) {
    PromptRef message(CMDSTA.last_prompt[0], reinterpret_cast<char*>(CMDSTA.last_prompt + 1), 60);
    ig01(MESSAGE_AREA, message);
  }
}
