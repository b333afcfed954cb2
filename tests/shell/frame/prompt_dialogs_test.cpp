// The engine's questions as dialogs: list box, forms, number list, yes/no
// and warning boxes, each answered by the test through Qt, and the engine's
// own question routines reaching them in dialog mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/modals/drafting_modals.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/text/font_table.h"
#include "engine/window/prompt_dialogs.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Opens each question dialog for real and answers it from inside. A test sets up a DialogAnswer
// with a callback, then makes the call that opens the dialog; the callback finds controls by
// number, types or clicks, and the call returns once the dialog is answered. Answers are checked
// in the return value, the output arrays and the reply and key_status of CMDSTA, a global block
// the fixture resets before each test. The later tests go through the engine's own question
// routines, which reach the same dialogs because the fixture turns dialog mode on. A control that
// is not found throws, so a wrong number ends the test with a message instead of a null access.
template <typename W = QWidget>
W& child(QWidget& dialog, int id) {
  W* w = dialog.findChild<W*>(QString::number(id));
  if (!w) throw std::runtime_error("no control " + std::to_string(id));
  return *w;
}

void click(QWidget& dialog, int id) { child<QPushButton>(dialog, id).click(); }

// Sends the focus-out event straight to the field, so its leaving code runs without an active
// window and without the focus really moving. The reason is Tab because a QLineEdit does not
// report editing finished when the reason is a window change or a popup.
void leave(QLineEdit& edit) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &out);
}

void enter(QLineEdit& edit) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &in);
}

// Rows count from 0 here while the list box answers from 1, so row 1 gives the answer 2. A single
// click comes before the double click, as from a real mouse, and both go to the viewport because
// visualItemRect is in viewport coordinates.
void double_click_row(QWidget& dialog, int row) {
  auto& list = child<QListWidget>(dialog, 3401);
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// A form descriptor of fields (kind, label).
std::vector<std::int32_t> descriptor(const std::vector<std::pair<std::int32_t, const char*>>& fields) {
  // Word 0 holds the number of fields and each field then takes FORM_FIELD_WORDS words, zeroed to
  // begin with.
  std::vector<std::int32_t> d(1 + FORM_FIELD_WORDS * fields.size(), 0);
  d[0] = static_cast<std::int32_t>(fields.size());
  // Fields count from 1, as in the forms' replies.
  std::int32_t f = 1;
  for (const auto& [kind, label] : fields) {
    form_field_kind(d.data(), f) = kind;
    // The label is twelve characters padded with blanks and has no closing null. At most ten come
    // from the caller, so two blanks are left at the end at least: "Rough Dist" just fits.
    char text[12];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, label, std::min<std::size_t>(std::strlen(label), 10));
    // The first field's label starts at word 2, the second's at word 2 + FORM_FIELD_WORDS.
    std::memcpy(&d[2 + FORM_FIELD_WORDS * (f - 1)], text, sizeof text);
    ++f;
  }
  return d;
}

class PromptDialogTest : public ::testing::Test {
 protected:
  // The application comes first: it points the settings folders at a temporary place, which
  // clear_settings then works in, and no widget can be made without it. With a precision of 3 the
  // forms show 2.5 as "2.500", which several tests compare as text.
  void SetUp() override {
    ensure_application();
    clear_settings();
    CMDSTA = CmdstaBlock{};
    CMDSTA.display_precision = 3;
    ICNTL = IcntlBlock{};
    ICNTL.dialog_mode = 1;
  }
};

