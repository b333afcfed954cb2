// The IGES export: the record layout against goldens worked out by hand,
// the writers' parameters, and whole drawings written, checked by our own
// section checks and a structural check, and read back by our import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_builders.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/export/iges_export.h"
#include "exchange/iges/export/iges_geometry.h"
#include "exchange/iges/export/iges_layout.h"
#include "exchange/iges/export/iges_note.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/iges_structure.h"
#include "tests/support/test_paths.h"

using testsupport::check_iges_structure;
using testsupport::IgesStructure;

namespace {

// ---- Layout ----

std::string letters(std::size_t n) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) s += static_cast<char>('A' + k % 26);
  return s;
}

// The G records made by a first text item of `lead` characters and then a
// Hollerith text of 100 characters ending the section.
std::vector<std::string> global_records(std::size_t lead, const std::string& text) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.file.use_memory();
  std::int32_t lines = 0;
  write_iges_parameters('T', std::string(lead, 'x'), {}, {}, IGES_G, 0, IGES_FILE_UNIT, lines);
  write_iges_parameters('T', text, {}, {}, IGES_G, 1, IGES_FILE_UNIT, lines);
  std::vector<std::string> out;
  std::istringstream in(c.file.text());
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string g(const std::string& data, int n) {
  std::string r = data;
  r.resize(72, ' ');
  return r + "G" + iges_right(n, 7);
}

TEST(IgesLayout, AHollerithTextRunsOverRecordsFromColumn61AndFromColumn68) {
  const std::string text = letters(100);
  // Column 61: 12 characters fill 61-72, 72 the next record, 16 and ';' start the third.
  EXPECT_EQ(global_records(59, text),
            (std::vector<std::string>{g(std::string(59, 'x') + "," + text.substr(0, 12), 1), g(text.substr(12, 72), 2),
                                      g(text.substr(84) + ";", 3)}));
  // Column 68, five columns left: the text starts on the next record.
  EXPECT_EQ(global_records(66, text),
            (std::vector<std::string>{g(std::string(66, 'x') + ",", 1), g(text.substr(0, 72), 2),
                                      g(text.substr(72) + ";", 3)}));
}

TEST(IgesLayout, ANumberThatWouldFillTheLastColumnGoesWholeToTheNextRecord) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.scratch.use_memory();
  c.counts[IGES_D] = 6;  // the entity's directory entry will be D7
  std::int32_t lines = 0;
  const std::int32_t first[] = {1234567};
  // 8 items of 7 digits and ',' fill 64 columns exactly.
  for (int k = 0; k < 8; ++k) write_iges_parameters('I', {}, first, {}, IGES_P, 0, IGES_SCRATCH_UNIT, lines);
  const std::int32_t last[] = {42};
  write_iges_parameters('I', {}, last, {}, IGES_P, 1, IGES_SCRATCH_UNIT, lines);
  EXPECT_EQ(lines, 2);
  std::string row;
  for (int k = 0; k < 8; ++k) row += "1234567,";
  EXPECT_EQ(c.scratch.text(),
            row + "       7P      1\n" + std::string("42;") + std::string(61, ' ') + "       7P      2\n");
}

// Past the width of the pointer and sequence columns a P record keeps the
// first digits that fit and stays 80 columns.
TEST(IgesLayout, ParameterRecordNumbersWiderThanTheirColumnsKeepTheirFirstDigits) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.scratch.use_memory();
  c.counts[IGES_D] = 123456788;  // the entity's directory entry will be D123456789
  c.counts[IGES_P] = 12345677;
  std::int32_t lines = 0;
  const std::int32_t items[] = {-5};
  write_iges_parameters('I', {}, items, {}, IGES_P, 1, IGES_SCRATCH_UNIT, lines);
  EXPECT_EQ(c.scratch.text(), "-5;" + std::string(61, ' ') + "12345678P1234567\n");
  c.reset();
}

TEST(IgesLayout, DirectoryFieldsFollowTheHeader) {
  EXPECT_EQ(iges_colour_number(1, 2), 2);
  EXPECT_EQ(iges_colour_number(4, 2), 6);
  EXPECT_EQ(iges_colour_number(6, 2), 7);
  EXPECT_EQ(iges_colour_number(7, 2), -5);  // after 2 matrices
  EXPECT_EQ(iges_colour_number(14, 2), -19);
  EXPECT_EQ(iges_colour_number(0, 2), 8);
  EXPECT_EQ(iges_colour_number(15, 2), 8);
  EXPECT_EQ(iges_weight_number(0), 0);
  EXPECT_EQ(iges_weight_number(1), 2);
  EXPECT_EQ(iges_weight_number(7), 8);
  EXPECT_EQ(iges_weight_number(8), 0);
  IgesHeaderFields h;
  EXPECT_EQ(iges_status_number(h, 0, 0), "00000000");
  h.blanked = 1;
  h.group_count = 1;
  EXPECT_EQ(iges_status_number(h, 0, 1), "01020100");
  EXPECT_EQ(iges_status_number(h, 3, 2), "01030200");
  EXPECT_EQ(iges_category_keyword(402, 7, 15), "   GROUP");
  EXPECT_EQ(iges_category_keyword(402, 15, 15), "        ");
  EXPECT_EQ(iges_directory_record_1(110, 3, 1, 4, 1, "00000000", 9),
            "     110       3       1       1       4       0       1        00000000D      9");
  EXPECT_EQ(iges_directory_record_2(110, 0, 8, 1, 0, "    LINE", 10),
            "     110       0       8       1       0                    LINE        D     10");
  // Negative fields fill their columns to the sign; a number wider than its
  // field is written whole and pushes the rest of the record right.
  EXPECT_EQ(iges_directory_record_2(110, 0, -1234567, 1, 0, "    LINE", 10),
            "     110       0-1234567       1       0                    LINE        D     10");
  EXPECT_EQ(iges_directory_record_1(110, 123456789, 1, 4, -12345678, "00000000", 12345678),
            "     110123456789       1       1       4       0-12345678        00000000D12345678");
  EXPECT_EQ(iges_right(-7, 3), " -7");
  EXPECT_EQ(iges_right(-1234, 3), "-1234");
  EXPECT_EQ(iges_right(0, 1), "0");
}

