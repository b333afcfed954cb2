// The window's fonts: menu and prompt fonts, fitted faces for text entities, the cache.
#include "engine/window/text_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRawFont>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "shell/app_settings.h"
#include "shell/device/device_fonts.h"
#include "shell/device/graphics_device.h"
#include "shell/device/raster.h"

namespace {

constexpr std::size_t FONT_CACHE_SIZE = 100;
// Handles of cached fonts count up from here. Flushing the cache does not restart the count, so an
// old handle finds no font rather than a different one.
constexpr std::int32_t FIRST_CACHED_HANDLE = 1000;
// Fitting steps: a face that cannot reach the asked size stops here.
constexpr int MAX_BRACKET_STEPS = 64;
constexpr int MAX_SECANT_STEPS = 10;
constexpr int MAX_WIDTH_STEPS = 40;
constexpr int MAX_PIXEL_SIZE = 32767;

// Both menu fonts stay empty until first needed; load_text_fonts fills in whichever is missing.
std::optional<QFont> small_font;
std::optional<QFont> large_font;
std::int32_t small_char_set = 0;
std::int32_t large_char_set = 0;

// Face, height, width and escapement are the values asked for and serve as the key. The font is
// the fitted result, whose own pixel size and stretch may differ from them.
struct CachedFont {
  std::string face;
  std::int32_t height, width, escapement;
  std::int32_t handle;
  QFont font;
};
std::vector<CachedFont> font_cache;
std::int32_t next_font_handle = FIRST_CACHED_HANDLE;

bool in_range(const LeadByteRange& range, std::int32_t b) { return b >= range.low && b <= range.high; }

QFont screen_font(QFont font) {
  // Text is combined with the canvas pixel by pixel, as the other shapes are.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Publishes the measures that drawing, menu saving and cell erasing work with. It has to follow a
// change of the device's font, or lines would be placed by the old font's height and descent.
void take_metrics(const QFont& font, std::int32_t char_set) {
  QFontMetrics metrics(font);
  line_height = metrics.lineSpacing();
  text_descent = metrics.descent();
  char_width = metrics.averageCharWidth();
  text_charset = char_set;
}

// Leaves the font at the size it measured, so a caller that tries several sizes must set the
// chosen one at the end.
int ascent_at(QFont& font, int pixel_size) {
  font.setPixelSize(std::clamp(pixel_size, 1, MAX_PIXEL_SIZE));
  return QFontMetrics(font).ascent();
}

// Whether `face` is one of `names` (which are in lower case), whatever its case.
bool names_one_of(std::string_view face, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (name.size() != face.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(face[i])) == name[i];
    if (same) return true;
  }
  return false;
}

// `face` at the size of the platform's own `platform` font.
QFont sized_like(const char* face, const QFont& platform) {
  // Qt reports a size of -1 in the unit a font was not given in, so points are tried first and
  // pixels second. If neither is positive, Qt's default size stays.
  QFont font(QString::fromLatin1(face));
  if (platform.pointSizeF() > 0)
    font.setPointSizeF(platform.pointSizeF());
  else if (platform.pixelSize() > 0)
    font.setPixelSize(platform.pixelSize());
  return font;
}

}  // namespace

QString installed_face(std::string_view face, bool fixed_pitch) {
  while (!face.empty() && face.back() == ' ') face.remove_suffix(1);
  while (!face.empty() && face.front() == ' ') face.remove_prefix(1);
  const QString name = QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
  // Qt lists fontconfig's generic names ("monospace", "Sans Serif") among
  // the families too: a family is installed when it resolves to itself
  // (its foundry, which Qt adds where two foundries give one family, aside).
  if (!name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseInsensitive)) {
    QString resolved = QFontInfo(QFont(name)).family();
    // A resolved family such as "Helvetica [Adobe]" is cut to "Helvetica" before the comparison,
    // which would otherwise reject an installed face.
    if (const qsizetype foundry = resolved.indexOf(QLatin1String(" [")); foundry > 0) resolved.truncate(foundry);
    if (resolved.compare(name, Qt::CaseInsensitive) == 0) return name;
  }
  // Generic names and the usual faces of other systems, by their kind.
  if (fixed_pitch || names_one_of(face, {"monospace", "mono", "fixed", "courier", "courier new", "fixedsys", "terminal",
                                         "lucida console", "consolas"}))
    return QString::fromLatin1(FIXED_PITCH_FACE);
  if (names_one_of(face, {"serif", "times", "times new roman", "ms serif", "roman", "georgia"}))
    return QString::fromLatin1(SERIF_FACE);
  return QString::fromLatin1(PROPORTIONAL_FACE);
}

