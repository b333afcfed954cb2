// Text, the text-menu area, the saved view and the fonts.
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_layer.h"
#include "output/page_output_steps.h"
#include "output/pdf/pdf_output.h"
#include "output/truetype_strokes.h"
#include "shell/device/device_fonts.h"
#include "shell/device/graphics_device.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/independent_tools.h"

namespace {

class TextTest : public DeviceTest {
 protected:
  void TearDown() override {
    CMDSTA.display_mode = 0;
    CMDSTA.menu_x = 0;
    DeviceTest::TearDown();
  }
  int pixels_in(const QRect& box, std::uint32_t colour) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) n += pixel(x, y) == colour ? 1 : 0;
    return n;
  }
  void draw_scenery() {
    set_drawing_colour(4);
    std::int32_t box[] = {0, 0, 300, 0, 300, 200, 0, 200};
    std::int32_t four = 4;
    fill_polygons(1, &four, box);
  }
};

TEST_F(TextTest, MenuTextIsDrawnOnItsBaselineInTheTextColour) {
  draw_text(10, 40, "Hello", 1);
  QRect line(10, 40 - line_height, 5 * char_width * 2, line_height + text_descent);
  EXPECT_GT(pixels_in(line, engine_colour(8)), 10);
  EXPECT_EQ(pixels_in(QRect(0, 60, WIDTH, HEIGHT - 60), engine_colour(8)), 0);
}

TEST_F(TextTest, PromptTextHasItsOwnColoursAndUnknownKindsDrawNothing) {
  const QImage before = canvas().copy();
  draw_text(10, 40, "Hello", 9);
  EXPECT_EQ(canvas(), before);
  draw_text(10, 40, "Hello", 0);
  EXPECT_GT(pixels_in(QRect(10, 20, 60, 30), engine_colour(11)), 10);
}

TEST_F(TextTest, MenuStripIsSavedUnderTheTextAndPutBack) {
  draw_scenery();
  const QImage before = canvas().copy();
  CMDSTA.display_mode = 7;
  CMDSTA.menu_x = 0;
  ICNTL.no_menu_save = 0;
  draw_text(0, 3 * line_height, "Line one", 1);
  draw_text(0, 4 * line_height, "Line two", 3);
  EXPECT_NE(canvas(), before);
  EXPECT_LT(menu_save_top, window_height);
  // Clearing the menu lines puts back what they covered.
  fill_rectangle(0, 0, 0, 40 * char_width, 4 * line_height + text_descent);
  EXPECT_EQ(canvas(), before);
  EXPECT_EQ(menu_save_top, window_height);
}

TEST_F(TextTest, FillRectangleKinds) {
  draw_scenery();
  fill_rectangle(24, 0, 0, 10, 10);
  EXPECT_EQ(pixel(5, 5), shown_palette().rgb(24));
  fill_rectangle(7, 20, 0, 10, 10);
  EXPECT_EQ(pixel(25, 5), engine_colour(0));
  const std::uint32_t green = engine_colour(2);
  fill_rectangle(2, 40, 0, 10, 10);
  EXPECT_EQ(pixel(45, 5), green & ~shown_palette().bit_mask_rgb(8));
  fill_rectangle(3, 60, 0, 10, 10);
  EXPECT_EQ(pixel(65, 5), green & ~shown_palette().bit_mask_rgb(24));
}

TEST_F(TextTest, MenuHighlightMovesAndIsTakenBack) {
  draw_scenery();
  const QImage before = canvas().copy();
  set_highlight_colour(14);
  highlight_menu_item(1, 0, 10, 100, 12);
  QImage first = canvas().copy();
  EXPECT_NE(first, before);
  highlight_menu_item(1, 0, 10, 100, 12);  // the same item again: nothing
  EXPECT_EQ(canvas(), first);
  highlight_menu_item(2, 0, 30, 100, 12);
  EXPECT_EQ(pixel(50, 15), before.pixel(50, 15) & 0xFFFFFF);
  highlight_menu_item(0, 0, 0, 0, 0);
  EXPECT_EQ(canvas(), before);
  // A box reaching the right edge stops 7 pixels inside the window.
  highlight_menu_item(3, WIDTH - 50, 60, 100, 5);
  EXPECT_NE(pixel(WIDTH - 8, 62), before.pixel(WIDTH - 8, 62) & 0xFFFFFF);
  EXPECT_EQ(pixel(WIDTH - 7, 62), before.pixel(WIDTH - 7, 62) & 0xFFFFFF);
}

