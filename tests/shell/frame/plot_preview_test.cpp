// Plot files drawn on a picture, previewed by the frame and printed to PDF:
// colours, widths, fills, truncated files, pages per copy.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "engine/window/plot_printing.h"
#include "engine/window/window_commands.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "output/plot_file.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/about_printing.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/plot_preview.h"
#include "shell/frame/plot_printing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/frame/frame_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// Builds small plot files in a temporary folder out of hand-written records, runs them through
// CPlotFile, the standalone printing calls and the frame, and checks the pixels or PDF pages that
// come out. The fixtures stack up: PlotFileTest resets the global command blocks and owns the
// folder, PdfTest adds the PDF tools and a printer, and FramePlotTest adds an open frame. The
// tests talk to the program largely through globals such as chosen_file_path, CMDSTA and ICNTL, so
// these must be set before the call under test. Modal dialogs are answered by a DialogAnswer that
// has to exist before the call that opens the dialog.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0xFF0000;

PlotRecord rec(float x, float y, std::int32_t code) { return PlotRecord{x, y, code}; }
// The colour travels as the raw bits of the x field, not as a number: bit_cast keeps 0xFF0000
// intact, where an ordinary conversion to float would store 16711680.0 with a different bit
// pattern.
PlotRecord colour_rec(std::uint32_t rgb) { return PlotRecord{std::bit_cast<float>(rgb), 1.0f, 100}; }

// Writes the records as they lie in memory, so the file has this machine's byte order. `cut` drops
// that many bytes from the end and must not exceed the total size, because the unsigned
// subtraction would wrap. The stream is a temporary, so the file is flushed and closed when the
// statement ends.
void write_plot(const std::filesystem::path& file, const std::vector<PlotRecord>& records, std::size_t cut = 0) {
  std::string bytes(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(PlotRecord));
  bytes.resize(bytes.size() - cut);
  std::ofstream(file, std::ios::binary) << bytes;
}

// A plot of one square's outline from (0.1, 0.1) to (0.9, 0.9) inches.
std::vector<PlotRecord> square(std::vector<PlotRecord> before) {
  // The start record comes first and the `before` records follow it ahead of the outline, so a
  // colour or width given there is in force when the outline is drawn.
  std::vector<PlotRecord> r = {rec(0, 0, 10)};
  r.insert(r.end(), before.begin(), before.end());
  const PlotRecord outline[] = {rec(0.1f, 0.1f, 3), rec(0.9f, 0.1f, 2), rec(0.9f, 0.9f, 2),
                                rec(0.1f, 0.9f, 2), rec(0.1f, 0.1f, 2), rec(0, 0, 999)};
  r.insert(r.end(), std::begin(outline), std::end(outline));
  return r;
}

