// Whole documents: a page of every kind of call, plain and EPS, byte for
// byte as recorded, and documents far larger than any output buffer, whose
// every line and measured box are worked out from their points.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/block_enthdr.h"
#include "tests/output/postscript/postscript_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

struct Call {
  float x, y;
  std::int32_t code;
};

// Widths of both kinds, colours (one past the table), closed and open paths,
// a dropped move, dashes, fills, a polygon with a hole, arcs plain, dashed,
// filled and large, and points held at zero.
const std::vector<Call> EVERY_KIND = {
    {0, 0, 10},        {0, 0, 30},         {0, 0, 15},           {0, 0, 901},
    {0, 0, 903},       {1.0f, 1.0f, 3},    {2.0f, 1.0f, 2},      {2.0f, 2.0f, 2},
    {1.0f, 1.0f, 2},   {3.0f, 3.0f, 3},    {3.0f, 3.0f, 3},      {4.0f, 4.0f, 3},
    {5.0f, 4.5f, 2},   {0, 0, 925},        {0, 0, 150},          {1.0f, 5.0f, 3},
    {3.0f, 5.0f, 2},   {3.0f, 6.0f, 2},    {0, 0, 160},          {1.0f, 7.0f, 3},
    {2.0f, 7.25f, 2},  {0, 0, 170},        {0.5f, 0.5f, 3},      {1.5f, 0.5f, 2},
    {1.5f, 1.5f, 2},   {0, 0, 180},        {0, 0, 1000},         {6.0f, 6.0f, 3},
    {7.0f, 6.0f, 2},   {7.0f, 7.0f, 2},    {0, 0, 1001},         {6.25f, 6.25f, 3},
    {6.5f, 6.25f, 2},  {6.5f, 6.5f, 2},    {0, 0, 1002},         {4.0f, 4.0f, 300},
    {0.25f, 1.0f, 2},  {0.0f, 90.0f, 399}, {0, 0, 20},           {0, 0, 150},
    {5.0f, 5.0f, 300}, {0.5f, 1.0f, 2},    {10.0f, 280.0f, 399}, {0, 0, 160},
    {0, 0, 170},       {6.0f, 2.0f, 300},  {0.3f, -1.0f, 2},     {0.0f, 360.0f, 399},
    {0, 0, 180},       {4.0f, 8.0f, 300},  {1.5f, 1.0f, 2},      {-45.0f, 200.0f, 399},
    {0, 0, 15},        {-1.0f, 2.0f, 3},   {1.0f, -2.0f, 2},     {0.013f, 9.987f, 2},
    {0, 0, 900},
};

// A font of one glyph, 'A' (code 65, glyph 33), of three points.
struct OneGlyphFont {
  std::vector<std::int16_t> x{0, 4, 8};
  std::vector<std::int16_t> y{3, 13, 3};
  std::vector<std::int16_t> pen{300, 10, 10};
  std::vector<std::int32_t> index = [] {
    std::vector<std::int32_t> v(200, 0);
    v[66] = 3;
    v[67] = 1;
    return v;
  }();
  std::vector<std::int32_t> widths = std::vector<std::int32_t>(100, 30);
  PsGlyphTables tables() const { return {x, y, pen, index, widths, 0.0f}; }
};

class Document : public PostScriptFileTest {
 protected:
  void SetUp() override {
    PostScriptFileTest::SetUp();
    SYSMOD.decimal_weights[0] = 0.02f;
    SYSMOD.decimal_weights[1] = 0.035f;
    ENTHDR.weight = 9;
  }

  // The calls of EVERY_KIND with a text of the stroke font between them.
  void write_every_kind(float width, float height) {
    start(width, height);
    for (std::size_t k = 0; k < EVERY_KIND.size(); ++k) {
      const Call& c = EVERY_KIND[k];
      if (c.code == 15) ENTHDR.weight = ENTHDR.weight == 9 ? 10 : 9;
      call(c.x, c.y, c.code);
      if (k == 12) {
        const float at[3] = {1.0f, 2.0f, 0.0f};
        write_ps_stroke_font(at, 0.25f, 3, "A(A", 1, 0.5f, 1, 1, font_.tables());
      }
    }
    call(0, 0, 999);
  }

  // The file with its creation date, which is the clock's, blanked.
  std::string without_date() const {
    std::string t = text();
    const std::size_t at = t.find("%%CreationDate:");
    if (at != std::string::npos) {
      const std::size_t end = t.find('\n', at);
      t.replace(at, end - at, "%%CreationDate:");
    }
    return t;
  }