QFont system_fixed_font() {
  QFont font = sized_like(FIXED_PITCH_FACE, QFontDatabase::systemFont(QFontDatabase::FixedFont));
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QFont system_font() { return sized_like(PROPORTIONAL_FACE, QFontDatabase::systemFont(QFontDatabase::GeneralFont)); }

// Writes thirteen numbers, the face and a closing "!". parse_font_description reads the same
// order, so the two must change together.
std::string format_font_description(const FontDescription& f) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%d %d %d %d %d %d %d %d %d %d %d %d %d %s!", f.height, f.width, f.escapement,
                f.orientation, f.weight, f.italic, f.underline, f.strike_out, f.char_set, f.out_precision,
                f.clip_precision, f.quality, f.pitch_and_family, f.face.substr(0, FONT_FACE_MAX).c_str());
  return buffer;
}

// The font is assigned only after all fourteen fields were read. On failure the caller's value is
// untouched, which standard_font_description relies on for its default.
bool parse_font_description(std::string_view text, FontDescription& font) {
  // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
  std::string copy(text.substr(0, 1024));
  FontDescription f;
  char face[FONT_FACE_MAX + 1] = {};
  // The face is read up to the "!" and not to the next blank, so names with spaces such as
  // "Courier New" come back whole.
  int n = std::sscanf(copy.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d %31[^!]", &f.height, &f.width,
                      &f.escapement, &f.orientation, &f.weight, &f.italic, &f.underline, &f.strike_out, &f.char_set,
                      &f.out_precision, &f.clip_precision, &f.quality, &f.pitch_and_family, face);
  if (n != 14) return false;
  f.face = face;
  font = f;
  return true;
}

// Splits style words off the end of a face name. Italic is looked for first, so "Arial Bold
// Italic" loses 7 characters, then 5, and gives "Arial" with both flags set. The words are matched
// with their case.
FaceStyle split_face_style(std::string_view name) {
  FaceStyle style;
  std::string face(name);
  auto ends_with_word = [&face](std::string_view word) {
    // The name must be longer than the word, so there is a character before it for the resize
    // calls to remove along with the word.
    return face.size() > word.size() && face.compare(face.size() - word.size(), word.size(), word) == 0;
  };
  if (ends_with_word("Italic")) {
    face.resize(face.size() - 7);
    style.italic = true;
  }
  if (ends_with_word("Bold")) {
    face.resize(face.size() - 5);
    style.bold = true;
  }
  style.face = face;
  return style;
}

QFont font_from_description(const FontDescription& d) {
  // The low two bits hold the pitch, and 1 means fixed. description_of writes 0x31 for fixed
  // faces, which gives 1 here, and 0x22 for the others, which gives 2.
  const bool fixed_pitch = (d.pitch_and_family & 3) == 1;
  QFont font(installed_face(d.face, fixed_pitch));
  // Heights of -16 and 16 both give 16 pixels. Zero leaves the size to Qt.
  if (d.height != 0) font.setPixelSize(std::clamp(d.height < 0 ? -d.height : d.height, 1, MAX_PIXEL_SIZE));
  // A weight of 0 or less means no preference; other values are brought into 100 to 900.
  if (d.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(d.weight, 100, 900)));
  font.setItalic(d.italic != 0);
  font.setUnderline(d.underline != 0);
  font.setStrikeOut(d.strike_out != 0);
  if (fixed_pitch) {
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
  }
  return screen_font(font);
}

// Describes the font Qt really resolved to, apart from underline and strike-out, which are read
// from the request. Fields not set here keep the defaults of FontDescription.
FontDescription description_of(const QFont& font) {
  QFontInfo info(font);
  FontDescription d;
  // The height is stored negative; font_from_description drops the sign, so the pixel size
  // survives the round trip.
  d.height = -info.pixelSize();
  d.weight = info.weight();
  d.italic = info.italic() ? 1 : 0;
  d.underline = font.underline() ? 1 : 0;
  d.strike_out = font.strikeOut() ? 1 : 0;
  d.pitch_and_family = info.fixedPitch() ? 0x31 : 0x22;
  d.face = info.family().toLatin1().left(static_cast<qsizetype>(FONT_FACE_MAX)).toStdString();
  return d;
}

