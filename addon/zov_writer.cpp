// The .zov writer: the headers, the last-written values, the attribute and
// modal records of each entity type, the entity records (the ellipse from
// its model centre, the crosshatch from its boundaries, the centerline as
// six lines) and the buffered writes.
//
// Sections: console lines; headers; last-written values; the modal records
// by type; entity records; the buffer; the walk.
#include "addon/zov_writer.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "addon/addon_dialogs.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/zov_engine_words.h"
#include "addon/zov_modals.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/property_records.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {

// ---- Console lines ----

void console_value(const char* format, double value) {
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  units::write_console_line(line);
}
void console_count(const char* format, long value) {
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  units::write_console_line(line);
}

std::uint32_t word_of(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint32_t word_of(std::int32_t i) { return static_cast<std::uint32_t>(i); }

// ---- Last-written values ----

// The member that keeps the last value written of a modal kind. The
// writer's text height has its own member; the reader keeps the height it
// read in text_size.
std::int32_t* last_int(ZovModals& m, ZovModal k) {
  switch (k) {
    case ZovModal::AUTO_KEY_IN: return &m.auto_key_in;
    case ZovModal::TOLERANCE_LIMITS: return &m.tolerance_limits;
    case ZovModal::DIMENSION_TYPE: return &m.dimension_type;
    case ZovModal::TEXT_FONT: return &m.text_font;
    case ZovModal::TEXT_JUSTIFICATION: return &m.text_justification;
    case ZovModal::WITNESS_LINE_CONTROL: return &m.witness_line_control;
    case ZovModal::ARROW_TYPE: return &m.arrow_type;
    case ZovModal::TEXT_ARROW_CONTROL: return &m.text_arrow_control;
    case ZovModal::DECIMAL_PLACES: return &m.decimal_places;
    case ZovModal::XHATCH_PATTERN: return &m.xhatch_pattern;
    case ZovModal::LEADER_TAIL_LOCATION: return &m.leader_tail_location;
    case ZovModal::LINE_CENTER: return &m.line_center;
    case ZovModal::DIMENSION_UNITS: return &m.dimension_units;
    case ZovModal::CENTER_CROSS: return &m.center_cross;
    case ZovModal::TEXT_POSITION: return &m.text_position;
    case ZovModal::TEXT_ORIENTATION: return &m.text_orientation;
    default: return nullptr;
  }
}

float* last_real(ZovModals& m, ZovModal k) {
  switch (k) {
    case ZovModal::TOLERANCE_UPPER: return &m.tolerance_upper;
    case ZovModal::TOLERANCE_LOWER: return &m.tolerance_lower;
    case ZovModal::TEXT_SIZE: return &m.text_height;
    case ZovModal::TEXT_ANGLE: return &m.text_angle;
    case ZovModal::TEXT_SPACING_RATIO: return &m.text_spacing_ratio;
    case ZovModal::TEXT_ASPECT_RATIO: return &m.text_aspect_ratio;
    case ZovModal::TEXT_DOWN_SPACING_RATIO: return &m.text_down_spacing_ratio;
    case ZovModal::ARROW_SIZE: return &m.arrow_size;
    case ZovModal::XHATCH_ANGLE: return &m.xhatch_angle;
    case ZovModal::TEXT_DIMENSION_OFFSET: return &m.text_dimension_offset;
    case ZovModal::XHATCH_DISTANCE: return &m.xhatch_distance;
    case ZovModal::GEOMETRY_SCALE_FACTOR: return &m.geometry_scale_factor;
    case ZovModal::LABEL_STEM_LENGTH: return &m.label_stem_length;
    default: return nullptr;
  }
}

// Appends a modal record of `base` when `value` differs from the last one
// written, which it then becomes.
void int_modal(std::vector<std::uint32_t>& out, std::int32_t base, std::int32_t value) {
  const ZovModalRow* row = find_zov_modal(base);
  std::int32_t* last = row ? last_int(zov_modals, row->modal) : nullptr;
  if (last == nullptr || *last == value) return;
  out.push_back(zov_value_record(base, value));
  *last = value;
}

void real_modal(std::vector<std::uint32_t>& out, std::int32_t base, float value) {
  const ZovModalRow* row = find_zov_modal(base);
  float* last = row ? last_real(zov_modals, row->modal) : nullptr;
  if (last == nullptr || *last == value) return;
  append_zov_real_modal(out, base, value);
  *last = value;
}

// The attribute records of the entity in ENTHDR, each when it changed.
void attribute_records(std::vector<std::uint32_t>& out) {
  struct Attribute {
    std::int32_t base;
    std::int32_t value;
    std::int32_t* last;
  };
  ZovModals& m = zov_modals;
  const Attribute rows[] = {
      {19000, ENTHDR.level, &m.level},          {21000, ENTHDR.pen, &m.pen},
      {22000, ENTHDR.colour, &m.color},         {23000, ENTHDR.flag_17, &m.display_status},
      {24000, ENTHDR.flag_18, &m.blank_status}, {26000, ENTHDR.field_26_31, &m.line_font},
      {26100, ENTHDR.weight, &m.line_weight},
  };
  for (const Attribute& a : rows) {
    if (a.value == *a.last) continue;
    out.push_back(zov_value_record(a.base, a.value));
    *a.last = a.value;
    if (a.base == 19000) console_count("Setting Level to %ld", a.value);
  }
}

// ---- The modal records by type ----

// Where a modal record's value comes from: real word a; bits b to c of
// integer word a (c below 0: the whole word); |R(a) - R(b)|; the subtype.
struct ModalFrom {
  std::int32_t base;
  char kind;  // 'R', 'I', 'D' or 'S'
  std::int16_t a = 0, b = 0, c = 0;
};

constexpr ModalFrom R(std::int32_t base, std::int16_t k) { return {base, 'R', k, 0, 0}; }
constexpr ModalFrom I(std::int32_t base, std::int16_t k, std::int16_t from, std::int16_t to) {
  return {base, 'I', k, from, to};
}
constexpr ModalFrom W(std::int32_t base, std::int16_t k) { return {base, 'I', k, 0, -1}; }
constexpr ModalFrom D(std::int32_t base, std::int16_t k, std::int16_t j) { return {base, 'D', k, j, 0}; }

const ModalFrom LINEAR_MODALS[] = {
    R(28000, 2),         R(29000, 16),        R(29100, 17),        R(29200, 18),        R(28100, 19),
    R(30400, 20),        R(29300, 25),        R(31200, 29),        R(15200, 27),        R(15300, 28),
    I(27000, 3, 0, 6),   I(27200, 3, 14, 15), W(29400, 1),         I(29600, 2, 0, 2),   I(30800, 2, 10, 10),
    I(29500, 3, 10, 13), I(29800, 3, 25, 27), I(15100, 2, 11, 12), I(31100, 3, 16, 16), I(31000, 3, 17, 18),
    I(15900, 3, 19, 19), I(15000, 3, 31, 31),
};
const ModalFrom RADIUS_MODALS[] = {
    R(28000, 2),       R(29000, 11),        R(29100, 12),        R(29200, 13),        R(30400, 14),
    R(29300, 15),      R(15200, 23),        R(15300, 24),        R(31200, 25),        I(30600, 0, 0, 0),
    I(30700, 0, 1, 1), I(30800, 0, 2, 2),   I(30900, 0, 12, 12), I(15000, 1, 31, 31), I(29800, 1, 25, 27),
    I(27000, 1, 0, 6), I(27200, 1, 14, 15), I(29500, 1, 10, 13), I(15900, 1, 19, 19), I(15100, 0, 11, 11),
    D(31300, 6, 5),
};
const ModalFrom LABEL_MODALS[] = {
    R(28000, 2),       R(29000, 11),      R(29100, 12),      R(29200, 13),        R(30400, 14),        R(29300, 15),
    I(30600, 0, 0, 1), I(31100, 0, 2, 3), I(27000, 1, 0, 6), I(27200, 1, 14, 15), I(29500, 1, 10, 13), D(31300, 7, 5),
};
const ModalFrom DIAMETER_MODALS[] = {
    R(28000, 2),         R(29000, 10),        R(29100, 11),        R(29200, 12),        R(31300, 13),
    R(30400, 14),        R(29300, 15),        R(15200, 22),        R(15300, 23),        R(31200, 24),
    I(30600, 0, 0, 0),   I(31000, 0, 3, 3),   I(30800, 2, 19, 19), I(27000, 2, 0, 6),   I(27200, 2, 14, 15),
    I(29500, 2, 10, 13), I(29800, 2, 25, 27), I(15100, 2, 17, 18), I(15900, 0, 19, 19), I(15000, 0, 31, 31),
};
const ModalFrom ANGULAR_MODALS[] = {
    R(28000, 2),         R(29000, 21),        R(29100, 22),      R(29200, 23),        R(30400, 24),
    R(29300, 25),        R(15200, 27),        R(15300, 28),      W(29400, 0),         I(29600, 1, 0, 2),
    I(30800, 1, 10, 10), I(15100, 1, 11, 12), I(27000, 2, 0, 6), I(29500, 2, 10, 13), I(15900, 2, 19, 19),
    I(29800, 2, 25, 27), I(15000, 2, 31, 31),
};
// A note's format word keeps its font in bits 0-9 and its justification
// in bits 10-11: the second record carries the justification.
const ModalFrom NOTE_MODALS[] = {
    I(27000, 0, 0, 6), I(27200, 0, 10, 11), R(28000, 2), R(28100, 4), R(29000, 5), R(29100, 6), R(29200, 7),
};
const ModalFrom CROSSHATCH_MODALS[] = {R(30100, 1), R(30500, 2), {30000, 'S'}};
const ModalFrom ORDINATE_MODALS[] = {
    R(28000, 2),  R(29000, 12),      R(29100, 13),      R(29200, 14),        R(30400, 15),        R(29300, 16),
    R(31200, 24), I(30800, 0, 2, 2), I(27000, 3, 0, 6), I(29500, 3, 10, 13), I(29800, 3, 25, 27),
};
const ModalFrom BALLOON_MODALS[] = {
    R(28000, 2),  R(29000, 9),  R(29100, 10),      R(29200, 11),
    R(29300, 13), R(30400, 14), I(27000, 1, 0, 6), I(29500, 1, 10, 13),
};
const ModalFrom RUNNING_MODALS[] = {
    R(28000, 2),  R(29000, 14), R(29100, 15),      R(29200, 16),      R(29300, 18),        R(15200, 20),
    R(15300, 21), R(31200, 22), I(30800, 0, 2, 8), I(27000, 3, 0, 6), I(29800, 3, 25, 27),
};

std::span<const ModalFrom> modals_of(std::int32_t type) {
  switch (type) {
    case 32: return LINEAR_MODALS;
    case 33: return RADIUS_MODALS;
    case 34: return LABEL_MODALS;
    case 35: return DIAMETER_MODALS;
    case 36: return ANGULAR_MODALS;
    case 37: return NOTE_MODALS;
    case 39: return CROSSHATCH_MODALS;
    case 40: return ORDINATE_MODALS;
    case 41: return BALLOON_MODALS;
    case 42: return RUNNING_MODALS;
    default: return {};
  }
}

void modal_records(std::vector<std::uint32_t>& out, std::int32_t type, std::int32_t subtype,
                   std::span<const std::int32_t> ints, std::span<const float> reals) {
  auto Rk = [&](std::int32_t k) { return k < static_cast<std::int32_t>(reals.size()) ? reals[k] : 0.0f; };
  auto Ik = [&](std::int32_t k) { return k < static_cast<std::int32_t>(ints.size()) ? ints[k] : 0; };
  for (const ModalFrom& f : modals_of(type)) {
    switch (f.kind) {
      case 'R': real_modal(out, f.base, Rk(f.a)); break;
      case 'D': real_modal(out, f.base, std::fabs(Rk(f.a) - Rk(f.b))); break;
      case 'S': int_modal(out, f.base, subtype); break;
      default: {
        const auto word = static_cast<std::uint32_t>(Ik(f.a));
        const std::uint32_t v = f.c < 0 ? word : get_bit_field(word, f.b, f.c - f.b + 1);
        int_modal(out, f.base, static_cast<std::int32_t>(v));
      }
    }
  }
}

// ---- Entity records ----

void append_record(std::vector<std::uint32_t>& out, const ZovRecord& r) { (void)encode_zov_record(r, out); }

void append_line(std::vector<std::uint32_t>& out, const std::array<float, 4>& l) {
  ZovRecord r;
  r.opcode = ZOV_OP_LINE;
  r.reals = {l[0], l[1], l[2], l[3]};
  append_record(out, r);
}

// The ellipse of the conic in ENTHDR: its centre taken from its view into
// model coordinates, the angles in degrees.
std::optional<ZovRecord> ellipse_record(std::span<const std::int32_t> ints, std::span<const float> reals) {
  if (ints.empty() || ints[0] != 2 || reals.size() < 13) return std::nullopt;
  const float in_view[3] = {reals[7], reals[8], reals[2]};
  float model[3];
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = ENTHDR.view;
  map05(in_view, model);
  VIEWST.current_view = view;
  const float k = CMDSTA.deg_to_rad != 0.0f ? CMDSTA.deg_to_rad : 0.017453292f;
  return zov_ellipse_record(model[0], model[1], reals[0] / k, reals[1] / k, reals[9], reals[10],
                            at2pi(reals[11], reals[12]) / k);
}

// The crosshatch of one or two boundaries: their points, read from the
// boundary entities its integer words name.
std::optional<ZovRecord> crosshatch_record(std::span<const std::int32_t> ints) {
  if (ints.empty() || (ints[0] != 1 && ints[0] != 2) || ints.size() < static_cast<std::size_t>(1 + ints[0]))
    return std::nullopt;
  const std::int32_t count = ints[0];
  const std::int32_t ids[2] = {ints[1], count == 2 ? ints[2] : 0};
  ZovRecord r;
  r.opcode = count == 1 ? ZOV_OP_HATCH : ZOV_OP_HATCH_TWO;
  for (std::int32_t b = 0; b < count; ++b) {
    if (!is_live_entity(ids[b])) return std::nullopt;  // a boundary gone: no crosshatch record
    eu04(ids[b]);
    const std::vector<std::int32_t> bi = resident_int_data();
    const std::vector<float> br = resident_real_data();
    // A point count that passes the boundary's data is held to it.
    const std::int64_t n = bi.size() >= 2 ? std::clamp<std::int64_t>(bi[1], 0, (std::int64_t(br.size()) - 1) / 2) : 0;
    for (std::int64_t i = 0; i < n; ++i)
      r.points.push_back({br[static_cast<std::size_t>(1 + 2 * i)], br[static_cast<std::size_t>(2 + 2 * i)]});
    if (count == 2) r.ints.push_back(static_cast<std::int32_t>(n));
  }
  return r;
}

void entity_records(std::vector<std::uint32_t>& out, std::int32_t type, std::int32_t subtype,
                    std::span<const std::int32_t> ints, std::span<const float> reals) {
  switch (type) {
    case 4:
      if (const auto r = ellipse_record(ints, reals)) append_record(out, *r);
      return;
    case 38: {
      const float cx = reals.size() > 0 ? reals[0] : 0.0f, cy = reals.size() > 1 ? reals[1] : 0.0f;
      const float extent = reals.size() > 2 ? reals[2] : 0.0f;
      for (const auto& l : zov_centre_mark_lines(cx, cy, extent, SYSMOD.centre_mark_size, SYSMOD.centre_mark_gap,
                                                 CMDSTA.witness_extension))
        append_line(out, l);
      return;
    }
    case 39:
      if (const auto r = crosshatch_record(ints)) append_record(out, *r);
      return;
    default:
      if (const auto r = zov_record_of_entity(type, subtype, ints, reals)) append_record(out, *r);
  }
}

// ---- The buffer ----

class ZovOutput {
 public:
  explicit ZovOutput(int descriptor) : descriptor_(descriptor) { words.reserve(2 * ZOV_FLUSH_BYTES / 4); }

  std::vector<std::uint32_t> words;

  std::size_t bytes() const { return 4 * words.size(); }
  // Writes the buffer out and empties it.
  void flush(bool last) {
    const auto size = static_cast<std::int32_t>(bytes());
    std::int32_t count = 0, status = 0;
    if (size > 0) write_file_block(descriptor_, count, status, size, words);
    if (count != size || status != 0) fail();
    if (addon_state.debug_level != 0)
      console_count(last ? "Bytes written at end = %ld" : "Bytes written in loop = %ld", count);
    words.clear();
  }
  bool ok() const { return ok_; }

 private:
  void fail() {
    if (!ok_) return;  // told once
    ok_ = false;
    show_zov_write_error();
  }
  int descriptor_;
  bool ok_ = true;
};

// The last-written values where a reader of the header starts, with the
// first text angle, spacing ratios and line font always written.
void start_last_written(std::span<const std::uint32_t> header) {
  ZovModals m = zov_modals;
  ZovEngineWords e = capture_zov_engine_words();
  AddonState a = addon_state;
  take_zov_header(header, false, m, e, a);
  m.text_height = m.text_size;
  m.line_font = -1;
  m.text_angle = 999.99f;
  m.text_spacing_ratio = 0.0f;
  m.text_aspect_ratio = 0.0f;
  m.text_down_spacing_ratio = 0.9f;
  zov_modals = m;
}

// The header record of `header`, the last-written values starting from it.
void put_header(std::vector<std::uint32_t>& words, std::span<const std::uint32_t> header) {
  start_last_written(header);
  ZovRecord h;
  h.opcode = ZOV_OP_HEADER;
  h.words.assign(header.begin(), header.end());
  append_record(words, h);
}

}  // namespace