// The pixels a run of text sets are those of the run drawn by Qt alone on a
// canvas of its own (no antialiasing, coverage of half or more), turned as
// the font asks, wherever the run lies: across the clip's edge too.
TEST_F(TextTest, ARunSetsThePixelsOfItsGlyphsTurnedAndCutAtTheEdge) {
  struct Case {
    int x, y;
    std::int32_t escapement;  // tenths of a degree
  };
  for (const Case c :
       {Case{20, 60, 0}, Case{120, 150, 300}, Case{160, 200, 900}, Case{250, 100, 0}, Case{-30, 230, 450}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " at " + std::to_string(c.escapement));
    std::int32_t height = 24;
    select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, c.escapement);
    const QFont font = graphics_device()->font.font;
    const QString text = QStringLiteral("Wavy fjord Text");
    const QImage before = canvas().copy();
    draw_text(c.x, c.y, "Wavy fjord Text", 2);

    QImage alone(canvas().size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    {
      QPainter painter(&alone);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      painter.setPen(Qt::black);
      painter.setFont(font);
      painter.translate(c.x, c.y);
      painter.rotate(-c.escapement / 10.0);
      painter.drawText(0, 0, text);
    }
    int inked = 0, wrong = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x) {
        const bool ink = qAlpha(alone.pixel(x, y)) >= 128;
        const bool changed = (canvas().pixel(x, y) & 0xFFFFFF) != (before.pixel(x, y) & 0xFFFFFF);
        inked += ink ? 1 : 0;
        wrong += ink != changed ? 1 : 0;
      }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(wrong, 0);
    canvas() = before;
  }
}

TEST_F(TextTest, PromptMarkerIsInvertedAndBack) {
  draw_scenery();
  const QImage before = canvas().copy();
  mark_prompt_cursor(50, 100, 1);
  EXPECT_NE(canvas(), before);
  mark_prompt_cursor(50, 100, 1);  // shown already
  mark_prompt_cursor(50, 100, 0);
  EXPECT_EQ(canvas(), before);
  mark_prompt_cursor(50, 100, 0);
  EXPECT_EQ(canvas(), before);
}

TEST_F(TextTest, EraseTextCellClearsOneLineCell) {
  draw_scenery();
  erase_text_cell(10, 100, 30);
  int top = text_descent + HEIGHT - 100 - line_height;
  EXPECT_EQ(pixel(20, top), engine_colour(0));
  EXPECT_EQ(pixel(20, top + line_height - 1), engine_colour(0));
  EXPECT_EQ(pixel(20, top + line_height), engine_colour(2));
}

TEST_F(TextTest, SavedViewComesBack) {
  set_viewport_clip(0, 0, 200, 150);
  draw_scenery();
  saveview();
  const QImage saved = canvas().copy();
  fill_rectangle(1, 0, 0, WIDTH, HEIGHT);
  restoreview();
  EXPECT_EQ(canvas().copy(0, 0, 200, 150), saved.copy(0, 0, 200, 150));
  fill_rectangle(1, 0, 0, WIDTH, HEIGHT);
  blit_back_to_window();
  EXPECT_EQ(canvas().copy(0, 0, 200, 150), saved.copy(0, 0, 200, 150));
}

TEST_F(TextTest, TrueTypeSelectionRaisesTheHeightAndTakesMetrics) {
  std::int32_t height = 1;
  select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);
  EXPECT_EQ(height, 2);
  height = 30;
  select_truetype_font("DejaVu Sans Bold", height, 0.5f, 0.0f, 0);
  EXPECT_EQ(drawing_mode, MODE_PROMPT_TEXT);
  EXPECT_FALSE(window_context.opaque);
  EXPECT_GE(line_height, 30);
  EXPECT_TRUE(graphics_device()->font.font.bold());
  std::int32_t handle = 0;
  get_text_font(handle);
  select_text_font_metrics(handle);
  EXPECT_EQ(drawing_mode, MODE_GEOMETRY);
  EXPECT_LT(line_height, 30);
}

TEST_F(TextTest, FontCacheIsEmptiedWholeWhenFull) {
  flush_font_cache();
  for (std::int32_t h = 10; h < 110; ++h) {
    std::int32_t height = h;
    select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);
  }
  EXPECT_EQ(cached_font_count(), 100);
  std::int32_t height = 10;
  select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);  // cached: no change
  EXPECT_EQ(cached_font_count(), 100);
  height = 200;
  select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);
  EXPECT_EQ(cached_font_count(), 1);
}

