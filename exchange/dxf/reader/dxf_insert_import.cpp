// The DXF conversions that work on entities already stored: INSERT copies
// of block definitions (two levels of nesting), DIMENSION records rebuilt
// as linear dimensions from the notes of their blocks (inside a block
// definition once their own block has been read), and LEADER lines.
//
// Sections: placing copies; INSERT; the copies a file's INSERTs would make;
// DIMENSION; LEADER.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_import.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_text.h"

namespace {

// ---- Placing copies ----

// One level of a block placement: the block's base point b, the insertion
// point p, the rotation r (degrees) and the x and y scale factors.
struct LevelTransform {
  float b[2] = {0, 0};
  float p[2] = {0, 0};
  float r = 0, sx = 1, sy = 1;
  // A nested INSERT's insertion point above its plane, and when seen along
  // another extrusion its object axes as the columns of `axes`.
  float z = 0;
  bool tilted = false;
  float axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// What a placement gives the copies whose colour or line type is given by
// block or by layer "0": the INSERT's own, and those of its layer (for an
// INSERT on layer "0" inside a block, the layer of the INSERT above it).
struct Inherited {
  std::int32_t colour = 0, line_font = 0, layer_colour = 0, layer_line_font = 0;
};

// Point (x, y) stretched about c by f.
void stretch_point(float* xy, const float c[2], const float f[2]) {
  for (int k = 0; k < 2; ++k) xy[k] = c[k] + f[k] * (xy[k] - c[k]);
}

// The ellipse a stretched circle, arc or ellipse becomes, stored in place
// of the copy `id` with its attributes; the new id, or 0 when it is none.
std::int32_t stretch_ellipse(std::int32_t id, const float c[2], const float f[2]) {
  eu04(id);
  const std::vector<float> w = resident_real_data();
  const std::vector<std::int32_t> ints = resident_int_data();
  EllipseArc e;
  if (ENTHDR.entity_type == TYPE_ARC) {
    if (w.size() < 6 || ENTHDR.subtype == ARC_UPRIGHT) return 0;
    e.centre[0] = w[ARC_CENTRE], e.centre[1] = w[ARC_CENTRE + 1], e.depth = w[ARC_DEPTH];
    e.a = e.b = w[ARC_RADIUS];
    e.t0 = w[RANGE_START], e.t1 = w[RANGE_END];
  } else {
    if (w.size() < 13 || ints.empty() || ints[0] != CONIC_ELLIPSE) return 0;
    e.centre[0] = w[CONIC_CENTRE], e.centre[1] = w[CONIC_CENTRE + 1], e.depth = w[CONIC_DEPTH];
    e.a = w[CONIC_A], e.b = w[CONIC_B], e.cos = w[CONIC_COS], e.sin = w[CONIC_SIN];
    e.t0 = w[RANGE_START], e.t1 = w[RANGE_END];
  }
  const double m[4] = {f[0], 0.0, 0.0, f[1]};
  const double d[2] = {c[0] - static_cast<double>(f[0]) * c[0], c[1] - static_cast<double>(f[1]) * c[1]};
  const ConicBuild built = ellipse_image(e, m, d, CMDSTA.units_scale);
  if (built.result != CONIC_BUILT) return 0;
  if (ENTHDR.entity_type == TYPE_CONIC) {
    const std::int32_t kept[2] = {CONIC_ELLIPSE, built.segments};
    write_resident_data(kept, 2, built.words, 13);
    return id;
  }
  // An arc becomes a conic: a new entity with the arc's attributes.
  eu02(id);
  const EnthdrBlock arc = ENTHDR;
  const std::int32_t conic_ints[2] = {CONIC_ELLIPSE, built.segments};
  std::int32_t conic = 0, status = 0;
  eu11(TYPE_CONIC, CONIC_ELLIPSE, 2, conic_ints, 13, built.words, conic, status);
  if (conic == 0) return 0;
  eu02(conic);
  ENTHDR.level = arc.level, ENTHDR.pen = arc.pen, ENTHDR.colour = arc.colour, ENTHDR.weight = arc.weight;
  ENTHDR.field_26_31 = arc.field_26_31, ENTHDR.field_24_25 = arc.field_24_25;
  ENTHDR.flag_18 = arc.flag_18, ENTHDR.flag_21 = arc.flag_21, ENTHDR.flag_w5_17 = arc.flag_w5_17;
  ENTHDR.flag_22 = 0;
  eu03(conic);
  eu15(id);
  return conic;
}

// Copy `id` stretched about c by f[0] along x and f[1] along y (the
// import's top view: model x and y): points, lines, 2-D and 3-D strings
// point by point; a circle, arc or ellipse of the current view into the
// ellipse it becomes; a note's origin, and its height, width and angle as
// its text's axes go. The copy's id afterwards; 0 when its type has no
// stretch (the copy stays as it is).
std::int32_t stretch_copy(std::int32_t id, const float c[2], const float f[2]) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const bool in_view = ENTHDR.view == VIEWST.current_view;
  if ((type == TYPE_ARC || type == TYPE_CONIC) && in_view) return stretch_ellipse(id, c, f);
  std::vector<float> w = resident_real_data();
  std::vector<std::int32_t> ints = resident_int_data();
  switch (type) {
    case TYPE_POINT:
      if (w.size() < 3) return 0;
      stretch_point(&w[POINT_XYZ], c, f);
      break;
    case TYPE_LINE:
      if (w.size() < 8) return 0;
      stretch_point(&w[LINE_START], c, f);
      stretch_point(&w[LINE_END], c, f);
      break;
    case TYPE_2D_STRING: {
      if (!in_view || ints.empty()) return 0;
      const auto n = static_cast<std::size_t>(std::max(ints[0], 0));
      for (std::size_t k = 0; k < n && STRING2D_POINTS + 2 * k + 1 < w.size(); ++k)
        stretch_point(&w[STRING2D_POINTS + 2 * k], c, f);
      // The box words after the points are measured again when drawn.
      if (w.size() == STRING2D_POINTS + 2 * n + 4) {
        const float box[4] = {1.0e11f, 1.0e11f, -1.0e11f, -1.0e11f};
        std::copy_n(box, 4, w.end() - 4);
      }
      break;
    }
    case TYPE_3D_STRING: {
      const std::int32_t count = ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
      for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t record = ints[static_cast<std::size_t>(k)];
        if (record < 1 || !is_live_entity(record)) continue;
        eu04(record);
        std::vector<float> r = resident_real_data();
        const std::vector<std::int32_t> ri = resident_int_data();
        if (ri.size() < 2) continue;
        // Points of 3 words, or of 6 with their tangents.
        const std::size_t stride = ri[0] < 3 ? 3 : 6;
        const auto points = static_cast<std::size_t>(std::max(ri[1], 0));
        for (std::size_t j = 0; j < points && stride * j + 2 < r.size(); ++j) {
          stretch_point(&r[stride * j], c, f);
          if (stride == 6 && stride * j + 5 < r.size()) r[stride * j + 3] *= f[0], r[stride * j + 4] *= f[1];
        }
        write_resident_data(ri.data(), static_cast<std::int32_t>(ri.size()), r.data(),
                            static_cast<std::int32_t>(r.size()));
      }
      return id;
    }
    case TYPE_NOTE: {
      if (!in_view || w.size() < 7) return 0;
      stretch_point(&w[0], c, f);
      const double angle = w[4];
      const double along[2] = {f[0] * std::cos(angle), f[1] * std::sin(angle)};
      const double up[2] = {-f[0] * std::sin(angle), f[1] * std::cos(angle)};
      const double across = std::hypot(up[0], up[1]), length = std::hypot(along[0], along[1]);
      w[4] = at2pi(static_cast<float>(along[1]), static_cast<float>(along[0]));
      w[2] = static_cast<float>(w[2] * across);
      w[5] = static_cast<float>(w[5] * length / across);
      w[6] = static_cast<float>(w[6] * length / across);
      break;
    }
    default: return 0;
  }
  eu04(id);
  write_resident_data(ints.data(), static_cast<std::int32_t>(ints.size()), w.data(),
                      static_cast<std::int32_t>(w.size()));
  return id;
}

