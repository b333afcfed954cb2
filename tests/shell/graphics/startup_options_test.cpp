// The start-up options dialog and its answer file.
#include <QLineEdit>
#include <QRadioButton>

#include "engine/window/window_services.h"
#include "shell/app/startup_answers.h"
#include "shell/app/startup_options_dialog.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// The answers are positional, one per line, so a choice can change how many lines follow. The
// default gives 7 lines. Recording 5 adds the playback count and the keylog name, and display 1
// adds two more lines, making 11.
TEST(StartupAnswersTest, LinesFollowTheChoices) {
  StartupAnswers a;
  EXPECT_EQ(startup_answers_text(a), "vudo.me\nme\n1\n3\n2\n1\n2\n");

  a.display = 1;
  a.menu_font = 2;
  a.recording = 5;
  a.playbacks = " 12 ";
  a.keylog_file = "session";
  EXPECT_EQ(startup_answers_text(a), "vudo.me\nme\n1\n1\n1\n2\n5\n12\nsession\n2\n2\n");

  // Recording 2 writes the keylog name but no playback count, though playbacks is still set.
  // Display 5 adds one line where display 1 added two, so 9 lines remain.
  a.display = 5;
  a.recording = 2;
  EXPECT_EQ(startup_answers_text(a), "vudo.me\nme\n1\n5\n1\n2\n2\nsession\n2\n");

  a.recording = 5;
  // A count that is not a number is written as 0, which keeps the lines after it in place.
  a.playbacks = "many";
  EXPECT_NE(startup_answers_text(a).find("\n5\n0\nsession\n"), std::string::npos);
}

TEST(StartupAnswersTest, TypedTextsStayOnTheirLines) {
  StartupAnswers a;
  a.user_name = "averyveryverylongusername";
  // The directory is cut at its first line break; otherwise the 5 would land on a line of its own
  // and shift every later answer. The 25-character name is cut to 19 after its prefix.
  a.pattern_directory = "patterns\n5\n";
  std::string text = startup_answers_text(a);
  const std::string cut = "vudo." + a.user_name.substr(0, 19);
  EXPECT_EQ(text, cut + "\npatterns\n1\n3\n2\n1\n2\n");
}

TEST(StartupAnswersTest, WrittenToTheRunsAnswerFile) {
  ensure_application();
  StartupAnswers answers;
  answers.user_name = "bob";
  EXPECT_TRUE(write_startup_answers(answers));
  std::string file = startup_answers_file();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(testsupport::read_file(file), "vudo.bob\nme\n1\n3\n2\n1\n2\n");
}

TEST(StartupOptionsDialogTest, ChoicesEnableTheirFields) {
  ensure_application();
  StartupOptionsDialog dialog;
  // Widgets are looked up by object name, which is a number kept as text.
  auto radio = [&](const char* id) { return dialog.findChild<QRadioButton*>(id); };
  auto edit = [&](const char* id) { return dialog.findChild<QLineEdit*>(id); };
  EXPECT_EQ(dialog.windowTitle(), "CAD Vek Options");
  EXPECT_TRUE(radio("11607")->isChecked());
  EXPECT_FALSE(radio("11622")->isEnabled());
  EXPECT_FALSE(edit("11619")->isEnabled());
  EXPECT_FALSE(edit("11620")->isEnabled());

  radio("11609")->click();  // Windows Interface
  EXPECT_TRUE(radio("11622")->isEnabled());
  // Qt ignores click() on a disabled button, so 11609 has to be chosen first.
  radio("11622")->click();
  radio("11608")->click();  // Menu-Mouse Selection - Reverse Video
  EXPECT_FALSE(radio("11622")->isEnabled());
  // Disabling 11622 also moves the check to 11621, which is why menu_font is 1 below.
  EXPECT_TRUE(radio("11621")->isChecked());

  radio("11615")->click();  // Record
  EXPECT_TRUE(edit("11619")->isEnabled());
  EXPECT_FALSE(edit("11620")->isEnabled());
  radio("11618")->click();  // Trade Show Playback
  EXPECT_TRUE(edit("11620")->isEnabled());
  radio("11614")->click();
  EXPECT_FALSE(edit("11619")->isEnabled());

  edit("11601")->setText("alice");
  StartupAnswers a = dialog.answers();
  EXPECT_EQ(a.user_name, "alice");
  EXPECT_EQ(a.display, 4);
  EXPECT_EQ(a.menu_font, 1);
  EXPECT_EQ(a.mouse_buttons, 2);
  EXPECT_EQ(a.menu_colour, 2);
}

}  // namespace
