// The program's dialog class, the message dialog and start-up errors.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "engine/window/cursor.h"
#include "engine/window/window_services.h"
#include "shell/app/dialog_window.h"
#include "shell/app_settings.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Checks that a dialog's placement survives closing under its caption, that unusable placements
// are passed over, and that an open dialog suspends cursor tracking. It also covers the single
// message dialog and the start-up error texts. The placement tests write to and read from the
// settings, which the fixture empties before each of its tests so that no stored caption carries
// over.
class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
  }
};

TEST_F(DialogWindowTest, PlacementIsSavedAndRestoredByCaption) {
  {
    VekDialog dialog;
    dialog.setWindowTitle("Rectangle Definition");
    dialog.setGeometry(110, 120, 300, 200);
    dialog.show();
    // Moved again after showing, so the check below tells the geometry at closing from the one at
    // opening.
    dialog.setGeometry(130, 140, 310, 210);
    dialog.accept();
  }
  std::string stored = get_app_setting("Windows", "Rectangle Definition", "");
  // The placement is stored as hex text, two digits a byte: 88 digits for 44 bytes.
  EXPECT_EQ(QByteArray::fromHex(QByteArray::fromStdString(stored)).size(), 44);

  VekDialog again;
  again.setWindowTitle("Rectangle Definition");
  // Differs from the stored rectangle, so only a restore can produce the geometry expected after
  // show().
  again.setGeometry(0, 0, 100, 100);
  again.show();
  EXPECT_EQ(again.geometry(), QRect(130, 140, 310, 210));
  again.reject();

  VekDialog other;
  other.setWindowTitle("Stretch");
  other.setGeometry(5, 6, 150, 160);
  other.show();
  EXPECT_EQ(other.geometry(), QRect(5, 6, 150, 160));
  other.reject();
}

TEST_F(DialogWindowTest, EmptyCaptionIsNeverRepositioned) {
  VekDialog dialog;
  dialog.setGeometry(10, 20, 200, 100);
  dialog.show();
  dialog.accept();
  VekDialog again;
  again.setGeometry(50, 60, 120, 90);
  again.show();
  EXPECT_EQ(again.geometry(), QRect(50, 60, 120, 90));
  again.reject();
}

TEST_F(DialogWindowTest, DamagedPlacementIsIgnored) {
  QByteArray truncated = encode_placement({1, QRect(1, 2, 300, 200)}).left(30);
  // A negative width and height make a rectangle no window can take, though the record has its
  // full length.
  QByteArray inverted = encode_placement({1, QRect(400, 300, -100, -50)});
  QByteArray wrong_length = encode_placement({1, QRect(1, 2, 300, 200)});
  // Alters only the first byte; the record keeps its real size, so a check of the size alone would
  // let it through.
  wrong_length[0] = 40;
  for (const QByteArray& bad : {truncated, inverted, wrong_length, QByteArray("garbage")}) {
    // Overwrites the entry on each pass, so nothing left by the previous dialog affects the next
    // case.
    ASSERT_TRUE(put_app_setting("Windows", "Damaged", bad.toHex().toStdString()));
    VekDialog dialog;
    dialog.setWindowTitle("Damaged");
    dialog.setGeometry(7, 8, 120, 130);
    dialog.show();
    EXPECT_EQ(dialog.geometry(), QRect(7, 8, 120, 130));
    dialog.hide();
  }
  WindowPlacement p;
  // The negative x checks that coordinates keep their sign through the byte form.
  ASSERT_TRUE(decode_placement(encode_placement({3, QRect(-5, 10, 640, 480)}), p));
  EXPECT_EQ(p.show_command, 3);
  EXPECT_EQ(p.normal, QRect(-5, 10, 640, 480));
}

TEST_F(DialogWindowTest, OpenDialogGivesTheSystemCursorBack) {
  cursor_mode = -1;
  set_cursor_tracking(1);
  {
    VekDialog dialog;
    // Tracking stops on construction, before the dialog is shown.
    EXPECT_EQ(cursor_tracking, 0);
    dialog.show();
    dialog.accept();
    // Closing brings tracking back while the object still exists; the check after the block shows
    // that destruction leaves it on.
    EXPECT_EQ(cursor_tracking, 1);
  }
  EXPECT_EQ(cursor_tracking, 1);
  set_cursor_tracking(0);
}

TEST_F(DialogWindowTest, MessageDialogShowsItsTextAndASecondMessageReplacesIt) {
  QString first, second;
  // show_message_dialog() blocks in its own event loop, so the timer is set first and its code
  // runs while the box is open.
  QTimer::singleShot(0, [&] {
    QDialog* dialog = open_message_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "CAD Vek");
    first = dialog->findChild<QLabel*>("11401")->text();
    // A nested loop here would hang the test, since accept() comes only afterwards.
    show_message_dialog("Replaced");  // returns at once
    second = dialog->findChild<QLabel*>("11401")->text();
    dialog->accept();
  });
  show_message_dialog("First text");
  EXPECT_EQ(first, "First text");
  EXPECT_EQ(second, "Replaced");
  EXPECT_EQ(open_message_dialog(), nullptr);
}

TEST(StartupErrorTest, TextsTakeTheFileNameAsItStands) {
  EXPECT_EQ(startup_error_text(1, "/home/me/vudo.user"),
            "Cannot open vudo.user file\n\n/home/me/vudo.user\n\nCheck for access rights and locked objects.");
  EXPECT_EQ(startup_error_text(2, "ignored"), "Cannot open keys file!");
  // The percent signs must come out unchanged, so the name is not used as a format string.
  EXPECT_EQ(startup_error_text(5, "k%s%n"), "Cannot open keylog file\n\n k%s%n");
  // Of the 300 characters, 127 are kept after the heading.
  EXPECT_EQ(startup_error_text(4, std::string(300, 'a')).size(),
            std::string("Cannot open private pattern directory\n\n").size() + 127);
  // Codes with no message, 0 and 9 here, give an empty text.
  EXPECT_EQ(startup_error_text(0, "x"), "");
  EXPECT_EQ(startup_error_text(9, "x"), "");
  // The folders looked in for the data are a list, kept whole.
  const std::string folders = "  /opt/zovozi/share/zovozi\n  /opt/zovozi/bin/data" + std::string(200, 'x');
  EXPECT_EQ(startup_error_text(8, folders), "Cannot find the data folder (menus, help, fonts).\n\nLooked in:\n" +
                                                folders + "\n\nSet ZIVADUZ to the folder that holds them.");
}

}  // namespace
