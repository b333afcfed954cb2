// The DXF conversions of texts, polylines, light-weight polylines, solids,
// traces, 3-D faces and dimension styles into the reader's work record or
// straight into the store.
//
// Sections: texts; polyline pieces and weights; POLYLINE, VERTEX and
// SEQEND; LWPOLYLINE; SOLID, TRACE and 3DFACE; dimension styles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_import.h"
#include "exchange/dxf/reader/dxf_shapes.h"
#include "exchange/dxf/reader/dxf_text.h"

namespace {

constexpr std::size_t TEXT_SLOT = sizeof DXFRD.text[0];
constexpr float BOX_MIN = 1.0e11f, BOX_MAX = -1.0e11f;  // the box words of a new 2-D string
// The most points a stored 2-D string keeps: 2n + 7 real words within 1,023.
constexpr std::int32_t MOST_STRING_POINTS = (MAX_REAL_WORDS - 7) / 2;
// Points of a 3-D polyline or mesh and faces of a polyface mesh.
constexpr std::size_t MOST_MESH_POINTS = 1667;
constexpr std::size_t MOST_FACES = 1251;
constexpr std::int32_t POINTS_PER_RECORD = 341;
// Decimal weights the table holds.
constexpr std::int32_t MOST_DECIMAL_WEIGHTS = 75;

std::string slot_text(std::int32_t code) { return std::string(field_text(DXFRD.text[code])); }

// ---- Texts ----

// The note characters from integer word 2 and their count in word 1; the
// integer word count 3 + n/4, held to 511.
std::int32_t pack_note_chars(const std::string& chars, std::int32_t* ints) {
  const auto n = static_cast<std::int32_t>(chars.size());
  ints[1] = n;
  pack_text_words(chars, ints + 2);
  return std::min(3 + n / 4, MAX_INT_WORDS);
}

}  // namespace

void convert_dxf_text(DxfImport& im) {
  const std::string_view keyword = field_text(DXFRD.keyword);
  DxfTextRecord r;
  r.kind = keyword == "MTEXT" ? DxfTextKind::MTEXT : keyword == "ATTDEF" ? DxfTextKind::ATTDEF : DxfTextKind::TEXT;
  r.text = slot_text(r.kind == DxfTextKind::ATTDEF ? 2 : 1);
  r.style = slot_text(7);
  const float* v = DXFRD.real;
  r.p1[0] = v[10], r.p1[1] = v[20], r.p2[0] = v[11], r.p2[1] = v[21];
  r.elevation = v[38], r.height = v[40], r.width = v[41], r.rotation = v[50];
  r.attachment = DXFRD.int_[71], r.horizontal = DXFRD.int_[72];
  // An attribute's vertical alignment is its group 74: its group 73 is the field length.
  r.vertical = keyword == "ATTRIB" || keyword == "ATTDEF" ? DXFRD.int_[74] : DXFRD.int_[73];
  const DxfNote note = dxf_note_of(r, CMDSTA.deg_to_rad, CMDSTA.rad_to_deg);
  if (note.cut)
    im.note("Note text cut to " + std::to_string(NOTE_MOST_CHARS) + " characters at approximately line " +
            std::to_string(approximate_dxf_line()));
  DXFRD.work_ints[0] = note.font_word;
  const std::int32_t ints = pack_note_chars(note.chars, DXFRD.work_ints);
  std::copy(std::begin(note.reals), std::end(note.reals), DXFRD.work_reals);
  pend_entity(1, ints, 13);
}

