// Text drawing: the road of one text (device text, a built-in or file font's
// strokes, a system face) and the entry every text goes through.
#include "engine/text/text_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/builtin_fonts.h"
#include "engine/text/font_table.h"
#include "engine/text/stroke_fonts.h"

namespace {

constexpr std::int32_t SCREEN = 1;
constexpr std::int32_t PLOTTING = 2;

// Exact matches only: 360 or a negative angle does not count, so such a text misses the MIF and
// Interleaf roads and is drawn by its font.
bool right_angle(std::int32_t degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

// Table fonts are numbered from 11, so font 12 reads kinds[1]. A built-in font or a number past
// the table gives -1, which matches no kind tested here.
std::int32_t kind_of(std::span<const std::int32_t> kinds, std::int32_t font) {
  const std::int32_t k = font - 10;
  if (k < 1 || static_cast<std::size_t>(k) > kinds.size()) return -1;
  return kinds[static_cast<std::size_t>(k - 1)];
}

// Kinds 11 and 12 are left out because choose_text_road sends them to a system face instead.
bool stroke_file_kind(std::int32_t kind) { return kind == 0 || kind == 1 || kind == 10 || kind == 100 || kind == 101; }

}  // namespace

std::int32_t text_angle_degrees(float angle, float pi) {
  // Written as a negated test so that a NaN pi also gives 0.
  if (!(pi > 0.0f)) return 0;
  // Adding a half before the cast drops the fraction rounds positive angles: 89.7 becomes 90.2 and
  // then 90.
  const float degrees = angle * 180.0f / pi + 0.5f;
  return static_cast<std::int32_t>(std::clamp(degrees, -2e9f, 2e9f));
}

// The tests run in order and the first match wins: device text, then built-in fonts, then table
// fonts. Device roads return before the greeking test, so device text is never marked greeked.
TextRoadChoice choose_text_road(const TextRoadInput& in) {
  TextRoadChoice out;
  out.degrees = text_angle_degrees(in.angle, in.pi);
  std::int32_t font = in.font;
  const auto table_fonts = static_cast<std::int32_t>(in.kinds.size());
  // Numbers past the table (and below the built-in fonts) draw in Standard.
  if (font >= 11 + table_fonts || font < 0) font = 0;
  out.font = font;

  // Must precede the device tests: a kind 11 font that is plotted anywhere but PostScript becomes
  // font 0 first, and the bulk data, MIF and Interleaf writers then receive that number.
  if (in.output_target == PLOTTING && kind_of(in.kinds, font) == 11) {
    if (in.device == DEVICE_POSTSCRIPT) {
      out.road = TextRoad::POSTSCRIPT_TEXT;
      return out;
    }
    // Both copies change: the local one steers the switch below, out.font goes back to the caller.
    font = 0;
    out.font = 0;
  }
  if (in.device == DEVICE_BULK_DATA) {
    out.road = TextRoad::BULK_DATA_TEXT;
    return out;
  }
  // The test uses the rounded angle, so a text at 90.3 degrees passes and is written at exactly
  // 90.
  if (in.device == DEVICE_MIF && in.ibcom_word_1 == 0 && in.entity_in_view && right_angle(out.degrees)) {
    out.road = TextRoad::MIF_TEXT;
    out.map_origin = in.single_view;
    out.angle_in_degrees = true;
    return out;
  }
  // Looser than MIF on views: the entity has to be in the drawn view only when there is a single
  // view.
  if (in.device == DEVICE_INTERLEAF && in.ibcom_word_1 == 0 && right_angle(out.degrees) &&
      (!in.single_view || in.entity_in_view)) {
    out.road = TextRoad::INTERLEAF_TEXT;
    out.map_origin = in.single_view;
    out.angle_in_degrees = true;
    return out;
  }

  // Too small on the screen to be read: a dashed baseline.
  if (in.output_target == SCREEN) {
    // The clamp keeps the cast in range, and comparing in 64 bits keeps the + 1 from overflowing.
    // With a minimum of 4, a height of 5.9 pixels truncates to 5 and is greeked, while 6.0 is not.
    const float pixels = std::clamp(in.height_pixels, -2e9f, 2e9f);
    out.greeked = static_cast<std::int64_t>(pixels) <= static_cast<std::int64_t>(in.min_text_pixels) + 1;
  }

  switch (font) {
    case 0:
    case 1: out.road = TextRoad::STANDARD; return out;
    case 2:
    case 3: out.road = TextRoad::LEFONT; return out;
    case 4:
    case 5: out.road = TextRoad::TEFONT; return out;
    case 6: out.road = TextRoad::TRIPLEX; return out;
    case 7:
    case 8: out.road = TextRoad::HELVETICA_BOLD; return out;
    case 9:
    case 10: out.road = TextRoad::HELVETICA_REGULAR; return out;
    default: break;
  }
  // Only fonts from 11 up to the end of the table get here, so kind is a real table entry.
  const std::int32_t kind = kind_of(in.kinds, font);
  if (kind == 11 && in.output_target == SCREEN) {
    out.road = TextRoad::TRUETYPE;
  } else if ((font == 11 || font == 12) && stroke_file_kind(kind)) {
    out.road = TextRoad::STROKE_FILE;
  } else if (kind == 12 && in.entity_in_view) {
    out.road = TextRoad::TRUETYPE;
  } else {
    // Resetting the number keeps the font reported to the caller in step with the strokes drawn.
    out.font = 0;
    out.road = TextRoad::STANDARD;
  }
  return out;
}

namespace {

// Row `row` (0 or 1) of VIEWST.entity_projection applied to (x, y, z, 1).
float projected(std::int32_t row, const float* p) {
  // Each row holds four floats, the last being the offset.
  const float* r = VIEWST.entity_projection + 4 * row;
  return r[0] * p[0] + r[1] * p[1] + r[2] * p[2] + r[3];
}

}  // namespace

// Collects the shared state into a TextRoadInput, lets choose_text_road decide, then applies the
// changes to the arguments before dispatching, so the drawing routine sees the new values. A null
// origin or text returns with nothing changed.
void draw_text_string(float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                      float& angle, std::int32_t& font, std::int32_t justification) {
  if (origin == nullptr || text == nullptr) return;
  // Bounds the span built below, whatever count is stored.
  const std::int32_t table_fonts = std::clamp(FONTNM.table_font_count, 0, MAX_TABLE_FONTS);
  TextRoadInput in;
  in.font = font;
  in.kinds = std::span<const std::int32_t>(TXTMOD.font_kind, static_cast<std::size_t>(table_fonts));
  in.output_target = CMDSTA.output_target;
  in.device = SYSMOD.device;
  in.ibcom_word_1 = IBCOM.words[0];
  in.entity_in_view = ENTHDR.view == drawn_view_id();
  in.single_view = VIEWST.view_count == 1 && ATTMOD.layout_views_on == 1 && VIEWST.layout_code == 1;
  in.angle = angle;
  in.pi = CMDSTA.pi;
  in.height_pixels = height * VIEWST.screen_scale;
  in.min_text_pixels = ATTMOD.min_text_pixels;
  const TextRoadChoice choice = choose_text_road(in);

  font = choice.font;
  if (choice.map_origin) {
    const float factor = VIEWST.screen_scale;
    // Both coordinates are computed before origin is overwritten, since each projection reads all
    // three old values. A projected 300 at factor 2 gives 150; a zero factor gives 0 instead of a
    // division.
    const float x = factor != 0.0f ? projected(0, origin) / factor : 0.0f;
    const float y = factor != 0.0f ? projected(1, origin) / factor : 0.0f;
    origin[0] = x;
    origin[1] = y;
    origin[2] = 0.0f;
  }
  // The caller's variable changes unit here, 1.5708 becoming 90, so it must be set to radians
  // again before it is reused for another text.
  if (choice.angle_in_degrees) angle = static_cast<float>(choice.degrees);

  // Saved even when this text is not greeked; a flag already set by the caller then stays in force
  // during the call.
  const std::int32_t greek_before = SYSMOD.greek_text;
  if (choice.greeked) SYSMOD.greek_text = 1;
  // The observer is told before the writer runs and gets the mapped origin and converted angle.
  auto device_text = [&](std::int32_t device, auto writer) {
    if (OutputDeviceObserver* o = output_device_observer()) o->on_text(device, origin, angle, font);
    writer(origin, height, count, text, start, angle, font, justification);
  };
  switch (choice.road) {
    case TextRoad::STANDARD: text_standard_font(origin, height, count, text, start, angle, font, justification); break;
    case TextRoad::LEFONT: text_lefont(origin, height, count, text, start, angle, font, justification); break;
    case TextRoad::TEFONT: text_tefont(origin, height, count, text, start, angle, font, justification); break;
    case TextRoad::TRIPLEX: text_triplex_font(origin, height, count, text, start, angle, font, justification); break;
    case TextRoad::HELVETICA_BOLD:
      draw_helvetica_bold_text(origin, height, count, text, start, angle, font, justification);
      break;
    case TextRoad::HELVETICA_REGULAR:
      draw_helvetica_regular_text(origin, height, count, text, start, angle, font, justification);
      break;
    case TextRoad::STROKE_FILE: {
      std::int32_t status = 0;
      stroke_file_font(origin, height, count, text, start, angle, font, status, justification);
      break;
    }
    case TextRoad::TRUETYPE:
      // The last argument is the 1-based table position: font 13 is table font 3.
      draw_truetype_text(origin, height, count, text, start, angle, font, justification, font - 10);
      break;
    case TextRoad::POSTSCRIPT_TEXT: device_text(DEVICE_POSTSCRIPT, write_ps_text); break;
    case TextRoad::BULK_DATA_TEXT: device_text(DEVICE_BULK_DATA, write_blk_text_record); break;
    case TextRoad::MIF_TEXT: device_text(DEVICE_MIF, write_mif_text_line); break;
    case TextRoad::INTERLEAF_TEXT: device_text(DEVICE_INTERLEAF, write_interleaf_text); break;
  }
  SYSMOD.greek_text = greek_before;
}
