// The surface store: a surface entity with its display paths, points
// evaluated along two families of parameter lines and kept in point records
// whose ids follow the surface's own integer words.
//
// Sections: the path plan (no shared words), the store.
#include "engine/select/surface_mesh_store.h"

#include <algorithm>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_builders.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The path plan

std::int32_t SurfacePathPlan::point_count() const { return v_paths * points_v + u_paths * points_u; }

std::int32_t SurfacePathPlan::record_count() const {
  const std::int32_t reals = 3 * point_count();
  return (reals + SURFACE_RECORD_REALS - 1) / SURFACE_RECORD_REALS;
}

bool surface_fits_store(std::int32_t own_words, const SurfacePathPlan& plan, std::int32_t real_count) {
  return own_words >= 0 && own_words + 5 + plan.record_count() <= MAX_INT_WORDS && real_count >= 4 &&
         real_count <= MAX_REAL_WORDS;
}

std::vector<SurfacePathPoint> surface_path_points(const SurfacePathPlan& plan, const float rect[4]) {
  const float umin = rect[0], vmin = rect[1], umax = rect[2], vmax = rect[3];
  // A count of 1 has no step: the single path or point lies at the start.
  const auto step = [](float from, float to, std::int32_t n) { return n > 1 ? (to - from) / (n - 1) : 0.0f; };
  const float dv = step(vmin, vmax, plan.points_v), du = step(umin, umax, plan.points_u);
  const float path_du = step(umin, umax, plan.v_paths), path_dv = step(vmin, vmax, plan.u_paths);
  std::vector<SurfacePathPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(plan.point_count(), 0)));
  for (std::int32_t i = 0; i < plan.v_paths; ++i) {
    const float u = umin + i * path_du;
    const bool back = i % 2 == 1;
    for (std::int32_t k = 0; k < plan.points_v; ++k) points.push_back({u, back ? vmax - k * dv : vmin + k * dv});
  }
  for (std::int32_t j = 0; j < plan.u_paths; ++j) {
    const float v = vmin + j * path_dv;
    const bool back = j % 2 == 1;
    for (std::int32_t k = 0; k < plan.points_u; ++k) points.push_back({back ? umax - k * du : umin + k * du, v});
  }
  return points;
}

// ---- The store

// A drawing whose modals were never set (0) takes their defaults, so that
// no surface is stored without paths to show it by.
std::int32_t surface_path_modal(std::int32_t k) {
  constexpr std::int32_t DEFAULTS[4] = {11, 6, 11, 21};
  const std::int32_t n = CMDSTA.surface_path_counts[k];
  return n >= 1 ? n : DEFAULTS[k];
}

namespace {

// Points of a 2-D string (its integer word 0), or -1 for another entity.
// `subtype` receives the string's subtype.
std::int32_t string_points(std::int32_t id, std::int32_t& subtype) {
  if (!is_live_entity(id)) return -1;
  eu02(id);
  if (ENTHDR.entity_type != TYPE_2D_STRING) return -1;
  subtype = ENTHDR.subtype;
  eu04(id);
  return std::max(entity_int(0), 1);
}

// Points per U-path: the modal, or the points of the 2-D strings a surface
// of revolution, a tabulated cylinder or a ruled surface is built on.
std::int32_t points_per_u_path(std::int32_t type, const std::int32_t* ints, std::int32_t own_words) {
  std::int32_t subtype = 0;
  if ((type == TYPE_REVOLUTION_SURFACE || type == TYPE_TABULATED_CYLINDER) && own_words >= 1) {
    const std::int32_t n = string_points(ints[0], subtype);
    if (n > 0) return n;
  }
  if (type == TYPE_RULED_SURFACE && own_words >= 2) {
    std::int32_t subtype2 = 0;
    const std::int32_t n1 = string_points(ints[0], subtype);
    const std::int32_t n2 = string_points(ints[1], subtype2);
    if (n1 > 0 && n2 > 0 && subtype == 1 && subtype2 == 1) return (n1 + n2) / 2;
  }
  return surface_path_modal(2);
}

// The attributes new entities take, kept while a replace makes the old
// surface's current.
struct Attributes {
  std::int32_t level, pen, colour, weight;
  static Attributes current() { return {ADCOM.current_level, ADCOM.current_pen, SYSMOD.colour, SYSMOD.weight}; }
  void make_current() const {
    ADCOM.current_level = level;
    ADCOM.current_pen = pen;
    SYSMOD.colour = colour;
    SYSMOD.weight = weight;
  }
};

bool shows_progress() { return CMDSTA.link != 38 && CMDSTA.link != 96; }

// Stores one point record of `n` points and enters its id as the surface's
// integer word `word`.
void store_point_record(std::int32_t surface, std::int32_t word, const std::vector<float>& reals, std::int32_t n,
                        bool cross_reference) {
  const std::int32_t ints[3] = {2, n, 0};
  const std::int32_t colour = SYSMOD.colour, xref = ATTMOD.colour_xref_on;
  if (cross_reference) SYSMOD.colour = ATTMOD.surface_xref_colour;
  ATTMOD.colour_xref_on = 0;
  std::int32_t id = 0, status = 0;
  eu11(TYPE_POINT_RECORD, 0, 3, ints, SURFACE_RECORD_REALS, reals.data(), id, status);
  SYSMOD.colour = colour;
  ATTMOD.colour_xref_on = xref;
  eu04(surface);
  set_page_int(INT_KIND, ENTHDR.int_offset + word, id);
  mark_page_changed(INT_KIND);
}

}  // namespace