TEST(IgesLayout, TheGlobalSectionCarriesTheClockUnitsAndDefaults) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.file.use_memory();
  const std::tm t = iges_fixed_clock();
  EXPECT_EQ(iges_generation_time(t), "260105.090703");
  write_iges_global_section({}, "part.igs", true, 2.032f, t, 10.0f);
  std::string all;
  std::istringstream in(c.file.text());
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line[72], 'G');
    std::string data = line.substr(0, 72);
    data.erase(data.find_last_not_of(' ') + 1);  // a number that did not fit went whole to the next record
    all += data;
  }
  EXPECT_NE(all.find("1H,,1H;,13HSTANDARD PART,8Hpart.igs,"), std::string::npos) << all;
  EXPECT_NE(all.find(",1.,2,2HMM,8,2.032,13H260105.090703,0.1E-5,10.,6HAUTHOR,12HORGANIZATION,6,0;"), std::string::npos)
      << all;
  EXPECT_EQ(iges_date_text(5 + 32 * 12 + 512 * 2026, false), "12/ 5/2026");
}

TEST(IgesLayout, AStartSectionWithoutANameSaysUntitled) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.file.use_memory();
  const std::string blank(28, ' ');
  write_iges_start_section(blank, 1, 5 + 32 * 12 + 512 * 2026, 0, false);
  std::istringstream in(c.file.text());
  std::vector<std::string> r;
  for (std::string line; std::getline(in, line);) r.push_back(line);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "  CAD Vek - IGES FILE  12/ 5/2026" + std::string(39, ' ') + "S      1");
  EXPECT_EQ(r[1], "  NAME IS: (Untitled)" + std::string(51, ' ') + "S      2");
  EXPECT_EQ(r[2], "  SHEET NO. IS:      1" + std::string(50, ' ') + "S      3");
  // No revision date: today's.
  EXPECT_EQ(r[3], "  DATE LAST REVISED:  12/ 5/2026" + std::string(40, ' ') + "S      4");
  EXPECT_EQ(c.counts[IGES_S], 4);
}

TEST(IgesLayout, TheStartSectionDatesTheRevisionInTheDateStyleSet) {
  const struct {
    std::int32_t revised;
    bool international;
    const char* today;
    const char* last;
  } cases[] = {
      {3 + 32 * 7 + 512 * 2025, false, " 1/ 5/2026", " 7/ 3/2025"},
      {3 + 32 * 7 + 512 * 2025, true, " 5/ 1/2026", " 3/ 7/2025"},
      {28 + 32 * 11 + 512 * 2024, true, " 5/ 1/2026", "28/11/2024"},
  };
  for (const auto& k : cases) {
    IgesExportContext& c = iges_export_context();
    c.reset();
    c.file.use_memory();
    write_iges_start_section("PART", 1, 5 + 32 * 1 + 512 * 2026, k.revised, k.international);
    const std::string text = c.file.text();
    EXPECT_NE(text.find(std::string("  CAD Vek - IGES FILE  ") + k.today), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("  DATE LAST REVISED:  ") + k.last), std::string::npos) << text;
  }
}

// ---- Writers ----

TEST(IgesWriters, AViewMatrixMapsViewCoordinatesIntoTheModel) {
  // The front view: view = R m + T with R rows (1,0,0), (0,0,1), (0,-1,0).
  const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 10, 20, 30};
  float rows[12];
  iges_view_matrix_rows(front, rows);
  // m = R^T (view - T): rows of R^T and t = -(R^T T) = -(10, -30, 20).
  const float want[12] = {1, 0, 0, -10, 0, 0, -1, 30, 0, 1, 0, -20};
  for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(rows[k], want[k]) << k;
}

TEST(IgesWriters, ArcEndsOnTheAxesAreExact) {
  float x, y;
  iges_arc_point(0.0f, 1.0f, 2.0f, 3.0f, x, y);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(y, 2.0f);
  iges_arc_point(1.5707964f, 1.0f, 2.0f, 3.0f, x, y);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 5.0f);
}

