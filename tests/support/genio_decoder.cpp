// The tests' GENIO decoder: the file walked line by line as the record
// language lays it out.
#include "tests/support/genio_decoder.h"

#include <cstdlib>
#include <regex>

namespace genio_decoder {
namespace {

// A value in 14 columns: "0." or "-." then eight digits and an exponent of
// a letter and two digits (or a sign and three digits).
bool e14_8(const std::string& text) {
  static const std::regex form(R"((0|-)\.[0-9]{8}(E[+-][0-9]{2}|[+-][0-9]{3}))");
  return text.size() == 14 && std::regex_match(text, form);
}

double number(std::string text) {
  // The three-digit exponent has no letter.
  const std::size_t sign = text.find_first_of("+-", 1);
  if (sign != std::string::npos && text[sign - 1] != 'E') text.insert(sign, "E");
  return std::strtod(text.c_str(), nullptr);
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

struct Decoder {
  explicit Decoder(const std::vector<std::string>& l) : lines(l) {}
  const std::vector<std::string>& lines;
  std::size_t at = 0;
  DecodedFile out;
  int values_per_line = 0;  // 4 after the 2-D pair, 3 after the 3-D pair

  bool fail(const std::string& why) {
    if (out.error.empty()) out.error = "line " + std::to_string(at + 1) + ": " + why;
    return false;
  }

  bool header_lines() {
    if (lines.size() < 2) return fail("no header lines");
    const std::string& create = lines[0];
    const std::string& genio = lines[1];
    if (create.size() != 29 || create.rfind("CREATE   ", 0) != 0) return fail("not CREATE and a 20-column model name");
    if (genio.size() != 28 || genio.rfind("GENIO   ", 0) != 0) return fail("not GENIO and a 20-column model name");
    if (create.substr(9) != genio.substr(8)) return fail("two model names");
    out.model = create.substr(9);
    out.model.erase(out.model.find_last_not_of(' ') + 1);
    at = 2;
    return true;
  }

  bool values_of(const std::string& line, std::vector<double>& v) {
    if (line.size() != static_cast<std::size_t>(14 * values_per_line))
      return fail("a data line of " + std::to_string(line.size()) + " columns");
    v.clear();
    for (std::size_t k = 0; k < line.size(); k += 14) {
      const std::string text = line.substr(k, 14);
      if (!e14_8(text)) return fail("'" + text + "' is no E14.8 value");
      v.push_back(number(text));
    }
    return true;
  }

  bool string_record() {
    DecodedString s;
    s.header = lines[at];
    const std::vector<std::string> parts = split(lines[at].substr(4), ',');
    double fields[21] = {};
    int k = 0;
    for (const std::string& part : parts) {
      ++k;
      std::string value = part;
      const std::size_t eq = part.find('=');
      if (eq != std::string::npos) {
        k = std::atoi(part.substr(0, eq).c_str());
        value = part.substr(eq + 1);
      }
      if (k < 1 || k > 20) return fail("field " + std::to_string(k));
      const bool literal = value == "-1.0" || value == "0.0" || value == "2" || value == "3";
      if (k == 1) {
        if (value.size() < 4 || value.find_first_not_of("0123456789") != std::string::npos)
          return fail("record number '" + value + "'");
      } else if (!literal && !e14_8(value)) {
        return fail("field value '" + value + "'");
      }
      fields[k] = number(value);
    }
    s.number = static_cast<int>(fields[1]);
    s.z = fields[4];
    s.xo = fields[5];
    s.yo = fields[6];
    s.values_per_point = static_cast<int>(fields[7]);
    s.null_x = fields[8];
    s.null_y = fields[9];
    s.point_form = lines[at].find(",0.0,0.0,2,") != std::string::npos;
    if (s.values_per_point != values_per_line - (values_per_line == 4 ? 2 : 0))
      return fail("values per point against the layout");
    ++at;
    const bool plane = s.values_per_point == 2;
    for (bool ended = false; !ended; ++at) {
      if (at >= lines.size()) return fail("the file ends inside a string");
      std::vector<double> v;
      if (!values_of(lines[at], v)) return false;
      for (std::size_t p = 0; p < v.size(); p += static_cast<std::size_t>(s.values_per_point)) {
        if (v[p] == s.null_x && v[p + 1] == s.null_y) {
          // What follows the null point on its line is 0.
          for (std::size_t q = p + 2; q < v.size(); ++q)
            if (v[q] != 0.0) return fail("values after the null point");
          ended = true;
          break;
        }
        const double z = plane ? s.z : v[p + 2];
        s.data.push_back({v[p], v[p + 1], z});
        s.points.push_back({v[p] + s.xo, v[p + 1] + s.yo, z});
      }
    }
    out.strings.push_back(s);
    return true;
  }

  void run() {
    if (!header_lines()) return;
    while (at < lines.size()) {
      const std::string& line = lines[at];
      if (line == "001FORMAT(4E14.8)" || line == "001FORMAT(3E14.8)") {
        const bool plane = line[10] == '4';
        if (at + 1 >= lines.size() || lines[at + 1] != (plane ? "003,ORDR,4=2,1,2" : "003,ORDR,4=1,1,2,3")) {
          fail("a FORMAT record without its ORDR record");
          return;
        }
        values_per_line = plane ? 4 : 3;
        out.layouts.push_back(plane ? "2-D" : "3-D");
        at += 2;
      } else if (line.rfind("080,", 0) == 0) {
        if (values_per_line == 0) {
          fail("a string before any layout");
          return;
        }
        if (!string_record()) return;
      } else if (line == "999") {
        out.finished = at + 2 == lines.size() && lines[at + 1] == "FINISH";
        if (!out.finished) fail("999 is not followed by FINISH at the end");
        return;
      } else {
        fail("unexpected line '" + line + "'");
        return;
      }
    }
    fail("no 999 record");
  }
};

}  // namespace

DecodedFile decode(const std::vector<std::string>& lines) {
  Decoder d(lines);
  d.run();
  return d.out;
}

}  // namespace genio_decoder
