// The shaded-image renderer's rasterising and lighting: moves, turns and
// zooms of the model, projection to the screen, the four display modes and
// the scan conversion of triangles into the 8-bit image with its depth
// buffer.
//
// Sections: transforms and projection; lighting; scan conversion; the
// display modes.
#include <algorithm>
#include <cmath>
#include <new>

#include "shell/shade/shade_state.h"

namespace {

// Turns, pans and zooms the stored model and draws it into an 8-bit image. A frame starts in
// render_mode, which projects the points and then either draws plain grid lines or, in modes 2 to
// 4, sends each object's cells through walk_cells to fill_shade_triangle, where a depth buffer
// decides what shows. Everything works on the one state that shade_state returns, so a transform
// changes the points themselves and shows at the next render. The scale from map_shade_screen and
// the ramp size must be set before a shaded frame.
ShadeState& st() { return shade_state(); }

// Coordinates beyond this are far outside any image: pixels are computed
// from values held inside it, so that no conversion overflows.
constexpr float PIXEL_LIMIT = 1.0e7f;

}  // namespace

// Rounds by adding a half and cutting off the fraction, so 2.5 gives 3. The cut goes toward zero,
// so -1.2 gives 0. The first test is negated because NaN fails every comparison and must not reach
// the cast.
std::int32_t shade_pixel(float v) {
  if (!(v > -PIXEL_LIMIT)) v = -PIXEL_LIMIT;  // also NaN
  if (v > PIXEL_LIMIT) v = PIXEL_LIMIT;
  return static_cast<std::int32_t>(v + 0.5f);
}

// ---- Transforms and projection

namespace {

void turn(float& a, float& b, float c, float s, bool sign_first) {
  // sign_first: a' = a c - b s, b' = a s + b c
  const float x = a, y = b;
  if (sign_first) {
    a = x * c - y * s;
    b = x * s + y * c;
  } else {
    a = x * c + y * s;
    b = y * c - x * s;
  }
}

// All three cases are right-handed turns. Axis 2 needs the opposite signs because its pair is
// passed as (x, z): with c = 0 and s = 1 the vector (0, 0, 1) becomes (1, 0, 0). Another axis
// number leaves the vector alone.
void turn_vector(float* v, float c, float s, std::int32_t axis) {
  switch (axis) {
    case 1: turn(v[1], v[2], c, s, true); break;
    case 2: turn(v[0], v[2], c, s, false); break;
    case 3: turn(v[0], v[1], c, s, true); break;
    default: break;
  }
}

}  // namespace

// Turns by radians about the origin, so the centre has to turn too to keep its place in the model.
// Normals follow for the lighting and culling; the lights stay, so the shading changes with the
// turn.
void rotate_shade_model(float angle, std::int32_t axis) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (ShadeObject& o : st().objects) {
    for (std::size_t p = 0; p + 2 < o.points.size(); p += 3) turn_vector(&o.points[p], c, s, axis);
    for (std::size_t p = 0; p + 2 < o.normals.size(); p += 3) turn_vector(&o.normals[p], c, s, axis);
  }
  turn_vector(st().centre.data(), c, s, axis);
  for (auto& v : st().triad) turn_vector(v.data(), c, s, axis);
}

// Moves the points by a share of the extent: 0.1 with an extent of 20 adds 2 units. The centre
// must stay, because the parallel projections subtract it and would cancel the shift if it moved
// too.
void pan_shade_model(float fraction, std::int32_t axis) {
  if (axis < 1 || axis > 3) return;
  const float d = fraction * st().extent;
  for (ShadeObject& o : st().objects)
    for (std::size_t p = static_cast<std::size_t>(axis - 1); p < o.points.size(); p += 3) o.points[p] += d;
}

// Scales about the centre by 1 + factor: 0.25 enlarges to 1.25 times and -0.2 then restores the
// size. The extent follows, so a pan keeps moving the model by the same share of its size.
void zoom_shade_model(float factor) {
  const float k = 1.0f + factor;
  const auto& c = st().centre;
  for (ShadeObject& o : st().objects)
    for (std::size_t p = 0; p + 2 < o.points.size(); p += 3)
      for (std::size_t a = 0; a < 3; ++a) o.points[p + a] = c[a] + k * (o.points[p + a] - c[a]);
  st().extent *= k;
}