TEST(IgesWriters, ConicCoefficients) {
  float f[6];
  // An ellipse a = 2, b = 1: b^2 x^2 + a^2 y^2 - a^2 b^2 = 0.
  ASSERT_TRUE(iges_conic_coefficients(CONIC_ELLIPSE, 5, 6, 2, 1, 0, 1, 1e-6f, f));
  const float ellipse[6] = {1, 0, 4, 0, 0, -4};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(f[k], ellipse[k]) << k;
  // A parabola about the origin along x: y^2 - a x = 0 (u = 0, v = 1).
  ASSERT_TRUE(iges_conic_coefficients(CONIC_PARABOLA, 0, 0, 2, 0, 0, 1, 1e-6f, f));
  const float parabola[6] = {0, 0, 1, -2, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(f[k], parabola[k]) << k;
  // A direction of no length is refused rather than divided by.
  EXPECT_FALSE(iges_conic_coefficients(CONIC_HYPERBOLA, 0, 0, 2, 1, 0, 0, 1e-6f, f));
}

TEST(IgesWriters, NoteLinesAndVendorTexts) {
  const char sep = 127;
  EXPECT_EQ(iges_note_lines(std::string("AB") + sep + "CD"), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_EQ(iges_note_lines(std::string("AB") + sep + sep + "CD"), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_EQ(iges_note_lines(std::string(1, sep) + "AB"), (std::vector<std::string>{"", "AB"}));
  EXPECT_EQ(iges_note_hollerith("45^", 7), "5H45%%d");
  EXPECT_EQ(iges_note_hollerith(std::string("A") + static_cast<char>(128) + "B", 5), "3HA`B");
  EXPECT_EQ(iges_note_hollerith(std::string("A") + static_cast<char>(128) + "B", 0), "3HA~B");
  // Stacked fraction cells become plain fractions, a blank after whole
  // units; a backslash before anything but a full cell of digits stays.
  const struct {
    const char* line;
    std::int32_t vendor;
    const char* hollerith;
  } fractions[] = {
      {"2\\ 516", 0, "6H2 5/16"},
      {"\\1 2 ", 0, "3H1/2"},
      {"1\\3 64\"", 5, "7H1 3/64\""},
      {"2.5~\\1 8 ", 7, "9H2.5%%p1/8"},
      {"10\\AB", 0, "5H10\\AB"},
      {"1\\ 2", 0, "4H1\\ 2"},
      {"A\\", 0, "2HA\\"},
  };
  for (const auto& f : fractions) EXPECT_EQ(iges_note_hollerith(f.line, f.vendor), f.hollerith) << f.line;
}

// ---- Whole drawings ----

// Whether OpenCASCADE ran on the file, with its fail messages checked; a
// missing reader is a failure under CI.
bool read_cleanly(const testsupport::OcctIgesCheck& c) {
  if (!c.ran) {
    if (testsupport::on_ci()) ADD_FAILURE() << "OpenCASCADE is missing; scripts/deps.sh installs it";
    return false;
  }
  EXPECT_TRUE(c.fails.empty()) << c.fails.front();
  return true;
}

class IgesExport : public IgesFixture {
 protected:
  void SetUp() override {
    IgesFixture::SetUp();
    set_iges_clock(iges_fixed_clock);
    set_iges_write_limit(0);
    CMDSTA.metric_units = 1;
    CMDSTA.units_scale = 25.4f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.char_ratios[0] = 1.0f;
    CMDSTA.char_ratios[1] = 0.8f;
    CMDSTA.char_ratios[2] = 1.5f;
    ICNTL.dialog_mode = 0;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "PART", 4);
    VIEWST.sheet_number = 1;
  }
  void TearDown() override {
    set_iges_clock(nullptr);
    set_iges_write_limit(0);
    IgesFixture::TearDown();
  }
  std::int32_t arc(float a0, float a1, float x, float y, float r, bool filled = false) {
    const std::int32_t id = make_curve({TYPE_ARC, 0, 0, {}, {a0, a1, x, y, 0, r}});
    if (filled) {
      eu02(id);
      ENTHDR.field_24_25 = 1;
      eu03(id);
    }
    return id;
  }
  // Lines, arcs, a filled circle, a line/arc string, a conic, a note and a
  // group of the second line and the first arc.
  void make_drawing() {
    line(0, 0, 10, 0);
    group_line_ = line(10, 0, 10, 5);
    group_arc_ = arc(0, 1.5707964f, 0, 0, 1);
    arc(0, 6.2831855f, 5, 5, 2, true);
    // Runs +2 (three points) and -1 (one arc of 90 degrees).
    make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 2, -1}, {0, 0, 0, 1, 0, 1, 1, 0, 90, 1, 1, 1}});
    make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 6}, {0, 3.1415927f, 0, 2, 0, -2, 0, 0, 0, 2, 1, 0, 1}});
    std::vector<std::int32_t> ints = {0, 2};
    ints.push_back(0);
    std::memcpy(&ints[2], "AB", 2);
    make_curve({TYPE_NOTE, 1, 0, ints, {1, 2, 0.5f, 0, 0, 0, 0, 0, 0, 0}});
    make_curve({TYPE_GROUP, 0, 0, {2, group_arc_, group_line_}, {}});
  }
  // A point, a 2-D string of three points and a 3-D string of triples.
  void make_point_and_strings() {
    point(1, 2, 3);
    make_curve({TYPE_2D_STRING, 2, 0, {3}, {1, 3, 0.5f, 0, 0, 4, 0, 4, 3, 1e11f, 1e11f, -1e11f, -1e11f}});
    const std::int32_t triples = make_curve({TYPE_POINT_RECORD, 0, 0, {2, 2, 1}, {1, 2, 3, 4.5f, 5, 6}});
    make_curve({TYPE_3D_STRING, 5, 0, {1, triples}, {1, 2}});
  }
  std::string path(const std::string& name) const { return (folder() / name).string(); }
  // Exports into `name`, runs our section checks and the structural check;
  // the file's text.
  std::string exported(const std::string& name, IgesStructure& s) {
    EXPECT_EQ(export_iges_drawing(path(name), {}), IgesWriteEnd::WRITTEN);
    const std::string text = testsupport::read_file(path(name));
    EXPECT_EQ(check(text), 0);
    s = check_iges_structure(text);
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
    return text;
  }
  std::int32_t group_line_ = 0, group_arc_ = 0;
};

