// A reader of whole CL files for the tests, written from the file's public
// layout and not with the writer's code: the part name in columns 1-66,
// every other statement in column 7 after six blanks, its major word, "/"
// and the items split at ","; numbers with a point and their decimals. It
// follows the tool as a post-processor does: FEDRAT sets the feed, RAPID
// makes the next move a rapid one, FROM and GOTO move the tool, and an
// ARCSLP (start angle, end angle, radius, direction) describes the arc the
// next GOTO ends.
#pragma once

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/nc/apt_lines.h"

namespace cl_moves {

// Whether an item is a CL number: an optional "-", digits, a point and at
// least `decimals` digits after it.
inline bool is_cl_number(const std::string& item, std::size_t decimals) {
  std::size_t at = item.size() > 0 && item[0] == '-' ? 1 : 0;
  const std::size_t digits_from = at;
  while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at]))) ++at;
  if (at == digits_from || at >= item.size() || item[at] != '.') return false;
  const std::size_t point = at++;
  while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at]))) ++at;
  return at == item.size() && at - point - 1 >= decimals;
}

struct Arc {
  double start = 0, end = 0, radius = 0;  // degrees, degrees, length
  bool clockwise = false;
};

// One move of the tool to (x, y, z): the feed in force (0 for a rapid
// move), whether it came from FROM, and the arc it ends when an ARCSLP
// came before it.
struct Move {
  double x = 0, y = 0, z = 0;
  double feed = 0;
  bool from = false;
  std::optional<Arc> arc;
};

struct File {
  std::string part_name;
  std::vector<AptLine> statements;  // after the part name
  std::vector<Move> moves;
  std::vector<std::string> faults;  // lines that break the layout
};

// Reads the lines of a CL file; numbers must have at least `decimals`
// decimals.
inline File read(const std::vector<std::string>& lines, std::size_t decimals = 4) {
  File f;
  if (lines.empty()) {
    f.faults.push_back("no part name line");
    return f;
  }
  f.part_name = lines[0];
  if (lines[0].size() != 66) f.faults.push_back("part name not 66 columns: " + lines[0]);
  double feed = 0;
  bool rapid_next = false;
  std::optional<Arc> arc;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const AptLine s = read_apt_line(lines[k]);
    f.statements.push_back(s);
    if (s.indent != 6 || s.word.empty()) f.faults.push_back("not in column 7: " + lines[k]);
    if (lines[k].size() > 132) f.faults.push_back("longer than 132: " + lines[k]);
    const auto numbers = [&](std::size_t from, std::size_t n) {
      for (std::size_t i = from; i < from + n; ++i)
        if (i >= s.items.size() || !is_cl_number(s.items[i], decimals))
          f.faults.push_back("not a CL number: " + lines[k]);
    };
    if (s.word == "FEDRAT") {
      numbers(0, 1);
      feed = s.number(0);
    } else if (s.word == "RAPID") {
      rapid_next = true;
    } else if (s.word == "ARCSLP") {
      // START,s,ENDARC,e,RADIUS,r,CLW|CCLW
      if (s.items.size() != 7 || s.items[0] != "START" || s.items[2] != "ENDARC" || s.items[4] != "RADIUS" ||
          (s.items[6] != "CLW" && s.items[6] != "CCLW")) {
        f.faults.push_back("not an ARCSLP: " + lines[k]);
        continue;
      }
      for (const std::size_t i : {1u, 3u, 5u})
        if (!is_cl_number(s.items[i], decimals)) f.faults.push_back("not a CL number: " + lines[k]);
      arc = Arc{s.number(1), s.number(3), s.number(5), s.items[6] == "CLW"};
    } else if (s.word == "GOTO" || s.word == "FROM") {
      numbers(0, s.items.size() >= 3 ? 3 : 2);
      Move m;
      m.x = s.number(0);
      m.y = s.number(1);
      m.z = s.items.size() >= 3 ? s.number(2) : 0;
      m.from = s.word == "FROM";
      m.feed = rapid_next ? 0 : feed;
      m.arc = arc;
      arc.reset();
      rapid_next = false;
      f.moves.push_back(m);
    }
  }
  return f;
}

// The moves made at `feed` (the cutting moves of a path whose cutting feed
// differs from its positioning feed).
inline std::vector<Move> moves_at_feed(const File& f, double feed) {
  std::vector<Move> out;
  for (const Move& m : f.moves)
    if (!m.from && std::fabs(m.feed - feed) < 1e-9) out.push_back(m);
  return out;
}

}  // namespace cl_moves