// The list box answers with the row counted from 1, with 0 for Done when nothing is selected and
// with -1 for Cancel or the close box. Button 1 therefore has two answers, depending on the
// selection.
TEST_F(PromptDialogTest, ListMenuAnswersTheItemDoneOrCancel) {
  struct Case {
    const char* name;
    std::function<void(QWidget&)> answer;
    std::int32_t result;
  };
  const Case cases[] = {
      {"double click on the second", [](QWidget& d) { double_click_row(d, 1); }, 2},
      {"Done with nothing selected", [](QWidget& d) { click(d, 1); }, 0},
      {"Done with the third selected",
       [](QWidget& d) {
         // setCurrentRow also selects the row, which is what turns the text of button 1 from Done
         // to Select. Row 2 then answers 3.
         child<QListWidget>(d, 3401).setCurrentRow(2);
         EXPECT_EQ(child<QPushButton>(d, 1).text(), "Select");
         click(d, 1);
       },
       3},
      {"Cancel", [](QWidget& d) { click(d, 2); }, -1},
      {"closed", [](QWidget& d) { d.close(); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> items;
    std::string caption;
    // No case expects 99, so a result never written cannot pass.
    std::int32_t result = 99;
    {
      DialogAnswer answer([&](QWidget& d) {
        caption = d.windowTitle().toStdString();
        auto& list = child<QListWidget>(d, 3401);
        for (int k = 0; k < list.count(); ++k) items.push_back(list.item(k)->text().toStdString());
        c.answer(d);
      });
      // Each item ends with a star, the last one too; the count of 3 and the text have to agree.
      result = show_list_menu("Pick a Side", 3, "Left*Right*Both*");
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(caption, "Pick a Side");
    EXPECT_EQ(items, (std::vector<std::string>{"Left", "Right", "Both"}));
  }
}

// The done key, the back key and the right button answer the list box
// wherever on it they are used; a row the keyboard only stands on is not
// chosen, so the first button then still says Done and answers Done, while
// Return in the list takes that row, the one it opens on first of all.
TEST_F(PromptDialogTest, ListMenuTakesTheDoneAndBackKeysAndTheRightButton) {
  // The event carries only the typed text and a key code of 0, so the list box has to recognise
  // these keys by their character.
  auto key = [](const char* text) {
    return [text](QWidget& d) {
      QWidget& list = child<QListWidget>(d, 3401);
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(text));
      QApplication::sendEvent(&list, &press);
    };
  };
  // Return (or the keypad's Enter) typed in the list as the user finds it.
  auto return_key = [](Qt::Key k, int rows_down) {
    // The list takes the keyboard focus only in an active window, and the events are run so that
    // the focus has arrived before the first key. Two steps down from the opening row, the first,
    // reach the third, so Return answers 3.
    return [k, rows_down](QWidget& d) {
      QApplication::setActiveWindow(&d);
      auto& list = child<QListWidget>(d, 3401);
      list.setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      for (int r = 0; r < rows_down; ++r) QTest::keyClick(&list, Qt::Key_Down);
      QTest::keyClick(&list, k);
    };
  };
  struct Case {
    const char* name;
    std::function<void(QWidget&)> answer;
    std::int32_t result;
  };
  const Case cases[] = {
      {"] on the list", key("]"), 0},
      {"[ on the list", key("["), -1},
      {"right button on a row",
       [](QWidget& d) {
         // The pointer is over the second row, yet the answer is 0 and not 2: the right button
         // means done, whatever lies under it.
         auto& list = child<QListWidget>(d, 3401);
         QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.item(1)).center());
       },
       0},
      {"right button on the Cancel button", [](QWidget& d) { QTest::mouseClick(&child(d, 2), Qt::RightButton); }, 0},
      {"Return as the list opens", return_key(Qt::Key_Return, 0), 1},
      {"Return on the third row", return_key(Qt::Key_Return, 2), 3},
      {"Enter on the second row", return_key(Qt::Key_Enter, 1), 2},
      {"Done on a row that is current but not chosen",
       [](QWidget& d) {
         auto& list = child<QListWidget>(d, 3401);
         // NoUpdate moves the current row without selecting it, the state in which the keyboard
         // only stands on a row.
         list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
         EXPECT_EQ(child<QPushButton>(d, 1).text(), "Done");
         click(d, 1);
       },
       0},
      {"a row chosen, then unchosen",
       [](QWidget& d) {
         auto& list = child<QListWidget>(d, 3401);
         list.setCurrentRow(2);
         EXPECT_EQ(child<QPushButton>(d, 1).text(), "Select");
         // Clearing the selection has to bring the text back to Done, and the button then answers
         // 0 although the third row was chosen a moment before.
         list.clearSelection();
         EXPECT_EQ(child<QPushButton>(d, 1).text(), "Done");
         click(d, 1);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t result = 99;
    {
      DialogAnswer answer([&](QWidget& d) { c.answer(d); });
      result = show_list_menu("Entity Select Mode", 3, "Single*Chain*All Displayed*");
    }
    EXPECT_EQ(result, c.result);
  }
}

// No is an answer like Yes: both leave the key status at -1 and differ only in the reply, 1 or 2.
TEST_F(PromptDialogTest, YesAndNoSetTheReply) {
  for (const auto& [button, reply] : {std::pair{1, 1}, std::pair{2, 2}}) {
    // Any value but -1 serves here; it shows that the question sets the status itself.
    CMDSTA.key_status = 5;
    std::string question;
    {
      // The button is copied into b because before C++20 a lambda cannot capture a structured
      // binding by name.
      DialogAnswer answer([&, b = button](QWidget& d) {
        question = child<QLabel>(d, 3403).text().toStdString();
        click(d, b);
      });
      ask_yes_no("Delete All?");
    }
    EXPECT_EQ(question, "Delete All?");
    EXPECT_EQ(CMDSTA.reply, reply);
    EXPECT_EQ(CMDSTA.key_status, -1);
  }
}

// The return value tells whether the text was taken: 1 for OK, 0 for button 2. In the second round
// "7" is typed and dropped, so the caller's string still holds the "5,8-12" of the first.
TEST_F(PromptDialogTest, NumberListReturnsTheTextOnOkOnly) {
  std::string text = "kept";
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Views = ");
      child<QLineEdit>(d, 6903).setText("5,8-12");
      click(d, 1);
    });
    EXPECT_EQ(ask_number_list("Views = ", text), 1);
  }
  EXPECT_EQ(text, "5,8-12");
  {
    DialogAnswer answer([](QWidget& d) {
      child<QLineEdit>(d, 6903).setText("7");
      click(d, 2);
    });
    EXPECT_EQ(ask_number_list("Views = ", text), 0);
  }
  EXPECT_EQ(text, "5,8-12");
}

