// The spin control's stepping with a test clock, and the widget's keys and
// painting.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <map>

#include "shell/app/spin_control.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class TestClock : public SpinClock {
 public:
  void start(int timer, int milliseconds) override { timers_[timer] = {milliseconds, now_ + milliseconds, true}; }
  void stop(int timer) override { timers_[timer].running = false; }
  bool running(int timer) const {
    auto it = timers_.find(timer);
    return it != timers_.end() && it->second.running;
  }
  long now() const { return now_; }
  // Lets `milliseconds` pass, ticking the press at each timer's time.
  void advance(long milliseconds, SpinPress& press) {
    long until = now_ + milliseconds;
    for (;;) {
      int due = 0;
      long when = until + 1;
      for (auto& [id, t] : timers_)
        if (t.running && t.next <= until && t.next < when) {
          due = id;
          when = t.next;
        }
      if (due == 0) break;
      now_ = when;
      timers_[due].next += timers_[due].interval;
      press.tick(due);
    }
    now_ = until;
  }

 private:
  struct Timer {
    int interval;
    long next;
    bool running;
  };
  std::map<int, Timer> timers_;
  long now_ = 0;
};

struct SpinFixture : ::testing::Test {
  TestClock clock;
  std::vector<std::pair<long, int>> notes;  // time, code
  std::vector<int> inversions;
  SpinPress press{clock, [this](int code) { notes.emplace_back(clock.now(), code); },
                  [this](int half) { inversions.push_back(half); }};
  static constexpr int W = 16, H = 20;
  void SetUp() override {
    spin_half = 0;
    spin_timer = 0;
  }
};

TEST_F(SpinFixture, HeldUpperHalfStepsAtOnceThenAfter250EveryTwentyFive) {
  press.press(5, 3, W, H);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (std::pair<long, int>{0, 1}));
  EXPECT_EQ(spin_half, 1);
  EXPECT_EQ(spin_timer, 1);
  clock.advance(249, press);
  EXPECT_EQ(notes.size(), 1u);
  clock.advance(1, press);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].first, 250);
  EXPECT_EQ(spin_timer, 2);
  EXPECT_FALSE(clock.running(1));
  clock.advance(750, press);  // one second held in all
  EXPECT_EQ(notes.size(), 32u);
  for (std::size_t i = 2; i < notes.size(); ++i) EXPECT_EQ(notes[i].first - notes[i - 1].first, 25);
  EXPECT_EQ(inversions, std::vector<int>{1});
  press.release();
  EXPECT_EQ(spin_half, 0);
  EXPECT_EQ(spin_timer, 0);
  EXPECT_FALSE(clock.running(2));
  EXPECT_EQ(inversions, (std::vector<int>{1, 0}));
  clock.advance(500, press);
  EXPECT_EQ(notes.size(), 32u);
}

TEST_F(SpinFixture, DraggingToTheOtherHalfOrOutsideSwitchesTheStep) {
  press.press(5, 15, W, H);
  EXPECT_EQ(notes.back().second, 2);
  clock.advance(250, press);
  press.pointer_moved(5, 2);
  clock.advance(25, press);
  EXPECT_EQ(notes.back().second, 1);
  EXPECT_EQ(spin_half, 1);
  std::size_t sent = notes.size();
  press.pointer_moved(40, 2);
  clock.advance(100, press);
  EXPECT_EQ(notes.size(), sent);  // outside: nothing sent
  EXPECT_EQ(spin_half, 0);
  EXPECT_EQ(inversions, (std::vector<int>{2, 1, 0}));
  press.release();
}

TEST(SpinControlWidgetTest, ArrowKeysStepAndTheButtonInvertsItsHalf) {
  ensure_application();
  QWidget parent;
  SpinControl spin(3012, &parent);
  spin.resize(16, 20);
  std::vector<std::pair<int, int>> steps;
  spin.set_handler([&](int id, int code) { steps.emplace_back(id, code); });
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&spin, &up);
  QCoreApplication::sendEvent(&spin, &down);
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{3012, 1}, {3012, 2}}));

  QMouseEvent pressed(QEvent::MouseButtonPress, QPointF(5, 15), QPointF(5, 15), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(&spin, &pressed);
  EXPECT_EQ(steps.back(), (std::pair<int, int>{3012, 2}));
  EXPECT_EQ(spin.inverted_half(), 2);
  QImage lower = spin.grab().toImage();
  QMouseEvent released(QEvent::MouseButtonRelease, QPointF(5, 15), QPointF(5, 15), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
  QCoreApplication::sendEvent(&spin, &released);
  EXPECT_EQ(spin.inverted_half(), 0);
  EXPECT_NE(spin.grab().toImage(), lower);
  EXPECT_EQ(spin_timer, 0);
}

}  // namespace
