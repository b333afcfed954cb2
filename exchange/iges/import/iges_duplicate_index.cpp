// The index of the lines or arcs an IGES import has made: a hash table of
// cells 256 tolerances wide in each of the six words, by open addressing
// (a cell's records lie in making order along the run from its hash's
// place; a place holds the record and its cell's hash).
//
// Why the cells find every match: two words the same within the tolerance
// lie less than 1/256 of a cell apart, so a query that looks at the cells
// within 1/128 of a cell of its own word (one cell, or two near a border)
// meets every record that can match, whatever the rounding of the cell
// arithmetic (below 1/1300 of a cell for each word while the cell number
// is below 2^41). Past that, the words are so large that floats within the
// tolerance of each other are equal, and the cell is the float's own bit
// pattern. The cells are offset by a third of a cell, so that 0, the
// commonest word of all, lies well inside one.
#include "exchange/iges/import/iges_duplicate_index.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t NIL = 0xFFFFFFFFu;
constexpr double CELL_TOLERANCES = 256.0;  // a cell's width in tolerances
constexpr double OFFSET = 1.0 / 3.0;  // of a cell
constexpr double REACH = 1.0 / 128.0;  // how far a query looks, in cells
constexpr double LARGEST_CELL = 2199023255552.0;  // 2^41: exact enough below it
constexpr std::int64_t BIT_PATTERN_CELLS = std::int64_t{1} << 62;  // past every counted cell
constexpr std::size_t FIRST_PLACES = 1024;
// A cell's hash is the sum of its six numbers times these, mixed: a word's
// next cell adds its factor, so the cells a query reaches cost an add each.
constexpr std::uint64_t FACTOR[6] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                     0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull};

// The low half of a well-mixed hash of the sum: it picks the first place
// (tables stay below 2^32 places) and tells cells apart in a run.
std::uint32_t mixed(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<std::uint32_t>(h ^ (h >> 33));
}

bool all_finite(const IgesDuplicateIndex::Words& w) {
  for (const float v : w)
    if (!std::isfinite(v)) return false;
  return true;
}

// A word in the table's cell units (one formula for records and queries,
// so that both round alike), and the whole number at or below it while it
// is below LARGEST_CELL.
double scaled(float v, double per_cell) { return static_cast<double>(v) * per_cell + OFFSET; }
std::int64_t whole_below(double t) {
  const auto n = static_cast<std::int64_t>(t);
  return static_cast<double>(n) > t ? n - 1 : n;
}
std::int64_t bit_pattern_cell(float v) {
  return BIT_PATTERN_CELLS + static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(v));
}

}  // namespace

IgesDuplicateIndex::Reach IgesDuplicateIndex::reach_of(float v) const {
  const double t = scaled(v, per_cell_);
  if (!(std::fabs(t) < LARGEST_CELL)) return {bit_pattern_cell(v), false, false};
  // The part of a cell past the border below is exact.
  const std::int64_t own = whole_below(t);
  const double past = t - static_cast<double>(own);
  if (past < REACH) return {own - 1, true, true};
  return {own, past >= 1.0 - REACH, false};
}

std::int64_t IgesDuplicateIndex::cell_of(float v) const {
  const double t = scaled(v, per_cell_);
  return std::fabs(t) < LARGEST_CELL ? whole_below(t) : bit_pattern_cell(v);
}

void IgesDuplicateIndex::file(std::uint32_t cell_hash, std::size_t k) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = cell_hash & mask;
  while (slots_[at].record != NIL) at = (at + 1) & mask;
  slots_[at] = {static_cast<std::uint32_t>(k), cell_hash};
}

void IgesDuplicateIndex::rebuild(float tolerance, std::size_t places) {
  tolerance_ = tolerance;
  per_cell_ = 1.0 / (CELL_TOLERANCES * static_cast<double>(tolerance));
  slots_.assign(places, Slot{NIL, 0});
  for (std::size_t k = 0; k < records_.size(); ++k) {
    const Words& w = records_[k];
    // A record with a word that is not finite matches nothing.
    if (all_finite(w)) file(hash_of(w), k);
  }
}

void IgesDuplicateIndex::grow() {
  // The records go again where their hashes say, taken run by run from a
  // free place on (the table is never more than half full), so that each
  // cell's records stay in making order.
  std::vector<Slot> filed(2 * slots_.size(), Slot{NIL, 0});
  filed.swap(slots_);
  const std::size_t n = filed.size();
  std::size_t free = 0;
  while (filed[free].record != NIL) ++free;
  for (std::size_t k = 1; k <= n; ++k) {
    const Slot s = filed[(free + k) & (n - 1)];
    if (s.record != NIL) file(s.hash, s.record);
  }
}

std::uint32_t IgesDuplicateIndex::hash_of(const Words& w) const {
  std::uint64_t sum = 0;
  for (std::size_t c = 0; c < 6; ++c) sum += static_cast<std::uint64_t>(cell_of(w[c])) * FACTOR[c];
  return mixed(sum);
}

std::size_t IgesDuplicateIndex::first_within(const Words& w, float tolerance) {
  asked_ = false;
  // Nothing is less than a tolerance of 0, a negative one or NaN, and no
  // difference from a word that is not finite is less than any.
  if (!(tolerance > 0.0f) || !all_finite(w)) return NONE;
  if (tolerance != tolerance_) {
    std::size_t places = FIRST_PLACES;
    while (places < 2 * (records_.size() + 1)) places *= 2;
    rebuild(tolerance, places);
  }
  std::uint64_t first = 0;  // the sum of the first cells reached
  std::uint64_t own = 0;  // what the word's own cells add to it
  std::uint64_t next[6];  // the factors of the words that reach a second cell
  std::size_t n_next = 0;
  for (std::size_t c = 0; c < 6; ++c) {
    const Reach r = reach_of(w[c]);
    first += static_cast<std::uint64_t>(r.first) * FACTOR[c];
    if (r.two) next[n_next++] = FACTOR[c];
    if (r.second_is_own) own += FACTOR[c];
  }
  asked_words_ = w;
  asked_hash_ = mixed(first + own);
  asked_ = true;

  std::size_t best = NONE;
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t pick = 0; pick < (1u << n_next); ++pick) {
    std::uint64_t sum = first;
    for (std::size_t j = 0; j < n_next; ++j)
      if ((pick >> j) & 1u) sum += next[j];
    const std::uint32_t h = mixed(sum);
    // A cell's records lie in making order along its run of places, so
    // once one matches none after it need be tried; the run is still
    // followed to its end, where another cell's may lie.
    for (std::size_t at = h & mask; slots_[at].record != NIL; at = (at + 1) & mask) {
      const Slot s = slots_[at];
      if (s.hash == h && s.record < best && iges_same_within(records_[s.record], w, tolerance)) best = s.record;
    }
  }
  return best;
}

void IgesDuplicateIndex::add(const Words& w) {
  records_.push_back(w);
  if (tolerance_ == 0.0f || !all_finite(w)) return;  // filed once a tolerance is asked for
  if (2 * records_.size() > slots_.size()) grow();
  const bool asked = asked_ && std::memcmp(asked_words_.data(), w.data(), sizeof(Words)) == 0;
  file(asked ? asked_hash_ : hash_of(w), records_.size() - 1);
}
