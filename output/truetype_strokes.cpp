// System-face text as glyph outlines on the output devices: the flattening
// of the outlines and the hand-over of their points to the device writer.
#include "output/truetype_strokes.h"

#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "output/page_output_steps.h"

namespace {

// The weights of the quadratic at one and two thirds: 4/9 and 1/9.
constexpr float NEAR_WEIGHT = 0.4444f;
constexpr float FAR_WEIGHT = 0.1111f;
// The raise of a Chinese double-byte glyph, in line heights.
constexpr float CHINESE_GLYPH_RAISE = 0.09f;

using Fixed = std::array<std::int32_t, 2>;

// Holds the transform by reference, so the transform must outlive it. Points go through send;
// polygon codes without a position are pushed to out directly and stay at 0, 0.
struct Strokes {
  const GlyphTransform& t;
  std::vector<GlyphStroke> out;
  void send(double x, double y, std::int32_t code) {
    out.push_back(
        {static_cast<float>(x) * t.x_scale + t.x_offset, static_cast<float>(y) * t.y_scale + t.y_offset, code});
  }
  void send(const Fixed& p, std::int32_t code) { send(p[0], p[1], code); }
};

// Integer average of two fixed-point values, truncated toward zero.
std::int32_t mid(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits, as two large coordinates could overflow 32. Truncation makes the average of
  // -3 and 0 come out as -1.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

// All points but the last are control points, and the curve passes through the midpoint of each
// neighbouring pair. Three points thus make two curves and six draws. On return, a is the end of
// the record, where the next one starts; an empty record sends nothing and leaves it alone.
void quadratic_record(Strokes& s, Fixed& a, const std::vector<Fixed>& q) {
  if (q.size() == 1) {
    s.send(q[0], PEN_DRAW);
    a = q[0];
    return;
  }
  for (std::size_t j = 0; j + 1 < q.size(); ++j) {
    const Fixed& b = q[j];
    const bool last = j + 2 == q.size();
    const Fixed c = last ? q[j + 1] : Fixed{mid(q[j][0], q[j + 1][0]), mid(q[j][1], q[j + 1][1])};
    const Fixed start = a;
    // One third along, the start and the control point weigh 4/9 each and the end 1/9; at two
    // thirds start and end swap, so the same formula serves both. With start 0, control 9 and end
    // 9 the points are about 5 and 8.
    for (const auto& [near, far] : {std::pair<Fixed, Fixed>{start, c}, std::pair<Fixed, Fixed>{c, start}}) {
      const double x = NEAR_WEIGHT * (static_cast<double>(near[0]) + b[0]) + FAR_WEIGHT * far[0];
      const double y = NEAR_WEIGHT * (static_cast<double>(near[1]) + b[1]) + FAR_WEIGHT * far[1];
      s.send(x, y, PEN_DRAW);
    }
    s.send(c, PEN_DRAW);
    a = c;
  }
}

// route_glyph_stroke: one point or code to the writer of SYSMOD.device.
void route_glyph_stroke(float x, float y, std::int32_t code) {
  // The coordinates are this function's own copies, so a writer that takes references can change
  // them without touching the stroke list. Any other device draws nothing.
  switch (SYSMOD.device) {
    case DEVICE_PLOT: plot(x, y, code); break;
    case DEVICE_POSTSCRIPT: write_postscript_stroke(x, y, code); break;
    case DEVICE_INTERLEAF: write_interleaf_stroke(x, y, code); break;
    case DEVICE_GERBER: write_gerber_stroke(x, y, code); break;
    case DEVICE_MIF: write_mif_element(x, y, code); break;
    case DEVICE_CGM: write_cgm_element(x, y, code); break;
    case DEVICE_PDF: write_pdf_stroke(x, y, code); break;
    default: break;
  }
}

}  // namespace

std::vector<GlyphStroke> glyph_outline_strokes(const std::optional<std::vector<GlyphContour>>& outline,
                                               const GlyphTransform& t, bool each_contour_alone) {
  Strokes s{t, {}};
  // A missing outline gives no strokes, whereas an outline without contours still gives a polygon
  // holding a single move to the glyph's origin.
  if (!outline) return {};
  s.out.push_back({0.0f, 0.0f, GLYPH_POLYGON_BEGIN});
  if (outline->empty()) {
    s.out.push_back({t.x_offset, t.y_offset, PEN_MOVE});
  }
  for (std::size_t k = 0; k < outline->size(); ++k) {
    const GlyphContour& contour = (*outline)[k];
    // Drawn alone, a contour is a polygon with its own begin and end; otherwise all contours share
    // one polygon, parted by the next code.
    if (k > 0 && each_contour_alone) {
      s.out.push_back({0.0f, 0.0f, GLYPH_POLYGON_END});
      s.send(contour.start, PEN_MOVE);
      s.out.push_back({0.0f, 0.0f, GLYPH_POLYGON_BEGIN});
    } else {
      if (k > 0) s.out.push_back({0.0f, 0.0f, GLYPH_POLYGON_NEXT});
      s.send(contour.start, PEN_MOVE);
    }
    Fixed a = contour.start;
    for (const GlyphRecord& r : contour.records) {
      if (r.type == 2) {
        quadratic_record(s, a, r.points);
        continue;
      }
      for (const Fixed& p : r.points) s.send(p, PEN_DRAW);
      // A following quadratic starts from this point. The check matters because back() on an empty
      // vector is undefined.
      if (!r.points.empty()) a = r.points.back();
    }
    // Closes the contour explicitly, whether or not its last record already ended at the start.
    s.send(contour.start, PEN_DRAW);
  }
  s.out.push_back({0.0f, 0.0f, GLYPH_POLYGON_END});
  return s.out;
}

// Each end is the count of bytes up to and including that character. A lead byte 176 followed by
// 161 becomes 176 * 256 + 161 = 45217 with end 2, while a lead byte in the last position stands as
// a single code. A negative count gives an empty list.
std::vector<GlyphCode> glyph_codes(const char* chars, std::int32_t count, std::int32_t (*is_lead)(std::int32_t)) {
  std::vector<GlyphCode> codes;
  if (chars == nullptr) return codes;
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  for (std::size_t i = 0; i < n;) {
    const std::int32_t byte = static_cast<unsigned char>(chars[i]);
    if (i + 1 < n && is_lead != nullptr && is_lead(byte) != 0) {
      codes.push_back({byte * 256 + static_cast<unsigned char>(chars[i + 1]), i + 2});
      i += 2;
    } else {
      codes.push_back({byte, i + 1});
      i += 1;
    }
  }
  return codes;
}

std::vector<GlyphStroke> truetype_text_strokes(const char* chars, std::int32_t count, const std::int32_t (&pixel)[2],
                                               const float (&pixel_to_view)[4], const float (&direction)[2],
                                               float scale, const float (&offset)[2], const TextGlyphSource& source) {
  const float base_x = (static_cast<float>(pixel[0]) * pixel_to_view[0] + pixel_to_view[1]) * scale + offset[0];
  const float base_y = (static_cast<float>(pixel[1]) * pixel_to_view[2] + pixel_to_view[3]) * scale + offset[1];
  // Outline points are 16.16 fixed point, so the division by 65536 turns 98304 into 1.5 pixels
  // before the view and plot scales apply.
  GlyphTransform t{pixel_to_view[0] * scale / 65536.0f, base_x, pixel_to_view[2] * scale / 65536.0f, base_y};
  std::vector<GlyphStroke> out;
  std::size_t start = 0;
  for (const GlyphCode& g : glyph_codes(chars, count, source.is_lead)) {
    // Here start is still the end of the previous character, so the difference is this character's
    // length in bytes.
    const bool double_byte = g.end - start == 2;
    start = g.end;
    GlyphTransform glyph = t;
    if (source.chinese && double_byte)
      glyph.y_offset += static_cast<float>(source.line_height) * pixel_to_view[2] * scale * CHINESE_GLYPH_RAISE;
    const std::optional<std::vector<GlyphContour>> outline =
        source.outline ? source.outline(g.code) : std::optional<std::vector<GlyphContour>>{};
    // Double-byte codes are lead * 256 plus the trail byte, and single bytes stop at 255, so the
    // comparison picks out the double-byte glyphs.
    const std::vector<GlyphStroke> strokes = glyph_outline_strokes(outline, glyph, source.chinese && g.code > 256);
    out.insert(out.end(), strokes.begin(), strokes.end());
    // The width is measured from the start of the text each time rather than added up per glyph,
    // so rounding does not accumulate. A glyph without an outline still moves the next one along.
    const auto cx = source.width ? static_cast<float>(source.width(chars, static_cast<std::int32_t>(g.end))) : 0.0f;
    t.x_offset = base_x + cx * pixel_to_view[0] * scale * direction[0];
    // The advance is a horizontal pixel width, so it takes the x scale on both axes: with
    // direction (0, 1) the text climbs by that width while x stays at its base.
    t.y_offset = base_y + cx * pixel_to_view[0] * scale * direction[1];
  }
  return out;
}

void stroke_truetype_text(const char* chars, std::int32_t count, const std::int32_t (&pixel)[2],
                          const float (&pixel_to_view)[4], const float (&direction)[2]) {
  const TextGlyphSource source{is_dbcs_lead_byte, get_glyph_outline, get_text_width, chinese_text == 1, line_height};
  const float offset[2] = {plot_offset()[0], plot_offset()[1]};
  for (const GlyphStroke& p :
       truetype_text_strokes(chars, count, pixel, pixel_to_view, direction, plot_scale(), offset, source))
    route_glyph_stroke(p.x, p.y, p.code);
}