namespace {

// ---- Polyline pieces and weights ----

// The 2-D string words of `points` into the work record: one integer word
// and 2n + 7 reals.
void fill_string(const DxfPoint2* points, std::int32_t n, float depth) {
  DXFRD.work_ints[0] = n;
  float* w = DXFRD.work_reals;
  w[0] = 1.0f, w[1] = static_cast<float>(n), w[2] = depth;
  for (std::int32_t k = 0; k < n; ++k) w[3 + 2 * k] = points[k][0], w[4 + 2 * k] = points[k][1];
  float* box = w + 3 + 2 * n;
  box[0] = BOX_MIN, box[1] = BOX_MIN, box[2] = BOX_MAX, box[3] = BOX_MAX;
}

// A line's words from a to b at `depth` in the record's object
// coordinates: a line is kept in model coordinates.
void line_words(DxfPoint2 a, DxfPoint2 b, float depth, float (&w)[8]) {
  const float ends[2][3] = {{a[0], a[1], depth}, {b[0], b[1], depth}};
  w[0] = 0.0f, w[1] = 1.0f;
  for (int e = 0; e < 2; ++e) {
    float m[3] = {ends[e][0], ends[e][1], ends[e][2]};
    if (!default_dxf_extrusion()) dxf_model_point(ends[e], m);
    std::copy_n(m, 3, w + 2 + 3 * e);
  }
}

void fill_line(DxfPoint2 a, DxfPoint2 b, float depth) {
  float w[8];
  line_words(a, b, depth, w);
  std::copy_n(w, 8, DXFRD.work_reals);
}

// A 2-D polyline lies in the plane of its POLYLINE record: the VERTEX and
// SEQEND records that store its pieces take that record's extrusion.
void take_polyline_extrusion(const DxfPolyline& pl) {
  for (int k = 0; k < 3; ++k) DXFRD.real[210 + 10 * k] = pl.extrusion[k];
}

// A 2-D string stored at once, in a view of the record's extrusion when it
// has one.
void store_string_piece(DxfImport& im, const DxfPoint2* points, std::int32_t n, std::int32_t subtype, float depth) {
  if (n < 2) return;
  fill_string(points, n, depth);
  if (!default_dxf_extrusion()) VIEWST.current_view = store_extrusion_view();
  store_dxf_entity(im, TYPE_2D_STRING, subtype, 1, DXFRD.work_ints, 2 * n + 7, DXFRD.work_reals);
  VIEWST.current_view = im.top_view;
}

void pend_string(const DxfPoint2* points, std::int32_t n, std::int32_t subtype, float depth) {
  fill_string(points, n, depth);
  DXFRD.entity_kind = TYPE_2D_STRING;
  pend_entity(subtype, 1, 2 * n + 7);
}

// The points of a 2-D polyline gathered so far.
DxfPoint2* scratch_points(DxfImport& im) { return im.polyline.scratch.data(); }

// The weight code of the decimal width w (drawing units): an entry of the
// decimal weight table, added when new; 0 when the table is full.
std::int32_t weight_of_width(float width) {
  const float w = CMDSTA.units_scale != 0.0f ? width / CMDSTA.units_scale : width;
  std::int32_t& count = ATTMOD.weight_count;
  count = std::clamp(count, 0, MOST_DECIMAL_WEIGHTS);
  std::int32_t found = 0;
  for (std::int32_t k = 1; k <= count; ++k)
    if (SYSMOD.decimal_weights[k - 1] == w) found = k;
  if (found == 0) {
    if (count >= MOST_DECIMAL_WEIGHTS) return 0;
    count += 1;
    SYSMOD.decimal_weights[count - 1] = w;
    found = count;
  }
  return ATTMOD.decimal_weight_base + 2 * found + 6;
}

// ---- POLYLINE, VERTEX and SEQEND ----

// Room for `needed` more points in the current piece: a full piece is
// stored open at once and its last point starts the next.
void make_room(DxfImport& im, std::int32_t needed) {
  if (DXFRD.point_count + needed <= DXF_POLYLINE_PIECE || DXFRD.point_count < 1) return;
  take_polyline_extrusion(im.polyline);
  DxfPoint2* pts = scratch_points(im);
  store_string_piece(im, pts, DXFRD.point_count, 2, im.polyline.elevation);
  pts[0] = pts[DXFRD.point_count - 1];
  DXFRD.point_count = 1;
}

void append_point(DxfImport& im, DxfPoint2 p) {
  make_room(im, 1);
  scratch_points(im)[DXFRD.point_count] = p;
  DXFRD.point_count += 1;
}

// The points of the arc of bulge b from the last gathered point to q.
void append_bulge_points(DxfImport& im, DxfPoint2 q, float b) {
  if (DXFRD.point_count < 1) return;
  const DxfPoint2 p = scratch_points(im)[DXFRD.point_count - 1];
  const BulgeTolerances t{CMDSTA.inner_tolerance, CMDSTA.outer_tolerance, CMDSTA.geom_tolerance};
  // One point of the piece before and the vertex after stay free.
  const BulgePoints arc = bulge_arc_points(p, q, b, t, CMDSTA.pi, DXF_POLYLINE_PIECE - 2);
  if (arc.cut)
    im.note("Polyline arc of more than " + std::to_string(DXF_POLYLINE_PIECE - 2) +
            " points drawn coarser at approximately line " + std::to_string(approximate_dxf_line()));
  make_room(im, static_cast<std::int32_t>(arc.points.size()) + 1);
  for (const DxfPoint2& a : arc.points) append_point(im, a);
}

}  // namespace

