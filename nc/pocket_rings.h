// The rings of a pocket: each ring the last one offset inward by the
// step-over, until the rings stop narrowing, collapse to a centre segment or
// vanish. A ring is a closed chain of x, y pairs whose last point repeats its
// first. The routines read and write the pocket words of NCSTATE (offset,
// ring_counter, narrowest_width, exact_width, first_ring) as the pass
// machine keeps them between rings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A squared ring width and the two ring points (x, y each) that define it.
struct RingWidth {
  float width = 100000.0f;
  float a[2] = {0, 0};
  float b[2] = {0, 0};
};

// The width across the pair of ring points farthest apart (pairs i, j with
// i + 2 <= j <= h - 2 of the points P1 .. Ph): the largest squared distance
// of P1 .. Ph-1 from the line through the pair. Touches no shared words.
RingWidth pocket_far_pair_width(std::span<const float> ring);
// The narrowest width of the ring: over the points and the midpoints of its
// segments, for every pair at least two places apart the largest squared
// distance of the other points from the line through them (from the first
// of the pair when the two lie closer than 0.0005); the smallest of these.
// Touches no shared words.
RingWidth pocket_exact_width(std::span<const float> ring);
// The computed step-over: r (1 + sin of half the sharpest corner angle) -
// overlap, at least 0.005; r is the flat radius, or the tool radius for a
// tool without a flat. Reads NCSTATE.flat_radius, NCSTATE.tool_radius,
// NCSTATE.overlap.
float pocket_corner_step(std::span<const float> ring);

// What the width of a ring decides: go on offsetting the ring (`go_on`), or
// end the pocket with `ring` (nothing, or the two-point centre segment).
// F is the flat diameter, or the tool diameter for a tool without a flat.
// Reads NCSTATE.flat_diameter, NCSTATE.tool_radius, NCSTATE.analysis. Reads and writes
// NCSTATE.ring_counter (1 when the pocket ends), NCSTATE.narrowest_width,
// NCSTATE.exact_width.
struct RingDecision {
  bool go_on = true;
  std::vector<float> ring;
};
RingDecision pocket_ring_width(std::span<const float> ring);

// The next inner ring after `ring`: for the pass's first ring (`first`) the
// chain offset by tool radius + thickness + the pass's side step; for later
// rings, unless the width ends the pocket, offset by the constant step-over
// or the computed one; points within 1e-7 (squared) of the last kept point
// dropped. With NCSTATE.ring_counter not negative the ring is offset once by
// NCSTATE.offset. Writes NCSTATE.offset and the pocket words.
std::vector<float> next_pocket_ring(std::span<const float> ring, bool first, std::int32_t pass);

// Every ring of the pass-0 pocket from the boundary chain, appended in
// order, while the rings last (at least 5 words) and the ring counter stays
// negative; nothing when more than `most_words` words would be needed.
// Writes what next_pocket_ring writes.
std::optional<std::vector<float>> build_pocket_rings(std::span<const float> chain, std::size_t most_words);

// Why a constant pocket step-over is refused, empty when it is taken: it
// must lie above 0 and below the tool's diameter. Touches no shared words.
std::string_view step_over_refusal(float step_over, float tool_radius);
