// The option panel: the options of the menu question asked now, over the top
// left corner of the engine's graphics window; a row clicked types its key.
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "shell/device/graphics_device.h"

namespace {

constexpr int PANEL_MARGIN = 6;  // pixels between the panel and the area's corner

QString latin1_text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A click anywhere on the panel is the panel's: it never reaches the
// graphics window as a pick.
class OptionPanelFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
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
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 4, 8, 6);
  layout->setSpacing(1);
  const std::size_t end = title.find_last_not_of(' ');
  if (end != std::string_view::npos) {
    auto* heading = new QLabel(latin1_text(title.substr(0, end + 1)), frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
  }
  for (const OptionPanelRow& row : rows) layout->addWidget(new OptionRowLabel(latin1_text(row.text), row.key, frame));
  frame->adjustSize();
  frame->move(PANEL_MARGIN, PANEL_MARGIN);
  frame->show();
  frame->raise();
  panel = frame;
  shown_rows = rows;
}

std::vector<OptionPanelRow> option_panel_rows() { return shown_rows; }