TEST(FontDescriptionTest, RoundTripAndBadTexts) {
  FontDescription f;
  f.height = -13;
  f.weight = 700;
  f.italic = 1;
  f.char_set = 0;
  f.pitch_and_family = 49;
  f.face = "DejaVu Sans Mono";
  std::string text = format_font_description(f);
  EXPECT_EQ(text, "-13 0 0 0 700 1 0 0 0 0 0 0 49 DejaVu Sans Mono!");
  FontDescription back;
  ASSERT_TRUE(parse_font_description(text, back));
  EXPECT_EQ(back, f);

  FontDescription untouched = f;
  for (const char* bad : {"", "-13 0 0", "a b c", "-13 0 0 0 700 1 0 0 0 0 0 0 49 !", "1 2 3 4 5 6 7 8 9 10 11 12"}) {
    EXPECT_FALSE(parse_font_description(bad, untouched)) << bad;
    EXPECT_EQ(untouched, f);
  }
  std::string long_face = "1 2 3 4 5 6 7 8 9 10 11 12 13 " + std::string(80, 'x') + "!";
  ASSERT_TRUE(parse_font_description(long_face, back));
  EXPECT_EQ(back.face.size(), FONT_FACE_MAX);
}

TEST(FontDescriptionTest, FaceStyleSuffixes) {
  struct Case {
    const char* name;
    const char* face;
    bool bold, italic;
  };
  const Case cases[] = {
      {"Arial Bold Italic", "Arial", true, true}, {"Arial Italic", "Arial", false, true},
      {"Arial Bold", "Arial", true, false},       {"Italic", "Italic", false, false},
      {"Arial", "Arial", false, false},
  };
  for (const Case& c : cases) {
    FaceStyle s = split_face_style(c.name);
    EXPECT_EQ(s.face, c.face);
    EXPECT_EQ(s.bold, c.bold) << c.name;
    EXPECT_EQ(s.italic, c.italic) << c.name;
  }
}

TEST(FittedFontTest, AscentMatchesTheAskedHeight) {
  ensure_application();
  for (std::int32_t height : {8, 17, 40}) {
    QFont font = create_fitted_font("DejaVu Sans", height, 0);
    EXPECT_NEAR(QFontMetrics(font).ascent(), height, 1) << height;
  }
  QFont narrow = create_fitted_font("DejaVu Sans", 30, 8);
  EXPECT_NEAR(QFontMetrics(narrow).averageCharWidth(), 8, 2);
}

// The family a face name is drawn in: installed families as they are named,
// the rest by kind onto the DejaVu faces, never onto whatever fontconfig
// would offer for them. The names that stand for no installed family here
// are fontconfig's generic ones and made-up ones, which no machine has.
TEST(ScreenFaceTest, NamesThatAreNoInstalledFamilyGoToTheFaceOfTheirKind) {
  ensure_application();
  struct Case {
    const char* face;
    bool fixed_pitch;
    const char* family;
  };
  const Case cases[] = {
      {"DejaVu Serif", false, "DejaVu Serif"},  // installed: as it is
      {"dejavu sans", true, "dejavu sans"},  // the case of the name does not matter
      {"  DejaVu Sans Mono ", false, "DejaVu Sans Mono"},  // blanks around it do not count
      {"monospace", false, "DejaVu Sans Mono"},  // generic names by their kind
      {"Sans Serif", false, "DejaVu Sans"},
      {"sans-serif", true, "DejaVu Sans Mono"},  // a fixed pitch asked wins
      {"serif", false, "DejaVu Serif"},
      {"Zovozi No Such Face", false, "DejaVu Sans"},  // unknown: by the pitch asked
      {"Zovozi No Such Face", true, "DejaVu Sans Mono"},
      {"", false, "DejaVu Sans"},
      {"", true, "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) {
    const QString family = installed_face(c.face, c.fixed_pitch);
    EXPECT_EQ(family.toStdString(), c.family) << '"' << c.face << "\" " << c.fixed_pitch;
    EXPECT_EQ(QFontInfo(QFont(family)).family().toLower(), QString(c.family).trimmed().toLower()) << c.face;
  }
  // The screen's fonts made from such names resolve to those faces.
  FontDescription fixed;
  fixed.height = -13;
  fixed.pitch_and_family = 0x31;
  fixed.face = "Zovozi No Such Face";
  EXPECT_EQ(QFontInfo(font_from_description(fixed)).family(), "DejaVu Sans Mono");
  const QFont fitted = create_fitted_font("Zovozi No Such Face Bold", 20, 0);
  EXPECT_EQ(QFontInfo(fitted).family(), "DejaVu Sans");
  EXPECT_TRUE(QFontInfo(fitted).bold());
  EXPECT_EQ(QFontInfo(system_fixed_font()).family(), "DejaVu Sans Mono");
  EXPECT_EQ(QFontInfo(system_font()).family(), "DejaVu Sans");
}

TEST(LeadByteTest, CharacterSets) {
  ansi_lead_range = LeadByteRange{0x81, 0x9F};
  oem_lead_range = LeadByteRange{};
  text_charset = 0;
  EXPECT_EQ(is_dbcs_lead_byte(0x81), 1);
  EXPECT_EQ(is_dbcs_lead_byte(0xA0), 0);
  text_charset = 255;
  EXPECT_EQ(is_dbcs_lead_byte(0x81), 0);
  text_charset = 128;
  EXPECT_EQ(is_dbcs_lead_byte(0xE0), 1);
  EXPECT_EQ(is_dbcs_lead_byte(0xA0), 0);
  text_charset = 129;
  EXPECT_EQ(is_dbcs_lead_byte(0xA1), 1);
  text_charset = 2;
  EXPECT_EQ(is_dbcs_lead_byte(0x81), 0);
  EXPECT_EQ(is_dbcs_lead_byte(300), 0);
  ansi_lead_range = LeadByteRange{};
  text_charset = 0;
}

}  // namespace

