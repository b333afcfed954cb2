// The add-on in the window: the title after the current drawing is named,
// and the program's own Yes/No box and save chooser as a user answers them.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "addon/addon_dialogs.h"
#include "addon/addon_state.h"
#include "addon/zov_choosers.h"
#include "engine/files/drawing_names.h"
#include "engine/store/saved_state.h"
#include "shell/device/graphics_device.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

class AddonWindowTest : public DeviceTest {};

TEST_F(AddonWindowTest, LongDrawingNameIsCutInEveryFieldAndTitlesTheWindow) {
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
  ASSERT_EQ(name.size(), 50u);
  VIEWST.sheet_number = 3;
  set_current_drawing_name(name);
  EXPECT_EQ(std::string(VIEWST.drawing_name, 28), name.substr(0, 28));
  EXPECT_EQ(VIEWST.sheet_number, 0);
  EXPECT_EQ(std::string(DRAWING_FILE_NAME, 39), name.substr(0, 39));
  EXPECT_EQ(DRAWING_FILE_NAME[39], '\0');
  EXPECT_EQ(graphics_device()->window->windowTitle().toStdString(),
            name.substr(0, 28) + " -- CAD Vek Design and Drafting Software - Version 4.1");
}

TEST_F(AddonWindowTest, YesNoBoxShowsCaptionAndTextAndGivesTheAnswer) {
  for (const bool yes : {true, false}) {
    DialogAnswer answer([yes](QWidget& w) {
      auto* box = qobject_cast<QMessageBox*>(&w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Zov File Save");
      EXPECT_EQ(box->text(), "Save Zov File?");
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(addon_yes_no_box("Zov File Save", "Save Zov File?"), yes);
  }
}

TEST_F(AddonWindowTest, SaveChooserOpensInItsFolderAndAddsTheZovExtension) {
  testsupport::TempDir dir;
  DialogAnswer answer([&dir](QWidget& w) {
    auto* chooser = qobject_cast<QFileDialog*>(&w);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->directory().absolutePath().toStdString(), dir.str());
    EXPECT_EQ(chooser->nameFilters().front(), "Zov Files (*.zov)");
    chooser->selectFile("abc");
    QMetaObject::invokeMethod(chooser, "accept");
  });
  char path[255] = "";
  EXPECT_EQ(choose_zov_file_to_save("*.zov", dir.str(), path), 1);
  EXPECT_EQ(std::string(path), dir.str() + "/abc.zov");
}

}  // namespace
