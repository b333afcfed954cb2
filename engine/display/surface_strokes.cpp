// Surface strokes: a surface drawn as its two families of display paths from
// the point records its tail names, or handed as a grid of points and
// normals to the shaded renderer.
//
// Sections: the mesh block (no shared words), strokes, renderer grids.
#include "engine/display/surface_strokes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/shade_collect.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"

// ---- The mesh block

std::int32_t surface_mesh_ids_at(std::int32_t type, std::int32_t subtype, const std::int32_t* ints,
                                 std::int32_t int_count) {
  // An index outside the data reads as -1, so data too short to hold a count word fail the
  // negative tests below instead of being read past their end.
  const auto word = [&](std::int32_t k) { return k >= 0 && k < int_count ? ints[k] : -1; };
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: return subtype == 9 ? -1 : 7;
    case TYPE_FREE_FORM_SURFACE:
      if (word(1) < 0 || word(2) < 0 || word(1) > MAX_MESH_WORD || word(2) > MAX_MESH_WORD) return -1;
      // The block's place moves with the two counts: counts of 3 and 4 put the first id at word
      // 15. The limit on each count also keeps this sum from overflowing.
      return word(1) + word(2) + 8;
    case TYPE_FILLET_SURFACE: return 8;
    case TYPE_COMPOSITE_SURFACE:
      if (subtype == 3 || subtype == 4) return -1;
      if (subtype == 2) return word(1) < 0 || word(1) > MAX_MESH_WORD ? -1 : 2 * word(1) + 7;
      return word(0) < 0 || word(0) > MAX_MESH_WORD ? -1 : 3 * word(0) + 6;
    default: return type >= TYPE_REVOLUTION_SURFACE && type <= TYPE_SURFACE_28 ? 6 : -1;
  }
}

SurfaceMesh surface_mesh_of(std::int32_t type, std::int32_t subtype, const std::int32_t* ints, std::int32_t int_count) {
  SurfaceMesh m;
  const std::int32_t b = surface_mesh_ids_at(type, subtype, ints, int_count);
  // Besides refusing -1, the lower bound keeps ints[b - 5] inside the array. With b = 7 the four
  // counts are words 2 to 5 and the ids start at word 7. If b equals int_count the mesh is still
  // valid but has no ids, so no points can be read from it.
  if (b < 5 || b > int_count) return m;
  m.curves_b = std::max(ints[b - 5], 0);
  m.curves_a = std::max(ints[b - 4], 0);
  m.points_b = std::max(ints[b - 3], 0);
  m.points_a = std::max(ints[b - 2], 0);
  m.ids.assign(ints + b, ints + int_count);
  m.valid = true;
  return m;
}

// ---- Strokes

namespace {

// Walks the points of a mesh across its point records; each record taken
// resident gets the surface's colour and weight so that the strokes do.
class MeshPoints {
 public:
  // The mesh is held by reference and must outlive the walk.
  MeshPoints(const SurfaceMesh& mesh, std::int32_t colour, std::int32_t weight)
      : mesh_(mesh), colour_(colour), weight_(weight) {}
  // The next point, false when the records run out.
  bool next(float out[3]) {
    // A loop rather than a single test, because a record with fewer than three reals holds no
    // point and is passed over. Curves may straddle records: one with 6 reals gives two points,
    // and the third comes from the next id. An id that is not a live point record ends the walk.
    while (held_ == 0 || at_ >= held_) {
      if (record_ >= mesh_.ids.size()) return false;
      const std::int32_t id = mesh_.ids[record_++];
      if (!is_point_record(id)) return false;
      eu04(id);
      ENTHDR.colour = colour_;
      ENTHDR.weight = weight_;
      held_ = ENTHDR.real_count / 3;
      at_ = 0;
    }
    for (std::int32_t k = 0; k < 3; ++k) out[k] = entity_real(3 * at_ + k);
    ++at_;
    return true;
  }
  // Makes the first record resident, so that the entity's output opens with
  // its header.
  bool start() {
    // Reading one point loads the first record that holds any; setting at_ back to 0 makes the
    // following next() return that same point, so none is lost.
    float unused[3];
    if (!next(unused)) return false;
    at_ = 0;
    return true;
  }