// The plot drawn on a 1000 x 1000 white picture, a pixel per thousandth of
// an inch, y upward.
QImage draw(CPlotFile& plot) {
  QImage image(1000, 1000, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  // The translation must come before the flip: plot y = 100 becomes row 999 - 100 = 899. In the
  // other order the picture would land above row 0 and nothing would show.
  p.translate(0, 999);
  p.scale(1, -1);
  plot.DrawPlotFile(p, 0, 0);
  return image;
}

// 0xRRGGBB at plot thousandths (x, y).
std::uint32_t at(const QImage& image, int x, int y) { return image.pixel(x, 999 - y) & 0xFFFFFFu; }

class PlotFileTest : public ::testing::Test {
 protected:
  // The application object must exist before a test makes a widget or paints. The command blocks
  // are globals that outlive a test, so they are cleared here to keep one test's state out of the
  // next.
  void SetUp() override {
    ensure_application();
    CMDSTA = CmdstaBlock{};
    ICNTL = IcntlBlock{};
  }
  std::string plot_path(const char* name = "plot.plt") const { return (box.path() / name).string(); }
  // googletest builds a new fixture object for each test, so each test gets its own folder and the
  // same file name can be used again without a clash.
  testsupport::TempDir box;
};

// The unit is the value in thousandths less the offset, cut toward zero and then held to the
// 16-bit range. -0.0015 gives -1.5 and so -1, not -2. 40.0 with offset 4000 gives 36000 and is
// held at 32767; holding before subtracting would give 28767 instead.
TEST(PlotUnits, TruncatedOffsetAndHeld) {
  const struct {
    float v;
    std::int32_t offset;
    std::int32_t unit;
  } cases[] = {{1.0f, 0, 1000},   {1.0f, 500, 500},     {-0.0015f, 0, -1},   {0.0019f, 0, 1},    {32.768f, 0, 32767},
               {32.9f, 0, 32767}, {40.0f, 4000, 32767}, {-40.0f, 0, -32768}, {0.0f, 4250, -4250}};
  for (const auto& c : cases) EXPECT_EQ(plot_device_unit(c.v, c.offset), c.unit) << c.v << " " << c.offset;
}

// A near white such as 0xFEFFFF must stay as it is; the swap to black is an exact match on
// 0xFFFFFF, not a brightness test.
TEST(PlotUnits, PureWhiteIsDrawnBlack) {
  EXPECT_EQ(plot_drawing_colour(WHITE), BLACK);
  EXPECT_EQ(plot_drawing_colour(RED), RED);
  EXPECT_EQ(plot_drawing_colour(0xFEFFFF), 0xFEFFFFu);
}

// The options dialog: the colour choice and the width choice are two groups,
// each preset from its word, and the width fields are open only for pen widths.
TEST_F(PlotFileTest, TheOptionsDialogPresetsItsTwoChoicesAndTheyChangeApart) {
  struct Case {
    std::int32_t colour_output, pen_line_widths;
    const char* clicked;  // the button clicked after the preset
    std::int32_t colour_after, widths_after;
  };
  const Case cases[] = {
      {1, 0, "8102", 0, 0},  // All Colors to Black leaves the width choice
      {0, 1, "8101", 1, 1},  // Color leaves it too
      {1, 0, "8104", 1, 1},  // Pen Line Widths leaves the colour choice
      {0, 1, "8103", 0, 0},
  };
  std::array<float, 16> widths{};
  widths.fill(0.01f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    // A new dialog per case, so a click in one case can't leak into the next preset. It is never
    // shown: click() and isEnabled() work on the hidden dialog.
    CPlotOptionsDlg dialog(nullptr, c.colour_output, c.pen_line_widths, widths);
    EXPECT_EQ(dialog.colour_output(), c.colour_output);
    EXPECT_EQ(dialog.pen_line_widths(), c.pen_line_widths);
    auto* field = dialog.findChild<QLineEdit*>("8105");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->isEnabled(), c.pen_line_widths == 1);
    auto* button = dialog.findChild<QAbstractButton*>(c.clicked);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(dialog.colour_output(), c.colour_after);
    EXPECT_EQ(dialog.pen_line_widths(), c.widths_after);
    // The width field has to follow the click at once, not just the preset: after 8104 it opens,
    // after 8103 it closes, and the two colour buttons leave it as it was.
    EXPECT_EQ(field->isEnabled(), c.widths_after == 1);
  }
}

TEST_F(PlotFileTest, NewObjectDefaults) {
  CPlotFile plot;
  EXPECT_FALSE(plot.open);
  EXPECT_TRUE(plot.name.empty());
  EXPECT_TRUE(plot.delete_on_close);
  EXPECT_EQ(plot.colour_output, 1);
  EXPECT_EQ(plot.pen_line_widths, 0);
  EXPECT_FLOAT_EQ(plot.pen_widths[0], 0.001f);
  // The table starts at a thousandth of an inch for pen 1 (index 0) and reaches 0.016 for pen 16
  // (index 15).
  EXPECT_FLOAT_EQ(plot.pen_widths[15], 0.016f);
}

