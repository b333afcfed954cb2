// Stroke-font files and character strokes: reading and writing ".fnt" files,
// the loaded stroke arrays, the built-in Helvetica drawers and the drawing of
// a text from a stroke array set (outline or filled, justified, over line
// breaks, rotated, greeked, Korean syllables).
//
// Sections: fixed tables; the file; loading; drawing; the drawers.
#include "engine/text/stroke_fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/text_utils.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/builtin_fonts.h"
#include "engine/text/font_table.h"
#include "engine/text/hangul_syllables.h"
#include "engine/text/helvetica_data.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

// Reads stroke-font files into one shared set of arrays and draws texts from that set or from the
// built-in Helvetica data. Both sources are passed to the drawing code as a StrokeFontView, so
// draw_stroke_font_text does not know where its strokes come from. It splits the text into lines,
// justifies each, and has TextPen place the glyphs, whose points go out as moves and draws and,
// for filled text, also as areas, hatch lines or window polygons. A font file has to be loaded
// through stroke_file_font with mode -1 before its text is drawn; loading another replaces it.
StrokeArrays stroke_arrays{};
// Empty after a load that succeeded, otherwise the reason of the failure, which enter_font shows
// to the user.
std::string stroke_font_load_message;

// ---- Fixed tables ----

std::uint16_t contour_fill_mask(std::int32_t c) {
  // Bit n - 1 set means that the area is filled and a new one begun after contour n. For 'i' the
  // value 1 makes two areas of its first two contours; for '%' the value 6 keeps contours 1 and 2
  // together, makes 3 an area of its own and begins another with 4. With 0 all contours share one
  // area, so inner ones can stay holes.
  switch (c) {
    case '!':
    case '"':
    case ':':
    case ';':
    case '=':
    case '?':
    case 'i':
    case 'j':
    case '~': return 1;
    case '%': return 6;
    default: return 0;
  }
}

namespace {

// Rows 1-8 of the Korean variant table: the variant per key code, each row
// a list of (variant, letters).
struct VariantRun {
  std::int32_t variant;
  std::string_view letters;
};
constexpr std::string_view ALL_BUT_VOWEL_STEMS = "ADEFGHOPQRSTUWacdefgijklopqrstuvwxz";
// Row r stands at index r - 1. Row 1 is empty, and a letter missing from its row gets variant 0,
// which is the plain glyph of its key.
const std::vector<VariantRun> VARIANT_ROWS[8] = {
    {},
    {{1, ALL_BUT_VOWEL_STEMS}},
    {{2, ALL_BUT_VOWEL_STEMS}},
    {{1, "bhmny"}, {3, "EQRTWacdefgqrstvwxz"}},
    {{2, "bhmny"}, {3, "t"}, {4, "EQRTWacdefgqrsvwxz"}},
    {{4, "t"}, {5, "EQRTWacdefgqrsvwxz"}},
    {{1, "&BCIJKLMNVXYZ"}, {5, "t"}, {6, "RTacdefgqrsvwxz"}},
    {{1, "&BCIJKLMNVXYZ"}, {5, "t"}, {6, "RTacdefgqsvwxz"}, {7, "r"}},
};

}  // namespace

// The drawer adds 100 times the variant to the key code: 'r' (114) has variant 1 in row 2 and is
// drawn as glyph 214. Row 9 is no glyph variant but sorts the vowels into the classes 1, 2 and 3
// by which the rows for a syllable are picked.
std::int32_t hangul_variant(std::int32_t row, std::int32_t c) {
  if (c < 32 || c > 126 || row < 1 || row > 9) return 0;
  if (row == 9) {
    if (std::string_view("bhmny").find(static_cast<char>(c)) != std::string_view::npos) return 2;
    if (std::string_view("ADFGHSU").find(static_cast<char>(c)) != std::string_view::npos) return 3;
    return c >= 33 ? 1 : 0;
  }
  for (const VariantRun& run : VARIANT_ROWS[row - 1])
    if (run.letters.find(static_cast<char>(c)) != std::string_view::npos) return run.variant;
  return 0;
}

// ---- The file ----

namespace {

constexpr std::int32_t FIELD = 8;  // characters of each integer field
// A point code has 19 bits: nine for x, nine for y and one for the pen flag.
constexpr std::int32_t HIGHEST_CODE = 1 << 19;  // point codes lie below
constexpr float WIDTH_REFERENCE = 50.0f;

// No points, no characters; the space keeps its 40 fiftieths.
void clear_to_empty_font(StrokeArrays& font) {
  // The height in metrics[1] stays 0, which the drawing code takes as a font that draws nothing.
  font = StrokeArrays{};
  font.widths[0] = 40;
  font.metrics[0] = WIDTH_REFERENCE;
}

// An integer field of a record: blanks alone read as 0; nothing but an
// optional sign and digits, surrounded by blanks, is a number.
std::optional<std::int64_t> field_value(std::string_view record, std::size_t column) {
  // A record that ends before the column reads as 0, so a header line holding only the filled flag
  // is valid and leaves height and baseline to be derived.
  if (column >= record.size()) return 0;
  return blank_padded_integer(record.substr(column, FIELD), FIELD);
}

// The records are views into `content` and live no longer than it does. A line end at the very end
// opens no further record, so "a\n" gives one and "a\n\n" gives two.
std::vector<std::string_view> records_of(std::string_view content) {
  std::vector<std::string_view> records;
  while (!content.empty()) {
    const std::size_t nl = content.find('\n');
    std::string_view r = content.substr(0, nl);
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    records.push_back(r);
    if (nl == std::string_view::npos) break;
    content.remove_prefix(nl + 1);
  }
  return records;
}

}  // namespace