// Takes the range from the bounds stored at set-up, not from the current points, so an earlier
// zoom stays visible. It also sizes the screen arrays, two floats per point, and can throw
// std::bad_alloc, which its callers catch.
void map_shade_screen() {
  ShadeState& s = st();
  const float xr = s.maximum[0] - s.minimum[0], yr = s.maximum[1] - s.minimum[1];
  s.extent = xr >= yr ? xr : yr;
  // A model without x and y range (a point, or a line seen end on) is
  // shown at the scale of a unit model instead of dividing by zero.
  if (!(s.extent > 1e-20f)) s.extent = 1.0f;
  const ShadeViewport v = shade_viewport();
  const auto m = static_cast<float>(v.height < v.width ? v.height : v.width);
  // The larger range fills 70 percent of the shorter viewport side: an extent of 20 in 640 by 480
  // gives 0.7 * 480 / 20 = 16.8 pixels per unit.
  s.scale = 0.7f * m / s.extent;
  s.half_width = static_cast<float>(v.width) * 0.5f;
  s.half_height = static_cast<float>(v.height) * 0.5f;
  for (ShadeObject& o : s.objects) o.screen.assign(o.points.size() / 3 * 2, 0.0f);
}

void project_shade_points() {
  ShadeState& s = st();
  const auto [cx, cy, cz] = s.centre;
  const auto [ex, ey, ez] = s.settings.eye;
  const bool perspective = s.settings.projection == 1;
  // An eye on the image plane (z 0) sees the oblique projection straight on.
  const bool oblique = !perspective && (ex != 0.0f || ey != 0.0f) && ez != 0.0f;
  for (ShadeObject& o : s.objects) {
    o.screen.resize(o.points.size() / 3 * 2);
    for (std::size_t p = 0, q = 0; p + 2 < o.points.size(); p += 3, q += 2) {
      const float x = o.points[p], y = o.points[p + 1], z = o.points[p + 2];
      float sx, sy;
      if (perspective) {
        // A point level with the eye would divide by zero: it is taken a
        // hair nearer the viewer.
        float d = ez - z;
        if (std::fabs(d) < 1e-6f) d = d < 0.0f ? -1e-6f : 1e-6f;
        // Follows the ray from the eye through the point to the plane z = 0. With the eye at (0,
        // 0, 100), a point at x = 10, z = 50 has k = 1 and lands at 10 - 1 * (0 - 10) = 20 units.
        const float k = z / d;
        sx = (x - k * (ex - x)) * s.scale + s.half_width;
        sy = (y - k * (ey - y)) * s.scale + s.half_height;
      } else if (oblique) {
        // Depth slides the point sideways by ex / ez per unit: with ex = 50 and ez = 100, a point
        // 10 units in front of the centre moves 5 units left.
        sx = ((x - cx) - (z - cz) * ex / ez) * s.scale + s.half_width;
        sy = ((y - cy) - (z - cz) * ey / ez) * s.scale + s.half_height;
      } else {
        sx = (x - cx) * s.scale + s.half_width;
        sy = (y - cy) * s.scale + s.half_height;
      }
      o.screen[q] = sx;
      o.screen[q + 1] = sy;
    }
  }
}

// ---- Lighting

float shade_power(float base, float exponent) {
  // pow returns NaN for a negative base with a fractional exponent, so -0.5 to the power 2.5
  // counts as 0, while -0.5 squared passes as 0.25.
  if (base < 0.0f && std::trunc(exponent) != exponent) return 0.0f;
  const float v = std::pow(base, exponent);
  return std::isfinite(v) ? v : 0.0f;
}

namespace {

float top_of_ramp() { return static_cast<float>(st().ramp_size - 1); }

// A zero vector stays zero, so a collapsed triangle or a light exactly on the vertex gives a dot
// product of 0 instead of a division by zero.
void unit(float* v) {
  const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n != 0.0f)
    for (int a = 0; a < 3; ++a) v[a] /= n;
}

}  // namespace

