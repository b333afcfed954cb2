// Surface grids for the external viewers: the stored counts and the
// density, the planarity test, the grid of one surface and the command.
//
// Sections: the counts; the planarity test; the grid; the command.
#include "engine/views/surface_grids.h"

#include <algorithm>
#include <cmath>

#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"

// ---- The counts

GridSize stored_grid_counts(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints) {
  // An index outside the data reads as 0, so a short record gives a small offset instead of a read
  // past the end.
  const auto word = [&](std::int64_t k) -> std::int32_t {
    return k >= 0 && k < static_cast<std::int64_t>(ints.size()) ? ints[static_cast<std::size_t>(k)] : 0;
  };
  // While it stays -1 the surface has no stored counts, and density_grid then lifts the result to
  // the least grid.
  std::int64_t at = -1;  // the word of the column count; the row count follows
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: at = 4; break;
    // The counts follow two runs of variable length: with 4 in word 1 and 6 in word 2, columns are
    // in word 15 and rows in word 16.
    case TYPE_FREE_FORM_SURFACE: at = static_cast<std::int64_t>(word(1)) + word(2) + 5; break;
    case TYPE_FILLET_SURFACE: at = 5; break;
    case TYPE_COMPOSITE_SURFACE:
      at = subtype == 2 ? 2 * static_cast<std::int64_t>(word(1)) + 4 : 3 * static_cast<std::int64_t>(word(0)) + 3;
      break;
    default:
      if (type >= TYPE_REVOLUTION_SURFACE && type <= 30) at = 3;
  }
  // Both words must exist, since the row count is read at `at` + 1.
  if (at < 0 || at + 1 >= static_cast<std::int64_t>(ints.size())) return {};
  return {word(at + 1), word(at)};
}

// Choices that scale the stored counts divide as integers and add 1, so 10 rows become 3 at a
// quarter and 6 at a half. The clamp at the end applies to every choice, the unchanged one
// included.
GridSize density_grid(GridSize stored, std::int32_t density) {
  GridSize g = stored;
  switch (density) {
    case DENSITY_MINIMUM: g = {GRID_LEAST_ROWS, GRID_LEAST_COLUMNS}; break;
    case DENSITY_QUARTER: g = {stored.rows / 4 + 1, stored.columns / 4 + 1}; break;
    case DENSITY_HALF: g = {stored.rows / 2 + 1, stored.columns / 2 + 1}; break;
    // Twice a count beyond the grid's bound is the bound.
    case DENSITY_DOUBLE: g = {2 * std::min(stored.rows, GRID_MOST), 2 * std::min(stored.columns, GRID_MOST)}; break;
    default: break;
  }
  g.rows = std::clamp(g.rows, GRID_LEAST_ROWS, GRID_MOST);
  g.columns = std::clamp(g.columns, GRID_LEAST_COLUMNS, GRID_MOST);
  return g;
}

// ---- The planarity test

std::int32_t fit_plane_to_polygon(const float* points, std::int32_t n, float normal[3]) {
  // 0 means planar, 6044 a point off the plane, and 4063 too few points or a flag raised by axbu.
  if (n < 3) return 4063;
  const float* p1 = points;
  const float* p2 = points + 3;
  float e1[3];
  vsub(p2, p1, e1);
  // Edge e1 stays fixed while e2 runs from the second point to point k. The normal kept is that of
  // the first e2 passing the ratio test below, otherwise that of the last point.
  for (std::int32_t k = 2; k < n; ++k) {
    float e2[3];
    vsub(points + 3 * k, p2, e2);
    std::int32_t flag = 0;
    axbu(e1, e2, normal, flag);
    if (flag != 0) return 4063;
    // True only when all three components exceed 0.0001 in size, which keeps the divisions below
    // away from zero.
    const bool long_edge = std::fabs(e2[0]) > 0.0001f && std::fabs(e2[1]) > 0.0001f && std::fabs(e2[2]) > 0.0001f;
    if (!long_edge) continue;
    const float r[3] = {e1[0] / e2[0], e1[1] / e2[1], e1[2] / e2[2]};
    // Unequal ratios show that the edges are not parallel: e1 = (1, 2, 3) over e2 = (2, 1, 1)
    // gives 0.5, 2 and 3, so the search stops.
    if (std::fabs(r[0] - r[1]) > 0.0001f || std::fabs(r[1] - r[2]) > 0.0001f) break;
  }
  const float d = -dot(normal, p2);
  for (std::int32_t k = 0; k < n; ++k)
    if (std::fabs(dot(normal, points + 3 * k) + d) > 0.0001f) return 6044;
  return 0;
}