// Finds the pixel size whose ascent comes to the asked height, then stretches the face to the
// asked average width. Both are searched for by measuring, because ascent and width do not follow
// the pixel size exactly. A width of 0 or less keeps the natural one.
QFont create_fitted_font(std::string_view face_name, std::int32_t height, std::int32_t width) {
  FaceStyle style = split_face_style(face_name);
  QFont font(installed_face(style.face, false));
  font = screen_font(font);
  font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(style.italic);
  const int target = std::clamp(height, 1, MAX_PIXEL_SIZE);

  // Bracket the asked ascent from below, growing by the asked height.
  int h_lo = target, a_lo = ascent_at(font, h_lo);
  int h_hi = h_lo, a_hi = a_lo;
  for (int step = 0; a_hi < target && step < MAX_BRACKET_STEPS && h_hi < MAX_PIXEL_SIZE; ++step) {
    h_lo = h_hi;
    a_lo = a_hi;
    h_hi = std::min(h_lo + target, MAX_PIXEL_SIZE);
    a_hi = ascent_at(font, h_hi);
  }
  // Secant steps between the two.
  int best = a_hi >= target ? h_hi : h_lo;
  // The lower end must still be short of the target and the two ascents must differ, as their
  // difference is the divisor below.
  for (int step = 0; step < MAX_SECANT_STEPS && a_lo != a_hi && a_lo < target; ++step) {
    // With target 20, ascent 16 at size 20 and ascent 32 at size 40, this gives 20 * 4 / 16 + 20 =
    // 25. The product is taken in 64 bits because both factors can reach tens of thousands.
    int h = static_cast<int>(static_cast<std::int64_t>(h_hi - h_lo) * (target - a_lo) / (a_hi - a_lo)) + h_lo;
    // Integer division can land on an end of the bracket. No new size would be learnt from it, so
    // the search ends with the best so far.
    if (h <= h_lo || h >= h_hi) break;
    int a = ascent_at(font, h);
    // The last size tried is kept even if its ascent misses the target when the steps run out.
    best = h;
    if (a == target) break;
    if (a < target) {
      h_lo = h;
      a_lo = a;
    } else {
      h_hi = h;
      a_hi = a;
    }
  }
  // Measuring left the font at the last size tried, which need not be the chosen one.
  font.setPixelSize(best);

  // Width: stretch the face until its average character width is the one asked.
  int natural = QFontMetrics(font).averageCharWidth();
  if (width > 0 && natural > 0 && natural != width) {
    // The first guess is proportional: for width 6 and a natural width of 8 the stretch is 75
    // percent.
    int stretch = std::clamp(100 * width / natural, 1, 4000);
    // About one pixel of average width per step: a natural width of 8 gives steps of 12 percent.
    // Above 100 pixels the division yields 0, so 1 is the least.
    int step_size = std::max(1, 100 / natural);
    font.setStretch(stretch);
    int previous_sign = 0;
    for (int step = 0; step < MAX_WIDTH_STEPS; ++step) {
      int average = QFontMetrics(font).averageCharWidth();
      int sign = average < width ? 1 : average > width ? -1 : 0;
      // Besides an exact match, a change of direction ends the loop: the width has passed the
      // target, and going on would swing between two stretches.
      if (sign == 0 || (previous_sign != 0 && sign != previous_sign)) break;
      int next = std::clamp(stretch + sign * step_size, 1, 4000);
      // At either end of the stretch range the clamp returns the same value, and more steps would
      // change nothing.
      if (next == stretch) break;
      stretch = next;
      font.setStretch(stretch);
      previous_sign = sign;
    }
  }
  return font;
}

// False means that no usable setting was found, and the font then still holds what the caller put
// in it.
bool read_standard_font(FontDescription& font) {
  std::string value = get_app_setting("Fonts", "StandardFont", "");
  return !value.empty() && parse_font_description(value, font);
}

// The system's fixed font is filled in first and the stored setting replaces it only if it parses,
// so there is a description to use on a first run too.
FontDescription standard_font_description() {
  FontDescription description = description_of(system_fixed_font());
  read_standard_font(description);
  return description;
}

void create_small_text_font(const FontDescription& font) {
  small_font = font_from_description(font);
  small_char_set = font.char_set;
  // Only remembered for the next run: the font is in use either way.
  (void)put_app_setting("Fonts", "StandardFont", format_font_description(font));
}

// Unlike the small font, this choice is not written to the settings, so load_text_fonts starts
// again from the system font.
void create_large_text_font(const FontDescription& font) {
  large_font = font_from_description(font);
  large_char_set = font.char_set;
}

void load_text_fonts() {
  if (!small_font) create_small_text_font(standard_font_description());
  if (!large_font) create_large_text_font(description_of(system_font()));
}