// Returns one ramp position per vertex, from 0 to the top of the ramp. An ambient part of 0.6 *
// 0.5 plus a type 2 part of 0.6 * 0.4 * 0.577 makes about 0.44, or position 44 when the top is
// 100.
std::vector<float> light_vertices(const ShadeObject& o) {
  const ShadeSettings& s = st().settings;
  std::vector<float> out(o.points.size() / 3, 0.0f);
  for (std::size_t v = 0; v < out.size(); ++v) {
    const float* n = &o.normals[3 * v];
    const float* p = &o.points[3 * v];
    float sum = 0.0f;
    for (const ShadeLight& l : st().lights) {
      if (l.status != 1) continue;
      if (l.type == 1 && s.reflection >= 1) {
        sum += s.ambient * l.intensity;
      } else if ((l.type == 2 || l.type == 3) && s.reflection >= 2) {
        float d[3] = {l.x, l.y, l.z};
        if (l.type == 3)
          for (int a = 0; a < 3; ++a) d[a] -= p[a];
        unit(d);
        float c = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
        // A type 2 vector runs the way the light travels, so a surface is lit where its normal
        // points against it. A type 3 vector already runs from vertex to light.
        if (l.type == 2) c = -c;
        float value = s.diffuse * l.intensity * c;
        if (s.reflection == 3) value += shade_power(2.0f * c * n[2] + d[2], s.exponent) * l.intensity * s.specular;
        if (value > 0.0f) sum += value;
      }
    }
    out[v] = sum > 1.0f ? top_of_ramp() : sum * top_of_ramp();
    // The negated test also turns a NaN sum into 0.
    if (!(out[v] >= 0.0f)) out[v] = 0.0f;
  }
  return out;
}

// Gives one ramp position per triangle from the normal of its own plane. walk_cells reads the
// result with the same index formula, (j * cells_u + i) * 2 + t.
std::vector<std::uint8_t> light_triangles(const ShadeObject& o) {
  const ShadeSettings& s = st().settings;
  const std::int32_t cells_u = o.per_row - 1, cells_v = o.rows - 1;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(cells_u, 0) * std::max(cells_v, 0) * 2), 0);
  const float top = top_of_ramp();
  const auto point = [&](std::int32_t j, std::int32_t i) {
    return &o.points[3 * static_cast<std::size_t>(j * o.per_row + i)];
  };
  for (std::int32_t j = 0; j < cells_v; ++j)
    for (std::int32_t i = 0; i < cells_u; ++i)
      for (int t = 0; t < 2; ++t) {
        const float* a = point(j, i);
        const float* b = point(j + 1, i);
        const float* c = point(j, i + 1);
        const float* d = point(j + 1, i + 1);
        // The second triangle runs c, a, d so that both go round the cell in the same sense. In
        // the order a, c, d its normal would point to the other side.
        const float* p1 = t == 0 ? a : c;
        const float* p2 = t == 0 ? b : a;
        const float* p3 = d;
        const float u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const float w[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
        float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        unit(n);
        float sum = 0.0f;
        for (const ShadeLight& l : st().lights) {
          if (l.status != 1) continue;
          float value = 0.0f;
          if (l.type == 1 && s.reflection >= 1) {
            value = std::trunc(s.ambient * l.intensity * top + 0.5f);
          } else if ((l.type == 2 || l.type == 3) && s.reflection >= 2) {
            float d3[3] = {l.x, l.y, l.z};
            if (l.type == 3)
              for (int k = 0; k < 3; ++k) d3[k] -= (p1[k] + p2[k] + p3[k]) * 0.33333334f;
            unit(d3);
            const float dot = n[0] * d3[0] + n[1] * d3[1] + n[2] * d3[2];
            float v = dot * s.diffuse * l.intensity * top;
            if (s.reflection == 3) v += shade_power(2.0f * dot * n[2] - d3[2], s.exponent) * s.specular * l.intensity;
            value = v > 0.0f ? std::trunc(v + 0.5f) : 0.0f;
          }
          if (value > 0.0f) sum += value;
        }
        sum = std::min(sum, top);
        out[static_cast<std::size_t>((j * cells_u + i) * 2 + t)] = static_cast<std::uint8_t>(std::max(sum, 0.0f));
      }
  return out;
}

// ---- Scan conversion

