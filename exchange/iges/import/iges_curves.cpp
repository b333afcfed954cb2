// The IGES converters of points, lines, circular arcs, conic arcs and
// composite curves.
//
// Sections: the common steps; points; lines; arcs; conics; composite curves.
#include "exchange/iges/import/iges_curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/construct/conic_engine.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr float DEGREES = 57.29578f;
constexpr float RADIANS = 0.017453292f;
constexpr std::int32_t MOST_CONSTITUENTS = 999;
constexpr std::int32_t MOST_PROPERTIES = 59;
constexpr std::int32_t LINE_FONTS = 64;

float arc_snap_tolerance = 2e-6f;  // kept between arcs; the duplicate check sets it

// ---- The common steps ----

// A duplicate of the six words among those kept: its map record is written
// and true comes back; otherwise the words are kept.
bool is_duplicate(IgesDuplicateIndex& kept, const float (&w)[6], float tolerance) {
  IgesDuplicateIndex::Words a;
  std::copy_n(w, 6, a.begin());
  if (kept.first_within(a, tolerance) != IgesDuplicateIndex::NONE) {
    iges_entity_map.push_back({iges_de_number, 0, iges_directory_entry.view, 1});
    return true;
  }
  kept.add(a);
  return false;
}

float duplicate_tolerance() { return std::pow(CMDSTA.point_tolerance, 1.5f); }

std::int32_t create(std::int32_t type, std::int32_t subtype, std::int32_t n_ints, const std::int32_t* ints,
                    std::int32_t n_reals, const float* reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, n_ints, ints, n_reals, reals, id, status);
  return id;
}

// The update record of a line or arc made from a Pro/Engineer file; in
// update mode 2 the entity is also one the update pass keeps.
void note_update_record(std::int32_t kind, std::int32_t id, const float (&values)[6]) {
  if (SYSMOD.iges_vendor != IGES_VENDOR_PRO_ENGINEER) return;
  if (units::is_open(IGES_UPDATE_UNIT_THIS))
    (void)write_iges_update_record(IGES_UPDATE_UNIT_THIS, iges_update_record(kind, id, values));
  if (ICNTL.iges_update_mode == 2) iges_kept_entities.push_back(id);
}

// The entry placed by its matrix (`how`, IgesPlacementStatus); false, with
// the status that ends the import, when the matrix does not read.
bool place_entry(IgesPlacement& placement, std::int32_t& how, std::int32_t& status) {
  std::int32_t view = 0;
  how = place_iges_transformation(placement, view);
  if (how <= 0) return true;
  status = IGES_PLACEMENT_FAILED;
  return false;
}

// The entry's first reals, as many as `values` holds, from its parameter
// data; false, with the status that ends the import, when they do not read.
template <std::size_t N>
bool read_entry_reals(float (&values)[N], std::int32_t& status) {
  std::int32_t value_status[N];
  status = read_iges_reals(values, value_status, iges_directory_entry.parameter_pointer);
  return status == 0;
}

// The entry placed by its matrix, then its first reals read, as many as
// `values` holds: the opening of the converters whose reals are in the
// placed plane. False, with the status that ends the import, when either
// fails.
template <std::size_t N>
bool placed_entry_reals(IgesPlacement& placement, std::int32_t& placed, float (&values)[N], std::int32_t& status) {
  return place_entry(placement, placed, status) && read_entry_reals(values, status);
}

// The entry's first points (x, y, z each, as many as `points` holds) read,
// scaled, placed by its matrix and turned into model coordinates; false,
// with the status that ends the import, when they do not read.
template <std::size_t N>
bool read_model_points(float (&points)[N], std::int32_t& status) {
  if (!read_entry_reals(points, status)) return false;
  for (float& v : points) v *= SYSMOD.iges_unit_factor;
  IgesPlacement placement;
  std::int32_t placed = 0;
  if (!place_entry(placement, placed, status)) return false;
  for (std::size_t k = 0; k < N; k += 3) {
    float* p = points + k;
    for (int c = 0; c < 3; ++c) p[c] += placement.translation[c];
    map05(p, p);
  }
  return true;
}

