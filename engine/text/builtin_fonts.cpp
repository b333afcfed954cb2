// The built-in fixed-pitch stroke fonts: unpacking their compiled-in codes
// and drawing text with them (justified, over line breaks, rotated, slanted,
// greeked, to the output pipeline or straight to window pixels).
//
// Sections: the fonts; unpacking; the drawer; the entry routines.
#include "engine/text/builtin_fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/text/builtin_font_data.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

// ---- The fonts ----

// What the four drawers do differently.
struct FixedFont {
  float grid;  // grid units to the character height
  float baseline;  // grid y of the baseline
  std::int32_t pen_up_limit;  // a raw code above it moves the pen without drawing
  std::int32_t x_shift;  // the x field starts at this bit
  std::int32_t y_mask;  // the y field, from bit 0
  std::int32_t x_mask;  // the x field after the shift
  bool narrow_cell;  // true: a character is 0.8 heights wide and a negative aspect mirrors the whole width
  std::int32_t slanted_number;  // the font number drawn slanted (-1 none)
};

constexpr FixedFont STANDARD{10.0f, 3.0f, 255, 4, 0xF, 0xF, true, 1};
constexpr FixedFont LEFONT{15.0f, 4.0f, 511, 5, 0x1F, 0xF, false, 3};
constexpr FixedFont TEFONT{6.0f, 2.0f, 127, 4, 0xF, 0x7, false, 5};
constexpr FixedFont TRIPLEX{26.0f, 8.0f, 4095, 6, 0x3F, 0x3F, false, -1};

constexpr std::int32_t FIRST_CODE = 32;
constexpr std::int32_t LAST_CODE = 130;
constexpr unsigned char LINE_BREAK = 127;
constexpr float SIN_15 = 0.25881907f;
constexpr float COS_15 = 0.9659258f;
constexpr std::int32_t SCREEN_OUTPUT = 1;
constexpr std::int32_t MOST_POLYLINE_POINTS = 100;
constexpr float PIXEL_CLAMP = 32000.0f;

// Notes and labels keep the box of their rotated text in their real words.
constexpr std::int32_t NOTE_REALS = 13;
constexpr std::int32_t NOTE_ANGLE_WORD = 4;
constexpr std::int32_t NOTE_BOX_WORD = 8;
constexpr std::int32_t LABEL_REALS = 23;
constexpr std::int32_t LABEL_ANGLE_WORD = 10;
constexpr std::int32_t LABEL_BOX_WORD = 16;

// ---- Unpacking ----

struct Unpacked {
  std::vector<std::int16_t> x, y, raw;
  std::vector<std::int32_t> index;
};

Unpacked unpack(const FixedFont& f, const BuiltinFontData& data) {
  Unpacked u;
  for (const std::uint16_t code : data.codes) {
    u.x.push_back(static_cast<std::int16_t>((code >> f.x_shift) & f.x_mask));
    u.y.push_back(static_cast<std::int16_t>(code & f.y_mask));
    u.raw.push_back(static_cast<std::int16_t>(code));
  }
  u.index.assign(data.index.begin(), data.index.end());
  return u;
}

UnpackedGlyphs view(const Unpacked& u) { return {u.x, u.y, u.raw, u.index}; }

}  // namespace

GlyphRun glyph_run(std::span<const std::int32_t> index, std::int32_t code, std::size_t points) {
  if (code < 32) return {};
  const std::size_t slot = 2 * static_cast<std::size_t>(code - 32);
  if (slot + 1 >= index.size()) return {};
  const std::int32_t n = index[slot], first = index[slot + 1];
  if (n <= 0 || first < 1 || static_cast<std::size_t>(first - 1) >= points ||
      static_cast<std::size_t>(n) > points - static_cast<std::size_t>(first - 1))
    return {};
  return {static_cast<std::size_t>(first - 1), n};
}

