// Files other programs wrote, read from the console and sent on: each comes
// in as its writer drew it, by the writer's own reading, and goes out so
// that the peers read it back the same. The DXF library's block inserted
// four ways (turned and doubled, half a turn, mirrored, stretched and
// turned), matched with its own exploded copies, then written as DXF and
// IGES; the modelling kernel's trimmed cylinder and a mesh library's box,
// each written as IGES and read by the kernel; the plotting toolkit's two
// outlines of two points in polygon mode. Then, in one session: the DXF
// library's ellipses (whole, through parameter 0, seen along other
// extrusions) and lines on a dashed layer and on a layer that is off; the
// kernel's sphere, a surface of revolution placed by its matrix; a curve
// the plotting toolkit writes as one long instruction, and a label it
// sizes under a user scale; and the kernel's
// cylinder as a boundary representation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/drafting_fonts.h"
#include "engine/views/block_viewst.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/iges_structure.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using session_keys::LEAVE_OUTPUT_MENU;
using session_keys::SAVE_AND_QUIT;

// A new drawing, in inches or in millimetres.
std::string open_drawing(const std::string& name, bool metric) {
  return testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\n" + (metric ? "y\n" : "n\n");
}
// Save, quit and start the new drawing `name` (sheet as offered).
std::string next_drawing(const std::string& name, bool metric) {
  return "4y\ny\ny\n1" + name + "<\n]\n" + (metric ? "y\n" : "n\n");
}
// From the Plot/Input/Output menu: DXF Interface, Create A DXF File with
// header and tables; IGES Interface, Create, vendor code 0, the global
// questions as offered but the author. A drawing with entities that have
// no DXF form gives a message that takes a key.
std::string create_dxf(const std::string& name, bool some_left_out = false) {
  return "@\n1\n]\n" + name + "<\n1\n" + (some_left_out ? "<\n" : "");
}
std::string create_iges(const std::string& name) { return "0\n1\n1\n" + name + "<\n<\n<\nTester<\n<\n"; }

using PeerFilesSession = ConsoleSessionFixture;
using Point = std::array<double, 2>;

// How far p lies from the polyline `line` (points of N coordinates).
template <std::size_t N>
double distance_to_polyline(const std::array<double, N>& p, const std::vector<std::array<double, N>>& line) {
  const auto length = [](const std::array<double, N>& v) {
    double sum = 0;
    for (const double c : v) sum += c * c;
    return std::sqrt(sum);
  };
  const auto minus = [](const std::array<double, N>& a, const std::array<double, N>& b) {
    std::array<double, N> d{};
    for (std::size_t k = 0; k < N; ++k) d[k] = a[k] - b[k];
    return d;
  };
  double best = std::numeric_limits<double>::max();
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const std::array<double, N> ab = minus(line[k + 1], line[k]), ap = minus(p, line[k]);
    double along = 0, n = 0;
    for (std::size_t c = 0; c < N; ++c) along += ap[c] * ab[c], n += ab[c] * ab[c];
    const double t = n > 0 ? std::clamp(along / n, 0.0, 1.0) : 0.0;
    std::array<double, N> off{};
    for (std::size_t c = 0; c < N; ++c) off[c] = ap[c] - t * ab[c];
    best = std::min(best, length(off));
  }
  if (line.size() == 1) best = length(minus(p, line[0]));
  return best;
}

// A curve of the drawing as points along it, start to end: a line's ends;
// an arc's circle, or a stored ellipse's r(t) = ab / sqrt((b cos t)^2 +
// (a sin t)^2) in its own axes, over its range.
std::vector<Point> drawn_points(const SavedEntity& e) {
  const std::vector<float>& w = e.reals;
  if (e.type == TYPE_LINE) return {{w[2], w[3]}, {w[5], w[6]}};
  std::vector<Point> out;
  constexpr int N = 720;
  const double t0 = w[0], t1 = w[1];
  for (int k = 0; k <= N; ++k) {
    const double t = t0 + (t1 - t0) * k / N;
    if (e.type == TYPE_ARC) {
      out.push_back({w[2] + w[5] * std::cos(t), w[3] + w[5] * std::sin(t)});
    } else {
      const double a = w[9], b = w[10], c = w[12], s = w[11];
      const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
      const double x = r * std::cos(t), y = r * std::sin(t);
      out.push_back({w[7] + x * c - y * s, w[8] + x * s + y * c});
    }
  }
  return out;
}

// How far two curves lie apart: the farthest point of either from the
// other; for open curves also the ends, taken either way round.
template <std::size_t N>
double apart(const std::vector<std::array<double, N>>& got, const std::vector<std::array<double, N>>& want,
             bool closed) {
  double most = 0;
  for (const auto& p : got) most = std::max(most, distance_to_polyline(p, want));
  for (const auto& p : want) most = std::max(most, distance_to_polyline(p, got));
  if (!closed) {
    const auto d = [](const std::array<double, N>& a, const std::array<double, N>& b) {
      return distance_to_polyline(a, std::vector<std::array<double, N>>{b});
    };
    const double same = std::max(d(got.front(), want.front()), d(got.back(), want.back()));
    const double reversed = std::max(d(got.front(), want.back()), d(got.back(), want.front()));
    most = std::max(most, std::min(same, reversed));
  }
  return most;
}

// ---- The DXF library's block inserted four ways ----

// ezdxf reads the file of the block TRI (base (1, 0.5): a triangle, an arc
// of 170 degrees and a circle) inserted four times, and prints each
// INSERT's exploded entities, their points along them in the model, and
// the extents of everything the INSERTs place.
const char* const EZDXF_EXPLODED = R"(
import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
placed = []
for k, insert in enumerate(doc.modelspace().query("INSERT")):
    for e in insert.virtual_entities():
        placed.append(e)
        t = e.dxftype()
        points = [e.dxf.start, e.dxf.end] if t == "LINE" else list(e.flattening(0.0001))
        print(k, t, " ".join(repr(c) for p in points for c in (p.x, p.y)))
