// The bulk-data records: fields against a Fortran compiler's table, the
// line and text records of device 8 and the attribute record, each written
// to the bulk-data unit and read back as text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/output_devices.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/saved_state.h"
#include "exchange/other/bulk/blk_reader.h"
#include "exchange/other/bulk/blk_records.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

// The records written to the bulk-data unit while `write` runs, in
// `decimals`.
class BlkRecords : public ::testing::Test {
 protected:
  std::vector<std::string> written(std::int32_t decimals, const std::function<void()>& write) {
    const std::filesystem::path file = box_.path() / "out.blk";
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(BLK_UNIT, spec), 0);
    IBCOM.words[0] = decimals;
    write();
    EXPECT_EQ(units::close_unit(BLK_UNIT), 0);
    return testsupport::read_lines(file);
  }
  testsupport::TempDir box_;
};

// One field of a record: columns 5-16 (field 1) and on.
std::string field(const std::string& record, std::size_t k) { return record.substr(4 + 12 * k, 12); }

TEST(BlkFields, EveryDecimalsAgreeWithTheFortranTable) {
  const std::vector<std::string> table =
      testsupport::read_lines(std::filesystem::path(testsupport::test_data_dir()) / "bulk" / "blk_fields.txt");
  ASSERT_EQ(table.size(), 9u);
  const float values[6] = {0.5f, -0.5f, -0.0004f, 12345678.9f, -12345678.9f, 999999.9995f};
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::int32_t d = 1; d <= 6; ++d) {
      SCOPED_TRACE("value " + std::to_string(row) + ", F12." + std::to_string(d));
      const float v[1] = {values[row]};
      const std::string record = blk_real_record(BLK_POINT, v, d);
      ASSERT_EQ(record.size(), 16u);
      EXPECT_EQ(record.substr(4), table[row].substr(12 * static_cast<std::size_t>(d - 1), 12));
    }
  }
  // The three fields the table read with F12.4, as the reader takes them
  // in a point record: the values the table wrote back.
  const std::string fields[3] = {"       12345", "  1 2 3.4   ", "            "};
  std::vector<BlkEntity> points;
  BlkReader reader({}, [&](const BlkEvent& e) {
    if (e.kind == BlkEvent::ENTITY) points.push_back(e.entity);
  });
  EXPECT_TRUE(reader.take("   1" + fields[0] + fields[1] + fields[2]));
  ASSERT_EQ(points.size(), 1u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(points[0].reals[k], std::stof(table[6 + k])) << "field " << k;
}

TEST(BlkFields, WidthsDecimalsAndAsterisks) {
  const struct {
    float value;
    std::int32_t decimals;
    const char* field;
  } cases[] = {
      {0.5f, 6, "    0.500000"},  // four blanks, then the zero before the point
      {123456789.0f, 3, "************"}, {-0.5f, 3, "      -0.500"},
      {10.0f, 3, "      10.000"},        {0.25f, 1, "         0.2"},  // the binary value rounds to even
  };
  for (const auto& c : cases) {
    const float v[1] = {c.value};
    EXPECT_EQ(blk_real_record(BLK_POINT, v, c.decimals).substr(4), c.field) << c.value << " F12." << c.decimals;
  }
  // The number-format word: 1-5 as they stand, anything else six decimals.
  EXPECT_EQ(blk_decimals(1), 1);
  EXPECT_EQ(blk_decimals(5), 5);
  EXPECT_EQ(blk_decimals(6), 6);
  EXPECT_EQ(blk_decimals(0), 6);
  EXPECT_EQ(blk_decimals(-3), 6);
  EXPECT_EQ(blk_decimals(9), 6);
}

