// Text in PostScript output: the built-in stroke and outline fonts as Type 3
// fonts defined inside the document (a dictionary per font, a procedure per
// glyph, each written once per document), the lines of a text shown with the
// prolog's justified-text procedures, and system faces as printer fonts.
//
//   flags and names   what is written already; glyph names
//   dictionaries      the Type 3 font dictionary
//   lines             the walk over a text's lines; escaping
//   writers           stroke fonts, outline fonts, device text
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/text_drawing.h"
#include "engine/views/block_viewst.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_services.h"
#include "output/postscript/postscript_output.h"

namespace {

// ---- flags and names -----------------------------------------------------------

constexpr std::int32_t FONT_SLOTS = 7;
constexpr std::int32_t GLYPHS = 100;  // codes 32 to 131
constexpr std::int32_t FIRST_CODE = 32;
// Splits a text into lines in for_each_piece. Its own glyph slot is marked as written from the
// start, so it gets no procedure.
constexpr unsigned char LINE_SEPARATOR = 127;
// Outline fonts only: the glyph's procedure is written but its Metrics width is not.
// write_ps_metric_font turns it into 1 before it returns.
constexpr std::int16_t GLYPH_WIDTH_PENDING = -1;

// Indexed by font number less one. This and glyph_written describe the document being written, so
// they must be reset for each new one; otherwise it would use fonts it does not define.
std::array<std::int16_t, FONT_SLOTS> dictionary_written{};
// By font, then by code less 32: 0 is not written, 1 is done, GLYPH_WIDTH_PENDING lies between the
// two.
std::array<std::array<std::int16_t, GLYPHS>, FONT_SLOTS> glyph_written{};

struct FontShape {
  std::int32_t grid;  // grid units per text height
  std::array<std::int32_t, 4> box;  // FontBBox
  // Table y of the baseline, subtracted so that the glyph origin lies on it: in font 1 a table y
  // of 0 becomes -3, the lower edge of its box. The outline writer takes the baseline from its
  // glyph tables instead.
  std::int32_t baseline;
  std::int32_t pen_up_above;  // stroke fonts: a pen code above it starts a stroke
};
// Row n - 1 belongs to font n. The stroke writer reaches rows for fonts 1 to 4, the outline writer
// uses fonts 5 and 6.
constexpr std::array<FontShape, 6> SHAPES = {{
    {10, {0, -3, 8, 10}, 3, 255},
    {15, {0, -4, 10, 15}, 4, 511},
    {6, {0, -2, 4, 6}, 2, 127},
    {26, {0, -8, 18, 26}, 8, 4095},
    {50, {0, -20, 50, 60}, 20, 0},
    {50, {0, -20, 50, 60}, 20, 0},
}};
constexpr std::int32_t OUTLINE_FONT_FIRST = 5;

// These names are the keys in CharProcs and Metrics, so they must agree with the font's Encoding:
// StandardEncoding plus the entries that write_ps_font_dictionary replaces at 94, 126, 129 and
// 130. A differing name would leave its glyph unfound when shown.
const char* glyph_name(std::int32_t code) {
  static constexpr const char* NAMES[] = {"space",      "exclam",
                                          "quotedbl",   "numbersign",
                                          "dollar",     "percent",
                                          "ampersand",  "quoteright",
                                          "parenleft",  "parenright",
                                          "asterisk",   "plus",
                                          "comma",      "hyphen",
                                          "period",     "slash",
                                          "zero",       "one",
                                          "two",        "three",
                                          "four",       "five",
                                          "six",        "seven",
                                          "eight",      "nine",
                                          "colon",      "semicolon",
                                          "less",       "equal",
                                          "greater",    "question",
                                          "at",         "A",
                                          "B",          "C",
                                          "D",          "E",
                                          "F",          "G",
                                          "H",          "I",
                                          "J",          "K",
                                          "L",          "M",
                                          "N",          "O",
                                          "P",          "Q",
                                          "R",          "S",
                                          "T",          "U",
                                          "V",          "W",
                                          "X",          "Y",
                                          "Z",          "bracketleft",
                                          "backslash",  "bracketright",
                                          "plusminus",  "underscore",
                                          "quoteleft",  "a",
                                          "b",          "c",
                                          "d",          "e",
                                          "f",          "g",
                                          "h",          "i",
                                          "j",          "k",
                                          "l",          "m",
                                          "n",          "o",
                                          "p",          "q",
                                          "r",          "s",
                                          "t",          "u",
                                          "v",          "w",
                                          "x",          "y",
                                          "z",          "braceleft",
                                          "bar",        "braceright",
                                          "degree",     ".notdef",
                                          ".notdef",    "diameter",
                                          "centerline", ".notdef"};
  static_assert(std::size(NAMES) == GLYPHS);
  return NAMES[std::clamp(code - FIRST_CODE, 0, GLYPHS - 1)];
}

// Glyph position (0-99) of a character; -1 past the last glyph.
std::int32_t glyph_of(unsigned char c) {
  // Codes below 32 count as the blank, which keeps the position from going negative. 'A' (65)
  // gives 33; 200 gives -1, which callers skip.
  const std::int32_t code = std::max<std::int32_t>(c, FIRST_CODE);
  return code - FIRST_CODE < GLYPHS ? code - FIRST_CODE : -1;
}

std::string fixed(double value, int width, int decimals) {
  char text[64];
  // The comparison also holds for minus zero, so the assignment drops its sign.
  if (value == 0.0) value = 0.0;  // no "-0.00" from a rotation of zero
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}
std::string right(std::int32_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

void line(std::string_view text) { put_ps_line(STRIDS.aux_stream, text); }

// The characters of a text: `count` from `first` (1-based).
std::string_view text_span(const char* text, std::int32_t first, std::int32_t count) {
  // Bad arguments give an empty text, for which no piece is written. The far end is not checked
  // here: the caller must supply first - 1 + count readable characters.
  if (text == nullptr || first < 1 || count < 1) return {};
  return {text + (first - 1), static_cast<std::size_t>(count)};
}

// ---- lines --------------------------------------------------------------------

// Calls piece(text of the piece, L) for every non-empty line of the text, L
// being the number of separators in front of it.
template <typename Piece>
void for_each_piece(std::string_view text, Piece piece) {
  // For "AB", two separators and "CD", the calls are ("AB", 0) and ("CD", 2): the empty line makes
  // no call but still moves the next one down.
  std::int32_t lines_down = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = static_cast<unsigned char>(text[i]) == LINE_SEPARATOR;
    if (separator) {
      if (i > from) piece(text.substr(from, i - from), lines_down);
      ++lines_down;
      from = i + 1;
    } else if (i + 1 == text.size()) {
      // The last line has no separator behind it, so the end of the text closes it. A text that
      // ends in a separator has already handed over its last piece.
      piece(text.substr(from), lines_down);
      ++lines_down;
    }
  }
}

// A PostScript matrix [a b c d tx ty]: the first pair is where the glyph's x axis goes, the second
// its y axis. The writers fill these four and placement adds the origin.
struct TextMatrix {
  float m[6];
};

// Applies the plot scale and offset, then turns inches into points. With scale 0.5, offset 1 and
// position 4 the result is (2 + 1) * 72 = 216.
TextMatrix placement(const float* position, TextMatrix m) {
  const float scale = CONREAL.real_params[0];
  m.m[4] = (scale * position[0] + CONREAL.real_params[1]) * 72.0f;
  m.m[5] = (scale * position[1] + CONREAL.real_params[2]) * 72.0f;
  return m;
}

// The three lines of each piece for the Type 3 fonts.
void write_font_pieces(std::string_view text, const TextMatrix& m, float width_factor, std::int32_t justification) {
  static constexpr const char* PROCEDURES[] = {"left", "center", "right"};
  // 0, 1 and 2 select left, center and right; other values take the nearer end.
  const char* procedure = PROCEDURES[std::clamp(justification, 0, 2)];
  for_each_piece(text, [&](std::string_view piece, std::int32_t lines_down) {
    std::string escaped;
    escape_ps_string(piece.data(), 1, static_cast<std::int32_t>(piece.size()), escaped);
    // The lines before the procedure name push its operands, so their order is part of the
    // agreement with the prolog. A spacing ratio of 1 gives 0.00 extra; with a line ratio of 1.5
    // the third line gets a drop of 3.00, not yet scaled to points.
    line(fixed(CMDSTA.char_ratios[0] - 1.0f, 5, 2) + " (" + escaped + ") " +
         fixed(static_cast<float>(lines_down) * CMDSTA.char_ratios[2], 5, 2));
    std::string matrix = " [";
    // The numbers are joined without a blank; the padding to ten columns is what separates them.
    for (float v : m.m) matrix += fixed(v, 10, 2);
    line(matrix + "] " + fixed(width_factor, 5, 2));
    line(procedure);
  });
}

std::string font_digit(std::int32_t n) { return std::to_string(n); }

// Glyph tables index a glyph's points; a count or first point outside them
// gives a glyph of no points.
struct GlyphPoints {
  std::int32_t first = 0;  // 0-based
  std::int32_t count = 0;
};
// The index holds a pair per glyph: the count, then the 1-based first point. Glyph 33 reads
// entries 66 and 67; a pair of 5 and 101 gives five points from 100.
GlyphPoints points_of(const PsGlyphTables& g, std::int32_t glyph) {
  const auto pair = static_cast<std::size_t>(2 * glyph);
  if (glyph < 0 || pair + 1 >= g.index.size()) return {};
  const std::int32_t count = g.index[pair], first = g.index[pair + 1] - 1;
  // The shortest of the three arrays sets the limit, since a point needs an entry in each.
  const auto points = static_cast<std::int32_t>(std::min({g.x.size(), g.y.size(), g.pen.size()}));
  // The subtraction comes after first is known to lie within the points, so this test cannot
  // overflow as first + count could.
  if (count < 1 || first < 0 || first >= points || count > points - first) return {};
  return {first, count};
}

// Lets the writers leave the font closed when a text brings no new glyph. Characters without a
// glyph position do not count as missing.
bool any_glyph_missing(std::string_view text, std::int32_t slot) {
  for (char c : text) {
    const std::int32_t g = glyph_of(static_cast<unsigned char>(c));
    if (g >= 0 && glyph_written[static_cast<std::size_t>(slot)][static_cast<std::size_t>(g)] == 0) return true;
  }
  return false;
}

// Grid units per point of text height: grid 10 at 20 points gives 0.5. A height of zero gives 0
// rather than a division by zero.
float width_factor(float grid, float s) { return s != 0.0f ? grid / s : 0.0f; }

// Font `n`'s dictionary, written the first time the document uses it.
void font_dictionary_once(std::int32_t n) {
  const auto slot = static_cast<std::size_t>(n - 1);
  // A second definition would replace OSFn with an empty CharProcs while the glyph flags still
  // said its glyphs were there.
  if (dictionary_written[slot] != 0) return;
  write_ps_font_dictionary(n);
  dictionary_written[slot] = 1;
}

// Opens font `n` and its procedures and writes the procedure of every glyph
// of `chars` the document has not had yet: `point(i)` is the line of point
// i, `close` ends a procedure, and the glyph's flag becomes `written`. The
// caller closes the font.
template <typename Point>
void write_missing_glyphs(std::string_view chars, std::int32_t n, const PsGlyphTables& glyphs, Point point,
                          std::string_view close, std::int16_t written) {
  const auto slot = static_cast<std::size_t>(n - 1);
  // The font stays open on the dictionary stack after this function, so that the outline writer
  // can add widths to the same font.
  line("OSF" + font_digit(n) + " begin");
  line(" CharProcs begin");
  for (char c : chars) {
    const std::int32_t g = glyph_of(static_cast<unsigned char>(c));
    // The flag is set inside the loop, so a letter repeated within the text gets one procedure.
    if (g < 0 || glyph_written[slot][static_cast<std::size_t>(g)] != 0) continue;
    line(std::string("  /") + glyph_name(g + FIRST_CODE) + " {");
    const GlyphPoints p = points_of(glyphs, g);
    // A glyph without points still gets a procedure holding just the closing line, so its name is
    // defined when the text is shown.
    for (std::int32_t k = p.first; k < p.first + p.count; ++k) line(point(static_cast<std::size_t>(k)));
    line(close);
    glyph_written[slot][static_cast<std::size_t>(g)] = written;
  }
  line(" end");
}

}  // namespace

