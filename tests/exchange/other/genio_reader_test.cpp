// The GENIO file reader: records split into their fields, the writer's file
// read back into the drawing, the origin and the null point, long strings
// cut into pieces that share their ends, the layout without ORDR records,
// the end record, and the records the reader refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/entity_delete.h"
#include "exchange/other/moss/genio_reader.h"
#include "tests/exchange/other/moss_file_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Lines = std::vector<std::string>;

// What the reader makes of `lines`, each entity numbered from 1 as its id.
std::vector<ImportedEntity> read_lines(const Lines& lines) {
  std::vector<ImportedEntity> made;
  std::size_t at = 0;
  ImportedEntity like;
  like.pen = 3;
  like.level = 0;
  read_genio_records(
      [&](std::string& record) {
        if (at >= lines.size()) return units::END_OF_FILE;
        record = lines[at++];
        return 0;
      },
      [&](const ImportedEntity& e) {
        made.push_back(e);
        return static_cast<std::int32_t>(made.size());
      },
      like);
  return made;
}

std::string e14(float v) {
  // The value as the writer's files hold it, written here with printf.
  char text[32];
  std::snprintf(text, sizeof text, "%.7E", static_cast<double>(v));
  const std::string s(text);  // d.dddddddE+xx
  const std::string mantissa = s.substr(0, s.find('E'));
  const int exponent = std::stoi(s.substr(s.find('E') + 1)) + (v != 0.0f ? 1 : 0);
  const bool negative = mantissa[0] == '-';
  const std::string digits = mantissa.substr(negative ? 1 : 0, 1) + mantissa.substr(negative ? 3 : 2);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return (negative ? "-." : "0.") + digits + exp;
}

struct FieldCase {
  std::string record;
  std::int32_t code;
  std::vector<std::pair<int, float>> fields;  // the fields not 0
};

TEST(GenioRecords, RecordsSplitIntoTheirCodeAndNumberedFields) {
  const FieldCase cases[] = {
      {"003,ORDR,4=2,1,2", 3, {{4, 2}, {5, 1}, {6, 2}}},
      {"080,0001,4=0.25000000E+01,-.10000000E+01,0.0,2,-1.0,-1.0",
       80,
       {{1, 1}, {4, 2.5f}, {5, -1}, {7, 2}, {8, -1}, {9, -1}}},
      // After three plain fields 1=5 puts 5 in field 1; the next plain field is field 5.
      {"010,7,8,9,1=5,6", 10, {{1, 5}, {2, 8}, {3, 9}, {5, 6}}},
      {"001FORMAT(3E14.8)", 1, {}},
      {"999", 999, {}},
      {"FINISH", 0, {}},
      {" 80,  4.5 ,1E2", 80, {{1, 4.5f}, {2, 100}}},
      // Field numbers 0, past 20 or of more than two digits put their value nowhere.
      {"005,0=7,21=8,123=9,x=1,2", 5, {{5, 2}}},
      {"006,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22",
       6,
       {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
        {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}}},
      // Columns past 80 are not read.
      {"007," + std::string(75, ' ') + "1,2", 7, {{1, 1}}},
  };
  for (const FieldCase& c : cases) {
    const GenioRecord r = parse_genio_record(c.record);
    EXPECT_EQ(r.code, c.code) << c.record;
    std::array<float, GENIO_FIELDS> want{};
    for (const auto& [k, v] : c.fields) want[static_cast<std::size_t>(k - 1)] = v;
    EXPECT_EQ(r.fields, want) << c.record;
  }
}

TEST(GenioRecords, AValueOfADataLineGoesOnFromItsOrigin) {
  // No FORMAT and no ORDR record: three 2-D points a line in six fields of ten.
  const std::vector<ImportedEntity> made = read_lines({
      "080,0001,4=0.5,10.0,20.0,2,-1.0,-1.0",
      "      -5.0       1.0       2.0       3.0      -1.0      -1.0",
  });
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, 2) << "two points make a line";
  EXPECT_EQ(made[0].reals, (std::vector<float>{0, 1, 15, 21, 0.5f, 12, 23, 0.5f}))
      << "-5.0 from the origin 10.0 is 15.0; both ends at the depth";
  EXPECT_EQ(made[0].level, 0);
  EXPECT_EQ(made[0].pen, 3);
}

