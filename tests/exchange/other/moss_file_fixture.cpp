// The MOSS tests' shared fixture.
#include "tests/exchange/other/moss_file_fixture.h"

#include "engine/display/block_dspsta.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_read.h"
#include "exchange/other/moss/genio_reader.h"
#include "exchange/other/moss/genio_writer.h"
#include "platform/units/units.h"

void MossFileTest::SetUp() {
  OutputCommandTest::SetUp();
  CMDSTA.last_plot_scale = 1.0f;
  CMDSTA.chord_tolerance = 0.001f;
  CMDSTA.output_target = 1;
  ADCOM.current_level = 7;
}

void MossFileTest::TearDown() {
  (void)units::close_unit(MOSS_UNIT);
  OutputCommandTest::TearDown();
}

std::vector<std::string> MossFileTest::write_drawing(const std::string& model, const std::string& name) {
  units::OpenSpec spec;
  spec.file = (work() / name).string();
  EXPECT_EQ(units::open_unit(MOSS_UNIT, spec), 0);
  write_genio_header(model);
  write_genio_file();
  EXPECT_FALSE(units::is_open(MOSS_UNIT)) << "the writer closes the unit";
  return testsupport::read_lines(work() / name);
}

void MossFileTest::put_file(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  testsupport::write_file(work() / name, text);
}

void MossFileTest::read_genio(const std::string& name) {
  units::OpenSpec spec;
  spec.file = (work() / name).string();
  spec.status = units::Status::Old;
  ASSERT_EQ(units::open_unit(MOSS_UNIT, spec), 0);
  read_genio_file(static_cast<std::int32_t>(testsupport::read_lines(work() / name).size()));
  EXPECT_FALSE(units::is_open(MOSS_UNIT)) << "the reader closes the unit";
}

std::vector<MossEntity> MossFileTest::stored(std::int32_t after) {
  std::vector<MossEntity> out;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (eu01a(id); id > 0; eu01a(id)) ids.push_back(id);
  DSPSTA.walk_all = walk_all;
  for (const std::int32_t e : ids) {
    if (e <= after) continue;
    eu04(e);
    out.push_back({e, ENTHDR.entity_type, ENTHDR.subtype, ENTHDR.level, ENTHDR.pen, current_entity_ints(),
                   current_entity_reals()});
  }
  return out;
}

std::int32_t MossFileTest::newest() {
  std::int32_t id = 0;
  eu01(id);
  return id > 0 ? id : 0;
}
