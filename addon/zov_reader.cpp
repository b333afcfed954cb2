// The .zov reader: the window over the file, the record walk and dispatch,
// the header and value records, the geometry records, entity creation with
// the blank step, and the refusal that takes a damaged read back.
//
// Sections: console lines; placement; the read's context; geometry records;
// the walk; the refusal.
#include "addon/zov_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "addon/addon_dialogs.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/zov_engine_words.h"
#include "addon/zov_modals.h"
#include "addon/zov_read_context.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/conic_definition.h"
#include "engine/geom/spline_fitting.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {

constexpr float TWO_PI = 6.283185f;

// ---- Console lines ----

[[gnu::format(printf, 1, 2)]] void console_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write_addon_console_line(160, format, args);
  va_end(args);
}

bool debugging(std::int32_t level = 1) { return addon_state.debug_level >= level; }

bool loading_format_or_sticker() { return addon_state.format_loading == 1 || addon_state.sticker_loading == 1; }

// ---- What a refused read puts back ----

struct ReadSnapshot {
  ZovEngineWords engine;
  ZovModals modals;
  std::int32_t format_size, sticker_number;
  float paper_x, paper_y, sticker_x, sticker_y;
};

ReadSnapshot take_snapshot() {
  const AddonState& a = addon_state;
  return {capture_zov_engine_words(),
          zov_modals,
          a.format_size,
          a.sticker_number,
          a.paper_x,
          a.paper_y,
          a.sticker_x,
          a.sticker_y};
}

void put_back(const ReadSnapshot& s) {
  store_zov_engine_words(s.engine);
  zov_modals = s.modals;
  AddonState& a = addon_state;
  a.format_size = s.format_size, a.sticker_number = s.sticker_number;
  a.paper_x = s.paper_x, a.paper_y = s.paper_y, a.sticker_x = s.sticker_x, a.sticker_y = s.sticker_y;
}

// Deletes the entities of a refused read, last first. A tagged entity is
// protected from deletion, so its tag goes back to 0 first.
void delete_made(const std::vector<std::int32_t>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    eu02(*it);
    ENTHDR.seq_word = 0;
    eu03(*it);
    eu15(*it);
  }
}

}  // namespace

// ---- Placement ----

std::array<float, 2> normalized_zov_arc_angles(float start, float end) {
  if (start > 4.76837e-8f && start < 0.0001f) return {0.0f, end};
  if (start < 0.0f) return {start + TWO_PI, end + TWO_PI};
  if (start > TWO_PI && end > TWO_PI) return {start - TWO_PI, end - TWO_PI};
  return {start, end};
}

std::array<float, 2> ZovPlacement::point(float x, float y) const {
  if (!on) return {x, y};
  if (scaled) x *= scale, y *= scale;
  return {x + dx, y + dy};
}

float ZovPlacement::length(float r) const { return on && scaled ? r * scale : r; }

ZovPlacement current_zov_placement() {
  ZovPlacement p;
  p.on = addon_state.placement_offset_on == 1;
  p.scaled = loading_format_or_sticker();
  p.scale = zov_modals.drafting_scale_factor;
  p.dx = addon_state.placement_offset_x;
  p.dy = addon_state.placement_offset_y;
  return p;
}

// ---- The read's context ----

void ZovReadContext::apply_modals() const { apply_zov_modals(); }

bool ZovReadContext::refuse(std::string reason) {
  if (refused.empty()) refused = std::move(reason);
  return false;
}

