// What the blank, delete, duplicate, group and array commands share: the
// rules on which entities their walks may touch, the walks over the
// entities, the message line, the progress counter of long deletions and the
// clearing of the graphics area that replaces erasing entity by entity.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The selection request of the blank and delete commands: any number of
// entities through the full selection menu, kept in the selection set only.
inline constexpr std::int32_t SELECT_ANY_NUMBER = 32767;
inline constexpr std::int32_t SELECT_FULL_MENU_NO_IDS = -8;

// Types the blank and delete walks never change: trace records (14), the
// types 16, 17 and 49, and every type from 51 up. Touches no shared words.
bool is_untouchable_type(std::int32_t type);

// Which way a walk over the entities goes.
enum class WalkOrder { OLDEST_FIRST, NEWEST_FIRST };

// The ids a walk in `order` passes for which `keep` holds of the header eu02
// left in ENTHDR, gathered before any is changed, so that changes made to
// them cannot disturb the walk. With `all` the walk runs with DSPSTA.walk_all
// set (hidden and blanked entities too) and restores it. Writes ENTHDR.
std::vector<std::int32_t> walked_entity_ids(WalkOrder order, bool all, const std::function<bool(std::int32_t)>& keep);

// The selected entities, blanked ones included (the walk runs with
// DSPSTA.walk_all set), oldest first, for which `keep` holds of the header
// eu02 left in ENTHDR. Writes ENTHDR.
std::vector<std::int32_t> selected_entity_ids(bool (*keep)());

// Shows `text` on the message line.
void show_on_message_line(std::string_view text);

// Whether an entity of `type` carries a line font: lines, arcs, conics, planar
// splines, 2-D strings and line/arc strings. Touches no shared words.
bool carries_line_font(std::int32_t type);

// "    Percent Complete" with `percent` left-justified over its first three
// characters. Touches no shared words.
std::string percent_complete_text(std::int32_t percent);

// Progress of a deletion in tenths: the threshold is a single-precision real
// raised by 0.1 at most once per entity, so the last message of a list is at
// most 90 percent (ten additions of 0.1f lie just above 1).
struct ProgressCounter {
  std::int32_t total = 0;  // entities in the list (or the batch)
  std::int32_t done = 0;  // entities dealt with so far
  float threshold = 0.1f;  // fraction at which the next percentage shows

  void start(std::int32_t count) {
    total = count;
    done = 0;
    threshold = 0.1f;
  }
  // Counts one entity; the percentage to show now, or 0 for none.
  std::int32_t advance();
};

// The graphics area emptied as after "Blank All": in display mode 9 the
// prompt window is reset and the area erased, otherwise the whole area is
// filled with the background; then the grid, the menu-box panel, the view
// borders, the status line (`status_line` says whether it is drawn), the
// pending repaint cleared and the coordinate echo.
// Reads CMDSTA.display_mode, SYSMOD.grid_on, VIEWST.view_count,
// VIEWST.window_width, VIEWST.window_height, CMDSTA.mode_bits.
void clear_graphics_area(bool status_line);

// Shows the percentage on the question line when `percent` is above 0.
void show_percent_complete(std::int32_t percent);
