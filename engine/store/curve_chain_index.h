// Curve chains: the end-point match and an index of curve ends by grid cell,
// so that each link of a chain is found without walking all curves again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Whether two points match: x, y and z each differ by no more than tol.
bool chain_ends_match(const float a[3], const float b[3], float tol);

// Curves (start and end, x, y, z each) under their positions in a search
// order. take() finds, among the curves not taken yet that have an end
// matching a point, the one latest (or earliest) in that order, marks it
// taken and gives its other end.
class ChainIndex {
 public:
  explicit ChainIndex(float tol);
  void add(std::int32_t position, const float ends[6]);
  // The position of the curve taken, or -1 when none matches.
  std::int32_t take(const float point[3], bool latest, float other[3]);

 private:
  struct Entry {
    float ends[6] = {};
    bool used = false;
  };
  static std::int64_t key(std::int64_t ix, std::int64_t iy);
  std::int64_t cell_of(float v) const;

  float tol_;
  float cell_;
  std::vector<Entry> entries_;
  std::vector<std::int32_t> positions_;
  std::unordered_map<std::int64_t, std::vector<std::int32_t>> cells_;
};

// The chain tolerance: CMDSTA.chord_tolerance times the smaller of
// VIEWST.zoom_ratio and 1.
float chain_tolerance();

// 0 when the start of a curve with these ends lies nearer the cursor
// (CMDSTA.cursor_pixel, in x and y) than its end or as near, else 1.
std::int32_t free_end_near_cursor(const float ends[6]);

// The ends of the first curve of a chain (current view): `free`, the end
// nearer the cursor, where the chain grows, and `stop`, where it closes.
void chain_start(std::int32_t first, float free[3], float stop[3]);

// Curves a chain may take: types 2-10 other than 7.
bool is_chain_curve_type(std::int32_t type);