bool ZovReadContext::create(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                            std::span<const float> reals, std::int32_t* id_out) {
  if (ints.size() > static_cast<std::size_t>(ZOV_MOST_ENTITY_INTS) ||
      reals.size() > static_cast<std::size_t>(ZOV_MOST_ENTITY_REALS))
    return refuse("an entity holds more words than a drawing keeps");
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.model_view;
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  VIEWST.current_view = view;
  if (id <= 0) return refuse("the drawing has no room for its entities");
  made.push_back(id);
  // The blank step.
  if (zov_modals.blank_status == 1) {
    eu02(id);
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
  if (id_out != nullptr) *id_out = id;
  return true;
}

bool ZovReadContext::create_from_work_areas(std::int32_t* id) {
  const std::int32_t ints = CONWRK.int_count, reals = CONWRK.real_count;
  if (ints < 0 || ints > ZOV_MOST_ENTITY_INTS || reals < 0 || reals > ZOV_MOST_ENTITY_REALS)
    return refuse("an entity holds more words than a drawing keeps");
  return create(CONWRK.entity_type, CONWRK.subtype, std::span<const std::int32_t>(CONWRK.int_params, ints),
                std::span<const float>(CONREAL.real_params, reals), id);
}

namespace {

float real_of(std::uint32_t w) { return std::bit_cast<float>(w); }

// The largest magnitude a real of a file may have: coordinates, lengths,
// sizes and ratios beyond it (and values that are no finite number) would
// overflow the drafting and fitting arithmetic.
constexpr float MOST_FILE_REAL = 1.0e10f;

bool sound_real(float v) { return std::isfinite(v) && std::fabs(v) <= MOST_FILE_REAL; }
bool sound_words(std::span<const std::uint32_t> words) {
  return std::all_of(words.begin(), words.end(), [](std::uint32_t w) { return sound_real(real_of(w)); });
}

// Whether every real a record holds is a sound number: the leading reals,
// the points and the words after them that are reals.
bool sound_record(const ZovRecord& r, ZovLayout layout) {
  if (!std::all_of(r.reals.begin(), r.reals.end(), sound_real)) return false;
  for (const auto& p : r.points)
    if (!sound_real(p[0]) || !sound_real(p[1])) return false;
  switch (layout) {
    case ZovLayout::LINE_ARC_STRING:
    case ZovLayout::SPLINE_RAW:
    case ZovLayout::STRING_2D: return sound_words(r.tail);
    case ZovLayout::SPLINE_FIT: return sound_words(std::span(r.tail).first(std::min<std::size_t>(6, r.tail.size())));
    default: return true;
  }
}

// Whether the header's real words are sound numbers.
bool sound_header(std::span<const std::uint32_t> payload) {
  for (const ZovHeaderWordRow& row : ZOV_HEADER_LAYOUT)
    if (row.kind == ZovWordKind::REAL && static_cast<std::size_t>(row.word) <= payload.size() &&
        !sound_real(real_of(payload[static_cast<std::size_t>(row.word - 1)])))
      return false;
  return true;
}

// ---- The header and the value records ----

void read_header(std::span<const std::uint32_t> payload) {
  const bool loading = loading_format_or_sticker();
  console_line("Word Count in Unpack Header = %d", static_cast<int>(payload.size()));
  if (debugging()) {
    console_line("Loading Format = %d", addon_state.format_loading);
    console_line("Loading Sticker = %d", addon_state.sticker_loading);
  }
  ZovEngineWords e = capture_zov_engine_words();
  take_zov_header(payload, loading, zov_modals, e, addon_state);
  store_zov_engine_words(e);
  console_line("Dimension Type from Zov file = %d", CMDSTA.dim_units);
  if (debugging() && !loading && payload.size() >= static_cast<std::size_t>(ZH_STICKER_Y)) {
    console_line("Sticker X Pos in Unpack Header = %f", static_cast<double>(addon_state.sticker_x));
    console_line("Sticker Y Pos in Unpack Header = %f", static_cast<double>(addon_state.sticker_y));
  }
}

void read_value_record(std::int32_t opcode, std::span<const std::uint32_t> payload) {
  const float real = payload.empty() ? 0.0f : real_of(payload[0]);
  ZovEngineWords e = capture_zov_engine_words();
  if (!take_zov_value_record(opcode, real, zov_modals, e)) return;
  store_zov_engine_words(e);
  if (const ZovModalRow* row = find_zov_modal(opcode)) {
    if (row->modal == ZovModal::TEXT_FONT) console_line("Text Font = %d", zov_modals.text_font);
    if (row->modal == ZovModal::TEXT_SIZE)
      console_line("New character height = %f", static_cast<double>(zov_modals.text_size));
  }
}

// ---- Geometry records ----

bool read_point(const ZovRecord& r, ZovReadContext& cx) {
  const auto p = cx.placement.point(r.reals[0], r.reals[1]);
  cx.apply_modals();
  const float reals[3] = {p[0], p[1], 0.0f};
  return cx.create(1, 1, {}, reals);
}

bool read_line(const ZovRecord& r, ZovReadContext& cx) {
  const auto a = cx.placement.point(r.reals[0], r.reals[1]);
  const auto b = cx.placement.point(r.reals[2], r.reals[3]);
  cx.apply_modals();
  const float reals[8] = {0.0f, 1.0f, a[0], a[1], 0.0f, b[0], b[1], 0.0f};
  return cx.create(2, 1, {}, reals);
}

bool read_line_arc_string(const ZovRecord& r, ZovReadContext& cx) {
  const std::size_t n = r.ints.size();
  std::int64_t wanted = 0;
  for (const std::int32_t v : r.ints) wanted += v > 0 ? 2 * static_cast<std::int64_t>(v) + 2 : -5 * std::int64_t{v};
  if (1 + n > static_cast<std::size_t>(ZOV_MOST_ENTITY_INTS) ||
      1 + r.tail.size() > static_cast<std::size_t>(ZOV_MOST_ENTITY_REALS))
    return cx.refuse("a line/arc string has more runs or reals than an entity holds");
  if (wanted > static_cast<std::int64_t>(r.tail.size()))
    return cx.refuse("a line/arc string's runs need more reals than its record holds");
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(n)};
  ints.insert(ints.end(), r.ints.begin(), r.ints.end());
  std::vector<float> reals = {0.0f};
  for (const std::uint32_t w : r.tail) reals.push_back(real_of(w));
  // The points of the line runs are placed; the five words of an arc run
  // are left as they stand.
  std::size_t at = 1;
  for (const std::int32_t v : r.ints) {
    if (v > 0) {
      for (std::int32_t i = 0; i <= v; ++i, at += 2) {
        const auto p = cx.placement.point(reals[at], reals[at + 1]);
        reals[at] = p[0], reals[at + 1] = p[1];
      }
    } else {
      at += static_cast<std::size_t>(-5 * std::int64_t{v});
    }
  }
  cx.apply_modals();
  return cx.create(11, 1, ints, reals);
}

bool read_arc(const ZovRecord& r, ZovReadContext& cx) {
  const auto angles = normalized_zov_arc_angles(r.reals[3], r.reals[4]);
  cx.apply_modals();
  const auto c = cx.placement.point(r.reals[0], r.reals[1]);
  const float reals[6] = {angles[0], angles[1], c[0], c[1], 0.0f, cx.placement.length(r.reals[2])};
  return cx.create(3, 1, {}, reals);
}

bool read_ellipse(const ZovRecord& r, ZovReadContext& cx) {
  const auto c = cx.placement.point(r.reals[0], r.reals[1]);
  float* p = CONREAL.real_params;
  std::fill(p, p + 16, 0.0f);
  p[0] = r.reals[2], p[1] = r.reals[3];  // start and end parameter, degrees
  p[2] = cx.placement.length(r.reals[4]), p[3] = cx.placement.length(r.reals[5]);
  p[4] = r.reals[6];  // rotation, degrees
  p[8] = c[0], p[9] = c[1];
  CONWRK.conic_kind = 2;
  CONWRK.conic_result = 0;
  std::int32_t flag = 0;
  build_curve_from_stored_params(flag);
  if (CONWRK.conic_result != 1) return true;  // a degenerate ellipse makes nothing
  const std::int32_t ints[2] = {CONWRK.int_params[0], CONWRK.int_params[1]};
  const std::vector<float> reals(p, p + 13);
  return cx.create(4, CONWRK.conic_kind, ints, reals);
}

// Spline points nearer together than this are one point.
constexpr float MOST_REPEAT_DISTANCE = 1.0e-5f;
// The most display segments one span of a spline asks for.
constexpr std::int32_t MOST_SPAN_SEGMENTS = 1000000;

bool read_fitted_spline(const ZovRecord& r, ZovReadContext& cx) {
  // A point that repeats the one before it (the last two equal, as other
  // producers write them, or any two in a damaged file) is dropped: the fit
  // has no chord between them.
  std::vector<std::array<float, 2>> points;
  for (const auto& q : r.points) {
    const auto p = cx.placement.point(q[0], q[1]);
    if (!points.empty() && std::hypot(p[0] - points.back()[0], p[1] - points.back()[1]) <= MOST_REPEAT_DISTANCE)
      continue;
    points.push_back(p);
  }
  if (points.size() < 2 || points.size() > static_cast<std::size_t>(SPLINE_FIT_MAX_POINTS))
    return cx.refuse("a spline has fewer than 2 or more than 165 points");
  float e[9] = {};
  for (std::size_t i = 0; i < r.tail.size() && i < 9; ++i) e[i] = real_of(r.tail[i]);
  const auto start = cx.placement.point(e[2], e[3]);
  const auto end = cx.placement.point(e[4], e[5]);
  e[2] = start[0], e[3] = start[1], e[4] = end[0], e[5] = end[1];
  cx.apply_modals();
  auto in = std::make_unique<PlanarSplineInput>();
  auto out = std::make_unique<PlanarSplineData>();
  in->n = static_cast<std::int32_t>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) in->xs[i] = points[i][0], in->ys[i] = points[i][1];
  if (fit_planar_spline(*in, *out) != FIT_OK) return true;  // points that fit no spline make nothing
  for (const int k : {0, 1, 3, 4, 5, 6}) out->reals[k] = e[k < 2 ? k : k - 1];
  const bool fitted_other = r.opcode == ZOV_OP_SPLINE_FIT_OTHER && std::bit_cast<std::uint32_t>(e[6]) != 0;
  return cx.create(5, fitted_other ? 2 : 1, std::span<const std::int32_t>(out->ints, out->int_count),
                   std::span<const float>(out->reals, out->real_count));
}

