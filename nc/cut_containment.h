// Surface cut containment: where each generated cut crosses the containment
// chains (link 165), the crossings ordered and the drive curves related to
// the surface's edge chains (link 148), and the outcome applied to the cut
// in the page area (link 166): a cut that stays outside an "Outside" drive
// curve is dropped, a cut may lose its first point, any other cut is kept
// as generated. The links' workers are declared in nc/nc_links.h; the rules
// here touch no shared words unless they say so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The most crossings one cut may have, and on one cut segment.
inline constexpr std::int32_t MOST_CUT_CROSSINGS = 20;
inline constexpr std::int32_t MOST_SEGMENT_CROSSINGS = 10;

// Chain kinds of the containment store.
enum ChainKind : std::int32_t {
  CHAIN_EDGE = 0,
  CHAIN_DRIVE = 1,
  CHAIN_CHECK = 2,
  CHAIN_CHIP_DELTA = 4,
};

// One crossing of the cut with a chain: the record and its reals.
struct CutCrossing {
  std::int32_t chain = 0;  // 1 .. K
  std::int32_t segment = 0;  // segment j of the chain joins its points j and j + 1 (from 1)
  std::int32_t sequence = 0;  // place after ordering, 1 .. G
  std::int32_t key = 0;  // the cut segment: 1,024 x its page + the word of its first point in the page
  float t = 0;  // on the cut segment, 0 at its first point
  float x = 0, y = 0;  // current-view coordinates
};

// The segment (x1, y1, x2, y2) with end `which` (0 the first point, 1 the
// second) moved `length` further from the other point, along the angle of
// (|dx|, |dy|), the x difference kept at 1e-6 or more.
void lengthen_segment_end(float segment[4], std::int32_t which, float length);

// The crossings of segment (x1, y1, x2, y2) with a chain of x, y pairs:
// (segment number from 1, t on the segment, x, y) for every chain segment
// both of whose parameters lie in [0, 1], in chain order. With `ends` above
// 0 the chain's first segment is lengthened at its start and its last at its
// end by that much.
struct SegmentCrossing {
  std::int32_t segment;
  float t, x, y;
  float t_chain;  // on the chain segment
};
std::vector<SegmentCrossing> segment_chain_crossings(const float segment[4], std::span<const float> chain, float ends);

// Each run of crossings on one cut segment ordered by t (earlier first on
// equal t), then numbered 1 .. G. False when a cut segment has more than ten
// crossings (nothing is then ordered).
[[nodiscard]] bool order_cut_crossings(std::vector<CutCrossing>& crossings);

// What the crossings of a drive chain o with another chain give the decision.
struct ChainCrossings {
  std::int32_t count = 0;
  std::int32_t side = 0;  // +1 or -1; 0 when not computed
  std::int32_t segment = 0;  // of the first crossing, on chain o
  float x = 0, y = 0;
};
// The decision over the ordered crossings: which drive chains settle the
// cut's start and end. `kinds` are the chains' kinds (chain k at k - 1);
// `cross(o, b)` the crossings of chain o with chain b. Returns the outcome
// code 0-3 (bit 0 the start was set, bit 1 the end), the first and the last
// record replaced where they were set; nullopt when a drive chain's
// crossings with the edge chains do not settle the end.
std::optional<std::int32_t> decide_crossings(std::vector<CutCrossing>& crossings, std::span<const std::int32_t> kinds,
                                             const std::function<ChainCrossings(std::int32_t, std::int32_t)>& cross);

// The cut flags after the decision: bit 8 (drop the first point) when the
// previous cut set bit 0 and this is not the first cut, or the outcome is 1
// or 3; bit 0 when the outcome is 2 or 3.
std::int32_t cut_flags_after(std::int32_t previous_flags, bool first_cut, std::int32_t outcome);

// Whether the outcome is applied to the cut: no crossing at all, or at most
// two with the first on an edge chain.
bool containment_applies(std::span<const CutCrossing> crossings, std::span<const std::int32_t> kinds);

// The crossings of the current cut (for the tests). Empty outside links
// 165 to 166.
std::span<const CutCrossing> current_cut_crossings();