void clear_ps_font_flags() {
  dictionary_written.fill(0);
  for (auto& font : glyph_written) {
    font.fill(0);
    // These codes are named .notdef. Marking them as written keeps a glyph procedure from
    // replacing the empty .notdef that the dictionary defines.
    for (const std::int32_t code : {127, 128, 131}) font[static_cast<std::size_t>(code - FIRST_CODE)] = 1;
  }
}

std::int32_t escape_ps_string(const char* source, std::int32_t first, std::int32_t count, std::string& out) {
  out.clear();
  for (char ch : text_span(source, first, count)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) continue;
    // Unescaped, a parenthesis could end or nest the string, and a backslash would start an
    // escape.
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > 127) {
      // Code 181 becomes \265. Writing all three digits keeps a digit that follows in the text
      // from being read as part of the code.
      out += '\\';
      out += static_cast<char>('0' + (c >> 6));
      out += static_cast<char>('0' + ((c >> 3) & 7));
      out += static_cast<char>('0' + (c & 7));
    } else {
      out += static_cast<char>(c);
    }
  }
  // Counts the escaped form: "(a)" returns 5.
  return static_cast<std::int32_t>(out.size());
}

void write_ps_line(const char* text, std::int32_t count) {
  // A null text or a count below 1 still writes an empty line.
  line(text == nullptr || count < 1 ? std::string_view() : std::string_view(text, static_cast<std::size_t>(count)));
}