// A linear dimension turned by r degrees about c: gm35 keeps a
// dimension's data as it is, so its points, its witness direction (and so
// its dimension line) and its text angle are turned here; a horizontal or
// vertical one turned off its axis becomes a parallel one along its turned
// dimension line, and its text box is to be measured again.
void rotate_linear_dimension(std::int32_t id, const float c[2], float r) {
  eu04(id);
  std::vector<float> w = resident_real_data();
  std::vector<std::int32_t> ints = resident_int_data();
  if (w.size() < 41 || ints.empty()) return;
  const double a = static_cast<double>(r) * CMDSTA.deg_to_rad, cs = std::cos(a), sn = std::sin(a);
  auto turn_point = [&](std::size_t k) {
    const double x = w[k] - c[0], y = w[k + 1] - c[1];
    w[k] = static_cast<float>(c[0] + x * cs - y * sn);
    w[k + 1] = static_cast<float>(c[1] + x * sn + y * cs);
  };
  for (const std::size_t k : {0u, 3u, 5u, 13u}) turn_point(k);
  const double vx = w[9], vy = w[10];
  w[9] = static_cast<float>(vx * cs - vy * sn);
  w[10] = static_cast<float>(vx * sn + vy * cs);
  w[19] = static_cast<float>(w[19] + a);
  for (std::size_t k = 21; k <= 24; ++k) w[k] = k < 23 ? 1.0f : -1.0f;
  // The dimension line runs across the witness direction.
  constexpr std::int32_t HORIZONTAL = 1, VERTICAL = 2, PARALLEL = 4;
  if (ints[0] == HORIZONTAL || ints[0] == VERTICAL || ints[0] == PARALLEL) {
    ints[0] = PARALLEL;
    // Its direction, either way along the line: within a half turn of 0.
    double along = std::atan2(static_cast<double>(w[9]), -static_cast<double>(w[10]));
    if (along > M_PI / 2) along -= M_PI;
    if (along <= -M_PI / 2) along += M_PI;
    w[40] = static_cast<float>(along);
  }
  write_resident_data(ints.data(), static_cast<std::int32_t>(ints.size()), w.data(),
                      static_cast<std::int32_t>(w.size()));
}

// Copy `id` turned by r degrees about c.
void rotate_copy(std::int32_t id, const float c[2], float r) {
  eu02(id);
  if (ENTHDR.entity_type == TYPE_LINEAR_DIMENSION) {
    rotate_linear_dimension(id, c, r);
    return;
  }
  // An arc of another view turns through the transform from its view.
  if (ENTHDR.entity_type == TYPE_ARC && ENTHDR.view != VIEWST.current_view)
    gm14(ENTHDR.view, VIEWST.current_view, general_transform());
  const float p[2] = {r, 1.0f}, d[3] = {0, 0, 0};
  gm35(id, c, p, -ROTATE_IN_VIEW, d);
}

// Copy `id` mirrored in place in the vertical line x = at: arcs reversed,
// texts as the mirror service turns them.
void mirror_copy_in(std::int32_t id, float at) {
  const float plane[4] = {1.0f, 0.0f, 0.0f, at};
  eu14(plane);
  CONREAL.real_params[MIRROR_AXIS_WORD] = 0.0f;
  CONREAL.real_params[MIRROR_AXIS_WORD + 1] = 1.0f;
  const std::int32_t saved = CMDSTA.modify_mode;
  CMDSTA.modify_mode = 1;
  std::int32_t result = 0;
  eu12(id, result);
  CMDSTA.modify_mode = saved;
}

// Scale by s about the origin and move so that s b lands on p.
void scale_move_copy(std::int32_t id, float s, const float from[2], const float to[2]) {
  const float origin[2] = {0, 0}, p[2] = {0, s};
  const float d[3] = {to[0] - s * from[0], to[1] - s * from[1], 0};
  gm35(id, origin, p, -MOVE_AND_SCALE, d);
}

// The whole transform of level t on copy `id`: stretch, mirror, turn and
// scale about b, then b moved onto p. The copy's id afterwards (a
// stretched arc is a new conic); `unstretched` counts a copy whose type
// has no stretch.
std::int32_t apply_level(std::int32_t id, const LevelTransform& t, std::int32_t& unstretched) {
  const DxfLevelSteps steps = dxf_level_steps(t.sx, t.sy, t.r);
  if (steps.stretched) {
    const std::int32_t stretched = stretch_copy(id, t.b, steps.stretch);
    if (stretched == 0)
      ++unstretched;
    else
      id = stretched;
  }
  if (steps.mirrored) mirror_copy_in(id, t.b[0]);
  if (steps.turn != 0.0f) rotate_copy(id, t.b, steps.turn);
  scale_move_copy(id, steps.scale, t.b, t.p);
  return id;
}

