// A decoder of GENIO files written in the tests from the record language of
// the files (header lines, FORMAT and ORDR layout records, 080 string
// records of comma-separated k=value fields, data lines of E14.8 values
// ended by the null point, the closing lines), independent of the
// program's own reader: it checks each value's 14 columns and gives each
// string's points with its origin added back.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace genio_decoder {

struct DecodedString {
  int number = 0;  // the record number of the label
  int values_per_point = 0;  // field 7: 2 or 3
  bool point_form = false;  // the null point is a point of the drawing, not (-1, -1) away from the origin
  double z = 0.0;  // field 4 (2-D strings and points)
  double xo = 0.0, yo = 0.0;  // fields 5, 6
  double null_x = 0.0, null_y = 0.0;  // fields 8, 9
  std::vector<std::array<double, 3>> points;  // x + xo, y + yo and z (the depth for 2-D)
  std::vector<std::array<double, 3>> data;  // the points as written, before the origin
  std::string header;
};

struct DecodedFile {
  std::string model;  // the header lines' model name, blanks cut
  std::vector<std::string> layouts;  // "2-D" or "3-D" for each layout pair, in order
  std::vector<DecodedString> strings;
  bool finished = false;  // "999" and "FINISH" close the file
  std::string error;  // the first fault found; empty for a sound file
};

DecodedFile decode(const std::vector<std::string>& lines);

}  // namespace genio_decoder
