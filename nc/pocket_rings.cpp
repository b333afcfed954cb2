// The rings of a pocket: widths, the computed step-over and the ring series.
#include "nc/pocket_rings.h"

#include <algorithm>
#include <cmath>

#include "engine/geom/offset_chain.h"
#include "nc/block_ncstate.h"

namespace {

struct P {
  float x, y;
};

std::vector<P> points_of(std::span<const float> ring) {
  std::vector<P> p(ring.size() / 2);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = {ring[2 * i], ring[2 * i + 1]};
  return p;
}

float dist2(P a, P b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The squared distance of q from the line through a and b; from a when the
// two lie closer than `near` (squared).
float line_dist2(P q, P a, P b, float near) {
  const float len2 = dist2(a, b);
  if (len2 <= near) return dist2(q, a);
  const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
  return cross * cross / len2;
}

RingWidth width_of(float w, P a, P b) {
  RingWidth r;
  r.width = w;
  r.a[0] = a.x;
  r.a[1] = a.y;
  r.b[0] = b.x;
  r.b[1] = b.y;
  return r;
}

constexpr std::int32_t ANALYSIS_RING_LIMIT[3] = {50, 125, 300};  // words, by analysis level

}  // namespace

RingWidth pocket_far_pair_width(std::span<const float> ring) {
  const std::vector<P> p = points_of(ring);
  const std::size_t h = p.size();
  if (h < 4) return {};
  std::size_t bi = 0, bj = 2;
  float far = -1;
  for (std::size_t i = 0; i + 2 < h; ++i)
    for (std::size_t j = i + 2; j + 1 < h; ++j)
      if (const float d = dist2(p[i], p[j]); d > far) {
        far = d;
        bi = i;
        bj = j;
      }
  float w = 0;
  for (std::size_t k = 0; k + 1 < h; ++k) w = std::max(w, line_dist2(p[k], p[bi], p[bj], 0.0f));
  return width_of(w, p[bi], p[bj]);
}

RingWidth pocket_exact_width(std::span<const float> ring) {
  const std::vector<P> p = points_of(ring);
  if (p.size() < 2) return {};
  std::vector<P> list;
  list.reserve(2 * p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    list.push_back(p[i]);
    if (i + 1 < p.size()) list.push_back({(p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2});
  }
  constexpr float NEAR = 0.0005f * 0.0005f;
  RingWidth best;
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 2; j < list.size(); ++j) {
      float largest = 0;
      for (std::size_t k = 0; k < list.size() && largest < best.width; ++k)
        if (k != i && k != j) largest = std::max(largest, line_dist2(list[k], list[i], list[j], NEAR));
      if (largest < best.width) best = width_of(largest, list[i], list[j]);
    }
  return best;
}

float pocket_corner_step(std::span<const float> ring) {
  const std::vector<P> p = points_of(ring);
  const float r = NCSTATE.flat_radius > 0 ? NCSTATE.flat_radius : NCSTATE.tool_radius;
  float m = 3.1415927f;
  for (std::size_t k = 1; k + 1 < p.size(); ++k) {
    const float lv = std::sqrt(dist2(p[k - 1], p[k])), lu = std::sqrt(dist2(p[k + 1], p[k]));
    // A leg of no length has no direction: that corner tells nothing.
    if (lv <= 0 || lu <= 0) continue;
    const float dot =
        ((p[k - 1].x - p[k].x) * (p[k + 1].x - p[k].x) + (p[k - 1].y - p[k].y) * (p[k + 1].y - p[k].y)) / (lv * lu);
    m = std::min(m, 1 - dot);
  }
  return std::max(r * (1 + std::sqrt(std::max(m, 0.0f) / 2)) - NCSTATE.overlap, 0.005f);
}

RingDecision pocket_ring_width(std::span<const float> ring) {
  NCSTATE.ring_counter = 0;
  const auto end_with = [](std::vector<float> last) {
    NCSTATE.ring_counter = 1;
    return RingDecision{false, std::move(last)};
  };
  if (ring.size() <= 5) return end_with({});
  const std::int32_t level = std::clamp(NCSTATE.analysis, 1, 3);
  if (static_cast<std::int32_t>(ring.size()) > ANALYSIS_RING_LIMIT[level - 1]) return {};
  // A tool without a flat measures the rings by its diameter, as the
  // computed step-over takes its radius: a flat of 0 would never collapse a
  // ring, and the middle of a pocket would be left uncut.
  const float flat = NCSTATE.flat_diameter > 0 ? NCSTATE.flat_diameter : 2 * NCSTATE.tool_radius;
  RingWidth w;
  if (NCSTATE.exact_width == 0) {
    w = pocket_far_pair_width(ring);
    // Squared widths throughout: against the square of twice the flat.
    if (w.width <= (2 * flat) * (2 * flat)) NCSTATE.exact_width = 1;
  }
  if (NCSTATE.exact_width == 1) w = pocket_exact_width(ring);
  // A ring wider than the narrowest so far: the rings stopped narrowing.
  if (w.width > NCSTATE.narrowest_width) return end_with({});
  NCSTATE.narrowest_width = w.width;
  if (w.width > (0.99f * flat) * (0.99f * flat)) return {};
  if (w.width > (0.5f * flat) * (0.5f * flat)) {
    // One centre segment, from the end nearer the ring's last point.
    const P last{ring[ring.size() - 2], ring[ring.size() - 1]};
    P a{w.a[0], w.a[1]}, b{w.b[0], w.b[1]};
    if (dist2(b, last) < dist2(a, last)) std::swap(a, b);
    return end_with({a.x, a.y, b.x, b.y});
  }
  return end_with({});
}

std::vector<float> next_pocket_ring(std::span<const float> ring, bool first, std::int32_t pass) {
  if (first) NCSTATE.first_ring = 0;
  if (NCSTATE.ring_counter < 0) {
    if (NCSTATE.first_ring == 0) {
      NCSTATE.offset = NCSTATE.tool_radius + NCSTATE.thickness + NCSTATE.side_steps[std::clamp(pass, 0, 3)];
      NCSTATE.first_ring = 1;
    } else {
      RingDecision d = pocket_ring_width(ring);
      if (!d.go_on) return std::move(d.ring);
      NCSTATE.offset = NCSTATE.step_over > 0 ? NCSTATE.step_over : pocket_corner_step(ring);
    }
  }
  std::vector<float> next(ring.begin(), ring.end());
  offset_point_chain(next);
  std::vector<float> kept;
  kept.reserve(next.size());
  for (std::size_t i = 0; i + 1 < next.size(); i += 2) {
    if (!kept.empty()) {
      const float dx = next[i] - kept[kept.size() - 2], dy = next[i + 1] - kept[kept.size() - 1];
      if (dx * dx + dy * dy <= 1e-7f) continue;
    }
    kept.push_back(next[i]);
    kept.push_back(next[i + 1]);
  }
  NCSTATE.ring_counter -= 1;
  return kept;
}

std::optional<std::vector<float>> build_pocket_rings(std::span<const float> chain, std::size_t most_words) {
  std::vector<float> rings;
  std::vector<float> ring = next_pocket_ring(chain, true, 0);
  rings.insert(rings.end(), ring.begin(), ring.end());
  while (NCSTATE.ring_counter < 0 && ring.size() >= 5) {
    ring = next_pocket_ring(ring, false, 0);
    if (rings.size() + ring.size() > most_words) return std::nullopt;
    rings.insert(rings.end(), ring.begin(), ring.end());
  }
  return rings;
}
