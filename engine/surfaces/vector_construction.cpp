// The 3-D vector construction of the 3-D curve link (link 123, sub-item 6):
// the base point P and end point Q of a vector by one of its methods, and
// the three unit vectors of its arrow head, into the construction work
// areas, where the construction store step stores them.
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"

namespace {

constexpr float DEGREE = 0.01745329f;

float& real_word(std::int32_t k) { return CONREAL.real_params[k - 1]; }

bool is_of_type(std::int32_t id, std::int32_t type) {
  if (!is_live_entity(id)) return false;
  eu02(id);
  return ENTHDR.entity_type == type;
}

// A point entity in the current view.
bool point_of(std::int32_t id, float p[3]) {
  if (!is_of_type(id, TYPE_POINT)) return false;
  gm03t(id, p);
  return true;
}

// The vector an entity stands for: a line from its start to its end, in the
// current view.
bool vector_of(std::int32_t id, float p[3], float q[3]) {
  if (!is_of_type(id, TYPE_LINE)) return false;
  float ends[6];
  gm05b(id, ends);
  for (int k = 0; k < 3; ++k) {
    p[k] = ends[k];
    q[k] = ends[3 + k];
  }
  return true;
}

// The line two plane surfaces share: its point nearest the origin and that
// point moved one unit along it.
bool plane_line(std::int32_t a, std::int32_t b, float p[3], float q[3]) {
  if (!is_of_type(a, TYPE_PLANE) || !is_of_type(b, TYPE_PLANE)) return false;
  float e1[4], e2[4];
  plane_equation_of_entity(a, e1);
  plane_equation_of_entity(b, e2);
  // a x + b y + c z + d = 0 as n . x = h.
  const double n1[3] = {e1[0], e1[1], e1[2]}, n2[3] = {e2[0], e2[1], e2[2]};
  const double h1 = -e1[3], h2 = -e2[3];
  const double u[3] = {n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2], n1[0] * n2[1] - n1[1] * n2[0]};
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  const double n11 = n1[0] * n1[0] + n1[1] * n1[1] + n1[2] * n1[2];
  const double n22 = n2[0] * n2[0] + n2[1] * n2[1] + n2[2] * n2[2];
  const double n12 = n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2];
  if (!(uu > 1e-12 * n11 * n22)) return false;  // parallel planes share no line
  const double c1 = (h1 * n22 - h2 * n12) / uu, c2 = (h2 * n11 - h1 * n12) / uu;
  const double length = std::sqrt(uu);
  for (int k = 0; k < 3; ++k) {
    p[k] = static_cast<float>(c1 * n1[k] + c2 * n2[k]);
    q[k] = static_cast<float>(p[k] + u[k] / length);
  }
  return true;
}

// P and Q by the method in CONWRK.subtype; false when the entities named do
// not give them.
bool vector_by_method(float p[3], float q[3]) {
  const std::int32_t first = CONWRK.int_params[0], second = CONWRK.int_params[1];
  const std::int32_t sign = CONWRK.int_params[2];
  switch (CONWRK.subtype) {
    case 2: return point_of(first, p) && point_of(second, q);
    case 3: {
      if (!is_live_entity(first)) return false;
      eu04(first);
      if (ENTHDR.real_count < 6) return false;
      float base[3], end[3];
      for (int k = 0; k < 3; ++k) {
        base[k] = entity_real(k);
        end[k] = base[k] + entity_real(3 + k);
      }
      map01(base, p);
      map01(end, q);
      return true;
    }
    case 4: {
      const float a = real_word(1);
      if (!vector_of(first, p, q)) return false;
      for (int k = 0; k < 3; ++k) q[k] = p[k] + a * (q[k] - p[k]);
      real_word(16) = a;
      return true;
    }
    case 5:
    case 9: {
      float p2[3], q2[3];
      if (!vector_of(first, p, q) || !vector_of(second, p2, q2)) return false;
      float v1[3], v2[3], out[3];
      vsub(q, p, v1);
      vsub(q2, p2, v2);
      if (CONWRK.subtype == 5) {
        axb(v1, v2, out);
      } else {
        for (int k = 0; k < 3; ++k) out[k] = sign == 2 ? v1[k] - v2[k] : v1[k] + v2[k];
      }
      for (int k = 0; k < 3; ++k) q[k] = p[k] + out[k];
      return true;
    }
    case 6: {
      if (!vector_of(first, p, q)) return false;
      float v[3], u[3];
      std::int32_t flag = 0;
      vsub(q, p, v);
      unit(v, u, flag);
      if (flag != 0) return false;  // no length, no direction
      for (int k = 0; k < 3; ++k) q[k] = p[k] + u[k];
      return true;
    }
    case 7: {
      const float a = real_word(1), r = real_word(2);
      if (!point_of(first, p)) return false;
      q[0] = p[0] + r * std::cos(a * DEGREE);
      q[1] = p[1] + r * std::sin(a * DEGREE);
      q[2] = p[2];
      real_word(16) = a;
      real_word(17) = r;
      return true;
    }
    case 8: return plane_line(first, second, p, q);
    case 10: {
      const float extra = real_word(1);
      if (!is_of_type(second, TYPE_LINE)) return false;
      float ends[6];
      gm05b(second, ends);
      const float angle = std::atan((ends[4] - ends[1]) / gm26f(ends[3] - ends[0])) + extra * DEGREE;
      if (!point_of(first, p)) return false;
      q[0] = p[0] + std::cos(angle);
      q[1] = p[1] + std::sin(angle);
      q[2] = p[2];
      real_word(16) = extra;
      return true;
    }
    default:
      for (int k = 0; k < 3; ++k) {
        p[k] = real_word(1 + k);
        q[k] = real_word(4 + k);
      }
      return true;
  }
}

}  // namespace

void collect_3d_spline_points() {
  float p[3] = {}, q[3] = {};
  // Without the entities a method needs there is no vector: nothing is
  // stored, least of all the P and Q of an earlier run.
  if (!vector_by_method(p, q)) transfer_to_link(ADCOM.menu_return_link);
  for (int k = 0; k < 3; ++k) {
    real_word(1 + k) = p[k];
    real_word(4 + k) = q[k];
  }
  for (std::int32_t k = 7; k <= 15; ++k) real_word(k) = 0.0f;
  float pq[3];
  vsub(q, p, pq);
  if (!(dot(pq, pq) > 0.0f)) return;  // a vector of no length has no head
  const float line[6] = {p[0], p[1], p[2], q[0], q[1], q[2]};
  const float size[2] = {0.125f, 0.05f};
  float corners[9];
  make_axis_triangle(line, size, corners);
  for (int c = 0; c < 3; ++c) {
    float v[3], u[3] = {0, 0, 0};
    std::int32_t flag = 0;
    vsub(&corners[3 * c], q, v);
    unit(v, u, flag);
    for (int k = 0; k < 3; ++k) real_word(7 + 3 * c + k) = flag == 0 ? u[k] : 0.0f;
  }
}