TEST(GenioRecords, WithoutOrdrADataLineOfF10_3FieldsReadsAsFortranReadsIt) {
  // gfortran reads "     12345" under F10.3 as the bits in the oracle.
  std::int32_t bits = 0;
  for (const std::string& line :
       testsupport::read_lines(std::filesystem::path(testsupport::test_data_dir()) / "moss" / "fortran_numbers.txt"))
    if (line.rfind("F|     12345|", 0) == 0) bits = std::stoi(line.substr(13));
  ASSERT_NE(bits, 0);
  const std::vector<ImportedEntity> made = read_lines({
      "080,0001,4=0.0,0.0,0.0,2,-1.0,-1.0",
      "     12345       1.0       2.0       3.0       4.0       5.0",
      "      -1.0      -1.0",
  });
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, 8);
  EXPECT_EQ(made[0].ints, std::vector<std::int32_t>{3});
  ASSERT_EQ(made[0].reals.size(), 3u + 6u + 4u);
  EXPECT_EQ(std::bit_cast<std::int32_t>(made[0].reals[3]), bits);
  EXPECT_EQ(std::vector<float>(made[0].reals.begin() + 4, made[0].reals.end()),
            (std::vector<float>{1, 2, 3, 4, 5, 2, 1, made[0].reals[3], 5}))
      << "the points, then the box";
}

// A 3-D string of n points in the writer's layout: (k, 2k, 3k), or all
// (1, 2, 3) when only their number matters.
Lines space_string(int n, bool distinct = true) {
  Lines lines = {"001FORMAT(3E14.8)", "003,ORDR,4=1,1,2,3", "080,0001,5=0.0,0.0,3,-1.0,-1.0"};
  const std::string same = e14(1) + e14(2) + e14(3);
  for (int k = 1; k <= n; ++k)
    lines.push_back(
        distinct ? e14(static_cast<float>(k)) + e14(static_cast<float>(2 * k)) + e14(static_cast<float>(3 * k)) : same);
  lines.push_back(e14(-1) + e14(-1) + e14(0));
  return lines;
}

TEST(GenioRecords, ALong3DStringBecomesPointRecordsThatShareTheirEnds) {
  const std::vector<ImportedEntity> made = read_lines(space_string(700));
  ASSERT_EQ(made.size(), 4u);
  const std::size_t counts[3] = {341, 341, 20};
  float first = 1.0f;
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(made[r].type, 14);
    EXPECT_EQ(made[r].ints, (std::vector<std::int32_t>{2, static_cast<std::int32_t>(counts[r]), 0}));
    ASSERT_EQ(made[r].reals.size(), 3 * counts[r]);
    EXPECT_EQ(made[r].reals[0], first) << "record " << r + 1 << " starts at the last point of the one before";
    first = made[r].reals[3 * counts[r] - 3];
  }
  EXPECT_EQ(first, 700.0f);
  EXPECT_EQ(made[3].type, 10);
  EXPECT_EQ(made[3].subtype, 5);
  EXPECT_EQ(made[3].ints, (std::vector<std::int32_t>{3, 1, 2, 3}));
  EXPECT_EQ(made[3].reals, (std::vector<float>{0, 702}));
}

TEST(GenioRecords, Short3DStringsAreALineOrNothing) {
  const std::vector<ImportedEntity> two = read_lines(space_string(2));
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].type, 2);
  EXPECT_EQ(two[0].reals, (std::vector<float>{0, 1, 1, 2, 3, 2, 4, 6}));
  EXPECT_TRUE(read_lines(space_string(1)).empty());
}

TEST(GenioRecords, AStringOfMoreThan510PointRecordsGoesOnInAnotherString) {
  // 511 records of 341 points hold 510 x 340 + 341 points.
  const int n = 510 * 340 + 341 + 5;
  const std::vector<ImportedEntity> made = read_lines(space_string(n, false));
  std::vector<const ImportedEntity*> strings;
  std::size_t records = 0;
  for (const ImportedEntity& e : made) {
    if (e.type == 10) strings.push_back(&e);
    if (e.type == 14) ++records;
  }
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[0]->ints.size(), 511u) << "the count and 510 records";
  EXPECT_EQ(strings[0]->ints[0], 510);
  EXPECT_EQ(strings[1]->ints[0], static_cast<std::int32_t>(records) - 510);
  EXPECT_EQ(strings[0]->reals[1] + strings[1]->reals[1], static_cast<float>(n + records - 1))
      << "every point, the shared ones twice";
}