// ---- Headers ----

std::array<std::uint32_t, ZOV_HEADER_WORDS> normal_zov_header() {
  std::array<std::uint32_t, ZOV_HEADER_WORDS> h = zov_fixed_header();
  auto set = [&h](std::int32_t word, auto value) { h[static_cast<std::size_t>(word - 1)] = word_of(value); };
  set(ZH_AUTO_KEY_IN, CMDSTA.auto_key_in);
  set(ZH_DRAFTING_SWITCH, CMDSTA.drafting_switch);
  set(ZH_MENU_MODE, SYSMOD.menu_mode);
  set(ZH_AREA_FILL, 0);
  set(ZH_TEXT_ORIENTATION, SYSMOD.text_orientation);
  set(ZH_TEXT_POSITION, SYSMOD.text_position);
  set(ZH_WEIGHT, SYSMOD.weight);
  set(ZH_ANGLE_UNITS, SYSMOD.angle_units);
  set(ZH_RADIUS_INDICATOR, ATTMOD.radius_indicator);
  set(ZH_DIAMETER_INDICATOR, ATTMOD.diameter_indicator);
  set(ZH_TOLERANCE_LIMITS, ATTMOD.tol_as_limits);
  set(ZH_UNUSED_37, 0);
  set(ZH_TOL_UPPER, SYSMOD.tol_upper);
  set(ZH_TOL_LOWER, SYSMOD.tol_lower);
  set(ZH_DOWNSPACE, SYSMOD.downspace);
  set(ZH_DRAFTING_SCALE_FACTOR, CMDSTA.drafting_scale_factor);
  set(ZH_WITNESS_LINE_OFFSET, CMDSTA.witness_line_offset);
  set(ZH_WITNESS_LINE_EXTENSION, CMDSTA.witness_extension);
  set(ZH_DISPLAY_TOLERANCE, CMDSTA.display_tolerance);
  for (const std::int32_t w : {48, 49, 50, 52, 83, 84, 88, 89, 90, 92}) set(w, 0);
  set(ZH_FORMAT_SIZE, addon_state.format_size);
  set(ZH_CARRIED_WORD, zov_modals.carried_word);
  h[ZH_FORMAT_REVISION - 1] = ZOV_REVISION_WORD;
  set(ZH_ARROW_SIZE, CMDSTA.arrow_size);
  set(ZH_PAPER_X, addon_state.paper_x);
  set(ZH_PAPER_Y, addon_state.paper_y);
  set(ZH_PEN, ADCOM.current_pen);
  set(ZH_LINE_FONT, CMDSTA.line_font);
  set(ZH_LEVEL, ADCOM.current_level);
  set(ZH_COLOUR, SYSMOD.colour);
  set(ZH_TEXT_FONT, CMDSTA.text_font);
  set(ZH_TEXT_JUSTIFICATION, SYSMOD.text_justification);
  set(ZH_TEXT_ARROW_CONTROL, CMDSTA.text_arrow_control);
  set(ZH_WITNESS_LINE_CONTROL, CMDSTA.witness_control);
  set(ZH_DECIMAL_PLACES, CMDSTA.dim_decimals);
  set(ZH_XHATCH_PATTERN, CMDSTA.hatch_material);
  set(ZH_ARROW_TYPE, SYSMOD.arrow_type);
  set(ZH_LEADER_TAIL_LOCATION, ATTMOD.leader_tail_location);
  set(ZH_DIM_UNITS, CMDSTA.dim_units);
  set(ZH_TEXT_HEIGHT, CMDSTA.char_size);
  set(ZH_TEXT_ANGLE, CMDSTA.text_angle);
  set(ZH_TEXT_SPACING, CMDSTA.char_ratios[0]);
  set(ZH_TEXT_ASPECT, CMDSTA.char_ratios[1]);
  set(ZH_TEXT_LINE_SPACING, CMDSTA.char_ratios[2]);
  set(ZH_TEXT_DIM_OFFSET, CMDSTA.text_dim_offset);
  set(ZH_XHATCH_ANGLE, CMDSTA.hatch_angle);
  set(ZH_XHATCH_DISTANCE, CMDSTA.hatch_distance);
  set(ZH_DRAFTING_SCALE, SYSMOD.drafting_scale);
  set(ZH_DIM_REF_MODE, SYSMOD.dim_ref_mode);
  set(ZH_DIM_ANGLE_UNITS, SYSMOD.angle_units);
  set(ZH_STICKER_X, addon_state.sticker_x);
  set(ZH_STICKER_Y, addon_state.sticker_y);
  set(ZH_LABEL_STEM_LENGTH, 0.15f);
  set(ZH_STICKER_NUMBER, addon_state.sticker_number);
  return h;
}