void write_ps_font_dictionary(std::int32_t n) {
  if (n < 1 || n > static_cast<std::int32_t>(SHAPES.size())) return;
  const FontShape& shape = SHAPES[static_cast<std::size_t>(n - 1)];
  const std::string d = font_digit(n);
  const bool outline = n >= OUTLINE_FONT_FIRST;
  // Eight places hold the seven entries of an outline font and the FID that definefont adds. A
  // further entry needs a larger size for interpreters whose dictionaries do not grow.
  line("/OSF" + d + " 8 dict def");
  line("OSF" + d + " begin");
  line(" /FontType 3 def");
  // Scales a glyph as high as the grid to one unit, so the text matrix alone sets the size: grid
  // 10 gives 0.1000, grid 26 gives 0.0385.
  const std::string unit = fixed(1.0 / shape.grid, 6, 4);
  line(" /FontMatrix [" + unit + " 0 0 " + unit + " 0 0] def");
  std::string box = " /FontBBox [";
  for (std::int32_t v : shape.box) box += right(v, 4);
  line(box + "] def");
  line(" /Encoding 256 array def");
  // The entries are copied into the font's own array because StandardEncoding itself cannot be
  // altered.
  line(" StandardEncoding Encoding copy pop");
  line(" Encoding 94 /plusminus put");
  line(" Encoding 126 /degree put");
  line(" Encoding 129 /diameter put");
  line(" Encoding 130 /centerline put");
  // Codes past the last glyph have no procedure: they show as nothing
  // rather than stop the page on an undefined glyph.
  line(" 132 1 255 {Encoding exch /.notdef put} for");
  // Room for the 97 named glyphs and .notdef.
  line(" /CharProcs 100 dict def");
  line(" CharProcs begin");
  line("  /.notdef {} def");
  line(" end");
  if (outline) {
    // BuildChar looks up a width for every name it is given, so .notdef needs an entry too.
    line(" /Metrics 100 dict def");
    line(" Metrics begin");
    line("  /.notdef 0 def");
    line(" end");
  }
  line(" /BuildChar {");
  if (outline) {
    line("  exch begin");
    line("  Encoding exch get");
    line("  dup Metrics exch get 0 setcharwidth");
    line("  CharProcs exch get");
  } else {
    // Stroke fonts advance by the same amount for each character, the full grid.
    line(right(shape.grid, 4) + right(0, 4) + " setcharwidth");
    line("  exch begin");
    line("   Encoding exch get");
    line("   CharProcs exch get");
  }
  // The font dictionary is taken off the stack before the glyph procedure runs, so m, l, S and sf
  // must come from the prolog's definitions.
  line("  end exec");
  line(" } def");
  line("end");
  // Text selects the font as OSFontn, while OSFn remains the name through which later texts add
  // glyphs to the same CharProcs.
  line("/OSFont" + d + " OSF" + d + " definefont pop");
}