TEST_F(PlotFileTest, ColoursAsRecordedOrAllBlack) {
  struct Case {
    const char* name;
    std::uint32_t recorded;
    std::int32_t colour_output;
    std::uint32_t drawn;
  } cases[] = {{"red", RED, 1, RED}, {"all colours to black", RED, 0, BLACK}, {"white drawn black", WHITE, 1, BLACK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_plot(plot_path(), square({colour_rec(c.recorded)}));
    CPlotFile plot;
    plot.colour_output = c.colour_output;
    ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
    const QImage image = draw(plot);
    // (500, 100) lies on the bottom edge and the next point on the right edge, so a colour that
    // held for just the first stroke would be caught. The centre must keep the white background,
    // since an outline is not a fill.
    EXPECT_EQ(at(image, 500, 100), c.drawn);
    EXPECT_EQ(at(image, 899, 500), c.drawn);  // 0.9f inches truncate to 899
    EXPECT_EQ(at(image, 500, 500), WHITE);
  }
}

TEST_F(PlotFileTest, WidthCodesByWidthMode) {
  // Code 200 with weight 3 is 35 thousandths wide; pen code 2003 is pen 4's
  // table width (0.050 here), pen code 20 pen 2's (0.002).
  struct Case {
    const char* name;
    std::int32_t pen_line_widths;
    PlotRecord width_record;
    bool wide;  // a pixel 15 thousandths off the line is drawn
  } cases[] = {
      {"screen widths take code 200", 0, rec(3.0f, 0, 200), true},
      {"screen widths skip pen selects", 0, rec(0, 0, 2003), false},
      {"pen widths take pen selects", 1, rec(0, 0, 2003), true},
      {"pen widths skip code 200", 1, rec(3.0f, 0, 200), false},
      {"pen widths take weight pens", 1, rec(0, 0, 20), false},
      {"negative codes act as their absolute values", 0, rec(3.0f, 0, -200), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_plot(plot_path(), square({c.width_record}));
    CPlotFile plot;
    plot.pen_line_widths = c.pen_line_widths;
    // Index 3 is pen 4, the pen that code 2003 selects. The value is far above the default so that
    // a pen select that takes effect can be seen at the test pixel.
    plot.pen_widths[3] = 0.050f;
    ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
    const QImage image = draw(plot);
    EXPECT_EQ(at(image, 500, 100), BLACK);
    // The bottom edge runs along y = 100. A 35 wide line reaches 17.5 to either side and a 50 wide
    // one reaches 25, so both cover y = 115; pen 2's 0.002 stays well short of it. The check at y
    // = 100 first proves that a line was drawn at all.
    EXPECT_EQ(at(image, 500, 115) == BLACK, c.wide);
  }
}

TEST_F(PlotFileTest, NegativeMoveAndDrawCodes) {
  // Same move, draw and end codes as elsewhere, with the sign turned. The line should run from x =
  // 200 to x = 800 at y = 500, so x = 500 is on it and x = 100 lies before its start.
  write_plot(plot_path(), {rec(0, 0, 10), rec(0.2f, 0.5f, -3), rec(0.8f, 0.5f, -2), rec(0, 0, -999)});
  CPlotFile plot;
  ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
  const QImage image = draw(plot);
  EXPECT_EQ(at(image, 500, 500), BLACK);
  EXPECT_EQ(at(image, 100, 500), WHITE);
}

TEST_F(PlotFileTest, FillOfTwoRingsLeavesTheHoleOpen) {
  // Code 1000 opens the first ring, 1001 starts the second and 1002 ends the fill. Neither ring
  // returns to its first corner, so the fill has to close them itself. Both rings run the same way
  // round, so the hole stays open under an even-odd rule but would be filled under a winding rule.
  write_plot(plot_path(),
             {rec(0, 0, 10), colour_rec(RED), rec(0, 0, 1000), rec(0.1f, 0.1f, 3), rec(0.9f, 0.1f, 2),
              rec(0.9f, 0.9f, 2), rec(0.1f, 0.9f, 2), rec(0, 0, 1001), rec(0.4f, 0.4f, 3), rec(0.6f, 0.4f, 2),
              rec(0.6f, 0.6f, 2), rec(0.4f, 0.6f, 2), rec(0, 0, 1002), rec(0, 0, 999)});
  CPlotFile plot;
  ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
  const QImage image = draw(plot);
  EXPECT_EQ(at(image, 200, 500), RED);
  EXPECT_EQ(at(image, 500, 200), RED);
  EXPECT_EQ(at(image, 500, 500), WHITE);
  EXPECT_EQ(at(image, 950, 500), WHITE);
}

TEST_F(PlotFileTest, FileEndingBeforeItsEndLeavesTheLastStrokesUndrawn) {
  // The last draw and the end record are cut off mid-record.
  std::vector<PlotRecord> records = {rec(0, 0, 10), rec(0.1f, 0.5f, 3), rec(0.9f, 0.5f, 2), rec(0, 0, 999)};
  // Four records of 12 bytes make 48; cutting 18 leaves 30, which is two whole records and half of
  // the draw.
  write_plot(plot_path(), records, 18);
  CPlotFile plot;
  // A cut file still opens, as its start record is whole. The loss shows up in the drawing, where
  // the half-read draw must add no stroke.
  ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
  const QImage image = draw(plot);
  EXPECT_EQ(at(image, 500, 500), WHITE);
}

TEST_F(PlotFileTest, OpenRefusesOtherFilesAndCloseDeletesOnlyWhenAsked) {
  write_plot(plot_path("not.plt"), {rec(0, 0, 77), rec(0, 0, 999)});
  CPlotFile plot;
  // Delete is asked for here on purpose: a file that is refused must survive, or a wrong name
  // would cost the user a file that is no plot. The same object is then used again, so a refusal
  // must leave it ready for another open.
  EXPECT_EQ(plot.OpenPlotFile(plot_path("not.plt"), true), 0);
  EXPECT_FALSE(plot.open);
  EXPECT_TRUE(std::filesystem::exists(plot_path("not.plt")));

  // A plot file of the other byte order opens.
  std::vector<PlotRecord> swapped = {rec(0, 0, 0x0A000000), rec(0, 0, static_cast<std::int32_t>(0xE7030000u))};
  write_plot(plot_path("other.plt"), swapped);
  EXPECT_EQ(plot.OpenPlotFile(plot_path("other.plt"), false), 1);
  plot.ClosePlotFile();
  EXPECT_TRUE(std::filesystem::exists(plot_path("other.plt")));

  write_plot(plot_path(), square({}));
  ASSERT_EQ(plot.OpenPlotFile(plot_path(), true), 1);
  EXPECT_EQ(plot.name, plot_path());
  plot.ClosePlotFile();
  EXPECT_FALSE(plot.open);
  EXPECT_TRUE(plot.name.empty());
  EXPECT_FALSE(std::filesystem::exists(plot_path()));
}

// ---- PDF output ----

bool have_tool(const char* name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Waits at most 30 seconds. A program that can't be started yields an empty string rather than an
// error, so callers have to treat empty output as a failure.
std::string run_tool(const char* program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// Returns -1 when the tool printed no page count, for example because the PDF was not written, so
// a comparison with an expected count fails instead of stoi throwing on missing text.
int pdf_pages(const std::string& pdf) {
  const std::string info = run_tool("pdfinfo", {QString::fromStdString(pdf)});
  const std::size_t at_pages = info.find("Pages:");
  if (at_pages == std::string::npos) return -1;
  // Skips the six characters of "Pages:". stoi then passes over the padding blanks and stops at
  // the line's end, so "Pages:   3" gives 3.
  return std::stoi(info.substr(at_pages + 6));
}

// Page `page` of the PDF rendered at 20 pixels an inch.
QImage pdf_page(const std::string& pdf, int page, const std::filesystem::path& folder) {
  const std::string stem = (folder / "page").string();
  // -singlefile keeps the page number out of the output name, so the picture is found at page.png.
  // Each call writes over the same file, which is harmless because the returned QImage already
  // holds its pixels in memory.
  run_tool("pdftoppm", {"-r", "20", "-png", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                        QString::fromStdString(pdf), QString::fromStdString(stem)});
  return QImage(QString::fromStdString(stem + ".png"));
}

// The limits are loose because rendering at a low resolution blends stroke edges with the paper.
// The two counts can't overlap: dark needs red below 96, reddish needs it above 150.
struct InkCount {
  int dark = 0;  // pixels of every channel below 96
  int reddish = 0;  // red well above green and blue
};
// A picture that failed to load has no width or height, so it counts as no ink and the tests that
// expect strokes fail.
InkCount ink(const QImage& image) {
  InkCount n;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 96 && c.green() < 96 && c.blue() < 96) ++n.dark;
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++n.reddish;
    }
  return n;
}

// A thick diagonal stroke across the page, in a recorded colour.
std::vector<PlotRecord> diagonal(std::uint32_t rgb) {
  // Weight 20 makes the stroke broad enough to survive rendering at 20 pixels an inch. Its ends,
  // (0.5, 0.5) and (6, 8), lie inside the 8 by 10.5 inch page that PdfTest sets.
  return {rec(0, 0, 10), colour_rec(rgb), rec(20.0f, 0, 200), rec(0.5f, 0.5f, 3), rec(6.0f, 8.0f, 2), rec(0, 0, 999)};
}

class PdfTest : public PlotFileTest {
 protected:
  void SetUp() override {
    PlotFileTest::SetUp();
    // GTEST_SKIP returns from this SetUp alone. A derived SetUp goes on running after it and has
    // to look at IsSkipped() itself.
    if (!have_tool("pdfinfo") || !have_tool("pdftoppm"))
      GTEST_SKIP() << "pdfinfo and pdftoppm (Debian package poppler-utils) are not installed";
    print_page_size[0] = 8.0f;
    print_page_size[1] = 10.5f;
  }
  // Points the shared standalone printer at a PDF file, so the settings stay on that printer after
  // the call. A test that prints through the standalone path can call this for its effect and
  // ignore the result.
  QPrinter& pdf_printer(const std::string& pdf) {
    QPrinter& printer = standalone_printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    return printer;
  }
};

TEST_F(PdfTest, OnePagePerCopyWithTheStrokes) {
  write_plot(plot_path(), diagonal(RED));
  const std::string pdf = plot_path("copies.pdf");
  CPlotFile plot;
  ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
  ASSERT_TRUE(print_plot_pages(pdf_printer(pdf), plot, 3, false));
  plot.ClosePlotFile();
  EXPECT_EQ(pdf_pages(pdf), 3);
  // Looking at each page, not just the page count, catches a copy that comes out blank because the
  // plot was not read again from its start.
  for (int page = 1; page <= 3; ++page) EXPECT_GT(ink(pdf_page(pdf, page, box.path())).reddish, 20) << page;
}

TEST_F(PdfTest, AllBlackOptionAndWhiteToBlack) {
  struct Case {
    const char* name;
    std::uint32_t recorded;
    std::int32_t colour_output;
  } cases[] = {{"all colours to black", RED, 0}, {"white becomes black", WHITE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_plot(plot_path(), diagonal(c.recorded));
    const std::string pdf = plot_path("black.pdf");
    CPlotFile plot;
    plot.colour_output = c.colour_output;
    ASSERT_EQ(plot.OpenPlotFile(plot_path(), false), 1);
    ASSERT_TRUE(print_plot_pages(pdf_printer(pdf), plot, 1, false));
    plot.ClosePlotFile();
    const InkCount n = ink(pdf_page(pdf, 1, box.path()));
    EXPECT_GT(n.dark, 20);
    // Not one reddish pixel may remain: the colour must be replaced, not painted over, or red
    // would show along the stroke's edges.
    EXPECT_EQ(n.reddish, 0);
  }
}

TEST_F(PdfTest, StandalonePrintingPrintsAndDeletesThePlotFile) {
  plot_copies = 2;
  chosen_file_path.clear();
  {
    // The answer must be in place before the call, because choose_plot_printer doesn't return
    // until its dialog is closed. Accepting it sets the reply, creates the standalone plot and
    // fills chosen_file_path.
    DialogAnswer answer([](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    choose_plot_printer();
  }
  EXPECT_EQ(CMDSTA.reply, 1);
  ASSERT_NE(standalone_plot(), nullptr);
  ASSERT_FALSE(chosen_file_path.empty());
  // A copy of the name, so the later check that the file is gone doesn't depend on what printing
  // does to the global.
  const std::string plot_file = chosen_file_path;
  write_plot(plot_file, diagonal(BLACK));
  const std::string pdf = plot_path("standalone.pdf");
  // Redirects the printer after the dialog has been accepted and before printing starts, so the
  // job goes to the PDF and not to a device.
  pdf_printer(pdf);
  print_plot_file();
  EXPECT_EQ(pdf_pages(pdf), plot_copies);
  EXPECT_FALSE(std::filesystem::exists(plot_file));
  release_plot_file();
  EXPECT_EQ(standalone_plot(), nullptr);
}

TEST_F(PdfTest, CancelledPrinterChoiceAnswersNoOutsideDialogMode) {
  // The same cancel is answered in two ways: reply 0 with dialog mode off, reply 1 with it on. In
  // both modes no standalone plot may be left behind.
  for (const auto& [dialog_mode, reply] : {std::pair{0, 0}, std::pair{1, 1}}) {
    ICNTL.dialog_mode = dialog_mode;
    {
      DialogAnswer answer([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
      choose_plot_printer();
    }
    EXPECT_EQ(CMDSTA.reply, reply) << dialog_mode;
    EXPECT_EQ(standalone_plot(), nullptr);
  }
}

// ---- The frame's preview and printing ----

class FramePlotTest : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    // Without this check the frame would be opened for a test that is already marked as skipped.
    if (IsSkipped()) return;
    open_test_frame();
  }
  // googletest calls TearDown after a skipped SetUp too, so this also runs when no frame was
  // opened.
  void TearDown() override { close_test_frame(); }
  // Finds a button by its exact text and returns null when the bar has none, so a renamed button
  // breaks the tests that use it.
  static QAction* preview_button(const char* text) {
    for (QAction* a : the_frame->preview_bar()->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
};

TEST_F(FramePlotTest, PreviewShowsThePlotAndCloseDeletesIt) {
  write_plot(plot_path(), diagonal(RED));
  chosen_file_path = plot_path();
  ICNTL.print_request = 1;
  show_plot_preview();
  ASSERT_TRUE(the_frame->previewing());
  EXPECT_FALSE(the_frame->menuBar()->isVisible());
  // isHidden() tells whether the bar itself was hidden, whatever the state of its parents, so the
  // matching check after closing holds even if the frame is not on the screen.
  EXPECT_TRUE(the_frame->drafting_bar()->isHidden());
  ASSERT_NE(the_frame->preview_pane(), nullptr);
  // A fixed size makes the ink count independent of the frame's layout. grab() paints the pane
  // straight into a picture, so nothing needs to be on the screen.
  the_frame->preview_pane()->resize(400, 500);
  const QImage image = the_frame->preview_pane()->grab().toImage();
  EXPECT_GT(ink(image).reddish, 20);

  ASSERT_NE(preview_button("Close"), nullptr);
  preview_button("Close")->trigger();
  EXPECT_FALSE(the_frame->previewing());
  EXPECT_FALSE(std::filesystem::exists(plot_path()));
  // Closing must also withdraw the print request set above and return to menu group 1; hiding the
  // page alone would leave the engine with a request pending.
  EXPECT_EQ(ICNTL.print_request, 0);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  EXPECT_FALSE(the_frame->drafting_bar()->isHidden());
}

TEST_F(FramePlotTest, LeavingThePreviewGivesTheKeyboardBackToTheGraphicsWindow) {
  // The engine reads its keys (a key-in's Escape, a typed menu number) on
  // the graphics window, which lost the keyboard while the page stood in
  // its place.
  QWidget* graphics = the_frame->centralWidget();
  ASSERT_NE(graphics, nullptr);
  graphics->setFocus(Qt::OtherFocusReason);
  // The frame's focusWidget() remembers which child was given the focus even while the window is
  // not active, so this works without a real display.
  ASSERT_EQ(the_frame->focusWidget(), graphics);
  write_plot(plot_path(), diagonal(RED));
  chosen_file_path = plot_path();
  show_plot_preview();
  ASSERT_TRUE(the_frame->previewing());
  EXPECT_NE(the_frame->focusWidget(), graphics);
  preview_button("Close")->trigger();
  ASSERT_FALSE(the_frame->previewing());
  // The very same widget must come back. QMainWindow deletes a central widget that is simply
  // replaced, so the preview has to take the graphics window out and keep it alive meanwhile.
  EXPECT_EQ(the_frame->centralWidget(), graphics);
  EXPECT_EQ(the_frame->focusWidget(), graphics);
}

TEST_F(FramePlotTest, PreviewOfAFileThatIsNoPlotChangesNothing) {
  write_plot(plot_path(), {rec(0, 0, 55)});
  chosen_file_path = plot_path();
  show_plot_preview();
  EXPECT_FALSE(the_frame->previewing());
  // A refused file must not leave a half-built preview: no pane is made and the frame stays in its
  // normal state.
  EXPECT_EQ(the_frame->preview_pane(), nullptr);
}

TEST_F(FramePlotTest, PrintFromThePreviewBarPrintsThenDeletes) {
  write_plot(plot_path(), diagonal(BLACK));
  const std::string pdf = plot_path("frame.pdf");
  QPrinter& printer = the_frame->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  chosen_file_path = plot_path();
  show_plot_preview();
  ASSERT_TRUE(the_frame->previewing());
  preview_button("Print")->trigger();
  // Print also ends the preview; no separate Close is needed, and the plot file goes just as it
  // does with Close.
  EXPECT_FALSE(the_frame->previewing());
  EXPECT_EQ(pdf_pages(pdf), 1);
  EXPECT_GT(ink(pdf_page(pdf, 1, box.path())).dark, 20);
  EXPECT_FALSE(std::filesystem::exists(plot_path()));
}

TEST_F(FramePlotTest, PrintPlotPreviewPrintsTheNamedFile) {
  write_plot(plot_path(), diagonal(RED));
  const std::string pdf = plot_path("direct.pdf");
  QPrinter& printer = the_frame->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  chosen_file_path = plot_path();
  print_plot_preview();
  // Prints with no preview open. The page count follows the frame's copy count, which is compared
  // here rather than a fixed number.
  EXPECT_EQ(pdf_pages(pdf), the_frame->copy_count());
  EXPECT_FALSE(std::filesystem::exists(plot_path()));
  // Leaving the frame disabled after the job would lock the user out, so it must accept input
  // again once printing returns.
  EXPECT_TRUE(the_frame->isEnabled());
}

// Presses the Cancel button of the "Printing..." box as soon as it shows.
class PrintingCancel {
 public:
  PrintingCancel() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != "Printing..." || !w->isVisible()) continue;
        if (auto* cancel = w->findChild<QPushButton*>("2")) {
          pressed_ = true;
          // Stopped before the click, because the click may run further events and a second
          // timeout could then press the button again.
          timer_.stop();
          cancel->click();
        }
      }
    });
    timer_.start(1);
  }
  bool pressed() const { return pressed_; }

 private:
  QTimer timer_;
  bool pressed_ = false;
};

TEST_F(FramePlotTest, CancelInThePrintingBoxStopsATwoPageJobAfterPageOne) {
  write_plot(plot_path(), diagonal(BLACK));
  const std::string pdf = plot_path("cancelled.pdf");
  QPrinter& printer = the_frame->printer();
  // Two copies chosen in the print dialog.
  {
    DialogAnswer answer([](QWidget& w) {
      auto* copies = w.findChild<QSpinBox*>("copies");
      ASSERT_NE(copies, nullptr);
      copies->setValue(2);
      static_cast<QDialog&>(w).accept();
    });
    the_frame->print_command();
  }
  ASSERT_EQ(the_frame->copy_count(), 2);
  // Set after the print dialog has been accepted, so the PDF target is the last word on where the
  // job goes.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  // Drops what the print command queued, so that the direct call below is the one thing that
  // prints.
  clear_window_events();
  write_plot(chosen_file_path, diagonal(BLACK));
  PrintingCancel cancel;
  print_plot_preview();
  EXPECT_TRUE(cancel.pressed());
  // Two copies were chosen, yet one page comes out: the cancel lets the current page finish and
  // holds back the next.
  EXPECT_EQ(pdf_pages(pdf), 1);
  EXPECT_EQ(print_cancelled, 1);
  EXPECT_TRUE(the_frame->isEnabled());
}

TEST_F(FramePlotTest, AboutOpensFromTheHelpMenuAndClosesWithOk) {
  QAction* about = nullptr;
  for (QMenu* menu : the_frame->findChildren<QMenu*>())
    for (QAction* a : menu->actions())
      if (action_command_id(a) == 12289) about = a;
  ASSERT_NE(about, nullptr);
  QSize shown;
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "About CAD Vek");
      // Taken inside the answer, while the box is still open; the size is compared after it has
      // closed.
      shown = w.size();
      auto* ok = w.findChild<QPushButton*>("1");
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->geometry(), QRect(300, 215, 80, 25));
      ok->click();
    });
    about->trigger();
  }
  EXPECT_EQ(shown, about_picture().size()) << "the box takes the picture's size";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FramePlotTest, TheSplashShowsCentredWithoutTheFocusUntilTheFirstStart) {
  open_splash();
  CSplashDlg* splash = shown_splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowTitle().isEmpty());
  // The window is two pixels larger than its picture in both directions.
  EXPECT_EQ(splash->size(), splash_picture().size() + QSize(2, 2));
  EXPECT_EQ(splash->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
  // It never takes the focus from the window that asks (the window tests
  // see that on a real display; the offscreen one activates every window).
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
  open_splash();  // one splash only
  // A second call must find the open splash and keep it, since a new one would leave the first on
  // the screen with nothing to close it.
  EXPECT_EQ(shown_splash(), splash);
  lower_splash();
  // The first start is what takes the splash down; after it shown_splash() has to answer null.
  run_start_once();
  EXPECT_EQ(shown_splash(), nullptr);
}

