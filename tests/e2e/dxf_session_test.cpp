// A DXF file read from the console: the drawing opened, Plot/Input/Output
// item 12 "DXF Interface", "Read A DXF File", the file named, the drawing
// saved; the drawing file read back holds the curves of the file on the
// levels of its two layers, and the summary lies beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Drawing Menu: Open Drawing "imp", not metric.
const std::string OPEN_IMP = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1imp<\nn\n";
// Plot/Input/Output (main menu item 7), item 12 (key '@') "DXF Interface",
// item 2 "Read A DXF File".
const std::string READ_DXF = "7@\n2\n";
using session_keys::LEAVE_OUTPUT_MENU;
using session_keys::SAVE_AND_QUIT;

class DxfSession : public ConsoleSessionFixture {
 protected:
  struct Found {
    std::int32_t type, level;
    std::vector<float> reals;
  };
  // The entities of the saved drawing `name`, in the order of the store.
  std::vector<Found> saved_entities(const std::string& name) {
    fs::copy_file(work() / (name + ".dwg"), dir_.path() / (name + ".dwg"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(load(name), RETRIEVE_LOADED) << retrieve_message();
    std::vector<Found> found;
    for (const std::int32_t id : ids()) {
      eu02(id);
      Found f{ENTHDR.entity_type, ENTHDR.level, {}};
      for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) f.reals.push_back(real_of(id, k));
      found.push_back(f);
    }
    return found;
  }
};

// Whether two reals agree to 7 significant digits.
::testing::AssertionResult same7(float got, float want) {
  const float scale = std::max(1.0f, std::fabs(want));
  if (std::fabs(got - want) <= 5e-7f * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << want;
}

TEST_F(DxfSession, LinesCirclesArcsAndAnEllipseOnTwoLayersAreSavedWithTheDrawing) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "dxf" / "shapes_r2000.dxf", work() / "shapes.dxf");
  const auto r = run(OPEN_IMP + READ_DXF + "shapes<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In File Name"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work() / "dxf_translator_summary"));
  EXPECT_EQ(testsupport::read_file(work() / "shapes.dxf.lay"), "0\n 0\nWALLS\n 1\n");

  const std::vector<Found> all = saved_entities("imp");
  // Type, level and data of each curve of the file, in the file's order.
  const std::vector<Found> want = {
      {TYPE_LINE, 0, {0, 1, 0, 0, 0, 10, 0, 0}},
      {TYPE_LINE, 1, {0, 1, 10, 0, 0, 10, 5, 0}},
      {TYPE_ARC, 0, {0, 6.2831855f, 1, 2, 3, 4}},
      {TYPE_ARC, 1, {350 * 0.017453292f, 370 * 0.017453292f, 5, 5, 0, 2}},
      {TYPE_CONIC, 1, {0, 3.1415927f, 0, 0, 2, 0, -2, 0, 0, 2, 1, 1, 0}},
  };
  std::vector<Found> curves;
  for (const Found& f : all)
    if (f.type == TYPE_LINE || f.type == TYPE_ARC || f.type == TYPE_CONIC) curves.push_back(f);
  ASSERT_EQ(curves.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(curves[k].type, want[k].type) << "entity " << k;
    EXPECT_EQ(curves[k].level, want[k].level) << "entity " << k;
    ASSERT_EQ(curves[k].reals.size(), want[k].reals.size()) << "entity " << k;
    for (std::size_t w = 0; w < want[k].reals.size(); ++w)
      EXPECT_TRUE(same7(curves[k].reals[w], want[k].reals[w])) << "entity " << k << " word " << w;
  }
}

TEST_F(DxfSession, AFileThatCannotBeReadLeavesTheDrawingAsItWas) {
  testsupport::write_file(work() / "bad.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\nabc\n");
  const auto r = run(OPEN_IMP + READ_DXF + "bad<\n<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Error In Reading DXF Line"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work() / "bad.dxf.lay"));
  EXPECT_EQ(testsupport::read_file(work() / "dxf_translator_summary"), " ERROR IN READING LINE: 8\n");
  for (const Found& f : saved_entities("imp")) EXPECT_TRUE(f.type != TYPE_POINT) << "no point was made";
}

}  // namespace