box = bbox.extents(placed)
print("EXTENTS", " ".join(repr(float(v)) for v in (*box.extmin, *box.extmax)))
)";

struct Exploded {
  int insert = 0;
  std::string type;
  std::vector<Point> points;
};

TEST_F(PeerFilesSession, EachInsertOfABlockScaledMirroredOrTurnedLandsWhereEzdxfExplodesIt) {
  REQUIRE_EZDXF();
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "dxf" / "scaled_inserts_r2000.dxf", work() / "inserts.dxf");
  testsupport::RunOptions o;
  o.args = {"-c", EZDXF_EXPLODED, (work() / "inserts.dxf").string()};
  const testsupport::RunResult made = testsupport::run_program(*testsupport::ezdxf_python(), o);
  ASSERT_EQ(made.exit_code, 0) << made.err;
  std::vector<Exploded> want;
  std::array<double, 6> extents{};
  {
    std::istringstream lines(made.out);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      Exploded e;
      words >> e.type;
      if (e.type == "EXTENTS") {
        for (double& v : extents) words >> v;
        continue;
      }
      e.insert = std::stoi(e.type);
      words >> e.type;
      for (double x = 0, y = 0; words >> x >> y;) e.points.push_back({x, y});
      want.push_back(e);
    }
  }
  ASSERT_EQ(want.size(), 20u) << made.out;

  // Read into "ins", written out as DXF and as IGES, saved.
  const auto r = run(open_drawing("ins", false) + "7@\n2\ninserts<\n" + create_dxf("ins_out") + create_iges("ins_out") +
                     LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<SavedEntity> curves;
  for (const SavedEntity& e : saved_entities("ins"))
    if (!e.member && (e.type == TYPE_LINE || e.type == TYPE_ARC || e.type == TYPE_CONIC)) curves.push_back(e);
  ASSERT_EQ(curves.size(), want.size()) << r.out;
  // Each exploded entity has one curve of its kind within 1e-3 of it: a
  // circle or arc under unequal scales an ellipse, a mirrored arc running
  // the other way round.
  std::vector<bool> used(curves.size(), false);
  for (const Exploded& e : want) {
    SCOPED_TRACE("insert " + std::to_string(e.insert) + " " + e.type + " from " + std::to_string(e.points[0][0]) +
                 ", " + std::to_string(e.points[0][1]));
    const std::int32_t kind = e.type == "LINE" ? TYPE_LINE : e.type == "ELLIPSE" ? TYPE_CONIC : TYPE_ARC;
    const bool closed = e.type != "LINE" && std::hypot(e.points.front()[0] - e.points.back()[0],
                                                       e.points.front()[1] - e.points.back()[1]) < 1e-9;
    double nearest = std::numeric_limits<double>::max();
    std::size_t at = curves.size();
    for (std::size_t k = 0; k < curves.size(); ++k) {
      if (used[k] || curves[k].type != kind) continue;
      const double d = apart(drawn_points(curves[k]), e.points, closed);
      if (d < nearest) nearest = d, at = k;
    }
    ASSERT_LT(at, curves.size()) << "no curve of its kind is left";
    EXPECT_LT(nearest, 1e-3);
    used[at] = true;
  }

  // ezdxf reads the DXF export with the extents of the placed copies,
  // and can save it again.
  const testsupport::DxfCheck dxf = testsupport::check_dxf_with_ezdxf((work() / "ins_out.dxf").string());
  ASSERT_TRUE(dxf.read) << ::testing::PrintToString(dxf.messages);
  EXPECT_EQ(dxf.audit_errors, 0) << ::testing::PrintToString(dxf.messages);
  EXPECT_TRUE(dxf.saved_back) << ::testing::PrintToString(dxf.messages);
  ASSERT_TRUE(dxf.extents.has_value());
  for (const int k : {0, 1, 3, 4}) EXPECT_NEAR((*dxf.extents)[k], extents[k], 1e-3) << "extent " << k;
  // The kernel reads the IGES export (in millimetres) with the same extents.
  READ_IGES_WITH_OCCT(iges, (work() / "ins_out.igs").string());
  EXPECT_EQ(iges.type_count.at(104), 2) << "the two ellipses";
  ASSERT_TRUE(iges.box.has_value());
  for (const int k : {0, 1, 3, 4}) EXPECT_NEAR((*iges.box)[k] / 25.4, extents[k], 1e-3) << "extent " << k;
}

// ---- The kernel's trimmed cylinder and the mesh library's box ----

// Whether a line of the drawing has both ends in the box b (x, y, z
// least, then greatest) widened by `slack`: the parameter-space lines came
// in as lines. Other kinds pass.
bool inside(const SavedEntity& e, const std::array<double, 6>& b, double slack) {
  auto in = [&](const float* p) {
    for (int k = 0; k < 3; ++k)
      if (p[k] < b[k] - slack || p[k] > b[k + 3] + slack) return false;
    return true;
  };
  if (e.type == TYPE_LINE) return in(&e.reals[2]) && in(&e.reals[5]);
  return true;
}

// The extents admesh reads from an STL file.
std::array<double, 6> admesh_extents(const std::string& admesh, const fs::path& file, const fs::path& dir) {
  const testsupport::RunResult r = testsupport::run_tool(admesh, {file.string()}, dir);
  std::array<double, 6> b{};
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    double lo = 0, hi = 0;
    for (int k = 0; k < 3; ++k) {
      const std::string axis(1, static_cast<char>('X' + k));
      if (std::sscanf(line.c_str(), ("Min " + axis + " = %lf, Max " + axis + " = %lf").c_str(), &lo, &hi) == 2) {
        b[static_cast<std::size_t>(k)] = lo;
        b[static_cast<std::size_t>(k) + 3] = hi;
      }
    }
  }
  return b;
}

