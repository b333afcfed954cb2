// View frames: the frame of a plane or a normal, the view facing along a
// direction, the parallel test, the plane's view, and the rotations and
// temporary views of the view commands.
#include "engine/views/view_frames.h"

#include <array>
#include <cmath>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/plane_view.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_tests.h"

namespace {

// Used while the drawing carries no tolerance of its own: about a quarter
// of a degree between two unit vectors.
constexpr float DEFAULT_PARALLEL_TOL = 1e-5f;
// Bound on both the x and y components, below which frame_from_normal takes a unit normal as lying
// along z and changes its reference axis.
constexpr float NEAR_Z = 1.0f / 64.0f;

void cross(const float a[3], const float b[3], float out[3]) {
  // The result is built in r first, so out may be the same array as a or b.
  const float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  for (int k = 0; k < 3; ++k) out[k] = r[k];
}

// Index of the largest of |a|, |b|, |c|; ties go to a, then b.
int largest_component(const float v[3]) {
  int k = 0;
  if (std::fabs(v[1]) > std::fabs(v[k])) k = 1;
  if (std::fabs(v[2]) > std::fabs(v[k])) k = 2;
  return k;
}

// The z axis (record words 7-9) of a view; false for an id that names no
// stored view (id 0 is the model view, whose axes are the model's).
bool view_z_axis(std::int32_t view, float z[3]) {
  if (view != 0 && !view_record_exists(view)) return false;
  float t[12];
  view_transform(view, t);
  for (int k = 0; k < 3; ++k) z[k] = t[6 + k];
  return true;
}

// Rows x, y and z of a frame, or of the rotation part of a view matrix.
void set_frame_rows(float* frame, const float x[3], const float y[3], const float z[3]) {
  for (int k = 0; k < 3; ++k) {
    frame[k] = x[k];
    frame[3 + k] = y[k];
    frame[6 + k] = z[k];
  }
}

}  // namespace

// Fills q with a turn about x (0), y (1) or z (any other value) and a zero translation. The signs
// differ by axis: for the same angle, axis 0 gives the matrix of direction_rotation about +x,
// while axes 1 and 2 give the one for the negated angle. At 90 degrees about z, row 0 is (0, -1,
// 0) here but (0, 1, 0) there.
void view_axis_rotation(std::int32_t axis, float angle, float q[12]) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (int k = 0; k < 12; ++k) q[k] = 0.0f;
  switch (axis) {
    case 0: {
      const float m[9] = {1, 0, 0, 0, c, s, 0, -s, c};
      for (int k = 0; k < 9; ++k) q[k] = m[k];
      break;
    }
    case 1: {
      const float m[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
      for (int k = 0; k < 9; ++k) q[k] = m[k];
      break;
    }
    default: {
      const float m[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
      for (int k = 0; k < 9; ++k) q[k] = m[k];
      break;
    }
  }
}

void window_axis_rotation(std::int32_t k, float angle, float q[12]) {
  // Choices 1-2 turn about z, 3-4 about x and the rest about y; the odd one of each pair turns by
  // the negated angle. So k = 3 is axis 0 with -angle and k = 4 is axis 0 with +angle.
  const std::int32_t axis = k <= 2 ? 2 : k <= 4 ? 0 : 1;
  view_axis_rotation(axis, k % 2 == 1 ? -angle : angle, q);
}

// Row i of q is coordinate axis i turned about a: the part along a stays, and the part across it
// is swung towards a x across. This holds only for a of unit length, since a's length is not
// divided out.
void direction_rotation(const float a[3], float angle, float q[12]) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 3; ++i) {
    float e[3] = {0.0f, 0.0f, 0.0f};
    e[i] = 1.0f;
    const float along = dot(e, a);
    float across[3], turned[3];
    for (int k = 0; k < 3; ++k) across[k] = e[k] - along * a[k];
    cross(a, across, turned);
    for (int k = 0; k < 3; ++k) q[3 * i + k] = along * a[k] + c * across[k] + s * turned[k];
  }
  q[9] = q[10] = q[11] = 0.0f;
}

// Turns do not commute, so the operand order given to gm17 matters: the old m first, q second.
void compose_rotation(float m[12], const float q[12]) {
  float a[12], out[12];
  for (int k = 0; k < 12; ++k) a[k] = m[k];
  gm17(a, q, out);
  for (int k = 0; k < 12; ++k) m[k] = out[k];
}

