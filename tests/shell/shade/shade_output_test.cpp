// Shaded image output: the shading archive's bytes and their round trip,
// damaged archives, the PostScript image files rendered by ghostscript,
// and the bitmap files opened by Qt's image reader.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/shade/bitmap_bytes.h"
#include "tests/shell/shade/shade_fixture.h"
#include "tests/support/run_program.h"

namespace {

// Takes the shared renderer state through its output formats. small_model fills that state with a
// known scene, the tests turn it into an archive, PostScript or bitmap bytes, and read brings
// written files back unchanged for comparison. The base fixture resets the settings and buffers
// around each test, and every test writes into a temporary folder of its own.
class ShadeOutputTest : public ShadeTest {
 protected:
  // One 2 x 2 object, the default lights and a few switches.
  static void small_model() {
    ShadeState& s = shade_state();
    s.objects = {plane_grid(2, 2, 1.0f, 1.0f, {10, 20, 30})};
    s.maximum = {1, 1, 1};
    s.minimum = {0, 0, 1};
    s.centre = {0.5f, 0.5f, 1};
    s.triad = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // The trailing sevens are the positional coefficients. They are nonzero so that the round trip
    // can show that they are dropped.
    s.lights[0] = {1, 1, 0.5f, 0, 0, 0, 7, 7};
    s.lights[1] = {1, 2, 0.4f, -1, -1, -1, 0, 0};
    s.settings.display_mode = 4;
    s.settings.show_edges = 1;
    s.settings.edge_colour = 255;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testsupport::TempDir dir_;
};

TEST_F(ShadeOutputTest, TheArchiveIsBigEndianWordsInTheirFieldOrder) {
  small_model();
  const std::vector<std::uint8_t> b = shade_archive_bytes(shade_state());
  // Object: 1 + (2 + 9 + 3 + 2 x 4 x 3) = 39 words; lights: the count, an
  // ambient light of 3 words, a directional one of 6 and six lights of 1;
  // settings 1 + 3 + 1 + 9 + 5 = 19.
  ASSERT_EQ(b.size(), 4u * (39 + 16 + 19));
  // One object, 2 points per row, 2 rows, then the first bound as the float 1.0, which is 3F800000
  // in big-endian order.
  const std::vector<std::uint8_t> head = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0x3F, 0x80, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 16), head);
  // The colour words after the bounds and the centre.
  EXPECT_EQ(b[4 * 12 + 3], 10);
  // Word 12 is the first colour, after the object count, 2 sizes and 9 words of bounds and centre.
  // The added 3 picks the low byte of a big-endian word.
  EXPECT_EQ(b[4 * 13 + 3], 20);
  // The light count is 8; the first light: status 1, type 1, 0.5.
  const std::size_t lights = 4 * 39;
  const std::vector<std::uint8_t> light = {0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 1, 0x3F, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + lights, b.begin() + lights + 16), light);
  // The last word: white edges as 1.
  EXPECT_EQ(b[b.size() - 1], 1);
}

TEST_F(ShadeOutputTest, WriteReadWriteGivesTheSameBytes) {
  small_model();
  const std::string path = (dir_.path() / "scene.arc").string();
  ASSERT_EQ(open_shade_archive_write(path), 1);
  ASSERT_EQ(write_shade_archive(), 1);
  const std::string first = read(path);
  // The state is changed before reading, so the values checked below can only come from the file.
  shade_state().settings.display_mode = 1;
  shade_state().lights = ShadeLightTable{};
  shade_state().objects.clear();
  set_shade_viewport_override({0, 0, 20, 10});
  ASSERT_EQ(open_shade_archive_read(path), 1);
  ASSERT_EQ(read_shade_archive(), 1) << shade_archive_error();
  EXPECT_EQ(shade_state().settings.display_mode, 4);
  EXPECT_EQ(shade_state().lights[1].type, 2);
  // The positional coefficients are not archived.
  EXPECT_EQ(shade_state().lights[0].coefficient_1, 0.0f);
  const std::string again = (dir_.path() / "again.arc").string();
  ASSERT_EQ(open_shade_archive_write(again), 1);
  ASSERT_EQ(write_shade_archive(), 1);
  // Comparing the two files also covers the fields that are not checked one by one.
  EXPECT_EQ(read(again), first);
}