TEST(GenioRecords, The999RecordEndsTheRead) {
  EXPECT_TRUE(read_lines({"999", "080,0001,4=0.0,0.0,0.0,2,-1.0,-1.0", "       1.0       1.0       2.0       2.0",
                          "      -1.0      -1.0"})
                  .empty());
}

struct RefusedCase {
  const char* what;
  Lines lines;
  std::size_t made;  // entities made
};

TEST(GenioRecords, LayoutsThatDoNotFitTheFieldsAreRefused) {
  const std::string plain = "080,0001,4=0.0,0.0,0.0,2,-1.0,-1.0";
  const RefusedCase cases[] = {
      {"a FORMAT record without parentheses keeps the format before it",
       {"001FORMAT(2F5.1)", "001FORMAT 3E14.8", "003,ORDR,4=1,1,2", plain, "  1.0  2.0", "  3.0  4.0", " -1.0 -1.0"},
       1},
      {"more than 20 values a line: the string is passed over, the next is read",
       {"003,ORDR,4=11,1,2", plain, "1", "003,ORDR,4=3,1,2", plain,
        "       1.0       1.0       2.0       2.0      -1.0      -1.0"},
       1},
      {"no point a line",
       {"003,ORDR,4=0,1,2", plain, "       1.0       1.0       2.0       2.0      -1.0      -1.0"},
       0},
      {"a position past the 20th value",
       {"003,ORDR,4=9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1", plain, "       1.0       1.0       2.0       2.0"},
       0},
      {"no value a point", {"080,0001,4=0.0,0.0,0.0,0,-1.0,-1.0", "       1.0       1.0       2.0       2.0"}, 0},
      {"a FORMAT that is no format ends the read at the next data line",
       {"001FORMAT(XYZ)", plain, "       1.0       1.0       2.0       2.0      -1.0      -1.0"},
       0},
      {"a string cut short by the end of the file keeps what was read",
       {plain, "       1.0       1.0       2.0       2.0       3.0       5.0"},
       1},
  };
  for (const RefusedCase& c : cases) EXPECT_EQ(read_lines(c.lines).size(), c.made) << c.what;
}

class GenioReader : public MossFileTest {};

TEST_F(GenioReader, TheWritersFileReadsBackOnLevel0) {
  // The line's ends at depths of their own.
  make_curve({2, 1, 0, {}, {0, 1, 1, 2, 3, 4, 6, 5}});
  make_curve({8, 2, 0, {3}, {1, 3, 0.5f, 1, 1, 2, 3, 4, 2, 1, 1, 4, 3}});
  point(6, 7, 0);
  write_drawing("back");
  for (const MossEntity& e : stored()) eu15(e.id);
  read_genio("out.gio");
  EXPECT_EQ(ADCOM.current_level, 7) << "the level before the read";
  const std::vector<MossEntity> got = stored();
  ASSERT_EQ(got.size(), 4u);
  for (const MossEntity& e : got) EXPECT_EQ(e.level, 0);
  EXPECT_EQ(got[0].type, 2);
  EXPECT_EQ(got[0].reals, (std::vector<float>{0, 1, 1, 2, 3, 4, 6, 5}));
  EXPECT_EQ(got[1].type, 8);
  EXPECT_EQ(got[1].ints, std::vector<std::int32_t>{3});
  EXPECT_EQ(got[1].reals, (std::vector<float>{1, 3, 0.5f, 1, 1, 2, 3, 4, 2, 1, 1, 4, 3})) << "points and box";
  // The point's two diagonals of 1/32 each way cross at it.
  const float d = 0.03125f;
  EXPECT_EQ(got[2].type, 2);
  EXPECT_EQ(got[3].type, 2);
  for (std::size_t k = 0; k < 8; ++k) {
    const float want2[8] = {0, 1, 6 - d, 7 - d, 0, 6 + d, 7 + d, 0};
    const float want3[8] = {0, 1, 6 - d, 7 + d, 0, 6 + d, 7 - d, 0};
    EXPECT_NEAR(got[2].reals[k], want2[k], 1e-6) << k;
    EXPECT_NEAR(got[3].reals[k], want3[k], 1e-6) << k;
  }
}

}  // namespace
