// The CGM tests' shared fixture.
#include "tests/exchange/other/cgm_file_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/display/output_devices.h"
#include "engine/exec/byte_files.h"
#include "engine/store/saved_state.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_writer.h"

namespace {

std::int32_t clock_time = 905;

void test_clock(std::span<std::int32_t, 2> words) {
  words[0] = 28 + 12 * 32 + 2026 * 512;
  words[1] = clock_time;
}

}  // namespace

void set_test_clock_time(std::int32_t hhmm) {
  clock_time = hhmm;
  set_cgm_clock(test_clock);
}

std::string read_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void CgmFileFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cgm_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  scratch_ = pattern;
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  std::memcpy(VIEWST.drawing_name, "PART1", 5);
  VIEWST.sheet_number = 2;
  CMDSTA.units_scale = 1.0f;
  // 8.5 x 11 inches of paper, less the half-inch margin.
  CMDSTA.move_point[1] = 8.0f;
  CMDSTA.move_point[2] = 10.5f;
  set_test_clock_time(905);
}

void CgmFileFixture::TearDown() {
  set_cgm_clock(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
}

std::string CgmFileFixture::write_metafile(std::int32_t encoding, const std::vector<CgmCall>& calls) {
  return write_cgm_metafile(scratch_ / "out.cgm", encoding, calls);
}

std::string write_cgm_metafile(const std::filesystem::path& path, std::int32_t encoding,
                               const std::vector<CgmCall>& calls) {
  std::int32_t status = 0;
  create_binary_file(path.string(), CGMSTA.file, status);
  EXPECT_EQ(status, 0);
  CGMSTA.encoding = encoding;
  float zero = 0.0f;
  std::int32_t code = 100;
  write_cgm_element(zero, zero, code);
  for (CgmCall c : calls) write_cgm_element(c.x, c.y, c.code);
  code = 999;
  write_cgm_element(zero, zero, code);
  close_binary_file(CGMSTA.file);
  CGMSTA.file = -1;
  return read_file_bytes(path);
}

std::uint32_t CgmFileFixture::table_colour(std::int32_t k) const {
  // The engine colours (palette words counted from 1) of indexes 0-15.
  static constexpr std::int32_t ENGINE_COLOUR_OF_INDEX[16] = {1, 2, 8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24};
  std::int32_t words[ENGINE_COLOURS] = {};
  read_palette_colours(words);
  return static_cast<std::uint32_t>(words[ENGINE_COLOUR_OF_INDEX[k] - 1]);
}