// The parts follow each other as a header, points up to an end mark, index values up to an end
// mark, and widths up to the end of the file. All of it goes into a private copy that is handed
// over at the very end, so a refused file leaves `arrays` as they were.
bool read_stroke_font(std::string_view content, StrokeArrays& arrays, std::string& message,
                      const std::function<void(std::int32_t)>& progress) {
  const std::vector<std::string_view> records = records_of(content);
  // The arrays hold thousands of values each, so the working copy lives on the heap and not on the
  // stack.
  auto made = std::make_unique<StrokeArrays>();
  StrokeArrays& font = *made;
  clear_to_empty_font(font);

  std::size_t at = 0;
  std::int32_t next_tenth = 1;
  const std::size_t total = records.size();
  // Progress is told once for each tenth reached, several at a time in a short file: of five
  // records the first already reports 10 and 20.
  auto next = [&](std::string_view& record) {
    if (at >= total) return false;
    record = records[at++];
    while (progress && next_tenth <= 10 && at * 10 >= next_tenth * total) progress(10 * next_tenth++);
    return true;
  };
  auto refuse = [&](const std::string& why) {
    message = why;
    return false;
  };
  // `at` has moved past the record just read, so it is that record's line number counted from 1.
  auto bad_record = [&] { return refuse("Bad number on font file line " + std::to_string(at)); };

  std::string_view record;
  // A file with nothing in it is an empty font.
  if (!next(record)) {
    // Handing over the cleared font matters here, since the strokes of the font loaded before
    // would otherwise remain.
    arrays = font;
    message.clear();
    return true;
  }
  std::int64_t header[3];
  for (int f = 0; f < 3; ++f) {
    const auto v = field_value(record, static_cast<std::size_t>(f * FIELD));
    if (!v) return bad_record();
    header[f] = *v;
  }
  if (header[1] < 0 || header[2] < 0 || header[1] >= HIGHEST_CODE || header[2] >= HIGHEST_CODE)
    return refuse("Font height or baseline out of range");
  font.filled_flag = header[0] == 1 ? 1 : 0;

  // One value a record up to the end mark; `take` refuses a value by returning false.
  auto read_to_end_mark = [&](const char* part, auto&& take) {
    // The end mark is looked for before `take` sees the value, so it does not run into the range
    // checks. A file that stops without it is refused.
    for (;;) {
      if (!next(record)) return refuse(std::string("Font file ends inside its ") + part);
      const auto v = field_value(record, 0);
      if (!v) return bad_record();
      if (*v == STROKE_END_MARK) return true;
      if (!take(*v)) return false;
    }
  };

  std::int32_t points = 0;
  if (!read_to_end_mark("points", [&](std::int64_t v) {
        // One slot of the arrays is kept free, so 8499 points are the most a file may have.
        if (points == STROKE_POINTS - 1) return refuse("Font file has more than 8499 points");
        if (v < 0 || v >= HIGHEST_CODE) return refuse("Bad point code on line " + std::to_string(at));
        font.point_codes[points++] = static_cast<std::int32_t>(v);
        return true;
      }))
    return false;
  font.point_count = points;

  std::int32_t index_values = 0;
  if (!read_to_end_mark("index", [&](std::int64_t v) {
        if (v < INT32_MIN || v > INT32_MAX) return bad_record();
        if (index_values < STROKE_INDEX_VALUES) font.char_index[index_values] = static_cast<std::int32_t>(v);
        ++index_values;  // values past the array are read and ignored
        return true;
      }))
    return false;
  // Below the full array size an odd count means a first point is missing. Once the array is full
  // the extra values do not matter, so their number is not checked.
  if (index_values < STROKE_INDEX_VALUES && index_values % 2 != 0) return refuse("Font index ends inside a pair");
  // A pair is (point count, first point counted from 1) and has to lie within the points read.
  // With 10 points, first 8 allows a count of 3 (points 8, 9 and 10) and refuses 4. The count is
  // compared with a difference because a sum of two large file values could overflow. A count of 0
  // passes with any first point.
  for (std::int32_t i = 0; i + 1 < std::min(index_values, STROKE_INDEX_VALUES); i += 2) {
    const std::int32_t count = font.char_index[i], first = font.char_index[i + 1];
    if (count < 0 || (count > 0 && (first < 1 || first > points || count > points - first + 1)))
      return refuse("Character " + std::to_string(32 + i / 2) + " outside the points");
  }

  // The first width belongs to the space and comes in fiftieths of the height; a file without
  // widths keeps the 40 set at the start. Widths beyond the array are still checked as numbers but
  // not kept.
  for (std::int32_t w = 0; next(record); ++w) {
    const auto v = field_value(record, 0);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return bad_record();
    if (w < STROKE_WIDTHS) font.widths[w] = static_cast<std::int32_t>(*v);
  }

  std::int32_t h = 0;
  // Code 272394 is 10 + 512 * 20 + 262144 and comes apart as x 10, y 20 and pen flag 1. Unused
  // slots are 0 and decode to 0, so they do not raise the greatest y.
  for (std::int32_t k = 0; k < STROKE_POINTS; ++k) {
    const std::int32_t code = font.point_codes[k];
    font.stroke_x[k] = static_cast<std::int16_t>(code & 511);
    font.stroke_y[k] = static_cast<std::int16_t>((code >> 9) & 511);
    font.pen_flag[k] = static_cast<std::int16_t>((code >> 18) & 1);
    h = std::max<std::int32_t>(h, font.stroke_y[k]);
  }
  // The header height counts from the bottom of the grid and 0 asks for the greatest y instead; a
  // baseline of 0 asks for two sevenths of that height. With a greatest y of 70 and a header of
  // zeros, d is 20 and the height above the baseline is 50.
  if (header[1] != 0) h = static_cast<std::int32_t>(header[1]);
  std::int32_t d = 2 * h / 7;
  if (header[2] != 0) d = static_cast<std::int32_t>(header[2]);
  h -= d;
  // The drawing code divides by this height, so a font with points must have a positive one.
  // Without points 0 is allowed and stands for an empty font.
  if (h <= 0 && points > 0) return refuse("Font height not above its baseline");
  font.metrics[1] = static_cast<float>(std::max(h, 0));
  font.metrics[2] = static_cast<float>(d);
  // The space goes from fiftieths to grid units like the other widths: 40 at height 100 becomes
  // 80. This needs the final h, after the baseline has been taken off.
  font.widths[0] = static_cast<std::int32_t>(static_cast<double>(font.widths[0]) * std::max(h, 0) * 0.02);

  arrays = font;
  message.clear();
  return true;
}