TEST_F(PeerFilesSession, TheKernelsTrimmedCylinderAndAMeshBoxGoInAndOutWithTheirWritersExtents) {
  const fs::path data = fs::path(testsupport::test_data_dir());
  fs::copy_file(data / "iges" / "occt_cylinder.igs", work() / "cylinder.igs");
  fs::copy_file(data / "stl" / "box_numpy_stl.stl", work() / "box.stl");
  const testsupport::OcctIgesCheck kernel = testsupport::check_iges_with_occt((work() / "cylinder.igs").string());
  if (!kernel.ran) {
    if (testsupport::on_ci()) FAIL() << "OpenCASCADE is missing; scripts/deps.sh installs it";
    GTEST_SKIP() << "OpenCASCADE is not installed; the kernel's reading is not at hand";
  }
  NEED_TOOL(admesh, "admesh", "admesh");
  ASSERT_TRUE(kernel.box.has_value());
  const std::array<double, 6> cylinder = *kernel.box;
  const std::array<double, 6> box = admesh_extents(*admesh, work() / "box.stl", work());
  ASSERT_LT(box[0], box[3]);

  // Metric drawings, as the files are in millimetres: the cylinder read
  // (vendor code 0, not converted, duplicates checked) and written as DXF
  // (its face has no DXF form) and IGES; the box read from its STL file and
  // written as IGES.
  const auto r = run(open_drawing("cyl", true) + "70\n2\n1\ncylinder<\nn\ny\n" + create_dxf("cyl_out", true) +
                     create_iges("cyl_out") + LEAVE_OUTPUT_MENU + next_drawing("box", true) + "7(\nbox<\n" +
                     create_iges("box_out") + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // No line of the cylinder's own parameter plane (u 0..1, v 0..2 pi)
  // came in: every line lies in the kernel's box.
  const std::vector<SavedEntity> saved = saved_entities("cyl");
  std::int32_t lines = 0, surfaces = 0;
  for (const SavedEntity& e : saved) {
    EXPECT_TRUE(inside(e, cylinder, 1e-3))
        << "a line from " << e.reals[2] << ", " << e.reals[3] << " to " << e.reals[5] << ", " << e.reals[6];
    lines += e.type == TYPE_LINE ? 1 : 0;
    surfaces += e.type == TYPE_REVOLUTION_SURFACE ? 1 : 0;
  }
  EXPECT_GT(lines, 0) << r.out;
  EXPECT_EQ(surfaces, 1) << "the cylinder's face";
  // The peers read the exports with the kernel's extents.
  const testsupport::OcctIgesCheck back = testsupport::check_iges_with_occt((work() / "cyl_out.igs").string());
  ASSERT_TRUE(back.loaded) << r.out;
  ASSERT_TRUE(back.box.has_value());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR((*back.box)[k], cylinder[k], 1e-3) << "extent " << k;
  if (testsupport::ezdxf_python()) {
    const testsupport::DxfCheck dxf = testsupport::check_dxf_with_ezdxf((work() / "cyl_out.dxf").string());
    ASSERT_TRUE(dxf.extents.has_value()) << ::testing::PrintToString(dxf.messages);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR((*dxf.extents)[k], cylinder[k], 1e-3) << "extent " << k;
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
  }

  // The box's twelve facets come back as twelve faces with its extents.
  const testsupport::OcctIgesCheck facets = testsupport::check_iges_with_occt((work() / "box_out.igs").string());
  ASSERT_TRUE(facets.loaded) << r.out;
  EXPECT_TRUE(facets.fails.empty()) << facets.fails.front();
  EXPECT_EQ(facets.faces, 12);
  ASSERT_TRUE(facets.box.has_value());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR((*facets.box)[k], box[k], 1e-3) << "extent " << k;
  // Each face turns outward, as the facet normals of the file do: its
  // patch's normal at its first corner (along u cross along v) points away
  // from the box's middle.
  ASSERT_EQ(facets.surfaces.size(), 12u);
  for (const auto& f : facets.surfaces) {
    ASSERT_EQ(f.points.size(), 25u);
    const auto at = [&](std::size_t k) {
      return std::array<double, 3>{f.points[k][2], f.points[k][3], f.points[k][4]};
    };
    const std::array<double, 3> o = at(0), along_u = at(5), along_v = at(1);
    const double a[3] = {along_u[0] - o[0], along_u[1] - o[1], along_u[2] - o[2]};
    const double b[3] = {along_v[0] - o[0], along_v[1] - o[1], along_v[2] - o[2]};
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double out = 0;
    for (std::size_t k = 0; k < 3; ++k) out += n[k] * (o[k] - (box[k] + box[k + 3]) / 2);
    EXPECT_GT(out, 0) << "a face turned inward, its corner at " << o[0] << ", " << o[1] << ", " << o[2];
  }
}

// ---- The plotting toolkit's outlines ----

// graph -T hpgl -g 0 -x 0 1 -y 0 1 of the lines (0, 0)-(1, 1) and
// (0, 1)-(1, 0): each an outline of two points edged in polygon mode.
// graph plots its unit square from 0.2 to 0.8 of its page, which its IP
// and SC put at 8128 plotter units (8 inches): the lines run from 1.6 to
// 6.4 inches.
TEST_F(PeerFilesSession, BothTwoPointOutlinesOfAPlotutilsGraphComeInAndGoOutAsLines) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "plot" / "graph_two_lines.hgl", work() / "graph.hgl");
  const auto r =
      run(open_drawing("plot", false) + "78\ngraph<\n" + create_dxf("plot_out") + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::array<float, 4>> lines;
  for (const SavedEntity& e : saved_entities("plot"))
    if (e.type == TYPE_LINE) lines.push_back({e.reals[2], e.reals[3], e.reals[5], e.reals[6]});
  const std::vector<std::array<float, 4>> want = {{1.6f, 1.6f, 6.4f, 6.4f}, {1.6f, 6.4f, 6.4f, 1.6f}};
  ASSERT_EQ(lines.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k)
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(lines[k][j], want[k][j], 1e-3) << k << " " << j;
  if (!testsupport::ezdxf_python()) {
    if (testsupport::on_ci()) ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
    return;
  }
  const testsupport::DxfCheck dxf = testsupport::check_dxf_with_ezdxf((work() / "plot_out.dxf").string());
  ASSERT_TRUE(dxf.extents.has_value()) << ::testing::PrintToString(dxf.messages);
  const std::array<double, 4> extents = {1.6, 1.6, 6.4, 6.4};
  for (const int k : {0, 1}) {
    EXPECT_NEAR((*dxf.extents)[static_cast<std::size_t>(k)], extents[static_cast<std::size_t>(k)], 1e-3);
    EXPECT_NEAR((*dxf.extents)[static_cast<std::size_t>(k) + 3], extents[static_cast<std::size_t>(k) + 2], 1e-3);
  }
}

