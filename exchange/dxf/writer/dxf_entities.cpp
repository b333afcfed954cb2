// The DXF writer's entity records and its shared record writers.
//
// Sections: record pieces; points and lines; arcs and circles; 2-D strings;
// line/arc strings; 3-D strings; texts, notes and centerlines; arc
// arrowheads; conics and splines.
#include "exchange/dxf/writer/dxf_entities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/select/line_arc_string.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/saved_state.h"
#include "engine/text/plain_fractions.h"
#include "engine/text/text_layout.h"
#include "engine/views/view_frames.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/writer/dxf_drafting.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "output/plot/plot_command.h"

namespace {

// ---- Record pieces ----

void subclass(std::string_view name) { dxf_output().group(100, name); }

// The object coordinates of the DXF extrusion that stands for an entity's
// view: a point of the view goes to the model (M), then into the
// arbitrary-axis frame of the view's z axis (F). Entities of the model view
// need none.
struct ObjectFrame {
  bool other_view = false;
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float f[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float normal[3] = {0, 0, 1};  // the view's z axis in the model: the extrusion

  explicit ObjectFrame(std::int32_t view) : other_view(view != VIEWST.model_view) {
    if (!other_view) return;
    gm14(view, VIEWST.model_view, m);
    const float z_axis[3] = {0, 0, 1};
    rotate(z_axis, normal);
    frame_from_normal(normal, f);
  }
  // A direction of the view in the model.
  void rotate(const float (&d)[3], float (&out)[3]) const {
    float rotation[12];
    std::copy(m, m + 12, rotation);
    rotation[9] = rotation[10] = rotation[11] = 0.0f;
    gm15(d, rotation, out);
  }
  void from_model(const float (&model)[3], float (&out)[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = f[3 * i] * model[0] + f[3 * i + 1] * model[1] + f[3 * i + 2] * model[2];
  }
  void point(const float (&p)[3], float (&out)[3]) const {
    float model[3];
    gm15(p, m, model);
    from_model(model, out);
  }
  // The angle (degrees) in the object plane of the view's direction at
  // `degrees`.
  float angle(float degrees) const {
    const float a = degrees * CMDSTA.deg_to_rad;
    const float d[3] = {std::cos(a), std::sin(a), 0.0f};
    float model[3], o[3];
    rotate(d, model);
    from_model(model, o);
    return at2pi(o[1], o[0]) * CMDSTA.rad_to_deg;
  }
};

// The frame of the entity being written when it is kept in the coordinates
// of a view other than the model view; empty for every other entity and
// outside the entity pass. Every record writer below takes its points
// through it, so the drafting writers' pieces land where their entity is
// drawn.
std::optional<ObjectFrame> placement;

// A point of the entity's view in the model (LINE records are in model
// coordinates).
void to_model(const float (&p)[3], float (&out)[3]) {
  if (placement)
    gm15(p, placement->m, out);
  else
    std::copy(p, p + 3, out);
}

// A point of the entity's view in the object coordinates of its extrusion.
void to_object(const float (&p)[3], float (&out)[3]) {
  if (placement)
    placement->point(p, out);
  else
    std::copy(p, p + 3, out);
}

// The object elevation of the entity's plane at depth z.
float object_elevation(float z) {
  float o[3];
  to_object({0.0f, 0.0f, z}, o);
  return o[2];
}

void write_extrusion_groups() {
  if (!placement) return;
  write_dxf_real_group(210, placement->normal[0]);
  write_dxf_real_group(220, placement->normal[1]);
  write_dxf_real_group(230, placement->normal[2]);
}

float width_of_weight() { return dxf_polyline_width(ENTHDR.weight, SYSMOD.decimal_weights); }

// POLYLINE: the record, its flags and widths; `extra` groups (75 of a
// spline) go before the widths, the extrusion after them. The elevation is
// the depth of the entity's plane.
void write_polyline(std::string_view flags, float elevation, bool line_type, std::string_view curve_type = {}) {
  begin_dxf_record("POLYLINE");
  write_dxf_colour_group();
  if (line_type) write_dxf_linetype_group();
  subclass("AcDb2dPolyline");
  dxf_output().group(66, "1");
  write_dxf_real_group(10, 0.0f);
  write_dxf_real_group(20, 0.0f);
  write_dxf_real_group(30, object_elevation(elevation));
  dxf_output().group(70, flags);
  if (!curve_type.empty()) dxf_output().group(75, curve_type);
  const float w = width_of_weight();
  write_dxf_real_group(40, w);
  write_dxf_real_group(41, w);
  write_extrusion_groups();
}

void write_vertex(float x, float y, float z, std::string_view flags) {
  begin_dxf_record("VERTEX");
  write_dxf_colour_group();
  subclass("AcDbVertex");
  subclass("AcDb2dVertex");
  float o[3];
  to_object({x, y, z}, o);
  write_dxf_point_groups(0, o[0], o[1], o[2]);
  dxf_output().group(42, "0");
  dxf_output().group(70, flags);
}

void write_seqend() {
  begin_dxf_record("SEQEND");
  write_dxf_colour_group();
}

void write_line_record(const float (&a)[3], const float (&b)[3]) { write_dxf_line_record(a, b, true); }

bool is_full_circle(float start, float end) { return std::fabs(std::fabs(end - start) - 2.0f * CMDSTA.pi) <= 0.0001f; }

// CIRCLE or ARC up to its radius: centre (in the entity's view), the
// extrusion of a view other than the model view.
void write_circle_start(std::string_view name, const float (&c)[3], float radius) {
  begin_dxf_record(name);
  write_dxf_colour_group();
  write_dxf_linetype_group();
  subclass("AcDbCircle");
  float o[3];
  to_object(c, o);
  write_dxf_point_groups(0, o[0], o[1], o[2]);
  write_extrusion_groups();
  write_dxf_real_group(40, radius);
}

// The ARC's angles from the angles (radians) in the entity's view: in the
// model view as stored; in another view turned into the object plane, in
// [0, 360) with the end above the start.
void write_arc_angles(float start, float end) {
  float a = start * CMDSTA.rad_to_deg, b = end * CMDSTA.rad_to_deg;
  if (placement) {
    a = placement->angle(a);
    b = placement->angle(b);
    if (a > b) b += 360.0f;
  }
  write_dxf_real_group(50, a);
  write_dxf_real_group(51, b);
}

// The fill of a circle (arc record words: angles, centre x, y, depth,
// radius): horizontal chords of its view spaced by the fill pen.
void write_circle_fill(const float (&arc)[6]) {
  float t = PLTCMD.fill_pen_size * CMDSTA.units_scale;
  if (CMDSTA.drafting_scale_factor > 0.0f) t /= CMDSTA.drafting_scale_factor;
  if (CMDSTA.metric_units == 1) t *= 0.03937008f;
  const float x0 = arc[2], y0 = arc[3], z = arc[4], r = arc[5];
  // A spacing of 0 (or not a number) would never reach the top.
  if (!(t > 0.0f) || t > 2.0f * r || r == 0.0f) return;
  for (std::int32_t k = 1;; ++k) {
    const float y = y0 - r + static_cast<float>(k) * t;
    if (!(y < y0 + r)) break;
    const float dy = y - y0;
    const float d = std::sqrt(std::max(0.0f, r * r - dy * dy));
    write_line_record({x0 - d, y, z}, {x0 + d, y, z});
  }
}

// The arc work record: the six words of the curve evaluators' area from
// their parameter on (start and end angle, centre x, y, depth, radius).
float* arc_record() { return &CMDSTA.evaluation[EVAL_PARAM]; }

}  // namespace

// ---- Record pieces shared with the drafting writers ----

void begin_dxf_record(std::string_view name) {
  // The record's first four groups put at once.
  constexpr std::string_view ENTITY_MARKER = "AcDbEntity";
  DxfOutput& out = dxf_output();
  char* at =
      out.room(4 + name.size() + 1 + DXF_HANDLE_GROUP_BYTES + 4 + ENTITY_MARKER.size() + 1 + DXF_LAYER_GROUP_BYTES);
  if (at == nullptr) {
    out.group(0, name);
    write_dxf_handle();
    out.group(100, ENTITY_MARKER);
    write_dxf_layer_group();
    return;
  }
  at = DxfOutput::put_line(DxfOutput::put_code(at, 0), name);
  at = put_dxf_handle_group(at);
  at = DxfOutput::put_line(DxfOutput::put_code(at, 100), ENTITY_MARKER);
  out.lines_end(put_dxf_layer_group(at));
}

void write_dxf_line_record(const float (&a)[3], const float (&b)[3], bool line_type) {
  begin_dxf_record("LINE");
  write_dxf_colour_group();
  if (line_type) write_dxf_linetype_group();
  subclass("AcDbLine");
  float p[3], q[3];
  to_model(a, p);
  to_model(b, q);
  write_dxf_point_groups(0, p[0], p[1], p[2]);
  write_dxf_point_groups(1, q[0], q[1], q[2]);
}

void write_dxf_solid(const float (&corners)[8], float z) {
  begin_dxf_record("SOLID");
  subclass("AcDbTrace");
  write_dxf_colour_group();
  for (std::int32_t k = 0; k < 4; ++k) {
    float o[3];
    to_object({corners[2 * k], corners[2 * k + 1], z}, o);
    write_dxf_point_groups(k, o[0], o[1], o[2]);
  }
  write_extrusion_groups();
}

void begin_dxf_entity_placement() {
  placement.reset();
  if (!stored_in_model_coordinates(ENTHDR.entity_type) && ENTHDR.view != VIEWST.model_view)
    placement.emplace(ENTHDR.view);
}

void end_dxf_entity_placement() { placement.reset(); }

void dxf_placed_object_point(const float (&p)[3], float (&out)[3]) { to_object(p, out); }

float dxf_placed_object_elevation(float z) { return object_elevation(z); }

void write_dxf_extrusion_groups() { write_extrusion_groups(); }

// ---- Points and lines ----

void write_dxf_point() {
  set_dxf_layer_name();
  begin_dxf_record("POINT");
  write_dxf_colour_group();
  subclass("AcDbPoint");
  write_dxf_point_groups(0, entity_real(0), entity_real(1), entity_real(2));
}

void write_dxf_line() {
  set_dxf_layer_name();
  float a[3], b[3];
  entity_reals(LINE_START, 3, a);
  entity_reals(LINE_END, 3, b);
  if (ENTHDR.weight == 0) {
    write_line_record(a, b);
    return;
  }
  write_polyline("8", a[2], true);
  write_vertex(a[0], a[1], a[2], "32");
  write_vertex(b[0], b[1], b[2], "32");
  write_seqend();
}

// ---- Arcs and circles ----

void write_dxf_arc() {
  set_dxf_layer_name();
  float w[6];
  entity_reals(0, 6, w);
  const float c[3] = {w[2], w[3], w[4]};
  if (is_full_circle(w[0], w[1])) {
    write_circle_start("CIRCLE", c, w[5]);
    if (ENTHDR.field_24_25 != 0) write_circle_fill(w);
    return;
  }
  write_circle_start("ARC", c, w[5]);
  subclass("AcDbArc");
  write_arc_angles(w[0], w[1]);
}

void write_dxf_line_arc() {
  float w[6];
  std::copy(arc_record(), arc_record() + 6, w);
  const bool full = is_full_circle(w[0], w[1]);
  if (ENTHDR.entity_type == TYPE_ARC) {
    if (full) write_circle_fill(w);
    return;
  }
  const float c[3] = {w[2], w[3], w[4]};
  if (full) {
    write_circle_start("CIRCLE", c, w[5]);
    if (ENTHDR.field_24_25 != 0) write_circle_fill(w);
    return;
  }
  write_circle_start("ARC", c, w[5]);
  subclass("AcDbArc");
  write_arc_angles(w[0], w[1]);
}

// ---- 2-D strings ----

void write_dxf_string() {
  const std::int32_t n = string2d_stored_point_count();
  if (n <= 1) return;
  set_dxf_layer_name();
  const float z = entity_real(STRING2D_DEPTH);
  auto px = [](std::int32_t k) { return entity_real(STRING2D_POINTS + 2 * k); };
  auto py = [](std::int32_t k) { return entity_real(STRING2D_POINTS + 2 * k + 1); };
  const bool filled = ENTHDR.field_24_25 != 0 && ENTHDR.subtype != 2;
  // A SOLID needs three corners at least: shorter filled strings are lines.
  if (filled && (n == 4 || n == 5)) {
    const std::int32_t corners[4] = {0, 1, n == 5 ? 3 : 2, 2};
    float solid[8];
    for (std::int32_t k = 0; k < 4; ++k) solid[2 * k] = px(corners[k]), solid[2 * k + 1] = py(corners[k]);
    write_dxf_solid(solid, z);
    return;
  }
  const bool closed = std::fabs(px(0) - px(n - 1)) <= 0.0001f && std::fabs(py(0) - py(n - 1)) <= 0.0001f;
  write_polyline(closed ? "1" : "2", z, false);
  for (std::int32_t k = 0; k < n; ++k) write_vertex(px(k), py(k), z, "1");
  write_seqend();
  if (filled && n > 5) write_dxf_string_fill();
}

// ---- Line/arc strings ----

void write_dxf_line_arc_string() {
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  const std::vector<StringRun> runs = line_arc_string_runs(ints, static_cast<std::int32_t>(reals.size()));
  if (runs.empty()) return;
  set_dxf_layer_name();
  const float z = reals[0];
  // Its pieces as the LINEs and ARCs they are, each counterclockwise from
  // its start angle as the display draws it.
  for (const StringRun& run : runs) {
    for (std::int32_t k = 0; k < run.count; ++k) {
      if (!run.arcs) {
        const auto at = static_cast<std::size_t>(run.first + 2 * k);
        write_line_record({reals[at], reals[at + 1], z}, {reals[at + 2], reals[at + 3], z});
        continue;
      }
      const auto at = static_cast<std::size_t>(run.first + 5 * k);
      float start = reals[at], end = reals[at + 1];
      if (!std::isfinite(start) || !std::isfinite(end)) continue;
      if (end <= start) end += 360.0f * std::ceil((start - end) / 360.0f + 1e-6f);
      write_circle_start(end - start >= 360.0f - 0.0001f ? "CIRCLE" : "ARC", {reals[at + 2], reals[at + 3], z},
                         reals[at + 4]);
      if (end - start >= 360.0f - 0.0001f) continue;
      subclass("AcDbArc");
      write_arc_angles(start * CMDSTA.deg_to_rad, end * CMDSTA.deg_to_rad);
    }
  }
}

// ---- 3-D strings ----

void write_dxf_3d_string(std::int32_t id) {
  const std::vector<std::array<float, 3>> points = string3d_points(id);
  if (points.size() < 2) return;
  set_dxf_layer_name();
  begin_dxf_record("POLYLINE");
  write_dxf_colour_group();
  write_dxf_linetype_group();
  subclass("AcDb3dPolyline");
  dxf_output().group(66, "1");
  write_dxf_point_groups(0, 0.0f, 0.0f, 0.0f);
  dxf_output().group(70, "8");
  for (const std::array<float, 3>& p : points) {
    begin_dxf_record("VERTEX");
    write_dxf_colour_group();
    subclass("AcDbVertex");
    subclass("AcDb3dPolylineVertex");
    write_dxf_point_groups(0, p[0], p[1], p[2]);
    dxf_output().group(70, "32");
  }
  write_seqend();
}

// ---- Texts, notes and centerlines ----

std::int32_t dxf_text_word_offset(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return 16;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL: return 11;
    case TYPE_DIAMETER_DIMENSION: return 10;
    case TYPE_ANGULAR_DIMENSION: return 21;
    case TYPE_NOTE: return 5;
    case TYPE_ORDINATE_DIMENSION: return 12;
    case TYPE_IGES_DRAFTING: return 9;
    case TYPE_RUNNING_DIMENSION: return 14;
    case TYPE_TOLERANCE_FRAME: return subtype == 1 ? 7 : 11;
    default: return 0;
  }
}

std::string dxf_text_value(std::string_view line) {
  constexpr std::size_t MOST = 512;
  std::string out;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char ch = line[k];
    const auto c = static_cast<unsigned char>(ch);
    // A DXF TEXT has no stacked fractions: "2 5/16" for our cell.
    if (const std::size_t taken = c == '\\' ? append_plain_fraction(out, line.substr(k + 1)) : 0; taken != 0)
      k += taken;
    else if (c == '^')
      out += "%%d";
    else if (c == '~')
      out += "%%p";
    else if (c == '%')
      out += "%%%";
    else if (c == 129)
      out += "%%c";
    else if (c == '\n' || c == '\r')
      out += ' ';  // a line end would break the group pairs
    else
      out += ch;
    if (out.size() >= MOST) break;
  }
  if (out.size() > MOST) out.resize(MOST);
  return out;
}

