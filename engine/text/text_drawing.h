// Text drawing: the one entry through which every text reaches an output
// device (device text, a font's strokes or a system face), the choice of
// that road, and TrueType text.
#pragma once

#include <cstdint>
#include <span>

// The roads a text can take.
enum class TextRoad : std::int32_t {
  STANDARD,  // text_standard_font
  LEFONT,  // text_lefont
  TEFONT,  // text_tefont
  TRIPLEX,  // text_triplex_font
  HELVETICA_BOLD,  // draw_helvetica_bold_text
  HELVETICA_REGULAR,  // draw_helvetica_regular_text
  STROKE_FILE,  // stroke_file_font with the font number as its mode
  TRUETYPE,  // draw_truetype_text with table font font - 10
  POSTSCRIPT_TEXT,  // write_ps_text
  BULK_DATA_TEXT,  // write_blk_text_record
  MIF_TEXT,  // write_mif_text_line, angle in whole degrees
  INTERLEAF_TEXT,  // write_interleaf_text, angle in whole degrees
};

// What the road of one text depends on.
struct TextRoadInput {
  std::int32_t font = 0;  // the font argument
  std::span<const std::int32_t> kinds;  // kind of each table font (TXTMOD.font_kind over FONTNM.table_font_count)
  std::int32_t output_target = 1;  // 1 screen, 2 plot or file writer
  std::int32_t device = 0;  // SYSMOD.device
  std::int32_t ibcom_word_1 = 0;  // 0 lets MIF and Interleaf take device text
  bool entity_in_view = true;  // the entity belongs to the view being drawn
  bool single_view = false;  // one view, layout views on, layout code 1
  float angle = 0.0f;  // radians
  float pi = 3.1415927f;  // CMDSTA.pi
  float height_pixels = 0.0f;  // height x display factor
  std::int32_t min_text_pixels = 0;  // ATTMOD.min_text_pixels
};

// The road chosen and what changes on the way.
struct TextRoadChoice {
  TextRoad road = TextRoad::STANDARD;
  std::int32_t font = 0;  // the font number used (0 when it fell back)
  bool greeked = false;  // drawn as a dashed baseline
  bool map_origin = false;  // the origin is mapped onto the sheet first
  bool angle_in_degrees = false;  // the angle argument becomes `degrees`
  std::int32_t degrees = 0;  // the angle in whole degrees, rounded half up and truncated
};

// Whole degrees of an angle as device text takes it: the integer part of
// angle x 180 / pi + 0.5. Touches no shared words.
std::int32_t text_angle_degrees(float angle, float pi);
// The road of one text. Touches no shared words.
TextRoadChoice choose_text_road(const TextRoadInput& in);

// draw_text_string: draws `count` characters of `text` from `start` (1-based)
// with the baseline at `origin` (x, y, z of the view being drawn), `height`
// high, turned by `angle` radians, in font number `font`; justification 0
// left, 1 centre, any other right. The text ratios come from
// CMDSTA.char_ratios. Writes back the origin mapped onto the sheet, the angle
// in degrees (device text) and the font number used. Reads SYSMOD.device,
// CMDSTA.output_target, CMDSTA.pass_view, CMDSTA.pi, TXTMOD.font_kind,
// FONTNM.table_font_count, IBCOM word 1, ENTHDR.view, VIEWST,
// ATTMOD.min_text_pixels, ATTMOD.layout_views_on. SYSMOD.greek_text is set
// for the call when the text is too small and put back after it.
void draw_text_string(float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                      float& angle, std::int32_t& font, std::int32_t justification);

// How a system face is chosen for a text on the screen.
struct TrueTypeFace {
  std::int32_t height_pixels = 0;  // integer part of display factor x height
  float aspect = 1.0f;  // CMDSTA.char_ratios[1]
  float spacing = 0.0f;  // CMDSTA.char_ratios[0] - 1
  std::int32_t escapement = 0;  // tenths of a degree
};
// Touches no shared words.
TrueTypeFace truetype_face(float height, float angle, float display_factor, float delta, float aspect,
                           float rad_to_deg);
// The part of a line's width a system-face line moves back by: 1 centre
// (one half), 2 right (all of it), any other value left (none). Touches no
// shared words.
float truetype_justify_share(std::int32_t justification);

// draw_truetype_text: the arguments of draw_text_string and table font `k`,
// drawn in the system face of table font k through the window layer on the
// screen, by its glyph outlines while plotting. Lines are measured through
// the window layer in pieces, so no line is too long for it.
void draw_truetype_text(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification, std::int32_t k);