bool edge_span_on_row(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb, std::int32_t e,
                      std::int32_t& first, std::int32_t& last) {
  if (e < std::min(ya, yb) || e > std::max(ya, yb)) return false;
  if (ya == yb) {
    first = std::min(xa, xb);
    last = std::max(xa, xb);
    return true;
  }
  const std::int64_t dx = std::int64_t{xb} - xa, dy = std::int64_t{yb} - ya;
  // A steep edge covers one column per row. The product is 64-bit because coordinates may reach
  // 1.0e7.
  if (std::llabs(dx) < std::llabs(dy)) {
    first = last = static_cast<std::int32_t>(xa + (std::int64_t{e} - ya) * dx / dy);
    return true;
  }
  const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  // A shallow edge covers the run between its crossings just above and just below the row. From
  // (0, 0) to (10, 2), row 1 gives 7.45 and 2.5, so columns 2 to 7. End rows can reach past the
  // end points: row 0 starts at -2.
  const auto a = static_cast<std::int32_t>(static_cast<float>(xa) +
                                           fx * (static_cast<float>(e) + 0.49f - static_cast<float>(ya)) / fy);
  const auto b = static_cast<std::int32_t>(static_cast<float>(xa) +
                                           fx * (static_cast<float>(e) - 0.5f - static_cast<float>(ya)) / fy);
  first = std::min(a, b);
  last = std::max(a, b);
  return true;
}

namespace {

// One side of a triangle: a chain of one or two segments from the bottom
// vertex up to the top vertex.
struct Side {
  std::array<std::int32_t, 3> vertex{};
  std::int32_t count = 2;  // vertices in the chain
  // The chain's segment on row r (the following one from the row where a
  // segment reaches its end).
  std::int32_t segment(const ShadeTriangle& t, std::int32_t r) const {
    // The upper segment takes over on the middle vertex's own row. If that is also the top row,
    // the segment has no rows and at() returns the middle vertex's value, so a flat top is spanned
    // in full.
    if (count == 3 && r >= t.y[static_cast<std::size_t>(vertex[1])]) return 1;
    return 0;
  }
  float at(const ShadeTriangle& t, std::int32_t r, const std::array<float, 3>& value) const {
    const std::int32_t k = segment(t, r);
    const auto a = static_cast<std::size_t>(vertex[static_cast<std::size_t>(k)]);
    const auto b = static_cast<std::size_t>(vertex[static_cast<std::size_t>(k + 1)]);
    const std::int32_t rows = t.y[b] - t.y[a];
    if (rows == 0) return value[a];
    return value[a] + (value[b] - value[a]) / static_cast<float>(rows) * static_cast<float>(r - t.y[a]);
  }
  // Whether the side on row r is the diagonal from vertex 0 to vertex 2.
  bool diagonal(const ShadeTriangle& t, std::int32_t r) const {
    const std::int32_t k = segment(t, r);
    const std::int32_t a = vertex[static_cast<std::size_t>(k)], b = vertex[static_cast<std::size_t>(k + 1)];
    return (a == 0 && b == 2) || (a == 2 && b == 0);
  }
};

// Angle of an edge leaving the bottom vertex, where larger means further left: toward (-1, 1) it
// is 2.36, toward (1, 1) it is 0.79. atan alone would make the first one negative.
float angle_of(const ShadeTriangle& t, std::size_t from, std::size_t to) {
  const std::int32_t dx = t.x[to] - t.x[from], dy = t.y[to] - t.y[from];
  if (dx == 0) return 1.5707963f;
  float a = std::atan(static_cast<float>(dy) / static_cast<float>(dx));
  if (a < 0.0f) a += 3.1415926f;
  return a;
}

struct Canvas {
  ShadeState& s;
  bool inside(std::int32_t c, std::int32_t r) const { return c >= 0 && c < s.width && r >= 0 && r < s.height; }
  // Writes the pixel when it is inside and nearer than what is stored.
  bool put(std::int32_t c, std::int32_t r, float depth, std::uint8_t colour) const {
    if (!inside(c, r)) return false;
    const auto k = static_cast<std::size_t>(r) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(c);
    // Larger depth is nearer. The test is strict, so at equal depth the first writer keeps the
    // pixel; the hidden-line rows rely on this for outlines they have already drawn.
    if (!(depth > s.depth[k])) return false;
    s.depth[k] = depth;
    s.image[k] = colour;
    return true;
  }
};

bool on_edge(const ShadeTriangle& t, std::size_t a, std::size_t b, std::int32_t row, std::int32_t column) {
  std::int32_t first = 0, last = 0;
  return edge_span_on_row(t.x[a], t.y[a], t.x[b], t.y[b], row, first, last) && column >= first && column <= last;
}

}  // namespace

