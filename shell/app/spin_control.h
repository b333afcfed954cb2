// The "Incrementer" spin control of the dialogs: an up and a down half; a
// held button steps once, then after 250 ms every 25 ms.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

// Which half is pressed (0 none, 1 upper, 2 lower) and which timer runs
// (0 none, 1 the first delay, 2 the repeat). One control holds the mouse
// at a time, so all share them.
extern std::int32_t spin_half;
extern std::int32_t spin_timer;

constexpr int SPIN_FIRST_DELAY_MS = 250;
constexpr int SPIN_REPEAT_MS = 25;

// Starts and stops the control's timers 1 and 2.
class SpinClock {
 public:
  virtual ~SpinClock() = default;
  virtual void start(int timer, int milliseconds) = 0;
  virtual void stop(int timer) = 0;
};

// What a pressed control does, apart from the window system.
class SpinPress {
 public:
  // `notify` gets 1 (up) or 2 (down); `invert` the half shown inverted (0 none).
  SpinPress(SpinClock& clock, std::function<void(int code)> notify, std::function<void(int half)> invert);
  void press(int x, int y, int width, int height);
  void pointer_moved(int x, int y);
  void tick(int timer);
  void release();

 private:
  int half_at_pointer() const;

  SpinClock& clock_;
  std::function<void(int)> notify_;
  std::function<void(int)> invert_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

class SpinControl : public QWidget, private SpinClock {
 public:
  explicit SpinControl(int id, QWidget* parent = nullptr);
  int id() const { return id_; }
  // The parent's command handler: control id and notification code.
  void set_handler(std::function<void(int id, int code)> handler) { handler_ = std::move(handler); }
  // The half shown inverted (0 none).
  int inverted_half() const { return inverted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void start(int timer, int milliseconds) override;
  void stop(int timer) override;
  void send(int code);

  int id_;
  std::function<void(int, int)> handler_;
  SpinPress press_;
  int inverted_ = 0;
  int qt_timers_[3] = {0, 0, 0};
};