std::array<std::array<float, 4>, 6> zov_centre_mark_lines(float cx, float cy, float r, float size, float gap,
                                                          float extension) {
  const float half = size / 2.0f, near = size + gap, far = r + extension;
  return {{
      {cx - half, cy, cx + half, cy},
      {cx, cy + half, cx, cy - half},
      {cx + near, cy, cx + far, cy},
      {cx - near, cy, cx - far, cy},
      {cx, cy + near, cx, cy + far},
      {cx, cy - near, cx, cy - far},
  }};
}

// ---- The walk ----

void show_zov_write_error() { addon_message_box("File Save Error", "Error writing Zov data to output file."); }

bool write_zov_file(int descriptor) {
  ZovOutput out(descriptor);
  // 1. The header, and where the last-written values start.
  std::array<std::uint32_t, ZOV_HEADER_WORDS> header{};
  if (addon_state.format_size == 9) {
    header = zov_fixed_header();
    put_header(out.words, header);
    ZovRecord x;
    x.opcode = ZOV_OP_HEADER_EXTENSION;
    x.words.assign(ZOV_HEADER_EXTENSION.begin(), ZOV_HEADER_EXTENSION.end());
    append_record(out.words, x);
    out.words.push_back(zov_value_record(21000, 0));
    out.words.push_back(zov_value_record(26100, 0));
    zov_modals.pen = 0;
    zov_modals.line_weight = 0;
  } else {
    zov_modals.text_angle = 0.0f;
    zov_modals.text_height = CMDSTA.char_size;
    CMDSTA.text_angle = 0.0f;
    console_value("Packing downspace = %f", static_cast<double>(SYSMOD.downspace));
    header = normal_zov_header();
    put_header(out.words, header);
  }

  // 2.-5. Every ordinary entity, hidden, blanked and subordinate ones too.
  for (const std::int32_t id : all_entity_ids(1)) {
    eu04(id);
    if (ENTHDR.entity_type == 0 || ENTHDR.seq_word != 0) continue;
    const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
    const std::vector<std::int32_t> ints = resident_int_data();
    const std::vector<float> reals = resident_real_data();
    attribute_records(out.words);
    if (type != 4 || (!ints.empty() && ints[0] == 2)) modal_records(out.words, type, subtype, ints, reals);
    entity_records(out.words, type, subtype, ints, reals);
    if (out.bytes() >= static_cast<std::size_t>(ZOV_FLUSH_BYTES)) out.flush(false);
  }

  // 6. The closing records, the end word and the last write.
  real_modal(out.words, 28000, 0.09375f);
  real_modal(out.words, 29000, 1.0f);
  real_modal(out.words, 29100, 1.0f);
  real_modal(out.words, 29200, 1.5f);
  real_modal(out.words, 30400, 0.25f);
  real_modal(out.words, 29300, 0.125f);
  real_modal(out.words, 31200, 1.0f);
  int_modal(out.words, 30800, 0);
  int_modal(out.words, 15000, 0);
  int_modal(out.words, 27000, 0);
  int_modal(out.words, 29500, 0);
  int_modal(out.words, 29800, 3);
  out.words.push_back(ZOV_END_WORD);
  CMDSTA.drafting_switch = 1;
  out.flush(true);
  return out.ok();
}