// Draws from the lowest row up. Kind 2 outlines a background-coloured inside that hides what lies
// behind, kind 3 fills with one colour and kind 4 blends intensities. Vertices 0 and 2 must be the
// ends of the cell's diagonal, which stays undrawn unless the triangle is degenerate.
void fill_shade_triangle(std::int32_t kind, const ShadeTriangle& t, std::span<const std::uint8_t> ramp) {
  ShadeState& s = st();
  const Canvas canvas{s};
  const auto same = [&](std::size_t a, std::size_t b) { return t.x[a] == t.x[b] && t.y[a] == t.y[b]; };
  if (same(0, 1) || same(1, 2) || same(0, 2)) return;
  const std::int32_t dark = s.dark;
  const std::uint8_t outline = ramp.empty() ? 0 : ramp[static_cast<std::size_t>(dark >= 1 ? dark - 1 : 0)];
  const auto colour_of_intensity = [&](float v) -> std::uint8_t {
    if (ramp.empty()) return 0;
    const auto k = static_cast<std::int32_t>(std::trunc(v + 0.5f));
    return ramp[static_cast<std::size_t>(std::clamp(k, 0, static_cast<std::int32_t>(ramp.size()) - 1))];
  };
  std::size_t b = 0, top = 0;
  for (std::size_t k = 1; k < 3; ++k) {
    if (t.y[k] < t.y[b])
      b = k;
    else if (t.y[k] > t.y[top])
      top = k;
  }
  if (t.y[0] == t.y[1] && t.y[1] == t.y[2]) {
    std::size_t v = 0;
    if (!(t.z[0] >= t.z[1] && t.z[0] >= t.z[2])) v = t.z[1] >= t.z[2] ? 1 : 2;
    const std::uint8_t colour = kind == 4 ? colour_of_intensity(t.intensity[0]) : kind == 3 ? t.colour : outline;
    (void)canvas.put(t.x[0], t.y[0], t.z[v], colour);
    return;
  }
  // The vertex numbers add up to 3, so bottom 0 and top 2 leave 1. This needs b and top to differ,
  // which the return for single-row triangles ensures.
  const std::size_t m = 3 - b - top;
  const auto fx = [&](std::size_t k) { return static_cast<float>(t.x[k]); };
  const auto fy = [&](std::size_t k) { return static_cast<float>(t.y[k]); };
  // Twice the signed area, the divisor of the depth slope per column. Depths 0, 1, 0 at (0, 0),
  // (1, 0), (0, 1) give area 1 and slope 1; vertices on one line get slope 0.
  const float area = fx(2) * (fy(0) - fy(1)) + fx(0) * (fy(1) - fy(2)) + fx(1) * (fy(2) - fy(0));
  const float dzdx = std::fabs(area) < 1e-7f
                         ? 0.0f
                         : -((t.z[0] - t.z[1]) * fy(2) + (t.z[2] - t.z[0]) * fy(1) + (t.z[1] - t.z[2]) * fy(0)) / area;
  Side left, right;
  const auto bi = static_cast<std::int32_t>(b), mi = static_cast<std::int32_t>(m), ti = static_cast<std::int32_t>(top);
  if (t.y[b] == t.y[m]) {
    const bool bottom_left = t.x[b] <= t.x[m];
    left = {{bottom_left ? bi : mi, ti, 0}, 2};
    right = {{bottom_left ? mi : bi, ti, 0}, 2};
  } else {
    const float to_middle = angle_of(t, b, m), to_top = angle_of(t, b, top);
    const Side direct{{bi, ti, 0}, 2}, bent{{bi, mi, ti}, 3};
    if (to_middle > to_top) {
      left = bent;
      right = direct;
    } else {
      left = direct;
      right = bent;
    }
  }
  std::array<float, 3> columns{fx(0), fx(1), fx(2)};
  const std::int32_t bottom_row = t.y[b], top_row = t.y[top];
  // The bottom or top run lies along the diagonal when vertices 0 and 2 share that row.
  const bool bottom_diagonal = t.y[0] == t.y[2] && t.y[0] == bottom_row;
  const bool top_diagonal = t.y[0] == t.y[2] && t.y[0] == top_row;
  std::int32_t prev_left = t.x[static_cast<std::size_t>(left.vertex[0])];
  std::int32_t prev_right = t.x[static_cast<std::size_t>(right.vertex[0])];
  // Rows above the image are never drawn; in the shaded modes the rows
  // below it are not visited either (a hidden-line row needs the one below).
  const std::int32_t first_row = kind == 2 ? bottom_row : std::max(bottom_row, 0);
  const std::int32_t last_row = std::min(top_row, s.height - 1);
  for (std::int32_t r = first_row; r <= last_row; ++r) {
    const float lx = left.at(t, r, columns), rx = right.at(t, r, columns);
    const std::int32_t l = shade_pixel(lx), rr = shade_pixel(rx);
    const float depth0 = left.at(t, r, t.z);
    const auto depth_at = [&](std::int32_t c) { return depth0 + dzdx * static_cast<float>(c - l); };
    if (kind == 2) {
      const bool left_diag = left.diagonal(t, r) && !t.degenerate;
      const bool right_diag = right.diagonal(t, r) && !t.degenerate;
      std::int32_t pl = prev_left, pr = prev_right;
      // When the left end moves right from 7 to 10, the edge also covers 8 and 9, so columns 10, 9
      // and 8 are painted before the span is filled. The fill then meets equal depths there and
      // leaves them alone. A move to the left is marked inside the loop instead.
      if (l > pl) {
        if (!left_diag)
          for (std::int32_t c = l; c > pl; --c) (void)canvas.put(c, r, depth_at(c), outline);
      } else if (l == pl) {
        ++pl;
      }
      if (rr > pr) ++pr;
      for (std::int32_t c = std::max(l, -1); c <= std::min(rr, s.width); ++c) {
        bool edge = false;
        if (c < pl && !left_diag) edge = true;
        if (!edge && (c >= pr || c == rr) && !right_diag) edge = true;
        if (!edge && r == bottom_row && !(bottom_diagonal && !t.degenerate)) edge = true;
        if (!edge && r == top_row && !(top_diagonal && !t.degenerate)) edge = true;
        (void)canvas.put(c, r, depth_at(c), edge ? outline : SHADE_BACKGROUND);
      }
      if (rr < prev_right && !right_diag)
        for (std::int32_t c = rr + 1; c <= prev_right - 1; ++c) (void)canvas.put(c, r, depth_at(c), outline);
      prev_left = l;
      prev_right = rr;
      continue;
    }
    float intensity = 0.0f, step = 0.0f;
    if (kind == 4) {
      const float li = left.at(t, r, t.intensity), ri = right.at(t, r, t.intensity);
      intensity = li;
      // Change per column: 20 at column 10 and 40 at column 20 give 2.
      step = lx != rx ? (li - ri) / (lx - rx) : 0.0f;
    }
    // Only columns inside the image are visited; the intensity and depth
    // planes start at the span's left end all the same.
    const std::int32_t first = std::max(l, 0), last = std::min(rr, s.width - 1);
    for (std::int32_t c = first; c <= last; ++c) {
      std::uint8_t colour = kind == 4 ? colour_of_intensity(intensity + step * static_cast<float>(c - l)) : t.colour;
      // Edge 0 to 2 is the diagonal, not a grid line, so it counts only when the cell has
      // collapsed onto it.
      if (s.settings.show_edges != 0 &&
          (on_edge(t, 0, 1, r, c) || on_edge(t, 1, 2, r, c) || (t.degenerate && on_edge(t, 0, 2, r, c))))
        colour = s.settings.edge_colour;
      (void)canvas.put(c, r, depth_at(c), colour);
    }
  }
}

