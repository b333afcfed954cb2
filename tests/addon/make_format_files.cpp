// Writes the format and sticker files of the add-on tests (tests/data/addon/
// fmts) with the program's own .zov writer: build it, then run
//   ZOVOZI_FORMAT_FILES_OUT=tests/data/addon/fmts build/asan/tests/addon/make_addon_format_files
// Each file is a drawing of lines (and an arc) in paper units, drawn from
// the origin; the loader scales and places it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/entity_delete.h"
#include "tests/addon/zov_fixture.h"

namespace {

class FormatFiles : public ZovFixture {
 protected:
  void line(float x1, float y1, float x2, float y2) { make(2, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}); }
  void rectangle(float x1, float y1, float x2, float y2) {
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x2, y2, x1, y2);
    line(x1, y2, x1, y1);
  }
  // Writes the drawing as `name` in the output folder and empties it.
  void write_as(const std::string& name, std::int32_t format_size, float paper_x, float paper_y) {
    addon_state.format_size = format_size;
    addon_state.paper_x = paper_x;
    addon_state.paper_y = paper_y;
    const std::string bytes = write_file(name);
    std::ofstream(out_ / name, std::ios::binary) << bytes;
    for (const std::int32_t id : entities()) {
      eu15(id);
    }
  }
  std::filesystem::path out_;
};

TEST_F(FormatFiles, WriteThem) {
  const char* out = std::getenv("ZOVOZI_FORMAT_FILES_OUT");
  if (out == nullptr) GTEST_SKIP() << "ZOVOZI_FORMAT_FILES_OUT names no folder";
  out_ = out;
  std::filesystem::create_directories(out_);
  // B size, 17 x 11: the border, 0.25 inside it, and a title block with a
  // circle in it: 11 entities.
  rectangle(0, 0, 17, 11);
  rectangle(0.25f, 0.25f, 16.75f, 10.75f);
  line(11.3f, 0.25f, 11.3f, 3);
  line(11.3f, 3, 16.75f, 3);
  make(3, 0, {}, {0, 6.2831855f, 14, 1.5f, 0, 0.5f});
  write_as("5_d.zov", 5, 17, 11);
  // The revision block: three lines.
  line(0, 0, 4, 0);
  line(4, 0, 4, 1);
  line(0, 1, 4, 1);
  write_as("12_d.zov", 12, 34, 22);
  // D size, 34 x 22: 600 lines, 20 rows of 30.
  for (int row = 0; row < 20; ++row)
    for (int k = 0; k < 30; ++k) line(k * 1.1f, row * 1.1f, k * 1.1f + 1, row * 1.1f);
  write_as("7_d.zov", 7, 34, 22);
  // The custom size's title block, 5.45 x 2.75 above the inner border.
  rectangle(0, 0.25f, 5.45f, 3);
  write_as("10_d.zov", 10, 0, 0);
  // Stickers: 2 x 1, and its rotated form 1 x 2.
  rectangle(0, 0, 2, 1);
  write_as("obsolete_sticker_a.zov", 5, 17, 11);
  rectangle(0, 0, 1, 2);
  write_as("obso_stk_rot_a.zov", 2, 11, 8.5f);
}

// The A size's title block as the document store's drawings have it: the
// extract's first two texts (slots 1 and 2) as notes at (6, 0.5) and (6, 1).
// Built record by record: the writer writes no extract references.
TEST_F(FormatFiles, WriteTheExtractFormat) {
  const char* out = std::getenv("ZOVOZI_FORMAT_FILES_OUT");
  if (out == nullptr) GTEST_SKIP() << "ZOVOZI_FORMAT_FILES_OUT names no folder";
  const std::string bytes = ZovStream{}
                                .header()
                                .record(ZOV_OP_MEK_TEXT_REFERENCE, {real_word(6), real_word(0.5f), 0, 200})
                                .record(ZOV_OP_MEK_TEXT_REFERENCE, {real_word(6), real_word(1), 0, 300})
                                .end()
                                .bytes();
  std::ofstream(std::filesystem::path(out) / "1_d.zov", std::ios::binary) << bytes;
}

}  // namespace
