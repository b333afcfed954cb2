// ASCII STL import: files written here by hand, read by the reader and
// through "Read STL File" (link 138 item 16) with console keys; and meshes
// written by python3-stl and by admesh, whose facets and vertices the
// import must give as those programs have them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_read.h"
#include "exchange/other/stl/stl_import.h"
#include "tests/output/output_command_fixture.h"
#include "tests/support/independent_tools.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t OUTPUT_MENU_LINK = 138;
constexpr std::int32_t READ_STL_ITEM = 16;

// One facet of normal (0, 0, 1) in the format's layout, keywords as given.
std::string facet(const std::string& facet_normal = "facet normal", const std::string& vertex = "vertex") {
  return "  " + facet_normal + " 0 0 1\n    outer loop\n      " + vertex + " 1 2 3\n      " + vertex +
         " 4.5 -5 6\n      " + vertex + " 7e-1 8 9.25\n    endloop\n  endfacet\n";
}
const std::string ONE_FACET = "solid one\n" + facet() + "endsolid one\n";

// The facets of `text`, or nothing with the reader's message.
std::optional<std::vector<StlFacet>> read_text(const std::string& text, std::string& message) {
  StlReader reader;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!reader.take(line)) break;
  return reader.finish(message);
}

TEST(StlReader, OneFacetGivesItsNormalAndItsVerticesInFileOrder) {
  std::string message;
  const auto facets = read_text(ONE_FACET, message);
  ASSERT_TRUE(facets) << message;
  ASSERT_EQ(facets->size(), 1u);
  const StlFacet want = {0, 0, 1, 1, 2, 3, 4.5f, -5, 6, 0.7f, 8, 9.25f};
  EXPECT_EQ((*facets)[0], want);
}