std::string write_stroke_font(const StrokeArrays& arrays) {
  std::string out;
  char field[32];
  auto put = [&](std::int64_t v) {
    std::snprintf(field, sizeof field, "%8lld", static_cast<long long>(v));
    out += field;
  };
  // The arrays hold the height above the baseline, the file wants the full one, so d is added back
  // for the second header field.
  const auto h = static_cast<std::int64_t>(arrays.metrics[1]);
  const auto d = static_cast<std::int64_t>(arrays.metrics[2]);
  put(arrays.filled_flag);
  put(h + d);
  put(d);
  out += '\n';
  // The same limit as in the reader, so that a file written here is not refused for its number of
  // points.
  const std::int32_t points = std::clamp(arrays.point_count, 0, STROKE_POINTS - 1);
  for (std::int32_t k = 0; k < points; ++k) {
    put(arrays.stroke_x[k] + 512 * arrays.stroke_y[k] + 262144 * arrays.pen_flag[k]);
    out += '\n';
  }
  put(STROKE_END_MARK);
  out += '\n';
  // Pairs without points are dropped from the end only. Those between used characters have to
  // stay, because a pair's place in the index gives its character code.
  std::int32_t pairs = STROKE_INDEX_VALUES / 2;
  while (pairs > 0 && arrays.char_index[2 * pairs - 2] == 0) --pairs;
  for (std::int32_t i = 0; i < 2 * pairs; ++i) {
    put(arrays.char_index[i]);
    out += '\n';
  }
  put(STROKE_END_MARK);
  out += '\n';
  // Zero widths at the end are dropped, but at least the space is written, so its width does not
  // fall back to 40 when the file is read.
  std::int32_t widths = STROKE_WIDTHS;
  while (widths > 1 && arrays.widths[widths - 1] == 0) --widths;
  for (std::int32_t w = 0; w < widths; ++w) {
    // The space goes back in fiftieths of the height.
    const std::int64_t v =
        w == 0 && h > 0 ? std::llround(arrays.widths[0] * 50.0 / static_cast<double>(h)) : arrays.widths[w];
    put(v);
    out += '\n';
  }
  return out;
}

StrokeFontView view_of(const StrokeArrays& arrays) {
  // The view points into `arrays` and copies nothing, so it must not outlive them, and a later
  // load changes what it shows. The clamp keeps the spans inside the arrays whatever point_count
  // says.
  const std::size_t points = static_cast<std::size_t>(std::clamp(arrays.point_count, 0, STROKE_POINTS));
  StrokeFontView v;
  v.x = std::span<const std::int16_t>(arrays.stroke_x, points);
  v.y = std::span<const std::int16_t>(arrays.stroke_y, points);
  v.pen = std::span<const std::int16_t>(arrays.pen_flag, points);
  v.index = arrays.char_index;
  v.widths = arrays.widths;
  v.height = arrays.metrics[1];
  v.descent = arrays.metrics[2];
  v.last_code = 32 + STROKE_WIDTHS - 1;
  return v;
}

// ---- Loading ----