// A colour or line font as given: its own (`own`, also by a layer other
// than "0"), by block the placement's, by layer "0" the placement's layer's.
std::int32_t inherited_word(DxfGivenBy by, bool layer_zero, std::int32_t own, std::int32_t block, std::int32_t layer) {
  if (by == DxfGivenBy::BLOCK) return block;
  if (by == DxfGivenBy::LAYER && layer_zero) return layer;
  return own;
}

// What a nested INSERT gives the members of its block, placed under `above`.
Inherited inherited_through(const DxfNestedInsert& rec, const Inherited& above) {
  const DxfRecordStyle& s = rec.style;
  Inherited out;
  out.colour = inherited_word(s.colour, s.layer_zero, rec.colour, above.colour, above.layer_colour);
  out.line_font = inherited_word(s.line_type, s.layer_zero, rec.line_font, above.line_font, above.layer_line_font);
  out.layer_colour = s.layer_zero ? above.layer_colour : rec.layer_colour;
  out.layer_line_font = s.layer_zero ? above.layer_line_font : rec.layer_line_font;
  return out;
}

// A copy of block member `id`, its colour and line font as given under its
// placement, not marked as a block member; 0 when nothing is copied
// (an attribute definition's field among them).
// The file check keeps the copies under their bound; should a block's
// records make more entities than it counted, the import ends at the bound
// all the same, the store never filled by copies.
std::int32_t copy_member(DxfImport& im, std::int32_t id, const Inherited& from) {
  if (im.stop || !is_live_entity(id) || im.attribute_definitions.contains(id)) return 0;
  if (im.insert_copies >= DXF_MOST_INSERT_COPIES) {
    im.end_with(DxfImportEnd::TOO_MANY_COPIES, {"Block Inserts Made " + std::to_string(DXF_MOST_INSERT_COPIES) + "/",
                                                "Copies; The Rest Was Not Read"});
    return 0;
  }
  ++im.insert_copies;
  std::int32_t source = id;
  dupl(source);
  const std::int32_t copy = ENTHDR.adcom_last_entity;
  if (copy == 0) return 0;
  if (im.picture != nullptr) im.picture->push_back(copy);
  // A member whose style was not recorded (a dimension converted after its
  // block) takes its INSERT's colour.
  const auto style = im.member_styles.find(id);
  const DxfRecordStyle given = style != im.member_styles.end() ? style->second : DxfRecordStyle{DxfGivenBy::BLOCK};
  eu02(copy);
  ENTHDR.colour = inherited_word(given.colour, given.layer_zero, ENTHDR.colour, from.colour, from.layer_colour);
  ENTHDR.field_26_31 =
      inherited_word(given.line_type, given.layer_zero, ENTHDR.field_26_31, from.line_font, from.layer_line_font);
  ENTHDR.flag_22 = 0;
  eu03(copy);
  im.result.entities += 1;
  return copy;
}

// The members of block n (from 1).
std::vector<std::int32_t> block_members(const DxfImport& im, std::int32_t n) {
  std::vector<std::int32_t> ids;
  if (n < 1 || n > std::min(DXFRD.block_count, DXF_MOST_BLOCKS)) return ids;
  const auto k = static_cast<std::size_t>(n - 1);
  const std::int32_t first = im.tables.block_first[k], size = im.tables.block_size[k];
  for (std::int32_t j = first; j < first + size; ++j)
    if (j >= 1 && j <= DXFRD.block_ptr_count) ids.push_back(im.tables.block_entities[static_cast<std::size_t>(j - 1)]);
  if (const auto later = im.later_members.find(n); later != im.later_members.end())
    ids.insert(ids.end(), later->second.begin(), later->second.end());
  return ids;
}

std::string_view block_name(const DxfImport& im, std::int32_t n) {
  return {&im.tables.block_names[static_cast<std::size_t>(n - 1) * DXF_NAME_CHARS], DXF_NAME_CHARS};
}

LevelTransform block_transform(const DxfImport& im, std::int32_t block, float px, float py, float r, float sx,
                               float sy) {
  LevelTransform t;
  const auto k = static_cast<std::size_t>(block - 1);
  t.b[0] = im.tables.block_base_x[k], t.b[1] = im.tables.block_base_y[k];
  t.p[0] = px, t.p[1] = py;
  t.r = r, t.sx = sx, t.sy = sy;
  return t;
}

// The object axes (as columns) of the extrusion in groups 210-230 of the
// record being converted.
void extrusion_axes(float (&axes)[9]) {
  for (int axis = 0; axis < 3; ++axis) {
    float unit[3] = {0, 0, 0}, model[3];
    unit[axis] = 1.0f;
    dxf_model_point(unit, model);
    for (int row = 0; row < 3; ++row) axes[3 * row + axis] = model[row];
  }
}

LevelTransform nested_transform(const DxfImport& im, std::int32_t block, const DxfNestedInsert& rec) {
  LevelTransform t = block_transform(im, block, rec.insert_x, rec.insert_y, rec.rotation, rec.scale_x, rec.scale_y);
  t.z = rec.insert_z;
  // The record's extrusion through the reader's own frame service.
  float kept[3] = {DXFRD.real[210], DXFRD.real[220], DXFRD.real[230]};
  for (int k = 0; k < 3; ++k) DXFRD.real[210 + 10 * k] = rec.extrusion[k];
  t.tilted = !default_dxf_extrusion();
  if (t.tilted) extrusion_axes(t.axes);
  for (int k = 0; k < 3; ++k) DXFRD.real[210 + 10 * k] = kept[k];
  return t;
}

const std::vector<std::string> THIRD_LEVEL = {
    "A third level of nested blocks/", "has been encountered.  Most/",    "likely some data will be missing/",
    "when you complete importing/",    "this DXF file.  Please contact/", "Ostrel and report this/",
    "occurence and be prepared to/",   "send us your DXF file /",         "for testing."};

bool encloses(const DxfNestedInsert& rec, std::string_view name) {
  return std::string_view(rec.enclosing_block, DXF_NAME_CHARS) == name;
}

// How the copies of one INSERT are placed: the levels above the block
// being copied (the INSERT's own last), whether the INSERT is seen from
// below (extrusion (0, 0, -1): its object x runs along -x), and what the
// placing met.
struct Placement {
  std::vector<LevelTransform> parents;
  bool from_below = false;
  bool tilted = false;  // another extrusion: the copies go through `frame`
  float frame[12] = {};  // object coordinates to the model, as gm15 takes it
  float height = 0.0f;  // the insertion point's z (object coordinates)
  std::int32_t view = 0;  // the view of the object axes, once made
  bool third_shown = false;
  std::int32_t unstretched = 0;  // copies whose type has no stretch
  // The views made for copies carried out of their plane by a nested
  // INSERT seen along another extrusion: the axes as rows, and its id.
  std::vector<std::pair<std::array<float, 9>, std::int32_t>> nested_views;
};

