// 12-word transforms, view records and the model, view and pixel mappings.
#include "engine/geom/view_mapping.h"

#include <cmath>

#include "engine/exec/number_text.h"
#include "engine/exec/real_to_int.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

// Undoes a, then applies b. Words 0-8 of a record are the rotation by rows and 9-11 the
// translation. The rotation of a is undone by its transpose, which requires orthonormal rows. With
// no rotation and x translations 1 in a and 5 in b, the result translates by -1 + 5 = 4.
template <class R>
void between(const R a[12], const R b[12], R m[12]) {
  // The result is built aside, so m may be a or b.
  R out[12];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[3 * i + j] = b[3 * i] * a[3 * j] + b[3 * i + 1] * a[3 * j + 1] + b[3 * i + 2] * a[3 * j + 2];
  const R neg_t[3] = {-a[9], -a[10], -a[11]};
  // Uses the rotation rows just computed, so it must follow the loop that fills them.
  for (int i = 0; i < 3; ++i)
    out[9 + i] = out[3 * i] * neg_t[0] + out[3 * i + 1] * neg_t[1] + out[3 * i + 2] * neg_t[2] + b[9 + i];
  for (int k = 0; k < 12; ++k) m[k] = out[k];
}

template <class R>
void apply_inverse(const R p[3], const R m[12], R out[3]) {
  // The translation comes off before the transposed rotation is applied, the reverse of the
  // forward order. Holding the difference in q also lets out be p.
  const R q[3] = {p[0] - m[9], p[1] - m[10], p[2] - m[11]};
  for (int j = 0; j < 3; ++j) out[j] = m[j] * q[0] + m[3 + j] * q[1] + m[6 + j] * q[2];
}

// The decimal widening of a single-precision record.
void widen(const float* in, double* out, int n) {
  // n must not exceed 12, the size of this buffer.
  float copy[12];
  for (int k = 0; k < n; ++k) copy[k] = in[k];
  pconv(copy, out, n, 0);
}

float view_coordinate(float scale, float offset, std::int32_t pixel) {
  constexpr float bound = 3.4e38f;
  // The scale is tested before the offset and alone decides the sign of a bounded result, whatever
  // the pixel number.
  if (scale < -bound) return -bound;
  if (scale > bound) return bound;
  if (offset < -bound) return -bound;
  if (offset > bound) return bound;
  return scale * static_cast<float>(pixel) + offset;
}

}  // namespace

void transform_between(const float a[12], const float b[12], float m[12]) { between(a, b, m); }

void transform_between_d(const float a[12], const float b[12], double m[12]) {
  double ad[12], bd[12];
  // Both records are widened before they are combined, so the products are formed in double
  // precision.
  widen(a, ad, 12);
  widen(b, bd, 12);
  between<double>(ad, bd, m);
}

void gm15_d(const double p[3], const double m[12], double out[3]) { view_mapping_detail::apply(p, m, out); }

// Reads nine words only, so a full 12-word record may be passed and its translation is ignored.
void gm15a(const float v[3], const float r[9], float out[3]) {
  const float x = v[0], y = v[1], z = v[2];
  for (int i = 0; i < 3; ++i) out[i] = r[3 * i] * x + r[3 * i + 1] * y + r[3 * i + 2] * z;
}

// Multiplies by the columns of r where gm15a uses the rows, so it undoes gm15a when the rows are
// orthonormal.
void rotate_back(const float v[3], const float r[9], float out[3]) {
  const float x = v[0], y = v[1], z = v[2];
  for (int j = 0; j < 3; ++j) out[j] = r[j] * x + r[3 + j] * y + r[6 + j] * z;
}

void gm16(const float p[3], const float m[12], float out[3]) { apply_inverse(p, m, out); }

void gm16_d(const double p[3], const float m[12], double out[3]) {
  double md[12];
  widen(m, md, 12);
  apply_inverse<double>(p, md, out);
}

// Chains two transforms, a first and then b; swapping them changes the result. If a only moves by
// (1,0,0) and b only turns x into y, the combined translation is (0,1,0).
void gm17(const float a[12], const float b[12], float out[12]) {
  float r[12];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = b[3 * i] * a[j] + b[3 * i + 1] * a[3 + j] + b[3 * i + 2] * a[6 + j];
  for (int i = 0; i < 3; ++i) r[9 + i] = b[3 * i] * a[9] + b[3 * i + 1] * a[10] + b[3 * i + 2] * a[11] + b[9 + i];
  for (int k = 0; k < 12; ++k) out[k] = r[k];
}

