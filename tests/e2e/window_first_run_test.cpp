// The program on a real X display: the first start in an empty home, as a
// new user meets it, driven with real X input and checked on screenshots.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::XProgram;
using testsupport::XSession;

// One X server for the whole program.
class WindowFirstRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new XSession(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static XSession* session_;
};
XSession* WindowFirstRun::session_ = nullptr;

TEST_F(WindowFirstRun, TheMainWindowAppearsOnTheDisplay) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, {});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window()) << program.output();
  const auto g = program.geometry();
  EXPECT_GT(g.width, 200);
  EXPECT_GT(g.height, 200);
  auto shot = session_->screenshot("WindowFirstRun", "01-main-window");
  ASSERT_TRUE(shot.valid());
  EXPECT_EQ(shot.image.width(), 1280);
  EXPECT_EQ(shot.image.height(), 1024);
}

}  // namespace
