// The bulk-data writer: the entities walked in id order (or in pick order),
// each as its records or through its stroke generator onto device 8.
//
// Sections: the records of stored entities; the stroke generators; the walk.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/block_adcom.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "exchange/other/bulk/blk_command.h"
#include "exchange/other/bulk/blk_records.h"

namespace {

constexpr std::int32_t PROGRESS_BASE = 1000;  // ids below it hold no entities
constexpr std::int32_t PROGRESS_STEP = 20;

// ---- The records of stored entities ----

std::int32_t decimals() { return blk_decimals(IBCOM.words[0]); }

// The entity's real words from..from + n - 1 as one record (n at most 6).
void write_reals(std::int32_t code, std::size_t from, std::size_t n) {
  float reals[BLK_MOST_FIELDS];
  if (!copy_resident_reals(from, n, reals)) return;  // a damaged entity writes nothing
  write_blk_real_record(code, std::span<const float>(reals, n), decimals());
}

float degrees(float radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

void write_string(const std::vector<std::int32_t>& ints, const std::vector<float>& reals) {
  if (ints.empty() || reals.size() < 3) return;
  const std::size_t room = (reals.size() - 3) / 2;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(ints[0], 0)), room);
  const float header[3] = {reals[2], static_cast<float>(ENTHDR.level), static_cast<float>(ENTHDR.field_24_25)};
  write_blk_real_record(BLK_STRING_HEADER, header, decimals());
  // Three points to a record; the last holds the one or two left.
  for (std::size_t k = 0; k < n; k += 3) {
    const std::size_t points = std::min<std::size_t>(3, n - k);
    write_blk_real_record(BLK_STRING_POINTS, std::span<const float>(reals).subspan(3 + 2 * k, 2 * points), decimals());
  }
}

void write_note(const std::vector<std::int32_t>& ints, const std::vector<float>& reals) {
  if (ints.size() < 2 || reals.size() < 5) return;
  const float justification = static_cast<float>(note_justification(ints[0]));
  const float header[6] = {reals[0], reals[1], reals[3], reals[2], degrees(reals[4]), justification};
  write_blk_real_record(BLK_NOTE_HEADER, header, decimals());
  const std::size_t room = (ints.size() - 2) * 4;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(ints[1], 0)), room);
  std::string text(n, ' ');
  for (std::size_t k = 0; k < n; ++k)
    text[k] = static_cast<char>((static_cast<std::uint32_t>(ints[2 + k / 4]) >> (8 * (k % 4))) & 0xFF);
  write_blk_text_lines(text);
}

// ---- The stroke generators ----

// The generator of an entity that arrives as strokes and texts; nullptr for
// the types that write nothing.
using Generator = void (*)(std::int32_t&);
void draw_centre_mark(std::int32_t& id) {
  std::int32_t resident = 1;
  draw_drafting_entity_device(id, resident);
}
Generator generator_of(std::int32_t type) {
  switch (type) {
    case TYPE_CONIC: return draw_conic_type4;
    case TYPE_PLANAR_SPLINE: return draw_conic_type5;
    case TYPE_3D_SPLINE: return draw_type7_9_entity;
    case TYPE_3D_STRING: return draw_type10_entity;
    case TYPE_LINE_ARC_STRING: return draw_type11_entity;
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY: return draw_type12_13_entity;
    case TYPE_LINEAR_DIMENSION:
    case TYPE_DIAMETER_DIMENSION: return draw_pass_115_body;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL: return draw_dimension_default;
    case TYPE_ANGULAR_DIMENSION: return draw_angular_dimension;
    case TYPE_CENTRE_MARK: return draw_centre_mark;
    case TYPE_CROSSHATCH: return draw_type39_entity;
    case TYPE_ORDINATE_DIMENSION: return draw_ordinate_dimension;
    case TYPE_IGES_DRAFTING: return draw_iges_drafting_entity;
    case TYPE_RUNNING_DIMENSION: return draw_running_dimension;
    default: return nullptr;
  }
}

void write_entity(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type != TYPE_POINT_RECORD) write_blk_attribute_record(1);
  switch (type) {
    case TYPE_POINT: write_reals(BLK_POINT, 0, 3); return;
    case TYPE_LINE: write_reals(BLK_LINE, 2, 6); return;
    case TYPE_ARC: write_reals(BLK_ARC, 0, 6); return;
    case TYPE_2D_STRING: write_string(resident_int_data(), resident_real_data()); return;
    case TYPE_NOTE: write_note(resident_int_data(), resident_real_data()); return;
    default: break;
  }
  if (Generator g = generator_of(type)) {
    DSPSTA.entity_id = id;
    fetch_entity_for_display(id);
    DSPSTA.entity_visible = 0;
    std::int32_t drawn = id;
    g(drawn);
  }
}

void show_progress(std::int32_t percent) {
  Prompt36 record(walk_progress_text(percent));
  ig01(QUESTION_AREA, record);
}

}  // namespace

// ---- The walk ----

void write_blk_file(bool all, std::span<const std::int32_t> picked) {
  const std::int32_t pass_view = CMDSTA.pass_view;
  const std::int32_t pen = ADCOM.current_pen;
  CMDSTA.pass_view = 1;
  set_view_screen_transform();
  CMDSTA.redraw_request = 1;
  Prompt36 writing("Writing Bulk Data File");
  ig01(MESSAGE_AREA, writing);
  Prompt36 empty("");
  ig01(QUESTION_AREA, empty);

  std::vector<std::int32_t> ids;
  std::int32_t last = 0;
  {
    std::int32_t id = 0;
    eu01(id);
    last = std::max(id, 0);
  }
  if (all) {
    for (std::int32_t id = 0;;) {
      eu01a(id);
      if (id <= 0) break;
      ids.push_back(id);
    }
  } else {
    ids.assign(picked.begin(), picked.end());
  }
  // A drawing of one page: the base stays positive.
  const std::int64_t base = std::max(last - PROGRESS_BASE, 1);
  write_blk_attribute_record(0);
  std::int32_t next_percent = PROGRESS_STEP;
  for (const std::int32_t id : ids) {
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      break;
    }
    if (blk_writer_state.write_errors != 0) break;  // a full disk: the command ends
    std::int32_t status = 0;
    check_entity_id_valid(id, status);
    if (id <= 0 || status != 0) continue;
    eu02(id);
    if (ENTHDR.flag_18 > 0 || ENTHDR.flag_22 != 0 || ENTHDR.flag_17 != 0) continue;
    for (; next_percent <= 100 && static_cast<std::int64_t>(id - PROGRESS_BASE) * 100 >= base * next_percent;
         next_percent += PROGRESS_STEP)
      show_progress(next_percent);
    write_entity(id);
  }
  CMDSTA.pass_view = pass_view;
  set_view_screen_transform();
  ADCOM.current_pen = pen;
  ig08(CLEAR_MESSAGE_LINE);
}
