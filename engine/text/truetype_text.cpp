// TrueType text: a text in a system face, drawn through the window layer's
// text output on the screen and as glyph outlines while plotting; measured,
// justified, culled and greeked per line.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/containment_tests.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_table.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_services.h"

// Draws a text in a system face one line at a time, measuring each line in pixels with the
// selected font and turning the result into view units to justify and place it. A line goes out as
// window text, as outlines when plotting, or as a single dashed baseline when greeked. Its corner
// points then go through send_point. The selected font is shared window state, so it is saved
// first, chosen before anything is measured and put back after the last line.
TrueTypeFace truetype_face(float height, float angle, float display_factor, float delta, float aspect,
                           float rad_to_deg) {
  TrueTypeFace face;
  // The clamp comes before the cast because converting a float outside the integer range is
  // undefined. The cast cuts the fraction: 4 pixels per unit x 2.6 high gives 10.
  face.height_pixels = static_cast<std::int32_t>(std::clamp(display_factor * height, -1e6f, 1e6f));
  face.aspect = aspect;
  face.spacing = delta - 1.0f;
  // Tenths of a degree: a quarter turn comes to about 900.
  face.escapement = static_cast<std::int32_t>(std::clamp(rad_to_deg * angle * 10.0f, -1e9f, 1e9f));
  return face;
}

// The part of a line's width by which its start is moved back along the baseline. Codes other than
// 1 and 2 leave the line at the origin.
float truetype_justify_share(std::int32_t justification) {
  if (justification == 1) return 0.5f;
  if (justification == 2) return 1.0f;
  return 0.0f;
}

namespace {

constexpr std::int32_t SCREEN = 1;
constexpr std::int32_t PLOTTING = 2;
constexpr std::int32_t BITMAP_FACE = 11;
constexpr std::int32_t SCALE_FACE = 12;
// Empty lines are kept, so an entry's index is also the number of line steps down: A, 127, 127, B
// gives three entries with B at index 2. The loop runs one past the end to close the last line.
// The views point into text and must not outlive it.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && text[k] != 127) continue;
    lines.push_back(text.substr(from, k - from));
    from = k + 1;
  }
  return lines;
}

void send_point(const float (&p)[3]) { draw_to_point_clipped(p); }

}  // namespace