bool vendor_in(std::initializer_list<std::int32_t> codes) {
  return std::find(codes.begin(), codes.end(), SYSMOD.iges_vendor) != codes.end();
}

}  // namespace

// The entity's level, colour, line font and status flags from the entry and
// the options.
void finish_iges_entity(std::int32_t id, const IgesFinishing& f, bool flags) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  eu02(id);
  set_iges_level(e.level);
  if (f.line_font) {
    if (e.line_font >= 1 && e.line_font <= LINE_FONTS)
      ENTHDR.field_26_31 = e.line_font - 1;
    else if (e.line_font <= 0)
      (void)apply_iges_line_font(IGES_GIVE_LINE_FONT);
  }
  if (flags) {
    if (e.status_char(2) != '0' && e.status_char(2) != ' ') ENTHDR.flag_18 = 1;
    if (e.status_char(4) == '1' && (vendor_in(f.dependent_vendors) || e.status_char(6) == '2')) ENTHDR.flag_22 = 1;
  }
  eu03(id);
}

// Whether the view block applies to the entry.
bool iges_view_block_applies(bool conic, bool needs_drawing_views) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  const std::int32_t v = SYSMOD.iges_vendor;
  if (e.view == 0 || (v != 4 && v != 5 && v != 12)) return false;
  if (e.status_char(4) == '1' && (!conic || v != 12)) return false;
  if (needs_drawing_views && v == 4 && iges_drawing_views.empty()) return false;
  return true;
}

// The view block on n points in place; the reader's error.
std::int32_t apply_iges_view_block(float* points, int n) {
  float m[12];
  float scale = 1.0f;
  if (const std::int32_t e = get_iges_view_transform(m, scale); e != 0) return e;
  const IgesDrawingView* d = iges_drawing_view_of(iges_directory_entry.view);
  for (int k = 0; k < n; ++k) {
    float* p = points + 3 * k;
    gm15(p, m, p);
    for (int c = 0; c < 3; ++c) p[c] *= scale;
    if (d) {
      p[0] += d->x_offset;
      p[1] += d->y_offset;
    }
  }
  return IGES_READ_OK;
}

void reset_iges_curve_converters() { arc_snap_tolerance = 2e-6f; }

// ---- Points ----

void convert_iges_116(std::int32_t& status) {
  ConverterScope scope;
  float p[3];
  if (!read_model_points(p, status)) return;
  if (iges_view_block_applies(false, false))
    if ((status = apply_iges_view_block(p, 1)) != 0) return;
  const std::int32_t id = create(TYPE_POINT, 1, 0, nullptr, 3, p);
  finish_iges_entity(id, {{4, 5, 12}, false});
}

// ---- Lines ----

void convert_iges_110(std::int32_t& status) {
  ConverterScope scope;
  float w[8] = {0.0f, 1.0f};
  float ends[6];
  if (!read_model_points(ends, status)) return;
  if (iges_view_block_applies(false, true))
    if ((status = apply_iges_view_block(ends, 2)) != 0) return;
  if (ICNTL.iges_duplicate_check_off == 0 && iges_duplicates.on &&
      is_duplicate(iges_duplicates.lines, ends, duplicate_tolerance()))
    return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) {
    if (ICNTL.iges_colour_override > 0) SYSMOD.colour_used = 1;
    if (ICNTL.iges_update_choice == 1 && iges_unchanged_in_previous_import(TYPE_LINE, ends)) return;
  }
  std::copy_n(ends, 6, w + 2);
  const std::int32_t id = create(TYPE_LINE, 1, 0, nullptr, 8, w);
  note_update_record(TYPE_LINE, id, ends);
  finish_iges_entity(id, {{4, 5, 9, 12}, true});
}

// ---- Arcs ----

IgesArc iges_arc_of(float zt, const float (&centre)[2], const float (&start)[2], float (&end)[2], float snap) {
  for (int c = 0; c < 2; ++c) {
    const float d = end[c] - start[c];
    const float most = std::max(std::fabs(start[c]), std::fabs(end[c]));
    if (d != 0.0f && most > 0.0f && std::fabs(d) / most < snap) end[c] = start[c];
  }
  IgesArc arc;
  const float a1 = at2pi(start[1] - centre[1], start[0] - centre[0]) * DEGREES;
  float a2 = at2pi(end[1] - centre[1], end[0] - centre[0]) * DEGREES;
  if (a2 <= a1) a2 += 360.0f;
  arc.words[0] = a1 * RADIANS;
  arc.words[1] = a2 * RADIANS;
  arc.words[2] = centre[0];
  arc.words[3] = centre[1];
  arc.words[4] = zt;
  arc.words[5] = std::hypot(start[0] - centre[0], start[1] - centre[1]);
  return arc;
}