bool read_raw_spline(const ZovRecord& r, ZovReadContext& cx) {
  const std::size_t a = r.ints.size(), b = r.tail.size();
  if (a > static_cast<std::size_t>(ZOV_MOST_ENTITY_INTS) || b > static_cast<std::size_t>(ZOV_MOST_ENTITY_REALS))
    return cx.refuse("a spline holds more words than an entity keeps");
  // The spans its first word counts must be in its data.
  const std::int64_t n = a > 0 ? r.ints[0] : 0;
  if (n < 2 || n > SPLINE_FIT_MAX_POINTS || static_cast<std::int64_t>(a) < n ||
      static_cast<std::int64_t>(b) < 10 + 6 * (n - 1))
    return cx.refuse("a spline's point count does not match its data");
  for (std::int64_t j = 1; j < n; ++j)
    if (r.ints[static_cast<std::size_t>(j)] < 0 || r.ints[static_cast<std::size_t>(j)] > MOST_SPAN_SEGMENTS)
      return cx.refuse("a spline span asks for a segment count out of range");
  std::vector<float> reals;
  for (const std::uint32_t w : r.tail) reals.push_back(real_of(w));
  auto place_at = [&](std::size_t k) {
    const auto p = cx.placement.point(reals[k], reals[k + 1]);
    reals[k] = p[0], reals[k + 1] = p[1];
  };
  place_at(3);
  place_at(5);
  for (std::size_t k = 10; k + 1 < reals.size(); k += 6) place_at(k);
  cx.apply_modals();
  return cx.create(5, 2, r.ints, reals);
}