TEST_F(IgesExport, ADrawingPassesTheSectionChecksAndTheStructuralCheck) {
  make_drawing();
  SYSMOD.drawing_date = 3 + 32 * 7 + 512 * 2025;
  IgesStructure s;
  const std::string text = exported("part.igs", s);
  // 4 lines (one plain, one grouped, two of the string), 3 arcs and the
  // string's one, the sectioned area, the ellipse and its matrix.
  EXPECT_EQ(s.type_count[110], 4);
  EXPECT_EQ(s.type_count[100], 3);
  EXPECT_EQ(s.type_count[230], 1);
  EXPECT_EQ(s.type_count[104], 1);
  EXPECT_EQ(s.type_count[124], 2 + 1);  // two views and the ellipse
  EXPECT_EQ(s.type_count[314], 8);
  EXPECT_EQ(s.type_count[212], 1);
  EXPECT_EQ(s.type_count[406], 4);  // spacing, name, size, units
  EXPECT_EQ(s.type_count[402], 1);
  EXPECT_EQ(s.type_count[404], 1);
  EXPECT_EQ(s.type_count[410], 1);
  EXPECT_NE(text.find("406,1,11HPART , SH 1;"), std::string::npos);
  EXPECT_NE(text.find("2,2HMM"), std::string::npos);
  EXPECT_NE(s.global.find(",13H260105.090703,"), std::string::npos) << s.global;
  // The drawing's last save, 3 July 2025, dates its revision.
  EXPECT_NE(text.find("  DATE LAST REVISED:   7/ 3/2025"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path("part.igs") + "." + std::to_string(getpid()) + ".part"));
}

TEST_F(IgesExport, GroupMembersComeInTheOrderTheyWereWritten) {
  make_drawing();
  IgesStructure s;
  exported("part.igs", s);
  // Directory numbers: 2 matrices (1, 3), 8 colours (5-19), the view 21;
  // then line 23, the grouped line 25, the grouped arc 27.
  EXPECT_EQ(s.parameters_of(402), "402,2,25,27,0,0;");
  EXPECT_EQ(s.parameters_of(410), "410,1,1.,0,0,0,0,0,0;");
}

// Groups are written last to first, each listing its members in the order
// they were written.
TEST_F(IgesExport, GroupsAreWrittenFromTheLastToTheFirst) {
  // Directory numbers: the lines come after the view at 21.
  const std::int32_t a = line(0, 0, 1, 0), b = line(1, 0, 1, 1), c = line(1, 1, 0, 1);  // 23, 25, 27
  make_curve({TYPE_GROUP, 0, 0, {1, a}, {}});
  make_curve({TYPE_GROUP, 0, 0, {2, c, b}, {}});
  make_curve({TYPE_GROUP, 0, 0, {2, a, c}, {}});
  IgesStructure s;
  const std::string text = exported("groups.igs", s);
  EXPECT_EQ(s.type_count[402], 3);
  const std::size_t third = text.find("402,2,23,27,0,0;"), second = text.find("402,2,25,27,0,0;"),
                    first = text.find("402,1,23,0,0;");
  ASSERT_NE(third, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(third, second);
  EXPECT_LT(second, first);
}

TEST_F(IgesExport, ADrawingWithoutANameIsUntitled) {
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  line(0, 0, 1, 1);
  ASSERT_EQ(export_iges_drawing(path("anon.igs"), {}), IgesWriteEnd::WRITTEN);
  const std::string text = testsupport::read_file(path("anon.igs"));
  EXPECT_NE(text.find("  NAME IS: (Untitled)"), std::string::npos);
  EXPECT_NE(text.find("406,1,7H , SH 1;"), std::string::npos);
}

TEST_F(IgesExport, TheBreakKeyStillGivesACompleteFile) {
  make_drawing();
  ICNTL.abort_request = 1;
  IgesStructure s;
  exported("cut.igs", s);
  EXPECT_EQ(s.type_count[110], 0);
  EXPECT_EQ(s.type_count[404], 1);
  EXPECT_EQ(ICNTL.abort_request, 0);
}

TEST_F(IgesExport, AFullDiskLeavesNoFile) {
  make_drawing();
  for (const std::size_t limit : {std::size_t{100}, std::size_t{5000}}) {
    set_iges_write_limit(limit);
    EXPECT_EQ(export_iges_drawing(path("full.igs"), {}), IgesWriteEnd::WRITE_FAILED) << limit;
    EXPECT_FALSE(std::filesystem::exists(path("full.igs"))) << limit;
  }
  std::size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder())) left += e.path().extension() == ".part";
  EXPECT_EQ(left, 0u);
}

TEST_F(IgesExport, AFolderThatIsMissingWritesNothing) {
  line(0, 0, 1, 1);
  EXPECT_EQ(export_iges_drawing(path("no/such/part.igs"), {}), IgesWriteEnd::WRITE_FAILED);
}