namespace {

constexpr std::int32_t LOAD_MODE = -1;

void load_stroke_font(std::int32_t& status) {
  status = 0;
  stroke_font_load_message.clear();
  std::string name(font_file_name.text, sizeof font_file_name.text);
  name.resize(name.find_last_not_of(' ') == std::string::npos ? 0 : name.find_last_not_of(' ') + 1);
  const std::string path = name + ".fnt";
  std::error_code ec;
  // Status stays 0 here, so enter_font lists the name like any font; its texts draw no strokes.
  if (!std::filesystem::exists(path, ec)) {
    // No such file: an empty font under its name.
    clear_to_empty_font(stroke_arrays);
    return;
  }
  // The word in the file name is enough to mark table font 1 as Korean, whatever its table line
  // said. stroke_file_font looks at this kind when it draws.
  if (name.find("hangul") != std::string::npos) TXTMOD.font_kind[0] = 1;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // Streaming from an empty buffer inserts no character and sets the fail bit, so an empty file
  // looks like a read error here. The size test tells the two apart.
  if (!in || !(content << in.rdbuf())) {
    // An empty file reads as nothing at all, which is still an empty font.
    if (in && std::filesystem::file_size(path, ec) == 0) {
      clear_to_empty_font(stroke_arrays);
      return;
    }
    status = 1;
    stroke_font_load_message = "Font file cannot be read";
    return;
  }
  // At start-up the flag is still 0 and the file is read without a word on the screen.
  const bool user_load = font_table_built == 1;
  std::function<void(std::int32_t)> progress;
  if (user_load) {
    Prompt36 loading("Loading User-Defined Font");
    ig01(MESSAGE_AREA, loading);
    progress = [](std::int32_t percent) {
      std::string text = std::to_string(percent);
      // Padding to three characters keeps the words after the number in the same columns from 10
      // to 100.
      text.resize(3, ' ');
      Prompt36 line(text + " Percent Complete");
      ig01(QUESTION_AREA, line);
    };
  }
  // On refusal the arrays keep the font loaded before, and the message has been set by
  // read_stroke_font.
  if (!read_stroke_font(content.str(), stroke_arrays, stroke_font_load_message, progress)) status = 1;
}

}  // namespace

// Loads with mode -1, otherwise draws with the loaded arrays; `status` is written by a load only.
// The drawing style is mode - 4.
void stroke_file_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                      float angle, std::int32_t mode, std::int32_t& status, std::int32_t justification) {
  if (mode == LOAD_MODE) {
    load_stroke_font(status);
    return;
  }
  StrokeFontView font = view_of(stroke_arrays);
  // Kind 101 is the filled twin of a Korean font. Index 11 is the first table font, since the
  // built-in ones take 0 to 10.
  font.korean = (TXTMOD.font_kind[0] == 1 || TXTMOD.font_kind[0] == 101) && CMDSTA.font_index >= 11;
  draw_stroke_font_text(origin, height, count, text, start, angle, mode - 4, justification, font);
}

// ---- Drawing ----

namespace {

constexpr unsigned char LINE_BREAK = 127;
constexpr std::int32_t SCREEN_OUTPUT = 1;
constexpr std::int32_t DEVICE_OUTPUT = 2;
enum AreaCode : std::int32_t { AREA_BEGIN = 1000, AREA_NEXT_CONTOUR = 1001, AREA_FILL = 1002 };
constexpr std::int32_t GERBER_APERTURE_CODE = 90;  // select an aperture of the size in x

// How filled characters reach the output.
enum class FillRoad {
  OUTLINE,  // outline only
  AREAS_BY_MASK,  // PostScript and CGM: areas closed where the contour fill mask says
  AREAS_BY_CONTOUR,  // MIF and the plot routine: one area per character
  HATCH,  // outline and 45-degree hatch lines
};

FillRoad fill_road(std::int32_t style) {
  // On the screen filled text also gets OUTLINE here; its inside is filled by the screen_fill
  // branch of TextPen::glyph.
  if (style != STYLE_FILLED || CMDSTA.output_target != DEVICE_OUTPUT) return FillRoad::OUTLINE;
  switch (SYSMOD.device) {
    case DEVICE_POSTSCRIPT:
    case DEVICE_CGM: return FillRoad::AREAS_BY_MASK;
    case DEVICE_MIF: return FillRoad::AREAS_BY_CONTOUR;
    case DEVICE_PLOT: return ICNTL.plot_area_fills != 0 ? FillRoad::HATCH : FillRoad::AREAS_BY_CONTOUR;
    default: return FillRoad::HATCH;
  }
}

using ModelPoint = std::array<float, 2>;

constexpr std::size_t MOST_CROSSINGS = 50;  // per hatch line
constexpr std::int64_t MOST_SPANS = 62 * 1024;  // 1,024 flushes of 62 spans
constexpr double MOST_HATCH_LINES = 100000.0;  // finer hatching than this is not drawn

}  // namespace

