// The dialog style's option panel: a menu question asked once a drawing is
// shown lists its options over the graphics area, a row clicked answers it
// with that row's option, and the panel goes when the question is answered;
// the Drawing Menu, asked before a drawing fills the area, needs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/main_window.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class OptionPanel : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CMDSTA = CmdstaBlock{};
    MACSTA = MacstaBlock{};
    EVTREC = EvtrecBlock{};
    clear_window_events();
    ICNTL.no_display = 0;
    ICNTL.dialog_mode = 1;
    CMDSTA.menu_list_mode = 1;
    CMDSTA.link = LINK_OPERATIONS_MENU;  // a drawing is shown
    kept_layout_ = prompt_layout();
    prompt_layout().text_width = 36;  // questions are cut to the area's width
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    prompt_layout() = kept_layout_;
    DeviceTest::TearDown();
  }
  PromptLayout kept_layout_;

  // The panel's label that shows `text`, or null.
  static QLabel* label(const std::string& text) {
    for (QWidget* top : QApplication::topLevelWidgets())
      for (QLabel* l : top->findChildren<QLabel*>())
        if (l->isVisible() && l->text().toStdString() == text) return l;
    return nullptr;
  }
};

TEST_F(OptionPanel, ARowClickedAnswersTheQuestionAndThePanelGoesWithIt) {
  Prompt36 prompt("Color Format");
  OptionList<80> list(2, "Black And White*Color*");
  std::vector<OptionPanelRow> rows;
  bool heading_shown = false;
  QTimer::singleShot(0, [&] {
    rows = option_panel_rows();
    heading_shown = label("Color Format") != nullptr;
    QLabel* second = label("2.Color");
    if (second == nullptr) {
      post_window_event(']', 0, 0);  // ends the question rather than waiting for ever
      return;
    }
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(second, &press);
  });
  ig02(prompt, list);

  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "1.Black And White");
  EXPECT_EQ(rows[0].key, '1');
  EXPECT_EQ(rows[1].text, "2.Color");
  EXPECT_EQ(rows[1].key, '2');
  EXPECT_TRUE(heading_shown);
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_TRUE(option_panel_rows().empty());
  EXPECT_EQ(label("2.Color"), nullptr);
}

TEST_F(OptionPanel, TheDrawingMenuListsItsOptionsInTheAreaWithoutAPanel) {
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;  // no drawing shown yet
  Prompt36 prompt("Drawing Menu");
  OptionList<80> list(2, "Open Drawing*Quit*");
  std::vector<OptionPanelRow> rows{{"not read", 0}};
  QTimer::singleShot(0, [&] {
    rows = option_panel_rows();
    post_window_event('1', 0, 0);
  });
  ig02(prompt, list);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(CMDSTA.reply, 1);
}

}  // namespace