// A copy that keeps its data in its view's coordinates (an ellipse, a 2-D
// string, a note, a planar spline), still in the current view: its data
// are the INSERT's object coordinates, so it moves into the view of the
// INSERT's object axes (made once an INSERT), raised by the insertion
// point's height. False for the other kinds, which the frame carries.
bool reframe_planar_copy(std::int32_t id, Placement& at) {
  eu04(id);
  std::int32_t depth = -1;
  switch (ENTHDR.entity_type) {
    case TYPE_CONIC: depth = CONIC_DEPTH; break;
    case TYPE_2D_STRING: depth = STRING2D_DEPTH; break;
    case TYPE_NOTE: depth = 3; break;
    case TYPE_PLANAR_SPLINE: depth = SPLINE_DEPTH; break;
    default: return false;
  }
  if (ENTHDR.view != VIEWST.current_view || depth >= ENTHDR.real_count) return false;
  if (at.view == 0) at.view = store_extrusion_view();
  const std::int32_t word = ENTHDR.real_offset + depth;
  set_page_real(REAL_KIND, word, page_real(REAL_KIND, word) + at.height);
  mark_page_changed(REAL_KIND);
  add_view_use(ENTHDR.view, -1.0f);
  add_view_use(at.view, 1.0f);
  eu02(id);
  ENTHDR.view = at.view;
  eu03(id);
  return true;
}

// ---- Copies carried out of their plane by a nested INSERT ----

// An affine map of the model: x -> m x + t, m row by row.
struct Affine {
  double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double t[3] = {0, 0, 0};
};

// a after b.
Affine after(const Affine& a, const Affine& b) {
  Affine c;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      c.m[3 * row + col] = 0;
      for (int k = 0; k < 3; ++k) c.m[3 * row + col] += a.m[3 * row + k] * b.m[3 * k + col];
    }
    c.t[row] = a.t[row];
    for (int k = 0; k < 3; ++k) c.t[row] += a.m[3 * row + k] * b.t[k];
  }
  return c;
}

// A nested level's own step out of its plane: raised by its z along its
// extrusion, then carried by its object axes.
Affine lift_and_frame(const LevelTransform& t) {
  Affine a;
  for (int k = 0; k < 9; ++k) a.m[k] = t.axes[k];
  for (int row = 0; row < 3; ++row) a.t[row] = t.axes[3 * row + 2] * t.z;
  return a;
}

// The whole of level t as an affine map: the steps of apply_level (stretch,
// mirror, turn and scale about b, b onto p; a uniform scale scales heights
// too), then its own step out of its plane.
Affine level_map(const LevelTransform& t) {
  const DxfLevelSteps steps = dxf_level_steps(t.sx, t.sy, t.r);
  const double a = static_cast<double>(steps.turn) * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  const double fx = steps.stretch[0] * (steps.mirrored ? -1.0 : 1.0), fy = steps.stretch[1];
  Affine plane;
  plane.m[0] = steps.scale * c * fx, plane.m[1] = -steps.scale * s * fy;
  plane.m[3] = steps.scale * s * fx, plane.m[4] = steps.scale * c * fy;
  plane.m[8] = steps.scale;
  for (int row = 0; row < 2; ++row) plane.t[row] = t.p[row] - plane.m[3 * row] * t.b[0] - plane.m[3 * row + 1] * t.b[1];
  return after(lift_and_frame(t), plane);
}

// The placement of the INSERT itself: along its extrusion and raised by its
// insertion point's height.
Affine top_map(const Placement& at) {
  Affine a;
  if (at.tilted) {
    for (int k = 0; k < 9; ++k) a.m[k] = at.frame[k];
    for (int row = 0; row < 3; ++row) a.t[row] = at.frame[9 + row];
  } else if (at.from_below) {
    a.m[0] = -1, a.m[8] = -1;
    a.t[2] = -at.height;
  } else {
    a.t[2] = at.height;
  }
  return a;
}

// The view whose axes are the columns of rotation r, made once a placement.
std::int32_t view_of_axes(Placement& at, const double (&r)[9]) {
  std::array<float, 9> rows{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      rows[static_cast<std::size_t>(3 * row + col)] = static_cast<float>(r[3 * col + row]);
  for (const auto& [axes, id] : at.nested_views)
    if (axes == rows) return id;
  float transform[12] = {};
  std::copy(rows.begin(), rows.end(), transform);
  std::int32_t id = 0, offset = 0, number = 0;
  store_view_record(transform, VIEWST.defined_views, id, offset, number);
  VIEWST.defined_views = number;
  at.nested_views.emplace_back(rows, id);
  return id;
}

// Copy `id`, of a kind that keeps its data in its view (an ellipse, a 2-D
// string, a note, a planar spline) and still in the current view, placed by
// a: scaled, moved and given the view of a's turn. False when a is no turn
// and uniform scale (possibly mirrored), or the copy is of another kind.
bool place_planar_copy(std::int32_t id, const Affine& a, Placement& at) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if ((type != TYPE_CONIC && type != TYPE_2D_STRING && type != TYPE_NOTE && type != TYPE_PLANAR_SPLINE) ||
      ENTHDR.view != VIEWST.current_view)
    return false;
  double m[9];
  std::copy_n(a.m, 9, m);
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  const double s = std::cbrt(std::fabs(det));
  if (!(s > 1e-9)) return false;
  double r[9];
  for (int k = 0; k < 9; ++k) r[k] = m[k] / s * (k % 3 == 0 && det < 0 ? -1.0 : 1.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += r[3 * k + i] * r[3 * k + j];
      if (std::fabs(d - (i == j ? 1.0 : 0.0)) > 1e-4) return false;
    }
  if (det < 0) mirror_copy_in(id, 0.0f);
  // Model = r (s q) + t: the data scaled by s, then moved by t in the axes.
  float move[3];
  for (int k = 0; k < 3; ++k) move[k] = static_cast<float>(r[k] * a.t[0] + r[3 + k] * a.t[1] + r[6 + k] * a.t[2]);
  const float origin[2] = {0, 0}, scale[2] = {0, static_cast<float>(s)};
  gm35(id, origin, scale, -MOVE_AND_SCALE, move);
  const std::int32_t view = view_of_axes(at, r);
  eu02(id);
  add_view_use(ENTHDR.view, -1.0f);
  add_view_use(view, 1.0f);
  ENTHDR.view = view;
  eu03(id);
  return true;
}