void pixel_of_point(const float w[8], const float p[3], std::int32_t pixel[2]) {
  for (int row = 0; row < 2; ++row) {
    const float* c = w + 4 * row;
    const float v = c[0] * p[0] + c[1] * p[1] + c[2] * p[2] + c[3];
    // The added half turns truncation into rounding for values of zero or more: 2.6 becomes 3.1,
    // then 3.
    pixel[row] = truncate_to_int32(v + 0.5f);
  }
}

void view_xy_of_pixel(const float s[4], const std::int32_t pixel[2], float out[2]) {
  out[0] = s[0] * static_cast<float>(pixel[0]) + s[1];
  out[1] = s[2] * static_cast<float>(pixel[1]) + s[3];
}

void view_xy_of_pixel_guarded(const float s[4], const std::int32_t pixel[2], float out[2]) {
  out[0] = view_coordinate(s[0], s[1], pixel[0]);
  out[1] = view_coordinate(s[2], s[3], pixel[1]);
}

float nearest_grid_node(float w, float origin, float spacing) {
  if (spacing == 0.0f) return w;
  float n = std::trunc((w - origin) / spacing) * spacing + origin;
  // trunc rounds toward zero, so below the origin n can land above w. With origin 0, spacing 1 and
  // w = -0.3, n goes from 0 to -1, and the comparison below then picks next = 0. A tie keeps n.
  if (n > w) n -= spacing;
  const float next = n + spacing;
  return std::fabs(next - w) < std::fabs(w - n) ? next : n;
}

// ---- View records ------------------------------------------------------------------

void view_transform(std::int32_t view, float out[12]) {
  // View 0 stands for model coordinates and loads no page, so gm14 from view 0 yields the record
  // of view_b itself.
  if (view == 0) {
    static constexpr float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int k = 0; k < 12; ++k) out[k] = identity[k];
    return;
  }
  load_entity_page(VIEW_KIND, view);
  const std::int32_t at = id_offset(view);
  for (int k = 0; k < 12; ++k) out[k] = page_real(VIEW_KIND, at + k);
}

void gm14(std::int32_t view_a, std::int32_t view_b, float m[12]) {
  // Each record is copied into its own array, so loading the second view cannot disturb the first.
  float a[12], b[12];
  view_transform(view_a, a);
  view_transform(view_b, b);
  transform_between(a, b, m);
}

void gm14_d(std::int32_t view_a, std::int32_t view_b, double m[12]) {
  float a[12], b[12];
  view_transform(view_a, a);
  view_transform(view_b, b);
  transform_between_d(a, b, m);
}

void move_points_between_views(std::int32_t view_a, std::int32_t view_b, float* pts, std::int32_t n) {
  float m[12];
  gm14(view_a, view_b, m);
  // One mapping serves all the points, and each triple is overwritten by its image.
  for (std::int32_t i = 0; i < n; ++i) gm15(pts + 3 * i, m, pts + 3 * i);
}

namespace {

// Applies one of the transform routines with the record of a view.
void with_view(std::int32_t view, void (*apply_record)(const float*, const float*, float*), const float p[3],
               float out[3]) {
  float t[12];
  view_transform(view, t);
  apply_record(p, t, out);
}

}  // namespace

// These four read the view number at each call, so a map05 or map15 undoes an earlier map01 or
// map16 only while that number stays the same.
void map01(const float p[3], float out[3]) { with_view(VIEWST.current_view, gm15, p, out); }
void map05(const float p[3], float out[3]) { with_view(VIEWST.current_view, gm16, p, out); }
void map16(const float p[3], float out[3]) { with_view(VIEWST.work_view, gm15, p, out); }
void map15(const float p[3], float out[3]) { with_view(VIEWST.work_view, gm16, p, out); }

// Directions take the rotation alone: under a view that only translates by (5,0,0), (1,0,0) stays
// as it is, while map01 would make it (6,0,0).
void model_direction_to_current_view(const float v[3], float out[3]) { with_view(VIEWST.current_view, gm15a, v, out); }

void current_view_direction_to_model(const float v[3], float out[3]) {
  view_direction_to_model(v, VIEWST.current_view, out);
}

void view_direction_to_model(const float v[3], std::int32_t view, float out[3]) {
  with_view(view, rotate_back, v, out);
}
