// The gap a drafting text cuts from its dimension line or leader.
#include "engine/drafting/text_gap.h"

#include <cmath>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

// Finds how much of a dimension line or leader a text covers. Three entry points share this
// routine: two lay the text out to get its box, the third takes a box as given. A probe line
// through the middle of the box is cut with the four edges, and the distance between the first two
// hits is the gap. The middle is returned even when the gap is 0.
float box_gap_length(const float point[2], const float box[4], bool radial, float centre[2]) {
  centre[0] = (box[0] + box[2]) / 2.0f;
  centre[1] = (box[1] + box[3]) / 2.0f;
  float d[2];
  if (radial) {
    d[0] = centre[0] - point[0];
    d[1] = centre[1] - point[1];
  } else {
    // The direction from the point to the centre, turned by -90 degrees. For box 0, 0, 4, 2 and
    // point 2, -5 the centre is 2, 1 and d becomes 6, 0, so the gap is the width 4; the radial
    // branch gives 0, 6 and the height 2.
    d[0] = centre[1] - point[1];
    d[1] = point[0] - centre[0];
  }
  const double length = std::hypot(static_cast<double>(d[0]), static_cast<double>(d[1]));
  // Written as a negated test so that a NaN length is refused too, before the divisions below.
  if (!(length > 0.0) || !std::isfinite(length)) return 0.0f;
  d[0] = static_cast<float>(d[0] / length);
  d[1] = static_cast<float>(d[1] / length);
  const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  const float edges[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
  float slots[2][2] = {{0, 0}, {0, 0}};
  int found = 0;
  for (const auto& e : edges) {
    // d has unit length here, so the probe runs 100 units to each side of the centre.
    const float segs[8] = {centre[0] - 100.0f * d[0],
                           centre[1] - 100.0f * d[1],
                           centre[0] + 100.0f * d[0],
                           centre[1] + 100.0f * d[1],
                           e[0],
                           e[1],
                           e[2],
                           e[3]};
    float p[2];
    std::int32_t code = 0;
    float t1 = 0, t2 = 0;
    gm02l(segs, p, code, t1, t2);
    // Only code 4 fills a slot; other results leave the edge out.
    if (code != 4) continue;
    slots[found][0] = p[0];
    slots[found][1] = p[1];
    if (++found == 2) break;
  }
  if (found < 2) return 0.0f;
  float gap = 0;
  gm07(slots[0], slots[1], gap);
  return gap;
}

namespace {

void text_gap(const float point[2], const float text_block[3], std::span<const std::int32_t> record,
              std::int32_t font_word, float centre[2], float& gap, bool radial) {
  const float origin[3] = {text_block[0], text_block[1], text_block[2]};
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  const TextLayout t = layout_text_string(origin, ratios, record, font_word, CMDSTA.text_dim_gap);
  float box[4] = {t.box[0], t.box[1], t.box[2], t.box[3]};
  if (font_number_of_word(font_word) <= 6) {
    // Both x bounds move together, so the width stays and the centre moves: a height of 2 shifts
    // them by 0.2. This has to come before box_gap_length, which derives the centre from the box.
    box[0] -= 0.1f * text_block[2];
    box[2] -= 0.1f * text_block[2];
  }
  gap = box_gap_length(point, box, radial, centre);
}

}  // namespace

void compute_text_gap_linear(const float point[2], const float text_block[3], std::span<const std::int32_t> record,
                             std::int32_t font_word, float centre[2], float& gap) {
  text_gap(point, text_block, record, font_word, centre, gap, false);
}

void compute_text_gap_radial(const float point[2], const float text_block[3], std::span<const std::int32_t> record,
                             std::int32_t font_word, float centre[2], float& gap) {
  text_gap(point, text_block, record, font_word, centre, gap, true);
}

void compute_box_gap(const float point[2], const float box[4], float centre[2], float& gap, bool enlarge) {
  const float g = enlarge ? CMDSTA.text_dim_gap : 0.0f;
  // With a margin of 0.5 the box 0, 0, 4, 2 becomes -0.5, -0.5, 4.5, 2.5, while its centre stays
  // at 2, 1.
  const float b[4] = {box[0] - g, box[1] - g, box[2] + g, box[3] + g};
  gap = box_gap_length(point, b, false, centre);
}