namespace {

// ---- The drawer ----

// The justification width of a line of n characters, in character heights.
float line_width(const FixedFont& f, std::int32_t n, float aspect, float delta) {
  const auto spaces = static_cast<float>(n - 1);
  if (f.narrow_cell) {
    const float a = std::abs(aspect);
    return std::copysign(0.8f * a + spaces * a * delta, aspect < 0.0f ? -1.0f : 1.0f);
  }
  return 1.0f + spaces * aspect * delta;
}

// The characters of the line that starts at `from`, up to a line break.
std::int32_t line_length(const unsigned char* text, std::int32_t from, std::int32_t end) {
  std::int32_t m = 0;
  while (from + m < end && text[from + m] != LINE_BREAK) ++m;
  return m;
}

// The text box words of the entity being drawn, when it is a note or label
// with rotated text (else -1).
std::int32_t rotated_text_box_word() {
  std::int32_t angle_word = -1, box_word = -1;
  if (ENTHDR.entity_type == TYPE_NOTE && ENTHDR.real_count == NOTE_REALS) {
    angle_word = NOTE_ANGLE_WORD;
    box_word = NOTE_BOX_WORD;
  } else if (ENTHDR.entity_type == TYPE_LABEL && ENTHDR.real_count == LABEL_REALS) {
    angle_word = LABEL_ANGLE_WORD;
    box_word = LABEL_BOX_WORD;
  } else {
    return -1;
  }
  return entity_real(angle_word) != 0.0f ? box_word : -1;
}

// A note or label whose text is not rotated (the only text culled by its
// line start on the model path).
bool unrotated_note_or_label() {
  std::int32_t angle_word = -1;
  if (ENTHDR.entity_type == TYPE_NOTE && ENTHDR.real_count == NOTE_REALS) angle_word = NOTE_ANGLE_WORD;
  if (ENTHDR.entity_type == TYPE_LABEL && ENTHDR.real_count == LABEL_REALS) angle_word = LABEL_ANGLE_WORD;
  return angle_word >= 0 && entity_real(angle_word) == 0.0f;
}

class GlyphPen {
 public:
  GlyphPen(const FixedFont& f, const UnpackedGlyphs& g, float height, float angle, bool slanted)
      : font_(f), glyphs_(g), h_(height), cos_(std::cos(angle)), sin_(std::sin(angle)) {
    const float aspect = CMDSTA.char_ratios[1];
    ux_ = aspect * height / f.grid;
    uy_ = height / f.grid;
    advance_ = CMDSTA.char_ratios[0] * aspect * height;
    if (slanted) {
      up_[0] = SIN_15 * cos_ - COS_15 * sin_;
      up_[1] = SIN_15 * sin_ + COS_15 * cos_;
    } else {
      up_[0] = -sin_;
      up_[1] = cos_;
    }
    z_ = CMDSTA.work_depth;
    greeked_ = SYSMOD.greek_text != 0;
    pixels_ = ICNTL.text_inside_window > 0;
    // Straight to pixels only for unrotated text wholly inside the window.
    pixel_path_ = pixels_ && cos_ == 1.0f;
    cull_ = CMDSTA.output_target == SCREEN_OUTPUT && VIEWST.current_view == VIEWST.model_view &&
            VIEWST.model_view == CMDSTA.projection_view;
    if (pixel_path_) {
      ux_ *= VIEWST.screen_scale;
      uy_ *= VIEWST.screen_scale;
      pixel_advance_ = advance_ * VIEWST.screen_scale;
    }
    box_word_ = ICNTL.text_inside_window == 0 ? rotated_text_box_word() : -1;
    if (box_word_ >= 0) {
      const float reset[4] = {1e8f, 1e8f, -1e8f, -1e8f};
      std::copy(reset, reset + 4, box_);
    }
  }