void write_dxf_text(const float (&origin)[3], float height, std::string_view text, float angle,
                    std::int32_t justification, float width, std::int32_t font, const float* ratios) {
  const float kept_ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  if (ratios != nullptr)
    for (int k = 0; k < 3; ++k) CMDSTA.char_ratios[k] = ratios[k];
  else if (const std::int32_t first = dxf_text_word_offset(ENTHDR.entity_type, ENTHDR.subtype); first != 0)
    for (int k = 0; k < 3; ++k) CMDSTA.char_ratios[k] = entity_real(first + k);
  const float c = std::cos(angle * CMDSTA.deg_to_rad), s = std::sin(angle * CMDSTA.deg_to_rad);
  const float pitch = CMDSTA.char_ratios[2] * height;
  float at[3] = {origin[0], origin[1], origin[2]};
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\x7F', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // Empty lines keep their place but write no record.
    if (!line.empty()) {
      begin_dxf_record("TEXT");
      write_dxf_colour_group();
      subclass("AcDbText");
      float o[3];
      to_object(at, o);
      write_dxf_point_groups(0, o[0], o[1], o[2]);
      write_dxf_real_group(40, height);
      const float kept_gap = CMDSTA.text_dim_gap;
      CMDSTA.text_dim_gap = 0.0f;
      const float box_origin[3] = {at[0], at[1], height};
      const float in_use[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
      const TextLayout laid = layout_text_chars(box_origin, in_use, line, font, 0.0f);
      CMDSTA.text_dim_gap = kept_gap;
      const float w = laid.box[2] - laid.box[0];
      dxf_output().group(1, dxf_text_value(line));
      // The direction in the object plane: an unturned text of the model
      // view writes none.
      if (const float turned = placement ? placement->angle(angle) : angle; turned != 0.0f)
        write_dxf_real_group(50, turned);
      if (justification >= 1 && width != 1.0f && width > 0.0f) write_dxf_real_group(41, width);
      dxf_output().group(7, font < 6 ? "MONOTXT" : "ROMANT");
      dxf_output().group(72, justification == 0 ? "5" : std::to_string(justification));
      float second[3] = {at[0], at[1], at[2]};
      if (justification == 0) second[0] += w * c, second[1] += w * s;
      to_object(second, o);
      write_dxf_point_groups(1, o[0], o[1], o[2]);
      if (font == 1 || font == 3 || font == 5) write_dxf_real_group(51, 15.0f);
      write_extrusion_groups();
      subclass("AcDbText");
    }
    if (end >= text.size()) break;
    start = end + 1;
    at[0] += pitch * s;
    at[1] -= pitch * c;
  }
  for (int k = 0; k < 3; ++k) CMDSTA.char_ratios[k] = kept_ratios[k];
}

