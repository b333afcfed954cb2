// The screenshots the window tests keep: PNG files that an ordinary image
// reader opens with every pixel as it was on the screen; and how the tests
// match what OCR read on them.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>

#include "tests/support/artifact_png.h"
#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"

namespace {

// Reads `file` back through Qt's own PNG reader.
QImage read_back(const std::filesystem::path& file) {
  QImage back(QString::fromStdString(file.string()), "PNG");
  return back.convertToFormat(QImage::Format_RGB32);
}

TEST(WindowArtifacts, AScreenshotWrittenAsPngReadsBackWithEveryPixel) {
  const testsupport::TempDir dir;
  struct Case {
    const char* what;
    int width;
    int height;
  };
  // A row whose byte count is no multiple of four, a single pixel, and a
  // screen's width whose rows compress into many blocks.
  for (const Case c : {Case{"odd width", 5, 3}, Case{"one pixel", 1, 1}, Case{"screen rows", 1280, 40}}) {
    SCOPED_TRACE(c.what);
    QImage shot(c.width, c.height, QImage::Format_RGB32);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) shot.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x + y) & 0xFF));
    const auto file = dir.path() / (std::string(c.what) + ".png");
    ASSERT_TRUE(testsupport::write_fast_png(shot, file));
    const QImage back = read_back(file);
    ASSERT_EQ(back.size(), shot.size());
    EXPECT_EQ(back, shot);
  }
  // The colours written are the colours read, byte by byte.
  QImage three(3, 1, QImage::Format_RGB32);
  three.setPixel(0, 0, qRgb(255, 0, 0));
  three.setPixel(1, 0, qRgb(0, 128, 0));
  three.setPixel(2, 0, qRgb(1, 2, 254));
  const auto file = dir.path() / "three.png";
  ASSERT_TRUE(testsupport::write_fast_png(three, file));
  const QImage back = read_back(file);
  ASSERT_EQ(back.size(), three.size());
  EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(back.pixel(1, 0), qRgb(0, 128, 0));
  EXPECT_EQ(back.pixel(2, 0), qRgb(1, 2, 254));
}

TEST(WindowArtifacts, NoPngIsClaimedForANullImageOrAnUnwritableFile) {
  const testsupport::TempDir dir;
  EXPECT_FALSE(testsupport::write_fast_png(QImage(), dir.path() / "null.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "null.png"));
  QImage shot(2, 2, QImage::Format_RGB32);
  shot.fill(qRgb(10, 20, 30));
  EXPECT_FALSE(testsupport::write_fast_png(shot, dir.path() / "no-such-folder" / "shot.png"));
}

// What tesseract read on the window's screens when the text screen was drawn
// in Noto Sans Mono, matched with the text the program shows; the misreads
// of look-alike characters and blanks put in or left out do not count,
// other letters do.
TEST(WindowOcrMatching, LookAlikeCharactersAndBlanksMatchOtherLettersDoNot) {
  struct Case {
    const char* read;
    const char* shown;
    bool matches;
  };
  const Case cases[] = {
      {"1.5ystem modals 2.blank/unblank", "System Modals", true},
      {"3,belete 4,save/qguit/new drawing", "3.Delete", true},
      {"120ther curves", "12Other Curves", true},
      {"l4 data verification", "14Data Verification", true},
      {"16braf ting", "16Drafting", true},
      {"7,.plot/input/out put", "Plot/Input/Output", true},
      {"1> bwg save = 4300000", "DWG SAVE", true},
      {"llArc /Circle/Fillet", "11Arc/Circle/Fillet", true},
      {"list drawings", "List Directories", false},
      {"key in drawing name", "Key In Coordinates", false},
      {"4300008", "4300000", false},  // an 8 is no look-alike of 0
      {"16bbraf ting", "16Drafting", false},  // a letter too many
      {"", "Main Menu", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(testsupport::ocr_contains(c.read, c.shown), c.matches) << '"' << c.read << "\" / \"" << c.shown << '"';
  // Every needle, or the wait goes on.
  EXPECT_TRUE(testsupport::contains_all("wark dwg disp buf", {"DISP BUF"}));
  EXPECT_FALSE(testsupport::contains_all("work dwg disp buf", {"WORK DWG", "USER DEF"}));
  // Numbers are read off the plain fold, which keeps digits as they are.
  EXPECT_EQ(testsupport::fold_text("  Zoom:   77.2000\n Z: 0,5 "), "zoom: 77.2000 z: 0,5");
}

}  // namespace