// OK on a form nobody changed is told apart from OK with new values: key status 1 and reply -2
// against -1 and -1. The values shown are written to the output arrays all the same.
TEST_F(PromptDialogTest, UnchangedFormAnsweredOkGivesDoneAndNoChange) {
  auto d = descriptor({{FK_HAS_VALUE, "Radius"}, {FK_INTEGER | FK_HAS_VALUE, "Count"}});
  // Reals and integers have arrays of their own, each indexed by the fields of its type only.
  // Count is the second field but the first integer, so its value is ints_in[0].
  const float reals_in[1] = {2.5f};
  const std::int32_t ints_in[1] = {4};
  float reals_out[1] = {0.0f};
  std::int32_t ints_out[1] = {0};
  std::vector<std::string> labels, values;
  {
    DialogAnswer answer([&](QWidget& dialog) {
      // Field k has its edit box at 500 + k and its label at 550 + k.
      for (int k = 1; k <= 2; ++k) {
        labels.push_back(child<QLabel>(dialog, 550 + k).text().toStdString());
        values.push_back(child<QLineEdit>(dialog, 500 + k).text().toStdString());
      }
      click(dialog, 1);
    });
    EXPECT_EQ(show_input_form(d.data(), ints_in, reals_in, ints_out, reals_out), 0);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Radius =", "Count ="}));
  EXPECT_EQ(values, (std::vector<std::string>{"2.500", "4"}));
  EXPECT_EQ(CMDSTA.key_status, 1);
  EXPECT_EQ(CMDSTA.reply, -2);
  EXPECT_FLOAT_EQ(reals_out[0], 2.5f);
  EXPECT_EQ(ints_out[0], 4);
}

// Both rounds type into the form; only the one ended by button 1 may hand values back.
TEST_F(PromptDialogTest, ChangedFieldsComeBackOnOkAndNotOnDone) {
  auto d = descriptor({{FK_HAS_VALUE, "X"}, {FK_INTEGER, "N"}});
  const float reals_in[1] = {1.0f};
  const std::int32_t ints_in[1] = {0};
  float reals_out[1] = {0.0f};
  std::int32_t ints_out[1] = {0};
  {
    DialogAnswer answer([](QWidget& dialog) {
      auto& x = child<QLineEdit>(dialog, 501);
      // setText alone does not count as leaving the field, so the focus-out event is sent to have
      // the text read.
      x.setText("3.25");
      leave(x);
      auto& n = child<QLineEdit>(dialog, 502);
      n.setText("12");
      n.setFocus();  // the value typed last is read by OK
      click(dialog, 1);
    });
    ASSERT_EQ(show_input_form(d.data(), ints_in, reals_in, ints_out, reals_out), 0);
  }
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, -1);
  EXPECT_FLOAT_EQ(reals_out[0], 3.25f);
  EXPECT_EQ(ints_out[0], 12);

  // A value the form would never give for this input, so that a write on Done shows up.
  reals_out[0] = -1.0f;
  {
    DialogAnswer answer([](QWidget& dialog) {
      auto& x = child<QLineEdit>(dialog, 501);
      x.setText("9");
      leave(x);
      // Button 2 is the form's Done. The 9 has already been read when the field was left, yet it
      // must not reach the output, and the empty field N must not hold the form open.
      click(dialog, 2);
    });
    ASSERT_EQ(show_input_form(d.data(), ints_in, reals_in, ints_out, reals_out), 0);
  }
  EXPECT_EQ(CMDSTA.key_status, 0);
  EXPECT_FLOAT_EQ(reals_out[0], -1.0f);
}