// Hatches the inside of all contours together, by the even-odd rule: the crossings of a hatch line
// are sorted along it and joined in pairs, so a line through a ring with crossings 1 to 4 gives
// the spans 1-2 and 3-4 and leaves the hole open. A contour is taken as it stands: no edge is
// added from its last point back to its first.
std::vector<std::array<float, 4>> hatch_spans(const std::vector<std::vector<std::array<float, 2>>>& contours,
                                              float spacing, float margin) {
  std::vector<std::array<float, 4>> spans;
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (const auto& contour : contours)
    for (const ModelPoint& p : contour)
      for (int i = 0; i < 2; ++i) {
        lo[i] = std::min(lo[i], p[i]);
        hi[i] = std::max(hi[i], p[i]);
      }
  // Written as a negation, the test also turns away a spacing that is not a number. The second
  // part is true when there were no points at all.
  if (!(spacing > 0.0f) || lo[0] > hi[0]) return spans;
  for (int i = 0; i < 2; ++i) {
    lo[i] -= margin;
    hi[i] += margin;
  }
  // Lines x - y = c, one spacing apart across the 45-degree direction.
  const double step = static_cast<double>(spacing) * std::numbers::sqrt2;
  const double c_first = static_cast<double>(lo[0]) - hi[1], c_last = static_cast<double>(hi[0]) - lo[1];
  // Tested before the loop starts, so a tiny spacing costs no time. The character then has no
  // hatch.
  if ((c_last - c_first) / step > MOST_HATCH_LINES) return spans;
  bool forward = true;
  // A line that only grazes the far corner of the box gives nothing.
  const double c_end = c_last - step * 1e-3;
  // Every other line runs the opposite way, so the pen goes back and forth and needs no long
  // return move after each line.
  for (double c = c_first + step; c < c_end; c += step, forward = !forward) {
    std::vector<ModelPoint> crossings;
    for (const auto& contour : contours) {
      for (std::size_t k = 0; k + 1 < contour.size() && crossings.size() < MOST_CROSSINGS; ++k) {
        const ModelPoint& a = contour[k];
        const ModelPoint& b = contour[k + 1];
        const double fa = static_cast<double>(a[0]) - a[1] - c, fb = static_cast<double>(b[0]) - b[1] - c;
        // Half-open on each edge: a line through a shared vertex counts it once
        // when the contour passes through, never once when it only touches.
        if ((fa > 0) == (fb > 0)) continue;
        // Just one of fa and fb is above 0 at this point, so their difference is not 0 and t lies
        // between 0 and 1.
        const double t = fa / (fa - fb);
        crossings.push_back(
            {static_cast<float>(a[0] + t * (b[0] - a[0])), static_cast<float>(a[1] + t * (b[1] - a[1]))});
      }
    }
    // A closed contour is crossed an even number of times and the limit of 50 is even, so an odd
    // count comes from a contour left open. Its unpaired crossing is dropped.
    if (crossings.size() % 2 != 0) crossings.pop_back();
    // Along a line of constant x - y the sum x + y grows steadily, so it serves as the position on
    // the line.
    std::sort(crossings.begin(), crossings.end(), [forward](const ModelPoint& p, const ModelPoint& q) {
      return forward ? p[0] + p[1] < q[0] + q[1] : p[0] + p[1] > q[0] + q[1];
    });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      if (static_cast<std::int64_t>(spans.size()) >= MOST_SPANS) return spans;
      spans.push_back({crossings[i][0], crossings[i][1], crossings[i + 1][0], crossings[i + 1][1]});
    }
  }
  return spans;
}

namespace {

// The hatch spacing in model units on the device being plotted, and the
// Gerber aperture the hatch draws with (0 on other devices).
struct HatchPen {
  float spacing = 0.0f;
  float aperture = 0.0f;
};

// The pen width is divided by the display scale to become a distance in the model: at twice the
// scale the lines lie half as far apart there. The sign of the scale is dropped because a spacing
// has to be positive.
HatchPen hatch_pen(std::int32_t device) {
  const float scale = std::abs(display_scale());
  HatchPen pen;
  if (device == DEVICE_DISPLAY_LIST || device == DEVICE_DISPLAY_LIST_2) {
    pen.spacing = 0.009f * CMDSTA.units_scale / scale;
  } else if (device == DEVICE_GERBER) {
    pen.spacing = 0.9f * stroked_fill_pen_width(device) / scale;
    pen.aperture = stroked_fill_pen_width(device) * CMDSTA.units_scale;
  } else {
    pen.spacing = stroked_fill_pen_width(device) * CMDSTA.units_scale / scale;
  }
  return pen;
}

// What every character of one text shares.
struct TextPen {
  // A reference, so the view has to live as long as the pen.
  const StrokeFontView& font;
  float cos_a = 1, sin_a = 0;  // baseline direction
  float scale_x = 0, scale_y = 0;  // grid units to model units
  float z = 0;
  FillRoad road = FillRoad::OUTLINE;
  std::int32_t device = 0;
  bool screen_fill = false;  // filled characters on the screen: their contours are filled in window pixels

  void area_code(std::int32_t code) const { send_device_code(device, 0.0f, 0.0f, code); }

  // The 45-degree hatch of one character, drawn as move-draw pairs.
  void hatch(const std::vector<std::vector<ModelPoint>>& contours) const {
    const HatchPen h = hatch_pen(device);
    // The aperture is selected before the first span, since the spans are drawn with it.
    if (h.aperture > 0.0f) send_device_code(device, h.aperture, 0.0f, GERBER_APERTURE_CODE);
    for (const std::array<float, 4>& span : hatch_spans(contours, h.spacing, 0.2f * CMDSTA.units_scale)) {
      const float from[3] = {span[0], span[1], z}, to[3] = {span[2], span[3], z};
      // The pen goes up for each span, which makes its first point a move. Without that the gap
      // between two spans would be drawn as well.
      DSPSTA.pen_down = 0;
      draw_to_point_clipped(from);
      draw_to_point_clipped(to);
    }
  }