namespace {

// The outline of one contour as the window layer gives it: its control
// points (one per quadratic piece) and its box, in pixels.
struct ContourShape {
  int pieces = 0;
  double box[4] = {1e9, 1e9, -1e9, -1e9};
  void take(double x, double y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  }
};

// A system-face "O" on a PDF page as poppler renders it: the ring filled,
// its hole left white (one polygon of two boundaries, filled even-odd).
TEST_F(TextTest, ASystemFaceOIsFilledAroundItsHoleOnAPdfPage) {
  NEED_TOOL(pdftoppm, "pdftoppm", "poppler-utils");
  std::int32_t height = 200;
  select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);
  const std::optional<std::vector<GlyphContour>> o = get_glyph_outline('O');
  ASSERT_TRUE(o.has_value());
  ASSERT_EQ(o->size(), 2u);
  // The boxes of the two contours, in pixels with y up.
  auto box_of = [](const GlyphContour& c) {
    std::array<double, 4> b = {c.start[0] / 65536.0, c.start[1] / 65536.0, c.start[0] / 65536.0, c.start[1] / 65536.0};
    for (const GlyphRecord& r : c.records)
      for (const auto& p : r.points) {
        b[0] = std::min(b[0], p[0] / 65536.0), b[1] = std::min(b[1], p[1] / 65536.0);
        b[2] = std::max(b[2], p[0] / 65536.0), b[3] = std::max(b[3], p[1] / 65536.0);
      }
    return b;
  };
  std::array<double, 4> outer = box_of((*o)[0]), inner = box_of((*o)[1]);
  if (inner[2] - inner[0] > outer[2] - outer[0]) std::swap(inner, outer);

  // A hundredth of an inch a pixel, the text at pixel (100, 100): one inch
  // from the page's lower-left corner.
  const testsupport::TempDir folder;
  const std::string path = (folder.path() / "o.pdf").string();
  const float saved_scale = plot_scale(), saved_x = plot_offset()[0], saved_y = plot_offset()[1];
  plot_scale() = 1.0f;
  plot_offset()[0] = plot_offset()[1] = 0.0f;
  SYSMOD.device = DEVICE_PDF;
  std::int32_t status = -1;
  open_pdf_output(path, status);
  ASSERT_EQ(status, 0);
  float width = 8.0f, height_in = 10.5f, x = 0, y = 0;
  std::int32_t begin = 100, finish = 999;
  write_pdf_stroke(width, height_in, begin);
  const std::int32_t pixel[2] = {100, 100};
  const float pixel_to_view[4] = {0.01f, 0.0f, 0.01f, 0.0f}, direction[2] = {1.0f, 0.0f};
  stroke_truetype_text("O", 1, pixel, pixel_to_view, direction);
  write_pdf_stroke(x, y, finish);
  close_pdf_output(status);
  SYSMOD.device = 0;
  plot_scale() = saved_scale;
  plot_offset()[0] = saved_x;
  plot_offset()[1] = saved_y;
  ASSERT_EQ(status, 0);

