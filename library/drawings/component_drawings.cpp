// The miscellaneous components' drawings: grease fittings (fixed inch
// dimensions), retaining rings (a size table by row) and springs (built
// from four typed values).
//
// Sections: the pen and the hand-over; grease fittings; retaining rings;
// springs.
#include "library/drawings/component_drawings.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/part_placement.h"
#include "library/core/thread_drawing.h"
#include "library/drawings/part_drawing.h"

namespace {

// ---- The pen and the hand-over ---------------------------------------------------

// Stores entities given relative to the part origin; angles in degrees.
struct Pen {
  std::int32_t n = 0;
  float x0 = CONREAL.real_params[0], y0 = CONREAL.real_params[1];
  void line(float x1, float y1, float x2, float y2) { add_part_line(n, x0 + x1, y0 + y1, x0 + x2, y0 + y2); }
  void arc(float cx, float cy, float r, float a0, float a1) { add_part_arc_degrees(n, x0 + cx, y0 + cy, r, a0, a1); }
  void circle(float cx, float cy, float r) { arc(cx, cy, r, 0, 360); }
  // An ellipse with its axes along x and y, semi-axes a and b, over the
  // parameter range t0..t1 (radians); its end points are stored as the
  // point half a semi-axis right of the centre.
  void ellipse(float cx, float cy, float a, float b, float t0, float t1) {
    const float segments = count_conic_segments(a, b, t0, t1);
    DELCOM.work_ints[0] = 2;  // an ellipse
    DELCOM.work_ints[1] = segments > 0.0f && segments < 1.0e6f ? static_cast<std::int32_t>(segments) : 0;
    const float x = x0 + cx, y = y0 + cy;
    const float w[13] = {t0, t1, CONREAL.real_params[2], x + a / 2, y, x + a / 2, y, x, y, a, b, 1.0f, 0.0f};
    std::copy(w, w + 13, DELCOM.work);
    add_to_part_list(n, store_part_conic());
  }
  bool centre_lines() const { return DELCOM.no_centre_lines == 0; }
  // A centre line, when centre lines are on.
  void centre_line(float x1, float y1, float x2, float y2) {
    if (!centre_lines()) return;
    use_centerline_attrs();
    line(x1, y1, x2, y2);
  }
  // A top view's horizontal and vertical centre lines, c each side of the
  // origin, when centre lines are on; whether they were drawn.
  bool centre_cross(float c) {
    if (!centre_lines()) return false;
    use_centerline_attrs();
    line(-c, 0, c, 0);
    line(0, -c, 0, c);
    return true;
  }
};

// Ends the part: no offset for the next part unless given, the part
// turned by `angle` and scaled by `scale` about its origin, its first m
// entities kept axis-parallel; then it is shown. Never returns.
[[noreturn]] void hand_over(Pen& pen, float angle, std::int32_t m, float offset_y = 0, float scale = 1.0f) {
  DELCOM.default_offset_x = 0;
  DELCOM.default_offset_y = offset_y;
  DELCOM.place_angle = angle;
  DELCOM.part_scale = scale;
  finish_part_placement(pen.n, m);
  show_finished_part();
}

float sin_d(float degrees) { return std::sin(radians(degrees)); }
float cos_d(float degrees) { return std::cos(radians(degrees)); }
float degrees_of(float rad) { return rad * CMDSTA.rad_to_deg; }

// ---- Grease fittings ----------------------------------------------------------------

constexpr float CORNER_RADIUS = 0.5773672f;  // circumradius per hexagon size
constexpr float HEAD_HEX = 0.25f;  // the hexagon of the angled kinds' head

enum GreaseKind : std::int32_t { STRAIGHT = 1, RIGHT_ANGLE = 2, HALF_RIGHT_ANGLE = 3 };

// A hexagon of size s seen across its corners, 0.1 high; the centre line
// hook runs after its four vertical edges.
template <typename CentreLine>
void hex_across_corners(Pen& pen, float s, CentreLine centre_line) {
  const float a = s * CORNER_RADIUS, c = (a / 2) * (1 - cos_d(30));
  use_head_line_attrs();
  pen.line(-0.75f * a, 0, 0.75f * a, 0);
  for (const float x : {-a, -a / 2, a / 2, a}) pen.line(x, c, x, 0.1f - c);
  centre_line();
  use_head_line_attrs();
  pen.arc(-0.75f * a, 0.1f - a / 2, a / 2, 60, 120);
  pen.arc(0, 0.1f - 2 * a, 2 * a, 75.52f, 104.48f);
  pen.arc(0.75f * a, 0.1f - a / 2, a / 2, 60, 120);
  pen.arc(-0.75f * a, a / 2, a / 2, 240, 300);
  pen.arc(0, 2 * a, 2 * a, 255.52f, 284.479f);
  pen.arc(0.75f * a, a / 2, a / 2, 240, 300);
}

// A hexagon of size w seen across its flats, 0.1 high: the base of the
// angled kinds, with its centre line from (0, top) to (0, bottom).
void hex_across_flats(Pen& pen, float w, float top, float bottom) {
  const float e = 0.1f - (w / 2) * (1 - cos_d(30));
  use_head_line_attrs();
  pen.line(-w / 2, 0, w / 2, 0);
  for (const float x : {-w / 2, 0.0f, w / 2}) pen.line(x, 0, x, e);
  pen.line(-w / 4, 0.1f, w / 4, 0.1f);
  pen.centre_line(0, top, 0, bottom);
  use_head_line_attrs();
  pen.arc(-w / 4, 0.1f - w / 2, w / 2, 60, 120);
  pen.arc(w / 4, 0.1f - w / 2, w / 2, 60, 120);
}

// The head on a hexagon of size s across corners: the transition into the
// waist, the taper, the top, the waist, the shoulders and the check ball.
void head_profile(Pen& pen, float s) {
  struct Transition {
    float x1, y1, x2, y2, right_from, right_to, left_from, left_to;
  };
  const Transition t = s > 0.4f ? Transition{0.1520f, 0.1050f, 0.2050f, 0.0989f, 131.443f, 262.645f, 277.355f, 408.556f}
                       : s > 0.3f
                           ? Transition{0.1741f, 0.0911f, 0.1146f, 0.1197f, 131.443f, 244.345f, 295.655f, 408.556f}
                           : Transition{0.1443f, 0.0903f, 0.1158f, 0.1209f, 132.510f, 232.047f, 307.604f, 408.556f};
  use_head_line_attrs();
  pen.line(t.x1, t.y1, t.x2, t.y2);
  pen.line(-t.x1, t.y1, -t.x2, t.y2);
  pen.line(0.1206f, 0.2691f, 0.0935f, 0.35f);
  pen.line(-0.1206f, 0.2691f, -0.0935f, 0.35f);
  pen.line(0.0935f, 0.35f, -0.0935f, 0.35f);
  pen.arc(0.1619f, 0.1806f, 0.0754f, t.right_from, t.right_to);
  pen.arc(-0.1618f, 0.1806f, 0.0754f, t.left_from, t.left_to);
  pen.arc(0.0922f, 0.2596f, 0.03f, 311.444f, 378.526f);
  pen.arc(-0.0922f, 0.2596f, 0.03f, 161.473f, 228.556f);
  pen.arc(0, 0.329f, 0.03f, 45, 135);
}

// The head of the angled kinds, drawn standing on the origin (with its own
// centre line from (0, cl_top) to (0, cl_bottom) when `side`), then turned
// by `turn` about the origin and moved by (mx, my).
void angled_head(Pen& pen, bool side, float cl_top, float cl_bottom, float turn, float mx, float my) {
  const std::int32_t first = pen.n + 1;
  hex_across_corners(pen, HEAD_HEX, [&] {
    if (side) pen.centre_line(0, cl_top, 0, cl_bottom);
  });
  head_profile(pen, HEAD_HEX);
  const float turned[2] = {turn, 1.0f}, kept[2] = {0.0f, 1.0f};
  const float move[3] = {mx, my, 0.0f};
  for (std::int32_t k = first; k <= pen.n; ++k) {
    rotate_part_entity(k, turned);
    transform_part_entity(k, kept, move);
  }
}

// The thread below y = 0; `angled` for the 90 and 45 degree kinds.
void grease_thread(Pen& pen, bool npt, bool angled) {
  if (npt) {
    float d = 0.405f, p = 0.04f;
    draw_pipe_thread(pen.n, d, p, 0.312f, 0, 0.312f, 0);
    return;
  }
  DELCOM.length = angled ? 0.21f : 0.18f;
  float p = 0.03f;
  draw_threaded_shank(pen.n, 0.25f, p, angled ? 0.18f : 0.15f, 0);
}

// The hexagon of the angled kinds' top views, flats vertical; the 90
// degree kind's is cut off at x = 0.3535w, the 45 degree kind's whole
// (without its right edge when solid).
void top_hexagon(Pen& pen, float w, bool npt, bool cut) {
  const float a = w * CORNER_RADIUS, xc = 0.3535f * w, yc = 0.3972f * w;
  if (npt)
    use_head_line_attrs();
  else
    use_heavy_dash_line_attrs();
  const float xr = cut ? xc : w / 2, yr = cut ? yc : a / 2;
  pen.line(-w / 2, -a / 2, 0, -a);
  pen.line(xr, -yr, 0, -a);
  pen.line(-w / 2, -a / 2, -w / 2, a / 2);
  pen.line(-w / 2, a / 2, 0, a);
  pen.line(xr, yr, 0, a);
  if (cut || !npt) pen.line(xr, yr, xr, -yr);
}

// The 45 degree head seen from above.
void half_right_angle_head_top(Pen& pen) {
  use_head_line_attrs();
  pen.line(0.0625f, 0.125f, 0.2377f, 0.125f);
  pen.line(0.0625f, -0.125f, 0.2377f, -0.125f);
  pen.line(0.0625f, 0.125f, 0, 0);
  pen.line(0.1125f, 0.125f, 0.05f, 0);
  pen.line(0.0625f, -0.125f, 0, 0);
  pen.line(0.1125f, -0.125f, 0.05f, 0);
  pen.line(0.2375f, 0.125f, 0.2440f, 0.1117f);
  pen.line(0.3190f, 0.1112f, 0.3775f, 0.0835f);
  pen.line(0.3190f, -0.1112f, 0.3775f, -0.0835f);
  pen.line(0.2375f, -0.125f, 0.2440f, -0.1117f);
  pen.arc(0.2187f, 0.1358f, 0.0408f, 194.549f, 272.048f);
  pen.arc(0.2187f, -0.1358f, 0.0408f, 87.915f, 165.450f);
  const float turn = 2 * CMDSTA.pi;
  pen.ellipse(0.3407f, 0, 0.0210f, 0.0160f, 0, turn);
  pen.ellipse(0.3407f, 0, 0.0935f, 0.0815f, 0, turn);
  pen.ellipse(0.2835f, 0, 0.1196f, 0.1040f, 5.9767f, 9.7887f);
  pen.ellipse(0.1745f, 0, 0.1250f, 0.1080f, -0.5130f, 3.6544f);
}

void right_angle_body(Pen& pen, bool npt) {
  use_head_line_attrs();
  if (npt) {
    pen.arc(-0.1559f, 0.1256f, 0.03f, 280.814f, 409.790f);
    pen.arc(0, 0.31f, 0.2114f, 43.057f, 229.790f);
    pen.arc(0.1845f, 0.1183f, 0.03f, 180, 252.382f);
    pen.line(0.1545f, 0.1181f, 0.1545f, 0.4543f);
  } else {
    pen.arc(-0.1164f, 0.1260f, 0.03f, 281.923f, 417.672f);
    pen.arc(0, 0.31f, 0.187f, 54.008f, 237.672f);
    pen.arc(0.1403f, 0.1193f, 0.03f, 180, 250.442f);
    pen.line(0.1103f, 0.1191f, 0.1103f, 0.4618f);
  }
}

void half_right_angle_body(Pen& pen, bool npt) {
  use_head_line_attrs();
  if (npt) {
    pen.arc(0, 0.1456f, 0.2f, 93.789f, 180);
    pen.line(0.2f, 0.0803f, 0.2f, 0.1320f);
    pen.line(-0.2f, 0.0803f, -0.2f, 0.1456f);
    pen.line(0.2f, 0.1320f, -0.0132f, 0.3452f);
  } else {
    pen.arc(-0.1164f, 0.1260f, 0.03f, 281.923f, 417.672f);
    pen.arc(0, 0.31f, 0.187f, 454.050f, 597.672f);
    pen.arc(0, 0.31f, 0.187f, 302.317f, 355.950f);
    pen.arc(0.1164f, 0.1260f, 0.03f, 122.328f, 258.077f);
    pen.line(0.1866f, 0.2968f, -0.0132f, 0.4965f);
  }
}

// ---- Retaining rings -----------------------------------------------------------------

// Rows 2-47: internal D, B, P, E, t; external De, b, c, Ph, te (inches).
struct RingRow {
  float d, big_b, p, e, t, de, b, c, ph, te;
};
constexpr RingRow RING_ROWS[] = {
    {0.268f, 0.025f, 0.031f, 0.065f, 0.015f, 0.230f, 0.035f, 0.080f, 0.041f, 0.025f},
    {0.330f, 0.033f, 0.031f, 0.066f, 0.015f, 0.290f, 0.040f, 0.087f, 0.041f, 0.025f},
    {0.397f, 0.040f, 0.041f, 0.082f, 0.025f, 0.352f, 0.046f, 0.088f, 0.041f, 0.025f},
    {0.461f, 0.049f, 0.041f, 0.098f, 0.025f, 0.412f, 0.055f, 0.088f, 0.041f, 0.025f},
    {0.530f, 0.053f, 0.047f, 0.114f, 0.035f, 0.468f, 0.065f, 0.108f, 0.047f, 0.035f},
    {0.596f, 0.053f, 0.047f, 0.132f, 0.035f, 0.530f, 0.072f, 0.108f, 0.047f, 0.035f},
    {0.665f, 0.060f, 0.062f, 0.132f, 0.035f, 0.588f, 0.080f, 0.110f, 0.047f, 0.035f},
    {0.732f, 0.063f, 0.062f, 0.132f, 0.035f, 0.646f, 0.084f, 0.136f, 0.052f, 0.042f},
    {0.796f, 0.070f, 0.062f, 0.142f, 0.035f, 0.704f, 0.092f, 0.136f, 0.052f, 0.042f},
    {0.862f, 0.077f, 0.062f, 0.155f, 0.042f, 0.762f, 0.096f, 0.136f, 0.052f, 0.042f},
    {0.931f, 0.084f, 0.062f, 0.155f, 0.042f, 0.821f, 0.104f, 0.136f, 0.052f, 0.042f},
    {1.000f, 0.091f, 0.062f, 0.155f, 0.042f, 0.882f, 0.110f, 0.166f, 0.078f, 0.042f},
    {1.066f, 0.104f, 0.062f, 0.155f, 0.042f, 0.940f, 0.116f, 0.166f, 0.078f, 0.042f},
    {1.130f, 0.110f, 0.078f, 0.180f, 0.050f, 0.998f, 0.122f, 0.181f, 0.078f, 0.050f},
    {1.197f, 0.116f, 0.078f, 0.180f, 0.050f, 1.059f, 0.128f, 0.182f, 0.078f, 0.050f},
    {1.262f, 0.120f, 0.078f, 0.180f, 0.050f, 1.118f, 0.132f, 0.182f, 0.078f, 0.050f},
    {1.330f, 0.124f, 0.078f, 0.180f, 0.050f, 1.176f, 0.140f, 0.182f, 0.078f, 0.050f},
    {1.396f, 0.130f, 0.078f, 0.180f, 0.050f, 1.232f, 0.146f, 0.182f, 0.078f, 0.050f},
    {1.461f, 0.130f, 0.078f, 0.180f, 0.050f, 1.291f, 0.152f, 0.184f, 0.078f, 0.050f},
    {1.528f, 0.133f, 0.078f, 0.180f, 0.050f, 1.350f, 0.160f, 0.184f, 0.078f, 0.050f},
    {1.594f, 0.133f, 0.078f, 0.180f, 0.050f, 1.406f, 0.168f, 0.214f, 0.120f, 0.050f},
    {1.658f, 0.157f, 0.078f, 0.220f, 0.062f, 1.468f, 0.172f, 0.235f, 0.125f, 0.062f},
    {1.725f, 0.164f, 0.078f, 0.220f, 0.062f, 1.529f, 0.180f, 0.235f, 0.125f, 0.062f},
    {1.792f, 0.170f, 0.078f, 0.227f, 0.062f, 1.589f, 0.184f, 0.235f, 0.125f, 0.062f},
    {1.858f, 0.170f, 0.078f, 0.234f, 0.062f, 1.650f, 0.188f, 0.237f, 0.125f, 0.062f},
    {1.922f, 0.170f, 0.093f, 0.240f, 0.062f, 1.708f, 0.192f, 0.237f, 0.125f, 0.062f},
    {1.989f, 0.170f, 0.093f, 0.240f, 0.062f, 1.769f, 0.196f, 0.239f, 0.125f, 0.062f},
    {2.056f, 0.170f, 0.093f, 0.240f, 0.062f, 0.000f, 0.000f, 0.000f, 0.125f, 0.078f},
    {2.122f, 0.170f, 0.093f, 0.240f, 0.062f, 1.886f, 0.204f, 0.239f, 0.125f, 0.062f},
    {2.186f, 0.186f, 0.093f, 0.250f, 0.078f, 1.946f, 0.208f, 0.266f, 0.125f, 0.078f},
    {2.251f, 0.195f, 0.093f, 0.260f, 0.078f, 2.003f, 0.212f, 0.266f, 0.125f, 0.078f},
    {2.318f, 0.199f, 0.093f, 0.260f, 0.078f, 0.000f, 0.000f, 0.000f, 0.125f, 0.078f},
    {2.382f, 0.203f, 0.093f, 0.270f, 0.078f, 2.120f, 0.220f, 0.266f, 0.125f, 0.078f},
    {2.450f, 0.209f, 0.093f, 0.270f, 0.078f, 2.178f, 0.222f, 0.266f, 0.125f, 0.078f},
    {2.517f, 0.209f, 0.093f, 0.270f, 0.078f, 2.239f, 0.224f, 0.266f, 0.125f, 0.078f},
    {2.584f, 0.209f, 0.110f, 0.280f, 0.078f, 2.299f, 0.228f, 0.268f, 0.125f, 0.078f},
    {2.648f, 0.209f, 0.110f, 0.280f, 0.078f, 2.360f, 0.232f, 0.268f, 0.125f, 0.078f},
    {2.714f, 0.222f, 0.110f, 0.290f, 0.093f, 0.000f, 0.000f, 0.000f, 0.125f, 0.078f},
    {2.781f, 0.226f, 0.110f, 0.290f, 0.093f, 2.481f, 0.242f, 0.268f, 0.125f, 0.078f},
    {2.848f, 0.230f, 0.110f, 0.300f, 0.093f, 2.541f, 0.246f, 0.268f, 0.125f, 0.078f},
    {2.914f, 0.234f, 0.110f, 0.300f, 0.093f, 2.602f, 0.248f, 0.301f, 0.125f, 0.093f},
    {2.980f, 0.234f, 0.110f, 0.300f, 0.093f, 0.000f, 0.000f, 0.000f, 0.125f, 0.093f},
    {3.051f, 0.240f, 0.110f, 0.310f, 0.093f, 2.721f, 0.256f, 0.310f, 0.125f, 0.093f},
    {3.182f, 0.250f, 0.110f, 0.310f, 0.093f, 2.838f, 0.264f, 0.310f, 0.125f, 0.093f},
    {3.248f, 0.254f, 0.125f, 0.310f, 0.109f, 2.898f, 0.259f, 0.310f, 0.125f, 0.093f},
    {3.315f, 0.259f, 0.125f, 0.310f, 0.109f, 2.957f, 0.262f, 0.310f, 0.125f, 0.093f},
};
static_assert(std::size(RING_ROWS) == LAST_RING_ROW - FIRST_RING_ROW + 1);

const RingRow& ring_row(std::int32_t row) {
  return RING_ROWS[static_cast<std::size_t>(std::clamp(row, FIRST_RING_ROW, LAST_RING_ROW) - FIRST_RING_ROW)];
}

struct Point {
  float x, y;
};

// The intersection of the circles about c1 (radius r1) and c2 (radius r2)
// that lies farther from the vertical axis; the nearest point of contact
// when they miss each other.
Point far_intersection(Point c1, float r1, Point c2, float r2) {
  const float dx = c2.x - c1.x, dy = c2.y - c1.y;
  const float d = std::max(std::hypot(dx, dy), 1e-12f);
  const float a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const float h = std::sqrt(std::max(r1 * r1 - a * a, 0.0f));
  const float mx = c1.x + a * dx / d, my = c1.y + a * dy / d;
  const Point p1{mx + h * dy / d, my - h * dx / d}, p2{mx - h * dy / d, my + h * dx / d};
  return std::fabs(p1.x) >= std::fabs(p2.x) ? p1 : p2;
}

// The rings are drawn about (0, 0) relative to the origin.
void internal_ring_top(Pen& pen, const RingRow& r) {
  const float big_r = r.d / 2, p = r.p;
  pen.centre_cross(0.75f * r.d);
  use_head_line_attrs();
  pen.arc(0, 0, big_r, -75, 255);
  const float rh = (big_r - r.e) + p;
  const float phi = std::asin(p / rh) + radians(15);
  const Point right{rh * std::sin(phi), -rh * std::cos(phi)};
  pen.circle(-right.x, right.y, p / 2);
  pen.circle(right.x, right.y, p / 2);
  pen.line(-right.x + p * cos_d(15), right.y - p * sin_d(15), -big_r * sin_d(15), -big_r * cos_d(15));
  pen.line(right.x - p * cos_d(15), right.y - p * sin_d(15), big_r * sin_d(15), -big_r * cos_d(15));
  const Point ci{0, -r.big_b / 4};
  const float ri = (r.d - 1.5f * r.big_b) / 2;
  const Point a = far_intersection(ci, ri - p, right, 2 * p);
  const Point t{(a.x + right.x) / 2, (a.y + right.y) / 2};
  const float reach = std::max(std::hypot(a.x - ci.x, a.y - ci.y), 1e-12f);
  const Point u{ci.x + ri * (a.x - ci.x) / reach, ci.y + ri * (a.y - ci.y) / reach};
  const float g = degrees_of(std::atan2(std::fabs(t.y - right.y), std::fabs(t.x - right.x)));
  const float d = degrees_of(std::asin(std::min(std::fabs(u.y - ci.y) / ri, 1.0f)));
  pen.arc(a.x, a.y, p, 180 + g, 360 - d);
  pen.arc(-a.x, a.y, p, 180 + d, 360 - g);
  pen.arc(ci.x, ci.y, ri, -d, 180 + d);
  pen.arc(-right.x, right.y, p, -15, 180 - g);
  pen.arc(right.x, right.y, p, g, 195);
}

void external_ring_top(Pen& pen, const RingRow& r) {
  const float ri = r.de / 2, ro = ri + r.b, c = r.c;
  pen.centre_cross(0.75f * r.de);
  use_head_line_attrs();
  pen.arc(0, 0, ri, -80, 260);
  const float rh = ri + c / 2;
  const float phi = std::asin(r.ph / rh) + radians(10);
  pen.circle(-rh * std::sin(phi), -rh * std::cos(phi), r.ph / 2);
  pen.circle(rh * std::sin(phi), -rh * std::cos(phi), r.ph / 2);
  const Point l{-(ri + c) * sin_d(10), -(ri + c) * cos_d(10)};
  pen.line(-ri * sin_d(10), -ri * cos_d(10), l.x, l.y);
  pen.line(ri * sin_d(10), -ri * cos_d(10), -l.x, l.y);
  const Point l2{l.x - c * cos_d(10), l.y + c * sin_d(10)};
  pen.line(l.x, l.y, l2.x, l2.y);
  pen.line(-l.x, l.y, -l2.x, l2.y);
  const Point co{0, r.b / 4};
  const Point f = far_intersection(co, ro + c, l2, c);
  const float a = degrees_of(std::asin(std::min(std::fabs(f.x) / (ro + c), 1.0f)));
  float e = degrees_of(std::acos(std::clamp((l2.x - f.x) / c, -1.0f, 1.0f)));
  if (f.y < l2.y) e = -e;
  pen.arc(co.x, co.y, ro, a - 90, 270 - a);
  pen.arc(f.x, f.y, c, -e, 90 - a);
  pen.arc(std::fabs(f.x), f.y, c, 90 + a, 180 + e);
}

// Edge-on: thickness s over -+x_out, the hidden edges at -+x_hidden.
void ring_side(Pen& pen, float s, float x_out, float x_hidden) {
  pen.centre_line(0, -s / 2, 0, 1.55f * s);
  use_head_line_attrs();
  pen.line(-x_out, 0, x_out, 0);
  pen.line(-x_out, s, x_out, s);
  pen.line(-x_out, 0, -x_out, s);
  pen.line(x_out, 0, x_out, s);
  use_heavy_dash_line_attrs();
  pen.line(-x_hidden, 0, -x_hidden, s);
  pen.line(x_hidden, 0, x_hidden, s);
}

// ---- Springs ---------------------------------------------------------------------------

// The intersection (PART_TWO_LINES or PART_LINE_AND_CIRCLE) of the curves
// given relative to the origin in `words`, nearest `near`; relative too.
Point part_intersection(std::int32_t part_case, std::initializer_list<float> words, Point near, const Pen& pen) {
  std::fill(std::begin(DELCOM.work), std::begin(DELCOM.work) + 8, 0.0f);
  std::copy(words.begin(), words.end(), DELCOM.work);
  const bool circle = part_case == PART_LINE_AND_CIRCLE;
  for (std::size_t k = 0; k < (circle ? 6u : 8u); k += 2) {
    DELCOM.work[k] += pen.x0;
    DELCOM.work[k + 1] += pen.y0;
  }
  const float at[2] = {pen.x0 + near.x, pen.y0 + near.y};
  float point[2] = {};
  intersect_with_part_curve(at, part_case, point);
  return {point[0] - pen.x0, point[1] - pen.y0};
}

struct SpringValues {
  std::int32_t coils;
  float d, w, length;  // outside and wire diameter, length
  float xl, xr, ri;  // the wire centres left and right, the inner radius
};

void extension_side(Pen& pen, const SpringValues& s) {
  const float d = s.d, w = s.w, xl = s.xl, xr = s.xr;
  const float p = (s.length - 2 * (d - 2 * w)) / static_cast<float>(s.coils), h = p / 2;
  const float theta = std::atan(h / (d - w)), c = (w / 2) / std::sin(theta);
  const float yh = w - d / 2;
  const Point pt = part_intersection(PART_LINE_AND_CIRCLE, {xr, -d + 2 * w, xl, -d + 2 * w - h, 0, yh, d / 2},
                                     {-d / 2, -d / 2}, pen);
  const float t = degrees_of(std::asin(std::min(std::fabs(pt.x) / (d / 2), 1.0f)));
  use_body_line_attrs();
  pen.arc(0, yh, d / 2, 0, 270 - t);
  pen.arc(0, yh, s.ri, 0, 270);
  pen.line(0, -d + 2 * w, xr, -d + 2 * w);
  pen.line(d / 2 - w, -d / 2 + w, d / 2, -d / 2 + w);
  float yl = 0;
  for (std::int32_t i = 0; i < s.coils; ++i) {
    const float yr = -d + 1.5f * w - static_cast<float>(i) * p;
    yl = yr - h;
    pen.arc(xr, yr, w / 2, -90, 90);
    pen.arc(xl, yl, w / 2, 90, 270);
    pen.line(xr, yr + w / 2, xl, yl + w / 2);
    pen.line(xr, yr - w / 2, xl, yl - w / 2);
    if (i + 1 < s.coils && p > w) {
      pen.line(xl + c, yl, xr, yr - p + w / 2);
      pen.line(xl, yl - w / 2, xr - c, yr - p);
    }
  }
  const float yb = yl + w / 2 - d / 2;
  pen.arc(0, yb, d / 2, 180, 450 - t);
  pen.arc(0, yb, s.ri, 180, 450);
  pen.line(0, yl - w / 2, xl, yl - w / 2);
  pen.line(-d / 2 + w, yb, -d / 2, yb);
}

void compression_side(Pen& pen, const SpringValues& s) {
  const float d = s.d, w = s.w, xl = s.xl, xr = s.xr;
  const std::int32_t active = s.coils - 2;
  const float p = (s.length - 2 * w) / static_cast<float>(active);
  const float theta = std::atan((p / 2) / (d - w)), c = (w / 2) / std::sin(theta);
  use_body_line_attrs();
  pen.arc(xl, -w / 2, w / 2, 90, 270);
  pen.arc(xr, -w, w / 2, -90, 90);
  pen.arc(xr, 0, w / 2, -90, 0);
  pen.line(xl, 0, d / 2, 0);
  pen.line(xl, -w, xr, -w / 2);
  const Point top =
      part_intersection(PART_TWO_LINES, {xl, -w, xr, -1.5f * w, xr, -w / 2, xl, -w - p / 2 + w / 2}, {0, 0}, pen);
  pen.line(xl, -w, top.x, top.y);
  float yr = 0;
  for (std::int32_t i = 1; i <= active; ++i) {
    yr = -w - static_cast<float>(i) * p;
    const float yl = yr + p / 2;
    pen.arc(xl, yl, w / 2, 90, 270);
    pen.arc(xr, yr, w / 2, -90, 90);
    pen.line(xr, yr + p + w / 2, xl, yl + w / 2);
    pen.line(xr, yr + p - w / 2, xl, yl - w / 2);
    pen.line(xl + c, yl, xr, yr + w / 2);
    if (i < active) {
      pen.line(xl, yl - w / 2, xr - c, yr);
    } else {
      const Point end =
          part_intersection(PART_TWO_LINES, {xl, yl - w / 2, xr, yr - w / 2, xr, yr + w / 2, xl, yr}, {0, 0}, pen);
      pen.line(xl, yl - w / 2, end.x, end.y);
    }
  }
  pen.arc(xl, yr - w / 2, w / 2, 90, 270);
  pen.arc(xr, yr - w, w / 2, 0, 90);
  pen.line(xl, yr - w, d / 2, yr - w);
  pen.line(xl, yr, xr, yr + w / 2);
  pen.line(xl, yr - w, xr, yr - w / 2);
}

}  // namespace

