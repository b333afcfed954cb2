// Device 5 of the stroke pipeline: the strokes and the texts of the display
// passes handed to the Interleaf writer, with the page transform and text
// modals of the run.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"
#include "output/interleaf/interleaf_writer.h"
#include "output/page_output_steps.h"

namespace {

constexpr std::size_t TEXT_MOST = 2048;  // characters of one text taken
constexpr char LINE_BREAK = 127;

// Characters only the stroke fonts can show: such a line is drawn as strokes.
bool needs_strokes(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    // Where char is signed, codes 129 and 130 would be negative numbers and never match without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    return c == '~' || c == '^' || u == 129 || u == 130;
  });
}

}  // namespace

void write_interleaf_stroke(float& x, float& y, std::int32_t& code) {
  InterleafHead head;
  // The writer puts the name and sheet only into the document head, which code 100 writes, so
  // other codes pass an empty head.
  if (code == 100) {
    head.drawing_name = open_drawing_name();
    head.sheet = VIEWST.sheet_number;
  }
  interleaf_writer().stroke(x, y, code, head);
}

void write_interleaf_text(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                          float& angle, std::int32_t& font, std::int32_t& justification) {
  InterleafWriter& w = interleaf_writer();
  float zero = 0.0f;
  // Pen 0 sends 10 and pen 7 sends 80, the ends of the range the writer takes as widths. Such a
  // code also makes the writer put out the primitive it holds back; text_item does not, so this
  // call must come first to keep the file in drawing order.
  std::int32_t width_code = ADCOM.current_pen * 10 + 10;
  write_interleaf_stroke(zero, zero, width_code);
  if (text == nullptr || count < 1 || start < 1) return;
  // The start position counts from 1.
  const std::string chars(text + start - 1, std::min(static_cast<std::size_t>(count), TEXT_MOST));
  const float scale = plot_scale();
  float x = scale * origin[0] + plot_offset()[0];
  // Page y runs down from the top edge, so the scaled and offset y is taken from the page height.
  float y = w.page_height() - (scale * origin[1] + plot_offset()[1]);
  const float theta = angle * CMDSTA.deg_to_rad;
  const float advance = CMDSTA.char_ratios[2] * height;
  const float s = CMDSTA.char_ratios[1] < 0.0f ? -1.0f : 1.0f;
  std::size_t from = 0;
  // The test allows from to equal the size, so a text ending in a break still gets its last, empty
  // line.
  for (std::int32_t k = 0; from <= chars.size(); ++k) {
    const std::size_t end = std::min(chars.find(LINE_BREAK, from), chars.size());
    const std::string line = chars.substr(from, end - from);
    if (needs_strokes(line)) {
      // The stroke road needs untransformed coordinates, so line k is placed from the origin
      // itself, k advances at right angles to the baseline. At angle 0 this lowers y by k times
      // the advance.
      float at[3] = {origin[0] + static_cast<float>(k) * advance * std::sin(theta),
                     origin[1] - static_cast<float>(k) * advance * std::cos(theta), origin[2]};
      float radians = theta;
      std::int32_t f = font;
      IBCOM.words[0] = 1;  // the text layer must not hand the line back here
      draw_text_string(at, height, static_cast<std::int32_t>(line.size()), line.data(), 1, radians, f, justification);
      IBCOM.words[0] = 0;
    } else {
      float ix = x, iy = y;
      if (justification == 1 || justification == 2) {
        const float at[3] = {origin[0], origin[1], height};
        const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
        const TextLayout box = layout_text_chars(at, ratios, line, font, 0.0f);
        // The start is moved back along the baseline by half the width for justification 1 and by
        // all of it for 2. With a width of 4, a scale of 0.5 and angle 0, justification 1 moves x
        // left by 1.
        const float u = box.box[2] - box.box[0] - 2.0f * CMDSTA.text_dim_gap;
        const float f = justification == 1 ? 0.5f : 1.0f;
        ix = x - s * std::cos(theta) * u * scale * f;
        iy = y + s * std::sin(theta) * u * scale * f;
      }
      w.text_item(ix, iy, justification, angle, interleaf_text_points(scale, height), line);
    }
    // The page position moves on after stroke lines too, so a text that mixes both kinds keeps its
    // line spacing.
    x += scale * advance * std::sin(theta);
    y += scale * advance * std::cos(theta);
    if (end == chars.size()) break;
    from = end + 1;
  }
  w.text_done();
}
