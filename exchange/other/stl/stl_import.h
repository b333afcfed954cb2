// ASCII STL import ("Read STL File", link 138 item 16): every facet of the
// file a triangular facet entity of the drawing. The reading of the lines
// into facets touches no shared words; import_stl_file asks for the file and
// stores the facets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most columns of a line that are read.
inline constexpr std::size_t STL_LINE_COLUMNS = 120;
// A facet entity's type and subtype.
inline constexpr std::int32_t STL_FACET_TYPE = 18;
inline constexpr std::int32_t STL_FACET_SUBTYPE = 9;

// One facet's 12 reals: the normal as it stands in the file, then the three
// vertices in file order.
using StlFacet = std::array<float, 12>;

// The reader of one file: lines in, facets out. A file is refused whole
// (no facets) when a number does not convert, when it ends inside a facet
// or when it holds no facet at all (upper-case keywords, a binary file).
class StlReader {
 public:
  // One line; false once the file is refused.
  bool take(std::string_view line);
  // The end of the file: the facets, or nothing with the message in
  // `message`.
  std::optional<std::vector<StlFacet>> finish(std::string& message);
  std::int64_t lines() const { return lines_; }

 private:
  std::vector<StlFacet> facets_;
  StlFacet facet_ = {};
  std::int32_t pending_ = 0;  // lines of the facet still to come: 4 (loop line, 3 vertices) to 0
  std::int64_t lines_ = 0;
  std::string refused_;
};

// The file name for a keyed name: nothing when it has more than 96
// characters; ".stl" is appended unless the name has more than 4
// characters and ends in ".stl" or ".STL". Touches no shared words.
std::optional<std::string> stl_file_name(std::string_view typed);

// The facet entities of the STL file named `name` (type 18, subtype 9, the
// current level, pen, colour and weight), all or, for a refused file,
// none with its message; shows "Reading STL File" and the progress (5 ...
// 100 per cent). Writes MACSTA.journal_suspend while it creates. True when
// the file was read.
bool read_stl_file_into_drawing(const std::string& name);

// import_stl_file (declared with the modal commands): the command's steps
// on CMDSTA.drafting_kind (1 file name, 5 a name picked in the listing):
// the name, the reading, the fitted views.
