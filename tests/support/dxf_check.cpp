// Test support: the ezdxf read-back of DXF files.
#include "tests/support/dxf_check.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/run_program.h"

namespace testsupport {

namespace {

// Prints the version, the audit and one line per modelspace entity.
constexpr const char* SCRIPT = R"(
import sys
import ezdxf
from ezdxf.math import Vec3
try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as e:
    print("UNREADABLE", e)
    sys.exit(0)
# The version the file states (ezdxf itself upgrades release 14 on loading).
with open(sys.argv[1], encoding="latin-1") as f:
    lines = [line.strip() for line in f]
version = ""
for k, line in enumerate(lines[:-2]):
    if line == "$ACADVER":
        version = lines[k + 2]
        break
print("VERSION", version)
auditor = doc.audit()
print("ERRORS", len(auditor.errors))
print("FIXES", len(auditor.fixes))
for err in auditor.errors:
    print("MESSAGE", err.message)
for fix in auditor.fixes:
    print("MESSAGE fixed:", fix.message)
def xyz(p):
    return [p[0], p[1], p[2]]
for e in doc.modelspace():
    t = e.dxftype()
    n = []
    text = ""
    if t == "POINT":
        n = xyz(e.dxf.location)
    elif t == "LINE":
        n = xyz(e.dxf.start) + xyz(e.dxf.end)
    elif t == "CIRCLE":
        n = xyz(e.dxf.center) + [e.dxf.radius] + xyz(e.dxf.extrusion)
    elif t == "ARC":
        n = xyz(e.dxf.center) + [e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle] + xyz(e.dxf.extrusion)
    elif t == "TEXT":
        n = xyz(e.ocs().to_wcs(e.dxf.insert)) + [e.dxf.height]
        text = e.dxf.text
    elif t == "SOLID":
        for k in ("vtx0", "vtx1", "vtx2", "vtx3"):
            n += xyz(e.ocs().to_wcs(e.dxf.get(k)))
    elif t == "POLYLINE":
        if e.is_2d_polyline:
            # Object coordinates at the polyline's elevation, into the model.
            ocs = e.ocs()
            z = e.dxf.elevation.z
            for v in e.vertices:
                n += xyz(ocs.to_wcs(Vec3(v.dxf.location.x, v.dxf.location.y, z)))
        else:
            for v in e.vertices:
                n += xyz(v.dxf.location)
        text = "3D" if e.is_3d_polyline else "2D"
    print("ENTITY", t, e.dxf.layer, len(n), " ".join(repr(float(x)) for x in n), "|" + text)
    # Where the record lies in the model, from its object coordinates.
    m = []
    if t in ("ARC", "CIRCLE"):
        m = xyz(e.ocs().to_wcs(e.dxf.center))
        if t == "ARC":
            m += xyz(e.start_point) + xyz(e.end_point)
    elif t == "TEXT":
        m = xyz(e.ocs().to_wcs(Vec3.from_deg_angle(e.dxf.rotation)))
    print("MODEL", e.dxf.color, len(m), " ".join(repr(float(x)) for x in m))
from ezdxf import bbox
box = bbox.extents(doc.modelspace())
if box.has_data:
    print("EXTENTS", " ".join(repr(float(v)) for v in (*box.extmin, *box.extmax)))
# Written out again by ezdxf (what a user of it does after an edit), and
# that file read back.
import os, tempfile
with tempfile.TemporaryDirectory() as folder:
    again = os.path.join(folder, "again.dxf")
    try:
        doc.saveas(again)
        ezdxf.readfile(again)
        print("SAVED")
    except Exception as e:
        print("UNSAVED", type(e).__name__, e)
)";

}  // namespace

bool on_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

std::optional<std::string> ezdxf_python() {
  static const std::optional<std::string> found = []() -> std::optional<std::string> {
    for (const char* python : {"/usr/bin/python3", "/usr/local/bin/python3"}) {
      std::error_code ec;
      if (!std::filesystem::exists(python, ec)) continue;
      RunOptions o;
      o.args = {"-c", "import ezdxf"};
      if (run_program(python, o).exit_code == 0) return std::string(python);
    }
    return std::nullopt;
  }();
  return found;
}

DxfCheck check_dxf_with_ezdxf(const std::string& path) {
  DxfCheck check;
  const std::optional<std::string> python = ezdxf_python();
  if (!python) return check;
  RunOptions o;
  o.args = {"-c", SCRIPT, path};
  o.time_limit = std::chrono::milliseconds(60000);
  const RunResult r = run_program(*python, o);
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "VERSION") {
      check.read = true;
      in >> check.version;
    } else if (kind == "ERRORS") {
      in >> check.audit_errors;
    } else if (kind == "FIXES") {
      in >> check.audit_fixes;
    } else if (kind == "MESSAGE" || kind == "UNREADABLE") {
      check.messages.push_back(line);
    } else if (kind == "EXTENTS") {
      std::array<double, 6> b{};
      for (double& v : b) in >> v;
      if (in) check.extents = b;
    } else if (kind == "SAVED") {
      check.saved_back = true;
    } else if (kind == "UNSAVED") {
      check.messages.push_back(line);
    } else if (kind == "ENTITY") {
      DxfEntity e;
      std::size_t count = 0;
      in >> e.type >> e.layer >> count;
      for (std::size_t k = 0; k < count; ++k) {
        double x = 0;
        in >> x;
        e.numbers.push_back(x);
      }
      const std::size_t bar = line.find('|');
      if (bar != std::string::npos) e.text = line.substr(bar + 1);
      check.entities.push_back(e);
    } else if (kind == "MODEL" && !check.entities.empty()) {
      DxfEntity& e = check.entities.back();
      std::size_t count = 0;
      in >> e.colour >> count;
      for (std::size_t k = 0; k < count; ++k) {
        double x = 0;
        in >> x;
        e.model.push_back(x);
      }
    }
  }
  if (!r.err.empty()) check.messages.push_back(r.err);
  return check;
}

}  // namespace testsupport