TEST_F(IgesExport, ExportedGeometryReadsBackEqual) {
  make_drawing();
  // And a 3-D string of sextuples (subtypes up to 4 carry a vector with
  // each point).
  make_point_and_strings();
  const std::int32_t sextuples =
      make_curve({TYPE_POINT_RECORD, 0, 0, {3, 2, 1}, {7, 8, 9, 0, 0, 1, -1, 0, 2.25f, 1, 0, 0}});
  make_curve({TYPE_3D_STRING, 4, 0, {1, sextuples}, {1, 2}});
  ASSERT_EQ(export_iges_drawing(path("trip.igs"), {}), IgesWriteEnd::WRITTEN);
  std::map<std::int32_t, std::size_t> before;
  for (const std::int32_t type : {TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_2D_STRING, TYPE_3D_STRING})
    before[type] = entities_of(type).size();
  const IgesTranslation t = import(testsupport::read_file(path("trip.igs")));
  ASSERT_EQ(t.status, 0);
  auto added = [&](std::int32_t type) {
    std::vector<std::vector<float>> out;
    const auto all = entities_of(type);
    for (std::size_t k = before[type]; k < all.size(); ++k) out.push_back(reals_of(all[k]));
    return out;
  };
  auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
    if (got.size() < want.size()) return false;
    for (std::size_t k = 0; k < want.size(); ++k)
      if (std::fabs(got[k] - want[k]) > 1e-6f * std::max(1.0f, std::fabs(want[k]))) return false;
    return true;
  };
  const auto points = added(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near(points[0], {1, 2, 3}));
  const auto lines = added(TYPE_LINE);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(near({lines[0].begin() + 2, lines[0].end()}, {0, 0, 0, 10, 0, 0}));
  EXPECT_TRUE(near({lines[1].begin() + 2, lines[1].end()}, {10, 0, 0, 10, 5, 0}));
  const auto arcs = added(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_TRUE(near(arcs[0], {0, 1.5707964f, 0, 0, 0, 1}));
  EXPECT_TRUE(near({arcs[1].begin() + 2, arcs[1].end()}, {5, 5, 0, 2}));
  const auto conics = added(TYPE_CONIC);
  ASSERT_EQ(conics.size(), 1u);
  EXPECT_TRUE(near({conics[0].begin() + 7, conics[0].begin() + 11}, {0, 0, 2, 1}));
  const auto strings = added(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_TRUE(near(strings[0], {1, 3, 0.5f, 0, 0, 4, 0, 4, 3}));
  // Each 3-D string comes back listing one record with its points.
  const auto all = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(all.size(), before[TYPE_3D_STRING] + 2);
  const std::vector<std::vector<float>> want = {{1, 2, 3, 4.5f, 5, 6}, {7, 8, 9, 0, 0, 1, -1, 0, 2.25f, 1, 0, 0}};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::int32_t id = all[before[TYPE_3D_STRING] + k];
    EXPECT_TRUE(near(reals_of(id), {1, 2}));
    const auto listed = ints_of(id);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(ints_of(listed[1])[1], 2);
    EXPECT_TRUE(near(reals_of(listed[1]), want[k]));
  }
}

TEST_F(IgesExport, OpenCascadeReadsTheDrawingWithItsEndPointsAndLengths) {
  make_drawing();
  ASSERT_EQ(export_iges_drawing(path("occt.igs"), {}), IgesWriteEnd::WRITTEN);
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(path("occt.igs"));
  if (!c.ran) {
    if (testsupport::on_ci()) FAIL() << "OpenCASCADE is missing; scripts/deps.sh installs it";
    GTEST_SKIP() << "OpenCASCADE is not installed";
  }
  ASSERT_TRUE(c.loaded);
  EXPECT_TRUE(c.fails.empty()) << c.fails.front();
  auto count = [&](int type) {
    const auto it = c.type_count.find(type);
    return it == c.type_count.end() ? 0 : it->second;
  };
  EXPECT_EQ(count(110), 4);
  EXPECT_EQ(count(100), 3);
  EXPECT_EQ(count(104), 1);
  EXPECT_EQ(count(124), 3);
  EXPECT_EQ(count(212), 1);
  EXPECT_EQ(count(402), 1);
  // Every line and arc transferred, with the drawing's ends and lengths.
  struct Want {
    double a[3], b[3], length;
  };
  const Want want[] = {
      {{0, 0, 0}, {10, 0, 0}, 10}, {{10, 0, 0}, {10, 5, 0}, 5}, {{1, 0, 0}, {0, 1, 0}, 1.5707963267948966},
      {{0, 0, 0}, {1, 0, 0}, 1},   {{1, 0, 0}, {1, 1, 0}, 1},
  };
  for (const Want& w : want) {
    bool found = false;
    for (const auto& e : c.edges) {
      bool same = std::fabs(e.length - w.length) <= 1e-6 * w.length;
      for (int k = 0; k < 3; ++k)
        same = same && std::fabs(e.a[k] - w.a[k]) <= 1e-6 * 10 && std::fabs(e.b[k] - w.b[k]) <= 1e-6 * 10;
      found = found || same;
    }
    EXPECT_TRUE(found) << "no edge from (" << w.a[0] << ", " << w.a[1] << ") to (" << w.b[0] << ", " << w.b[1] << ")";
  }
}

TEST_F(IgesExport, NotesShareTheSpacingPropertyOfTheirFactor) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.file.use_memory();
  c.scratch.use_memory();
  reset_iges_character_spacing();
  const float at[3] = {0, 0, 0};
  auto note = [&](float spacing) {
    write_iges_general_note(at, 1.0f, "A", 0.0f, 0, 0, 0.0f, {spacing, 1.0f, 1.0f});
    return last_iges_entity();
  };
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = c.scratch.text().find(what); at != std::string::npos;
         at = c.scratch.text().find(what, at + 1))
      ++n;
    return n;
  };
  note(1.0f);
  note(1.0f);
  note(1.25f);
  note(1.25f);
  EXPECT_EQ(count("406,1,"), 2u);
  EXPECT_EQ(count("406,1,0.;"), 1u);
  EXPECT_EQ(count("406,1,25.;"), 1u);
  note(3.0f);
  EXPECT_EQ(count("406,1,100.;"), 1u);
  // A full cache still gives a new factor a property of its own.
  for (int k = 3; k < 100; ++k) note(1.0f + static_cast<float>(k) * 0.001f);
  EXPECT_EQ(count("406,1,"), 100u);
  const std::int32_t before = c.counts[IGES_D];
  note(7.0f);
  EXPECT_EQ(count("406,1,"), 101u);
  EXPECT_NE(c.scratch.text().find(",0,1," + std::to_string(before + 1) + ";"), std::string::npos);
}

