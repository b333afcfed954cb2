// A reader of the records of a tool path's record blocks, written from the
// record layout (length, class, code, then the record's words) for tests
// that check what a path holds without the code that wrote it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace path_records {

// Record classes and codes of the path records.
inline constexpr std::int32_t POST = 2000, MOTION = 5000, MULTAX = 9000, FINI = 14000;
inline constexpr std::int32_t FEDRAT = 1009, TOOLNO = 1025, COOLNT = 1030, SPINDL = 1031, RAPID = 5;
inline constexpr std::int32_t FROM = 3, GOTO = 5;

struct Record {
  std::int32_t cls = 0, code = 0;
  std::vector<std::int32_t> words;  // after the class and code
  // The record's name, for messages and sequences.
  std::string name() const {
    if (cls == MULTAX) return "MULTAX";
    if (cls == FINI) return "FINI";
    if (cls == MOTION) return code == FROM ? "FROM" : code == GOTO ? "GOTO" : "MOTION?";
    if (cls == POST) {
      switch (code) {
        case FEDRAT: return "FEDRAT";
        case TOOLNO: return "TOOLNO";
        case COOLNT: return "COOLNT";
        case SPINDL: return "SPINDL";
        case RAPID: return "RAPID";
        default: return "POST?";
      }
    }
    return "?";
  }
};

// The records of a block's record words (from integer word 4); a length
// below 3 or past the end stops the walk with a record named "?".
inline std::vector<Record> decode(const std::vector<std::int32_t>& words) {
  std::vector<Record> out;
  for (std::size_t at = 0; at < words.size();) {
    const std::int32_t n = words[at];
    if (n < 3 || at + static_cast<std::size_t>(n) > words.size()) {
      out.push_back(Record{-1, -1, {}});
      break;
    }
    Record r{
        words[at + 1],
        words[at + 2],
        {words.begin() + static_cast<std::ptrdiff_t>(at) + 3, words.begin() + static_cast<std::ptrdiff_t>(at) + n}};
    out.push_back(r);
    at += static_cast<std::size_t>(n);
  }
  return out;
}

// The points of a motion record (FROM: 1 point; GOTO: its count) from the
// block's reals, `per_point` reals a point; the x, y, z of each.
inline std::vector<std::array<float, 3>> motion_points(const Record& r, const std::vector<float>& reals,
                                                       std::int32_t per_point) {
  std::vector<std::array<float, 3>> pts;
  if (r.cls != MOTION || r.words.size() < 2) return pts;
  const std::int32_t count = r.words[0], first = r.words[1];
  for (std::int32_t k = 0; k < count; ++k) {
    const std::size_t at = static_cast<std::size_t>(first - 1 + k * per_point);
    if (first < 1 || at + 2 >= reals.size()) break;
    pts.push_back({reals[at], reals[at + 1], reals[at + 2]});
  }
  return pts;
}

// The real a post-processor record's parameter pair k (from 0) names in the
// path's header reals, or its minor word.
inline float parameter(const Record& r, std::size_t k, const std::vector<float>& header_reals) {
  if (r.words.size() < 2 * k + 2) return -1;
  const std::int32_t kind = r.words[2 * k], value = r.words[2 * k + 1];
  if (kind == 1) return static_cast<float>(value);
  if (value < 1 || static_cast<std::size_t>(value) > header_reals.size()) return -1;
  return header_reals[static_cast<std::size_t>(value) - 1];
}

}  // namespace path_records