void write_dxf_note() {
  set_dxf_layer_name();
  const std::int32_t flags = entity_int(0);
  std::vector<std::int32_t> record;
  for (std::int32_t k = 1; k < ENTHDR.int_count; ++k) record.push_back(entity_int(k));
  const std::string_view chars = text_record_chars(record);
  const float origin[3] = {entity_real(0), entity_real(1), entity_real(3)};
  const float width = ENTHDR.real_count >= 10 ? entity_real(5) : 1.0f;
  write_dxf_text(origin, entity_real(2), chars, entity_real(4) * CMDSTA.rad_to_deg, note_justification(flags), width,
                 flags & 31);
}

void write_dxf_centerline() {
  set_dxf_layer_name();
  const float z = entity_real(MARK_DEPTH), x = entity_real(MARK_CENTRE), y = entity_real(MARK_CENTRE + 1);
  const float a = ENTHDR.real_count >= 5 ? entity_real(MARK_ANGLE) : 0.0f;
  const float l = CMDSTA.ext_line_overrun + entity_real(MARK_SIZE);
  const float c = std::cos(a), s = std::sin(a);
  write_line_record({x - l * c, y - l * s, z}, {x + l * c, y + l * s, z});
  write_line_record({x + l * s, y - l * c, z}, {x - l * s, y + l * c, z});
}