// Copy `id`, placed in the plane of the tilted nested level `tilted`, carried
// through that level's own step, the levels from `first` of the parents and
// the INSERT's placement, all at once: its plane is no longer the one the
// levels above turn and scale in.
void carry_out_of_plane(std::int32_t id, const LevelTransform& tilted, std::size_t first, Placement& at) {
  Affine a = lift_and_frame(tilted);
  for (std::size_t k = first; k < at.parents.size(); ++k) a = after(level_map(at.parents[k]), a);
  a = after(top_map(at), a);
  if (place_planar_copy(id, a, at)) return;
  float* m = general_transform();
  for (int k = 0; k < 9; ++k) m[k] = static_cast<float>(a.m[k]);
  for (int k = 0; k < 3; ++k) m[9 + k] = static_cast<float>(a.t[k]);
  const float origin[2] = {0, 0}, unit_scale[2] = {0, 1}, no_move[3] = {0, 0, 0};
  gm35(id, origin, unit_scale, -GENERAL_TRANSFORM, no_move);
}

// A nested level's insertion point above its plane, for a copy that stays
// in the plane of the levels above.
void lift_copy(std::int32_t id, float z) {
  if (z == 0.0f) return;
  const float origin[2] = {0, 0}, unit_scale[2] = {0, 1}, lift[3] = {0, 0, z};
  gm35(id, origin, unit_scale, -MOVE_AND_SCALE, lift);
}

// Copy `id` carried through t, then through the levels above it.
void place_copy(std::int32_t id, const LevelTransform& t, Placement& at) {
  id = apply_level(id, t, at.unstretched);
  if (t.tilted) {
    carry_out_of_plane(id, t, 0, at);
    return;
  }
  lift_copy(id, t.z);
  for (std::size_t k = 0; k < at.parents.size(); ++k) {
    const LevelTransform& up = at.parents[k];
    id = apply_level(id, up, at.unstretched);
    if (up.tilted) {
      carry_out_of_plane(id, up, k + 1, at);
      return;
    }
    lift_copy(id, up.z);
  }
  if (at.from_below) mirror_copy_in(id, 0.0f);
  const float origin[2] = {0, 0}, unit_scale[2] = {0, 1};
  if (at.tilted) {
    if (reframe_planar_copy(id, at)) return;
    const float no_move[3] = {0, 0, 0};  // the frame's own translation moves it
    std::copy_n(at.frame, 12, general_transform());
    gm35(id, origin, unit_scale, -GENERAL_TRANSFORM, no_move);
  } else if (at.height != 0.0f) {
    const float lift[3] = {0, 0, at.from_below ? -at.height : at.height};
    gm35(id, origin, unit_scale, -MOVE_AND_SCALE, lift);
  }
}

// The placement of an INSERT seen along its extrusion: its object axes as
// the columns of the frame, and the insertion point's height along the
// extrusion as its move.
void extrusion_placement(Placement& at, float height) {
  at.height = height;
  at.tilted = !at.from_below && !default_dxf_extrusion();
  if (!at.tilted) return;
  float axes[9];
  extrusion_axes(axes);
  std::copy_n(axes, 9, at.frame);
  for (int row = 0; row < 3; ++row) at.frame[9 + row] = at.frame[3 * row + 2] * at.height;
}

// The copies of the blocks inserted inside block `outer` (level 1, or 2
// under two levels), each carried through its own transform and then its
// parents'.
void place_nested(DxfImport& im, std::int32_t outer, Placement& at, const Inherited& above) {
  const std::string name(block_name(im, outer));
  for (const DxfNestedInsert& rec : im.nested) {
    if (im.stop) return;
    if (!encloses(rec, name)) continue;
    if (at.parents.size() >= 3) {
      // A third level is not expanded; the user hears of it once an INSERT.
      if (!at.third_shown && im.result.message.empty()) im.result.message = THIRD_LEVEL;
      at.third_shown = true;
      return;
    }
    const std::int32_t inner = find_dxf_block(im, std::string_view(rec.inserted_block, DXF_NAME_CHARS));
    if (inner == 0) continue;
    const LevelTransform t = nested_transform(im, inner, rec);
    const Inherited given = inherited_through(rec, above);
    for (const std::int32_t member : block_members(im, inner)) {
      const std::int32_t copy = copy_member(im, member, given);
      if (im.stop) return;
      if (copy != 0) place_copy(copy, t, at);
    }
    at.parents.insert(at.parents.begin(), t);
    place_nested(im, inner, at, given);
    at.parents.erase(at.parents.begin());
  }
}

}  // namespace

// ---- INSERT ----

namespace {

// The copies of block `block` placed by t0, seen along the record's
// extrusion, raised by `height` along it; their colours and line types as
// the record's own words and its layer's give them.
void place_block(DxfImport& im, std::int32_t block, const LevelTransform& t0, float height);

// The word of the current level's layer in `table` (0 off the table).
template <typename Table>
std::int32_t layer_word(const Table& table) {
  return dxf_level_in_range(ADCOM.current_level) ? table[static_cast<std::size_t>(ADCOM.current_level)] : 0;
}

}  // namespace

void convert_dxf_insert(DxfImport& im) {
  DXFRD.insert_colour = SYSMOD.colour;
  const float* v = DXFRD.real;
  if (DXFRD.section == 2) {
    DxfNestedInsert rec{};
    std::memset(rec.enclosing_block, ' ', DXF_NAME_CHARS);
    if (DXFRD.block_count >= 1 && DXFRD.block_count <= DXF_MOST_BLOCKS && DXFRD.in_block == 1)
      std::memcpy(rec.enclosing_block, block_name(im, DXFRD.block_count).data(), DXF_NAME_CHARS);
    std::memcpy(rec.inserted_block, DXFRD.text[2], DXF_NAME_CHARS);
    rec.insert_x = v[10], rec.insert_y = v[20], rec.point11_x = v[11], rec.point11_y = v[21];
    rec.rotation = v[50], rec.scale_x = v[41], rec.scale_y = v[42];
    rec.line_font = CMDSTA.line_font, rec.colour = SYSMOD.colour;
    rec.insert_z = v[30];
    rec.extrusion[0] = v[210], rec.extrusion[1] = v[220], rec.extrusion[2] = v[230];
    rec.style = im.record_style;
    rec.layer_colour = layer_word(im.tables.layer_colour), rec.layer_line_font = layer_word(im.tables.layer_line_font);
    im.nested.push_back(rec);
    clear_dxf_value_slots();
    return;
  }
  const std::int32_t block = find_dxf_block(im, field_text(DXFRD.text[2]));
  if (block == 0) {
    if (DXFRD.section == 3)
      im.note("Cannot process insert command at approximately line " + std::to_string(approximate_dxf_line()));
    clear_dxf_value_slots();
    return;
  }
  // The INSERT's whole transform: scales with their signs, unequal ones
  // stretching the copies, then the turn and the move; seen from below,
  // the placed copies are mirrored in x = 0.
  place_block(im, block, block_transform(im, block, v[10], v[20], v[50], v[41], v[42]), v[30]);
  clear_dxf_value_slots();
}