void draw_truetype_text(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t, std::int32_t justification, std::int32_t k) {
  if (count < 1 || origin == nullptr || text == nullptr || start < 1) return;
  std::int32_t saved_font = 0;
  get_text_font(saved_font);
  // k is 1-based; a value outside the table falls to its first or last font instead of indexing
  // past the arrays.
  const std::int32_t table_font = std::clamp(k, 1, MAX_TABLE_FONTS);
  const std::int32_t kind = TXTMOD.font_kind[table_font - 1];
  const float factor = VIEWST.screen_scale;

  // The face and the text colour.
  const TrueTypeFace face =
      truetype_face(height, angle, factor, CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.rad_to_deg);
  std::int32_t face_height = face.height_pixels;
  const char* name = FONTNM.face_string[table_font - 1];
  // strnlen stops at the field's size, so a name that fills the field needs no terminator.
  select_truetype_font(std::string_view(name, strnlen(name, sizeof FONTNM.face_string[0])), face_height, face.aspect,
                       face.spacing, face.escapement);
  if (SYSMOD.highlight_mode == 1) {
    set_text_colour_index(0);
  } else if (SYSMOD.highlight_mode == 2) {
    const std::int32_t type = CMDSTA.display_type;
    set_text_colour_index(type == 16 || type == 17 || type == 19 ? 14 : 0);
  }

  // Weighted text never goes straight to the screen pixels.
  if (ENTHDR.weight != 0 && ICNTL.text_inside_window == 1) ICNTL.text_inside_window = -1;
  // Must follow the weight test, which turns 1 into -1 for weighted text and so also switches off
  // the screen culling below.
  if (ICNTL.text_inside_window == 1) {
    DSPSTA.screen_direct = 1;
    SYSMOD.screen_direct = 1;
  }

  const float c = std::cos(angle), s = std::sin(angle);
  const float step = CMDSTA.char_ratios[2] * height;
  const std::int32_t text_pixels = face.height_pixels;
  const bool greeked = SYSMOD.greek_text != 0;
  const bool screen = CMDSTA.output_target == SCREEN;
  // A bitmap face measured during an extents pass is taken at the reference zoom.
  const float per_unit = (kind == BITMAP_FACE && DSPSTA.extents_pass == 1) ? VIEWST.default_scale : factor;
  const float share = truetype_justify_share(justification);
  // Flushed before the style change, so that lines already gathered are not drawn dashed; the
  // flush after the loop does the same for the dashes.
  if (greeked && screen) {
    flush_screen_polyline();
    set_line_style(PEN_DASH);
  }

  const std::string_view all(text + (start - 1), static_cast<std::size_t>(count));
  const std::vector<std::string_view> lines = lines_of(all);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;  // an empty line only moves the next one down
    const float down = step * static_cast<float>(i);
    // 120 pixels at 4 pixels per unit make 30 units. A scale of zero gives width 0 rather than a
    // division by zero.
    const float w = per_unit > 0.0f ? text_pixel_width(line) / per_unit : 0.0f;
    const float t = per_unit > 0.0f ? static_cast<float>(get_line_height()) / per_unit : 0.0f;
    // Down is perpendicular to the baseline, the justification shift runs along it. At angle 0
    // with origin (10, 20), down 6, width 30 and share 0.5 the line starts at (-5, 14).
    float at[3] = {origin[0] + down * s - share * w * c, origin[1] - down * c - share * w * s, CMDSTA.work_depth};

    // Lines off the screen are skipped before they are drawn.
    if (screen && ICNTL.text_inside_window > 0 && c == 1.0f) {
      const float* r = VIEWST.entity_projection;
      const float px = r[0] * at[0] + r[1] * at[1] + r[3] + 0.5f;
      const float py = r[4] * at[0] + r[5] * at[1] + r[7] + 0.5f;
      const float right = static_cast<float>(VIEWST.window_width);
      const float top = static_cast<float>(VIEWST.window_height);
      // The left limit lies far out because a line starting left of the window can still reach
      // into it. Above the window one face height is allowed: with 800 and 20 pixels, lines
      // starting above 820 are skipped.
      if (px > right || px < -32000.0f || py < 0.0f || py > top + static_cast<float>(text_pixels)) continue;
    }

    if (!greeked) {
      std::int32_t pixel[2] = {0, 0};
      map02(at, pixel);
      if (CMDSTA.output_target == PLOTTING) {
        const float direction[2] = {c, s};
        stroke_truetype_text(line.data(), static_cast<std::int32_t>(line.size()), pixel, VIEWST.pixel_to_view,
                             direction);
      } else {
        // The line is a slice of the whole text with no terminator at its end, so draw_text gets a
        // copy.
        const std::string chars(line);
        // Pixel y counts from the bottom here and from the top in draw_text.
        draw_text(pixel[0], VIEWST.window_height - pixel[1], chars.c_str(), 0);
      }
    }

    DSPSTA.pen_down = 0;
    send_point(at);
    // This is the end of the baseline. Greeked text keeps it as the second point; otherwise it is
    // moved to the corner opposite the start.
    float far[3] = {at[0] + w * c, at[1] + w * s, at[2]};
    if (!greeked) {
      if (kind == SCALE_FACE) {
        far[0] -= t * s;
        far[1] += t * c;
      } else {
        // Kinds other than SCALE_FACE get an upright box, whatever the angle.
        far[0] = at[0] + w;
        far[1] = at[1] + t;
      }
      // With the pen up again, no diagonal is drawn across the text; greeked text skips this to
      // get its line.
      DSPSTA.pen_down = 0;
    }
    send_point(far);

    if (!greeked && kind == SCALE_FACE) {
      const float b[3] = {at[0] + w * c, at[1] + w * s, at[2]};
      const float top_left[3] = {at[0] - t * s, at[1] + t * c, at[2]};
      // Two opposite corners do not bound a turned box. At 45 degrees with width and height 10
      // they are (0, 0) and about (0, 14.1), while the other two reach x = 7.1 and -7.1.
      if (DSPSTA.extents_pass == 1) {
        DSPSTA.pen_down = 0;
        send_point(b);
        DSPSTA.pen_down = 0;
        send_point(top_left);
      } else if (DSPSTA.screen_direct == 0) {
        float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
        map06(VIEWST.screen_min, low);
        map06(VIEWST.screen_max, high);
        const float area[4] = {low[0], low[1], high[0], high[1]};
        const float polygon[10] = {at[0], at[1], b[0], b[1], far[0], far[1], top_left[0], top_left[1], at[0], at[1]};
        const Containment place = classify_polyline_in_box(5, polygon, 1, area);
        if (place == INSIDE || place == CROSSING) DSPSTA.screen_direct = 1;
      }
    }
  }

  if (greeked && screen) {
    flush_screen_polyline();
    set_line_style(PEN_SOLID);
  }
  select_text_font_metrics(saved_font);
}
