// The tab-data listing of a picked entity: its lines, and the two steps of
// link 222 that pick the entity and write them.
#include "addon/tab_data.h"

#include <cstdio>
#include <cstring>

#include "addon/engine_bindings.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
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
  for (const TabDataLine& line : tab_data_lines(header, ints, reals, VIEWST.screen_max[1]))
    addon::write_screen_text(line.text, line.x, line.y, TEXT_COLOUR);
}