// ---- The grid

namespace {

// Evaluates one surface through the shared CMDSTA words. The first request carries -1 and later
// ones 1, so each surface needs an Evaluator of its own, and each point is copied out before the
// next call.
struct Evaluator {
  std::int32_t id;
  bool first = true;
  std::array<float, 3> at(float u, float v) {
    CMDSTA.surf_u = u;
    CMDSTA.surf_v = v;
    const std::int32_t request[2] = {first ? -1 : 1, id};
    first = false;
    (void)evsxx(request);
    return {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
  }
};

// The gap is measured relative to the distance of `a` from the origin: at 1000 units out, a gap of
// 0.05 still counts as the same point. The floor on `size` prevents a division by zero at the
// origin.
bool apart(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  const float d =
      std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  const float size = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  return d / std::max(size, 0.000001f) > 0.0001f;
}

// Loads the header of `id` into ENTHDR, so a caller must first copy what it needs of its own
// entity.
bool is_line(std::int32_t id) {
  if (!is_live_entity(id)) return false;
  eu02(id);
  return ENTHDR.entity_type == TYPE_LINE;
}

}  // namespace

// Evaluates the surface over its parameter range and stores the points in current-view
// coordinates. Early returns leave `produced` unset, and callers must test it before using the
// points.
SurfaceGrid3 tessellate_surface_grid(std::int32_t id, std::int32_t density) {
  SurfaceGrid3 g;
  if (!is_live_entity(id)) return g;
  float m[12];
  gm14(VIEWST.model_view, VIEWST.current_view, m);
  const auto into_view = [&](const std::array<float, 3>& p) {
    float out[3];
    gm15(p.data(), m, out);
    g.points.insert(g.points.end(), out, out + 3);
  };
  eu04(id);
  // Copied now because the is_line calls below replace the current entity's header.
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  if ((type == TYPE_PLANE || type == TYPE_RULED_SURFACE) && subtype == 9) {
    if (reals.size() < 12) return g;
    // Three distinct corners fill the four places of a 2 by 2 grid, the one at word 9 being used
    // twice. The last word read is 11, hence the test for 12.
    for (const std::size_t w : {9u, 6u, 3u, 9u}) into_view({reals[w], reals[w + 1], reals[w + 2]});
    g = {true, 2, 2, 1, 1, std::move(g.points)};
    return g;
  }
  if ((type == TYPE_COMPOSITE_SURFACE && (subtype == 3 || subtype == 4)) || reals.size() < 4) return g;
  GridSize size = density_grid(stored_grid_counts(type, subtype, ints), density);
  // The range is stored as both starts, then both ends; columns run along the first parameter and
  // rows along the second.
  const float f0 = reals[0], s0 = reals[1], f1 = reals[2], s1 = reals[3];
  Evaluator s{id};
  // These reductions come after the density choice, so no density adds points along a straight
  // direction.
  if (type == TYPE_PLANE) size = {2, 2};
  if (type == TYPE_CYLINDER || type == TYPE_CONE) size.columns = 2;
  if (type == TYPE_RULED_SURFACE && subtype == 2) size.rows = 2;
  if (type == TYPE_REVOLUTION_SURFACE && subtype == 0 && !ints.empty() && is_line(ints[0])) size.columns = 2;
  if (type == TYPE_RULED_SURFACE && subtype == 1 && ints.size() >= 2 && is_line(ints[0]) && is_line(ints[1])) {
    size.columns = 2;
    float corners[12];
    const float at[4][2] = {{f0, s0}, {f1, s0}, {f1, s1}, {f0, s1}};
    for (std::size_t k = 0; k < 4; ++k) {
      const std::array<float, 3> p = s.at(at[k][0], at[k][1]);
      std::copy(p.begin(), p.end(), corners + 3 * k);
    }
    float normal[3];
    // A ruled surface between two lines is flat when its corners are coplanar, and two rows then
    // suffice. Corners (0,0,0), (1,0,0), (1,1,0), (0,1,1) give 6044, so that twisted surface keeps
    // its rows.
    if (fit_plane_to_polygon(corners, 4, normal) == 0) size.rows = 2;
  }
  g.rows = size.rows;
  g.columns = size.columns;
  // Both counts must be at least 2 here, or the division is by zero. A range of 0 to 1 with 5
  // columns steps by 0.25 and ends on 1.
  const float step1 = (f1 - f0) / static_cast<float>(g.columns - 1);
  const float step2 = (s1 - s0) / static_cast<float>(g.rows - 1);
  // Closed means that the first and last columns meet in every row; one row that stays open
  // settles it and ends the loop.
  g.closed_first = 1;
  for (std::int32_t i = 0; i < g.rows && g.closed_first == 1; ++i) {
    const float second = s0 + static_cast<float>(i) * step2;
    if (apart(s.at(f0, second), s.at(f1, second))) g.closed_first = 0;
  }
  g.closed_second = 1;
  for (std::int32_t j = 0; j < g.columns && g.closed_second == 1; ++j) {
    const float first = f0 + static_cast<float>(j) * step1;
    if (apart(s.at(first, s0), s.at(first, s1))) g.closed_second = 0;
  }
  g.points.reserve(static_cast<std::size_t>(3 * g.rows * g.columns));
  // Points go row by row, three floats each: with 5 columns, row 2 column 1 starts at float 3 * (2
  // * 5 + 1) = 33. A closed grid still repeats its seam points.
  for (std::int32_t i = 0; i < g.rows; ++i)
    for (std::int32_t j = 0; j < g.columns; ++j)
      into_view(s.at(f0 + static_cast<float>(j) * step1, s0 + static_cast<float>(i) * step2));
  g.produced = true;
  return g;
}

// ---- The command

namespace {

constexpr std::size_t MOST_SURFACES = 500000;

// The 1-based palette entries of engine colours 0 to 15; a higher colour
// takes the last.
constexpr std::int32_t PALETTE_OF_COLOUR[16] = {1, 8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24, 24};

// Colour 1 maps to entry 8, which is palette[7]. Colours outside 0 to 15 take the nearest end, and
// an entry beyond the palette gives 0.
std::int32_t viewer_colour(std::int32_t colour) {
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  const std::int32_t entry = PALETTE_OF_COLOUR[std::clamp(colour, 0, 15)];
  return entry >= 1 && entry <= ENGINE_COLOURS ? palette[entry - 1] : 0;
}

void say(const char* text) {
  Prompt36 p(text);
  ig01(MESSAGE_AREA, p);
}

}  // namespace

void shade_surfaces() {
  static Prompt36 title("Surface Path Adjustments");
  static OptionList<80> options(5, "None*Use Minimum*One Quarter*Half*Double*");
  ask_menu_choice(title, options);
  if (CMDSTA.key_status == 0) return ig08(CLEAR_MESSAGE_LINE);
  // The reply is used directly as the density code, so the menu order must match the DENSITY_
  // constants. A positive key status ignores the reply.
  const std::int32_t density = CMDSTA.key_status > 0 ? DENSITY_NONE : std::clamp(CMDSTA.reply, 1, 5);
  const std::int32_t kind = CMDSTA.sub_item - 16;
  say("Finding Surfaces...");
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (eu01(id); id > 0 && ids.size() < MOST_SURFACES; eu01(id)) {
    eu02(id);
    const std::int32_t t = ENTHDR.entity_type;
    // A flag_18 of 1 marks a blanked entity, as hidden-line removal sets it on its sources, so
    // blanked surfaces are left out.
    if (t >= TYPE_PLANE && t <= 30 && ENTHDR.flag_18 != 1 && ENTHDR.flag_22 == 0) ids.push_back(id);
  }
  if (ids.empty()) {
    static const std::array<Prompt36, 1> none{Prompt36("No Surfaces To Shade")};
    show_message_wait_key(none);
    return ig08(CLEAR_MESSAGE_LINE);
  }
  // Without a viewer installed there is nothing to show the grids in.
  if (shade_viewer_path(kind).empty()) {
    static const std::array<Prompt36, 2> missing{Prompt36("The Surface Viewer Is/"), Prompt36("Not Installed")};
    show_message_wait_key(missing);
    return ig08(CLEAR_MESSAGE_LINE);
  }
  for (const std::int32_t s : ids) {
    say("Tesselating Surface(s)...");
    eu04(s);
    // Taken before the grid is made, because tessellating can load other entities and change
    // ENTHDR.
    const std::int32_t colour = viewer_colour(ENTHDR.colour);
    const SurfaceGrid3 g = tessellate_surface_grid(s, density);
    // A surface without a grid is passed over and the rest go on.
    if (!g.produced) continue;
    if (write_shade_points(g.points, g.rows, g.columns, g.closed_first, g.closed_second, colour, 0) == 0) break;
  }
  say("Launching The Shader...");
  (void)launch_shade_viewer(kind);
  ig08(CLEAR_MESSAGE_LINE);
}