bool read_string_2d(const ZovRecord& r, ZovReadContext& cx) {
  const std::int32_t subtype = r.opcode - ZOV_OP_STRING_2D;
  const std::size_t n = r.points.size();
  if (3 + 2 * n + r.tail.size() > static_cast<std::size_t>(ZOV_MOST_ENTITY_REALS))
    return cx.refuse("a 2-D string has more points than an entity holds");
  cx.apply_modals();
  std::vector<float> reals = {1.0f, static_cast<float>(n), 0.0f};
  for (const auto& q : r.points) {
    const auto p = cx.placement.point(q[0], q[1]);
    reals.insert(reals.end(), {p[0], p[1]});
  }
  for (std::size_t i = 0; i + 1 < r.tail.size(); i += 2) {
    const auto p = cx.placement.point(real_of(r.tail[i]), real_of(r.tail[i + 1]));
    reals.insert(reals.end(), {p[0], p[1]});
  }
  const std::int32_t ints[1] = {static_cast<std::int32_t>(n)};
  return cx.create(8, subtype, ints, reals);
}

bool read_crosshatch(const ZovRecord& r, ZovReadContext& cx) {
  const std::size_t n = r.points.size();
  if (n < 3 || 1 + 2 * n > static_cast<std::size_t>(ZOV_MOST_ENTITY_REALS))
    return cx.refuse("a crosshatch boundary has fewer than 3 or more than 511 points");
  std::vector<float> boundary = {0.0f};
  for (const auto& q : r.points) {
    const auto p = cx.placement.point(q[0], q[1]);
    boundary.insert(boundary.end(), {p[0], p[1]});
  }
  cx.apply_modals();
  const std::int32_t boundary_ints[3] = {1, static_cast<std::int32_t>(n), -1};
  std::int32_t boundary_id = 0;
  if (!cx.create(14, 0, boundary_ints, boundary, &boundary_id)) return false;
  const std::int32_t ints[2] = {1, boundary_id};
  const float reals[7] = {0.0f, zov_modals.xhatch_angle, zov_modals.xhatch_distance, 1.0e6f, 1.0e6f, -1.0e6f, -1.0e6f};
  return cx.create(39, zov_modals.xhatch_pattern, ints, reals);
}

