// The shaded image in the graphics area of the engine's window (Qt's
// offscreen platform): a smooth sphere blitted into the viewport, kept as a
// picture among the test artifacts, and the viewport written as an 8-bit
// bitmap file while it is shown.
#include <gtest/gtest.h>

#include <QImageReader>
#include <cmath>

#include "engine/window/drawing_modes.h"
#include "engine/window/view_bitmaps.h"
#include "shell/shade/shade_state.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

class ShadeWindowTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    saved_viewport_ = viewport_rect;
    viewport_rect = ClipRect{20, 10, 200, 150};
    free_shade_buffers();
  }
  void TearDown() override {
    free_shade_buffers();
    viewport_rect = saved_viewport_;
    DeviceTest::TearDown();
  }
  // A unit sphere of 30 x 30 points in white.
  static ShadeObject sphere() {
    ShadeObject o;
    o.colour = {255, 255, 255};
    o.per_row = 30;
    o.rows = 30;
    for (int j = 0; j < o.rows; ++j)
      for (int i = 0; i < o.per_row; ++i) {
        const double v = 3.14159265 * j / 29, u = 2 * 3.14159265 * i / 29;
        const float p[3] = {static_cast<float>(std::sin(v) * std::cos(u)),
                            static_cast<float>(std::sin(v) * std::sin(u)), static_cast<float>(std::cos(v))};
        o.points.insert(o.points.end(), p, p + 3);
        o.normals.insert(o.normals.end(), p, p + 3);
      }
    return o;
  }
  ClipRect saved_viewport_{};
  testsupport::TempDir dir_;
};

TEST_F(ShadeWindowTest, TheSmoothSphereShowsInTheViewportOnTheBackground) {
  shade_state().objects = {sphere()};
  ASSERT_EQ(prepare_shade_palette(), 1);
  ASSERT_EQ(setup_shade_view(), 1);
  ASSERT_EQ(render_smooth(), 1);
  canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/shaded_sphere_window.png"));
  // The sphere's centre is the viewport's; the sphere spans 0.7 x 150
  // pixels, so the viewport's corners show the background.
  const std::uint32_t centre = pixel(20 + 100, 10 + 75), corner = pixel(22, 12);
  EXPECT_EQ(corner, engine_colour(0));
  EXPECT_NE(centre, engine_colour(0));
  EXPECT_GT(qGray(static_cast<QRgb>(centre)), 40);
  // Outside the viewport the window is untouched.
  EXPECT_EQ(pixel(10, 5), engine_colour(0));

  const std::string file = (dir_.path() / "view.bmp").string();
  ASSERT_TRUE(write_view_bitmap(1, file));
  const std::string bytes = testsupport::read_file(file);
  ASSERT_GT(bytes.size(), 1078u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8, 1078);
  EXPECT_EQ(bytes[28], 8);  // bits a pixel
  QImageReader reader(QString::fromStdString(file));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(image.size(), QSize(200, 150));
  EXPECT_EQ(image.pixel(100, 75) & 0xFFFFFF, centre);
  EXPECT_FALSE(write_view_bitmap(1, (dir_.path() / "no" / "such.bmp").string()));
}

}  // namespace