// ---- Ellipses and layer states, a kernel's sphere, a long plotted curve ----

// ezdxf reads every curve of the file, the INSERTs' as it explodes them
// (their points along them in the model), and the lines of the two layers
// (where each starts, its layer's line type and whether the layer is off).
const char* const EZDXF_CURVES_AND_LAYERS = R"(
import sys, ezdxf
from ezdxf import path
doc = ezdxf.readfile(sys.argv[1])
def curve(e):
    t = e.dxftype()
    points = [e.dxf.start, e.dxf.end] if t == "LINE" else list(path.make_path(e).flattening(0.0001))
    print("CURVE", t, " ".join(repr(c) for p in points for c in p))
for e in doc.modelspace():
    if e.dxftype() == "INSERT":
        for v in e.virtual_entities():
            curve(v)
        for a in e.attribs:
            print("ATTRIB", a.dxf.text)
        continue
    if e.dxftype() == "TEXT":
        align, first, second = e.get_placement()
        at = first if second is None else second
        print("TEXT", e.dxf.text, align.name, repr(at.x), repr(at.y), repr(e.dxf.rotation), repr(e.dxf.height))
        continue
    if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh is False and e.is_polygon_mesh:
        edges = set()
        for face in e.virtual_entities():
            corners = [tuple(face.dxf.get("vtx%d" % k)) for k in range(4)]
            for a, b in zip(corners, corners[1:] + corners[:1]):
                if a != b:
                    edges.add(tuple(sorted((a, b))))
        for a, b in sorted(edges):
            print("CURVE LINE", " ".join(repr(c) for c in a + b))
        continue
    curve(e)
    if e.dxftype() == "LINE":
        layer = doc.layers.get(e.dxf.layer)
        print("LAYER", repr(e.dxf.start.y), layer.dxf.linetype.upper(), int(layer.is_off()))
)";

using Point3 = std::array<double, 3>;

// The model point of (x, y, z) of view `view`.
Point3 model_point(std::int32_t view, double x, double y, double z) {
  const std::int32_t kept = VIEWST.current_view;
  VIEWST.current_view = view;
  const float in[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  float out[3];
  map05(in, out);
  VIEWST.current_view = kept;
  return {out[0], out[1], out[2]};
}

// The model points along a stored line, arc, ellipse or 2-D string: arcs,
// ellipses and strings are points of their own view at their depth.
std::vector<Point3> model_points(const SavedEntity& e) {
  eu02(e.id);
  const std::int32_t view = ENTHDR.view;
  const std::vector<float>& w = e.reals;
  std::vector<Point3> out;
  if (e.type == TYPE_LINE) return {{w[2], w[3], w[4]}, {w[5], w[6], w[7]}};
  if (e.type == TYPE_2D_STRING) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(e.ints[0]); ++k)
      out.push_back(model_point(view, w[3 + 2 * k], w[4 + 2 * k], w[2]));
    return out;
  }
  const double depth = e.type == TYPE_ARC ? w[4] : w[2];
  for (const Point& q : drawn_points(e)) out.push_back(model_point(view, q[0], q[1], depth));
  return out;
}

// Whether the boxes around two point sets agree within `slack`.
bool boxes_agree(const std::vector<Point3>& a, const std::vector<Point3>& b, double slack) {
  for (std::size_t c = 0; c < 3; ++c) {
    const auto less = [c](const Point3& p, const Point3& q) { return p[c] < q[c]; };
    const auto [a_low, a_high] = std::minmax_element(a.begin(), a.end(), less);
    const auto [b_low, b_high] = std::minmax_element(b.begin(), b.end(), less);
    if (std::fabs((*a_low)[c] - (*b_low)[c]) > slack || std::fabs((*a_high)[c] - (*b_high)[c]) > slack) return false;
  }
  return true;
}