namespace {

void place_block(DxfImport& im, std::int32_t block, const LevelTransform& t0, float height) {
  const float* v = DXFRD.real;
  Placement at;
  at.from_below = v[230] == -1.0f && v[210] == 0.0f && v[220] == 0.0f;
  extrusion_placement(at, height);
  Inherited given;
  given.colour = SYSMOD.colour, given.line_font = CMDSTA.line_font;
  given.layer_colour = layer_word(im.tables.layer_colour);
  given.layer_line_font = layer_word(im.tables.layer_line_font);
  for (const std::int32_t member : block_members(im, block)) {
    const std::int32_t copy = copy_member(im, member, given);
    if (im.stop) return;
    if (copy != 0) place_copy(copy, t0, at);
  }
  if (!im.nested.empty()) {
    at.parents = {t0};
    place_nested(im, block, at, given);
  }
  if (at.unstretched > 0)
    im.note("INSERT of block " + std::string(trim_right(block_name(im, block))) +
            " scaled unequally: " + std::to_string(at.unstretched) +
            " entities of kinds without a stretch placed unstretched, at approximately line " +
            std::to_string(approximate_dxf_line()));
}

}  // namespace

DxfLevelSteps dxf_level_steps(float sx, float sy, float r) {
  const float x = sx == 0.0f ? 1.0f : sx, y = sy == 0.0f ? 1.0f : sy;
  DxfLevelSteps s;
  if (std::fabs(x) == std::fabs(y)) {
    s.scale = std::fabs(x);
  } else {
    s.stretch[0] = std::fabs(x), s.stretch[1] = std::fabs(y);
    s.stretched = true;
  }
  s.mirrored = (x < 0.0f) != (y < 0.0f);
  // A negative y scale is half a turn of the mirrored x one.
  s.turn = y < 0.0f ? r + 180.0f : r;
  return s;
}

// ---- The copies a file's INSERTs would make ----

namespace {

// A block definition as the file check sees it.
struct CountedBlock {
  std::int64_t records = 0;  // records it defines, its INSERTs aside
  std::vector<std::string> inserted;  // the blocks its INSERTs name
};

std::int64_t capped_sum(std::int64_t a, std::int64_t b, std::int64_t cap) { return std::min(a + b, cap); }

}  // namespace

std::int64_t dxf_insert_copy_estimate(std::string_view bytes, std::int64_t limit) {
  const std::int64_t cap = std::max<std::int64_t>(limit, 0) + 1;
  std::vector<CountedBlock> blocks;
  std::unordered_map<std::string, std::size_t> by_name;  // the first definition of a name wins
  std::vector<std::string> inserts;  // the blocks the ENTITIES section inserts
  std::int32_t section = 0;  // 2 BLOCKS, 3 ENTITIES
  std::string kind;  // the record being read
  bool named = false;  // its group 2 has been read
  bool in_block = false;
  // A block name as the reader matches it; names past 32 characters match
  // nothing.
  auto key = [](std::string_view v) {
    const std::string_view t = trim_right(v);
    return std::string(t.size() > static_cast<std::size_t>(DXF_NAME_CHARS) ? std::string_view{} : t);
  };
  // A text in which INSERT never occurs inserts nothing: no need to read
  // its lines.
  if (bytes.find("INSERT") == std::string_view::npos) return 0;
  DxfLineReader lines(bytes);
  for (std::string_view code_line, value; lines.next(code_line) && lines.next(value);) {
    const std::string_view code = trim_blanks(code_line);
    if (code == "0") {
      kind = std::string(trim_blanks(value));
      named = false;
      if (kind == "ENDSEC") section = 0;
      if (section == 2 && kind == "BLOCK") {
        blocks.push_back({});
        in_block = true;
      } else if (section == 2 && kind == "ENDBLK") {
        in_block = false;
      } else if (section == 2 && in_block && kind != "INSERT" && kind != "SEQEND") {
        blocks.back().records += 1;
      }
      continue;
    }
    if (code != "2" || named) continue;
    named = true;
    if (kind == "SECTION") {
      const std::string_view name = trim_blanks(value);
      section = name == "BLOCKS" ? 2 : name == "ENTITIES" ? 3 : 0;
    } else if (section == 2 && kind == "BLOCK" && !blocks.empty()) {
      by_name.emplace(key(value), blocks.size() - 1);
    } else if (section == 2 && kind == "INSERT" && in_block && !blocks.empty()) {
      blocks.back().inserted.push_back(key(value));
    } else if (section == 3 && kind == "INSERT") {
      inserts.push_back(key(value));
    }
  }
  auto find = [&](const std::string& name) -> const CountedBlock* {
    const auto at = by_name.find(name);
    return name.empty() || at == by_name.end() ? nullptr : &blocks[at->second];
  };
  // Copies of a block placed at nesting level `level` (0 a direct INSERT):
  // its records, then the blocks it inserts, to the second level.
  std::unordered_map<const CountedBlock*, std::int64_t> memo[2];
  auto copies = [&](auto& self, const CountedBlock* b, std::int32_t level) -> std::int64_t {
    if (b == nullptr) return 0;
    std::int64_t n = std::min(b->records, cap);
    if (level >= 2) return n;
    auto& seen = memo[level];
    if (const auto at = seen.find(b); at != seen.end()) return at->second;
    for (const std::string& inner : b->inserted) {
      n = capped_sum(n, self(self, find(inner), level + 1), cap);
      if (n >= cap) break;
    }
    seen.emplace(b, n);
    return n;
  };
  std::int64_t total = 0;
  for (const std::string& name : inserts) {
    total = capped_sum(total, copies(copies, find(name), 0), cap);
    if (total >= cap) break;
  }
  return total;
}

// ---- DIMENSION ----