void write_ps_stroke_font(const float* position, float height, std::int32_t count, const char* text, std::int32_t first,
                          float angle, std::int32_t font_index, std::int32_t justification,
                          const PsGlyphTables& glyphs) {
  if (position == nullptr) return;
  const std::int32_t index = std::clamp(font_index, 0, 6);
  // Indexes come in pairs, upright then slanted, sharing one font: 2 and 3 both use font 2. Index
  // 6 is font 4 upright.
  const std::int32_t n = index / 2 + 1;
  const auto slot = static_cast<std::size_t>(n - 1);
  const FontShape& shape = SHAPES[slot];
  // Must come before the glyphs, which are added to the dictionary this defines.
  font_dictionary_once(n);
  const std::string_view chars = text_span(text, first, count);
  const std::string d = font_digit(n);
  if (any_glyph_missing(chars, n - 1)) {
    write_missing_glyphs(
        chars, n, glyphs,
        [&](std::size_t i) {
          return "  " + right(glyphs.x[i], 3) + right(glyphs.y[i] - shape.baseline, 3) +
                 (glyphs.pen[i] > shape.pen_up_above ? " m" : " l");
        },
        "  S} bind def", 1);
    line("end");
  }
  // Text height in points: 0.25 inch at plot scale 1 gives 18. The width ratio then stretches only
  // the x axis.
  const float s = height * 72.0f * CONREAL.real_params[0];
  const float w = CMDSTA.char_ratios[1] * s;
  TextMatrix m{{w * std::cos(angle), w * std::sin(angle), -s * std::sin(angle), s * std::cos(angle), 0.0f, 0.0f}};
  // Slants by adding a part of the x axis to the y axis: a point 10 units above the baseline moves
  // about 2.59 units along it. The glyph procedures stay the same for both forms.
  if (index % 2 == 1) {
    constexpr float SIN_15 = 0.258819f;
    m.m[2] += SIN_15 * m.m[0];
    m.m[3] += SIN_15 * m.m[1];
  }
  m = placement(position, m);
  line("/OSFont" + d + " FS");
  write_font_pieces(chars, m, width_factor(static_cast<float>(shape.grid), s), justification);
}