// ---- File > Print through the plot command ----

// The display passes of the print run: four lines of raster weight 7, in
// view coordinates (inches at scale 1), then back to the command.
void print_pass_driver() {
  if (CMDSTA.output_target == 2) {
    ENTHDR.entity_type = 2;
    ENTHDR.pen = ENTHDR.colour = 0;
    ENTHDR.weight = 7;
    begin_entity_output(0, VIEWST.current_view);
    const float corners[5][2] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}};
    for (int k = 0; k < 5; ++k) draw_to_output_device(corners[k][0], corners[k][1], k == 0 ? PEN_MOVE : PEN_DRAW);
  }
  // Must be reached on both paths: the plot command waits for control at its return link and would
  // never finish the job without it.
  transfer_to_link(CMDSTA.redraw_return_link);
}

// Takes the place of the operations menu, so the link run ends when the command is done and
// clink(102) returns to the test.
void end_of_session() { clink(LINK_END); }

TEST_F(FramePlotTest, FilePrintWritesThePlotAndPrintsItOnALetterPage) {
  QPrinter& printer = the_frame->printer();
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
  {
    DialogAnswer answer([](QWidget& w) { static_cast<QDialog&>(w).accept(); });
    the_frame->print_command();
  }
  ASSERT_EQ(ICNTL.print_request, 2);
  ASSERT_FALSE(chosen_file_path.empty());
  const std::string pdf = plot_path("printed.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  // Set again after the change to PDF output, because the page check and the printable area read
  // further down both rely on Letter.
  printer.setPageSize(QPageSize(QPageSize::Letter));

  // The plot command as the posted keys start it; "Start Output File".
  clear_window_events();
  post_window_event('1', 10, 10);
  // The link table is global, so both entries are kept and put back after the run. No ASSERT may
  // stand between the change and the restore in this function, as it would return early and leave
  // the test's drivers in place.
  const LinkEntry passes = link_entry(LINK_PASS_R), menu = link_entry(LINK_OPERATIONS_MENU);
  set_link_entry(LINK_PASS_R, print_pass_driver);
  set_link_entry(LINK_OPERATIONS_MENU, end_of_session);
  // The state the command starts from when clink(102) enters it. It has to be complete before that
  // call, since nothing is set up in between.
  CMDSTA.units_scale = 1.0f;
  CMDSTA.metric_units = 2;
  CMDSTA.display_precision = 4;
  CMDSTA.sub_item = 1;
  CMDSTA.step = 1;
  CMDSTA.link = 102;
  VIEWST.view_count = 1;
  {
    // The printer's dialog: scale 1, origin keyed at (0, 0).
    DialogAnswer answer([](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Printer/Plotter Output Control");
      auto set = [&](int id, const char* text) { w.findChild<QLineEdit*>(QString::number(id))->setText(text); };
      w.findChild<QAbstractButton*>("7411")->click();
      set(7407, "1");
      set(7408, "0");
      set(7409, "0");
      set(7414, "0");
      set(7415, "0");
      w.findChild<QPushButton*>("1")->click();
    });
    clink(102);
  }
  set_link_entry(LINK_PASS_R, passes);
  set_link_entry(LINK_OPERATIONS_MENU, menu);

  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pdf_pages(pdf), 1);
  const std::string info = run_tool("pdfinfo", {QString::fromStdString(pdf)});
  // Letter is 8.5 by 11 inches, which at 72 points an inch is 612 by 792.
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  EXPECT_FALSE(std::filesystem::exists(chosen_file_path)) << "the temporary plot file goes";

  // The rectangle from (1, 1) to (5, 3) inches above the printable area's
  // lower-left corner: dark at its edges' middles, white in its middle.
  const QImage page = pdf_page(pdf, 1, box.path());
  ASSERT_FALSE(page.isNull());
  const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
  // Taken from the rendered width, so the check follows the resolution used in pdf_page: 170
  // pixels over 8.5 inches gives 20.
  const double dpi = page.width() / 8.5;
  // Turns inches above the printable area's lower-left corner into pixels. Rows count downward, so
  // y is taken from the bottom edge. The darkest of nine pixels is returned, which allows the line
  // to be one pixel off after rounding.
  auto at = [&](double x, double y) {
    const int px = static_cast<int>(std::lround((printable.left() + x) * dpi));
    const int py = static_cast<int>(std::lround((printable.bottom() - y) * dpi));
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) darkest = std::min(darkest, qGray(page.pixel(px + dx, py + dy)));
    return darkest;
  };
  EXPECT_LT(at(3, 1), 128) << "bottom edge";
  EXPECT_LT(at(3, 3), 128) << "top edge";
  EXPECT_LT(at(1, 2), 128) << "left edge";
  EXPECT_LT(at(5, 2), 128) << "right edge";
  // The darkest of the nine pixels must still be light, so a single dark pixel near the middle is
  // enough to fail.
  EXPECT_GT(at(3, 2), 200) << "inside";
  EXPECT_GT(at(7, 8), 200) << "elsewhere on the page";
}

}  // namespace