 private:
  static bool is_point_record(std::int32_t id) {
    if (!is_live_entity(id)) return false;
    eu02(id);
    return ENTHDR.entity_type == TYPE_POINT_RECORD;
  }
  const SurfaceMesh& mesh_;
  std::int32_t colour_, weight_;
  std::size_t record_ = 0;
  std::int32_t held_ = 0, at_ = 0;
};

// The corners are reals 3 to 11. They are copied before any output begins, then drawn in the order
// 0, 1, 2, 0 to close the outline, which is why corner 0 is also the end position handed back in
// `last`.
void draw_triangle(std::int32_t id, std::int32_t mode, float* last) {
  float corners[3][3];
  for (std::int32_t c = 0; c < 3; ++c)
    for (std::int32_t k = 0; k < 3; ++k) corners[c][k] = entity_real(3 + 3 * c + k);
  if (mode == 0) begin_entity_output(1, 0);
  DSPSTA.pen_down = 0;
  for (std::int32_t c = 0; c <= 3; ++c) draw_to_point_clipped(corners[c % 3]);
  DSPSTA.pen_down = 0;
  if (mode >= 2) std::copy_n(corners[0], 3, last);
  if (mode == 0) flush_entity_output(corners[0], id);
}

void draw_mesh_strokes(std::int32_t id, std::int32_t mode, float* last) {
  // The header values and the integer words are copied first, because walking the point records
  // makes other entities resident and replaces the shared header. Mode 0 opens and flushes the
  // output here; modes from 2 up report the last point drawn, and leave `last` alone if there was
  // none.
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  eu04(id);
  if ((type == TYPE_PLANE || type == TYPE_RULED_SURFACE) && subtype == 9) {
    draw_triangle(id, mode, last);
    return;
  }
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  const SurfaceMesh mesh = surface_mesh_of(type, subtype, ints.data(), static_cast<std::int32_t>(ints.size()));
  if (!mesh.valid) return;
  MeshPoints points(mesh, colour, weight);
  if (!points.start()) return;
  if (mode == 0) begin_entity_output(1, 0);
  float p[3] = {}, drawn[3] = {};
  bool any = false;
  // Draws one family from the shared walk and returns false once the points run out. The pen is
  // lifted after each curve, otherwise a line would join its end to the start of the next.
  const auto family = [&](std::int32_t curves, std::int32_t per_curve) {
    for (std::int32_t c = 0; c < curves; ++c) {
      for (std::int32_t k = 0; k < per_curve; ++k) {
        if (!points.next(p)) return false;
        draw_to_point_clipped(p);
        std::copy_n(p, 3, drawn);
        any = true;
      }
      DSPSTA.pen_down = 0;
    }
    return true;
  };
  DSPSTA.pen_down = 0;
  // Both families read one run of points: with 2 curves of 3 points in the first, the second
  // starts at the seventh point. If the first family is cut short, nothing is left for the second.
  if (family(mesh.curves_a, mesh.points_a)) family(mesh.curves_b, mesh.points_b);
  DSPSTA.pen_down = 0;
  if (mode >= 2 && any) std::copy_n(drawn, 3, last);
  if (mode == 0) {
    // The walk left a point record resident, so the surface itself is brought back before its
    // output is flushed.
    eu04(id);
    flush_entity_output(drawn, id);
  }
}

// ---- Renderer grids

ShadeCollector* registered_collector = nullptr;

// Points the surface work arrays hold: 49,152 bytes of reals each.
constexpr std::int32_t GRID_CAPACITY = 49152 / 12;

void hand_grid_to_renderer(std::int32_t id, std::span<void* const> arrays) {
  ShadeCollector* collector = registered_collector;
  if (collector == nullptr) return;
  const std::int32_t colour = ENTHDR.colour, type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  eu04(id);
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  const SurfaceMesh mesh = surface_mesh_of(type, subtype, ints.data(), static_cast<std::int32_t>(ints.size()));
  if (!mesh.valid) return;
  // Each direction takes the finer of two counts: 5 curves in one family crossed by curves of 9
  // points in the other gives 9 grid steps.
  const std::int32_t nu = std::max(mesh.curves_a, mesh.points_b), nv = std::max(mesh.curves_b, mesh.points_a);
  // Pass 0 only counts, without evaluating the surface. The size tests come later, so the count is
  // an upper limit on the grids handed over.
  if (collector->collect_pass() == 0) {
    collector->count_shade_object();
    return;
  }
  // At least two points each way are needed, since the parameters are divided by nu - 1 and nv -
  // 1. A grid of 64 by 64 fills the capacity of 4096 exactly.
  if (nu < 2 || nv < 2 || nu * nv > GRID_CAPACITY || arrays.size() < 2 || arrays[0] == nullptr || arrays[1] == nullptr)
    return;
  auto* points = static_cast<float*>(arrays[0]);
  auto* normals = static_cast<float*>(arrays[1]);
  const bool rising = collector->rising_v();
  // Only the first evaluation request carries -4; the later ones for this surface carry 4.
  std::int32_t order = -4, n = 0;
  for (std::int32_t i = 0; i < nu; ++i) {
    for (std::int32_t j = 0; j < nv; ++j) {
      CMDSTA.surf_u = static_cast<float>(i) / static_cast<float>(nu - 1);
      const float t = static_cast<float>(j) / static_cast<float>(nv - 1);
      // With nv = 5, v runs 0, 0.25, 0.5, 0.75, 1, or the reverse when the collector does not want
      // it rising. It varies fastest, so point (i, j) is stored at i * nv + j.
      CMDSTA.surf_v = rising ? t : 1.0f - t;
      const std::int32_t request[2] = {order, id};
      evsxx(request);
      order = 4;
      std::copy_n(CMDSTA.surf_point, 3, points + 3 * n);
      std::copy_n(CMDSTA.surf_normal, 3, normals + 3 * n);
      ++n;
    }
  }
  // The colour the screen draws the surface in (colour 0 shows as the
  // foreground), also where the table has no palette base of its own.
  const PaletteModel& table = palette_table();
  const std::uint32_t rgb = table.rgb(drawing_colour_index(colour & 63) - palette_base + table.base());
  collector->add_shade_object(static_cast<std::int32_t>((rgb >> 16) & 255u),
                              static_cast<std::int32_t>((rgb >> 8) & 255u), static_cast<std::int32_t>(rgb & 255u), nu,
                              nv, points, normals);
}

}  // namespace

ShadeCollector* shade_collector() { return registered_collector; }
// Only the pointer is kept, so the collector must stay alive while registered; null turns the
// renderer grids off.
void set_shade_collector(ShadeCollector* collector) { registered_collector = collector; }

void draw_surface_mesh(std::int32_t& id, std::int32_t& display, float* output, std::span<void* const> arrays) {
  if (id < 1) return;
  // Both routes below read type, subtype and colour from the header this call loads.
  eu02(id);
  if (SYSMOD.device == DEVICE_SHADE_COLLECT) {
    hand_grid_to_renderer(id, arrays);
    return;
  }
  draw_mesh_strokes(id, display, output);
}