void write_ps_metric_font(const float* position, float height, std::int32_t count, const char* text, std::int32_t first,
                          float angle, std::int32_t font_index, std::int32_t justification, const PsGlyphTables& glyphs,
                          std::int32_t font_number) {
  if (position == nullptr) return;
  const std::int32_t n = std::clamp(font_number, OUTLINE_FONT_FIRST, 6);
  const auto slot = static_cast<std::size_t>(n - 1);
  font_dictionary_once(n);
  const std::string_view chars = text_span(text, first, count);
  const std::string d = font_digit(n);
  if (any_glyph_missing(chars, n - 1)) {
    // Taken from the tables passed in, not from SHAPES.
    const auto baseline = static_cast<std::int32_t>(glyphs.baseline);
    write_missing_glyphs(
        chars, n, glyphs,
        [&](std::size_t i) {
          return "  " + right(glyphs.x[i], 3) + right(glyphs.y[i] - baseline, 4) + (glyphs.pen[i] == 1 ? " m" : " l");
        },
        "  sf} bind def", GLYPH_WIDTH_PENDING);
    // Widths go in while the font is still open, before the text is shown, because BuildChar reads
    // them ahead of the glyph procedure.
    line(" Metrics begin");
    for (char c : chars) {
      const std::int32_t g = glyph_of(static_cast<unsigned char>(c));
      // Picks just the glyphs added by this call; a repeated letter is already 1 by its second
      // turn.
      if (g < 0 || glyph_written[slot][static_cast<std::size_t>(g)] != GLYPH_WIDTH_PENDING) continue;
      const auto w = static_cast<std::size_t>(g);
      // A glyph past the end of the width table gets width 0.
      line(std::string("  /") + glyph_name(g + FIRST_CODE) + right(w < glyphs.widths.size() ? glyphs.widths[w] : 0, 3) +
           " def");
      glyph_written[slot][static_cast<std::size_t>(g)] = 1;
    }
    line(" end");
    line("end");
  }
  const float s = height * 72.0f * CONREAL.real_params[0];
  const float w = CMDSTA.char_ratios[1] * s;
  // Keeps the y axis upright when the width ratio is negative: with ratio -1, s of 10 and angle 0
  // the matrix starts -10 0 0 10, so the text runs backwards but is not turned over.
  const float mirror = CMDSTA.char_ratios[1] < 0.0f ? -1.0f : 1.0f;
  TextMatrix m{{w * std::cos(angle), mirror * s * std::sin(angle), -mirror * w * std::sin(angle), s * std::cos(angle),
                0.0f, 0.0f}};
  m = placement(position, m);
  // The glyph procedures are shared whatever font_index is, so this choice is written ahead of
  // each text instead of into them.
  line(font_index == 8 ? "/sorf 0 def" : "/sorf 1 def");
  line("/OSFont" + d + " FS");
  write_font_pieces(chars, m, width_factor(50.0f, s), justification);
}

