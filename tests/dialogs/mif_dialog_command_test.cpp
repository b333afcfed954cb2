// The MIF command in dialog mode: the "FrameMaker Output" dialog answered
// through Qt gives the file, the paper, the scale, the offsets and the
// origin, and the command writes the file without another question.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>
#include <string>

#include "engine/exec/block_icntl.h"
#include "exchange/other/mif/mif_writer.h"
#include "shell/app/dialog_controls.h"
#include "tests/output/output_command_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/mif_decoder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t MIF_LINK = 118;

class MifDialogCommand : public OutputCommandTest {
 protected:
  void SetUp() override {
    OutputCommandTest::SetUp();
    ensure_application();
    kept_ = ICNTL;
    ICNTL.dialog_mode = 1;
    VIEWST.view_count = 1;
  }
  void TearDown() override {
    ICNTL = kept_;
    OutputCommandTest::TearDown();
  }
  IcntlBlock kept_{};
};

void click(QWidget& dialog, int id) { static_cast<QAbstractButton*>(dialog_control(&dialog, id))->click(); }

TEST_F(MifDialogCommand, TheDialogsAnswersPlaceTheDrawingOnThePaper) {
  const std::string path = (work() / "framed.mif").string();
  {
    // Paper 8 x 10, scale 0.5, offsets (1, 2), origin keyed at view (4, 2).
    DialogAnswer answer([&path](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "FrameMaker Output");
      set_field_text(&w, 913, path);
      set_field_text(&w, 901, "8");
      set_field_text(&w, 902, "10");
      set_field_text(&w, 903, "0.5");
      set_field_text(&w, 904, "1");
      set_field_text(&w, 905, "2");
      click(w, 907);
      set_field_text(&w, 910, "4");
      set_field_text(&w, 911, "2");
      click(w, 1);
    });
    ASSERT_NO_FATAL_FAILURE(run(MIF_LINK, 0, ""));
  }
  EXPECT_TRUE(ended());
  EXPECT_EQ(console().find("Frame Wid."), std::string::npos) << "no form after the dialog";
  const std::string text = testsupport::read_file(path);
  const testsupport::MifDocument d = testsupport::decode_mif(text);
  ASSERT_EQ(d.error, "") << text;
  // The pass draws view (0, 0) to (10, 5); the origin (4, 2) lands at the
  // offsets: paper x = 0.5 (x - 4) + 1 and y = 10 - (0.5 (y - 2) + 2).
  ASSERT_EQ(d.paths.size(), 1u) << text;
  ASSERT_EQ(d.paths[0].points.size(), 2u);
  EXPECT_NEAR(d.paths[0].points[0].x, 0.0, 1e-3) << "-1 is cut to the paper's edge";
  EXPECT_NEAR(d.paths[0].points[0].y, 9.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].x, 4.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].y, 6.5, 1e-3);
  EXPECT_EQ(SYSMOD.device, 0);
}

TEST_F(MifDialogCommand, CancelWritesNothing) {
  {
    DialogAnswer answer([](QWidget& w) { click(w, 2); });
    ASSERT_NO_FATAL_FAILURE(run(MIF_LINK, 0, ""));
  }
  EXPECT_TRUE(ended());
  EXPECT_EQ(pass_log().views.size(), 0u);
  EXPECT_TRUE(fs::is_empty(work()));
}

}  // namespace