  OneGlyphFont font_;
};

std::string recorded(const char* name) {
  return testsupport::read_file(fs::path(testsupport::test_data_dir()) / "postscript" / name);
}

TEST_F(Document, EveryKindOfCallGivesTheRecordedBytes) {
  struct Case {
    std::int32_t paper;
    float width, height;
    const char* file;
  } cases[] = {{PAPER_LETTER, 8.0f, 10.5f, "every_kind.pos"},
               {PAPER_LETTER_ROTATED, 10.5f, 8.0f, "every_kind_rotated.pos"},
               {PAPER_EPS, 8.0f, 10.5f, "every_kind.eps"}};
  for (const Case& c : cases) {
    plot_paper_code = c.paper;
    CMDSTA.move_point[1] = c.width;
    CMDSTA.move_point[2] = c.height;
    last_device_colour = -1;
    write_every_kind(c.width, c.height);
    const std::string written = without_date();
    EXPECT_EQ(written, recorded(c.file)) << c.file;
    // Kept for a look (and to record the file again when the change is meant).
    if (HasFailure()) testsupport::write_file(fs::path(testsupport::artifacts_dir()) / c.file, written);
    // Next case in a fresh file.
    flush_ps_output();
    close_binary_file(STRIDS.aux_stream);
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.aux_stream, status);
    ASSERT_EQ(status, 0);
  }
}

// One open segment per k from (9k, 72) to (9k, 144) points: "9k. 72. m",
// "9k. 144. l" and "S" (EPS writes 3 decimals, trimmed the same way here).
std::string segment_lines(std::int32_t k) {
  const std::string x = std::to_string(9 * k) + ".";
  return x + " 72. m\n" + x + " 144. l\nS\n";
}

TEST_F(Document, DocumentsLargerThanTheBufferKeepEveryLineInOrder) {
  constexpr std::int32_t SEGMENTS = 20000;  // about 450 kB of page lines
  for (const std::int32_t paper : {PAPER_LETTER, PAPER_EPS}) {
    plot_paper_code = paper;
    start(8.0f, 10.5f);
    mark();
    for (std::int32_t k = 0; k < SEGMENTS; ++k) {
      call(0.125f * static_cast<float>(k), 1.0f, 3);
      call(0.125f * static_cast<float>(k), 2.0f, 2);
    }
    call(0, 0, 999);
    // A line written after the end goes after the last line, not over the
    // lines the EPS box was written between.
    write_ps_line("%after", 6);
    std::string expected;
    for (std::int32_t k = 0; k < SEGMENTS; ++k) expected += segment_lines(k);
    expected += paper == PAPER_EPS ? "%%Trailer\n_E end\n%after\n" : "showpage\n%%Trailer\n%after\n";
    EXPECT_EQ(text().substr(mark_), expected) << paper;
    if (paper == PAPER_EPS) {
      const std::vector<std::string> l = all_lines();
      ASSERT_GE(l.size(), 10u);
      // x from 0 to 9 x 19,999 points, y from 72 to 144, widened by 1.
      EXPECT_EQ(l[8], "%%BoundingBox:-1 71 179992 145" + std::string(44 - 30, ' '));
      EXPECT_EQ(l[9], "%%TemplateBox:89995 108 89995 108" + std::string(44 - 33, ' '));
    }
    flush_ps_output();
    close_binary_file(STRIDS.aux_stream);
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.aux_stream, status);
    ASSERT_EQ(status, 0);
  }
}

TEST_F(Document, LinesForAnotherFileGoToThatFileInOrder) {
  // Text lines written to a second file while the first one's lines wait:
  // neither file gets the other's lines.
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 3);
  const fs::path other = dir_.path() / "other.pos";
  const std::int32_t first = STRIDS.aux_stream;
  std::int32_t second = -1, status = -1;
  create_binary_file(other.string(), second, status);
  ASSERT_EQ(status, 0);
  STRIDS.aux_stream = second;
  write_ps_line("other", 5);
  STRIDS.aux_stream = first;
  write_ps_line("first", 5);
  flush_ps_output();
  close_binary_file(second);
  EXPECT_EQ(text().substr(mark_), "72. 72. m\nfirst\n");
  EXPECT_EQ(testsupport::read_file(other), "other\n");
}

}  // namespace