// ---- Arc arrowheads ----

void write_dxf_arc_arrowhead(const float (&tip)[2], const float (&direction)[2], float side, float z) {
  const float l = CMDSTA.arrow_size * 0.33333334f;
  const float dx = direction[0], dy = direction[1], k = side * l;
  ENTHDR.field_26_31 = 0;
  ENTHDR.field_24_25 = 0;
  // Arc 1 about C1 from P1 to the tip, arc 2 its mirror through the tip;
  // both have the radius |T - C1|.
  const float r = std::hypot(k * (1.5f * dx + 0.5f * dy), k * (1.5f * dy - 0.5f * dx));
  for (const float sign : {1.0f, -1.0f}) {
    const float p[2] = {tip[0] + sign * k * (dx - dy), tip[1] + sign * k * (dx + dy)};
    const float c[2] = {tip[0] + sign * k * (1.5f * dx + 0.5f * dy), tip[1] + sign * k * (1.5f * dy - 0.5f * dx)};
    const float start = at2pi(p[1] - c[1], p[0] - c[0]);
    float end = at2pi(tip[1] - c[1], tip[0] - c[0]);
    if (end < start) end += 2.0f * CMDSTA.pi;
    const float record[6] = {start, end, c[0], c[1], z, r};
    std::copy(record, record + 6, arc_record());
    write_dxf_line_arc();
  }
}

