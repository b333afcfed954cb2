// A picture of the main window after a few primitives, kept as a test
// artefact under the build folder.
#include <QDir>
#include <QPixmap>
#include <filesystem>

#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class ScreenshotTest : public DeviceTest {};

TEST_F(ScreenshotTest, MainWindowShowsLinesArcFillsAndText) {
  auto up = [](int window_y) { return HEIGHT - window_y; };
  // Lines: a red frame and a wide green diagonal.
  set_drawing_colour(1);
  std::int32_t fx[] = {10, 150, 150, 10, 10}, fy[] = {up(10), up(10), up(110), up(110), up(10)};
  draw_polyline(fx, fy, 4);
  set_drawing_colour(2);
  set_line_width(2);
  std::int32_t dx[] = {20, 140}, dy[] = {up(100), up(20)};
  draw_polyline(dx, dy, 1);
  set_line_width(0);
  // An arc: the upper half of a yellow circle.
  set_drawing_colour(5);
  draw_arc(240, 56, 50, 0.0f, 3.1415927f);
  // Filled areas: a blue square and a magenta triangle.
  set_drawing_colour(3);
  std::int32_t square[] = {20, 130, 90, 130, 90, 200, 20, 200};
  std::int32_t four = 4;
  fill_polygons(1, &four, square);
  set_drawing_colour(4);
  std::int32_t triangle[] = {110, 200, 180, 200, 145, 130};
  std::int32_t three = 3;
  fill_polygon(three, triangle);
  // Text.
  draw_text(200, 180, "CAD Vek", 1);

  QImage shot = graphics_device()->window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(WIDTH, HEIGHT));
  auto at = [&shot](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(80, 10), engine_colour(7));  // red frame, top side
  EXPECT_EQ(at(10, 60), engine_colour(7));  // left side
  EXPECT_EQ(at(80, 60), engine_colour(4));  // wide green diagonal through the middle
  EXPECT_EQ(at(290, 60), engine_colour(6));  // the arc's east end
  EXPECT_EQ(at(240, 10), engine_colour(6));  // its top
  EXPECT_EQ(at(240, 110), engine_colour(0));  // no lower half
  EXPECT_EQ(at(55, 170), engine_colour(3));  // blue square (3 pixels down)
  EXPECT_EQ(at(145, 185), engine_colour(2));  // magenta triangle (4 pixels down)
  int text_pixels = 0;
  for (int y = 160; y < 185; ++y)
    for (int x = 200; x < 300; ++x) text_pixels += at(x, y) == engine_colour(8) ? 1 : 0;
  EXPECT_GT(text_pixels, 30);

  std::filesystem::path folder = std::filesystem::path(testsupport::artifacts_dir());
  std::filesystem::create_directories(folder);
  std::filesystem::path file = folder / "main_window.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
