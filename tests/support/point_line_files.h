// Small writers of Point Line 2D files for the tests and the fuzz seeds: an
// index in either layout and part files record by record.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace point_line_files {

// Drawing units to file integers.
constexpr double U = 26214400.0;

inline std::int32_t units(double v) { return static_cast<std::int32_t>(std::lround(v * U)); }

// The index: a title, the part count, the parts (name and extension lines
// from each file name), the skipped lines and 43 colour lines.
inline std::string index_text(const std::vector<std::string>& parts,
                              const std::vector<std::array<std::int32_t, 3>>& colours, bool second_layout) {
  std::string t = "Point Line drawing\n";
  char count[32];
  std::snprintf(count, sizeof count, second_layout ? "%3zu:parts\n" : "%4zu : parts\n", parts.size());
  t += count;
  t += "x\n";
  for (const std::string& p : parts) {
    const std::size_t dot = p.rfind('.');
    t += p.substr(0, dot) + "\n" + (dot == std::string::npos ? std::string("    ") : p.substr(dot)) + "\n-\n-\n-\n";
  }
  for (int k = 0; k < (second_layout ? 10 : 11); ++k) t += "skipped\n";
  for (std::size_t line = 0; line < 43; ++line) {
    for (std::size_t c = 6 * line; c < std::min<std::size_t>(6 * line + 6, 255); ++c) {
      for (int k = 0; k < 3; ++k) {
        const std::int32_t v = c < colours.size() ? colours[c][static_cast<std::size_t>(k)] : 0;
        char f[16];
        std::snprintf(f, sizeof f, second_layout ? " %3d" : "%3d ", v);
        t += f;
      }
    }
    t += "\n";
  }
  return t + "end\n";
}

// A part file: its records, after the length word.
struct Part {
  std::vector<std::uint32_t> words;
  std::int32_t length_word = -1;  // -1: the file's length in words

  void raw(std::uint32_t w) { words.push_back(w); }
  void header(std::uint32_t type, std::uint32_t colour = 0, std::uint32_t style = 0, std::uint32_t low = 0) {
    raw(type << 24 | low | style << 8 | colour);
  }
  void put(double v) { raw(static_cast<std::uint32_t>(units(v))); }

  void line(double x1, double y1, double x2, double y2, std::uint32_t colour = 0, std::uint32_t style = 0) {
    header(130, colour, style);
    for (const double v : {x1, y1, x2, y2}) put(v);
  }
  void circle(double cx, double cy, double r) {
    header(131);
    for (const double v : {cx, cy, 0.0, 0.0, r}) put(v);
  }
  void arc(std::pair<double, double> start, std::pair<double, double> end, std::pair<double, double> centre,
           double direction, double radius) {
    header(132);
    for (const double v : {start.first, start.second, end.first, end.second, centre.first, centre.second}) put(v);
    raw(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(direction * 10000))));
    put(radius);
  }
  void skipped(std::uint32_t type, std::uint32_t length) {
    raw(type << 24 | (type == 6 || type == 133 || type == 162 ? length << 16 : 0) | (type >= 163 ? length : 0));
    for (std::uint32_t k = 1; k < length; ++k) raw(0);
  }
  // Points in drawing units; the point at `flagged` starts an arc whose end
  // and centre follow, and the record after them carries the direction and
  // radius.
  void line_string(const std::vector<std::pair<double, double>>& points, int flagged = -1, double radius = 1.0,
                   double direction = 1.0) {
    const auto m = static_cast<std::uint32_t>(points.size());
    header(170, 0, 0, 1 + 3 + 4 * m);
    raw(m);
    raw(0);
    raw(0);
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (flagged >= 0 && static_cast<int>(k) == flagged + 3) {
        raw(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(direction * 10000))));
        put(radius);
      } else {
        put(points[k].first);
        put(points[k].second);
      }
      raw(0);
      raw(static_cast<int>(k) == flagged ? 0x10 : 0);
    }
  }
  void text(double x, double y, const std::string& s, double size1, double size2, double degrees) {
    const auto body = static_cast<std::uint32_t>(11 + (s.size() + 3) / 4);
    header(136, 0, 0, (body + 1) << 16);
    put(x);
    put(y);
    for (int k = 0; k < 4; ++k) raw(0);
    const auto s1 = static_cast<std::uint32_t>(std::lround(size1 * U / 8192));
    const auto s2 = static_cast<std::uint32_t>(std::lround(size2 * U / 8192));
    raw(s1 << 16 | s2);
    raw(static_cast<std::uint32_t>(std::lround(degrees * 100)) << 16);
    raw(0);
    raw(0);
    raw(static_cast<std::uint32_t>(s.size()));
    std::vector<std::uint32_t> chars((s.size() + 3) / 4, 0);
    for (std::size_t k = 0; k < s.size(); ++k)
      chars[k / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[k])) << (8 * (k % 4));
    for (const std::uint32_t w : chars) raw(w);
  }

  // The file: the length word, then the records, little-endian. A short
  // part is padded with a skipped record, since a file of 65 words or
  // fewer is not read.
  std::string bytes() const {
    Part padded = *this;
    if (padded.words.size() < 65) padded.skipped(8, 60);
    return padded.written();
  }
  std::string written() const {
    std::string b;
    const auto put_word = [&b](std::uint32_t w) {
      for (int k = 0; k < 4; ++k) b += static_cast<char>((w >> (8 * k)) & 0xFF);
    };
    put_word(length_word >= 0 ? static_cast<std::uint32_t>(length_word) : static_cast<std::uint32_t>(words.size() + 1));
    for (const std::uint32_t w : words) put_word(w);
    return b;
  }
};

// The fuzz target's input: the index, then each part file in index order,
// each preceded by its length in two little-endian bytes.
inline std::string fuzz_input(const std::string& index, const std::vector<std::string>& parts) {
  std::string out;
  const auto put = [&out](const std::string& s) {
    const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += s.substr(0, n);
  };
  put(index);
  for (const std::string& p : parts) put(p);
  return out;
}

}  // namespace point_line_files