namespace {

// A note of a dimension block: its origin, height, angle and characters.
struct BlockNote {
  float x = 0, y = 0, height = 0, angle = 0;
  std::string chars;
};

std::vector<BlockNote> block_notes(const DxfImport& im, std::int32_t block) {
  std::vector<BlockNote> notes;
  for (const std::int32_t id : block_members(im, block)) {
    if (id == -1 || !is_live_entity(id)) continue;
    eu04(id);
    if (ENTHDR.entity_type != TYPE_NOTE) continue;
    const std::vector<float> w = resident_real_data();
    const std::vector<std::int32_t> ints = resident_int_data();
    if (w.size() < 5 || ints.size() < 2) continue;
    BlockNote n{w[0], w[1], w[2], w[4], {}};
    const std::int32_t count = std::clamp(ints[1], 0, 4 * static_cast<std::int32_t>(ints.size() - 2));
    n.chars = unpack_text_words(ints.data() + 2, count);
    notes.push_back(n);
  }
  // Reading order: top line first, left to right along a line.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const BlockNote& a, const BlockNote& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
  return notes;
}

// The dimension's colour from its own group 62: by block and by layer take
// the layer's colour, a negative number its magnitude.
std::int32_t dimension_colour(const DxfImport& im, std::int32_t value) {
  if (value == 0 || value == 256)
    return dxf_level_in_range(ADCOM.current_level)
               ? im.tables.layer_colour[static_cast<std::size_t>(ADCOM.current_level)]
               : SYSMOD.colour;
  const long long magnitude = std::llabs(static_cast<long long>(value));
  return magnitude <= 255 ? nearest_engine_colour(static_cast<std::int32_t>(magnitude)) : 0;
}

// The characters a linear dimension's text field holds.
constexpr std::size_t DIMENSION_TEXT_CHARS = 88;

// The first of the dimension styles whose name begins `name`.
const DxfDimStyle* find_dim_style(const DxfImport& im, std::string_view name) {
  for (const DxfDimStyle& s : im.dim_styles) {
    const auto n = static_cast<std::size_t>(std::clamp(s.name_length, 0, DXF_NAME_CHARS));
    if (name.substr(0, n) == std::string_view(s.name, n) && name.size() >= n) return &s;
  }
  return nullptr;
}

std::int32_t temporary_point(float x, float y) {
  const float w[3] = {x, y, 0.0f};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_POINT, 1, 0, nullptr, 3, w, id, status);
  return id;
}

}  // namespace

namespace {

// An angular, diameter, radius or ordinate DIMENSION as the picture its
// block draws: the block's entities in place, in the dimension's colour.
void place_dimension_picture(DxfImport& im, std::int32_t block) {
  DXFRD.insert_colour = SYSMOD.colour;
  SYSMOD.colour = dimension_colour(im, DXFRD.int_[62]);
  LevelTransform t = block_transform(im, block, 0, 0, 0, 1, 1);
  t.p[0] = t.b[0], t.p[1] = t.b[1];  // the block holds the dimension where it is drawn
  std::vector<std::int32_t> made;
  im.picture = &made;
  place_block(im, block, t, 0.0f);
  im.picture = nullptr;
  for (const std::int32_t id : made)
    if (is_live_entity(id)) finish_dxf_entity(im, id);
  DXFRD.new_entity = made.empty() ? 0 : made.back();
  im.dimension_picture = std::move(made);
  clear_dxf_value_slots();
}

}  // namespace

void convert_dxf_dimension(DxfImport& im) {
  const float* v = DXFRD.real;
  im.dimension_picture.clear();
  if (DXFRD.in_block == 1 && DXFRD.block_count >= 1 && DXFRD.block_count <= DXF_MOST_BLOCKS &&
      find_dxf_block(im, field_text(DXFRD.text[2])) == 0) {
    // Inside a block definition the dimension's own block often follows
    // the block that holds it: it is converted once that block is read.
    const std::string name(field_text(DXFRD.text[2]));
    im.waiting_dimensions[name].push_back(im.deferred_dimensions.size());
    im.deferred_dimensions.push_back({DXFRD.block_count, name, save_dxf_slots()});
    clear_dxf_value_slots();
    return;
  }
  // Only linear ones (types 0 and 1) are rebuilt as dimensions of their
  // own; the others have no points a linear one could be built from.
  if (const std::int32_t type = DXFRD.int_[70] & 7; type >= 2 && type <= 6) {
    if (const std::int32_t picture = find_dxf_block(im, field_text(DXFRD.text[2])); picture != 0) {
      place_dimension_picture(im, picture);
      return;
    }
  }
  DXFRD.insert_colour = SYSMOD.colour;
  SYSMOD.colour = dimension_colour(im, DXFRD.int_[62]);
  float angle = 0.0f;  // the text angle, degrees
  std::string text;
  float tx = v[11], ty = v[21];
  const std::int32_t block = find_dxf_block(im, field_text(DXFRD.text[2]));
  if (block != 0) {
    const std::vector<BlockNote> notes = block_notes(im, block);
    for (std::size_t k = 0; k < notes.size(); ++k) {
      if (k == 0) {
        tx = notes[0].x, ty = notes[0].y;
        CMDSTA.char_size = notes[0].height;
        angle = CMDSTA.deg_to_rad != 0.0f ? notes[0].angle / CMDSTA.deg_to_rad : 0.0f;
      } else {
        text += NOTE_LINE_BREAK;
      }
      text += notes[k].chars;
    }
    if (text.empty()) {
      text = " ";
      tx = v[11], ty = v[21];
    }
  } else {
    if (DXFRD.section != 3) {
      clear_dxf_value_slots();
      return;
    }
    im.note("Block insert for dimension missing at approximately line " + std::to_string(approximate_dxf_line()));
    const DxfDimStyle* style = find_dim_style(im, std::string_view(DXFRD.text[3], 256));
    if (style != nullptr) {
      if (style->text_vertical != 0) SYSMOD.text_orientation = 1, SYSMOD.text_position = 0;
      CMDSTA.char_size = style->text_height;
      CMDSTA.dim_decimals = style->decimals;
      ICNTL.dim_trim_zeros = style->zero_suppression == 8 ? 1 : 0;
      if (style->decimal_separator != 0) SYSMOD.decimal_point_char = style->decimal_separator;
    } else {
      CMDSTA.char_size = v[40] > 0.0f ? v[40] : 0.125f * CMDSTA.units_scale;
    }
    // The record's own text, or none (the measured value) when it has none.
    text = std::string(trim_right(std::string_view(DXFRD.text[1], 256)));
  }
  if (text.size() > DIMENSION_TEXT_CHARS) {
    im.note("Dimension text cut to " + std::to_string(DIMENSION_TEXT_CHARS) + " characters at approximately line " +
            std::to_string(approximate_dxf_line()));
    text.resize(DIMENSION_TEXT_CHARS);
  }

  // The kind: horizontal, vertical or point to point.
  const float h = CMDSTA.char_size;
  const std::int32_t f = DXFRD.int_[70];
  std::int32_t kind = 3;
  if ((f & 32) == 0 && (f & 128) == 0 && (f & 1) != 0) {
    kind = 3;
  } else if (v[50] == 0.0f) {
    kind = 1;
    if (ty + 0.15f * h >= v[20]) SYSMOD.text_orientation = 1;
  } else if (std::fabs(v[50] - 90.0f) <= 0.0001f) {
    kind = 2;
    if (std::fabs(angle - v[50]) <= 0.0001f) {
      SYSMOD.text_orientation = 1;
      SYSMOD.text_position = tx - h >= v[10] ? 2 : tx - 0.15f * h > v[10] ? 1 : 0;
    }
  }
  CMDSTA.char_ratios[0] = 1.15f;
  CMDSTA.char_ratios[1] = 0.55f;
  if (!default_dxf_extrusion()) VIEWST.work_view = store_extrusion_view();

  // The linear build from two temporary points at the extension line origins.
  CONREAL.real_params[0] = tx, CONREAL.real_params[1] = ty;
  CONREAL.real_params[2] = v[13], CONREAL.real_params[3] = v[23];
  CONREAL.real_params[4] = v[14], CONREAL.real_params[5] = v[24];
  SYSMOD.text_justification = 1;
  CONWRK.dim_witness = 0;
  CONWRK.int_params[0] = 0;
  CONWRK.int_params[1] = static_cast<std::int32_t>(text.size());
  std::fill_n(CONWRK.int_params + 2, DIMENSION_TEXT_CHARS / 4, 0x20202020);
  pack_text_words(text, CONWRK.int_params + 2);
  const std::int32_t first = temporary_point(v[13], v[23]);
  const std::int32_t second = temporary_point(v[14], v[24]);
  CONWRK.int_params[24] = first, CONWRK.int_params[25] = second, CONWRK.int_params[26] = 0;
  CONWRK.picked[0] = first, CONWRK.picked[1] = second;
  if (v[23] == v[24]) {
    kind = 1;
    if (ty > v[23]) SYSMOD.text_orientation = 1;
  }
  if (v[13] == v[14]) {
    kind = 2;
    if (v[50] == 0.0f && SYSMOD.text_orientation == 0) SYSMOD.text_position = 0;
  }
  CONWRK.dim_kind = kind;
  // The builder places the text where it is given, on the points' depth.
  const float depth = CMDSTA.work_depth;
  CMDSTA.work_depth = 0.0f;
  build_linear_dimension();
  CMDSTA.work_depth = depth;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  eu11(CONWRK.entity_type, CONWRK.subtype, CONWRK.int_count, CONWRK.int_params, CONWRK.real_count, CONREAL.real_params,
       id, status);
  VIEWST.current_view = im.top_view;
  DXFRD.new_entity = id;
  im.result.entities += 1;
  eu15(first);
  eu15(second);
  SYSMOD.text_justification = DXFRD.saved_modals[4];
  finish_dxf_entity(im, id);
  VIEWST.work_view = im.top_view;
  // The next DIMENSION takes no text or points of this one.
  clear_dxf_value_slots();
}