namespace {

// Whether one of the entry's properties (form 4 with second parameter 0)
// makes a full circle filled; continues the entry's parameters after its
// seven reals.
bool circle_is_filled() {
  const IgesDirectoryEntry entry = iges_directory_entry;
  const std::int32_t de = iges_de_number;
  struct Back {
    const IgesDirectoryEntry& entry;
    std::int32_t de;
    ~Back() {
      iges_directory_entry = entry;
      iges_de_number = de;
    }
  } back{entry, de};
  std::int32_t count[1], s[1];
  if (read_iges_integers(count, s, 0) != 0) return false;
  if (count[0] > 0 && skip_iges_parameters(count[0], 0) != 0) return false;
  if (read_iges_integers(count, s, 0) != 0) return false;
  if (count[0] < 1 || count[0] > MOST_PROPERTIES) return false;
  std::int32_t pointers[MOST_PROPERTIES], statuses[MOST_PROPERTIES];
  if (read_iges_integers(std::span<std::int32_t>(pointers, static_cast<std::size_t>(count[0])),
                         std::span<std::int32_t>(statuses, static_cast<std::size_t>(count[0])), 0) != 0)
    return false;
  for (std::int32_t k = 0; k < count[0]; ++k) {
    iges_de_number = pointers[k];
    read_iges_directory_entry(pointers[k]);
    if (iges_directory_entry.form != 4) continue;
    std::int32_t words[2], ws[2];
    if (read_iges_integers(words, ws, iges_directory_entry.parameter_pointer) != 0) continue;
    if (ws[0] == IGES_VALUE_PRESENT && ws[1] == IGES_VALUE_PRESENT && words[1] == 0) return true;
  }
  return false;
}

}  // namespace

void convert_iges_100(std::int32_t& status) {
  const bool from_composite = status == 1;
  status = 0;
  ConverterScope scope;
  const std::int32_t fill = SYSMOD.area_fill;
  SYSMOD.area_fill = 0;
  struct FillBack {
    std::int32_t fill;
    ~FillBack() { SYSMOD.area_fill = fill; }
  } fill_back{fill};
  IgesPlacement placement;
  std::int32_t placed = 0;
  float p[7];
  if (!placed_entry_reals(placement, placed, p, status)) return;
  const std::int32_t arc_view = VIEWST.current_view;
  for (float& v : p) v *= SYSMOD.iges_unit_factor;
  for (int k = 1; k < 7; ++k)
    if (std::fabs(p[k]) < 1e-5f) p[k] = 0.0f;
  float centre[2] = {p[1], p[2]}, start[2] = {p[3], p[4]}, end[2] = {p[5], p[6]};
  if (placed == IGES_PLACED_PLANAR) {
    for (float* q : {centre, start, end}) {
      const float x = q[0], y = q[1];
      q[0] = placement.c11 * x + placement.c12 * y;
      q[1] = placement.c21 * x + placement.c22 * y;
    }
    // A mirror turns the arc clockwise: its ends change places to keep it counter-clockwise.
    const float det = placement.c11 * placement.c22 - placement.c12 * placement.c21;
    if (det < 0.0f) std::swap_ranges(start, start + 2, end);
  }
  IgesArc arc = iges_arc_of(p[0], centre, start, end, arc_snap_tolerance);
  arc.words[2] += placement.translation[0];
  arc.words[3] += placement.translation[1];
  arc.words[4] += placement.translation[2];
  if (iges_view_block_applies(false, true)) {
    float m[12];
    float scale = 1.0f;
    if ((status = get_iges_view_transform(m, scale)) != 0) return;
    if (const IgesDrawingView* d = iges_drawing_view_of(iges_directory_entry.view)) {
      float c[3] = {arc.words[2], arc.words[3], arc.words[4]};
      map05(c, c);
      gm15(c, m, c);
      arc.words[2] = d->x_offset + scale * c[0];
      arc.words[3] = d->y_offset + scale * c[1];
      arc.words[4] = scale * c[2];
      arc.words[5] *= scale;
      const float turn = iges_drawing_view_turn(m);
      arc.words[0] += turn;
      arc.words[1] += turn;
    }
    if (SYSMOD.iges_vendor == 5) VIEWST.current_view = VIEWST.model_view;
  }
  if (ICNTL.iges_duplicate_check_off == 0 && iges_duplicates.on) {
    arc_snap_tolerance = duplicate_tolerance();
    if (is_duplicate(iges_duplicates.arcs, arc.words, arc_snap_tolerance)) return;
  }
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER && ICNTL.iges_update_choice == 1 &&
      iges_unchanged_in_previous_import(TYPE_ARC, arc.words))
    return;
  if (arc.words[0] == arc.words[1]) return;
  const std::int32_t id = create(TYPE_ARC, 1, 0, nullptr, 6, arc.words);
  note_update_record(TYPE_ARC, id, arc.words);
  VIEWST.current_view = arc_view;
  const bool filled = arc.words[1] - arc.words[0] >= TWO_PI && circle_is_filled();
  finish_iges_entity(id, {{4, 5, 12}, true}, !from_composite);
  if (filled) {
    eu02(id);
    ENTHDR.field_24_25 = 1;
    eu03(id);
  }
}