TEST_F(IgesExport, RealsThatAreNotNumbersAreWrittenAsZeroAndCounted) {
  make_curve({TYPE_LINE, 0, 0, {}, {0, 1, std::nanf(""), 0, 0, 1, 1, 0}});
  IgesStructure s;
  const std::string text = exported("nan.igs", s);
  EXPECT_EQ(iges_export_context().bad_reals, 1);
  EXPECT_NE(text.find("110,0.,0.,0.,1.,1.,0.,0,0;"), std::string::npos);
}

TEST_F(IgesExport, APlanarSplineIsWrittenFromItsSpansOverTheUsedRange) {
  // Through (0, 0), (1, 0), (2, 0) along x, used from 0.5 to its end at 2:
  // the first piece starts half-way into the first span.
  make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3}, {0.5f, 2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2}});
  IgesStructure s;
  exported("spline.igs", s);
  EXPECT_EQ(s.parameters_of(112),
            "112,5,2,2,2,0.,0.5,1.5,"
            "0.5,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,"
            "1.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,"
            "2.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0,0;");
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(path("spline.igs"));
  if (!read_cleanly(c)) return;
  ASSERT_EQ(c.edges.size(), 1u);
  EXPECT_NEAR(c.edges[0].a[0], 0.5, 1e-6);
  EXPECT_NEAR(c.edges[0].b[0], 2.0, 2e-6);
  EXPECT_NEAR(c.edges[0].length, 1.5, 1.5e-6);
}

TEST_F(IgesExport, AThreeDSplineIsWrittenThroughItsKnotsWithTheirDerivatives) {
  // Knots at 0 and 1: (0, 0, 0) heading along x, (3, 4, 0) heading along y.
  make_curve({TYPE_3D_SPLINE, 2, 0, {2}, {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 3, 4, 0, 0, 1, 0}});
  IgesStructure s;
  exported("spline3d.igs", s);
  EXPECT_EQ(s.type_count[106], 1);
  EXPECT_EQ(s.parameters_of(106), "106,3,2,0.,0.,0.,1.,0.,0.,3.,4.,0.,0.,1.,0.,0,0;");
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(path("spline3d.igs"));
  if (!read_cleanly(c)) return;
  ASSERT_EQ(c.edges.size(), 1u);
  EXPECT_NEAR(c.edges[0].length, 5.0, 5e-6);
}

TEST(IgesLayoutSlots, TheShownLayoutExportsEverySlotWithAViewAndOtherwiseTheFirst) {
  std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS> slots{};
  for (auto& slot : slots) slot = IgesLayoutSlot{-1, {0, 0}, 1};
  slots[0].view = 1, slots[2].view = 2, slots[4].view = 5;  // view 5 is not defined
  EXPECT_EQ(exported_layout_slots(slots, false, 2), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(exported_layout_slots(slots, true, 2), (std::vector<std::int32_t>{1, 3}));
  slots[0].view = -1;
  EXPECT_EQ(exported_layout_slots(slots, false, 2), (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(exported_layout_slots(slots, true, 0).empty());
}

TEST_F(IgesExport, TheDrawingLayoutsSlotsBecomeViewsPlacedOnTheDrawing) {
  // Slot 1 holds view 1 at (2, 3) and scale 0.5, slot 3 view 2 at
  // (10.5, 4) and scale 2; the other slots are empty.
  std::vector<std::int32_t> ints(17, -1);
  ints[0] = 1, ints[2] = 2, ints[16] = 2;
  std::vector<float> reals(51, 0.0f);
  reals[0] = 2, reals[1] = 3, reals[4] = 10.5f, reals[5] = 4;
  reals[32] = 0.5f, reals[34] = 2;
  VIEWST.layout_entity = make_curve({TYPE_ATTRIBUTE, 1, 0, ints, reals});
  line(0, 0, 10, 0);
  ASSERT_GE(VIEWST.defined_views, 2);
  // The layout not shown: the first slot's view only.
  VIEWST.layout_on = 0;
  IgesStructure s;
  std::string text = exported("one.igs", s);
  EXPECT_EQ(s.type_count[410], 1);
  EXPECT_EQ(s.parameters_of(410), "410,1,0.5,0,0,0,0,0,0;");
  const std::string one = s.parameters_of(404);
  EXPECT_EQ(one.rfind("404,1,", 0), 0u) << one;
  EXPECT_NE(one.find(",2.,3.,0,0,3,"), std::string::npos) << one;
  // Shown: both, the second pointing at view 2's matrix (directory 3).
  VIEWST.layout_on = 1;
  text = exported("two.igs", s);
  EXPECT_EQ(s.type_count[410], 2);
  EXPECT_NE(text.find("410,3,2.,0,0,0,0,0,0;"), std::string::npos);
  const std::string two = s.parameters_of(404);
  EXPECT_EQ(two.rfind("404,2,", 0), 0u) << two;
  EXPECT_NE(two.find(",2.,3.,"), std::string::npos) << two;
  EXPECT_NE(two.find(",10.5,4.,0,0,3,"), std::string::npos) << two;
  VIEWST.layout_entity = 0;
  VIEWST.layout_on = 0;
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(path("two.igs"));
  if (!read_cleanly(c)) return;
  EXPECT_EQ(c.edges.size(), 1u);
}

// ---- Surfaces ----

// The numbers of a parameter text (the type first, ';' ending it).
std::vector<double> numbers_of(const std::string& parameters) {
  std::vector<double> out;
  std::string item;
  for (const char c : parameters) {
    if (c == ',' || c == ';') {
      out.push_back(std::stod(item));
      item.clear();
    } else {
      item += c == 'D' ? 'E' : c;
    }
  }
  return out;
}

class IgesSurfaceExport : public IgesExport {
 protected:
  std::int32_t surface(const SurfaceMeshRequest& r, std::vector<std::int32_t> ints, std::vector<float> reals) {
    std::int32_t id = 0;
    store_surface_mesh(r, ints.data(), reals.data(), id);
    return id;
  }
  // A sphere of radius 2 about (1, 2, 3): its generating half circle turned once.
  std::int32_t sphere() {
    const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 1, 2, 3, 2}});
    return surface({TYPE_SPHERE, 1, 1, 2, 11}, {arc, 0}, {0, 0, kPi, 2 * kPi, 1, 0, 0, 1, 2, 3, 2});
  }
  static constexpr float kPi = 3.14159265f;
};