void convert_deferred_dimensions(DxfImport& im, std::int32_t closed) {
  const auto waiting = im.waiting_dimensions.find(trim_right(block_name(im, closed)));
  if (waiting == im.waiting_dimensions.end()) return;
  const std::vector<std::size_t> positions = std::move(waiting->second);
  im.waiting_dimensions.erase(waiting);
  for (const std::size_t at : positions) {
    DxfDeferredDimension& d = im.deferred_dimensions[at];
    if (d.converted || im.stop) continue;
    d.converted = true;
    const DxfSlots now = save_dxf_slots();
    const std::int32_t in_block = DXFRD.in_block, kind = DXFRD.entity_kind;
    restore_dxf_slots(d.slots);
    DXFRD.in_block = 0;  // its block is closed: it joins it below
    DXFRD.entity_kind = 101;
    const std::int32_t before = DXFRD.new_entity;
    convert_dxf_dimension(im);
    const std::int32_t id = DXFRD.new_entity;
    std::vector<std::int32_t> made = std::move(im.dimension_picture);
    if (made.empty() && id != before && id != 0) made.push_back(id);
    for (const std::int32_t member : made) {
      if (!is_live_entity(member)) continue;
      eu02(member);
      ENTHDR.flag_22 = 1;
      eu03(member);
      im.later_members[d.block].push_back(member);
    }
    restore_dxf_slots(now);
    DXFRD.in_block = in_block;
    DXFRD.entity_kind = kind;
  }
}

void note_dimensions_left_out(DxfImport& im) {
  for (const DxfDeferredDimension& d : im.deferred_dimensions)
    if (!d.converted)
      im.note("DIMENSION in block " + std::string(trim_right(block_name(im, d.block))) + " left out: its block " +
              d.dimension_block + " is not in the file");
}

// ---- LEADER ----

void convert_dxf_leader(DxfImport& im) {
  const std::vector<std::array<float, 3>>& v = im.leader;
  DXFRD.create_pending = 0;
  if (v.size() < 2) return;  // no segment to draw or aim the arrowhead along
  auto line = [&](const float* a, const float* b, float depth_a, float depth_b) {
    const float w[8] = {0.0f, 1.0f, a[0], a[1], depth_a, b[0], b[1], depth_b};
    store_dxf_entity(im, TYPE_LINE, 1, 0, nullptr, 8, w);
  };
  for (std::size_t k = 0; k + 1 < v.size() && !im.stop; ++k) line(v[k].data(), v[k + 1].data(), v[k][2], v[k + 1][2]);
  float u[2] = {v[1][0] - v[0][0], v[1][1] - v[0][1]};
  if (u[0] != 0.0f || u[1] != 0.0f) gm13(u);
  const float a = CMDSTA.arrow_size, h = a / 6.0f;
  const float* p = v[0].data();
  const float c[2] = {p[0] + a * u[0] - h * u[1], p[1] + a * u[1] + h * u[0]};
  const float d[2] = {p[0] + a * u[0] + h * u[1], p[1] + a * u[1] - h * u[0]};
  if (!im.stop) line(p, c, p[2], p[2]);
  if (!im.stop) line(p, d, p[2], p[2]);
  if (!im.stop) line(c, d, p[2], p[2]);
  reset_after_dxf_record(im);
}
