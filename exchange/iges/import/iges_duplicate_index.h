// The lines or arcs an IGES import has made so far, six words each, and an
// index of them by cells of the duplicate tolerance: a new line is looked
// for among the few kept ones near it instead of among all of them, with
// the answer a scan in making order would give, its first match included.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether kept words `k` and new words `w` are the same within `tolerance`:
// each of the six differs by less than it, worked in single precision (so a
// NaN or infinite word is the same as nothing). Touches no shared words.
inline bool iges_same_within(const std::array<float, 6>& k, const std::array<float, 6>& w, float tolerance) {
  for (std::size_t c = 0; c < 6; ++c)
    if (!(std::fabs(k[c] - w[c]) < tolerance)) return false;
  return true;
}

class IgesDuplicateIndex {
 public:
  using Words = std::array<float, 6>;
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

  // The position (in making order) of the first kept record the same as `w`
  // within `tolerance` (iges_same_within), or NONE.
  [[nodiscard]] std::size_t first_within(const Words& w, float tolerance);
  // Keeps `w` after the others.
  void add(const Words& w);

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const Words& operator[](std::size_t k) const { return records_[k]; }

 private:
  // A record's place in the table: its position and its cell's hash (a
  // place whose hash differs holds another cell's record).
  struct Slot {
    std::uint32_t record;
    std::uint32_t hash;
  };
  // The cells a word's neighbourhood of the tolerance reaches, in the
  // table's cell units: the first, and whether the next one is reached too.
  struct Reach {
    std::int64_t first;
    bool two;
    bool second_is_own;  // the word's own cell is the second one
  };
  Reach reach_of(float v) const;
  std::int64_t cell_of(float v) const;
  std::uint32_t hash_of(const Words& w) const;
  // Record k put in the first free place from its cell hash's own.
  void file(std::uint32_t cell_hash, std::size_t k);
  // The table made again for `tolerance` with room for `places`.
  void rebuild(float tolerance, std::size_t places);
  // The same table in twice the places.
  void grow();

  std::vector<Words> records_;
  std::vector<Slot> slots_;  // open addressing, a power of two of them
  float tolerance_ = 0.0f;  // the tolerance the cells are made for; 0: none yet
  double per_cell_ = 0.0;  // 1 / the cell's width
  // The last word asked for and its own cell's hash, so that adding it
  // right after does not work its cell again.
  Words asked_words_{};
  std::uint32_t asked_hash_ = 0;
  bool asked_ = false;
};