// The constant pi in its shared word gates nothing: the sphere is written.
TEST_F(IgesSurfaceExport, ASphereIsWrittenAsANineByNinePatch) {
  CMDSTA.pi = kPi;
  sphere();
  IgesStructure s;
  exported("sphere.igs", s);
  ASSERT_EQ(s.type_count[128], 1);
  const std::vector<double> p = numbers_of(s.parameters_of(128));
  // 128; K1, K2, M1, M2, PROP1-5; 20 knots each way; 100 weights; 100 points; the range.
  ASSERT_EQ(p.size(), 1u + 9u + 20u + 20u + 100u + 300u + 4u);
  EXPECT_EQ(std::vector<double>(p.begin(), p.begin() + 10), (std::vector<double>{128, 9, 9, 9, 9, 0, 0, 1, 0, 0}));
  for (std::size_t k = 0; k < 40; ++k) EXPECT_EQ(p[10 + k], k % 20 < 10 ? 0.0 : 1.0) << k;
  for (std::size_t k = 0; k < 100; ++k) EXPECT_EQ(p[50 + k], 1.0) << k;
  EXPECT_EQ(std::vector<double>(p.end() - 4, p.end()), (std::vector<double>{0, 1, 0, 1}));
  // The first and last control points are surface points: on the sphere.
  for (const std::size_t at : {std::size_t{150}, std::size_t{150 + 297}}) {
    const double d = std::hypot(p[at] - 1, p[at + 1] - 2, p[at + 2] - 3);
    EXPECT_NEAR(d, 2.0, 2e-5) << at;
  }
}

TEST_F(IgesSurfaceExport, ARevolvedLineIsOneByNineAndAPlaneItsCorners) {
  const std::int32_t generatrix = line(5, 0, 5, 4);
  surface({TYPE_REVOLUTION_SURFACE, 0, 1, 2, 10}, {generatrix, 0}, {0, 0, 1, kPi / 2, 0, 0, 1, 0, 0, 0});
  IgesStructure s;
  exported("revolved.igs", s);
  const std::vector<double> p = numbers_of(s.parameters_of(128));
  ASSERT_EQ(p.size(), 1u + 9u + 4u + 20u + 20u + 60u + 4u);
  EXPECT_EQ(std::vector<double>(p.begin(), p.begin() + 5), (std::vector<double>{128, 1, 9, 1, 9}));
  EXPECT_EQ(std::vector<double>(p.begin() + 10, p.begin() + 14), (std::vector<double>{0, 0, 1, 1}));
}

// A ruled surface whose curves are not both lines is sampled 9 x 9, not
// left with the degrees of the surface before it.
TEST_F(IgesSurfaceExport, ARuledSurfaceOnAnArcIsANineByNinePatch) {
  const std::int32_t a = make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 0, 0, 0, 2}});
  const std::int32_t b = line(-2, 0, 2, 0);
  surface({TYPE_RULED_SURFACE, 0, 2, 3, 8}, {a, b, 0}, {0, 0, 1, 1, 0, kPi, 0, 1});
  IgesStructure s;
  exported("ruled.igs", s);
  const std::vector<double> p = numbers_of(s.parameters_of(128));
  ASSERT_EQ(p.size(), 1u + 9u + 20u + 20u + 100u + 300u + 4u);
  EXPECT_EQ(std::vector<double>(p.begin(), p.begin() + 5), (std::vector<double>{128, 9, 9, 9, 9}));
}