void convert_dxf_polyline(DxfImport& im) {
  const std::int32_t f = DXFRD.int_[70];
  DxfPolyline& pl = im.polyline;
  pl = DxfPolyline{};
  pl.mode = f == 1 ? 1 : (f & 8) != 0 ? 3 : (f & 16) != 0 || (f & 64) != 0 ? 4 : 2;
  // The elevation is the z of the record's point (group 30); group 38 is
  // that of an LWPOLYLINE, which some writers give a POLYLINE as well.
  pl.elevation = DXFRD.real[30] != 0.0f ? DXFRD.real[30] : DXFRD.real[38];
  for (int k = 0; k < 3; ++k) pl.extrusion[k] = DXFRD.real[210 + 10 * k];
  pl.width = DXFRD.real[40];
  if ((f & 16) != 0 && (f & 64) == 0) {
    pl.mesh_m = DXFRD.int_[71], pl.mesh_n = DXFRD.int_[72];
    pl.closed_m = (f & 1) != 0, pl.closed_n = (f & 32) != 0;
  }
  DXFRD.work_subtype = pl.mode;
  DXFRD.last_bulge = DXFRD.prior_bulge = 0.0f;
  DXFRD.point_count = 0;
  DXFRD.face_count = 0;
}

void convert_dxf_vertex(DxfImport& im) {
  DxfPolyline& pl = im.polyline;
  const DxfPoint2 q{DXFRD.real[10], DXFRD.real[20]};
  if (DXFRD.real[40] != 0.0f) pl.width = DXFRD.real[40];
  if (pl.mode == 1 || pl.mode == 2) {
    if (DXFRD.point_count >= DXF_POLYLINE_PIECE) {
      DxfPoint2* pts = scratch_points(im);
      take_polyline_extrusion(pl);
      pend_string(pts, DXFRD.point_count, 2, pl.elevation);
      pts[0] = pts[DXFRD.point_count - 1];
      DXFRD.point_count = 1;
    }
    if (DXFRD.last_bulge != 0.0f) append_bulge_points(im, q, DXFRD.last_bulge);
    if (!pl.have_first) pl.first_x = q[0], pl.first_y = q[1], pl.have_first = true;
    append_point(im, q);
    pl.last_x = q[0], pl.last_y = q[1];
  } else if (pl.mode == 3 || pl.mode == 4) {
    const std::int32_t flags = DXFRD.int_[70];
    if (pl.mode == 3 || (flags & 64) != 0 || (flags & 16) != 0) {
      if (pl.points.size() < MOST_MESH_POINTS) pl.points.push_back({DXFRD.real[10], DXFRD.real[20], DXFRD.real[30]});
    } else if (pl.faces.size() < MOST_FACES) {
      pl.faces.push_back({DXFRD.int_[71], DXFRD.int_[72], DXFRD.int_[73], DXFRD.int_[74]});
    }
    DXFRD.point_count = static_cast<std::int32_t>(pl.points.size());
    DXFRD.face_count = static_cast<std::int32_t>(pl.faces.size());
  }
  DXFRD.prior_bulge = DXFRD.last_bulge;
  DXFRD.last_bulge = DXFRD.real[42];
}

