// Text outlines for crosshatching: character contours laid out like the
// stroke drawers lay out the text, and written to a boundary stream.
#include "engine/text/text_outlines.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/exec/block_ibcom.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"

namespace {

// Lays the characters of a text out line by line and turns their stroke-font points into contours
// for a crosshatch boundary. text_outline_contours keeps a line start and a pen position in view
// coordinates, and each contour it closes holds points of one character. hatch_text_outlines picks
// the font and ratios, calls it, then appends the contours to the stream and leaves their lengths
// in IBCOM.words. The boundary stream must already be open when it is called.
constexpr char LINE_END = 127;

// The characters of the line that starts at `from`, up to a 127 or the end.
std::string_view line_at(std::string_view text, std::size_t from) {
  // from may equal the text's size, as after a closing 127; the result is then an empty line.
  const std::size_t end = text.find(LINE_END, from);
  return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

}  // namespace

std::vector<std::vector<float>> text_outline_contours(const float origin[2], float height, std::int32_t count,
                                                      const char* text, std::int32_t start, float angle,
                                                      std::int32_t justification, const StrokeFontView& font,
                                                      const OutlineRatios& ratios) {
  std::vector<std::vector<float>> contours;
  if (count < 1 || text == nullptr || start < 1 || !(font.height > 0)) return contours;
  // start is 1-based and nothing checks the length, so text must hold at least start - 1 + count
  // characters.
  const std::string_view all(text + start - 1, static_cast<std::size_t>(count));
  const float c = std::cos(angle), s = std::sin(angle);
  const float unit = height / font.height;
  const float step = ratios.line_spacing * height;
  // The line start is kept apart from the pen, so one line's justification shift and advances do
  // not carry into the next.
  float line[2] = {origin[0], origin[1]};
  float pen[2] = {0, 0};
  auto place_line = [&](std::size_t from) {
    pen[0] = line[0], pen[1] = line[1];
    if (justification == 0) return;
    float w = stroke_line_width(font, line_at(all, from), ratios.spacing, ratios.aspect) * height;
    if (justification == 1) w /= 2;
    pen[0] -= w * c, pen[1] -= w * s;
  };
  place_line(0);
  std::vector<float> buffer;
  // A moved-from vector has no guaranteed content, hence the clear after the move.
  auto flush = [&]() {
    if (!buffer.empty()) contours.push_back(std::move(buffer));
    buffer.clear();
  };
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::int32_t ch = static_cast<unsigned char>(all[k]);
    if (ch == LINE_END) {
      line[0] += step * s, line[1] -= step * c;
      place_line(k + 1);
      continue;
    }
    // Skipped codes neither draw nor advance the pen.
    if (ch < 32 || ch > 129 || ch > font.last_code) continue;
    const std::size_t slot = static_cast<std::size_t>(ch - 32);
    if (2 * slot + 1 < font.index.size()) {
      // The index holds a pair for each character from code 32 on: point count, then 1-based first
      // point. Code 65 has slot 33 and reads words 66 and 67.
      const std::int32_t n = font.index[2 * slot], first = font.index[2 * slot + 1];
      for (std::int32_t j = 0; j < n; ++j) {
        // Points outside the font's arrays are left out.
        const std::int64_t at = static_cast<std::int64_t>(first) - 1 + j;
        if (at < 0 || static_cast<std::size_t>(at) >= font.x.size() || static_cast<std::size_t>(at) >= font.y.size() ||
            static_cast<std::size_t>(at) >= font.pen.size())
          break;
        const float x = font.x[static_cast<std::size_t>(at)] * unit * ratios.aspect;
        // Subtracting the descent puts the font's lowest level, not its baseline, at the origin's
        // height.
        const float y = (font.y[static_cast<std::size_t>(at)] - font.descent) * unit;
        if (font.pen[static_cast<std::size_t>(at)] != 0) flush();
        buffer.push_back(pen[0] + x * c - y * s);
        buffer.push_back(pen[1] + x * s + y * c);
      }
      flush();
    }
    if (k + 1 < all.size() && slot < font.widths.size()) {
      // With height 10, font height 20, width 12, aspect 1 and spacing 1.2 the pen moves (0.2 +
      // 0.6) x 10 = 8.
      const float advance =
          ((ratios.spacing - 1) + static_cast<float>(font.widths[slot]) / font.height * ratios.aspect) * height;
      pen[0] += advance * c, pen[1] += advance * s;
    }
  }
  return contours;
}

void hatch_text_outlines(const float origin[2], float height, std::int32_t count, const char* text, std::int32_t start,
                         float angle, std::int32_t font, std::int32_t justification, std::int32_t* stream) {
  if (font < 7 || font > 12) return;
  const StrokeFontView view = font <= 8    ? helvetica_font(true)
                              : font <= 10 ? helvetica_font(false)
                                           : view_of(stroke_arrays);
  OutlineRatios ratios;
  // A note with fewer than eight reals keeps the default ratios 1, 1 and 1.5.
  if (ENTHDR.real_count >= 8) {
    ratios.spacing = page_real(REAL_KIND, ENTHDR.real_offset + 5);
    ratios.aspect = page_real(REAL_KIND, ENTHDR.real_offset + 6);
    ratios.line_spacing = page_real(REAL_KIND, ENTHDR.real_offset + 7);
  }
  const auto contours = text_outline_contours(origin, height, count, text, start, angle, justification, view, ratios);
  // IBCOM word 1 counts the contours and words 2 on their lengths.
  const std::int32_t most = static_cast<std::int32_t>(std::size(IBCOM.words)) - 1;
  std::int32_t written = 0;
  for (const auto& contour : contours) {
    // Stopping before the write keeps stream and count in step: a contour without a length word is
    // not appended.
    if (written >= most) break;
    // Counts coordinates, not points: four points give 8.
    std::int32_t words = static_cast<std::int32_t>(contour.size());
    write_block_stream(1, words, stream, contour.data());
    IBCOM.words[1 + written] = words;
    ++written;
  }
  IBCOM.words[0] = written;
}