// ---- Grease fittings (entry) ------------------------------------------------------

void draw_grease_fitting() {
  const std::int32_t kind =
      DELCOM.library_kind >= STRAIGHT && DELCOM.library_kind <= HALF_RIGHT_ANGLE ? DELCOM.library_kind : STRAIGHT;
  const bool npt = DELCOM.library_subkind == 1, side = DELCOM.view == 2;
  const float w = npt ? 0.437f : 0.312f;
  Pen pen;
  std::int32_t m = 0;
  if (kind == STRAIGHT && !side) {
    if (pen.centre_cross(0.75f * w)) m = 2;
    use_head_line_attrs();
    draw_part_hexagon(pen.n, w);
    pen.circle(0, 0, 0.13f);
    pen.circle(0, 0, 0.03f);
  } else if (kind == STRAIGHT) {
    hex_across_corners(pen, w, [&] { pen.centre_line(0, 0.5f, 0, -0.37f); });
    head_profile(pen, w);
    grease_thread(pen, npt, false);
  } else if (!side) {
    const bool right_angle = kind == RIGHT_ANGLE;
    if (pen.centre_lines()) {
      use_centerline_attrs();
      pen.line(-0.75f * w, 0, (right_angle ? 1.25f : 1.5f) * w, 0);
      pen.line(0, -0.75f * w, 0, 0.75f * w);
    }
    top_hexagon(pen, w, npt, right_angle);
    use_head_line_attrs();
    if (right_angle) {
      if (npt)
        pen.arc(0, 0, 0.218f, 45, 315);
      else
        pen.arc(0, 0, 0.187f, 50.523f, 309.477f);
      angled_head(pen, false, 0, 0, -90, 0.3535f * w, 0);
    } else {
      pen.arc(0, 0, 0.2f, 38.682f, 321.318f);
      half_right_angle_head_top(pen);
    }
  } else if (kind == RIGHT_ANGLE) {
    hex_across_flats(pen, w, 0.625f, npt ? -0.375f : -0.312f);
    right_angle_body(pen, npt);
    angled_head(pen, true, 0.437f, npt ? -0.437f : -0.37f, -90, 0.3535f * w, 0.31f);
    grease_thread(pen, npt, true);
  } else {
    hex_across_flats(pen, w, 0.5f, -0.375f);
    half_right_angle_body(pen, npt);
    if (npt)
      angled_head(pen, true, 0.5f, -0.37f, -45, 0.0932f, 0.2388f);
    else
      angled_head(pen, true, 0.5f, -0.37f, -45, 0.0882f, 0.3952f);
    grease_thread(pen, npt, true);
  }
  // The dimensions are inches: in metric library sizes the part still
  // takes the inch factor.
  const float inch_scale =
      library_unit_factor(CMDSTA.metric_units, 0) / library_unit_factor(CMDSTA.metric_units, SYSMOD.library_metric);
  hand_over(pen, DELCOM.size, m, 0, inch_scale);
}