// ---- Conics ----

bool iges_conic_of(const float (&p)[11], float scale, const float (&rotation)[4], const float (&translation)[3],
                   IgesConic& out) {
  float definition[14] = {};
  std::copy_n(p, 6, definition);
  const ConicBuild built = build_conic(CONIC_GENERAL, definition, 1, 1.0f);
  if (built.result != CONIC_BUILT) return false;
  out.kind = built.kind;
  out.segments = built.segments;
  float* w = out.words;
  const float c11 = rotation[0], c12 = rotation[1], c21 = rotation[2], c22 = rotation[3];
  auto place = [&](float x, float y, float* to) {
    const float sx = x * scale, sy = y * scale;
    to[0] = c11 * sx + c12 * sy + translation[0];
    to[1] = c21 * sx + c22 * sy + translation[1];
  };
  place(built.words[CONIC_CENTRE], built.words[CONIC_CENTRE + 1], w + CONIC_CENTRE);
  place(p[7], p[8], w + CONIC_START);
  place(p[9], p[10], w + CONIC_END);
  w[CONIC_DEPTH] = p[6] * scale + translation[2];
  w[CONIC_A] = built.words[CONIC_A] * scale;
  w[CONIC_B] = built.words[CONIC_B] * scale;
  // The conic's axis turned with the plane.
  const float s0 = built.words[CONIC_SIN], k0 = built.words[CONIC_COS];
  const float ax = c11 * k0 + c12 * s0, ay = c21 * k0 + c22 * s0;
  const float length = std::hypot(ax, ay);
  w[CONIC_SIN] = length > 0.0f ? ay / length : s0;
  w[CONIC_COS] = length > 0.0f ? ax / length : k0;
  // A mirror turns the arc clockwise: its ends change places.
  if (c11 * c22 - c12 * c21 < 0.0f) {
    std::swap(w[CONIC_START], w[CONIC_END]);
    std::swap(w[CONIC_START + 1], w[CONIC_END + 1]);
  }
  // The ends in the conic's own frame give the end parameters.
  const float s = w[CONIC_SIN], c = w[CONIC_COS];
  const float cx = w[CONIC_CENTRE], cy = w[CONIC_CENTRE + 1];
  float local[2][2];
  for (int k = 0; k < 2; ++k) {
    const float x = w[CONIC_START + 2 * k] - cx, y = w[CONIC_START + 2 * k + 1] - cy;
    local[k][0] = c * x + s * y;
    local[k][1] = c * y - s * x;
  }
  auto swap_ends = [&] {
    std::swap(w[CONIC_START], w[CONIC_END]);
    std::swap(w[CONIC_START + 1], w[CONIC_END + 1]);
    std::swap(local[0], local[1]);
  };
  switch (out.kind) {
    case CONIC_PARABOLA:
      if (local[0][1] > local[1][1]) swap_ends();
      w[0] = local[0][1];
      w[1] = local[1][1];
      break;
    case CONIC_HYPERBOLA: {
      // The branch the ends lie on is the one the axis points to.
      if (local[0][0] < 0.0f) {
        w[CONIC_SIN] = -s;
        w[CONIC_COS] = -c;
        for (auto& l : local) {
          l[0] = -l[0];
          l[1] = -l[1];
        }
      }
      const float b = w[CONIC_B] > 0.0f ? w[CONIC_B] : 1.0f;
      float t1 = std::atan(local[0][1] / b), t2 = std::atan(local[1][1] / b);
      if (t1 > t2) {
        swap_ends();
        std::swap(t1, t2);
      }
      if (t1 < 0.0f) {
        t1 += TWO_PI;
        t2 += TWO_PI;
      }
      w[0] = t1;
      w[1] = t2;
      break;
    }
    default: {
      w[0] = at2pi(local[0][1], local[0][0]);
      w[1] = at2pi(local[1][1], local[1][0]);
      if (w[1] - w[0] < 0.0001f) w[1] += TWO_PI;
      break;
    }
  }
  return true;
}