  void draw(const float* origin, std::int32_t count, const unsigned char* text, std::int32_t justification) {
    const float delta = CMDSTA.char_ratios[0], aspect = CMDSTA.char_ratios[1], down = CMDSTA.char_ratios[2];
    // The line start as the origin gives it, and where the line begins once
    // justified.
    float line_start[2] = {origin[0], origin[1]};
    auto begin_line = [&](std::int32_t from) {
      float at[2] = {line_start[0], line_start[1]};
      if (justification != 0) {
        const float w = line_width(font_, line_length(text, from, count), aspect, delta) * h_;
        const float back = justification == 1 ? w / 2.0f : w;
        at[0] -= back * cos_;
        at[1] -= back * sin_;
      }
      go_to_line_start(at);
    };
    begin_line(0);
    if (greeked_) {
      if (DSPSCR.line_style_set != PEN_DASH) {
        flush_screen_polyline();
        set_line_style(PEN_DASH);
        DSPSCR.line_style_set = PEN_DASH;
      }
      DSPSTA.pen_down = 0;
      send(pen_);
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const unsigned char c = text[i];
      if (c == LINE_BREAK) {
        if (greeked_) {
          send(along(pen_, h_));
          DSPSTA.pen_down = 0;
        }
        line_start[0] += down * h_ * sin_;
        line_start[1] -= down * h_ * cos_;
        begin_line(i + 1);
        if (greeked_) send(pen_);
        continue;
      }
      if (!greeked_) glyph(c);
      if (i + 1 < count) {
        pen_ = along(pen_, advance_);
        pixel_pen_[0] += pixel_advance_;
      }
    }
    if (greeked_) send(along(pen_, h_ + advance_));
    flush_screen_polyline();
    if (DSPSCR.line_style_set != PEN_SOLID) {
      set_line_style(PEN_SOLID);
      DSPSCR.line_style_set = PEN_SOLID;
    }
    const std::int32_t last_word = ENTHDR.real_offset + box_word_ + 3;
    if (box_word_ >= 0 && ENTHDR.real_offset + box_word_ >= 1 && last_word <= std::ssize(adcom_pages.real_page)) {
      for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + box_word_ + k, box_[k]);
      mark_page_changed(REAL_KIND);
    }
  }

 private:
  using Point = std::array<float, 2>;

  Point along(const Point& p, float d) const { return {p[0] + d * cos_, p[1] + d * sin_}; }

  void go_to_line_start(const float (&start)[2]) {
    pen_ = {start[0], start[1]};
    line_start_ = pen_;
    if (pixel_path_) {
      const float p[3] = {start[0], start[1], z_};
      entity_pixel(p, pixel_pen_.data());
      pixel_pen_[0] += 0.5f;
      pixel_pen_[1] += 0.5f;
    }
  }

  // A point to the output pipeline, widening the tracked text box.
  void send(const Point& p) {
    const float point[3] = {p[0], p[1], z_};
    widen_box(p);
    draw_to_point_listed(point);
  }

  void widen_box(const Point& p) {
    if (box_word_ < 0) return;
    box_[0] = std::min(box_[0], p[0]);
    box_[1] = std::min(box_[1], p[1]);
    box_[2] = std::max(box_[2], p[0]);
    box_[3] = std::max(box_[3], p[1]);
  }

  // Whether the character lies off the window (screen drawing of the model
  // view only): on the pixel path by its own position, on the model path a
  // note's or label's unrotated text by its line start.
  bool culled() const {
    if (!cull_) return false;
    float px[2];
    if (pixel_path_) {
      px[0] = pixel_pen_[0];
      px[1] = pixel_pen_[1];
    } else {
      if (!unrotated_note_or_label()) return false;
      const float p[3] = {line_start_[0], line_start_[1], z_};
      entity_pixel(p, px);
    }
    const float text_pixels = h_ * VIEWST.screen_scale;
    const auto width = static_cast<float>(VIEWST.window_width);
    const auto height = static_cast<float>(VIEWST.window_height);
    if (px[0] > width || px[1] < 0.0f || px[1] > height + text_pixels) return true;
    return pixel_path_ && px[0] < -PIXEL_CLAMP;
  }