void store_surface_mesh(const SurfaceMeshRequest& request, const std::int32_t* ints, const float* reals,
                        std::int32_t& id) {
  const bool replace = request.subtype == SURFACE_REPLACE;
  SYSMOD.word_2232 = replace ? 1 : 0;
  const std::int32_t own = std::clamp(request.state_words_at, 0, MAX_INT_WORDS);
  const SurfacePathPlan plan{surface_path_modal(0), surface_path_modal(1),
                             points_per_u_path(request.type, ints, std::min(own, std::max(request.int_count, 0))),
                             surface_path_modal(3)};
  // A surface whose words would not fit is refused rather than cut, and so
  // is one given fewer words than its own (a damaged undo record).
  if (own > request.int_count || !surface_fits_store(own, plan, request.real_count)) {
    if (!replace) id = 0;
    return;
  }
  const std::int32_t records = plan.record_count();
  std::vector<std::int32_t> words(ints, ints + own);
  words.insert(words.end(), {plan.u_paths, plan.v_paths, plan.points_u, plan.points_v, records});
  words.resize(words.size() + static_cast<std::size_t>(records), 0);
  const auto count = static_cast<std::int32_t>(words.size());

  const Attributes kept = Attributes::current();
  std::int32_t seq = 0;
  std::int32_t status = 0;
  if (replace) {
    eu02(id);
    seq = ENTHDR.seq_no;
    Attributes{ENTHDR.level, ENTHDR.pen, ENTHDR.colour, ENTHDR.weight}.make_current();
    eu11a(id, count, words.data(), request.real_count, reals, status);
  } else {
    eu11(request.type, request.subtype, count, words.data(), request.real_count, reals, id, status);
  }
  const std::int32_t surface = id;
  const bool progress = shows_progress();
  if (progress) {
    show_message_line("Calculating Surface Paths");
    Prompt36 blank("    Percent Complete");
    ig01(QUESTION_AREA, blank);
  }

  eu04(surface);
  const float rect[4] = {entity_real(0), entity_real(1), entity_real(2), entity_real(3)};
  const std::vector<SurfacePathPoint> points = surface_path_points(plan, rect);
  ProgressCounter counter;
  counter.start(static_cast<std::int32_t>(points.size()));
  std::vector<float> buffer(SURFACE_RECORD_REALS, 0.0f);
  std::int32_t held = 0, word = own + 5;
  const bool cross_reference = !replace && ATTMOD.colour_xref_on != 0;
  std::int32_t order = -1;
  for (const SurfacePathPoint& p : points) {
    if (const std::int32_t percent = counter.advance(); progress && percent > 0) {
      Prompt36 line(percent_complete_text(percent));
      ig01(QUESTION_AREA, line);
    }
    if (held == SURFACE_RECORD_POINTS) {
      store_point_record(surface, word++, buffer, held, cross_reference);
      std::fill(buffer.begin(), buffer.end(), 0.0f);
      held = 0;
      order = -1;  // the record's store moved the resident pages
    }
    CMDSTA.surf_u = p.u;
    CMDSTA.surf_v = p.v;
    const std::int32_t request_words[2] = {order, surface};
    evsxx(request_words);
    order = 1;
    std::copy_n(CMDSTA.surf_point, 3, buffer.begin() + 3 * held);
    ++held;
  }
  if (held > 0) store_point_record(surface, word, buffer, held, cross_reference);

  eu02(surface);
  ENTHDR.seq_no = replace ? seq : ENTHDR.adcom_next_seq;
  eu03(surface);
  ++ENTHDR.adcom_next_seq;
  if (replace) kept.make_current();
  if (progress) ig08(CLEAR_MESSAGE_LINE);
}