// Escape and the close box leave a form as its Done button does: the back
// key's answer, whatever the key status was before, and no value back.
TEST_F(PromptDialogTest, EscapeAndTheCloseBoxLeaveAFormAsTheBackKey) {
  auto d = descriptor({{FK_HAS_VALUE, "X"}});
  const float reals_in[1] = {1.0f};
  const std::int32_t ints_in[1] = {0};
  const std::function<void(QWidget&)> leaving[] = {
      [](QWidget& dialog) { QTest::keyClick(&child<QLineEdit>(dialog, 501), Qt::Key_Escape); },
      [](QWidget& dialog) { dialog.close(); },
  };
  for (const auto& leave_form : leaving) {
    CMDSTA.key_status = -1;  // what the question before left
    float reals_out[1] = {-5.0f};
    std::int32_t ints_out[1] = {0};
    {
      DialogAnswer answer([&](QWidget& dialog) {
        // The 7 is typed and the field left before the form is, so a value already read is the one
        // that has to be thrown away.
        auto& x = child<QLineEdit>(dialog, 501);
        x.setText("7");
        leave(x);
        leave_form(dialog);
      });
      ASSERT_EQ(show_input_form(d.data(), ints_in, reals_in, ints_out, reals_out), 0);
    }
    EXPECT_EQ(CMDSTA.key_status, 0);
    EXPECT_FLOAT_EQ(reals_out[0], -5.0f);
  }
}

// Return in a field does the work of OK without the field being left first, so the 7.5 still being
// typed has to be read on the way. The untouched X comes back as well, with the 1.0 it was shown
// with.
TEST_F(PromptDialogTest, EnterInAFieldAnswersTheFormAsOkWithTheValueTypedLast) {
  auto d = descriptor({{FK_HAS_VALUE, "X"}, {FK_HAS_VALUE, "Y"}});
  const float reals_in[2] = {1.0f, 2.0f};
  float reals_out[2] = {0.0f, 0.0f};
  {
    DialogAnswer answer([](QWidget& dialog) {
      auto& y = child<QLineEdit>(dialog, 502);
      y.setFocus();
      y.setText("7.5");
      QTest::keyClick(&y, Qt::Key_Return);
    });
    // The integer arrays may be null as the form has no integer field.
    ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out), 0);
  }
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, -1);
  EXPECT_FLOAT_EQ(reals_out[0], 1.0f);
  EXPECT_FLOAT_EQ(reals_out[1], 7.5f);
}

// Leaving B with a new value closes the form with no button pressed. The reply is the field's
// number, 2, and the empty fields A and C do not hold it back.
TEST_F(PromptDialogTest, FieldThatEndsTheFormEndsItAtOnce) {
  auto d = descriptor({{0, "A"}, {FK_ENDS_FORM, "B"}, {0, "C"}});
  const float reals_in[3] = {0, 0, 0};
  float reals_out[3] = {0, 0, 0};
  {
    DialogAnswer answer([](QWidget& dialog) {
      auto& b = child<QLineEdit>(dialog, 502);
      b.setText("6");
      leave(b);
    });
    ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out), 0);
  }
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_FLOAT_EQ(reals_out[1], 6.0f);
}

// For a field of this kind reply and key status together tell what happened: 1 and -2 for OK with
// nothing changed, -1 and the field's number for a new value, 0 and -2 for leaving without an
// answer.
TEST_F(PromptDialogTest, AFieldThatEndsTheFormEndsItOnlyWithANewValue) {
  // The milling tool's size form: three shown values, each ending the form.
  constexpr std::int32_t ENDS_SHOWN = FK_HAS_VALUE | FK_ENDS_FORM;
  auto d = descriptor({{ENDS_SHOWN, "Tool Diam"}, {ENDS_SHOWN, "Tool Flat"}, {ENDS_SHOWN, "Corner Rad"}});
  const float reals_in[3] = {1.0f, 0.0f, 0.5f};
  struct Case {
    const char* name;
    std::function<void(QWidget&)> answer;
    std::int32_t key_status, reply;
    float diameter_out;
  };
  const Case cases[] = {
      // The focus passes through the first field, then OK on the form as
      // shown: the done key, and nothing changed.
      {"OK unchanged",
       [](QWidget& dialog) {
         auto& diam = child<QLineEdit>(dialog, 501);
         diam.setFocus();
         leave(diam);
         // Leaving the field with its text unchanged must not end the form, or merely tabbing
         // through it would answer.
         EXPECT_TRUE(dialog.isVisible());
         click(dialog, 1);
       },
       1, -2, 1.0f},
      // A new value answers the form with its field's number.
      {"a new diameter",
       [](QWidget& dialog) {
         auto& diam = child<QLineEdit>(dialog, 501);
         diam.setFocus();
         // The field is not left by hand: OK has to read the 0.5 itself, and the reply is then 1,
         // the number of the field, instead of the -1 of an ordinary changed form.
         diam.setText("0.5");
         click(dialog, 1);
       },
       -1, 1, 0.5f},
      // Done, Escape and the close box leave it as the back key, the field
      // typed into but not left read as no answer.
      {"Done",
       [](QWidget& dialog) {
         auto& diam = child<QLineEdit>(dialog, 501);
         diam.setFocus();
         // The same typing as in the case before, but button 2 drops it, so the output keeps its
         // -1.
         diam.setText("0.5");
         click(dialog, 2);
       },
       0, -2, -1.0f},
      {"Escape",
       [](QWidget& dialog) {
         auto& diam = child<QLineEdit>(dialog, 501);
         diam.setFocus();
         diam.setText("0.5");
         QTest::keyClick(&diam, Qt::Key_Escape);
       },
       0, -2, -1.0f},
      {"close box", [](QWidget& dialog) { dialog.close(); }, 0, -2, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float reals_out[3] = {-1.0f, -1.0f, -1.0f};
    // A status no case expects. The reply is not reset, so Done, coming after the new diameter,
    // has to turn a reply of 1 into -2 itself.
    CMDSTA.key_status = -9;
    {
      DialogAnswer answer(c.answer);
      ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out), 0);
    }
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_FLOAT_EQ(reals_out[0], c.diameter_out);
  }
}

