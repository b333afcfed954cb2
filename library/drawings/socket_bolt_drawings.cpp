// The socket bolt drawings: socket head cap, socket flat head (countersunk),
// socket button head (domed) and socket shoulder bolts. The hexagon socket
// shows in the top view as a hexagon 1.154 s across its corners (s the key
// size across its flats) and in the side view as hidden lines.
//
// Sections: socket head cap; flat head; button head; shoulder.
#include <cmath>
#include <initializer_list>

#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/drawings/bolt_drawings.h"

using namespace bolt_drawing;

namespace {

// A socket head seen from above, finished: its centre lines c each side of
// the origin, the socket of key size s, then the head's circles.
[[noreturn]] void socket_head_top_view(std::int32_t& n, float c, float s, std::initializer_list<float> radii) {
  const bool lines = top_centre_lines(n, c);
  socket_top(n, s);
  for (const float r : radii) circle(n, r);
  finish_top_view(n, lines);
}

}  // namespace

// ---- Socket head cap --------------------------------------------------------------

void draw_socket_head_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], pitch = p[1], s = p[2], TL = p[3];
  const float a = 0.75f * D, b = 0.7f * D;  // the head's radius and its top's
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) socket_head_top_view(n, a, s, {a, b});
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float c = 0.96f * D;  // the head is D high
  line(n, x - a, y, x + a, y);
  line(n, x - a, y, x - a, y + c);
  line(n, x + a, y, x + a, y + c);
  line(n, x - b, y + D, x + b, y + D);
  line(n, x - a, y + c, x - b, y + D);
  line(n, x + b, y + D, x + a, y + c);
  line(n, x - a, y + c, x + a, y + c);
  side_centre_line(n, y - L - D / 2.0f, y + D + D / 2.0f);
  use_light_dash_line_attrs();
  draw_hex_socket_side_view(n, s, D);
  finish_side_view(n, pitch - L);
}

// ---- Flat head ----------------------------------------------------------------------

// The origin is the centre of the head's flat top face; the cone goes down
// and the length counts from the top face.
void draw_socket_flat_head_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], A = p[1], pitch = p[2], s = p[3], TL = p[4];
  const float r = A / 2.0f;
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) socket_head_top_view(n, 0.75f * A, s, {r});
  const float h = 0.86f * (r - D / 2.0f);  // the cone's height
  use_head_line_attrs();
  line(n, x - r, y, x + r, y);
  line(n, x - r, y, x - D / 2.0f, y - h);
  line(n, x + r, y, x + D / 2.0f, y - h);
  line(n, x - D / 2.0f, y - h, x + D / 2.0f, y - h);
  side_centre_line(n, y - L - D / 2.0f, y + D / 2.0f);
  use_light_dash_line_attrs();
  draw_hex_socket_side_view(n, s, 0.0f);
  // The shank from the foot of the cone down to y0 - L.
  DELCOM.length = L - h;
  shank(n, D, pitch, TL, -h);
  DELCOM.length = L;
  finish_side_view(n, pitch - L + h);
}

// ---- Button head --------------------------------------------------------------------

ButtonHeadDome button_head_dome(float D, float A, float H, float p) {
  ButtonHeadDome d{};
  d.radius = 0.55f * A;
  d.centre_drop = d.radius - 1.2f * H;
  const float sine_alpha = (D / 2.0f - p) / (d.radius - 0.2f * H);
  const float sine_beta = d.centre_drop / d.radius;
  d.defined = std::isfinite(sine_alpha) && std::isfinite(sine_beta) && std::fabs(sine_alpha) <= 1.0f &&
              std::fabs(sine_beta) <= 1.0f;
  if (d.defined) {
    d.alpha = std::asin(sine_alpha);
    d.beta = std::asin(sine_beta);
  }
  return d;
}

void draw_socket_button_head_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], A = p[1], H = p[2], pitch = p[3], TL = p[4], s = p[5];
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) socket_head_top_view(n, 0.75f * A, s, {A / 2.0f});
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float b = 0.544f * D;
  line(n, x - 0.51f * A, y, x + 0.51f * A, y);
  line(n, x - b + pitch, y + H, x + b - pitch, y + H);
  side_centre_line(n, y - L - D / 2.0f, y + H + D / 2.0f);
  use_light_dash_line_attrs();
  draw_hex_socket_side_view(n, s, H);
  use_head_line_attrs();
  // The definition refuses a head whose dome is not defined; drawn anyway
  // it would have no arcs.
  const ButtonHeadDome dome = button_head_dome(D, A, H, pitch);
  if (dome.defined) {
    const float quarter = 90.0f * CMDSTA.deg_to_rad, half = 180.0f * CMDSTA.deg_to_rad;
    const float cy = y - dome.centre_drop;
    add_part_arc(n, x, cy, dome.radius, quarter + dome.alpha, half - dome.beta);
    add_part_arc(n, x, cy, dome.radius, dome.beta, quarter - dome.alpha);
  }
  finish_side_view(n, pitch - L);
}

// ---- Shoulder -----------------------------------------------------------------------

// The shoulder (diameter D, the working length long) lies between the head
// and the threaded end (diameter d, T long), which is threaded whole.
void draw_socket_shoulder_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], A = p[1], H = p[2], T = p[3], d = p[4], s = p[5], pitch = p[6];
  const float r = A / 2.0f, q = 0.45f * A, e = D / 2.0f;
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) socket_head_top_view(n, 0.75f * A, s, {r, q});
  // The undercut below the head: 0.1 inch deep, its sides 0.02 inch in.
  const float u = row_units(0.1f), k = row_units(0.02f);
  use_head_line_attrs();
  const float f = 0.95f * H;
  line(n, x - r, y, x + r, y);
  line(n, x - r, y, x - r, y + f);
  line(n, x + r, y, x + r, y + f);
  line(n, x - q, y + H, x + q, y + H);
  line(n, x - q, y + H, x - r, y + f);
  line(n, x + q, y + H, x + r, y + f);
  use_body_line_attrs();
  line(n, x - r, y + f, x + r, y + f);
  line(n, x - e, y - L, x + e, y - L);
  line(n, x - e, y - L, x - e, y - u);
  line(n, x + e, y - L, x + e, y - u);
  side_centre_line(n, y + H + e, y - L - T - e);
  use_body_line_attrs();
  line(n, x - e, y - u, x + e, y - u);
  line(n, x - e + k, y - u, x - e + k, y);
  line(n, x + e - k, y - u, x + e - k, y);
  use_light_dash_line_attrs();
  draw_hex_socket_side_view(n, s, H);
  // The threaded end from y0 - L down over T.
  DELCOM.length = T;
  shank(n, d, pitch, T, -L);
  DELCOM.length = L;
  finish_side_view(n, pitch - (T + L));
}