  void flush_pixels(std::int32_t least) {
    if (static_cast<std::int32_t>(px_.size()) >= least)
      draw_polyline_end(px_.data(), py_.data(), static_cast<std::int32_t>(px_.size()));
    px_.clear();
    py_.clear();
  }

  void glyph(unsigned char c) {
    if (c < FIRST_CODE || c > LAST_CODE) return;
    const GlyphRun run =
        glyph_run(glyphs_.index, c, std::min({glyphs_.x.size(), glyphs_.y.size(), glyphs_.raw.size()}));
    if (run.count == 0) return;
    if (culled()) return;
    for (std::int32_t j = 0; j < run.count; ++j) {
      const std::size_t k = run.first + static_cast<std::size_t>(j);
      const bool pen_up = glyphs_.raw[k] > font_.pen_up_limit;
      const float gx = static_cast<float>(glyphs_.x[k]) * ux_;
      const float gy = (static_cast<float>(glyphs_.y[k]) - font_.baseline) * uy_;
      if (pen_up) DSPSTA.pen_down = 0;
      if (pixel_path_) {
        // Along (1, 0): the glyph's x goes straight onto the pixel row.
        const Point pixel = {pixel_pen_[0] + gx + gy * up_[0], pixel_pen_[1] + gy * up_[1]};
        const Point model = {pen_[0] + (gx + gy * up_[0]) / VIEWST.screen_scale,
                             pen_[1] + gy * up_[1] / VIEWST.screen_scale};
        widen_box(model);
        // Truncated; held only where an integer could not hold the value.
        auto truncated = [](float v) { return static_cast<std::int32_t>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT)); };
        add_pixel(pen_up, truncated(pixel[0]), truncated(pixel[1]));
        continue;
      }
      const Point p = {pen_[0] + gx * cos_ + gy * up_[0], pen_[1] + gx * sin_ + gy * up_[1]};
      if (pixels_) {
        widen_box(p);
        const float q[3] = {p[0], p[1], z_};
        float px[2];
        entity_pixel(q, px);
        auto held = [](float v) { return static_cast<std::int32_t>(std::clamp(v + 0.5f, -PIXEL_CLAMP, PIXEL_CLAMP)); };
        add_pixel(pen_up, held(px[0]), held(px[1]));
        continue;
      }
      send(p);
    }
    if (pixels_) flush_pixels(2);
  }

  void add_pixel(bool pen_up, std::int32_t x, std::int32_t y) {
    if (pen_up || static_cast<std::int32_t>(px_.size()) >= MOST_POLYLINE_POINTS) flush_pixels(1);
    px_.push_back(x);
    py_.push_back(y);
  }

  const FixedFont& font_;
  const UnpackedGlyphs& glyphs_;
  float h_;
  float cos_, sin_;
  float ux_ = 0, uy_ = 0, advance_ = 0, pixel_advance_ = 0;
  float up_[2] = {0, 1};
  float z_ = 0;
  bool greeked_ = false, pixels_ = false, pixel_path_ = false, cull_ = false;
  Point pen_{};
  Point line_start_{};
  std::array<float, 2> pixel_pen_{};
  std::vector<std::int32_t> px_, py_;
  std::int32_t box_word_ = -1;
  float box_[4] = {};
};