TEST_F(PeerFilesSession, EllipsesLayerStatesAKernelsSphereAndALongPlottedCurveComeInAsTheirWritersDrewThem) {
  REQUIRE_EZDXF();
  const fs::path data = fs::path(testsupport::test_data_dir());
  fs::copy_file(data / "dxf" / "ellipses_layers_r2000.dxf", work() / "ellipses.dxf");
  fs::copy_file(data / "iges" / "occt_sphere.igs", work() / "sphere.igs");
  fs::copy_file(data / "plot" / "graph_parabola.hgl", work() / "parabola.hgl");
  fs::copy_file(data / "plot" / "pic_label.hgl", work() / "label.hgl");
  fs::copy_file(data / "iges" / "occt_brep_cylinder.igs", work() / "brep.igs");
  const testsupport::OcctIgesCheck kernel = testsupport::check_iges_with_occt((work() / "sphere.igs").string());
  const testsupport::OcctIgesCheck brep = testsupport::check_iges_with_occt((work() / "brep.igs").string());
  if (!kernel.ran && testsupport::on_ci()) FAIL() << "OpenCASCADE is missing; scripts/deps.sh installs it";
  testsupport::RunOptions o;
  o.args = {"-c", EZDXF_CURVES_AND_LAYERS, (work() / "ellipses.dxf").string()};
  const testsupport::RunResult peer = testsupport::run_program(*testsupport::ezdxf_python(), o);
  ASSERT_EQ(peer.exit_code, 0) << peer.err;

  // The DXF file into "ell"; the sphere (millimetres, vendor code 0, not
  // converted, duplicates checked) into "sph"; graph's parabola and
  // pic2plot's label into "plt"
  // and the cylinder written as a boundary representation into "brp" (the
  // later drawings on their first sheets, saved as "sph_1", "plt_1" and
  // "brp_1").
  const auto r = run(open_drawing("ell", false) + "7@\n2\nellipses<\n" + LEAVE_OUTPUT_MENU + next_drawing("sph", true) +
                     "70\n2\n1\nsphere<\nn\ny\n" + LEAVE_OUTPUT_MENU + next_drawing("plt", false) + "78\nparabola<\n" +
                     "8\nlabel<\n" + LEAVE_OUTPUT_MENU + next_drawing("brp", true) + "70\n2\n1\nbrep<\nn\ny\n" +
                     LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // Each curve lies where ezdxf draws it: the whole ellipse whole, the arc
  // through parameter 0 on that side, the ellipses along other extrusions
  // in their planes, not mirrored; the copies of the block on the wall in
  // the wall's plane, those of the lifted one 3 above z = 0; the polygon
  // mesh as the 17 edges of its faces.
  std::vector<std::pair<std::string, std::vector<Point3>>> curves;
  std::vector<std::string> lines;
  {
    std::istringstream out(peer.out);
    for (std::string line; std::getline(out, line);) {
      std::istringstream words(line);
      std::string kind, type;
      words >> kind;
      if (kind == "LAYER") lines.push_back(line);
      if (kind != "CURVE") continue;
      words >> type;
      curves.emplace_back(type, std::vector<Point3>{});
      for (double x = 0, y = 0, z = 0; words >> x >> y >> z;) curves.back().second.push_back({x, y, z});
    }
  }
  ASSERT_EQ(curves.size(), 32u) << peer.out;
  ASSERT_EQ(lines.size(), 2u) << peer.out;
  std::vector<const SavedEntity*> ours, plain;
  const std::vector<SavedEntity> ell = saved_entities("ell");
  for (const SavedEntity& e : ell) {
    if (e.member) continue;  // the blocks' own entities
    if (e.type == TYPE_LINE || e.type == TYPE_ARC || e.type == TYPE_CONIC || e.type == TYPE_2D_STRING)
      ours.push_back(&e);
    if (e.type == TYPE_LINE) plain.push_back(&e);
  }
  ASSERT_EQ(ours.size(), curves.size()) << r.out;
  std::vector<bool> used(ours.size(), false);
  for (const auto& [type, want] : curves) {
    SCOPED_TRACE(type + " from " + std::to_string(want[0][0]) + ", " + std::to_string(want[0][1]) + ", " +
                 std::to_string(want[0][2]));
    const std::int32_t kind = type == "LINE"         ? TYPE_LINE
                              : type == "ELLIPSE"    ? TYPE_CONIC
                              : type == "LWPOLYLINE" ? TYPE_2D_STRING
                                                     : TYPE_ARC;
    const double gap = std::hypot(want.front()[0] - want.back()[0], want.front()[1] - want.back()[1],
                                  want.front()[2] - want.back()[2]);
    double nearest = std::numeric_limits<double>::max();
    std::size_t at = ours.size();
    for (std::size_t k = 0; k < ours.size(); ++k) {
      if (used[k] || ours[k]->type != kind) continue;
      const std::vector<Point3> got = model_points(*ours[k]);
      if (!boxes_agree(got, want, 0.01)) continue;  // far apart: no need to measure
      const double d = apart(got, want, kind != TYPE_2D_STRING && gap < 1e-9);
      if (d < nearest) nearest = d, at = k;
    }
    ASSERT_LT(at, ours.size()) << "no curve of its kind is left";
    EXPECT_LT(nearest, 1e-3);
    used[at] = true;
  }
  // The line on the DASHED layer is dashed (line font 4) by its layer; the
  // one on the layer that is off is blanked.
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string kind, linetype;
    double y = 0;
    int off = 0;
    words >> kind >> y >> linetype >> off;
    const auto it = std::find_if(plain.begin(), plain.end(), [&](const SavedEntity* e) {
      return std::fabs(e->reals[3] - y) < 1e-6 && e->reals[2] == 20.0f;
    });
    ASSERT_NE(it, plain.end()) << line;
    eu02((*it)->id);
    EXPECT_EQ(ENTHDR.field_26_31, linetype == "DASHED" ? 4 : 0) << line;
    EXPECT_EQ(ENTHDR.flag_18, off) << line;
  }

  // Each left text placed by its middle or top starts its baseline half
  // its height or its height below that point, across the turned text.
  std::vector<const SavedEntity*> notes;
  for (const SavedEntity& e : ell)
    if (!e.member && e.type == TYPE_NOTE) notes.push_back(&e);
  std::size_t texts = 0;
  std::istringstream out(peer.out);
  for (std::string line; std::getline(out, line);) {
    std::istringstream words(line);
    std::string kind, text, align;
    double x = 0, y = 0, degrees = 0, h = 0;
    if (!(words >> kind >> text >> align >> x >> y >> degrees >> h) || kind != "TEXT") continue;
    SCOPED_TRACE(line);
    ASSERT_LT(texts, notes.size()) << r.out;
    const SavedEntity& note = *notes[texts++];
    const double down = align.starts_with("TOP") ? h : 0.5 * h, turn = degrees * M_PI / 180.0;
    EXPECT_NEAR(note.reals[0], x + down * std::sin(turn), 1e-4);
    EXPECT_NEAR(note.reals[1], y - down * std::cos(turn), 1e-4);
    EXPECT_EQ(note_justification(note.ints[0]), 0) << "left";
  }
  EXPECT_EQ(texts, 3u) << peer.out;
  // The INSERT shows its attribute, not its block's definition of it too:
  // a note for each text and attribute ezdxf reads.
  std::size_t attribs = 0;
  for (std::size_t at = peer.out.find("ATTRIB "); at != std::string::npos; at = peer.out.find("ATTRIB ", at + 1))
    ++attribs;
  EXPECT_EQ(attribs, 1u) << peer.out;
  EXPECT_EQ(notes.size(), texts + attribs) << r.out;

  // The sphere's surface of revolution turns about the kernel's centre,
  // its generatrix the kernel's radius about it.
  if (kernel.ran) {
    ASSERT_TRUE(kernel.box.has_value());
    const std::array<double, 6>& b = *kernel.box;
    const std::array<double, 3> centre = {(b[0] + b[3]) / 2, (b[1] + b[4]) / 2, (b[2] + b[5]) / 2};
    const std::vector<SavedEntity> sph = saved_entities("sph_1");
    const auto surface =
        std::find_if(sph.begin(), sph.end(), [](const SavedEntity& e) { return e.type == TYPE_REVOLUTION_SURFACE; });
    ASSERT_NE(surface, sph.end()) << r.out;
    EXPECT_NEAR(surface->reals[7], centre[0], 1e-4);
    EXPECT_NEAR(surface->reals[8], centre[1], 1e-4);
    const auto generatrix =
        std::find_if(sph.begin(), sph.end(), [&](const SavedEntity& e) { return e.id == surface->ints[0]; });
    ASSERT_NE(generatrix, sph.end());
    ASSERT_EQ(generatrix->type, TYPE_ARC);
    eu02(generatrix->id);
    const Point3 at = model_point(ENTHDR.view, generatrix->reals[2], generatrix->reals[3], generatrix->reals[4]);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(at[k], centre[k], 1e-4) << "centre " << k;
    EXPECT_NEAR(generatrix->reals[5], (b[3] - b[0]) / 2, 1e-4);
  }

  // No line of the cylinder's faces' parameter planes (u 0..360, v 0..4)
  // came in: every line lies in the kernel's box.
  if (brep.ran) {
    ASSERT_TRUE(brep.box.has_value());
    std::int32_t edges = 0;
    for (const SavedEntity& e : saved_entities("brp_1")) {
      EXPECT_TRUE(inside(e, *brep.box, 1e-3))
          << "a line from " << e.reals[2] << ", " << e.reals[3] << " to " << e.reals[5] << ", " << e.reals[6];
      edges += e.type == TYPE_LINE || e.type == TYPE_ARC ? 1 : 0;
    }
    EXPECT_GT(edges, 0) << r.out;
  }

  // graph's 101 points, in one PA of about 1,000 characters, make one
  // string from end to end: x = 0 .. 1 and y = x * x plotted from 1.6 to
  // 6.4 inches, to the plotter's 1/1016-inch steps.
  const std::vector<SavedEntity> plt = saved_entities("plt_1");
  const auto string =
      std::find_if(plt.begin(), plt.end(), [](const SavedEntity& e) { return e.type == TYPE_2D_STRING; });
  ASSERT_NE(string, plt.end()) << r.out;
  ASSERT_EQ(string->ints[0], 101);
  for (int k = 0; k <= 100; ++k) {
    const double x = k / 100.0;
    EXPECT_NEAR(string->reals[3 + 2 * static_cast<std::size_t>(k)], 1.6 + 4.8 * x, 1e-3) << "point " << k;
    EXPECT_NEAR(string->reals[4 + 2 * static_cast<std::size_t>(k)], 1.6 + 4.8 * x * x, 1e-3) << "point " << k;
  }
  // pic2plot's label: at PA4761,5572 of its user scale (SC0,10000 on IP
  // 0..8128), 8128 / 10000 / 1016 inches a unit, and SR's 1.215 hundredths
  // of the 8 inches from P1 to P2 high.
  const auto label = std::find_if(plt.begin(), plt.end(), [](const SavedEntity& e) { return e.type == TYPE_NOTE; });
  ASSERT_NE(label, plt.end()) << r.out;
  EXPECT_NEAR(label->reals[0], 4761 * 0.8128 / 1016, 1e-4);
  EXPECT_NEAR(label->reals[1], 5572 * 0.8128 / 1016, 1e-4);
  EXPECT_NEAR(label->reals[2], 0.01215 * 8, 1e-5);
}

}  // namespace