  // The points of glyph `code` with its grid origin at `at`.
  void glyph(std::int32_t code, const float (&at)[2]) const {
    if (code < 32 || code > font.last_code) return;
    // The shortest of the three spans is passed as the number of points, so that a run does not
    // depend on the other two being longer.
    const GlyphRun run = glyph_run(font.index, code, std::min({font.x.size(), font.y.size(), font.pen.size()}));
    if (run.count == 0) return;
    const std::int32_t n = run.count;
    const std::uint16_t mask = contour_fill_mask(code);
    std::int32_t contour = 0;
    std::vector<std::int32_t> fill_counts, fill_points;
    std::vector<std::vector<ModelPoint>> hatch_contours;
    for (std::int32_t j = 0; j < n; ++j) {
      const std::size_t k = run.first + static_cast<std::size_t>(j);
      // The first point opens a contour even when its pen flag is 0, so the lists of counts and
      // contours have an entry before a point is added.
      if (j == 0 || font.pen[k] != 0) {
        if (screen_fill) fill_counts.push_back(0);
        if (road == FillRoad::HATCH) hatch_contours.emplace_back();
        if (road == FillRoad::AREAS_BY_MASK || road == FillRoad::AREAS_BY_CONTOUR) {
          if (j == 0) {
            area_code(AREA_BEGIN);
          } else if (road == FillRoad::AREAS_BY_MASK && contour <= 16 && ((mask >> (contour - 1)) & 1u) != 0) {
            area_code(AREA_FILL);
            area_code(AREA_BEGIN);
          } else {
            area_code(AREA_NEXT_CONTOUR);
          }
        }
        ++contour;
        DSPSTA.pen_down = 0;
      }
      const float xs = static_cast<float>(font.x[k]) * scale_x;
      // Subtracting the descent puts the baseline at 0: with a descent of 20 a point at y 20 lies
      // on it and one at y 5 below it.
      const float ys = (static_cast<float>(font.y[k]) - font.descent) * scale_y;
      // The scaled point is turned by the text angle about the glyph's own origin and then moved
      // to its place.
      const float point[3] = {at[0] + xs * cos_a - ys * sin_a, at[1] + xs * sin_a + ys * cos_a, z};
      draw_to_point_listed(point);
      if (road == FillRoad::HATCH) hatch_contours.back().push_back({point[0], point[1]});
      if (screen_fill) {
        float pixel[2];
        // The window polygon is made from the very point the outline used, so fill and outline
        // agree.
        entity_pixel(point, pixel);
        const std::array<std::int32_t, 2> w = window_fill_point(pixel, VIEWST.window_height);
        fill_points.insert(fill_points.end(), w.begin(), w.end());
        ++fill_counts.back();
      }
    }
    // The loop closes an area only when a further contour begins, so the last one is filled here.
    if (road == FillRoad::AREAS_BY_MASK || road == FillRoad::AREAS_BY_CONTOUR) area_code(AREA_FILL);
    if (road == FillRoad::HATCH) hatch(hatch_contours);
    if (!fill_counts.empty()) {
      // The outline still waiting in the buffer is sent first, so that the output keeps its order.
      flush_screen_polyline();
      fill_polygons(static_cast<std::int32_t>(fill_counts.size()), fill_counts.data(), fill_points.data());
    }
  }
};

void move_along(float (&at)[2], float distance, float cos_a, float sin_a) {
  at[0] += distance * cos_a;
  at[1] += distance * sin_a;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    // A text without a break gives one line, and two breaks in a row give an empty one that still
    // takes its line space.
    const std::size_t brk = text.find(static_cast<char>(LINE_BREAK));
    lines.push_back(text.substr(0, brk));
    if (brk == std::string_view::npos) return lines;
    text.remove_prefix(brk + 1);
  }
}

// Through unsigned char, codes above 127 stay positive where plain char is signed and can be used
// for table places.
std::int32_t code_of(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::array<std::int32_t, 2> window_fill_point(const float (&pixel)[2], std::int32_t window_height) {
  // The value is limited before the conversion, because turning a float that is out of range into
  // an integer is undefined.
  auto rounded = [](float v) { return static_cast<std::int32_t>(std::clamp(v + 0.5f, -32000.0f, 32000.0f)); };
  // The y axis is turned over: in a window 600 high the pixel (10.4, 20.6) is rounded to 10 and 21
  // and becomes (10, 577). The 64-bit difference cannot overflow before it is limited.
  const std::int64_t y = static_cast<std::int64_t>(window_height) - rounded(pixel[1]) - 2;
  return {rounded(pixel[0]), static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -32000, 32000))};
}

// The width comes in text heights, so the caller multiplies it by the height. Two characters 40
// wide in a font 50 high with aspect 1 and delta 1.25 give 80 / 50 + 0.25 = 1.85: the gap of delta
// - 1 stands between characters, not after the last. A character without a width in the font still
// counts its gap.
float stroke_line_width(const StrokeFontView& font, std::string_view line, float delta, float aspect) {
  if (line.empty()) return 0.0f;
  float sum = 0.0f;
  for (const char ch : line) {
    const std::int32_t c = code_of(ch);
    if (c >= 32 && c <= font.last_code && static_cast<std::size_t>(c - 32) < font.widths.size())
      sum += static_cast<float>(font.widths[static_cast<std::size_t>(c - 32)]);
  }
  const float widths = font.height > 0.0f ? sum / font.height * aspect : 0.0f;
  return widths + (delta - 1.0f) * static_cast<float>(line.size() - 1);
}

