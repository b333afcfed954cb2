// The bulk-data command and the STL import in dialog mode, answered as a
// user does: the Bulk Data Output dialog (its name from the frame's Export
// chooser), the bulk-data input that takes the Import chooser's path, and
// the open choosers both show when no such path is there.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/window/plot_printing.h"
#include "exchange/other/stl/stl_import.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/output/output_command_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t BULK_LINK = 199;
constexpr std::int32_t OUTPUT_MENU_LINK = 138;
constexpr std::int32_t READ_STL_ITEM = 16;
constexpr std::int32_t DIALOG_OK = 1;
constexpr std::int32_t F12_5 = 7607;

// Puts `path` into an open chooser and accepts it.
void choose(QWidget& w, const std::string& path) {
  auto* d = qobject_cast<QFileDialog*>(&w);
  ASSERT_NE(d, nullptr) << "the modal window is no file dialog";
  d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
  auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  buttons->button(QDialogButtonBox::Open)->click();
}

class ExchangeDialogMode : public OutputCommandTest {
 protected:
  void SetUp() override {
    ensure_application();
    OutputCommandTest::SetUp();
    ICNTL.dialog_mode = 1;
    chosen_file_path.clear();
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    chosen_file_path.clear();
    OutputCommandTest::TearDown();
  }
  std::string in_work(const char* name) const { return (work() / name).string(); }
  void write_file(const char* name, const std::string& text) {
    std::ofstream out(work() / name);
    out << text;
  }
};

TEST_F(ExchangeDialogMode, TheBulkDataOutputDialogNamesTheFileAndGivesTheFormat) {
  line(0, 0, 1, 2);
  chosen_file_path = in_work("exported.blk");
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Bulk Data Output");
      click(d, F12_5);
      click(d, DIALOG_OK);
    });
    ASSERT_NO_FATAL_FAILURE(run(BULK_LINK, 2, ""));
  }
  EXPECT_TRUE(ended());
  const std::vector<std::string> r = testsupport::read_lines(work() / "exported.blk");
  ASSERT_EQ(r.size(), 2u) << console();
  EXPECT_EQ(r[1], "   2     0.00000     0.00000     0.00000     1.00000     2.00000     0.00000");
}

TEST_F(ExchangeDialogMode, BulkDataInputTakesTheImportedPathOnceAndOtherwiseAsks) {
  write_file("in.blk", "   1       1.000       2.000       3.000\n");
  chosen_file_path = in_work("in.blk");
  ASSERT_NO_FATAL_FAILURE(run(BULK_LINK, 1, ""));
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 1u) << console();
  EXPECT_TRUE(chosen_file_path.empty()) << "taken once";
  // Now nothing chosen: the open chooser asks.
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Enter Bulk Data File Name");
      choose(w, in_work("in.blk"));
    });
    ASSERT_NO_FATAL_FAILURE(run(BULK_LINK, 1, ""));
  }
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 2u) << console();
  // A path of another kind is no bulk-data file: the chooser asks, and its
  // Cancel reads nothing.
  chosen_file_path = in_work("plan.dxf");
  {
    DialogAnswer answer([](QWidget& w) { qobject_cast<QDialog*>(&w)->reject(); });
    ASSERT_NO_FATAL_FAILURE(run(BULK_LINK, 1, ""));
  }
  EXPECT_TRUE(ended());
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 2u);
}

TEST_F(ExchangeDialogMode, ReadStlFileAsksWithItsOwnChooser) {
  write_file("part.stl",
             "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
             "endfacet\nendsolid p\n");
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "STL File Input");
      EXPECT_EQ(qobject_cast<QFileDialog*>(&w)->nameFilters(), QStringList{"STL Files (*.stl)"});
      choose(w, in_work("part.stl"));
    });
    ASSERT_NO_FATAL_FAILURE(run(OUTPUT_MENU_LINK, READ_STL_ITEM, ""));
  }
  EXPECT_EQ(entities_of(STL_FACET_TYPE).size(), 1u) << console();
  // The Import chooser's STL path is taken as it stands.
  chosen_file_path = in_work("part.stl");
  ASSERT_NO_FATAL_FAILURE(run(OUTPUT_MENU_LINK, READ_STL_ITEM, ""));
  EXPECT_EQ(entities_of(STL_FACET_TYPE).size(), 2u) << console();
}

}  // namespace