// ---- The display modes

namespace {

// The depths must be cleared with the pixels, or the last frame's nearer surfaces would block the
// new ones.
void clear_shade_image() {
  std::fill(st().image.begin(), st().image.end(), SHADE_BACKGROUND);
  std::fill(st().depth.begin(), st().depth.end(), EMPTY_DEPTH);
}

// A grid line of the wireframe between two screen points, into the image.
void draw_image_line(float ax, float ay, float bx, float by, std::uint8_t colour) {
  ShadeState& s = st();
  std::int32_t x0 = shade_pixel(ax), y0 = shade_pixel(ay);
  const std::int32_t x1 = shade_pixel(bx), y1 = shade_pixel(by);
  // Keeping dy negative lets one error term serve both axes. From (0, 0) to (3, 1) it starts at 2
  // and the walk visits (0, 0), (1, 0), (2, 1), (3, 1).
  const std::int64_t dx = std::llabs(std::int64_t{x1} - x0), dy = -std::llabs(std::int64_t{y1} - y0);
  // Lines far outside the image are not walked pixel by pixel.
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= s.width && x1 >= s.width) ||
      (y0 >= s.height && y1 >= s.height) || dx > 4 * (s.width + s.height) || -dy > 4 * (s.width + s.height))
    return;
  const std::int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  std::int64_t err = dx + dy;
  for (;;) {
    if (x0 >= 0 && x0 < s.width && y0 >= 0 && y0 < s.height)
      s.image[static_cast<std::size_t>(y0) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x0)] = colour;
    if (x0 == x1 && y0 == y1) break;
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// An empty span means no ramp: the filled modes then use index 0 and the wireframe 255. The span
// points into the state and is invalid once the ramps are rebuilt.
std::span<const std::uint8_t> ramp_of(const ShadeObject& o) {
  if (o.colour_index < 0 || static_cast<std::size_t>(o.colour_index) >= st().ramps.size()) return {};
  return st().ramps[static_cast<std::size_t>(o.colour_index)];
}