namespace {

// ---- Blocks in blocks, their colours and line types, dimension pictures; a placed composite curve ----

// ezdxf explodes every INSERT of the file, the INSERTs inside blocks too,
// its bulged polylines into their lines and arcs, and its dimensions into
// what their blocks draw: each line, arc, circle, ellipse and straight
// polyline as points along it in the model, with what it came from (the
// block the file inserts, or D a dimension).
// The lines outside blocks give their explicit colour and line type, the
// polylines their first vertex's y and their width.
const char* const EZDXF_NESTED = R"(
import sys, ezdxf
from ezdxf import path
doc = ezdxf.readfile(sys.argv[1])
def curves(entities, source):
    for e in entities:
        t = e.dxftype()
        if t in ("INSERT", "DIMENSION") or (t == "LWPOLYLINE" and e.has_arc):
            curves(e.virtual_entities(), source)
        elif t in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "ELLIPSE"):
            points = [e.dxf.start, e.dxf.end] if t == "LINE" else list(path.make_path(e).flattening(0.0001))
            kind = {"CIRCLE": "ARC", "LWPOLYLINE": "STRING"}.get(t, t)
            print("CURVE", source, kind, " ".join(repr(c) for p in points for c in p))
for e in doc.modelspace():
    if e.dxftype() == "LINE":
        print("REFERENCE", e.dxf.color, e.dxf.linetype, repr(e.dxf.start.y))
    elif e.dxftype() == "LWPOLYLINE" and e.dxf.const_width == 0:
        print("WIDTH", repr(e[0][1]), repr(e[0][2]))
    elif e.dxftype() in ("POLYLINE", "LWPOLYLINE"):
        print("WIDTH", repr(e[0][1] if e.dxftype() == "LWPOLYLINE" else e.vertices[0].dxf.location.y),
              repr(e.dxf.const_width if e.dxftype() == "LWPOLYLINE" else e.dxf.default_start_width))
    else:
        curves([e], e.dxf.name if e.dxftype() == "INSERT" else "D")
)";

}  // namespace

