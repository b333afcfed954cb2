// Test support: answers the next modal dialog through Qt once it shows, or
// each of the modal dialogs that show one after the other.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

// Whether `w` is a modal dialog that no answerer has taken yet. The mark
// goes with the dialog object itself, so a new dialog made where a deleted
// one lay is new (a pointer kept from the last one would not tell them
// apart, and the test would wait for ever).
inline bool first_sight(QWidget* w) {
  if (w == nullptr || !w->isVisible() || w->property("zovozi_test_answered").toBool()) return false;
  w->setProperty("zovozi_test_answered", true);
  return true;
}

// The test fails when no dialog shows before the object goes.
class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || answered_) return;
      answered_ = true;
      timer_.stop();
      QPointer<QWidget> dialog(w);
      answer_(*w);
      // A dialog the answer did not end is closed, so that the test goes on.
      QTimer::singleShot(2000, [dialog] {
        if (!dialog || !dialog->isVisible()) return;
        ADD_FAILURE() << "the dialog stayed open after its answer";
        dialog->close();
      });
    });
    timer_.start(5);
  }
  ~DialogAnswer() { EXPECT_TRUE(answered_) << "no dialog was shown"; }

 private:
  std::function<void(QWidget&)> answer_;
  QTimer timer_;
  bool answered_ = false;
};

// Answers the modal dialogs that show one after the other, each with the
// next function; the test fails when fewer show.
class DialogSequence {
 public:
  explicit DialogSequence(std::vector<std::function<void(QWidget&)>> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      // The next dialog is any but the one last answered: a dialog shown
      // again after one it opened (a chooser) counts again, and a deleted
      // dialog's pointer goes null, so a new one made where it lay is new.
      if (next_ >= answers_.size() || w == nullptr || !w->isVisible() || w == last_) return;
      last_ = w;
      answers_[next_++](*w);
    });
    timer_.start(5);
  }
  ~DialogSequence() { EXPECT_EQ(next_, answers_.size()) << "dialogs shown"; }

 private:
  std::vector<std::function<void(QWidget&)>> answers_;
  std::size_t next_ = 0;
  QPointer<QWidget> last_;  // the dialog answered last
  QTimer timer_;
};
