// A small MIF decoder for the tests, written from the public description of
// the Maker Interchange Format (MIF 2.00), independent of the program's own
// writer and import: it parses the whole file into statements (balanced
// angle brackets, known statement names, `...' strings with their
// backslash escapes, numbers and keywords, "#" comments) and turns the
// graphic objects into what a reader would draw, with the properties each
// object takes from the statements before it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct MifValue {
  enum Kind { NUMBER, STRING, WORD } kind = NUMBER;
  double number = 0.0;
  std::string text;  // a string with its escapes undone, or the keyword
};

struct MifStatement {
  std::string name;
  std::vector<MifValue> values;
  std::vector<MifStatement> children;
  // The first child of that name, nullptr when none.
  const MifStatement* child(std::string_view child_name) const;
};

struct MifXY {
  double x = 0.0, y = 0.0;
};

// A polyline or polygon with the properties in force for it.
struct MifPath {
  bool polygon = false;
  std::vector<MifXY> points;
  int separation = 0;
  int group = 0;  // 0 when it names none
  int fill = 15;
  double pen_width = 1.0;
  std::string head_cap;
};

struct MifArc {
  double rect[4] = {};  // left, top, width, height
  double theta = 0.0, dtheta = 0.0;
  int separation = 0;
  int fill = 15;
};

struct MifText {
  MifXY origin;
  std::string alignment = "Left";
  double angle = 0.0;
  std::string text;  // the strings of the line, joined
  std::string family;
  double size = 0.0;
  int separation = 0;
};

struct MifDocument {
  std::string error;  // empty when the whole file parsed
  std::vector<std::string> comments;  // the text after each '#'
  std::vector<MifStatement> statements;  // top level, in order
  std::vector<MifPath> paths;
  std::vector<MifArc> arcs;
  std::vector<MifText> texts;
  int fonts = 0;  // top-level font statements
};

MifDocument decode_mif(std::string_view file);

}  // namespace testsupport
