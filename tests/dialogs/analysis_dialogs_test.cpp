// The geometric analysis dialogs: the texts of the results, each value in
// its field in the order of the results, the reference origin as a user
// fills it in or cancels it, and the 3-D definition's refusals.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstring>
#include <numeric>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/analysis_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// SetUp copies the whole CMDSTA block and TearDown puts it back, so the three decimals set here do
// not leak into other tests. The application must exist before a dialog is built, since Qt widgets
// cannot be made without one.
class AnalysisDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    saved_ = CMDSTA;
    CMDSTA.display_precision = 3;
  }
  void TearDown() override { CMDSTA = saved_; }
  CmdstaBlock saved_{};
};

// A missing or wrong control is recorded as a failure and read as an empty text, so the loops over
// the fields go on and report each bad id instead of dereferencing null.
std::string label_text(QWidget& d, int id) {
  auto* l = qobject_cast<QLabel*>(dialog_control(&d, id));
  EXPECT_NE(l, nullptr) << id;
  return l ? l->text().toStdString() : std::string();
}

TEST_F(AnalysisDialogs, TheCentreOfGravityIsOneLineOfTwoValues) {
  EXPECT_EQ(centre_of_gravity_text(2.5f, -1.25f, 3), "X  =  2.500,    Y  =  -1.250");
  EXPECT_EQ(centre_of_gravity_text(0.5f, 0.5f, 2), "X  =  0.50,    Y  =  0.50");
}

TEST_F(AnalysisDialogs, The2DResultsShowThirteenValuesInTheirFields) {
  std::array<float, 13> v{};
  // Element k holds k + 1, so a text tells which element reached the field: v[4] is 5 and belongs
  // in 3805. No text is expected in 3804, because the fourth value is the Y part of 3803.
  std::iota(v.begin(), v.end(), 1.0f);
  // Value k goes to its field; the centre of gravity (3, 4) is one line and
  // the product of inertia (13) is the first-moments row's polar column.
  const std::pair<int, const char*> expected[] = {
      {3801, "1.000"},  {3802, "2.000"},  {3803, "X  =  3.000,    Y  =  4.000"},
      {3805, "5.000"},  {3806, "6.000"},  {3807, "7.000"},
      {3808, "8.000"},  {3809, "9.000"},  {3810, "10.000"},
      {3811, "11.000"}, {3812, "12.000"}, {3813, "13.000"},
  };
  DialogAnswer answer([&](QWidget& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "2-D Analysis Results");
    for (const auto& [id, text] : expected) EXPECT_EQ(label_text(d, id), text) << id;
    d.grab().save(QString::fromStdString(testsupport::artifacts_dir() + "/analysis_2d_results.png"));
    click(d, 2);
  });
  EXPECT_EQ(show_2d_analysis_results(v, 3), 0);
}

TEST_F(AnalysisDialogs, The3DResultsShowEighteenValuesInFields4001To4018) {
  std::array<float, 18> v{};
  std::iota(v.begin(), v.end(), 1.0f);
  DialogAnswer answer([&](QWidget& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Analysis 3-D Results");
    // The fields run without a gap: k = 17 reads field 4018 and expects "18.000".
    for (int k = 0; k < 18; ++k) EXPECT_EQ(label_text(d, 4001 + k), std::to_string(k + 1) + ".000") << 4001 + k;
    d.grab().save(QString::fromStdString(testsupport::artifacts_dir() + "/analysis_3d_results.png"));
    click(d, 1);
  });
  EXPECT_EQ(show_3d_analysis_results(v, 3), 1);
}

TEST_F(AnalysisDialogs, CancelOfTheReferenceOriginChangesNothing) {
  ReferenceOrigin origin{0.01f, 0.02f, 7, 8};
  // The copy is compared byte for byte after Cancel, so a write to any part of the block is
  // noticed, not just to the coordinates.
  const ConrealBlock before = CONREAL;
  DialogAnswer answer([&](QWidget& d) {
    EXPECT_EQ(real_in(d, 3907), 0.01f);
    EXPECT_EQ(real_in(d, 3908), 0.02f);
    // X and Y are off until Key In Coordinates is chosen.
    EXPECT_FALSE(dialog_control(&d, 3905)->isEnabled());
    // The edits differ from the caller's values (5 against 7, 0.5 against 0.01), so a dialog that
    // stored them while they were typed would fail the checks after Cancel.
    click(d, 3902);
    type_into(d, 3905, "5");
    type_into(d, 3907, "0.5");
    d.grab().save(QString::fromStdString(testsupport::artifacts_dir() + "/analysis_reference_origin.png"));
    click(d, 2);
  });
  EXPECT_EQ(run_reference_origin_dialog(origin), 0);
  EXPECT_EQ(origin.in_tol, 0.01f);
  EXPECT_EQ(origin.x, 7.0f);
  EXPECT_EQ(std::memcmp(&before, &CONREAL, sizeof before), 0);
}

TEST_F(AnalysisDialogs, KeyedCoordinatesAndNegativeTolerancesAreTaken) {
  ReferenceOrigin origin{0.01f, 0.01f, 0, 0};
  DialogAnswer answer([&](QWidget& d) {
    click(d, 3902);
    type_into(d, 3905, "5");
    type_into(d, 3906, "-2");
    type_into(d, 3907, "-0.5");
    click(d, 1);
  });
  // With Key In Coordinates chosen, OK answers 2, where Cancel answers 0. The tolerance keeps its
  // minus sign: -0.5 is neither clamped nor made positive.
  EXPECT_EQ(run_reference_origin_dialog(origin), 2);
  EXPECT_EQ(origin.x, 5.0f);
  EXPECT_EQ(origin.y, -2.0f);
  EXPECT_EQ(origin.in_tol, -0.5f);
}

TEST_F(AnalysisDialogs, ARotationLeavesTheDepthsAndADensityOfZeroIsRefused) {
  SolidDefinition d3{5, 6, 1};
  DialogAnswer answer([&](QWidget& d) {
    // The depth field opens at -1 although the caller passed 5. The 5 and 6 found unchanged at the
    // end therefore show that a rotation does not write the depth fields back.
    EXPECT_EQ(real_in(d, 4104), -1.0f);
    click(d, 4103);
    EXPECT_FALSE(dialog_control(&d, 4104)->isEnabled());
    type_into(d, 4106, "0");
    click(d, 1);
    // Refused: the dialog is still open; a density above 0 goes.
    EXPECT_TRUE(d.isVisible());
    type_into(d, 4106, "2.5");
    click(d, 1);
  });
  EXPECT_EQ(run_3d_geometry_dialog(d3), 3);
  EXPECT_EQ(d3.initial_z, 5.0f);
  EXPECT_EQ(d3.final_z, 6.0f);
  EXPECT_EQ(d3.density, 2.5f);
}

}  // namespace