void draw_stroke_font_text(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                           float angle, std::int32_t style, std::int32_t justification, const StrokeFontView& font) {
  if (count < 1 || text == nullptr || origin == nullptr || start < 1) return;
  // `start` counts from 1, and the caller must supply `count` readable characters from there on.
  // No terminating zero is looked for.
  const std::string_view all(text + (start - 1), static_cast<std::size_t>(count));
  // The weight stays 0 in ENTHDR after the call.
  if (style == STYLE_FILLED) ENTHDR.weight = 0;
  const bool screen = CMDSTA.output_target == SCREEN_OUTPUT;
  if (screen) {
    flush_screen_polyline();
    set_screen_width();
  }
  const float delta = CMDSTA.char_ratios[0];
  const float aspect = CMDSTA.char_ratios[1];
  const float downspace = CMDSTA.char_ratios[2];

  TextPen pen{font};
  pen.cos_a = std::cos(angle);
  pen.sin_a = std::sin(angle);
  // A font without height (an empty font) draws nothing and only advances.
  pen.scale_x = font.height > 0.0f ? height * aspect / font.height : 0.0f;
  pen.scale_y = font.height > 0.0f ? height / font.height : 0.0f;
  pen.z = CMDSTA.work_depth;
  pen.road = fill_road(style);
  pen.device = SYSMOD.device;
  // During an extents pass the points still go out, but no polygon is filled.
  pen.screen_fill = style == STYLE_FILLED && screen && DSPSTA.extents_pass == 0;

  const std::vector<std::string_view> lines = lines_of(all);
  // A Korean line is as wide as its cells, one height for the last and delta * aspect for each one
  // before: three cells at delta 1.2 and aspect 1 give 2 * 1.2 + 1 = 3.4 heights.
  auto line_width = [&](std::string_view line) {
    if (!font.korean) return stroke_line_width(font, line, delta, aspect);
    const std::int32_t cells = compose_hangul_syllables(static_cast<std::int32_t>(line.size()), line, 1).cells;
    return cells > 0 ? static_cast<float>(cells - 1) * delta * aspect + 1.0f : 0.0f;
  };
  auto justified = [&](const float(&line_start)[2], float width) {
    float at[2] = {line_start[0], line_start[1]};
    // Value 1 moves the start back by half the width, any other value but 0 by the whole width,
    // along the baseline and so correctly for turned text.
    if (justification != 0) move_along(at, -height * (justification == 1 ? width / 2.0f : width), pen.cos_a, pen.sin_a);
    return std::array<float, 2>{at[0], at[1]};
  };
  float line_start[2] = {origin[0], origin[1]};
  auto next_line = [&] {
    // The step goes at a right angle to the baseline, straight down at angle 0. It starts from the
    // unjustified line start, so the width of one line does not shift the next.
    line_start[0] += downspace * height * pen.sin_a;
    line_start[1] -= downspace * height * pen.cos_a;
  };

  if (SYSMOD.greek_text != 0) {
    // Greeked: one dashed line along each text line.
    if (screen) set_line_style(PEN_DASH);
    for (const std::string_view line : lines) {
      const float width = line_width(line);
      const std::array<float, 2> a = justified(line_start, width);
      const float from[3] = {a[0], a[1], pen.z};
      const float to[3] = {a[0] + width * height * pen.cos_a, a[1] + width * height * pen.sin_a, pen.z};
      DSPSTA.pen_down = 0;
      draw_to_point_listed(from);
      draw_to_point_listed(to);
      next_line();
    }
    if (screen) {
      flush_screen_polyline();
      // The solid style is set again only after the flush, because the dashed lines may still be
      // waiting in the buffer.
      set_line_style(PEN_SOLID);
    }
    return;
  }

  // Kept from character to character and across lines: a letter standing alone is drawn in the row
  // of the syllable before it, or in row 1, the plain glyphs, when there was none.
  std::int32_t row = 1;  // Korean: the variant row last used
  for (const std::string_view line : lines) {
    const std::array<float, 2> a = justified(line_start, line_width(line));
    float at[2] = {a[0], a[1]};
    if (font.korean) {
      const std::string composed = compose_hangul_syllables(static_cast<std::int32_t>(line.size()), line, 1).output;
      const std::size_t n = composed.size();
      auto variant_glyph = [&](std::int32_t r, std::int32_t c) { pen.glyph(c + 100 * hangul_variant(r, c), at); };
      for (std::size_t j = 0; j < n;) {
        const std::int32_t c = code_of(composed[j]);
        if (c == '|') {
          ++j;
          continue;
        }
        std::size_t k = j + 1;
        while (k < n && composed[k] == '|') ++k;
        // Marks behind a letter, with something after them, tell a syllable from a single letter.
        // "r|k" is an initial with a vowel, "r|k|s" has a final too.
        if (k > j + 1 && k < n) {
          // A syllable: initial, marks, vowel, and a final after more marks.
          const std::int32_t vowel = code_of(composed[k]);
          std::int32_t v = hangul_variant(9, vowel);
          if (v < 1 || v > 3) v = 1;
          std::size_t m = k + 1;
          while (m < n && composed[m] == '|') ++m;
          const bool has_final = m > k + 1 && m < n;
          // The initial's shape depends on the vowel class and on whether a final needs room
          // below. For "r|k" the class is 1, giving row 2 and glyphs 214 and 207; with the final
          // 's' row 3 gives 314 and 307, and the final itself comes from row 7 as 715.
          const std::int32_t initial_row = has_final ? (v == 1 ? 3 : v == 2 ? 5 : 6) : (v == 1 ? 2 : v == 2 ? 4 : 6);
          const std::int32_t vowel_row = v == 3 ? (has_final ? 3 : 2) : initial_row;
          variant_glyph(initial_row, c);
          variant_glyph(vowel_row, vowel);
          row = vowel_row;
          if (has_final) {
            row = v == 2 ? 8 : 7;
            variant_glyph(row, code_of(composed[m]));
          }
          j = has_final ? m + 1 : k + 1;
        } else {
          variant_glyph(row, c);
          j = k;
        }
        // All parts of a syllable are drawn at the same origin, since their place in the cell is
        // part of the glyph variant. Only then does the position move on by one cell.
        move_along(at, height * delta * aspect, pen.cos_a, pen.sin_a);
      }
    } else {
      for (const char ch : line) {
        const std::int32_t c = code_of(ch);
        // The same terms as in stroke_line_width, with the gap added after the last character too.
        // The two have to stay alike, or centred and right-justified text would miss its mark.
        float advance = delta - 1.0f;
        if (c >= 32) {
          // The space is not drawn and only advances. Codes below 32 have no width and move by
          // delta - 1 alone.
          if (c > 32) pen.glyph(c, at);
          if (c <= font.last_code && static_cast<std::size_t>(c - 32) < font.widths.size() && font.height > 0.0f)
            advance += static_cast<float>(font.widths[static_cast<std::size_t>(c - 32)]) / font.height * aspect;
        }
        move_along(at, height * advance, pen.cos_a, pen.sin_a);
      }
    }
    next_line();
  }
}