// OpenCASCADE loads every patch, and the corners of a plane and of a ruled
// surface between two lines are the corners of their lines.
TEST_F(IgesSurfaceExport, OpenCascadeReadsThePatchesWithTheirCorners) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(0, 5, 10, 5);
  surface({TYPE_PLANE, 0, 2, 3, 12}, {a, b, 0}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  const std::int32_t c = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 20, 0, 0, 30, 0, 0}});
  const std::int32_t d = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 20, 0, 5, 30, 3, 5}});
  surface({TYPE_RULED_SURFACE, 0, 2, 3, 8}, {c, d, 0}, {0, 0, 1, 1, 0, 1, 0, 1});
  sphere();
  IgesStructure s;
  exported("surfaces.igs", s);
  EXPECT_EQ(s.type_count[128], 3);
  const testsupport::OcctIgesCheck check = testsupport::check_iges_with_occt(path("surfaces.igs"));
  if (!read_cleanly(check)) return;
  ASSERT_TRUE(check.loaded);
  EXPECT_EQ(check.type_count.at(128), 3);
  const double corners[8][3] = {{0, 0, 0},  {10, 0, 0}, {0, 5, 0},  {10, 5, 0},
                                {20, 0, 0}, {30, 0, 0}, {20, 0, 5}, {30, 3, 5}};
  for (const auto& corner : corners) {
    bool found = false;
    for (const auto& e : check.edges)
      for (const double* end : {e.a, e.b})
        found |= std::hypot(end[0] - corner[0], end[1] - corner[1], end[2] - corner[2]) < 0.02 * 10;
    EXPECT_TRUE(found) << corner[0] << " " << corner[1] << " " << corner[2];
  }
}

// A facet of an STL import keeps its normal and three corners, not a
// parameter range: it is the bilinear patch through its corners whose
// last edge shrinks to the third, and the kernel puts it where the facet is.
TEST_F(IgesSurfaceExport, AnStlFacetIsAPatchOverItsThreeCorners) {
  create(TYPE_PLANE, {}, {0, 0, 1, 1, 2, 3, 4, 2, 3, 1, 6, 3}, 9);
  IgesStructure s;
  exported("facet.igs", s);
  ASSERT_EQ(s.type_count[128], 1);
  const std::vector<double> p = numbers_of(s.parameters_of(128));
  const std::vector<double> want = {128, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1,
                                    1,   1, 1, 1, 2, 3, 4, 2, 3, 1, 6, 3, 1, 6, 3, 0, 1, 0, 1};
  EXPECT_EQ(p, want);
  const testsupport::OcctIgesCheck check = testsupport::check_iges_with_occt(path("facet.igs"));
  if (!read_cleanly(check)) return;
  EXPECT_EQ(check.faces, 1);
  ASSERT_TRUE(check.box.has_value());
  const std::array<double, 6> box = {1, 2, 3, 4, 6, 3};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR((*check.box)[k], box[k], 1e-4) << k;
}

// Every geometry kind and surface the export writes, with reals at the
// edges of the number text (points of rounding, ties to an even last digit,
// the limits of the plain and the exponent forms, the largest and smallest
// floats), comes out word for word as the committed file.
TEST_F(IgesSurfaceExport, EveryGeometryKindIsWrittenAsTheCommittedFile) {
  make_drawing();
  make_point_and_strings();
  make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3}, {0.5f, 2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2}});
  make_curve({TYPE_3D_SPLINE, 2, 0, {2}, {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 3, 4, 0, 0, 1, 0}});
  const std::int32_t a = line(0, 0, 10, 0), b = line(0, 5, 10, 5);
  surface({TYPE_PLANE, 0, 2, 3, 12}, {a, b, 0}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  const std::int32_t generatrix = line(5, 0, 5, 4);
  surface({TYPE_REVOLUTION_SURFACE, 0, 1, 2, 10}, {generatrix, 0}, {0, 0, 1, kPi / 2, 0, 0, 1, 0, 0, 0});
  sphere();
  const float edges[] = {0.1f,        -0.5f,       1e-5f,       1e-4f,          9.9999e-5f, 0.99999994f,
                         123456.7f,   1234567.5f,  1234568.5f,  16777215.0f,    9999999.0f, 99999.995f,
                         1e7f,        1e10f,       9.999999e9f, -3.4028235e38f, 1e-20f,     1.1754944e-38f,
                         1e-45f,      1e22f,       1e23f,       1e-16f,         1e-17f,     2.5f,
                         0.33333334f, -0.6666667f, 3.1415927f,  1e-7f,          65504.0f,   -1e15f};
  for (std::size_t k = 0; k + 6 <= std::size(edges); k += 6)
    make_curve(
        {TYPE_LINE, 0, 0, {}, {0, 1, edges[k], edges[k + 1], edges[k + 2], edges[k + 3], edges[k + 4], edges[k + 5]}});
  // Held in memory, and moved to the scratch file after its first bytes or
  // part way through. A name relative to the current folder keeps the
  // folder out of the file.
  for (const std::size_t held : {std::size_t{0}, std::size_t{1}, std::size_t{3000}}) {
    set_iges_parameter_memory(held);
    const IgesWriteEnd end = export_iges_drawing("geometry.igs", {});
    set_iges_parameter_memory(0);
    ASSERT_EQ(end, IgesWriteEnd::WRITTEN) << held;
    EXPECT_TRUE(same_as_data_file(testsupport::read_file(path("geometry.igs")), "export_geometry.igs")) << held;
  }
}

// A scratch file that cannot be made once the parameter records pass their
// bound fails the export, and no file is left.
TEST_F(IgesExport, AScratchFileThatCannotBeMadeFailsTheExport) {
  make_drawing();
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before != nullptr ? before : "";
  setenv("TMPDIR", path("no/such/folder").c_str(), 1);
  set_iges_parameter_memory(100);
  const IgesWriteEnd end = export_iges_drawing(path("part.igs"), {});
  set_iges_parameter_memory(0);
  if (before != nullptr)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(end, IgesWriteEnd::WRITE_FAILED);
  EXPECT_FALSE(std::filesystem::exists(path("part.igs")));
  EXPECT_FALSE(std::filesystem::exists(path("part.igs") + "." + std::to_string(getpid()) + ".part"));
}

}  // namespace
