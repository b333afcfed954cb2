// The structural check of an IGES file.
#include "tests/support/iges_structure.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace testsupport {

namespace {

int field(const std::string& line, std::size_t at, std::size_t width) {
  const std::string f = line.substr(at, width);
  return f.find_first_not_of(' ') == std::string::npos ? 0 : std::atoi(f.c_str());
}

}  // namespace

IgesStructure check_iges_structure(const std::string& text) {
  IgesStructure s;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string order = "SGDPT";
  std::size_t section = 0;
  int counts[5] = {};
  std::vector<std::string> d, p;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    const std::string where = "record " + std::to_string(k + 1);
    if (l.size() != 80) {
      s.problems.push_back(where + " has " + std::to_string(l.size()) + " columns");
      continue;
    }
    const std::size_t at = order.find(l[72]);
    if (at == std::string::npos || at < section) {
      s.problems.push_back(where + " has section letter " + l.substr(72, 1));
      continue;
    }
    section = at;
    if (field(l, 73, 7) != ++counts[at]) s.problems.push_back(where + " is out of sequence");
    if (at == 1) {
      std::string data = l.substr(0, 72);
      data.erase(data.find_last_not_of(' ') + 1);  // a number that did not fit went whole to the next record
      s.global += data;
    }
    if (at == 2) d.push_back(l);
    if (at == 3) p.push_back(l);
  }
  if (d.size() % 2 != 0) s.problems.push_back("odd number of directory records");
  for (std::size_t k = 0; k + 1 < d.size(); k += 2) {
    const int de = static_cast<int>(k) + 1;
    const int type = field(d[k], 0, 8), pointer = field(d[k], 8, 8), count = field(d[k + 1], 24, 8);
    ++s.type_count[type];
    if (pointer < 1 || count < 1 || pointer + count - 1 > static_cast<int>(p.size())) {
      s.problems.push_back("D" + std::to_string(de) + " points outside the parameters");
      continue;
    }
    std::string params;
    for (int r = pointer; r < pointer + count; ++r) {
      const std::string& l = p[static_cast<std::size_t>(r - 1)];
      if (field(l, 64, 8) != de)
        s.problems.push_back("P" + std::to_string(r) + " does not point back to D" + std::to_string(de));
      std::string data = l.substr(0, 64);
      data.erase(data.find_last_not_of(' ') + 1);  // a number that did not fit went to the next record
      params += data;
    }
    while (!params.empty() && params.back() == ' ') params.pop_back();
    const std::size_t end = params.find(';');
    if (end == std::string::npos) s.problems.push_back("D" + std::to_string(de) + " parameters have no end");
    if (field(params, 0, params.find(',')) != type) s.problems.push_back("D" + std::to_string(de) + " type differs");
    s.first_parameters.emplace(type, params.substr(0, end == std::string::npos ? params.size() : end + 1));
    const int matrix = field(d[k], 48, 8);
    if (matrix != 0 && (matrix < 0 || matrix % 2 == 0 || matrix > static_cast<int>(d.size())))
      s.problems.push_back("D" + std::to_string(de) + " has matrix pointer " + std::to_string(matrix));
  }
  if (lines.empty() || lines.back().size() != 80 || lines.back()[72] != 'T') {
    s.problems.push_back("no terminate record");
  } else {
    const std::string& t = lines.back();
    for (int k = 0; k < 4; ++k)
      if (t[static_cast<std::size_t>(8 * k)] != order[static_cast<std::size_t>(k)] ||
          field(t, static_cast<std::size_t>(8 * k + 1), 7) != counts[k])
        s.problems.push_back("terminate count " + order.substr(static_cast<std::size_t>(k), 1) + " is wrong");
  }
  return s;
}

OcctIgesCheck check_iges_with_occt(const std::string& path) {
  OcctIgesCheck c;
  if (iges_checker_path().empty()) return c;
  RunOptions o;
  o.args = {path};
  o.time_limit = std::chrono::milliseconds(60000);
  const RunResult r = run_program(iges_checker_path(), o);
  c.ran = true;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "LOAD") {
      std::string v;
      in >> v;
      c.loaded = v == "ok";
    } else if (kind == "FAIL") {
      c.fails.push_back(line.substr(5));
    } else if (kind == "TYPE") {
      int type = 0, count = 0;
      in >> type >> count;
      c.type_count[type] = count;
    } else if (kind == "NOTE") {
      c.notes.push_back(line.substr(5));
    } else if (kind == "EDGE") {
      OcctIgesCheck::Edge e{};
      in >> e.a[0] >> e.a[1] >> e.a[2] >> e.b[0] >> e.b[1] >> e.b[2] >> e.length;
      c.edges.push_back(e);
    } else if (kind == "COLOUR") {
      OcctIgesCheck::Colour k{};
      in >> k.type >> k.number >> k.rgb[0] >> k.rgb[1] >> k.rgb[2];
      c.colours.push_back(k);
    } else if (kind == "SURFACE") {
      OcctIgesCheck::Surface f;
      in >> f.kind >> f.bounds[0] >> f.bounds[1] >> f.bounds[2] >> f.bounds[3];
      c.surfaces.push_back(f);
    } else if (kind == "SPOINT") {
      std::array<double, 5> p{};
      for (double& v : p) in >> v;
      if (in && !c.surfaces.empty()) c.surfaces.back().points.push_back(p);
    } else if (kind == "FACES") {
      in >> c.faces;
    } else if (kind == "BOX") {
      std::array<double, 6> b{};
      for (double& v : b) in >> v;
      if (in) c.box = b;
    }
  }
  return c;
}

}  // namespace testsupport