// ---- The drawers ----

namespace {

constexpr std::int32_t PS_HELVETICA_BOLD = 5;  // the fonts' numbers in a PostScript page
constexpr std::int32_t PS_HELVETICA_REGULAR = 6;

void postscript_outline_text(const float* origin, float height, std::int32_t count, const char* text,
                             std::int32_t start, float angle, std::int32_t font, std::int32_t justification,
                             const StrokeFontView& f, std::int32_t font_number) {
  // The tables refer to the spans of the view, which remain valid because the Helvetica data is
  // unpacked into static storage.
  const PsGlyphTables tables{f.x, f.y, f.pen, f.index, f.widths, f.descent};
  write_ps_metric_font(origin, height, count, text, start, angle, font, justification, tables, font_number);
}

}  // namespace

void draw_helvetica_bold_text(const float* origin, float height, std::int32_t count, const char* text,
                              std::int32_t start, float angle, std::int32_t font, std::int32_t justification) {
  if (text_as_postscript_font())
    return postscript_outline_text(origin, height, count, text, start, angle, font, justification, helvetica_font(true),
                                   PS_HELVETICA_BOLD);
  draw_stroke_font_text(origin, height, count, text, start, angle, font, justification, helvetica_font(true));
}

void draw_helvetica_regular_text(const float* origin, float height, std::int32_t count, const char* text,
                                 std::int32_t start, float angle, std::int32_t font, std::int32_t justification) {
  // The regular font's numbers lie two above those of the bold one, so taking 2 off gives the same
  // outline and filled styles.
  if (text_as_postscript_font())
    return postscript_outline_text(origin, height, count, text, start, angle, font - 2, justification,
                                   helvetica_font(false), PS_HELVETICA_REGULAR);
  draw_stroke_font_text(origin, height, count, text, start, angle, font - 2, justification, helvetica_font(false));
}

namespace {

// A built-in font unpacked into the drawer's array form.
struct UnpackedFont {
  std::vector<std::int16_t> x, y, pen;
  std::vector<std::int32_t> index, widths;
};

// Code 37908 is 2 * 10 + 256 * 20 + 32768 and gives x 10, y 20 and contour start 1. Bits 0 and 7
// are not used.
UnpackedFont unpack(const PackedStrokeFont& packed) {
  UnpackedFont u;
  for (const std::uint16_t code : packed.points) {
    u.x.push_back(static_cast<std::int16_t>((code >> 1) & 63));
    u.y.push_back(static_cast<std::int16_t>((code >> 8) & 127));
    u.pen.push_back(static_cast<std::int16_t>((code >> 15) & 1));
  }
  u.index.assign(packed.index.begin(), packed.index.end());
  u.widths.assign(packed.widths.begin(), packed.widths.end());
  return u;
}

constexpr std::int32_t HELVETICA_LAST_CODE = 130;
// Grid units above the baseline and below it, with the meaning that metrics[1] and metrics[2] have
// for a loaded font.
constexpr float HELVETICA_HEIGHT = 50.0f;
constexpr float HELVETICA_DESCENT = 20.0f;

}  // namespace

// The spans of the view point into the static fonts below, so the result may be kept for the rest
// of the program.
StrokeFontView helvetica_font(bool bold) {
  // Unpacked once, on first use.
  static const UnpackedFont bold_font = unpack(helvetica_bold_data());
  static const UnpackedFont regular_font = unpack(helvetica_regular_data());
  const UnpackedFont& u = bold ? bold_font : regular_font;
  StrokeFontView v;
  v.x = u.x;
  v.y = u.y;
  v.pen = u.pen;
  v.index = u.index;
  v.widths = u.widths;
  v.height = HELVETICA_HEIGHT;
  v.descent = HELVETICA_DESCENT;
  v.last_code = HELVETICA_LAST_CODE;
  return v;
}
