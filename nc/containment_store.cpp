// The containment store of a surfacing run: the directory and the boxes of
// its chains in the segment area, their x, y points in the save area.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/store/work_file.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_cuts.h"

namespace {

// The box block holds four reals per chain.
constexpr std::int32_t MOST_STORED_CHAINS = BLOCK_WORDS / 4;

std::int32_t word_as_int(float w) {
  if (!std::isfinite(w) || w < -1.0e9f || w > 1.0e9f) return -1;
  return static_cast<std::int32_t>(std::lround(w));
}

void write_directory(const ContainmentDirectory& d) {
  std::vector<float> words{static_cast<float>(d.count)};
  for (const auto& c : d.chains) {
    words.push_back(static_cast<float>(c[0]));
    words.push_back(static_cast<float>(c[1]));
  }
  (void)write_nc_area(NC_SEGMENT_AREA, words, 0);
}

// Words of the save area before chain k (from 1).
std::int64_t words_before(const ContainmentDirectory& d, std::int32_t k) {
  std::int64_t words = 0;
  for (std::int32_t j = 1; j < k && j <= d.count; ++j) words += 2 * (std::int64_t{d.chains[j - 1][0]} + 1);
  return words;
}

}  // namespace

ContainmentDirectory read_containment_directory() {
  ContainmentDirectory d;
  const std::vector<float> words = read_nc_area(NC_SEGMENT_AREA, CONTAINMENT_DIRECTORY_WORDS, 0);
  if (words.empty()) return d;
  const std::int32_t k = std::clamp(word_as_int(words[0]), 0, MOST_STORED_CHAINS);
  const std::int64_t room = nc_area_words(NC_SAVE_AREA);
  std::int64_t used = 0;
  for (std::int32_t j = 0; j < k; ++j) {
    const std::size_t at = 1 + 2 * static_cast<std::size_t>(j);
    if (at + 1 >= words.size()) break;
    const std::int32_t last = word_as_int(words[at]), kind = word_as_int(words[at + 1]);
    if (last < 0 || kind < 0 || kind > 4) break;
    used += 2 * (std::int64_t{last} + 1);
    if (used > room) break;
    d.chains.push_back({last, kind});
  }
  d.count = static_cast<std::int32_t>(d.chains.size());
  return d;
}

bool append_containment_chain(std::span<const float> xy, std::int32_t kind) {
  const std::int32_t n = static_cast<std::int32_t>(xy.size() / 2);
  if (n < 1) return false;
  ContainmentDirectory d = read_containment_directory();
  if (d.count >= MOST_STORED_CHAINS) return false;
  const std::int64_t start = words_before(d, d.count + 1);
  if (start + 2 * std::int64_t{n} > nc_area_words(NC_SAVE_AREA)) return false;
  // The partly filled first block keeps its earlier points.
  const std::int32_t block = static_cast<std::int32_t>(start / BLOCK_WORDS);
  std::vector<float> words = read_nc_area(NC_SAVE_AREA, start % BLOCK_WORDS, block);
  words.insert(words.end(), xy.begin(), xy.begin() + 2 * n);
  if (!write_nc_area(NC_SAVE_AREA, words, block)) return false;

  float box[4] = {xy[0], xy[1], xy[0], xy[1]};
  for (std::int32_t i = 1; i < n; ++i) {
    const float x = xy[2 * i], y = xy[2 * i + 1];
    if (x > box[0]) box[0] = x;
    if (y > box[1]) box[1] = y;
    if (x < box[2]) box[2] = x;
    if (y < box[3]) box[3] = y;
  }
  std::vector<float> boxes = read_nc_area(NC_SEGMENT_AREA, BLOCK_WORDS, 1);
  boxes.resize(BLOCK_WORDS, 0.0f);
  std::copy_n(box, 4, boxes.begin() + 4 * d.count);
  if (!write_nc_area(NC_SEGMENT_AREA, boxes, 1)) return false;
  d.chains.push_back({n - 1, kind});
  d.count += 1;
  write_directory(d);
  return true;
}

std::vector<float> read_containment_chain(std::int32_t k) {
  const ContainmentDirectory d = read_containment_directory();
  if (k < 1 || k > d.count) return {};
  const std::int64_t start = words_before(d, k);
  const std::int64_t words = 2 * (std::int64_t{d.chains[k - 1][0]} + 1);
  const std::int32_t block = static_cast<std::int32_t>(start / BLOCK_WORDS);
  const std::int64_t skip = start % BLOCK_WORDS;
  std::vector<float> out = read_nc_area(NC_SAVE_AREA, skip + words, block);
  if (static_cast<std::int64_t>(out.size()) < skip + words) return {};
  out.erase(out.begin(), out.begin() + skip);
  return out;
}

void clear_containment_store() { write_directory(ContainmentDirectory{}); }
