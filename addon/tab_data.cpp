// The tab-data listing of a picked entity: its lines, and the two steps of
// link 222 that pick the entity and write them.
#include "addon/tab_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "addon/engine_bindings.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t LINE_STEP = 20;
constexpr std::int32_t HEADER_X = 350, INTS_X = 550, REALS_X = 750, MORE_REALS_X = 950;
constexpr std::int32_t LISTING_STEP = 6;
constexpr std::int32_t TEXT_COLOUR = 1;

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

static_assert(sizeof(EnthdrBlock) >= TAB_DATA_HEADER_WORDS * sizeof(std::int32_t));

}  // namespace

std::vector<TabDataLine> tab_data_lines(std::span<const std::int32_t, TAB_DATA_HEADER_WORDS> header,
                                        std::span<const std::int32_t> ints, std::span<const float> reals,
                                        std::int32_t top) {
  std::vector<TabDataLine> lines;
  const std::int32_t heading_y = top - 60;
  lines.push_back({HEADER_X, top - 20, "Getting tab data for selected entity..."});
  lines.push_back({HEADER_X, heading_y, "EC Array"});
  for (std::size_t k = 0; k < header.size(); ++k)
    lines.push_back({HEADER_X, heading_y - LINE_STEP * static_cast<std::int32_t>(k + 1),
                     formatted("ec %2d = %-11d", static_cast<int>(k + 1), header[k])});
  lines.push_back({INTS_X, heading_y, "TAB2 Array"});
  for (std::size_t k = 0; k < ints.size(); ++k)
    lines.push_back({INTS_X, heading_y - LINE_STEP * static_cast<std::int32_t>(k + 1),
                     formatted("tab2 %2d = %-11d", static_cast<int>(k + 1), ints[k])});
  lines.push_back({REALS_X, heading_y, "TAB3 Array"});
  for (std::size_t k = 0; k < reals.size(); ++k) {
    // Words past the first column's 30 go on level with words 1 on.
    const bool first_column = k < TAB_DATA_REALS_PER_COLUMN;
    const std::size_t row = first_column ? k : k - TAB_DATA_REALS_PER_COLUMN;
    lines.push_back({first_column ? REALS_X : MORE_REALS_X, heading_y - LINE_STEP * static_cast<std::int32_t>(row + 1),
                     formatted("tab3 %2d = %-10.3f", static_cast<int>(k + 1), static_cast<double>(reals[k]))});
  }
  return lines;
}

void fit_tab_data_lines(std::vector<TabDataLine>& lines, const TabDataArea& area) {
  if (lines.empty()) return;
  const std::int32_t cw = std::max(area.char_width, 1);
  const auto width_of = [cw](const TabDataLine& l) { return static_cast<std::int32_t>(l.text.size()) * cw; };
  std::int32_t first_x = lines.front().x, last_x = lines.front().x, lowest = lines.front().y;
  for (const TabDataLine& l : lines) {
    first_x = std::min(first_x, l.x);
    last_x = std::max(last_x, l.x);
    lowest = std::min(lowest, l.y);
  }
  std::int32_t last_width = 0;
  for (const TabDataLine& l : lines)
    if (l.x == last_x) last_width = std::max(last_width, width_of(l));

  // Across: the first column moves in to the left edge and the distances
  // between the columns shrink alike.
  std::int32_t to_x = first_x;
  double sx = 1.0;
  if (last_x + last_width > area.right - cw) {
    to_x = std::min(first_x, area.left + cw);
    const std::int32_t span = last_x - first_x;
    const std::int32_t room = area.right - cw - last_width - to_x;
    if (span > 0) sx = std::clamp(static_cast<double>(room) / span, 0.0, 1.0);
  }
  // Down: the depths below the top shrink alike, so that the lowest line
  // keeps a line's height above the bottom for its descent.
  const std::int32_t depth = area.top - lowest;
  const std::int32_t room = area.top - area.bottom - std::max(area.line_height, 1);
  const double sy = depth > room && depth > 0 ? std::max(room, 0) / static_cast<double>(depth) : 1.0;
  for (TabDataLine& l : lines) {
    l.x = to_x + static_cast<std::int32_t>(std::lround((l.x - first_x) * sx));
    l.y = area.top - static_cast<std::int32_t>(std::lround((area.top - l.y) * sy));
  }
}

void show_tab_data() {
  call_eg01();
  CMDSTA.step = LISTING_STEP;
  repntm();
  call_eg02(1);
  const std::int32_t one = 1;
  call_ig10(1, 1, &one, 1);
}

void show_tab_data_listing() {
  if (CMDSTA.key_status >= 0) {
    CMDSTA.step = 1;
    CMDSTA.link = LINK_FORMAT_UTILITIES;
    repnt();
    transfer_to_link(LINK_FORMAT_UTILITIES);
  }
  const std::int32_t id = CMDSTA.reply;
  CMDSTA.step = 1;
  if (!is_live_entity(id)) return;
  call_gru8b(1);
  call_eu04(id);
  std::int32_t header[TAB_DATA_HEADER_WORDS];
  std::memcpy(header, &ENTHDR, sizeof header);
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  std::vector<TabDataLine> lines = tab_data_lines(header, ints, reals, VIEWST.screen_max[1]);
  if (ICNTL.no_display == 1) {
    for (const TabDataLine& line : lines) addon::write_screen_text(line.text, line.x, line.y, TEXT_COLOUR);
    return;
  }
  const PromptLayout& layout = prompt_layout();
  fit_tab_data_lines(lines, {VIEWST.screen_min[0], VIEWST.screen_min[1], VIEWST.screen_max[0], VIEWST.screen_max[1],
                             layout.char_width, layout.line_height});
  for (const TabDataLine& line : lines) {
    const std::int32_t at[2] = {line.x, line.y};
    write_readable_text(static_cast<std::int32_t>(line.text.size()), line.text.c_str(), at);
  }
  // The listing is read until a key or a button; then the drawing comes
  // back, the entity no longer picked.
  static Prompt36 wait("Press Any Key Or Mouse Button");
  ig01(QUESTION_AREA, wait);
  std::int32_t event_class = 0, answer = 0;
  prompt_wait(2, 2, event_class, answer);
  ig08(CLEAR_QUESTION_COLUMN);
  call_eg01();
  CMDSTA.link = LINK_OPERATIONS_MENU;
  repnt();
}