  const std::string png = (folder.path() / "o").string();
  const testsupport::RunResult r =
      testsupport::run_tool(*pdftoppm, {"-r", "72", "-png", "-singlefile", path, png}, folder.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  // Pixels of the glyph to points on the page, y down from its top.
  auto at = [&](double gx, double gy) {
    return qGray(page.pixel(static_cast<int>(72.0 * (1.0 + gx * 0.01)),
                            static_cast<int>(page.height() - 72.0 * (1.0 + gy * 0.01))));
  };
  const double mid_y = (inner[1] + inner[3]) / 2;
  EXPECT_GT(at((inner[0] + inner[2]) / 2, mid_y), 200) << "the hole is left white";
  EXPECT_LT(at((outer[0] + inner[0]) / 2, mid_y), 100) << "the ring's left side is filled";
  EXPECT_LT(at((outer[2] + inner[2]) / 2, mid_y), 100) << "the ring's right side is filled";
  EXPECT_GT(at(outer[0] - 10, mid_y), 200) << "nothing outside the glyph";
}

TEST_F(TextTest, TheGlyphOutlineOfOAgreesWithTheFontFile) {
  std::int32_t height = 200;
  select_truetype_font("DejaVu Sans", height, 1.0f, 0.0f, 0);
  const std::optional<std::vector<GlyphContour>> o = get_glyph_outline('o');
  ASSERT_TRUE(o.has_value());
  ASSERT_EQ(o->size(), 2u) << "an outer and an inner contour";
  // On an output device: one polygon of two closed boundaries.
  std::vector<std::int32_t> codes;
  for (const GlyphStroke& p : glyph_outline_strokes(o, {}, false))
    if (p.code >= 1000) codes.push_back(p.code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1000, 1001, 1002}));
  std::vector<ContourShape> got;
  for (const GlyphContour& c : *o) {
    ContourShape s;
    s.take(c.start[0] / 65536.0, c.start[1] / 65536.0);
    for (const GlyphRecord& r : c.records) {
      if (r.type == 2) ++s.pieces;
      // The box of the on-curve points: a piece's end, not its control.
      const std::array<std::int32_t, 2>* end = &r.points.back();
      if (r.type == 1)
        for (const auto& p : r.points) s.take(p[0] / 65536.0, p[1] / 65536.0);
      else
        s.take((*end)[0] / 65536.0, (*end)[1] / 65536.0);
    }
    got.push_back(s);
  }
  const std::filesystem::path python = "/usr/bin/python3";
  const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The font file read by fontTools: per contour its off-curve points and
  // the box of its on-curve points, in font units, after the units per em.
  const std::string script =
      "from fontTools.ttLib import TTFont\n"
      "f = TTFont('" +
      font.string() +
      "')\n"
      "g = f['glyf']['o']\n"
      "print(f['head'].unitsPerEm)\n"
      "start = 0\n"
      "for end in g.endPtsOfContours:\n"
      "    pts = list(zip(g.coordinates[start:end + 1], g.flags[start:end + 1]))\n"
      "    on = [p for p, fl in pts if fl & 1]\n"
      "    print(sum(1 for p, fl in pts if not fl & 1), min(x for (x, y) in on), min(y for (x, y) in on),\n"
      "          max(x for (x, y) in on), max(y for (x, y) in on))\n"
      "    start = end + 1\n";
  const auto r = testsupport::run_tool(python.string(), {"-c", script}, std::filesystem::temp_directory_path());
  if (r.exit_code != 0) {
    if (testsupport::on_ci()) FAIL() << "python3-fonttools is missing; scripts/deps.sh installs it: " << r.err;
    GTEST_SKIP() << "python3-fonttools is not installed";
  }
  std::istringstream in(r.out);
  double upem = 0;
  in >> upem;
  ASSERT_GT(upem, 0);
  int off[2] = {};
  double box[2][4] = {};
  for (std::size_t c = 0; c < 2; ++c) in >> off[c] >> box[c][0] >> box[c][1] >> box[c][2] >> box[c][3];
  // Pixels per font unit across and up, allowing for the pixel size and
  // the width the face was made at: from the outer contour's box; the
  // inner contour must then sit where the font file has it.
  const double kx = (got[0].box[2] - got[0].box[0]) / (box[0][2] - box[0][0]);
  const double ky = (got[0].box[3] - got[0].box[1]) / (box[0][3] - box[0][1]);
  EXPECT_GT(ky * upem, 0.5 * height);
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(got[c].pieces, off[c]) << "one quadratic piece per off-curve point, contour " << c;
    for (int j = 0; j < 4; ++j) {
      const double k = j % 2 == 0 ? kx : ky;
      EXPECT_NEAR(got[c].box[j] - got[0].box[j % 2], (box[c][j] - box[0][j % 2]) * k, 0.01 * height) << c << " " << j;
    }
  }
}

}  // namespace