// ---- Retaining rings (entry) -------------------------------------------------------

bool external_ring_available(std::int32_t row) {
  return row >= FIRST_RING_ROW && row <= LAST_RING_ROW && ring_row(row).de > 0.0f;
}

void draw_retaining_ring(std::int32_t row) {
  const RingRow& r = ring_row(row);
  const bool external = DELCOM.library_kind == 2, side = DELCOM.view == 2;
  Pen pen;
  if (side && external)
    ring_side(pen, r.te, r.de / 2 + 0.75f * r.b, r.de / 2);
  else if (side)
    ring_side(pen, r.t, r.d / 2, r.d / 2 - 0.75f * r.big_b);
  else if (external)
    external_ring_top(pen, r);
  else
    internal_ring_top(pen, r);
  hand_over(pen, DELCOM.length, 0);
}

// ---- Springs (entry) -----------------------------------------------------------------

void draw_spring() {
  SpringValues s{};
  s.coils = DELCOM.form_ints[0];
  s.d = DELCOM.size;
  s.w = DELCOM.length;
  s.length = DELCOM.angle;
  s.xl = -s.d / 2 + s.w / 2;
  s.xr = s.d / 2 - s.w / 2;
  s.ri = s.d / 2 - s.w;
  const bool extension = DELCOM.library_kind == 2, side = DELCOM.view == 2;
  Pen pen;
  if (side) {
    const float below = extension ? s.length + 0.5f * s.d : s.length + 0.25f * s.d;
    pen.centre_line(0, 0.25f * s.d, 0, -below);
    if (extension)
      extension_side(pen, s);
    else
      compression_side(pen, s);
    hand_over(pen, DELCOM.form_reals[0], 0, -s.length);
  }
  std::int32_t m = 0;
  if (pen.centre_lines()) {
    use_centerline_attrs();
    pen.line(0, -0.75f * s.d, 0, 0.75f * s.d);
    pen.line(-0.75f * s.d, 0, 0.75f * s.d, 0);
    m = 2;
  }
  use_body_line_attrs();
  pen.circle(0, 0, s.d / 2);
  if (extension) {
    const float a = degrees_of(std::asin(std::min((s.w / 2) / s.ri, 1.0f)));
    pen.arc(0, 0, s.ri, a, 180 - a);
    pen.arc(0, 0, s.ri, 180 + a, 360 - a);
    pen.arc(s.xl, 0, s.w / 2, 90, 270);
    pen.arc(s.xr, 0, s.w / 2, -90, 90);
    pen.line(s.xl, s.w / 2, s.xr, s.w / 2);
    pen.line(s.xl, -s.w / 2, s.xr, -s.w / 2);
  } else {
    pen.circle(0, 0, s.ri);
  }
  hand_over(pen, DELCOM.form_reals[0], m);
}
