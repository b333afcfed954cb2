// Test support: DXF files read back by python3-ezdxf, the independent
// reader: its audit, the header's version, every modelspace entity with
// its coordinates, the extents, and whether ezdxf can write the file out
// again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One entity as ezdxf reads it. numbers: POINT x y z; LINE start, end;
// CIRCLE centre, radius, extrusion; ARC centre, radius, start and end angle,
// extrusion; TEXT insert, height; SOLID four corners; POLYLINE its vertices
// (x y z each), its text "3D" or "2D". The points of TEXT, SOLID and 2-D
// POLYLINE records are taken from their object coordinates into the model.
struct DxfEntity {
  std::string type;
  std::string layer;
  std::vector<double> numbers;
  std::string text;  // TEXT: its text; POLYLINE: "3D" or "2D"
  int colour = -1;  // group 62 as ezdxf reads it (256 by layer)
  // In the model, from the object coordinates: CIRCLE its centre; ARC its
  // centre, start point and end point; TEXT the unit vector of its
  // direction. Empty for the others.
  std::vector<double> model;
};

struct DxfCheck {
  bool read = false;  // ezdxf could read the file
  std::string version;  // "$ACADVER"
  int audit_errors = -1;
  int audit_fixes = -1;  // what the audit had to mend in the file
  std::vector<std::string> messages;  // ezdxf's complaints: audit errors, then fixes
  std::vector<DxfEntity> entities;  // in the file's order
  std::optional<std::array<double, 6>> extents;  // of the modelspace: x, y, z least, then greatest
  bool saved_back = false;  // ezdxf wrote the file out again and read what it wrote
};

// A python3 that can import ezdxf, or nothing.
std::optional<std::string> ezdxf_python();
// Reads `path` with ezdxf.
DxfCheck check_dxf_with_ezdxf(const std::string& path);
// Whether CI=true is set (a missing reader then fails its check).
bool on_ci();

}  // namespace testsupport

// Skips the test without ezdxf, or fails it under CI=true.
#define REQUIRE_EZDXF()                                                                            \
  do {                                                                                             \
    if (!testsupport::ezdxf_python()) {                                                            \
      if (testsupport::on_ci()) FAIL() << "python3-ezdxf is missing; scripts/deps.sh installs it"; \
      GTEST_SKIP() << "python3-ezdxf is not installed; the independent DXF check is skipped";      \
    }                                                                                              \
  } while (false)