// The choice is recorded before the device is checked, so it survives a call made without one. The
// menu bitmap is recreated last, when the metrics of the new font are in place.
void apply_menu_font(bool large) {
  large_font_word = large ? 1 : 0;
  GraphicsDevice* device = graphics_device();
  if (!device) return;
  load_text_fonts();
  const QFont& font = large ? *large_font : *small_font;
  device->font = DeviceFont{font, 0, 0};
  take_metrics(font, large ? large_char_set : small_char_set);
  recreate_menu_bitmap();
}

void select_small_text_font() {
  // Before the window exists the choice is only recorded.
  if (large_font_word == -1 || !graphics_device()) {
    large_font_word = 0;
    return;
  }
  apply_menu_font(false);
}

void select_large_text_font() {
  if (large_font_word == -1 || !graphics_device()) {
    large_font_word = 1;
    return;
  }
  apply_menu_font(true);
}

void get_text_font(std::int32_t& handle) { handle = large_font_word != 0 ? LARGE_FONT_HANDLE : SMALL_FONT_HANDLE; }

namespace {

// The reference points into the vector and holds only until the next call that adds a font or
// flushes the cache, so callers must copy the font at once.
const CachedFont& get_cached_font(std::string_view face, std::int32_t height, std::int32_t width,
                                  std::int32_t escapement) {
  for (const CachedFont& f : font_cache)
    if (f.face == face && f.height == height && f.width == width && f.escapement == escapement) return f;
  // A full cache is emptied as a whole; there is no order of use to pick a single victim by.
  if (font_cache.size() >= FONT_CACHE_SIZE) flush_font_cache();
  font_cache.push_back(CachedFont{std::string(face), height, width, escapement, next_font_handle++,
                                  create_fitted_font(face, height, width)});
  return font_cache.back();
}

}  // namespace

// Sets up the window's context for entity text and makes the fitted font current. The caller's
// height is raised to at least 2 and handed back.
void select_truetype_font(std::string_view face, std::int32_t& height, float width_ratio, float spacing_factor,
                          std::int32_t escapement) {
  GraphicsDevice* device = graphics_device();
  select_prompt_text_mode();
  window_context.clip = viewport_region_exists ? std::optional<ClipRect>(viewport_rect) : std::nullopt;
  window_context.text_colour = mode_objects.geometry_brush;
  window_context.background = DeviceColour::index(palette_base);
  window_context.opaque = false;
  if (height < 2) height = 2;
  // Height 20 with ratio 0.5 gives 10, the asked average width, and a spacing factor of 0.5 then
  // adds 5 pixels after each character.
  float scaled = static_cast<float>(height) * width_ratio;
  std::int32_t width = std::max(1, truncate_to_pixel(scaled));
  std::int32_t spacing = truncate_to_pixel(scaled * spacing_factor);
  // The device is checked only here, so the context and the corrected height are set even without
  // one.
  if (!device) return;
  const CachedFont& cached = get_cached_font(face.substr(0, FONT_FACE_MAX * 2), height, width, escapement);
  // Spacing is kept beside the font and is not part of the cache key, so runs that differ only in
  // spacing share one fitted font.
  device->font = DeviceFont{cached.font, escapement, spacing};
  take_metrics(cached.font, 0);
}

// Makes a font current again from a handle. A cached font brings its escapement back but no extra
// spacing, since the cache does not record it.
void select_text_font_metrics(std::int32_t handle) {
  GraphicsDevice* device = graphics_device();
  ensure_drawing_mode(MODE_GEOMETRY);
  if (!device) return;
  if (handle == SMALL_FONT_HANDLE || handle == LARGE_FONT_HANDLE) {
    load_text_fonts();
    bool large = handle == LARGE_FONT_HANDLE;
    device->font = DeviceFont{large ? *large_font : *small_font, 0, 0};
    take_metrics(device->font.font, large ? large_char_set : small_char_set);
    return;
  }
  for (const CachedFont& f : font_cache) {
    if (f.handle == handle) {
      device->font = DeviceFont{f.font, f.escapement, 0};
      take_metrics(f.font, 0);
      return;
    }
  }
  // A font emptied from the cache since: the current one stays.
}

// n counts bytes, read as Latin-1. Without a device the width is estimated from the average
// character width. The device font's extra spacing is not included, because it is added only when
// a run is drawn.
std::int32_t get_text_width(const char* text, std::int32_t n) {
  if (n <= 0) return 0;
  GraphicsDevice* device = graphics_device();
  if (!device) return n * char_width;
  return QFontMetrics(device->font.font).horizontalAdvance(QString::fromLatin1(text, n));
}