TEST_F(ShadeOutputTest, ADamagedArchiveIsRefusedAndTheModelStays) {
  small_model();
  const std::vector<std::uint8_t> good = shade_archive_bytes(shade_state());
  ShadeState kept;
  // The kept model is a 3 x 3 grid while the archive holds a 2 x 2 one, so even a partly applied
  // read would show in per_row.
  kept.objects = {plane_grid(3, 3, 0, 1)};
  std::string error;
  // Every shortened file is refused with a reason.
  for (std::size_t n = 0; n < good.size(); n += 3) {
    ShadeState model = kept;
    EXPECT_FALSE(parse_shade_archive(std::span(good.data(), n), model, error)) << n;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(model.objects[0].per_row, 3);
  }
  struct Damage {
    std::size_t at;
    std::vector<std::uint8_t> word;
    const char* why;
  };
  // Byte 0 is the object count, 4 the points per row, 8 the rows and 4 * 12 the first colour,
  // where 00000100 is 256, just above the limit. A grid with one point per row has no cell, as a
  // cell needs two points each way.
  const Damage cases[] = {
      {0, {0x7F, 0xFF, 0xFF, 0xFF}, "object count beyond the file"},
      {0, {0xFF, 0xFF, 0xFF, 0xFF}, "negative object count"},
      {4, {0x00, 0x01, 0x00, 0x00}, "grid wider than the file"},
      {8, {0x7F, 0xFF, 0xFF, 0xFF}, "rows beyond the file"},
      {4, {0x00, 0x00, 0x00, 0x01}, "a grid without cells"},
      {4 * 12, {0x00, 0x00, 0x01, 0x00}, "a colour above 255"},
  };
  for (const Damage& d : cases) {
    std::vector<std::uint8_t> bad = good;
    std::copy(d.word.begin(), d.word.end(), bad.begin() + static_cast<std::ptrdiff_t>(d.at));
    ShadeState model = kept;
    EXPECT_FALSE(parse_shade_archive(bad, model, error)) << d.why;
    EXPECT_EQ(model.objects.size(), 1u) << d.why;
  }
  // A light count above eight reads eight lights.
  std::vector<std::uint8_t> more = good;
  // This is the low byte of the light count. The file still holds eight lights, so reading a ninth
  // would take the settings for a light.
  more[4 * 39 + 3] = 9;
  ShadeState model = kept;
  EXPECT_TRUE(parse_shade_archive(more, model, error)) << error;
}

TEST_F(ShadeOutputTest, AFileReadAsAnArchiveThatIsNotOneLeavesThePicture) {
  small_model();
  image_of(7, 6);
  const std::filesystem::path path = dir_.path() / "short.arc";
  // The temporary stream closes at the end of the statement, so the two bytes are in the file
  // before it is opened. They are fewer than a single word.
  std::ofstream(path, std::ios::binary) << "xy";
  // Opening succeeds for any file that exists, as here; the content is judged only by the read,
  // which returns -1 and leaves the model and the image in place. A missing file already fails at
  // opening, with 0.
  ASSERT_EQ(open_shade_archive_read(path.string()), 1);
  EXPECT_EQ(read_shade_archive(), -1);
  EXPECT_FALSE(shade_archive_error().empty());
  EXPECT_EQ(shade_state().objects[0].colour[0], 10);
  EXPECT_TRUE(shade_image_exists());
  EXPECT_EQ(open_shade_archive_read((dir_.path() / "none.arc").string()), 0);
}

// One factor serves both sides, the smaller of 468 / width and 648 / height. For 600 x 400 it is
// 0.78, giving 468 x 312; for 400 x 900 it is 0.72, giving 288 x 648. An image that already fits,
// such as 300 x 200, is not enlarged.
TEST_F(ShadeOutputTest, ThePostScriptScaleFitsTheImageTo468By648Points) {
  struct Case {
    std::int32_t w, h;
    const char* line;
  };
  for (const Case c :
       {Case{600, 400, "468 312 scale"}, Case{400, 900, "288 648 scale"}, Case{300, 200, "300 200 scale"}})
    EXPECT_EQ(shade_postscript_scale_line(c.w, c.h), c.line) << c.w;
}