TEST(StlReader, FilesWithoutFacetsOrCutShortOrWithBadNumbersImportNothing) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"SOLID ONE\n" + facet("FACET NORMAL", "VERTEX") + "ENDSOLID ONE\n", "No ASCII STL Facets In File"},
      {std::string("solid\0\0\0\x01\x02 binary", 18), "No ASCII STL Facets In File"},
      {"", "No ASCII STL Facets In File"},
      {"solid cut\n" + facet() + "  facet normal 0 0 1\n", "STL File Ends Inside A Facet"},
      {"solid cut\n  facet normal 0 0 1\n    outer loop\n      vertex 1 2 3\n", "STL File Ends Inside A Facet"},
      {"solid bad\n" + facet() + "  facet normal 0 x 1\n", "Bad Normal, STL Line 9"},
      {"solid bad\n  facet normal 0 0 1\n outer loop\n  vertex 1 2\n", "Bad Vertex, STL Line 4"},
      {"solid bad\n  facet normal 0 0 1\n outer loop\n  vertex 1 2 1e99\n", "Bad Vertex, STL Line 4"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_FALSE(read_text(c.text, message)) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(StlReader, KeywordsAreFoundAnywhereAndCommasSeparateNumbers) {
  std::string message;
  const auto facets =
      read_text("solid x\n\tfacet normal 1,0,0\nouter loop\nvertex 0,0,0\nvertex 0 1 0\nvertex 0 0 1\n", message);
  ASSERT_TRUE(facets) << message;
  ASSERT_EQ(facets->size(), 1u);
  EXPECT_EQ((*facets)[0][0], 1.0f);
  EXPECT_EQ((*facets)[0][11], 1.0f);
  // Lines ended by CR LF.
  std::string crlf;
  for (const char c : ONE_FACET) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto same = read_text(crlf, message);
  ASSERT_TRUE(same) << message;
  EXPECT_EQ(same->size(), 1u);
}

// A vertex line of every form the free-format read takes, and of forms it
// refuses: the vertex, worked by hand, or the refusal.
TEST(StlReader, VertexLinesAreReadAsAFreeFormatListIs) {
  const struct {
    std::string line;
    bool read;
    std::array<float, 3> vertex;
  } cases[] = {
      {"vertex 1 2 3", true, {1, 2, 3}},
      {"\tvertex\t1\t-2\t3", true, {1, -2, 3}},
      {"vertex 1,2,3", true, {1, 2, 3}},
      {"vertex,1,2,3", true, {1, 2, 3}},
      {"vertex , 1 2 3,", true, {1, 2, 3}},
      {"vertex 1. .5 -.5", true, {1, 0.5f, -0.5f}},
      {"vertex 1.5D2 -2.5Q-1 +3", true, {150, -0.25f, 3}},
      {"vertex 1.5+2 2.5e-1 3E0", true, {150, 0.25f, 3}},
      {"vertex 1e-50 0 0", true, {0, 0, 0}},  // too small for a float: 0
      {"vertex 0.12345678901234567890123456789 2 3", true, {0.12345679f, 2, 3}},
      {"vertex 1 2 3 'an unclosed quote after the numbers", true, {1, 2, 3}},
      // Repeat counts and quotes, as the list-directed read gives them.
      {"vertex 3*2", true, {2, 2, 2}},
      {"vertex 2*1.5 7", true, {1.5f, 1.5f, 7}},
      {"vertex 1 2 3*4", true, {1, 2, 4}},
      {"vertex '1' \"2\" 3", true, {1, 2, 3}},
      {"vertex ' 1 . 5' 2 3", true, {1.5f, 2, 3}},
      {"vertex 1.5*2 0 0", false, {}},
      {"vertex 0*5 1 2", false, {}},
      {"vertex 2* 1 2", false, {}},  // two empty values
      {"vertex 'a' 1 2", false, {}},
      // Empty values, a slash, too few and bad numbers.
      {"vertex 1,,3 4", false, {}},
      {"vertex ,, 1 2", false, {}},
      {"vertex 1 2 / 3", false, {}},
      {"vertex 1 2", false, {}},
      {"vertex - 1 2", false, {}},
      {"vertex 1e39 0 0", false, {}},
      {"vertex 1 2 x", false, {}},
      {"vertex 1 2 3e", false, {}},
  };
  for (const auto& c : cases) {
    std::string message;
    const auto facets = read_text("solid\n facet normal 0 0 1\n outer loop\n" + c.line +
                                      "\n vertex 0 0 0\n vertex 0 0 0\n endloop\n endfacet\nendsolid\n",
                                  message);
    if (!c.read) {
      EXPECT_FALSE(facets) << c.line;
      EXPECT_EQ(message, "Bad Vertex, STL Line 4") << c.line;
      continue;
    }
    ASSERT_TRUE(facets) << c.line << ": " << message;
    ASSERT_EQ(facets->size(), 1u) << c.line;
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ((*facets)[0][3 + k], c.vertex[k]) << c.line << " coordinate " << k;
  }
}

TEST(StlNames, TypedNamesGetTheExtensionUnlessTheyEndInIt) {
  EXPECT_EQ(stl_file_name("a"), "a.stl");
  EXPECT_EQ(stl_file_name("x.STL"), "x.STL");
  EXPECT_EQ(stl_file_name("x.stl"), "x.stl");
  EXPECT_EQ(stl_file_name("x.Stl"), "x.Stl.stl");
  EXPECT_EQ(stl_file_name(std::string(96, 'n')), std::string(96, 'n') + ".stl");
  EXPECT_EQ(stl_file_name(std::string(97, 'n')), std::nullopt);
}

class StlImport : public OutputCommandTest {
 protected:
  void write_file(const std::string& name, const std::string& text) {
    std::ofstream out(work() / name, std::ios::binary);
    out << text;
  }
  void read_stl(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(OUTPUT_MENU_LINK, READ_STL_ITEM, keys)); }
  std::vector<std::int32_t> facets() { return entities_of(STL_FACET_TYPE); }
};

TEST_F(StlImport, AKeyedNameGetsItsExtensionAndEachFacetBecomesAFacetEntity) {
  write_file("a.stl", ONE_FACET);
  SHRWRK.maxmin_step = 0;
  read_stl("a<");
  ASSERT_TRUE(ended()) << console();
  const std::vector<std::int32_t> made = facets();
  ASSERT_EQ(made.size(), 1u) << console();
  eu02(made[0]);
  EXPECT_EQ(ENTHDR.subtype, STL_FACET_SUBTYPE);
  EXPECT_EQ(ints_of(made[0]).size(), 0u);
  EXPECT_EQ(reals_of(made[0]), (std::vector<float>{0, 0, 1, 1, 2, 3, 4.5f, -5, 6, 0.7f, 8, 9.25f}));
  EXPECT_EQ(SHRWRK.maxmin_step, 7) << "the views are fitted to the drawing";
  const std::string seen = console();
  std::size_t at = seen.find("Reading STL File");
  ASSERT_NE(at, std::string::npos) << seen;
  for (int p = 5; p <= 100; p += 5) {
    std::string text = std::to_string(p);
    text.resize(4, ' ');
    at = seen.find(text + "Percent Complete", at);
    EXPECT_NE(at, std::string::npos) << p;
  }
}