// Turns Qt's glyph path into contours, each with a start point and records of type 1 for runs of
// lines or type 2 for single quadratic curves. Nullopt means no outline could be had, while a
// blank glyph gives an empty list.
std::optional<std::vector<GlyphContour>> get_glyph_outline(std::int32_t code) {
  GraphicsDevice* device = graphics_device();
  if (!device || code < 0 || code > 0xFFFF) return std::nullopt;
  const QRawFont raw = QRawFont::fromFont(device->font.font);
  if (!raw.isValid()) return std::nullopt;
  // Codes below 256 are converted from Latin-1, the others are taken as one UTF-16 unit.
  const QString text = code < 256 ? QString(QChar::fromLatin1(static_cast<char>(code))) : QString(QChar(code));
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  if (glyphs.size() != 1) return std::nullopt;
  const QPainterPath path = raw.pathForGlyph(glyphs[0]);
  // Pixels with y down to 16.16 fixed point with y up.
  const auto fixed = [](double x, double y) {
    // The scale is 65536 per pixel: a point 1.5 pixels below the baseline has y 1.5 in Qt and
    // becomes -98304.
    return std::array<std::int32_t, 2>{static_cast<std::int32_t>(std::lround(x * 65536.0)),
                                       static_cast<std::int32_t>(std::lround(-y * 65536.0))};
  };
  std::vector<GlyphContour> contours;
  QPointF last;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      contours.push_back(GlyphContour{fixed(e.x, e.y), {}});
    } else if (contours.empty()) {
      return std::nullopt;
    } else if (e.isLineTo()) {
      auto& records = contours.back().records;
      // Lines that follow each other share one record; a curve in between starts a new one.
      if (records.empty() || records.back().type != 1) records.push_back(GlyphRecord{1, {}});
      records.back().points.push_back(fixed(e.x, e.y));
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      // The font's quadratic pieces come as cubics: the control point is
      // had back from the first cubic control.
      const QPainterPath::Element c2 = path.elementAt(i + 2);
      // A quadratic curve from P with control Q has its first cubic control at P + 2/3 (Q - P), so
      // Q is (3 * C - P) / 2. With P 0 and C 4 this gives 6.
      const double bx = (3.0 * e.x - last.x()) / 2.0, by = (3.0 * e.y - last.y()) / 2.0;
      contours.back().records.push_back(GlyphRecord{2, {fixed(bx, by), fixed(c2.x, c2.y)}});
      // A cubic takes three path elements, and the two after the first are consumed here. The end
      // point must be stored before the continue, which skips the update at the foot of the loop.
      i += 2;
      last = QPointF(c2.x, c2.y);
      continue;
    }
    last = QPointF(e.x, e.y);
  }
  // A closing line back to the start is drawn by the stroker itself.
  for (GlyphContour& c : contours) {
    if (c.records.empty() || c.records.back().type != 1) continue;
    auto& pts = c.records.back().points;
    if (!pts.empty() && pts.back() == c.start) pts.pop_back();
    // A record left without points is removed, but its contour stays, with its start point.
    if (pts.empty()) c.records.pop_back();
  }
  return contours;
}

// The answer depends on text_charset, which take_metrics sets along with the font. Under charset
// 128 the byte 0x83 gives 1 and 0xA5 gives 0; values outside a byte, and charsets not listed, give
// 0.
std::int32_t is_dbcs_lead_byte(std::int32_t byte) {
  if (byte < 0 || byte > 255) return 0;
  switch (text_charset) {
    case 0: return in_range(ansi_lead_range, byte) ? 1 : 0;
    case 128: return ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFE)) ? 1 : 0;
    case 129: return (byte >= 0xA1 && byte <= 0xFE) ? 1 : 0;
    case 136: return (byte >= 0x81 && byte <= 0xFE) ? 1 : 0;
    case 255: return in_range(oem_lead_range, byte) ? 1 : 0;
    default: return 0;
  }
}

void flush_font_cache() {
  if (GraphicsDevice* device = graphics_device()) {
    bool current_cached = false;
    for (const CachedFont& f : font_cache) current_cached = current_cached || device->font.font == f.font;
    // The device must not keep a font that the cache no longer lists, so it falls back to the
    // system's fixed font.
    if (current_cached) device->font = DeviceFont{screen_font(system_fixed_font()), 0, 0};
  }
  font_cache.clear();
}

int cached_font_count() { return static_cast<int>(font_cache.size()); }

// The device keeps its own font. The menu fonts are built again by the next load_text_fonts.
void delete_text_fonts() {
  font_cache.clear();
  small_font.reset();
  large_font.reset();
}