TEST_F(ShadeOutputTest, PostScriptFilesHoldTheImageAndRenderInGhostscript) {
  image_of(600, 400);
  ShadeState& s = shade_state();
  s.palette[200] = 0xFF0000;
  // A single index everywhere makes each sample the same, so the hex data and the rendered pixels
  // can be predicted.
  std::fill(s.image.begin(), s.image.end(), std::uint8_t{200});
  const std::string colour = (dir_.path() / "colour.pos").string(), grey = (dir_.path() / "grey.pos").string();
  ASSERT_EQ(write_shade_postscript_colour(colour), 0);
  ASSERT_EQ(write_shade_postscript_grey(grey), 0);
  const std::string c = read(colour), g = read(grey);
  EXPECT_EQ(c.rfind("%!\n%%Creator: Ostrel Software, Inc.\n/picstr 600 string def\n72 72 translate\n", 0), 0u);
  // The negative height in the matrix means that the rows are sent from the top down.
  EXPECT_NE(c.find("\n468 312 scale\n600 400 8\n[600 0 0 -400 0 400]\n"), std::string::npos);
  EXPECT_NE(c.find("\n{ currentfile picstr readhexstring pop }\nfalse 3\ncolorimage\nff0000ff0000"), std::string::npos);
  EXPECT_NE(g.find("pop }\nimage\n4c4c"), std::string::npos);  // trunc(0.3 x 255) = 76
  EXPECT_NE(c.find("\nshowpage\n"), std::string::npos);
  for (const std::string& file : {colour, grey}) {
    const std::string png = file + ".png";
    // At 10 dots an inch the 72 point margin is 10 pixels and the 468 x 312 point image about 65 x
    // 43, so a pixel 20 from the left and 20 from the bottom lies well inside it.
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r10 -sOutputFile=" + png + " " +
                                file + " > " + file + ".log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read(file + ".log");
    const QImage page(QString::fromStdString(png));
    ASSERT_FALSE(page.isNull());
    // The image starts an inch from the page's lower left corner.
    const QRgb inside = page.pixel(20, page.height() - 20);
    if (file == colour) {
      EXPECT_EQ(qRed(inside), 255);
      EXPECT_EQ(qGreen(inside), 0);
    } else {
      EXPECT_EQ(qRed(inside), 76);
    }
  }
  // These writers return 0 for success and 1 for failure, the reverse of the archive calls. The
  // missing folder is not created.
  EXPECT_EQ(write_shade_postscript_colour((dir_.path() / "no" / "such.pos").string()), 1);
}

// Rows are rounded up to 4 bytes: 9 pixels of 4 bits take 4.5 bytes and are stored in 8, 3 pixels
// of 24 bits take 9 and are stored in 12. The pixels start after 54 header bytes and 4 bytes per
// table entry, so 16 entries give 54 + 64 = 118.
TEST_F(ShadeOutputTest, BitmapLayoutsPadRowsAndCarryTablesOnlyUpTo8Bits) {
  struct Case {
    std::int32_t display_bits, width, bits, entries;
    std::uint64_t row, offset;
  };
  const Case cases[] = {
      {1, 9, 1, 2, 4, 62},   {4, 9, 4, 16, 8, 118},  {8, 600, 8, 256, 600, 1078}, {8, 3, 8, 256, 4, 1078},
      {16, 3, 16, 0, 8, 54}, {24, 3, 24, 0, 12, 54}, {32, 3, 32, 0, 12, 54},
  };
  for (const Case& c : cases) {
    const BitmapLayout l = bitmap_layout(c.display_bits, c.width, 5);
    EXPECT_EQ(l.bits, c.bits) << c.display_bits;
    EXPECT_EQ(l.entries, c.entries) << c.display_bits;
    EXPECT_EQ(l.row_bytes, c.row) << c.display_bits << " " << c.width;
    EXPECT_EQ(l.pixel_offset, c.offset) << c.display_bits;
    EXPECT_EQ(l.image_bytes, c.row * 5);
    EXPECT_EQ(l.file_bytes, c.offset + c.row * 5);
  }
}

TEST_F(ShadeOutputTest, EightAnd24BitBitmapsOpenInAnImageReader) {
  // Only three colours are given, yet the pixel offset checked below leaves room for all 256
  // entries.
  const std::vector<std::uint32_t> table = {0x000000, 0xFF0000, 0x00FF00};
  // A 3 x 2 picture: top row index 1, bottom row index 2.
  const auto eight = bitmap_bytes(8, 3, 2, table, [](std::int32_t, std::int32_t y) { return y == 0 ? 1u : 2u; });
  const auto deep = bitmap_bytes(24, 3, 2, {}, [](std::int32_t x, std::int32_t) { return x == 2 ? 0x0000FFu : 0u; });
  // The pixel offset is stored at byte 10, low byte first.
  EXPECT_EQ(eight[10], 0x36);  // 1078 = 0x436
  EXPECT_EQ(eight[11], 0x04);
  EXPECT_EQ(deep[10], 54);
  const QImage a = QImage::fromData(eight.data(), static_cast<int>(eight.size()), "BMP");
  const QImage b = QImage::fromData(deep.data(), static_cast<int>(deep.size()), "BMP");
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(a.size(), QSize(3, 2));
  // The mask removes the alpha byte that Qt adds to each pixel.
  EXPECT_EQ(a.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(a.pixel(2, 1) & 0xFFFFFF, 0x00FF00u);
  // Colours are passed as red, green, blue from the high byte down, while the file stores blue
  // first. Blue coming back as blue shows that the order is kept.
  EXPECT_EQ(b.pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(b.pixel(1, 0) & 0xFFFFFF, 0u);
}

}  // namespace
