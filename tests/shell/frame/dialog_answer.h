// Test support: answers the next modal dialog through Qt once it shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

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
