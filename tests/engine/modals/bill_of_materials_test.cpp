// The bill of materials: report names, rows, merging, sorting and the
// report's lines worked out by hand, the table's geometry, and a long table
// drawn by the command (link 27) with console keys, and the command's
// questions going back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/bill_of_materials.h"
#include "engine/modals/property_records.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

BomColumn column(const std::string& header, std::int32_t width, std::int32_t kind, BomSelector attribute = {}) {
  return {header, width, kind, attribute, {}};
}

TEST(BomRules, ReportNames) {
  struct Case {
    std::string typed;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"parts", "parts.bom"},
      {"a.bo", "a.bo.bom"},
      {"PARTS.BOM", "PARTS.BOM"},
      {"list.bom", "list.bom"},
      {".bom", ".bom.bom"},
      {"a\tb", "a_b.bom"},
      {std::string(96, 'x'), std::string(96, 'x') + ".bom"},
      {std::string(97, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(bom_report_name(c.typed), c.name) << c.typed;
}

TEST(BomRules, LengthHeaders) {
  for (const char* h : {"LENGTH", "Lengths", "length of wire"}) EXPECT_TRUE(bom_header_asks_lengths(h)) << h;
  for (const char* h : {"Len", "LENGTh", "SIZE"}) EXPECT_FALSE(bom_header_asks_lengths(h)) << h;
}

TEST(BomRules, CellsByKind) {
  BomSource s;
  s.property = {"BOLT", {INTEGER_VALUE, 7, 0}, {}, {}};
  s.attributes = {{"FINISH BLACK", {}, {}},
                  {"MATERIAL STEEL", {REAL_VALUE, 0, 2.5f}, {{"", {INTEGER_VALUE, 3, 0}}, {"GRADE 8", {}}}}};
  s.quantity = 4;
  s.level_name = "HARDWARE";
  const std::vector<BomColumn> columns = {
      column("N", 2, BOM_ROW_NUMBER),
      column("NAME", 6, BOM_ROW_NUMBER),  // not the first column: the name
      column("V", 3, BOM_PROPERTY_VALUE),
      column("Q", 2, BOM_PROPERTY_QUANTITY),
      column("MAT", 8, BOM_ATTRIBUTE_NAME, {"MAT", 0}),
      column("A2V", 5, BOM_ATTRIBUTE_VALUE, {"", 2}),
      {"SUB", 7, BOM_SUB_NAME, {"", 2}, {"GR", 0}},
      {"S1", 2, BOM_SUB_VALUE, {"MAT", 0}, {"", 1}},
      column("LVL", 8, BOM_LEVEL),
      column("A9", 3, BOM_ATTRIBUTE_NUMBER, {"", 9}),
  };
  const BomRow row = bom_row(s, columns, {2, false, true});
  EXPECT_EQ(row.text, "     BOLT    7    4   MATERIAL  2.50   GRADE 8  3   HARDWARE      ");
  EXPECT_EQ(row.level, "HARDWARE" + std::string(24, ' '));
  // Widest table: 15 columns of 64, T = 990, the last cell whole.
  std::vector<BomColumn> wide(15, column("X", 64, BOM_ATTRIBUTE_NAME, {"MAT", 0}));
  const BomRow w = bom_row(s, wide, {});
  ASSERT_EQ(w.text.size(), 990u);
  EXPECT_EQ(w.text.substr(14 * 66 + 1, 15), "MATERIAL STEEL ");
}

// A row of three columns of width 6 (T = 24) with `a`, `b`, `c` in them.
BomRow row3(const std::string& a, const std::string& b, const std::string& c) {
  auto cell = [](std::string s) {
    s.resize(6, ' ');
    return " " + s + " ";
  };
  return {"", cell(a) + cell(b) + cell(c)};
}

TEST(BomRules, AddingLengthsMergesRowsThatAgreeOnTheCompareColumns) {
  const std::vector<std::int32_t> ends = {0, 8, 16, 24};
  const std::vector<BomRow> rows = {row3("A", "M8", "2.5"), row3("C", "M10", ""), row3("B", "M8", "3"),
                                    row3("D", "M10", "1")};
  const std::vector<BomRow> merged = merge_bom_lengths(rows, ends, 2, 2, 3);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].text, row3("A", "M8", "5.5").text);
  EXPECT_EQ(merged[1].text, row3("C", "M10", "").text);  // a blank length is never merged
  EXPECT_EQ(merged[2].text, row3("D", "M10", "1").text);

  // Rows that differ only after their 80th character stay apart.
  std::string a(124, ' '), b(124, ' ');
  a.replace(1, 100, std::string(100, 'K'));
  b.replace(1, 100, std::string(100, 'K'));
  b[95] = 'Z';
  a.replace(122 - 3, 1, "1");
  b.replace(122 - 3, 1, "2");
  const std::vector<BomRow> wide = merge_bom_lengths({{"", a}, {"", b}}, {0, 62, 110, 124}, 1, 2, 3);
  EXPECT_EQ(wide.size(), 2u);
}