// The last argument names the field that gets the focus, counted from 1. With two fields, 2 opens
// on B and 3 lies past the end and opens on OK.
TEST_F(PromptDialogTest, AFormShownAgainOpensWithTheFocusWhereTheUserWent) {
  auto d = descriptor({{FK_HAS_VALUE | FK_ENDS_FORM, "A"}, {FK_HAS_VALUE | FK_ENDS_FORM, "B"}});
  const float reals_in[2] = {1.0f, 2.0f};
  float reals_out[2] = {0, 0};
  QObject* focused = nullptr;
  const auto answer = [&](QWidget& dialog) {
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    // Read before the click, since answering the form may move the focus.
    focused = dialog.focusWidget();
    click(dialog, 1);
  };
  {
    DialogAnswer a([&](QWidget& dialog) {
      answer(dialog);
      EXPECT_EQ(focused, &child<QLineEdit>(dialog, 502));
    });
    ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out, 2), 0);
  }
  // Past the last field: OK has the focus, so that Return goes on.
  {
    DialogAnswer a([&](QWidget& dialog) {
      answer(dialog);
      EXPECT_EQ(focused, &child<QPushButton>(dialog, 1));
    });
    ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out, 3), 0);
  }
  EXPECT_EQ(CMDSTA.key_status, 1);
}

// A text that is no number is refused twice, on going to another field and on OK, and the form can
// still be answered once the text is put right.
TEST_F(PromptDialogTest, BadNumberKeepsTheFormOpenOnItsField) {
  auto d = descriptor({{0, "A"}, {0, "B"}});
  float reals_out[2] = {0, 0};
  bool stayed_open = false, focus_back = false;
  std::string said;
  {
    DialogAnswer answer([&](QWidget& dialog) {
      QApplication::setActiveWindow(&dialog);
      auto& a = child<QLineEdit>(dialog, 501);
      auto& b = child<QLineEdit>(dialog, 502);
      a.setText("1.5.x");
      leave(a);
      enter(b);  // going on to another field sends the user back, saying why
      // Runs the pending events before looking, so that a change of focus put off to the event
      // loop has taken place.
      QCoreApplication::processEvents();
      // The bad text must be selected as well as focused, so that typing the right number replaces
      // it.
      focus_back = dialog.focusWidget() == &a && a.selectedText() == "1.5.x";
      said = QToolTip::text().toStdString();
      click(dialog, 1);
      // Noted inside the callback, since the form is gone by the time the checks run.
      stayed_open = dialog.isVisible();
      a.setText("7");
      leave(a);
      b.setText("8");
      leave(b);
      click(dialog, 1);
    });
    // Null inputs are fine for this form: neither field is shown with a value, so there is nothing
    // to read from them.
    ASSERT_EQ(show_input_form(d.data(), nullptr, nullptr, nullptr, reals_out), 0);
  }
  EXPECT_TRUE(focus_back);
  EXPECT_EQ(said, "\"1.5.x\" is not a number");
  EXPECT_TRUE(stayed_open);
  EXPECT_FLOAT_EQ(reals_out[0], 7.0f);
  EXPECT_EQ(CMDSTA.key_status, -1);
}

