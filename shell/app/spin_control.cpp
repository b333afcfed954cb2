// The spin control: its stepping clock, its two halves and its keys.
#include "shell/app/spin_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

std::int32_t spin_half = 0;
std::int32_t spin_timer = 0;

SpinPress::SpinPress(SpinClock& clock, std::function<void(int)> notify, std::function<void(int)> invert)
    : clock_(clock), notify_(std::move(notify)), invert_(std::move(invert)) {}

// The position is tested against the size taken at the press. With a height of 21 the split is at
// 10, so y 0-9 gives 1 and y 10-20 gives 2; a point outside gives 0.
int SpinPress::half_at_pointer() const {
  if (x_ < 0 || x_ >= width_ || y_ < 0 || y_ >= height_) return 0;
  return y_ < height_ / 2 ? 1 : 2;
}

// The size is fixed for the whole press; pointer_moved later changes the position alone. tick(0)
// makes the first step at once and, not being timer 1, leaves the first delay running.
void SpinPress::press(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  clock_.start(1, SPIN_FIRST_DELAY_MS);
  spin_timer = 1;
  tick(0);
}

void SpinPress::pointer_moved(int x, int y) {
  x_ = x;
  y_ = y;
}

// Timer 1 hands over to the repeating timer 2, then takes a step like other ticks. Held from 0 ms,
// the steps fall at about 0, 250, 275 and 300 ms.
void SpinPress::tick(int timer) {
  if (timer == 1) {
    clock_.stop(1);
    clock_.start(2, SPIN_REPEAT_MS);
    spin_timer = 2;
  }
  int half = half_at_pointer();
  // The callback runs on a change alone, so a steady hold does not repaint at each repeat. Off the
  // control the half is 0: the inversion goes and the steps pause, but the timer runs on and
  // stepping resumes when the pointer returns.
  if (half != spin_half) invert_(half);
  spin_half = half;
  if (half != 0) notify_(half);
}

void SpinPress::release() {
  // One timer at most is running, because tick stops 1 before it starts 2. With both values at 0 a
  // release does nothing.
  if (spin_timer != 0) clock_.stop(spin_timer);
  if (spin_half != 0) invert_(0);
  spin_half = 0;
  spin_timer = 0;
}

// SpinPress just stores the clock and the callbacks, so none of them runs before inverted_ and the
// timer ids, declared after press_, are initialised.
SpinControl::SpinControl(int id, QWidget* parent)
    : QWidget(parent), id_(id), press_(
                                    *this, [this](int code) { send(code); },
                                    [this](int half) {
                                      inverted_ = half;
                                      update();
                                    }) {
  setObjectName(QString::number(id));
  // Without a focus policy the control would not get the Up and Down keys by Tab or click.
  setFocusPolicy(Qt::StrongFocus);
}

void SpinControl::send(int code) {
  if (handler_) handler_(id_, code);
}

void SpinControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width(), h = height();
  painter.fillRect(rect(), palette().button());
  painter.setPen(palette().buttonText().color());
  painter.setBrush(palette().buttonText());
  painter.drawPolygon(QPolygon({QPoint(2, h / 2 - 2), QPoint(w - 2, h / 2 - 2), QPoint(w / 2, 2)}));
  painter.drawPolygon(QPolygon({QPoint(2, h / 2 + 2), QPoint(w - 2, h / 2 + 2), QPoint(w / 2, h - 2)}));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, w - 1, h - 1);
  painter.drawLine(0, h / 2, w - 1, h / 2);
  if (inverted_ != 0) {
    // This mode flips the pixels already painted, so it must come last, and the black does not
    // matter. The lower half takes h - h / 2 rows, 11 of 21, to agree with half_at_pointer.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(inverted_ == 1 ? QRect(0, 0, w, h / 2) : QRect(0, h / 2, w, h - h / 2), Qt::black);
  }
}

// Keys send their code directly, with no timer and no inverted half. Other keys go to the base
// class so that the parent can still handle them.
void SpinControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up)
    send(1);
  else if (event->key() == Qt::Key_Down)
    send(2);
  else
    QWidget::keyPressEvent(event);
}

void SpinControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  QPoint at = event->position().toPoint();
  press_.press(at.x(), at.y(), width(), height());
}

// Mouse tracking is off by default, so moves arrive while a button is held, also from outside the
// control. The next tick acts on the new position.
void SpinControl::mouseMoveEvent(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  press_.pointer_moved(at.x(), at.y());
}

void SpinControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) press_.release();
}

// Translates Qt's timer id back to 1 or 2; slot 0 of the array stays unused.
void SpinControl::timerEvent(QTimerEvent* event) {
  for (int timer : {1, 2})
    if (qt_timers_[timer] != 0 && qt_timers_[timer] == event->timerId()) press_.tick(timer);
}

// An earlier timer in the slot is killed first, or it would go on firing with its id lost. The
// precise type avoids the tolerance of Qt's default coarse timers.
void SpinControl::start(int timer, int milliseconds) {
  if (qt_timers_[timer] != 0) killTimer(qt_timers_[timer]);
  qt_timers_[timer] = startTimer(milliseconds, Qt::PreciseTimer);
}

void SpinControl::stop(int timer) {
  if (qt_timers_[timer] != 0) killTimer(qt_timers_[timer]);
  // Zero marks the slot as idle, so a second stop does nothing.
  qt_timers_[timer] = 0;
}
