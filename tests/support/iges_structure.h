// Test support: a structural check of an IGES file in the fixed form:
// 80 columns, section letters in order, sequence numbers, P back pointers
// equal to the entity's first directory line, odd directory pointers and
// the terminate counts.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct IgesStructure {
  std::vector<std::string> problems;  // empty when the file is sound
  std::map<int, int> type_count;  // entities per type
  std::map<int, std::string> first_parameters;  // parameter text of the first entity of each type
  // The global section's parameters, its records joined: a long file name
  // runs its later parameters over into another record.
  std::string global;
  std::string parameters_of(int type) const {
    const auto it = first_parameters.find(type);
    return it == first_parameters.end() ? std::string() : it->second;
  }
};

IgesStructure check_iges_structure(const std::string& text);

// What the independent reader (OpenCASCADE) makes of a file.
struct OcctIgesCheck {
  bool ran = false;  // the checker is built and ran
  bool loaded = false;
  std::vector<std::string> fails;  // its check's fail messages
  std::map<int, int> type_count;
  std::vector<std::string> notes;  // every string of the general notes, in file order
  struct Edge {
    double a[3], b[3], length;
  };
  std::vector<Edge> edges;  // the transferred shape's edges
  struct Colour {
    int type = 0;  // the entity's type (100-126, not 124)
    int number = 0;  // its colour number, -1 for a colour definition
    double rgb[3] = {0, 0, 0};  // the definition's percentages
  };
  std::vector<Colour> colours;  // of the curve entities, in the file's order
  int faces = 0;  // the transferred shape's faces
  struct Surface {
    std::string kind;  // the reader's class of the geometry under any trim
    double bounds[4] = {0, 0, 0, 0};  // u0, u1, v0, v1
    // Its points on a 5 x 5 grid of the bounds, u slowest: u, v, x, y, z.
    std::vector<std::array<double, 5>> points;
  };
  std::vector<Surface> surfaces;  // one per face, in the shape's order
  std::optional<std::array<double, 6>> box;  // its bounding box: x, y, z least, then greatest
};
OcctIgesCheck check_iges_with_occt(const std::string& path);

}  // namespace testsupport

// Reads `path` with OpenCASCADE into the new `check`: without the reader the
// test returns (a failure under CI=true); a file it cannot load, or one its
// check fails, fails the test.
#define READ_IGES_WITH_OCCT(check, path)                                                              \
  const testsupport::OcctIgesCheck check = testsupport::check_iges_with_occt(path);                   \
  if (!check.ran) {                                                                                   \
    if (testsupport::on_ci()) ADD_FAILURE() << "OpenCASCADE is missing; scripts/deps.sh installs it"; \
    return;                                                                                           \
  }                                                                                                   \
  ASSERT_TRUE(check.loaded);                                                                          \
  EXPECT_TRUE(check.fails.empty()) << check.fails.front()