// ---- Conics and splines ----

namespace {

// The point of the curve at t: evaluator `evaluate` with (mode, id).
void evaluate_at(void (*evaluate)(const std::int32_t*), std::int32_t mode, std::int32_t id, float t, float (&p)[3]) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {mode, id};
  evaluate(request);
  for (int i = 0; i < 3; ++i) p[i] = CMDSTA.evaluation[EVAL_POINT + i];
}

void write_spline_vertex(const float (&p)[3]) {
  begin_dxf_record("VERTEX");
  write_dxf_colour_group();
  subclass("AcDbVertex");
  subclass("AcDb2dVertex");
  dxf_output().group(70, "8");
  float o[3];
  to_object(p, o);
  write_dxf_point_groups(0, o[0], o[1], o[2]);
  dxf_output().group(42, "0");
}

constexpr std::int32_t MOST_SPAN_VERTICES = 10000;

}  // namespace

std::int32_t dxf_conic_vertex_count(std::int32_t m) {
  if (m <= 1) return 2;
  return 2 * std::min(m, 8192) - 1;
}

void write_dxf_conic(std::int32_t id) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END), z = entity_real(CONIC_DEPTH);
  const std::int32_t count = dxf_conic_vertex_count(entity_int(1));
  write_polyline("2", z, false);
  const float step = (t1 - t0) / static_cast<float>(count - 1);
  for (std::int32_t k = 0; k < count; ++k) {
    const float t = k == count - 1 ? t1 : t0 + static_cast<float>(k) * step;
    float p[3];
    evaluate_at(eval_conic_point_f, -1, id, t, p);
    write_vertex(p[0], p[1], z, "1");
  }
  write_seqend();
}