// OK on a field offered without a value and left empty says which field
// needs one and keeps the form there; fields shown with a value, read-only
// ones, those the caller lets stay empty and those of a form any one of
// several ends are taken as they are.
TEST_F(PromptDialogTest, AnEmptyFieldWithoutAValueIsRefusedByNameAndTheFormKept) {
  constexpr std::int32_t SHOWN = FK_HAS_VALUE | FK_DISPLAY_UNITS;
  struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, const char*>> fields;
    // The value 1 covers the first field only: with the second field given the form closes, with
    // just the first given the second is refused.
    std::uint32_t may_stay_empty;
    std::vector<int> typed;  // the fields given "4" before OK
    int refused;  // the field OK refuses first, 0: none
    const char* said;
  };
  // In the first case fields 1 and 4 are given, so 2 and 5 are empty and the lower one is named.
  // The two cases with FK_ENDS_FORM differ in the number of fields: of several, any one can
  // answer, so none is demanded, while a single one is the only answer there is and must be given.
  const Case cases[] = {
      {"the line's Y fields left empty",
       {{0, "Xt1"}, {0, "Yt1"}, {SHOWN, "Zt1"}, {0, "Xt2"}, {0, "Yt2"}},
       0,
       {1, 4},
       2,
       "Yt1 needs a value"},
      {"a label's leading blank is not said", {{0, "Xt"}, {0, " Yt2"}}, 0, {1}, 2, "Yt2 needs a value"},
      {"every field given", {{0, "Xt"}, {0, "Yt"}}, 0, {1, 2}, 0, ""},
      {"fields shown with a value", {{SHOWN, "Zt"}, {FK_INTEGER | FK_HAS_VALUE, "Count"}}, 0, {}, 0, ""},
      {"a read-only field", {{FK_READ_ONLY, "1st Param"}, {0, "Parameter"}}, 0, {2}, 0, ""},
      {"a field the caller lets stay empty", {{0, "Coef A"}, {0, "Coef B"}}, 1u, {2}, 0, ""},
      {"only the fields let stay empty", {{0, "Coef A"}, {0, "Coef B"}}, 1u, {1}, 2, "Coef B needs a value"},
      {"a form any one of whose fields ends it", {{FK_ENDS_FORM, "Xt"}, {FK_ENDS_FORM, "Yt"}}, 0, {}, 0, ""},
      {"a one-field form that its field ends", {{FK_ENDS_FORM, "Rough Dist"}}, 0, {}, 1, "Rough Dist needs a value"},
      {"an integer field", {{FK_INTEGER, "No. Segs"}}, 0, {}, 1, "No. Segs needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = descriptor(c.fields);
    const std::int32_t ints_in[8] = {};
    // The 3.0 is at index 2 for Zt1, the third real field of the first case: fields without a
    // shown value still take up a place in the array.
    const float reals_in[8] = {0, 0, 3.0f, 0, 0, 0, 0, 0};
    std::int32_t ints_out[8] = {};
    float reals_out[8] = {};
    bool kept = false;
    std::string said;
    QWidget* focused = nullptr;
    QWidget* refused = nullptr;
    {
      DialogAnswer answer([&](QWidget& dialog) {
        QApplication::setActiveWindow(&dialog);
        for (int k : c.typed) {
          auto& edit = child<QLineEdit>(dialog, 500 + k);
          edit.setText("4");
          leave(edit);
        }
        // Clears a tip left from an earlier step or case, so that the text read after OK comes
        // from this click.
        QToolTip::hideText();
        click(dialog, 1);
        kept = dialog.isVisible();
        // The form closed, so there was no refusal to look at and nothing more to click.
        if (!kept) return;
        said = QToolTip::text().toStdString();
        focused = dialog.focusWidget();
        if (c.refused > 0) refused = &child(dialog, 500 + c.refused);
        // The refused form is still open and show_input_form would not return, so Done ends it.
        click(dialog, 2);
      });
      // The 1 opens the form on its first field; the mask of fields that may stay empty comes
      // after it.
      ASSERT_EQ(show_input_form(d.data(), ints_in, reals_in, ints_out, reals_out, 1, c.may_stay_empty), 0);
    }
    EXPECT_EQ(kept, c.refused > 0);
    if (c.refused == 0) continue;
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(focused, refused);
    EXPECT_EQ(CMDSTA.key_status, 0);  // left with Done in the end
  }
}

