// What the blank, delete and duplicate commands share (see the header).
#include "engine/select/blank_delete_common.h"

#include <cmath>

#include "engine/display/display_commands.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

bool is_untouchable_type(std::int32_t type) {
  return type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE || type == TYPE_TOOL ||
         type >= TYPE_DAMAGED;
}

std::vector<std::int32_t> walked_entity_ids(WalkOrder order, bool all, const std::function<bool(std::int32_t)>& keep) {
  std::vector<std::int32_t> ids;
  const std::int32_t kept = DSPSTA.walk_all;
  // Without `all` the flag stays as the caller left it, so a walk_all already set still applies.
  if (all) DSPSTA.walk_all = 1;
  std::int32_t id = 0;
  for (;;) {
    if (order == WalkOrder::OLDEST_FIRST) {
      eu01a(id);
    } else {
      eu01(id);
    }
    // An id below 1 ends the walk; testing it before eu02 keeps that value from being read as an
    // entity.
    if (id < 1) break;
    eu02(id);
    // `keep` runs straight after eu02, so it can judge by ENTHDR and ignore the id.
    if (keep(id)) ids.push_back(id);
  }
  if (all) DSPSTA.walk_all = kept;
  return ids;
}

std::vector<std::int32_t> selected_entity_ids(bool (*keep)()) {
  // The selected test comes first, so `keep` is called for selected entities only.
  return walked_entity_ids(WalkOrder::OLDEST_FIRST, true,
                           [keep](std::int32_t) { return ENTHDR.selected == 1 && keep(); });
}

void show_on_message_line(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

bool carries_line_font(std::int32_t type) {
  return type == TYPE_LINE || type == TYPE_ARC || type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE ||
         type == TYPE_2D_STRING || type == TYPE_LINE_ARC_STRING;
}

std::string percent_complete_text(std::int32_t percent) {
  std::string digits = std::to_string(percent);
  // Padding to three characters keeps the words in the same column: 5 and 50 both put "Percent" at
  // the fifth character.
  digits.resize(3, ' ');
  return digits + " Percent Complete";
}

// One call raises the threshold by a single step, however far the fraction jumped: with a total of
// 4 the calls return 10, 20, 30 and 40.
std::int32_t ProgressCounter::advance() {
  ++done;
  // An empty total would divide by zero below; the entity is still counted.
  if (total <= 0) return 0;
  const float fraction = static_cast<float>(done) / static_cast<float>(total);
  if (fraction < threshold) return 0;
  const auto percent = static_cast<std::int32_t>(std::lround(threshold * 100.0f));
  threshold += 0.1f;
  return percent;
}

void show_percent_complete(std::int32_t percent) {
  // Zero is what advance() returns between steps, so its result can be passed here unchecked.
  if (percent <= 0) return;
  Prompt36 text(percent_complete_text(percent));
  ig01(QUESTION_AREA, text);
}

void clear_graphics_area(bool status_line) {
  if (CMDSTA.display_mode == 9) {
    repntm();
    gru8b(1);
  } else {
    fill_screen_box(1, 0, 0, VIEWST.window_width, VIEWST.window_height);
  }
  // The grid and borders come after the erasing, which would otherwise wipe them out.
  if (SYSMOD.grid_on == 1) grid();
  if (CMDSTA.display_mode == 6) gru19();
  if (VIEWST.view_count > 1) draw_view_borders();
  if (status_line) gru20();
  clear_redraw_pending();
  if ((CMDSTA.mode_bits & 3) != 0) coord();
}