namespace {

void end_2d_polyline(DxfImport& im) {
  DxfPolyline& pl = im.polyline;
  take_polyline_extrusion(pl);
  const DxfPoint2 first{pl.first_x, pl.first_y};
  bool closed_by_arc = false;
  if (DXFRD.last_bulge != 0.0f && DXFRD.prior_bulge == 0.0f) {
    if (pl.mode == 1 && DXFRD.point_count >= 1) {
      append_bulge_points(im, first, DXFRD.last_bulge);
      append_point(im, first);
      closed_by_arc = true;
    } else if (pl.mode == 2 && DXFRD.point_count >= 2) {
      // The last vertex's bulge bends the segment that ends there.
      DXFRD.point_count -= 1;
      const DxfPoint2 last{pl.last_x, pl.last_y};
      append_bulge_points(im, last, DXFRD.last_bulge);
      append_point(im, last);
    }
  }
  if (pl.width != 0.0f) SYSMOD.weight = weight_of_width(pl.width);
  DxfPoint2* pts = scratch_points(im);
  if (DXFRD.point_count == 2) {
    fill_line(pts[0], pts[1], pl.elevation);
    DXFRD.entity_kind = TYPE_LINE;
    pend_entity(1, 0, 8);
  } else {
    if (pl.mode == 1 && !closed_by_arc && pl.have_first) append_point(im, first);
    pend_string(pts, DXFRD.point_count, pl.mode, pl.elevation);
  }
}

// The point records of a 3-D polyline, then its 3-D string for the creation step.
void end_3d_polyline(DxfImport& im) {
  const std::vector<std::array<float, 3>>& pts = im.polyline.points;
  if (pts.empty()) return;
  std::vector<std::int32_t> records;
  for (std::size_t at = 0; at < pts.size(); at += POINTS_PER_RECORD) {
    const std::size_t p = std::min<std::size_t>(POINTS_PER_RECORD, pts.size() - at);
    const std::int32_t ints[3] = {2, static_cast<std::int32_t>(p), 0};
    std::vector<float> reals;
    for (std::size_t k = 0; k < p; ++k) reals.insert(reals.end(), pts[at + k].begin(), pts[at + k].end());
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 0, 3, ints, static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
    im.result.entities += 1;
    records.push_back(id);
  }
  DXFRD.work_ints[0] = static_cast<std::int32_t>(records.size());
  std::copy(records.begin(), records.end(), DXFRD.work_ints + 1);
  DXFRD.work_reals[0] = 1.0f;
  DXFRD.work_reals[1] = static_cast<float>(pts.size());
  DXFRD.entity_kind = TYPE_3D_STRING;
  pend_entity(5, static_cast<std::int32_t>(records.size()) + 1, 2);
}

// The visible edges of the polyface faces as lines; a face that names a
// point the mesh does not have is skipped.
void end_polyface(DxfImport& im) {
  const std::vector<std::array<float, 3>>& pts = im.polyline.points;
  const auto count = static_cast<std::int32_t>(pts.size());
  std::int32_t skipped = 0;
  for (const std::array<std::int32_t, 4>& face : im.polyline.faces) {
    const bool inside =
        std::all_of(face.begin(), face.end(), [&](std::int32_t c) { return c >= -count && c <= count; });
    if (!inside) {
      skipped += 1;
      continue;
    }
    for (const std::array<std::int32_t, 2>& e : polyface_edges(face)) {
      const std::array<float, 3>& a = pts[static_cast<std::size_t>(e[0] - 1)];
      const std::array<float, 3>& b = pts[static_cast<std::size_t>(e[1] - 1)];
      const float w[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
      store_dxf_entity(im, TYPE_LINE, 1, 0, nullptr, 8, w);
    }
  }
  // A polygon mesh has no faces: its vertices are a grid, drawn as its lines.
  const DxfPolyline& pl = im.polyline;
  if (pl.faces.empty() && pl.mesh_m > 0) {
    const std::vector<std::array<std::int32_t, 2>> grid =
        polygon_mesh_edges(pl.mesh_m, pl.mesh_n, pl.closed_m, pl.closed_n, pts.size());
    if (grid.empty())
      im.note("Polygon mesh of " + std::to_string(pts.size()) + " vertices, not " + std::to_string(pl.mesh_m) + " x " +
              std::to_string(pl.mesh_n) + ", skipped at approximately line " + std::to_string(approximate_dxf_line()));
    for (const std::array<std::int32_t, 2>& e : grid) {
      const std::array<float, 3>& a = pts[static_cast<std::size_t>(e[0] - 1)];
      const std::array<float, 3>& b = pts[static_cast<std::size_t>(e[1] - 1)];
      const float w[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
      store_dxf_entity(im, TYPE_LINE, 1, 0, nullptr, 8, w);
    }
  }
  if (skipped > 0)
    im.note(std::to_string(skipped) + " polyface faces with corners outside the mesh skipped at approximately line " +
            std::to_string(approximate_dxf_line()));
  reset_after_dxf_record(im);
}

}  // namespace

void convert_dxf_seqend(DxfImport& im) {
  DxfPolyline& pl = im.polyline;
  if (pl.mode == 1 || pl.mode == 2) end_2d_polyline(im);
  if (pl.mode == 3 || pl.mode == 4) {
    if (pl.width != 0.0f) SYSMOD.weight = weight_of_width(pl.width);
    if (pl.mode == 3) end_3d_polyline(im);
    if (pl.mode == 4) end_polyface(im);
  }
  pl = DxfPolyline{};
  DXFRD.point_count = 0;
  DXFRD.face_count = 0;
}

// ---- LWPOLYLINE ----

void convert_dxf_lwpolyline(DxfImport& im) {
  const std::vector<DxfVertex>& v = im.vertices;
  const auto n = static_cast<std::int32_t>(v.size());
  const float depth = DXFRD.real[38];
  const bool closed = DXFRD.int_[70] == 1;
  auto at = [&](std::int32_t k) {
    return DxfPoint2{v[static_cast<std::size_t>(k)].x, v[static_cast<std::size_t>(k)].y};
  };
  if (n <= 1) return;
  // Its width becomes a line weight as a POLYLINE's does: the constant
  // width, else the first vertex's starting width.
  const float width = DXFRD.real[43] != 0.0f ? DXFRD.real[43] : v[0].start_width;
  if (width != 0.0f) SYSMOD.weight = weight_of_width(width);
  if (n == 2) {
    fill_line(at(0), at(1), depth);
    DXFRD.entity_kind = TYPE_LINE;
    pend_entity(1, 0, 8);
    return;
  }
  if (DXFRD.bulge_seen == 0.0f) {
    // Pieces of 507 points, each from the last point of the one before;
    // the last piece is left for the creation step.
    std::vector<DxfPoint2> path;
    for (std::int32_t k = 0; k < n; ++k) path.push_back(at(k));
    if (closed) path.push_back(at(0));
    std::size_t start = 0;
    while (path.size() - start > static_cast<std::size_t>(DXF_POLYLINE_PIECE)) {
      store_string_piece(im, path.data() + start, DXF_POLYLINE_PIECE, 2, depth);
      start += DXF_POLYLINE_PIECE - 1;
    }
    pend_string(path.data() + start, static_cast<std::int32_t>(path.size() - start), closed && start == 0 ? 1 : 2,
                depth);
    return;
  }
  const std::int32_t segments = closed ? n : n - 1;
  // The arcs lie in the plane of the record's extrusion, in one view of it.
  if (!default_dxf_extrusion()) VIEWST.current_view = store_extrusion_view();
  for (std::int32_t k = 0; k < segments; ++k) {
    const DxfPoint2 s = at(k), e = at((k + 1) % n);
    const float b = v[static_cast<std::size_t>(k)].bulge;
    const BulgeArc arc = b != 0.0f ? bulge_arc(s, e, b, CMDSTA.pi) : BulgeArc{};
    if (b != 0.0f && !arc.valid) continue;  // a bulged segment without length
    if (b == 0.0f) {
      float w[8];
      line_words(s, e, depth, w);
      store_dxf_entity(im, TYPE_LINE, 1, 0, nullptr, 8, w);
    } else {
      const float w[6] = {arc.start, arc.end, arc.centre[0], arc.centre[1], depth, arc.radius};
      store_dxf_entity(im, TYPE_ARC, 1, 0, nullptr, 6, w);
    }
    if (im.stop) return;
  }
  reset_after_dxf_record(im);
}

// ---- SOLID, TRACE and 3DFACE ----

void convert_dxf_solid(DxfImport& im) {
  (void)im;
  const float* r = DXFRD.real;
  const bool trace = DXFRD.entity_kind == 208;
  const std::vector<DxfPoint2> outline =
      solid_outline({r[10], r[20]}, {r[11], r[21]}, {r[12], r[22]}, {r[13], r[23]}, trace);
  const auto c = static_cast<std::int32_t>(outline.size());
  fill_string(outline.data(), c, r[38]);
  DXFRD.entity_kind = -TYPE_2D_STRING;
  DXFRD.fill_pending = 1;
  pend_entity(1, 1, trace ? 2 * c + 7 : 2 * c + 3);
}

void convert_dxf_3dface(DxfImport& im) {
  const float* r = DXFRD.real;
  const std::int32_t f = DXFRD.int_[70];
  const std::array<float, 3> c[4] = {
      {r[10], r[20], r[30]}, {r[11], r[21], r[31]}, {r[12], r[22], r[32]}, {r[13], r[23], r[33]}};
  const bool triangle = c[2] == c[3];
  const bool shown[4] = {(f & 1) == 0, (f & 2) == 0, (f & 4) == 0 && !triangle, (f & 8) == 0};
  for (int k = 0; k < 4; ++k) {
    if (!shown[k]) continue;
    const std::array<float, 3>& a = c[k];
    const std::array<float, 3>& b = c[(k + 1) % 4];
    const float w[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
    store_dxf_entity(im, TYPE_LINE, 1, 0, nullptr, 8, w);
    if (im.stop) return;
  }
  reset_after_dxf_record(im);
}

// ---- Dimension styles ----

void convert_dxf_dim_style(DxfImport& im) {
  if (static_cast<std::int32_t>(im.dim_styles.size()) >= DXF_MOST_DIM_STYLES) return;
  DxfDimStyle s{};
  std::memcpy(s.name, DXFRD.text[2], sizeof s.name);
  s.name_length = static_cast<std::int32_t>(trim_right(std::string_view(s.name, sizeof s.name)).size());
  s.text_height = DXFRD.real[140];
  s.text_vertical = DXFRD.int_[77];
  s.zero_suppression = DXFRD.int_[78];
  s.decimals = DXFRD.int_[271];
  s.decimal_separator = DXFRD.int_[278];
  im.dim_styles.push_back(s);
}