// A field takes its whole text when it gets the focus, as the form opens, by
// Tab and by a click, so that typing replaces the value shown.
TEST_F(PromptDialogTest, AFieldTakesItsWholeTextWhenItGetsTheFocus) {
  auto d = descriptor({{FK_HAS_VALUE, "Angle"}, {FK_HAS_VALUE, "Distance"}});
  const float reals_in[2] = {0.5f, 2.0f};
  float reals_out[2] = {0, 0};
  std::string opened, typed, tabbed, clicked, kept_after_activation;
  {
    DialogAnswer answer([&](QWidget& dialog) {
      QApplication::setActiveWindow(&dialog);
      QCoreApplication::processEvents();
      auto& angle = child<QLineEdit>(dialog, 501);
      auto& distance = child<QLineEdit>(dialog, 502);
      // The form opens with the focus in its first field.
      if (dialog.focusWidget() != &angle) angle.setFocus(Qt::OtherFocusReason);
      opened = angle.selectedText().toStdString();
      // The whole "0.500" is selected, so the first key replaces it and the field holds "0.25" and
      // not a mix of both.
      QTest::keyClicks(&angle, "0.25");
      typed = angle.text().toStdString();
      // Tab also leaves the first field, which is then rewritten with three decimals; that is why
      // the click below finds "0.250" selected.
      QTest::keyClick(&angle, Qt::Key_Tab);
      tabbed = distance.selectedText().toStdString();
      // The click lands near the left edge of the text. A plain QLineEdit would only place the
      // cursor there, so the selection has to outlast the mouse press.
      QTest::mouseClick(&angle, Qt::LeftButton, {}, QPoint(4, angle.height() / 2));
      clicked = angle.selectedText().toStdString();
      // The window coming back to the front leaves the field as it was.
      angle.setCursorPosition(1);
      // Setting the cursor has dropped the selection. A focus that comes with the window's
      // activation must not select again, or the user would lose the place in the text by
      // switching windows.
      QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
      QApplication::sendEvent(&angle, &back);
      kept_after_activation = angle.selectedText().toStdString();
      click(dialog, 1);
    });
    ASSERT_EQ(show_input_form(d.data(), nullptr, reals_in, nullptr, reals_out), 0);
  }
  EXPECT_EQ(opened, "0.500");
  EXPECT_EQ(typed, "0.25");
  EXPECT_EQ(tabbed, "2.000");
  EXPECT_EQ(clicked, "0.250");
  EXPECT_EQ(kept_after_activation, "");
  EXPECT_FLOAT_EQ(reals_out[0], 0.25f);
}

// Twelve fields are the limit. Both routines return 1 before using the arrays, which are null
// here, and no DialogAnswer waits because no dialog may open.
TEST_F(PromptDialogTest, MoreThanTwelveFieldsHaveNoDialog) {
  std::vector<std::int32_t> d(1 + FORM_FIELD_WORDS * 13, 0);
  d[0] = 13;
  EXPECT_EQ(show_input_form(d.data(), nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(show_values_form(d.data(), nullptr, nullptr, nullptr, nullptr), 1);
}

// The values stand in labels here, numbered 501 and on like the edit boxes of the input form. A
// read-only field shows as a disabled label, and the output keeps its 0 though 42 was shown.
TEST_F(PromptDialogTest, ShowFormShowsValuesAndGivesNothingBack) {
  auto d = descriptor({{FK_INTEGER | FK_HAS_VALUE, "Entities"}, {FK_HAS_VALUE | FK_READ_ONLY, "Length"}});
  const std::int32_t ints_in[1] = {42};
  const float reals_in[1] = {0.5f};
  std::int32_t ints_out[1] = {0};
  std::vector<std::string> shown;
  bool second_enabled = true;
  {
    DialogAnswer answer([&](QWidget& dialog) {
      shown.push_back(child<QLabel>(dialog, 501).text().toStdString());
      shown.push_back(child<QLabel>(dialog, 502).text().toStdString());
      second_enabled = child<QLabel>(dialog, 502).isEnabled();
      click(dialog, 1);
    });
    EXPECT_EQ(show_values_form(d.data(), ints_in, reals_in, ints_out, nullptr), 0);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"42", "0.500"}));
  EXPECT_FALSE(second_enabled);
  EXPECT_EQ(ints_out[0], 0);
}

// The two routines split text differently: one turns each slash into a line break, the other
// breaks at newlines only and leaves "a/b" whole.
TEST_F(PromptDialogTest, WarningBoxesBreakLinesAndKeepTheirCaption) {
  struct Case {
    const char* name;
    void (*show)(std::string_view);
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"lines", show_warning_lines, "File Not Found/Check the name", "File Not Found\nCheck the name"},
      {"records", show_warning_records, "First line\nSecond a/b", "First line\nSecond a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text, caption;
    bool warning = false;
    {
      DialogAnswer answer([&](QWidget& d) {
        // A cast to a reference throws if the dialog is some other kind of box, so the type is
        // checked too.
        auto& box = dynamic_cast<QMessageBox&>(d);
        text = box.text().toStdString();
        caption = box.windowTitle().toStdString();
        warning = box.icon() == QMessageBox::Warning;
        box.accept();
      });
      c.show(c.text);
    }
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(caption, "CAD Vek");
    EXPECT_TRUE(warning);
  }
}

// ---- The engine's own question routines in dialog mode ----

