// A small CGM decoder for the tests, written from the public metafile
// standard (ISO/IEC 8632-2 character, -3 binary, -4 clear-text encoding),
// independent of the program's own element reader: it turns a metafile
// into the strokes, fills, colours and extents a viewer would draw, so that
// tests compare them with the drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct CgmPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const CgmPoint&) const = default;
};

struct CgmStroke {
  std::int32_t colour = 0;  // line colour index in force
  float width = 1.0f;  // line width in force
  std::vector<CgmPoint> points;
};

struct CgmFill {
  std::int32_t colour = 0;  // fill colour index in force
  std::vector<std::vector<CgmPoint>> boundaries;  // each closed by a close edge flag
};

struct CgmPictureData {
  std::string metafile_name;
  std::string description;
  std::string picture_name;
  std::array<std::int32_t, 4> vdc_extent{};
  bool extent_seen = false;
  std::vector<std::array<std::int32_t, 3>> colour_table;  // from index 0
  std::vector<CgmStroke> lines;
  std::vector<CgmFill> fills;
  std::vector<std::string> elements;  // element names in the order met ("LINE", "ENDMF", ...)
  std::string error;  // empty when the whole file decoded and ended with END METAFILE
};

CgmPictureData decode_cgm_clear_text(std::string_view text);
CgmPictureData decode_cgm_character(std::string_view bytes);
CgmPictureData decode_cgm_binary(std::string_view bytes);
// By the encoding number (1 character, 2 binary, 3 clear text).
CgmPictureData decode_cgm(std::int32_t encoding, std::string_view bytes);

}  // namespace testsupport