// Builds a view whose z axis is the plane's normal and whose translation puts the plane at z = 0.
// The coefficients need not be normalised. Plane (0, 0, 1, -5), that is z = 5, gives p0 (0, 0, 5),
// p1 (1, 0, 5), rows (0, -1, 0), (1, 0, 0), (0, 0, 1) and matrix[11] = -5. A normal that unit
// rejects gives the identity with flag still 0, so callers have to test the normal themselves.
void plane_to_matrix(const float plane[4], std::int32_t& flag, float matrix[12]) {
  flag = 0;
  const float a = plane[0], b = plane[1], c = plane[2], d = plane[3];
  float n[3];
  std::int32_t bad = 0;
  unit(plane, n, bad);
  if (bad != 0) {
    static constexpr float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int k = 0; k < 12; ++k) matrix[k] = identity[k];
    return;
  }
  // p0 and p1 are two points satisfying ax + by + cz + d = 0; their difference lies in the plane
  // and becomes the y axis. The branch taken therefore decides how the view is turned about its
  // normal.
  float p0[3], p1[3];
  const int big = largest_component(plane);
  if (big == 0 || (big == 2 && c < 0.0f && a != 0.0f)) {
    const float q0[3] = {-d / a, 0.0f, 0.0f}, q1[3] = {-(b + d) / a, 1.0f, 0.0f};
    for (int k = 0; k < 3; ++k) p0[k] = q0[k], p1[k] = q1[k];
  } else if (big == 1) {
    const float q0[3] = {0.0f, -d / b, 0.0f}, q1[3] = {0.0f, -(c + d) / b, 1.0f};
    for (int k = 0; k < 3; ++k) p0[k] = q0[k], p1[k] = q1[k];
  } else {
    const float q0[3] = {0.0f, 0.0f, -d / c}, q1[3] = {1.0f, 0.0f, -(a + d) / c};
    for (int k = 0; k < 3; ++k) p0[k] = q0[k], p1[k] = q1[k];
  }
  float u[3], along[3], x[3];
  vsub(p1, p0, along);
  unit(along, u, bad);
  cross(u, n, x);
  set_frame_rows(matrix, x, u, n);
  matrix[9] = matrix[10] = 0.0f;
  matrix[11] = -dot(n, p0);
}

// The normal must be of unit length, because it is copied unchanged into the z row. x is taken
// square to a reference axis, normally z. For a normal near z that cross product would vanish, so
// y is the reference instead: (0, 0, 1) gives x (1, 0, 0) and y (0, 1, 0).
void frame_from_normal(const float normal[3], float frame[9]) {
  const bool near_z = std::fabs(normal[0]) < NEAR_Z && std::fabs(normal[1]) < NEAR_Z;
  const float r[3] = {0.0f, near_z ? 1.0f : 0.0f, near_z ? 0.0f : 1.0f};
  float x[3], y[3], t[3];
  std::int32_t flag = 0;
  cross(r, normal, t);
  unit(t, x, flag);
  cross(normal, x, t);
  unit(t, y, flag);
  set_frame_rows(frame, x, y, normal);
}

float parallel_tolerance() {
  // Callers compare this with the squared length of a cross product, the squared sine of the
  // angle, so 1e-5 allows about 0.18 degrees. A zero tolerance would match nothing under their
  // strict test, hence the default.
  const float t = CMDSTA.parallel_tol;
  return std::isfinite(t) && t > 0.0f ? t : DEFAULT_PARALLEL_TOL;
}

// The lowest-numbered matching view wins; view stays 0 when none matches.
void find_view_with_normal(const float normal[3], std::int32_t& view) {
  const float tol = parallel_tolerance();
  view = 0;
  for (std::int32_t k = 1; k <= VIEWST.defined_views; ++k) {
    std::int32_t id = 0;
    view_number_to_id(k, id);
    float z[3];
    if (!view_z_axis(id, z)) continue;
    float c[3];
    cross(normal, z, c);
    if (!(dot(c, c) < tol)) continue;
    // The cross product also vanishes for opposed axes: normal (0, 0, 1) against z (0, 0, -1)
    // passes the tolerance and has to be turned away here.
    bool same_sense = true;
    for (int i = 0; i < 3; ++i)
      if (normal[i] != 0.0f && std::fabs(normal[i] + z[i]) < tol) same_sense = false;
    if (!same_sense) continue;
    view = id;
    return;
  }
}

// Opposed z axes count as parallel too, unlike in find_view_with_normal. A result of 0 can also
// mean that one of the views is not stored.
void test_views_parallel(std::int32_t view_a, std::int32_t view_b, std::int32_t& result) {
  float za[3], zb[3];
  result = 0;
  if (!view_z_axis(view_a, za) || !view_z_axis(view_b, zb)) return;
  float c[3];
  cross(za, zb, c);
  result = dot(c, c) < parallel_tolerance() ? 1 : 0;
}

