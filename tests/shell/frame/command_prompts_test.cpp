// The prompt strings of the frame's commands: the status bar's text and the
// tool tip of every menu item, tool-bar button and bar control.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <cstdint>
#include <string>

#include "engine/window/prompt_window.h"
#include "shell/frame/command_prompts.h"
#include "tests/shell/frame/frame_fixture.h"

namespace {

struct PromptCase {
  std::int32_t id;
  const char* status;
  const char* tip;
};

// Worked from the frame's string table: status text, then tool tip.
constexpr PromptCase CASES[] = {
    {1701, "Change the current pen number", "Pen"},
    {1711, "Double/Half the current zoom factor", "Zoom"},
    {1727, "Current layer name", "Layer"},
    {12299, "Create a new drawing", "New"},
    {12300, "Open an old drawing", "Open"},
    {12301, "Quit the program", ""},
    {12305, "Turn grid on/off - Choose Tools->Options->Grid to configure", "Grid"},
    {16432, "Define a point by crosshair position", ""},
    {16463, "Chamfer a corner", "Chamfer"},
    {16570, "Trim/extend one end of an entity to a boundary", "Trim one end"},
    {16744, "Output Acrobat PDF", ""},
    {16861, "Size to fit screen", "Auto max-min"},
    {16921, "Undo last action", "Undo"},
    {16945, "Delete duplicates", ""},
    {57345, "Ready", ""},
    {57669, "Display help for buttons, menus and windows", "Help"},
    // Ids without a string show nothing.
    {16403, "", ""},
    {16946, "", ""},
    {-1, "", ""},
};

TEST(CommandPrompts, StatusTextAndToolTipAreThePartsAroundTheLineBreak) {
  for (const PromptCase& c : CASES) {
    EXPECT_EQ(command_status_text(c.id), c.status) << c.id;
    EXPECT_EQ(command_tip_text(c.id), c.tip) << c.id;
  }
}

class FramePrompts : public ::testing::Test {
 protected:
  void SetUp() override { open_test_frame(); }
  void TearDown() override { close_test_frame(); }
};

// Every action of the frame that carries a command id with a string: its
// status tip is the text before the line break and its tool tip the text
// after it; the table's cases are checked by their own words.
TEST_F(FramePrompts, EveryCommandOfTheMenusAndToolBarsShowsItsPrompt) {
  int with_prompt = 0;
  bool seen_open = false, seen_chamfer = false;
  for (const QAction* a : the_frame->findChildren<QAction*>()) {
    bool numbered = false;
    const int id = a->data().toInt(&numbered);
    if (!numbered || id == 0 || command_status_text(id).empty()) continue;
    ++with_prompt;
    EXPECT_EQ(a->statusTip().toStdString(), std::string(command_status_text(id))) << id;
    if (!command_tip_text(id).empty()) {
      EXPECT_EQ(a->toolTip().toStdString(), std::string(command_tip_text(id))) << id;
    }
    for (const PromptCase& c : CASES) {
      if (c.id != id) continue;
      EXPECT_EQ(a->statusTip().toStdString(), c.status) << id;
      if (*c.tip != 0) {
        EXPECT_EQ(a->toolTip().toStdString(), c.tip) << id;
      }
    }
    seen_open = seen_open || id == 12300;
    seen_chamfer = seen_chamfer || id == 16463;
  }
  EXPECT_TRUE(seen_open);
  EXPECT_TRUE(seen_chamfer);
  // The menus and bars hold well over a hundred commands with a prompt.
  EXPECT_GT(with_prompt, 100);
}

TEST_F(FramePrompts, TheBarControlsShowTheirPromptsAndAHoveredItemWritesTheStatusBar) {
  const QWidget* pen = the_frame->findChild<QWidget*>("1701");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->statusTip().toStdString(), "Change the current pen number");
  EXPECT_EQ(pen->toolTip().toStdString(), "Pen");
  const QWidget* layer_name = the_frame->findChild<QWidget*>("1727");
  ASSERT_NE(layer_name, nullptr);
  EXPECT_EQ(layer_name->toolTip().toStdString(), "Layer");

  QAction* open = nullptr;
  for (QAction* a : the_frame->findChildren<QAction*>())
    if (a->data().toInt() == 12300) open = a;
  ASSERT_NE(open, nullptr);
  // The prompt of the moment stays in its pane; the tip shows in the hint
  // pane while the pointer rests, and the hint comes back after it.
  set_status_text(0, "Main Menu");
  set_status_text(1, "Select your next operation");
  open->showStatusText(the_frame.data());
  EXPECT_EQ(the_frame->statusBar()->currentMessage().toStdString(), "");
  EXPECT_EQ(the_frame->status_pane(0)->text().toStdString(), "Main Menu");
  EXPECT_EQ(the_frame->status_pane(1)->text().toStdString(), "Open an old drawing");
  QStatusTipEvent left{QString()};
  QCoreApplication::sendEvent(the_frame.data(), &left);
  EXPECT_EQ(the_frame->status_pane(0)->text().toStdString(), "Main Menu");
  EXPECT_EQ(the_frame->status_pane(1)->text().toStdString(), "Select your next operation");
  set_status_text(0, "");
  set_status_text(1, "");
}

// File > Print Setup on a machine without a printer says so, where the
// result of a command is said.
TEST_F(FramePrompts, PrintSetupWithoutAPrinterSaysNoneIsConfigured) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is configured here";
  the_frame->on_command(CMD_PRINT_SETUP);
  EXPECT_EQ(the_frame->statusBar()->currentMessage().toStdString(), "No Printer Is Configured");
}

}  // namespace
