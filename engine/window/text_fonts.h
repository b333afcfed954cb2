// Fonts of the engine's window: the two menu and prompt fonts, the fitted
// system faces the engine's text entities are drawn in, and their cache.
// No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A font as the setting "Fonts"/"StandardFont" describes it.
struct FontDescription {
  std::int32_t height = 0;  // negative: character height in pixels; positive: cell height
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 400;
  std::int32_t italic = 0;
  std::int32_t underline = 0;
  std::int32_t strike_out = 0;
  std::int32_t char_set = 0;
  std::int32_t out_precision = 0;
  std::int32_t clip_precision = 0;
  std::int32_t quality = 0;
  std::int32_t pitch_and_family = 0;
  std::string face;  // at most 31 characters
  bool operator==(const FontDescription&) const = default;
};

constexpr std::size_t FONT_FACE_MAX = 31;

// "%d %d %d %d %d %d %d %d %d %d %d %d %d %s!" and its reader; false when
// the text does not hold thirteen numbers and a face.
std::string format_font_description(const FontDescription& font);
bool parse_font_description(std::string_view text, FontDescription& font);

// A face name with a trailing " Italic" and then " Bold" taken off.
struct FaceStyle {
  std::string face;
  bool bold = false;
  bool italic = false;
};
FaceStyle split_face_style(std::string_view name);

// Handles of the fonts the engine may select again.
constexpr std::int32_t SMALL_FONT_HANDLE = 1;
constexpr std::int32_t LARGE_FONT_HANDLE = 2;

// The menu fonts: the small one from "Fonts"/"StandardFont" or the system's
// fixed-pitch font, the large one from the system font. Each is made once.
void load_text_fonts();
// Makes the small menu font from a description and stores it as
// "Fonts"/"StandardFont"; makes the large one (not stored).
void create_small_text_font(const FontDescription& font);
void create_large_text_font(const FontDescription& font);
// Overrides a description by "Fonts"/"StandardFont" when that setting
// holds one; false when it does not.
bool read_standard_font(FontDescription& font);
// The description of the small font's starting point: the system's
// fixed-pitch font overridden by "Fonts"/"StandardFont".
FontDescription standard_font_description();
// Puts a menu font into the window context and takes its metrics.
void apply_menu_font(bool large);

// Selects a system face fitted to `height` pixels of ascent for the engine's
// text; the height is raised to 2 at least and written back.
void select_truetype_font(std::string_view face, std::int32_t& height, float width_ratio, float spacing_factor,
                          std::int32_t escapement);
void select_text_font_metrics(std::int32_t handle);
// Pixel width of the first n characters of text in the current font (n
// character cells without a window).
std::int32_t get_text_width(const char* text, std::int32_t n);
// Lead bytes of the current font's character set (the ANSI and OEM ranges
// are those read at start-up).
std::int32_t is_dbcs_lead_byte(std::int32_t byte);

// The native outline of glyph `code` in the current text font: contours,
// each a start point and records (1 polyline, 2 quadratic spline) of points,
// in 16.16 fixed-point pixels from the glyph's origin with y up. Nothing when
// the font gives no outline for it (an empty list for a blank).
struct GlyphRecord {
  std::int32_t type = 1;
  std::vector<std::array<std::int32_t, 2>> points;
};
struct GlyphContour {
  std::array<std::int32_t, 2> start{};
  std::vector<GlyphRecord> records;
};
std::optional<std::vector<GlyphContour>> get_glyph_outline(std::int32_t code);

void flush_font_cache();
// Fonts held by the cache (at most 100; emptied whole when full).
int cached_font_count();
// Forgets both menu fonts and the cache (window layer shutdown).
void delete_text_fonts();
