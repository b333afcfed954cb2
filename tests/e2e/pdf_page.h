// The page of a one-page PDF the program wrote, inflated, and the points of
// its path operators, for the console sessions that check what a page holds.
#pragma once

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

inline std::string inflated_page(const std::string& pdf) {
  const std::size_t from = pdf.find("stream\r\n") + 8;
  const std::size_t to = pdf.find("endstream");
  if (from < 8 || to == std::string::npos || to <= from) return {};
  std::string out(1 << 20, '\0');
  uLongf size = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(pdf.data() + from),
                 to - from) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// The polylines of the page: each "m" starts one, each "l" adds a point.
inline std::vector<std::vector<std::pair<double, double>>> page_polylines(const std::string& page) {
  std::vector<std::vector<std::pair<double, double>>> out;
  std::vector<double> numbers;
  std::string token;
  const auto take = [&] {
    if ((token == "m" || (token == "l" && !out.empty())) && numbers.size() >= 2) {
      if (token == "m") out.emplace_back();
      out.back().push_back({numbers[numbers.size() - 2], numbers.back()});
      numbers.clear();
    } else if (token == "m" || token == "l") {
      numbers.clear();
    } else if (!token.empty()) {
      char* end = nullptr;
      const double v = std::strtod(token.c_str(), &end);
      if (end != token.c_str() && *end == '\0')
        numbers.push_back(v);
      else
        numbers.clear();
    }
    token.clear();
  };
  for (const char c : page) {
    if (c == ' ' || c == '\r' || c == '\n')
      take();
    else
      token += c;
  }
  take();
  return out;
}

// The x, y pairs of every "x y m" and "x y l" of the page, in points.
inline std::vector<std::pair<double, double>> path_points(const std::string& page) {
  std::vector<std::pair<double, double>> out;
  for (const auto& line : page_polylines(page)) out.insert(out.end(), line.begin(), line.end());
  return out;
}