TEST(BomRules, SortingFoldsCaseAndLevelsLead) {
  std::vector<BomRow> rows = {{"", " bolt"}, {"", " Axle"}, {"", " CLIP"}};
  sort_bom_rows(rows, SORT_ASCENDING);
  EXPECT_EQ(rows[0].text, " Axle");
  EXPECT_EQ(rows[1].text, " bolt");
  EXPECT_EQ(rows[2].text, " CLIP");
  sort_bom_rows(rows, SORT_DESCENDING);
  EXPECT_EQ(rows[0].text, " CLIP");
  std::vector<BomRow> levelled = {{"B", " a"}, {"A", " z"}};
  sort_bom_rows(levelled, SORT_ASCENDING);
  EXPECT_EQ(levelled[0].text, " z");
}

TEST(BomRules, OutputRowsNumberAndBlankRepeatedLevels) {
  const std::vector<BomColumn> columns = {column("#", 3, BOM_ROW_NUMBER), column("L", 4, BOM_LEVEL)};
  const std::vector<BomRow> rows = {{"ONE", "       ONE  "}, {"ONE", "       ONE  "}, {"TWO", "       TWO  "}};
  const std::vector<std::string> out = bom_output_rows(rows, columns, true, 2, LEVEL_FIRST_ONLY);
  EXPECT_EQ(out[0], "  1    ONE  ");
  EXPECT_EQ(out[1], "  2         ");
  EXPECT_EQ(out[2], "  3    TWO  ");
}

TEST(BomRules, TheReportCentresItsHeaderAndUnderlinesEachColumn) {
  const std::vector<BomColumn> columns = {column("PART", 6, BOM_PROPERTY_NAME),
                                          column("QTY", 3, BOM_PROPERTY_QUANTITY)};
  const std::vector<std::string> lines = bom_report_lines({"LIST"}, columns, {" BOLT    2    "});
  // T = 13: the header line holds 4 * (2 + 1 + 1) characters, the text from
  // column 6 - 2 = 4.
  const std::vector<std::string> expected = {
      "    ", "   LIST         ", "    ", "  PART   QTY    ", " ------  ---    ", " BOLT    2      "};
  EXPECT_EQ(lines, expected);
}

TEST(BomRules, TableGeometry) {
  const BomTableSize t{0.1f, 1.0f, 1.0f, 1.5f, 2, 29};
  EXPECT_FLOAT_EQ(t.header_height(), 0.45f);
  EXPECT_FLOAT_EQ(t.header_height() + t.row_pitch(), 0.65f);
  EXPECT_FLOAT_EQ(t.width(), 2.9f);  // Right Side moves the table by this
  const BomTableSize none{0.1f, 1.0f, 1.0f, 1.5f, 0, 29};
  EXPECT_FLOAT_EQ(none.header_height(), 0.15f);
}

// ---- The command

class BomCommand : public ConstructFixture {};

TEST_F(BomCommand, ALongTableIsRepaintedAndItsFirst240EntitiesGrouped) {
  CMDSTA.redraw_request = -3;  // the repaint comes back here
  CMDSTA.char_size = 0.1f;
  CMDSTA.drafting_scale_factor = 1.0f;
  CMDSTA.char_ratios[0] = 1.0f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
  for (int k = 0; k < 130; ++k) store_property({"P" + std::to_string(k), {}, {}, {}});
  // All Defined, Summarize On Drawing, no header lines, one column NAME of
  // the default width with the property names, no sorting, Downward, a
  // group on level 0, font 1, the character values shown, the origin keyed
  // at (0, 0), Left Side; out of the Property command.
  run(27, 1,
      "110<1<NAME<<21"
      "1y0<1]20<0<]1[");
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE), notes = entities_of(TYPE_NOTE);
  // Top, header, 131 row lines, two borders; 131 notes.
  EXPECT_EQ(lines.size(), 135u) << console();
  EXPECT_EQ(notes.size(), 131u);
  const std::vector<std::int32_t> groups = entities_of(TYPE_GROUP);
  ASSERT_EQ(groups.size(), 1u);
  const std::vector<std::int32_t> members = ints_of(groups[0]);
  ASSERT_FALSE(members.empty());
  EXPECT_EQ(members[0], 240);
  eu02(members[1]);
  EXPECT_EQ(ENTHDR.field_w3_10, 1);
  eu02(notes.back());
  EXPECT_EQ(ENTHDR.field_w3_10, 0);  // past the first 240
  // The header line lies one header block (3 g s, no header lines) below
  // the origin line, downward.
  const std::vector<float> top = reals_of(lines[0]), header = reals_of(lines[1]);
  ASSERT_EQ(header.size(), 8u);
  EXPECT_LT(header[3], top[3]);
}