std::int32_t wireframe() {
  clear_shade_image();
  for (const ShadeObject& o : st().objects) {
    const auto ramp = ramp_of(o);
    const std::uint8_t colour = ramp.empty() ? 255
                                             : ramp[static_cast<std::size_t>(std::min<std::int32_t>(
                                                   st().dark + 1, static_cast<std::int32_t>(ramp.size()) - 1))];
    const auto sp = [&](std::int32_t j, std::int32_t i) {
      return &o.screen[2 * static_cast<std::size_t>(j * o.per_row + i)];
    };
    for (std::int32_t j = 0; j < o.rows; ++j)
      for (std::int32_t i = 0; i + 1 < o.per_row; ++i)
        draw_image_line(sp(j, i)[0], sp(j, i)[1], sp(j, i + 1)[0], sp(j, i + 1)[1], colour);
    for (std::int32_t i = 0; i < o.per_row; ++i)
      for (std::int32_t j = 0; j + 1 < o.rows; ++j)
        draw_image_line(sp(j, i)[0], sp(j, i)[1], sp(j + 1, i)[0], sp(j + 1, i)[1], colour);
  }
  blit_shade_image();
  if (st().settings.axes == 1) draw_axis_triad();
  return 1;
}

// The cell walk of modes 2 to 4 over one object.
void walk_cells(std::int32_t kind, const ShadeObject& o, const std::vector<float>& intensities,
                const std::vector<std::uint8_t>& shades) {
  ShadeState& s = st();
  const auto ramp = ramp_of(o);
  const std::int32_t cells_u = o.per_row - 1;
  const auto index = [&](std::int32_t j, std::int32_t i) { return static_cast<std::size_t>(j * o.per_row + i); };
  for (std::int32_t j = 0; j + 1 < o.rows; ++j) {
    std::int32_t box[4] = {0, 0, 0, 0};  // min column, max column, min row, max row
    bool boxed = false;
    for (std::int32_t i = 0; i < cells_u; ++i) {
      const std::size_t corner[4] = {index(j, i), index(j + 1, i), index(j, i + 1), index(j + 1, i + 1)};
      // All four corner normals must face away from the viewer, so cells on the model's outline
      // are still drawn.
      if (s.settings.culling == 1 &&
          std::all_of(std::begin(corner), std::end(corner), [&](std::size_t k) { return o.normals[3 * k + 2] < 0.0f; }))
        continue;
      std::int32_t px[4], py[4];
      for (int k = 0; k < 4; ++k) {
        px[k] = shade_pixel(o.screen[2 * corner[k]]);
        py[k] = shade_pixel(o.screen[2 * corner[k] + 1]);
      }
      const auto same = [&](int a, int b) { return px[a] == px[b] && py[a] == py[b]; };
      // A = 0, B = 1, C = 2, D = 3.
      const bool degenerate =
          (kind == 2 || s.settings.show_edges != 0) && (same(0, 1) || same(1, 3) || same(3, 2) || same(2, 0));
      // Both triangles run from A to D through B or C, which puts the diagonal at vertices 0 and 2
      // as the fill requires. When A and B share a pixel, the first draws nothing and the second's
      // diagonal is the real edge from B to D, hence the degenerate mark.
      for (int tri = 0; tri < 2; ++tri) {
        const int v[3] = {0, tri == 0 ? 1 : 2, 3};
        ShadeTriangle t;
        t.degenerate = degenerate;
        for (int k = 0; k < 3; ++k) {
          t.x[static_cast<std::size_t>(k)] = px[v[k]];
          t.y[static_cast<std::size_t>(k)] = py[v[k]];
          t.z[static_cast<std::size_t>(k)] = o.points[3 * corner[v[k]] + 2];
          if (kind == 4) t.intensity[static_cast<std::size_t>(k)] = intensities[corner[v[k]]];
        }
        if (kind == 3) {
          const std::uint8_t shade = shades[static_cast<std::size_t>((j * cells_u + i) * 2 + tri)];
          t.colour = ramp.empty() ? 0 : ramp[std::min<std::size_t>(shade, ramp.size() - 1)];
        }
        const auto all = [&](auto pred) { return pred(0) && pred(1) && pred(2); };
        if (all([&](int k) { return t.x[static_cast<std::size_t>(k)] < 0; }) ||
            all([&](int k) { return t.y[static_cast<std::size_t>(k)] < 0; }) ||
            all([&](int k) { return t.x[static_cast<std::size_t>(k)] > s.width; }) ||
            all([&](int k) { return t.y[static_cast<std::size_t>(k)] > s.height; }))
          continue;
        fill_shade_triangle(kind, t, ramp);
      }
      // The first drawn cell seeds the box; starting from the zeros would pull in column 0 and row
      // 0.
      if (!boxed) {
        box[0] = box[1] = px[0];
        box[2] = box[3] = py[0];
        boxed = true;
      }
      for (int k = 0; k < 4; ++k) {
        box[0] = std::min(box[0], px[k]);
        box[1] = std::max(box[1], px[k]);
        box[2] = std::min(box[2], py[k]);
        box[3] = std::max(box[3], py[k]);
      }
    }
    if (s.settings.watch_repaint == 1 && boxed && box[0] <= s.width && box[1] >= 0 && box[2] <= s.height && box[3] >= 0)
      blit_shade_rows(std::max(box[0], 0), std::min(box[1], s.width - 1), std::max(box[2], 0),
                      std::min(box[3], s.height - 1));
  }
}

}  // namespace

