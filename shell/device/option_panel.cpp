// The option panel: the options of the menu question asked now, over the
// bottom right corner of the engine's graphics window, in columns of at most
// ten rows so that it keeps off most of the drawing (a drawing fitted to the
// area starts at its bottom left); a row clicked types its key.
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "shell/device/graphics_device.h"

namespace {

constexpr int PANEL_MARGIN = 6;  // pixels between the panel and the area's corner
constexpr int COLUMN_ROWS = 10;  // options in one column

QString latin1_text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A click anywhere on the panel is the panel's: it never reaches the
// graphics window as a pick.
class OptionPanelFrame : public QFrame {
 public:
  explicit OptionPanelFrame(QWidget* window) : QFrame(window) { window->installEventFilter(this); }
  // At the window's bottom right corner, also after the window is resized.
  void place() {
    if (QWidget* window = parentWidget())
      move(std::max(0, window->width() - width() - PANEL_MARGIN),
           std::max(0, window->height() - height() - PANEL_MARGIN));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

class OptionRowLabel : public QLabel {
 public:
  OptionRowLabel(const QString& text, std::int32_t key, QWidget* parent) : QLabel(text, parent), key_(key) {
    if (key_ != 0) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (key_ == 0 || event->button() != Qt::LeftButton) return;
    // The key as the menus post theirs: the engine answers it as typed.
    QWidget* window = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const QPoint at = window ? mapTo(window, event->position().toPoint()) : QPoint();
    post_window_event(key_, at.x(), at.y());
  }

 private:
  std::int32_t key_;
};

QPointer<QFrame> panel;
std::vector<OptionPanelRow> shown_rows;

}  // namespace

void show_option_panel(std::string_view title, const std::vector<OptionPanelRow>& rows) {
  delete panel.data();
  shown_rows.clear();
  GraphicsDevice* device = graphics_device();
  if (rows.empty() || !device || !device->window) return;
  auto* frame = new OptionPanelFrame(device->window);
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette colours = frame->palette();
  colours.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xE8));
  colours.setColor(QPalette::WindowText, Qt::black);
  frame->setPalette(colours);
  auto* layout = new QGridLayout(frame);
  layout->setContentsMargins(8, 4, 8, 6);
  layout->setHorizontalSpacing(16);
  layout->setVerticalSpacing(1);
  const int columns = (static_cast<int>(rows.size()) + COLUMN_ROWS - 1) / COLUMN_ROWS;
  const std::size_t end = title.find_last_not_of(' ');
  if (end != std::string_view::npos) {
    auto* heading = new QLabel(latin1_text(title.substr(0, end + 1)), frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading, 0, 0, 1, columns);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int at = static_cast<int>(k);
    layout->addWidget(new OptionRowLabel(latin1_text(rows[k].text), rows[k].key, frame), 1 + at % COLUMN_ROWS,
                      at / COLUMN_ROWS);
  }
  frame->adjustSize();
  frame->place();
  frame->show();
  frame->raise();
  panel = frame;
  shown_rows = rows;
}

std::vector<OptionPanelRow> option_panel_rows() { return shown_rows; }