void plane_view_matrix(const float plane[4], float& depth, std::int32_t& view) {
  // A point of the plane in current-view coordinates.
  float p[3] = {0.0f, 0.0f, 0.0f};
  const int big = largest_component(plane);
  // Dividing by the largest component keeps the point well defined: plane (0, 0, 2, -10) gives (0,
  // 0, 5).
  if (plane[big] != 0.0f) p[big] = -plane[3] / plane[big];
  float point[3], normal[3];
  map05(p, point);
  current_view_direction_to_model(plane, normal);
  std::int32_t flag = 0;
  unit(normal, normal, flag);
  if (flag != 0) {
    // No normal, no plane: the current view stands for it.
    view = VIEWST.current_view;
    depth = p[2];
    return;
  }
  float model_plane[4];
  gm43(normal, point, model_plane);
  // An existing view with this normal is reused rather than a duplicate stored. It need not pass
  // through the plane, so the caller must honour depth, the z of the plane's point in that view.
  find_view_with_normal(normal, view);
  if (view != 0) {
    float t[12], seen[3];
    view_transform(view, t);
    gm15(point, t, seen);
    depth = seen[2];
    return;
  }
  float m[12];
  plane_to_matrix(model_plane, flag, m);
  std::int32_t offset = 0, number = 0;
  store_view_record(m, VIEWST.defined_views, view, offset, number);
  // The new count has to be kept, or find_view_with_normal would stop short of the view just
  // stored.
  VIEWST.defined_views = number;
  depth = 0.0f;
  CMDSTA.option_word = -999;
}

// The corners come without the matrix's translation, which is added before they are stored:
// corners (0, 0, 10, 5) with translation (2, -1) become (2, -1, 12, 4). Unlike plane_view_matrix,
// this does not copy number into VIEWST.defined_views.
void store_view_with_window(const float matrix[12], const float corners[4], std::int32_t& id, std::int32_t& number) {
  std::int32_t offset = 0;
  store_view_record(matrix, VIEWST.defined_views, id, offset, number);
  load_entity_page(VIEW_KIND, id);
  const float w[4] = {corners[0] + matrix[9], corners[1] + matrix[10], corners[2] + matrix[9], corners[3] + matrix[10]};
  for (int k = 0; k < 4; ++k) set_page_real(VIEW_KIND, id_offset(id) + VIEW_WINDOW_WORD + k, w[k]);
  mark_page_changed(VIEW_KIND);
}

void active_viewport_box(std::int32_t box[4]) {
  // Slots count from 1, and a slot outside the table falls back to the first so the index stays in
  // range. Word 0 of an entry is the view id; the box is words 1-4.
  const std::int32_t slot = VIEWST.active_slot >= 1 && VIEWST.active_slot <= MAX_VIEW_ENTRIES ? VIEWST.active_slot : 1;
  for (int k = 0; k < 4; ++k) box[k] = VIEWST.view_table[(slot - 1) * VIEW_ENTRY_WORDS + 1 + k];
}

void view_corners_of_box(const std::int32_t box[4], float corners[4]) {
  const std::int32_t lo[2] = {box[0], box[1]}, hi[2] = {box[2], box[3]};
  float a[3], b[3];
  map06(lo, a);
  map06(hi, b);
  corners[0] = a[0];
  corners[1] = a[1];
  corners[2] = b[0];
  corners[3] = b[1];
}

// An id without a stored view gives the identity, so the caller cannot tell it from a view with
// that matrix.
void view_matrix_of(std::int32_t id, float m[12]) {
  static constexpr float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  if (id != 0 && view_record_exists(id)) {
    view_transform(id, m);
  } else {
    for (int k = 0; k < 12; ++k) m[k] = identity[k];
  }
}

void show_view_fitted(std::int32_t number) {
  // The slots must be set before build_layout_view_table, and view_table[0] is read only after it.
  SHRWRK.view_slots[0] = number;
  SHRWRK.slot_count = 1;
  build_layout_view_table();
  VIEWST.active_slot = 1;
  VIEWST.active_pan = 1;
  VIEWST.current_view = VIEWST.view_table[0];
  VIEWST.current_view_number = number;
  std::array<float, 21> record{};
  // The window has to be in place before fit_window_to_screen, which fits VIEWST.window_min/max.
  // If the record cannot be read, the previous window is fitted instead.
  if (read_view_words(VIEWST.current_view, record)) {
    VIEWST.window_min[0] = record[13];
    VIEWST.window_min[1] = record[14];
    VIEWST.window_max[0] = record[15];
    VIEWST.window_max[1] = record[16];
  }
  fit_window_to_screen();
  DSPSTA.rebuild_display_list = 1;
}

// Makes the view the only one without fitting it: scale, offsets, window and the entry's box words
// stay as they were, and no display list rebuild is requested here.
void show_single_view(std::int32_t id, std::int32_t number) {
  SHRWRK.view_slots[0] = number;
  SHRWRK.slot_count = 1;
  VIEWST.view_table[0] = id;
  VIEWST.view_count = 1;
  VIEWST.active_slot = 1;
  VIEWST.active_pan = 1;
  VIEWST.current_view = id;
  VIEWST.current_view_number = number;
  // Left set, this would send refit_views down its zoomed single-view path.
  CMDSTA.view_zoomed = 0;
}