void draw_fixed_glyphs(const FixedFont& f, const float* origin, float height, std::int32_t count, const char* text,
                       std::int32_t start, float angle, std::int32_t font, std::int32_t justification,
                       const UnpackedGlyphs& glyphs) {
  if (count < 1 || start < 1 || text == nullptr || origin == nullptr) return;
  // Weighted text never takes the pixel path.
  if (ENTHDR.weight != 0 && ICNTL.text_inside_window == 1) ICNTL.text_inside_window = -1;
  if (DSPSCR.screen_width != ENTHDR.weight) {
    flush_screen_polyline();
    set_screen_width();
  }
  if (SYSMOD.greek_text == 0 && DSPSCR.line_style_set != PEN_SOLID) {
    flush_screen_polyline();
    set_line_style(PEN_SOLID);
    DSPSCR.line_style_set = PEN_SOLID;
  }
  if (ICNTL.text_inside_window == 1) {
    DSPSTA.screen_direct = 1;
    SYSMOD.screen_direct = 1;
  }
  GlyphPen pen(f, glyphs, height, angle, font == f.slanted_number);
  pen.draw(origin, count, reinterpret_cast<const unsigned char*>(text) + (start - 1), justification);
}

}  // namespace

// ---- The drawers ----

void draw_standard_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                          float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs) {
  draw_fixed_glyphs(STANDARD, origin, height, count, text, start, angle, font, justification, glyphs);
}
void draw_lefont_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs) {
  draw_fixed_glyphs(LEFONT, origin, height, count, text, start, angle, font, justification, glyphs);
}
void draw_tefont_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs) {
  draw_fixed_glyphs(TEFONT, origin, height, count, text, start, angle, font, justification, glyphs);
}
void draw_triplex_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                         float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs) {
  draw_fixed_glyphs(TRIPLEX, origin, height, count, text, start, angle, font, justification, glyphs);
}

// ---- The entry routines ----

namespace {

// Each font is unpacked on its first use and kept for the run.
template <const FixedFont& FONT, BuiltinFontData (*DATA)()>
UnpackedGlyphs kept_glyphs() {
  static const Unpacked u = unpack(FONT, DATA());
  return view(u);
}

}  // namespace

UnpackedGlyphs standard_glyphs() { return kept_glyphs<STANDARD, standard_font_data>(); }
UnpackedGlyphs lefont_glyphs() { return kept_glyphs<LEFONT, lefont_font_data>(); }
UnpackedGlyphs tefont_glyphs() { return kept_glyphs<TEFONT, tefont_font_data>(); }
UnpackedGlyphs triplex_glyphs() { return kept_glyphs<TRIPLEX, triplex_font_data>(); }

bool text_as_postscript_font() {
  return SYSMOD.device == DEVICE_POSTSCRIPT && CMDSTA.output_target == 2 && ENTHDR.view == drawn_view_id();
}

namespace {

// The PostScript writer defines the font in the page and shows the text in it.
void postscript_text(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                     float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs) {
  const PsGlyphTables tables{glyphs.x, glyphs.y, glyphs.raw, glyphs.index, {}, 0.0f};
  write_ps_stroke_font(origin, height, count, text, start, angle, font, justification, tables);
}

// A text in built-in font `f`: shown in a font the PostScript writer
// defines in the page when it takes one, else stroked glyph by glyph.
void text_in_builtin_font(const FixedFont& f, const UnpackedGlyphs& glyphs, const float* origin, float height,
                          std::int32_t count, const char* text, std::int32_t start, float angle, std::int32_t font,
                          std::int32_t justification) {
  if (text_as_postscript_font())
    return postscript_text(origin, height, count, text, start, angle, font, justification, glyphs);
  draw_fixed_glyphs(f, origin, height, count, text, start, angle, font, justification, glyphs);
}

}  // namespace

void text_standard_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification) {
  text_in_builtin_font(STANDARD, standard_glyphs(), origin, height, count, text, start, angle, font, justification);
}
void text_lefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification) {
  text_in_builtin_font(LEFONT, lefont_glyphs(), origin, height, count, text, start, angle, font, justification);
}
void text_tefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification) {
  text_in_builtin_font(TEFONT, tefont_glyphs(), origin, height, count, text, start, angle, font, justification);
}
void text_triplex_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                       float angle, std::int32_t font, std::int32_t justification) {
  text_in_builtin_font(TRIPLEX, triplex_glyphs(), origin, height, count, text, start, angle, font, justification);
}