TEST_F(PromptDialogTest, EngineMenuQuestionGetsTheListBoxAnswer) {
  Prompt36 prompt("Select Line Type");
  OptionList<80> list(3, "Solid*Dashed*Phantom*");
  {
    DialogAnswer answer([](QWidget& d) { double_click_row(d, 2); });
    ask_menu_choice(prompt, list);
  }
  EXPECT_EQ(CMDSTA.reply, 3);
  EXPECT_EQ(CMDSTA.key_status, -1);
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    ask_menu_choice(prompt, list);
  }
  EXPECT_EQ(CMDSTA.reply, 1);
  EXPECT_EQ(CMDSTA.key_status, 0);
}

TEST_F(PromptDialogTest, TheFontListBoxShowsNineteenNamesAPageAndDoneTheNext) {
  // 21 fonts and the boxes display: the first list box holds fonts 1-19;
  // Done with nothing selected shows fonts 20 and 21 (the boxes display
  // left off), where the second is chosen: font 21 of the whole list.
  std::string text;
  for (int k = 1; k <= 21; ++k) text += "Font " + std::to_string(k) + "*";
  text += "Dummy Display*";
  font_menu_list = OptionList<FONT_LIST_CAPACITY>(22, text);
  std::vector<std::vector<std::string>> shown;
  // One answer for each page, in the order the pages open.
  const std::vector<std::function<void(QWidget&)>> answers = {[](QWidget& d) { click(d, 1); },
                                                              [](QWidget& d) { double_click_row(d, 1); }};
  std::size_t next = 0;
  // Two boxes open one after the other inside a single call, so a repeating timer answers them. It
  // fires from the event loop each box runs.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    // The count is tested first so that answers is not read past its end, and first_sight keeps
    // one box from being answered on every tick.
    if (next >= answers.size() || !first_sight(w)) return;
    auto& list = child<QListWidget>(*w, 3401);
    shown.emplace_back();
    for (int k = 0; k < list.count(); ++k) shown.back().push_back(list.item(k)->text().toStdString());
    // next moves on before the answer runs, so a tick during the answer already sees the new
    // count.
    answers[next++](*w);
  });
  timer.start(5);
  std::int32_t total = 0;
  // Row 1 of the second page is its second name, after the 19 of the first: 19 + 2 = 21. The total
  // still counts the boxes display, hence 22.
  const std::int32_t chosen = choose_font_in_list_box(total);
  timer.stop();
  // Done before the checks, because a failed ASSERT leaves the test at once and would skip it for
  // the tests that follow.
  reset_font_table();
  EXPECT_EQ(total, 22);
  EXPECT_EQ(chosen, 21);
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_EQ(shown[0].size(), 19u);
  EXPECT_EQ(shown[0].front(), "Font 1");
  EXPECT_EQ(shown[0].back(), "Font 19");
  EXPECT_EQ(shown[1], (std::vector<std::string>{"Font 20", "Font 21"}));
}

TEST_F(PromptDialogTest, EngineYesNoQuestionGetsTheAnswer) {
  Prompt36 question("Save Current Drawing?");
  {
    DialogAnswer answer([](QWidget& d) { click(d, 1); });
    ig04(question);
  }
  EXPECT_EQ(CMDSTA.reply, 1);
  EXPECT_EQ(CMDSTA.key_status, -1);
}

// The slash reaches the box as a line break, so an engine message goes the way of
// show_warning_lines.
TEST_F(PromptDialogTest, EngineMessageReachesTheWarningBox) {
  std::string text;
  {
    DialogAnswer answer([&](QWidget& d) {
      text = dynamic_cast<QMessageBox&>(d).text().toStdString();
      dynamic_cast<QMessageBox&>(d).accept();
    });
    ig06(26, 2, "Entity Not Found/Try Again");
  }
  EXPECT_EQ(text, "Entity Not Found\nTry Again");
}

// The number list typed as text becomes one flag per number, with the number itself as the index:
// "8-12" sets flags 8 to 12, both ends included. The caption is made from the field's label and "
// = ".
TEST_F(PromptDialogTest, EngineNumberListGetsTheFlags) {
  auto d = descriptor({{FK_INTEGER, "Levels"}});
  std::array<std::int32_t, 1024> flags{};
  {
    DialogAnswer answer([](QWidget& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Levels = ");
      child<QLineEdit>(dialog, 6903).setText("5,8-12,15");
      click(dialog, 1);
    });
    key_in_number_list_form(d.data(), nullptr, nullptr, flags.data(), nullptr);
  }
  EXPECT_EQ(CMDSTA.key_status, -1);
  std::vector<int> set;
  // Only a flag of exactly 1 counts as set, and the whole array is scanned so that a stray flag
  // outside the list is found.
  for (int k = 0; k < 1024; ++k)
    if (flags[static_cast<std::size_t>(k)] == 1) set.push_back(k);
  EXPECT_EQ(set, (std::vector<int>{5, 8, 9, 10, 11, 12, 15}));
}

}  // namespace