TEST_F(BomCommand, AnExistingReportIsKeptWhenOverwritingIsNotAllowed) {
  store_property({"P", {}, {}, {}});
  const std::filesystem::path file = box_.path() / "kept.bom";
  std::ofstream(file) << "old\n";
  ICNTL.output_overwrite = 2;
  // Keyed as a user in the report's folder keys it: the name fits its
  // field however long TMPDIR is.
  const testsupport::ScopedCurrentFolder here(box_.path());
  // All Defined, Output To ASCII File, the name; the refusal takes a key;
  // back out of the name, the output and the entities questions.
  run(27, 1, "12kept< [[[[");
  ICNTL.output_overwrite = 0;
  EXPECT_NE(console().find("File Exists, Overwrite Not Allowed"), std::string::npos) << console();
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "old");
}

// Back at a header line or a column header asks the one before it again,
// which the next answer replaces; every column gets its header and width
// before the contents are asked.
TEST_F(BomCommand, BackAtAHeaderLineOrAColumnHeaderAsksThePreviousOneAgain) {
  store_property({"P", {}, {}, {}});
  const std::filesystem::path file = box_.path() / "back.bom";
  // All Defined, Output To ASCII File, the name; two header lines: FIRST,
  // back at the second, ONE, TWO; two columns: WRONG of the default width,
  // back at the second header, NAME and QTY of the default widths (4, 3);
  // the property's name and quantity; no sorting.
  const testsupport::ScopedCurrentFolder here(box_.path());
  run(27, 1,
      "12back"
      "<2<FIRST<[ONE<TWO<"
      "2<WRONG<<[NAME<<QTY<<241[[[[");
  std::ifstream in(file);
  ASSERT_TRUE(in) << console();
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Four blanks, the header lines centred over the row width 11 (from
  // position 4, padded to 12), four blanks, the column headers, the underline.
  ASSERT_GE(lines.size(), 6u) << console();
  EXPECT_EQ(lines[1], "   ONE      ");
  EXPECT_EQ(lines[2], "   TWO      ");
  EXPECT_EQ(lines[4], " NAME  QTY  ");
  EXPECT_EQ(lines[5], " ----  ---  ");
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("FIRST"), std::string::npos) << l;
    EXPECT_EQ(l.find("WRONG"), std::string::npos) << l;
  }
}

// The done key on an empty report name lists the ".bom" files of the
// folder and asks again; a name picked from that listing comes back at step
// 27 and is taken as the answer.
TEST_F(BomCommand, TheDoneKeyAtTheReportNameListsTheReportFilesAndTakesOnePicked) {
  store_property({"P", {}, {}, {}});
  const std::filesystem::path folder = std::filesystem::current_path();
  std::filesystem::current_path(box_.path());
  for (const char* name : {"first.bom", "second.bom", "notes.txt"}) std::ofstream(box_.path() / name) << "old\n";
  // All Defined, Output To ASCII File, the done key on the empty name.
  run(27, 1, "12]");
  const std::string shown = console();
  const std::size_t heading = shown.find("Bill of Material Files");
  EXPECT_NE(heading, std::string::npos) << shown;
  const std::string listing = heading == std::string::npos ? "" : shown.substr(heading);
  EXPECT_NE(listing.find("first"), std::string::npos) << listing;
  EXPECT_NE(listing.find("second"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("notes"), std::string::npos) << listing;
  // Asked again after the listing.
  EXPECT_NE(listing.find("Press ENTER Or Enter New File Name"), std::string::npos) << listing;

  // "second" picked from the listing: an existing report, which this run
  // may not replace.
  std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), ' ');
  std::memcpy(CONWRK.name_field, "second", 6);
  CMDSTA.reply = 6;
  CMDSTA.step = 27;
  SYSMOD.list_kind = 47;
  ICNTL.output_overwrite = 2;
  resume(27, " [[[[", {0, 0});
  ICNTL.output_overwrite = 0;
  std::filesystem::current_path(folder);
  EXPECT_EQ(SYSMOD.list_kind, -47);
  EXPECT_NE(console().find("File Exists, Overwrite Not Allowed"), std::string::npos) << console();
  std::ifstream in(box_.path() / "second.bom");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "old");
}

}  // namespace