// One record; false when it refuses the read.
bool read_record(std::int32_t opcode, std::span<const std::uint32_t> payload, ZovReadContext& cx) {
  const ZovLayout layout = zov_layout(opcode);
  switch (layout) {
    case ZovLayout::END:
    case ZovLayout::HEADER_EXTENSION:
    case ZovLayout::UNKNOWN: return true;
    case ZovLayout::HEADER:
      if (!sound_header(payload)) return cx.refuse("a real of the header is not a usable number");
      read_header(payload);
      return true;
    case ZovLayout::UNSUPPORTED:
      console_line("Missing Entity %.*s", static_cast<int>(zov_missing_entity_name(opcode).size()),
                   zov_missing_entity_name(opcode).data());
      return true;
    default: break;
  }
  ZovRecord r;
  if (!decode_zov_record(opcode, payload, r))
    return cx.refuse("record " + std::to_string(opcode) + " holds fewer words than its counts say");
  if (!sound_record(r, layout))
    return cx.refuse("a real of record " + std::to_string(opcode) + " is not a usable number");
  switch (layout) {
    case ZovLayout::ATTRIBUTE:
    case ZovLayout::INTEGER_MODAL:
    case ZovLayout::REAL_MODAL: read_value_record(opcode, payload); return true;
    case ZovLayout::REALS:
      switch (opcode) {
        case ZOV_OP_POINT: return read_point(r, cx);
        case ZOV_OP_ARC: return read_arc(r, cx);
        case ZOV_OP_ELLIPSE: return read_ellipse(r, cx);
        default: return read_line(r, cx);
      }
    case ZovLayout::LINE_ARC_STRING: return read_line_arc_string(r, cx);
    case ZovLayout::SPLINE_FIT: return read_fitted_spline(r, cx);
    case ZovLayout::SPLINE_RAW: return read_raw_spline(r, cx);
    case ZovLayout::STRING_2D: return read_string_2d(r, cx);
    case ZovLayout::HATCH: return read_crosshatch(r, cx);
    case ZovLayout::HATCH_TWO: return true;  // no entity
    case ZovLayout::TEXT:
    case ZovLayout::MEK_TEXT_REFERENCE: return read_zov_drafting_record(r, cx);
    default: return true;
  }
}