void write_dxf_planar_spline(std::int32_t id) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END), z = entity_real(SPLINE_DEPTH);
  const std::int32_t points = planar_spline_point_count();
  std::vector<std::int32_t> counts(static_cast<std::size_t>(std::max(points, 1)));
  std::vector<float> ends(counts.size());
  for (std::int32_t j = 1; j < points; ++j) {
    counts[static_cast<std::size_t>(j)] = entity_int(j);
    ends[static_cast<std::size_t>(j)] = entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * j);
  }
  write_polyline("4", z, false, "6");
  float p[3];
  evaluate_at(eval_planar_spline_f, -1, id, t0, p);
  write_spline_vertex(p);
  const float h =
      CMDSTA.chord_tolerance > 0.0f ? std::sqrt(0.001f * CMDSTA.units_scale / CMDSTA.chord_tolerance) : 1.0f;
  float from = 0.0f;
  bool started = false;
  for (std::int32_t j = 1; j < points; ++j) {
    float u = ends[static_cast<std::size_t>(j)];
    const bool last = j == points - 1;
    const bool written = (last && !started) || (j == 1 && t1 < from) || (u > t0 && from < t1);
    if (!written) {
      if (u > t0 && from >= t1) break;
      from = u;
      continue;
    }
    float n = static_cast<float>(counts[static_cast<std::size_t>(j)]) * h + 1.0f;
    if (!started) {
      if (u != from) n = n * (u - t0) / (u - from);
      from = t0;
      n = std::max(n, 2.0f);
      started = true;
    }
    if (last) {
      if (u == from) break;
      n = n * (t1 - from) / (u - from);
      u = t1;
      n = std::max(n, 2.0f);
    }
    const std::int32_t steps =
        std::isfinite(n) ? static_cast<std::int32_t>(std::clamp(n, 1.0f, float{MOST_SPAN_VERTICES})) : 2;
    if (u > t1) u = t1;
    const float d = (u - from) / static_cast<float>(steps);
    for (std::int32_t k = 1; k <= steps; ++k) {
      // The span's last vertex lies on its end exactly.
      const float t = k == steps ? u : from + static_cast<float>(k) * d;
      evaluate_at(eval_planar_spline_f, 1, id, t, p);
      write_spline_vertex(p);
    }
    from = u;
  }
  write_seqend();
}