void convert_iges_104(std::int32_t& status) {
  ConverterScope scope;
  IgesPlacement placement;
  std::int32_t placed = 0;
  float p[11];
  if (!placed_entry_reals(placement, placed, p, status)) return;
  const std::int32_t conic_view = VIEWST.current_view;
  const float rotation[4] = {placement.c11, placement.c12, placement.c21, placement.c22};
  IgesConic conic;
  if (!iges_conic_of(p, SYSMOD.iges_unit_factor, rotation, placement.translation, conic)) return;
  float* w = conic.words;
  if (iges_view_block_applies(true, true)) {
    float m[12];
    float scale = 1.0f;
    if ((status = get_iges_view_transform(m, scale)) != 0) return;
    if (const IgesDrawingView* d = iges_drawing_view_of(iges_directory_entry.view)) {
      for (const int at : {CONIC_START, CONIC_END, CONIC_CENTRE}) {
        float q[3] = {w[at], w[at + 1], w[CONIC_DEPTH]};
        map05(q, q);
        gm15(q, m, q);
        w[at] = d->x_offset + scale * q[0];
        w[at + 1] = d->y_offset + scale * q[1];
      }
      w[CONIC_A] *= scale;
      w[CONIC_B] *= scale;
      const float f = iges_drawing_view_turn(m);
      const float s = w[CONIC_SIN], c = w[CONIC_COS];
      w[CONIC_SIN] = s * std::cos(f) + c * std::sin(f);
      w[CONIC_COS] = c * std::cos(f) - s * std::sin(f);
    }
    VIEWST.current_view = VIEWST.model_view;
  }
  const std::int32_t ints[2] = {conic.kind, conic.segments};
  const std::int32_t id = create(TYPE_CONIC, conic.kind, 2, ints, 13, w);
  VIEWST.current_view = conic_view;
  finish_iges_entity(id, {{5, 12}, true});
}

// ---- Composite curves ----

void convert_iges_102(std::int32_t& status) {
  ConverterScope scope;
  std::int32_t count[1], s[1];
  status = read_iges_integers(count, s, iges_directory_entry.parameter_pointer);
  if (status != 0) return;
  const std::int32_t n = std::clamp(count[0], 0, MOST_CONSTITUENTS);
  std::vector<std::int32_t> members(static_cast<std::size_t>(n)), statuses(static_cast<std::size_t>(n));
  if (n > 0 && (status = read_iges_integers(members, statuses, 0)) != 0) return;
  for (const std::int32_t de : members) {
    if (de < 1 || de > iges_section_counts.directory) continue;  // no such entry
    iges_de_number = de;
    read_iges_directory_entry(de);
    if (iges_directory_entry.entity_type != 100) continue;
    std::int32_t member_status = 1;
    convert_iges_100(member_status);  // its outcome is not the composite's
  }
}
