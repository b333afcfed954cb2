// The screen copy's bitmap files: the viewport alone, or the whole graphics
// window, each read back by Qt's image reader.
#include <gtest/gtest.h>

#include <QImageReader>
#include <string>

#include "engine/window/drawing_modes.h"
#include "engine/window/plot_printing.h"
#include "engine/window/view_bitmaps.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// Points the global viewport at a known rectangle for each test and puts the old one back before
// the base fixture is torn down.
class ViewBitmapTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    saved_viewport_ = viewport_rect;
    // The last two numbers are a width and a height: the tests expect a 200 by 150 bitmap, not 180
    // by 140.
    viewport_rect = ClipRect{20, 10, 200, 150};
  }
  void TearDown() override {
    viewport_rect = saved_viewport_;
    DeviceTest::TearDown();
  }
  QSize read_size(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // The checks here are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(reader.format(), "bmp");
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image.size();
  }
  testsupport::TempDir dir_;
  ClipRect saved_viewport_{};
};

TEST_F(ViewBitmapTest, GraphicsOnlyIsTheViewportAndWithMenusTheWholeWindow) {
  const std::string only = (dir_.path() / "only.bmp").string();
  const std::string menus = (dir_.path() / "menus.bmp").string();
  ASSERT_TRUE(write_view_bitmap(1, only));
  ASSERT_TRUE(write_view_bitmap(2, menus));
  EXPECT_EQ(read_size(only), QSize(200, 150));
  EXPECT_EQ(read_size(menus), QSize(WIDTH, HEIGHT));
  // This variant takes its path from the global and writes the viewport alone, as kind 1 does.
  chosen_file_path = (dir_.path() / "chosen.bmp").string();
  ASSERT_TRUE(write_chosen_view_bitmap());
  EXPECT_EQ(read_size(chosen_file_path), QSize(200, 150));
}

TEST_F(ViewBitmapTest, AFileThatCannotBeWrittenIsReported) {
  // The parent folders are never created, so the file cannot be opened and the result must be
  // false.
  EXPECT_FALSE(write_view_bitmap(1, (dir_.path() / "no" / "such" / "folder.bmp").string()));
}

}  // namespace