void write_ps_text(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                   float& angle, std::int32_t& font, std::int32_t& justification) {
  if (origin == nullptr) return;
  // Font 11 is the first table entry; numbers outside the table write nothing.
  const std::int32_t k = font - 10;
  if (k < 1 || k > std::min<std::int32_t>(FONTNM.table_font_count, 2500)) return;
  const auto row = static_cast<std::size_t>(k - 1);
  // The face is measured as the screen measures it, then the screen's font
  // is put back.
  std::int32_t saved = 0;
  get_text_font(saved);
  const char* face = FONTNM.face_string[row];
  const TrueTypeFace chosen = truetype_face(height, angle, VIEWST.screen_scale, CMDSTA.char_ratios[0],
                                            CMDSTA.char_ratios[1], CMDSTA.rad_to_deg);
  std::int32_t pixels = chosen.height_pixels;
  select_truetype_font(std::string_view(face, strnlen(face, sizeof FONTNM.face_string[0])), pixels, chosen.aspect,
                       chosen.spacing, chosen.escapement);
  // Pixels of the face just selected, so both calls must come before the saved font is put back.
  const std::int32_t ascent = get_line_height() - get_text_descent();
  select_text_font_metrics(saved);
  // Turns screen pixels back into drawing size: an ascent of 30 with a divisor of 120 at plot
  // scale 1 gives 18 points. The default scale can still make the divisor 0, which gives size 0.
  const float divisor = VIEWST.default_scale * ps_view_scale(VIEWST.view_scale);
  const float size = divisor != 0.0f ? static_cast<float>(ascent) / divisor * 72.0f * CONREAL.real_params[0] : 0.0f;
  const float x = (CONREAL.real_params[0] * origin[0] + CONREAL.real_params[1]) * 72.0f;
  const float y = (CONREAL.real_params[0] * origin[1] + CONREAL.real_params[2]) * 72.0f;
  const std::string_view name(FONTNM.device_font_name[row], sizeof FONTNM.device_font_name[0]);
  // The name field is padded with blanks, which must not reach the PostScript name. An all-blank
  // field has no last character and is handled apart.
  const std::size_t end = name.find_last_not_of(' ');
  line("/" + std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1)) + " findfont " +
       fixed(size, 10, 3) + " scalefont setfont");
  static constexpr const char* PROCEDURES[] = {"bleft", "bcenter", "bright"};
  const char* procedure = PROCEDURES[std::clamp(justification, 0, 2)];
  for_each_piece(text_span(text, start, count), [&](std::string_view piece, std::int32_t lines_down) {
    std::string escaped;
    escape_ps_string(piece.data(), 1, static_cast<std::int32_t>(piece.size()), escaped);
    line(" (" + escaped + ") " + fixed(static_cast<float>(lines_down) * CMDSTA.char_ratios[2] * size, 10, 3) +
         fixed(x, 10, 5) + fixed(y, 10, 5));
    line(procedure);
  });
}