// Returns 0 without an image, and 1 with nothing changed for a mode outside 1 to 4. A valid mode
// is stored, so later view changes redraw in it. Projection comes first because both drawing paths
// read the screen pairs.
std::int32_t render_mode(std::int32_t mode) {
  ShadeState& s = st();
  if (s.image.empty()) return 0;
  if (mode < 1 || mode > 4) return 1;
  s.settings.display_mode = mode;
  project_shade_points();
  if (mode == 1) return wireframe();
  clear_shade_image();
  if (s.settings.watch_repaint == 1) blit_shade_image();
  std::int32_t result = 1;
  for (const ShadeObject& o : s.objects) {
    std::vector<float> intensities;
    std::vector<std::uint8_t> shades;
    // Turns change the normals, so light levels are computed afresh each frame. An object whose
    // levels do not fit in memory is left out and makes the result 0; the others are still drawn.
    try {
      if (mode == 4) intensities = light_vertices(o);
      if (mode == 3) shades = light_triangles(o);
    } catch (const std::bad_alloc&) {
      result = 0;
      continue;
    }
    walk_cells(mode, o, intensities, shades);
  }
  if (s.settings.watch_repaint != 1) blit_shade_image();
  if (s.settings.axes == 1) draw_axis_triad();
  return mode == 2 ? 1 : result;
}