TEST_F(BlkRecords, DeviceEightWritesALineFromThePenToEachDrawnPoint) {
  const std::vector<std::string> r = written(3, [] {
    float x = 1, y = 2;
    std::int32_t move = PEN_MOVE, draw = PEN_DRAW, other = 150;
    write_blk_draw_record(x, y, move);
    x = -0.5f, y = 10;
    write_blk_draw_record(x, y, draw);
    x = 7, y = 7;
    write_blk_draw_record(x, y, other);  // no record, the pen stays
    x = 4, y = 0;
    write_blk_draw_record(x, y, draw);
  });
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "   2       1.000       2.000       0.000      -0.500      10.000       0.000");
  EXPECT_EQ(r[0].size(), 76u);
  EXPECT_EQ(r[1], "   2      -0.500      10.000       0.000       4.000       0.000       0.000");
}

TEST_F(BlkRecords, ATextGivesItsHeaderAndOneRecordPerLine) {
  const std::vector<std::string> r = written(3, [] {
    float origin[3] = {1.5f, -2, 9};
    float height = 0.25f, angle = static_cast<float>(std::numbers::pi / 2);
    const std::string text =
        "xAB\x7f"
        "Cy";
    std::int32_t count = 4, start = 2, font = 3, justification = 1;  // "AB", separator, "C"
    write_blk_text_record(origin, height, count, text.data(), start, angle, font, justification);
  });
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "  37       1.500      -2.000       0.000       0.250      90.000       1.000");
  EXPECT_EQ(r[1], " 137 AB");
  EXPECT_EQ(r[2], " 137 C");
}

TEST_F(BlkRecords, TextLinesAreCutAtSeparatorsAndAt256Characters) {
  const struct {
    std::string text;
    std::vector<std::string> records;
  } cases[] = {
      {"", {" 137 "}},
      {"A\x7f", {" 137 A", " 137 "}},
      {"\x7f\x7f", {" 137 ", " 137 ", " 137 "}},
      {std::string(300, 'w') + "\x7fz", {" 137 " + std::string(256, 'w'), " 137 z"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> r = written(2, [&] { write_blk_text_lines(c.text); });
    EXPECT_EQ(r, c.records) << c.text.size() << " characters";
  }
}

TEST_F(BlkRecords, AnAttributeRecordOnlyWhenTheAttributesChange) {
  const std::vector<std::string> r = written(3, [] {
    write_blk_attribute_record(0);
    ENTHDR.level = 12, ENTHDR.pen = 3, ENTHDR.colour = 4, ENTHDR.weight = 1, ENTHDR.field_26_31 = 2;
    write_blk_attribute_record(1);  // the first entity of a file: always
    write_blk_attribute_record(1);  // the same attributes: none
    ENTHDR.weight = 9;
    write_blk_attribute_record(1);
    write_blk_attribute_record(0);  // a new file forgets them
    write_blk_attribute_record(1);
  });
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "   0          12           3           4           1           2");
  EXPECT_EQ(r[1], "   0          12           3           4           9           2");
  EXPECT_EQ(r[2], r[1]);
}

TEST_F(BlkRecords, AValueTooWideAndAFailedWriteAreCounted) {
  blk_writer_state.too_wide = blk_writer_state.write_errors = 0;
  const std::vector<std::string> r = written(6, [] {
    float x = 0, y = 0;
    std::int32_t move = PEN_MOVE, draw = PEN_DRAW;
    write_blk_draw_record(x, y, move);
    x = 12345.0f;  // 12345.000000 needs 12 columns: it fits
    write_blk_draw_record(x, y, draw);
    x = 123456.0f;
    write_blk_draw_record(x, y, draw);
  });
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(field(r[1], 0), "12345.000000");
  EXPECT_EQ(field(r[1], 3), "************");
  EXPECT_EQ(blk_writer_state.too_wide, 1);
  EXPECT_EQ(blk_writer_state.write_errors, 0);
  // With no file open on the unit every record fails.
  write_blk_record(" 137 lost");
  EXPECT_EQ(blk_writer_state.write_errors, 1);
  EXPECT_FALSE(blk_record_has_overflow(" 137 ************"));
}

}  // namespace