TEST_F(PeerFilesSession, BlocksInBlocksTakeTheirPlacesColoursAndLineTypesAndAPlacedCompositeCurveComesInPlaced) {
  REQUIRE_EZDXF();
  const fs::path data = fs::path(testsupport::test_data_dir());
  fs::copy_file(data / "dxf" / "nested_styles_r2000.dxf", work() / "nested.dxf");
  fs::copy_file(data / "iges" / "occt_placed_composite.igs", work() / "composite.igs");
  testsupport::RunOptions o;
  o.args = {"-c", EZDXF_NESTED, (work() / "nested.dxf").string()};
  const testsupport::RunResult peer = testsupport::run_program(*testsupport::ezdxf_python(), o);
  ASSERT_EQ(peer.exit_code, 0) << peer.err;
  const testsupport::OcctIgesCheck kernel = testsupport::check_iges_with_occt((work() / "composite.igs").string());
  if (!kernel.ran && testsupport::on_ci()) FAIL() << "OpenCASCADE is missing; scripts/deps.sh installs it";

  // The DXF file into "nst"; the composite curve (millimetres, vendor code
  // 0, not converted, duplicates checked) into "cmp", saved as "cmp_1".
  const auto r = run(open_drawing("nst", false) + "7@\n2\nnested<\n" + LEAVE_OUTPUT_MENU + next_drawing("cmp", true) +
                     "70\n2\n1\ncomposite<\nn\ny\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  struct Curve {
    std::string source, type;
    std::vector<Point3> points;
  };
  std::vector<Curve> want;
  std::map<int, std::pair<int, std::string>> references;  // by y: colour number and line type
  std::map<int, double> widths;  // by the first y
  {
    std::istringstream out(peer.out);
    for (std::string line; std::getline(out, line);) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind == "REFERENCE") {
        int colour = 0;
        std::string linetype;
        double y = 0;
        words >> colour >> linetype >> y;
        references[static_cast<int>(std::lround(y))] = {colour, linetype};
        continue;
      }
      if (kind == "WIDTH") {
        double y = 0, width = 0;
        words >> y >> width;
        widths[static_cast<int>(std::lround(y))] = width;
        continue;
      }
      Curve c;
      words >> c.source >> c.type;
      for (double x = 0, y = 0, z = 0; words >> x >> y >> z;) c.points.push_back({x, y, z});
      want.push_back(c);
    }
  }
  // OUTER's line, INNER's four entities (a polyline of three pieces) three
  // times; the radius dimension's line and the outline of its arrowhead,
  // the angular one's two lines and arc; FLAT's polyline and elliptic arc.
  ASSERT_EQ(want.size(), 19u + 5u + 2u) << peer.out;
  ASSERT_EQ(references.size(), 6u) << peer.out;
  ASSERT_EQ(widths.size(), 4u) << peer.out;

  const std::vector<SavedEntity> nst = saved_entities("nst");
  std::vector<const SavedEntity*> ours;
  std::map<std::string, std::pair<std::int32_t, std::int32_t>> by_reference;  // colour number / line type: ours
  std::map<int, std::vector<std::int32_t>> weights;  // the polylines of widths', by their first y
  for (const SavedEntity& e : nst) {
    if (e.member || (e.type != TYPE_LINE && e.type != TYPE_ARC && e.type != TYPE_2D_STRING && e.type != TYPE_CONIC))
      continue;
    eu02(e.id);
    if (ENTHDR.field_24_25 != 0) continue;  // an arrowhead's fill
    // The pieces of the polylines of widths, each within the unit above its
    // first vertex (an arc by its centre).
    const std::size_t at = e.type == TYPE_2D_STRING ? 3 : 2;
    if (e.reals.size() > at + 1 && e.reals[at] >= -10.0f && e.reals[at] <= -7.5f && e.reals[at + 1] >= 50.0f) {
      weights[static_cast<int>(std::floor(e.reals[at + 1] / 2.0) * 2.0)].push_back(ENTHDR.weight);
      continue;
    }
    if (e.type == TYPE_LINE && e.reals[2] == -10.0f) {
      const auto it = references.find(static_cast<int>(std::lround(e.reals[3])));
      ASSERT_NE(it, references.end()) << e.reals[3];
      by_reference["colour " + std::to_string(it->second.first)] = {ENTHDR.colour, 0};
      by_reference[it->second.second] = {0, ENTHDR.field_26_31};
      continue;
    }
    ours.push_back(&e);
  }
  ASSERT_EQ(ours.size(), want.size()) << r.out;

  // What each exploded curve is drawn in, in ezdxf's order: by block it
  // takes its INSERT's, by layer "0" its INSERT's layer's, else its own.
  struct Drawn {
    int colour;
    const char* linetype;
  };
  const Drawn outer_line = {6, "CONTINUOUS"};  // by block: OUTER's magenta; by layer 0: YELLOWS'
  const std::vector<Drawn> in_outer_turned = {{5, "DASHED"}, {1, "HIDDEN"}, {3, "CENTER"}, {2, "CONTINUOUS"}};
  const std::vector<Drawn> in_outer_by_block = {{6, "CONTINUOUS"}, {1, "HIDDEN"}, {3, "CENTER"}, {2, "CONTINUOUS"}};
  const std::vector<Drawn> in_model = {{2, "CONTINUOUS"}, {1, "HIDDEN"}, {3, "CENTER"}, {7, "CONTINUOUS"}};
  std::vector<Drawn> drawn = {outer_line};
  for (const auto* inner : {&in_outer_turned, &in_outer_by_block, &in_model})
    for (std::size_t k = 0; k < inner->size(); ++k)
      for (int piece = 0; piece < (k == 3 ? 3 : 1); ++piece) drawn.push_back((*inner)[k]);
  ASSERT_EQ(drawn.size(), 19u);

  // Each curve lies where ezdxf draws it (the nested INSERTs raised 2 and
  // 1 above OUTER, the second standing in the plane y = 9; FLAT's curves in
  // their plane, turned and mirrored by HOLDER's INSERT), in its colour and
  // line type; the dimensions as the lines and arc their blocks draw.
  std::vector<bool> used(ours.size(), false);
  for (std::size_t n = 0; n < want.size(); ++n) {
    const Curve& c = want[n];
    SCOPED_TRACE(c.source + " " + c.type + " from " + std::to_string(c.points[0][0]) + ", " +
                 std::to_string(c.points[0][1]) + ", " + std::to_string(c.points[0][2]));
    const std::int32_t kind = c.type == "LINE"      ? TYPE_LINE
                              : c.type == "STRING"  ? TYPE_2D_STRING
                              : c.type == "ELLIPSE" ? TYPE_CONIC
                                                    : TYPE_ARC;
    const double gap = std::hypot(c.points.front()[0] - c.points.back()[0], c.points.front()[1] - c.points.back()[1],
                                  c.points.front()[2] - c.points.back()[2]);
    double nearest = std::numeric_limits<double>::max();
    std::size_t at = ours.size();
    for (std::size_t k = 0; k < ours.size(); ++k) {
      if (used[k] || ours[k]->type != kind) continue;
      const std::vector<Point3> got = model_points(*ours[k]);
      if (!boxes_agree(got, c.points, 0.01)) continue;
      const double d = apart(got, c.points, gap < 1e-9);
      if (d < nearest) nearest = d, at = k;
    }
    ASSERT_LT(at, ours.size()) << "no curve of its kind lies there";
    EXPECT_LT(nearest, 1e-3);
    used[at] = true;
    if (c.source != "OUTER" && c.source != "INNER") continue;
    ASSERT_LT(n, drawn.size());
    eu02(ours[at]->id);
    const std::string colour = "colour " + std::to_string(drawn[n].colour);
    ASSERT_TRUE(by_reference.contains(colour) && by_reference.contains(drawn[n].linetype));
    EXPECT_EQ(ENTHDR.colour, by_reference[colour].first) << colour;
    EXPECT_EQ(ENTHDR.field_26_31, by_reference[drawn[n].linetype].second) << drawn[n].linetype;
  }
  // A polyline's width is its line weight, whichever record gives it:
  // equal widths the same weight, another width another, none none; every
  // piece of the bulged one has it.
  ASSERT_EQ(weights.size(), widths.size()) << r.out;
  for (const auto& [y, width] : widths) {
    SCOPED_TRACE("the polyline from y = " + std::to_string(y) + ", " + std::to_string(width) + " wide");
    ASSERT_TRUE(weights.contains(y));
    for (const std::int32_t w : weights[y]) {
      EXPECT_EQ(w, weights[y].front()) << "pieces of one polyline";
      EXPECT_EQ(w == 0, width == 0.0);
      for (const auto& [other_y, other_width] : widths)
        EXPECT_EQ(w == weights[other_y].front(), width == other_width) << "against y = " << other_y;
    }
  }
  EXPECT_EQ(weights[54].size(), 2u) << "the bulged one's line and arc";

  // The dimensions that have no linear form are no linear dimensions.
  for (const SavedEntity& e : nst) EXPECT_NE(e.type, TYPE_LINEAR_DIMENSION) << r.out;

  // OpenCASCADE places the composite's line, arc and line by the
  // composite's matrix: each of its edges has a curve of ours with the same
  // ends and length.
  if (!kernel.ran) return;
  ASSERT_TRUE(kernel.loaded);
  ASSERT_EQ(kernel.edges.size(), 3u);
  std::vector<std::pair<std::array<Point3, 2>, double>> curves;  // ends and length
  for (const SavedEntity& e : saved_entities("cmp_1")) {
    if (e.type == TYPE_LINE) {
      const Point3 a = {e.reals[2], e.reals[3], e.reals[4]}, b = {e.reals[5], e.reals[6], e.reals[7]};
      curves.push_back({{a, b}, std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2])});
    } else if (e.type == TYPE_ARC) {
      eu02(e.id);
      const std::vector<float>& w = e.reals;
      const auto end = [&](float t) {
        return model_point(ENTHDR.view, w[2] + w[5] * std::cos(t), w[3] + w[5] * std::sin(t), w[4]);
      };
      curves.push_back({{end(w[0]), end(w[1])}, w[5] * (w[1] - w[0])});
    }
  }
  ASSERT_EQ(curves.size(), 3u) << r.out;
  const auto distance = [](const Point3& p, const double(&q)[3]) {
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  };
  for (const testsupport::OcctIgesCheck::Edge& edge : kernel.edges) {
    SCOPED_TRACE("edge from " + std::to_string(edge.a[0]) + ", " + std::to_string(edge.a[1]) + ", " +
                 std::to_string(edge.a[2]));
    const auto match = std::find_if(curves.begin(), curves.end(), [&](const auto& c) {
      const double same = std::max(distance(c.first[0], edge.a), distance(c.first[1], edge.b));
      const double reversed = std::max(distance(c.first[0], edge.b), distance(c.first[1], edge.a));
      return std::min(same, reversed) < 1e-3 && std::fabs(c.second - edge.length) < 1e-3;
    });
    EXPECT_NE(match, curves.end());
  }
}
