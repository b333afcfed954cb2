// The shading module from the console: a sphere made through the Surfaces
// menu, smooth shading, a colour PostScript file (rendered by ghostscript)
// and an archive (read back here to the same model), the retrieve, and the
// rotation item's label; and a drawing without surfaces.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/shade/shade_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Open Drawing "surf"; Extended Geometry (main item 15, '%'), Surfaces (1),
// Sphere (8) keyed at (4, 4, 0), full, radius 2; back to the main menu.
const std::string SPHERE = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "1surf<\nn\n"
                           "%1\n8\n2\n4<4<]\ny\ny\n2<\n[\n[[[\n";
// Zoom/Depth/View Control (8), Shading Module (item 16, '^'): 3D Rendering
// (2), Create Smooth Shading (4), back; File Input/Output (1): Output As
// PostScript (3) "ball", Color (2); Archive A File (1) "ball"; Retrieve A
// File (2) "ball"; back; 3D Viewing (3), Pan/Zoom/Rotate (4), Set CLW
// Rotation (item 10, '0'); back twice; Exit (4); out of the group.
const std::string SHADING = "8^24[13ball<21ball<2ball<[340[[4[";

class ShadingSession : public ConsoleSessionFixture {};

TEST_F(ShadingSession, ASmoothSphereIsWrittenAsPostScriptAndAnArchiveThatReadsBack) {
  const auto r = run(SPHERE + SHADING + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Shading Module\n1.File Input/Output"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Archiving File"), std::string::npos);
  EXPECT_NE(r.out.find("Retrieving File"), std::string::npos);
  EXPECT_EQ(r.out.find("An Error Has Occurred"), std::string::npos);
  // The item reads CLW until picked, then CCLW.
  const std::size_t clw = r.out.find("10Set CLW Rotation");
  ASSERT_NE(clw, std::string::npos);
  EXPECT_NE(r.out.find("10Set CCLW Rotation", clw), std::string::npos);

  // The PostScript picture of the 640 x 480 view without a window.
  const fs::path ps = work() / "ball.pos";
  ASSERT_TRUE(fs::exists(ps)) << r.out;
  const std::string text = testsupport::read_file(ps);
  EXPECT_NE(text.find("\n468 351 scale\n640 480 8\n"), std::string::npos);
  EXPECT_NE(text.find("{ currentfile picstr readhexstring pop }\nfalse 3\ncolorimage\n"), std::string::npos);
  const fs::path png = work() / "ball.png";
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r20 -sOutputFile=" + png.string() + " " +
                         ps.string() + " > " + (work() / "gs.log").string() + " 2>&1";
  ASSERT_EQ(std::system(gs.c_str()), 0) << testsupport::read_file(work() / "gs.log");
  const QImage page(QString::fromStdString(png.string()));
  ASSERT_FALSE(page.isNull());
  // The picture's centre, 1 inch + 234 by 1 inch + 175.5 points from the
  // lower left, is on the lit sphere; near the picture's corner is the
  // background.
  const QRgb centre = page.pixel(85, page.height() - 69), corner = page.pixel(24, page.height() - 24);
  EXPECT_GT(qGray(centre), 60);
  EXPECT_LT(qGray(corner), 10);

  // The archive holds one white sphere of 11 x 21 points in smooth
  // shading; read back, it writes the same bytes.
  const std::string bytes = testsupport::read_file(work() / "ball.arc");
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ShadeState model;
  std::string error;
  ASSERT_TRUE(parse_shade_archive(span, model, error)) << error;
  ASSERT_EQ(model.objects.size(), 1u);
  EXPECT_EQ(model.objects[0].per_row * model.objects[0].rows, 11 * 21);
  EXPECT_EQ(model.objects[0].colour, (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(model.settings.display_mode, 4);
  const std::vector<std::uint8_t> again = shade_archive_bytes(model);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), span.begin(), span.end()));
}

TEST_F(ShadingSession, ADrawingWithoutSurfacesEndsTheModuleWithItsMessage) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1empty<\nn\n8^x[" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t at = r.out.find("No Surfaces In Model.\nPress Any Key To Continue");
  ASSERT_NE(at, std::string::npos) << r.out;
  // Back in the View Control menu, not in the module.
  EXPECT_NE(r.out.find("16Shading Module", at), std::string::npos);
  EXPECT_EQ(r.out.find("1.File Input/Output"), std::string::npos);
  EXPECT_TRUE(fs::exists(work() / "empty.dwg"));
}

}  // namespace
