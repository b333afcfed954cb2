// The screenshots the window tests keep: PNG files that an ordinary image
// reader opens with every pixel as it was on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>

#include "tests/support/artifact_png.h"
#include "tests/support/run_program.h"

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

}  // namespace