TEST_F(StlImport, ANameEndingInUpperCaseIsKeptAndAMissingFileCannotBeOpened) {
  write_file("x.STL", ONE_FACET);
  read_stl("x.STL<");
  EXPECT_EQ(facets().size(), 1u) << console();
  read_stl("missing<x");
  EXPECT_TRUE(ended());
  EXPECT_NE(console().find("File Cannot Be Opened"), std::string::npos) << console();
  EXPECT_EQ(facets().size(), 1u);
  EXPECT_FALSE(fs::exists(work() / "missing.stl"));
}

TEST_F(StlImport, ARefusedFileIsToldAndChangesNothing) {
  write_file("upper.stl", "SOLID U\n" + facet("FACET NORMAL", "VERTEX") + "ENDSOLID U\n");
  write_file("cut.stl", "solid c\n" + facet() + "  facet normal 0 0 1\n");
  read_stl("upper<x");
  EXPECT_NE(console().find("No ASCII STL Facets In File"), std::string::npos) << console();
  read_stl("cut<x");
  EXPECT_NE(console().find("STL File Ends Inside A Facet"), std::string::npos) << console();
  EXPECT_TRUE(facets().empty());
}

// ---- Meshes of other programs ----

// A closed tetrahedron, its faces turned outward, with coordinates of up
// to six decimals, saved as ASCII STL by python3-stl; the script prints
// every vertex of every facet.
const char* MESH_SCRIPT = R"(import sys, numpy
from stl import mesh, Mode
v = numpy.array([[0.125, -0.5, 1.0], [10.333333, 0.000123, 1.25], [-0.25, 7.5, 2.0625],
                 [1.5, 1.25, 100.123456]])
f = [[0, 2, 1], [0, 1, 3], [0, 3, 2], [1, 2, 3]]
m = mesh.Mesh(numpy.zeros(len(f), dtype=mesh.Mesh.dtype))
for i, t in enumerate(f):
    for j in range(3):
        m.vectors[i][j] = v[t[j]]
m.update_normals()
m.save(sys.argv[1], mode=Mode.ASCII)
for t in f:
    for j in range(3):
        print(' '.join('%.9g' % x for x in v[t[j]]))
)";

std::vector<std::vector<double>> numbers_of(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::vector<double> r;
    for (double x; row >> x;) r.push_back(x);
    if (r.size() == 3) rows.push_back(r);
  }
  return rows;
}

// The facet count of admesh's report ("Number of facets : original final").
int admesh_facets(const std::string& report) {
  const std::size_t at = report.find("Number of facets");
  if (at == std::string::npos) return -1;
  std::istringstream in(report.substr(report.find(':', at) + 1));
  int original = -1;
  in >> original;
  return original;
}

TEST(StlForeignMeshes, MeshesOfPython3StlAndAdmeshImportAsThoseProgramsHaveThem) {
  NEED_TOOL(admesh, "admesh", "admesh");
  const std::string python = "/usr/bin/python3";
  testsupport::TempDir box;
  const fs::path dir = box.path();
  const testsupport::RunResult made = testsupport::run_tool(python, {"-c", MESH_SCRIPT, "mesh.stl"}, dir);
  if (made.exit_code != 0) {
    if (testsupport::on_ci()) FAIL() << "python3-stl is missing; scripts/deps.sh installs it: " << made.err;
    GTEST_SKIP() << "python3-stl is not installed";
  }
  const std::vector<std::vector<double>> vertices = numbers_of(made.out);
  ASSERT_EQ(vertices.size(), 12u) << made.out;
  const testsupport::RunResult converted = testsupport::run_tool(*admesh, {"-a", "admesh.stl", "mesh.stl"}, dir);
  ASSERT_EQ(converted.exit_code, 0) << converted.err;
  const int reported = admesh_facets(converted.out);
  ASSERT_EQ(reported, 4) << converted.out;
  for (const char* name : {"mesh.stl", "admesh.stl"}) {
    SCOPED_TRACE(name);
    std::string message;
    const auto facets = read_text(testsupport::read_file(dir / name), message);
    ASSERT_TRUE(facets) << message;
    ASSERT_EQ(static_cast<int>(facets->size()), reported);
    for (std::size_t k = 0; k < facets->size(); ++k)
      for (std::size_t v = 0; v < 3; ++v)
        for (std::size_t c = 0; c < 3; ++c) {
          const double want = vertices[3 * k + v][c];
          const double got = (*facets)[k][3 + 3 * v + c];
          EXPECT_LE(std::fabs(got - want), 1e-6 * std::max(std::fabs(want), 1e-3))
              << "facet " << k << " vertex " << v << " coordinate " << c;
        }
  }
}

}  // namespace