// ---- The window ----

class ZovWindow {
 public:
  explicit ZovWindow(int descriptor) : descriptor_(descriptor), words_(ZOV_WINDOW_WORDS, 0) {}

  // Reads the window at byte `at` of the file; false when nothing was read.
  bool fill(std::int64_t at) {
    std::int32_t status = 0, count = 0;
    read_file_block(descriptor_, status, count, ZOV_WINDOW_BYTES, words_, at);
    offset_ = at;
    bytes_ = count;
    return count > 0;
  }
  std::int64_t offset() const { return offset_; }
  std::int32_t bytes() const { return bytes_; }
  // Whole words held.
  std::size_t held() const { return static_cast<std::size_t>(bytes_ / 4); }
  bool full() const { return bytes_ == ZOV_WINDOW_BYTES; }
  std::span<const std::uint32_t> words() const { return {words_.data(), held()}; }

 private:
  int descriptor_;
  std::vector<std::uint32_t> words_;
  std::int64_t offset_ = 0;
  std::int32_t bytes_ = 0;
};

}  // namespace

// ---- The walk ----

ZovReadResult read_zov_stream(int descriptor, std::string_view file_name) {
  const ReadSnapshot before = take_snapshot();
  ZovReadContext cx;
  cx.placement = current_zov_placement();
  ZovReadResult result;
  ZovWindow window(descriptor);
  if (window.fill(0) && debugging()) console_line("Bytes from zov file = %d", window.bytes());
  std::size_t k = 0;
  for (;;) {
    if (k >= window.held()) {
      // The window is used up: the file goes on only after a full window.
      if (window.full() && window.fill(window.offset() + 4 * static_cast<std::int64_t>(k))) {
        k = 0;
        continue;
      }
      if (window.bytes() % 4 != 0) cx.refuse("the file ends inside a record");
      result.end = ZovReadEnd::END_OF_FILE;
      break;
    }
    const std::uint32_t frame = window.words()[k];
    if (zov_word_ends_walk(frame)) {
      result.end = ZovReadEnd::END_RECORD;
      break;
    }
    const std::int32_t opcode = zov_opcode(frame), count = zov_word_count(frame);
    const std::int64_t end_bytes = 4 * (static_cast<std::int64_t>(k) + count + 1);
    if (count + 1 > ZOV_WINDOW_WORDS) {
      cx.refuse("record " + std::to_string(opcode) + " is longer than the reader's window");
      break;
    }
    if (end_bytes > ZOV_WINDOW_REREAD_BYTES && k > 0) {
      // The record is taken again from the start of a new window.
      if (window.fill(window.offset() + 4 * static_cast<std::int64_t>(k))) {
        if (debugging()) console_line("Reading from Zov file: %d", window.bytes());
        k = 0;
        continue;
      }
    }
    const auto record = zov_record_at(window.words(), k);
    if (!record) {
      cx.refuse("the file ends inside record " + std::to_string(opcode));
      break;
    }
    if (debugging(2)) console_line("OpCode = %d,  wc = %d, k = %d", opcode, count, static_cast<int>(k));
    if (!read_record(opcode, record->payload, cx)) break;
    k = record->next;
  }

  // ---- The refusal ----
  if (!cx.refused.empty()) {
    delete_made(cx.made);
    put_back(before);
    result.end = ZovReadEnd::REFUSED;
    result.reason = cx.refused;
    result.entities = 0;
    addon_message_box("Zov File Error", "The Zov file " + std::string(path_without_trailing_blanks(file_name)) +
                                            " is damaged (" + cx.refused + "); nothing of it was read.");
    return result;
  }
  result.entities = static_cast<std::int32_t>(cx.made.size());
  return result;
}
