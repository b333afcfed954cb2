// The option panel: the options of the menu question asked now, over the
// bottom right corner of the engine's graphics window, in columns of at most
// ten rows so that it keeps off most of the drawing (a drawing fitted to the
// area starts at its bottom left); a row clicked types its key. Its title
// row drags it elsewhere and its button folds it to that row, so that it
// leaves what lies under it visible; both stay so for the menus that follow.
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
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

// Where the user put the panel: its bottom right corner's distance from the
// window's bottom right corner; and whether it is folded to its title.
QPoint corner_offset(PANEL_MARGIN, PANEL_MARGIN);
bool folded = false;

// A click anywhere on the panel is the panel's: it never reaches the
// graphics window as a pick. A press on the panel outside its rows (its
// title) drags it.
class OptionPanelFrame : public QFrame {
 public:
  explicit OptionPanelFrame(QWidget* window) : QFrame(window) { window->installEventFilter(this); }
  // At the corner the user left it at (the window's bottom right at first),
  // kept inside the window, also after the window is resized.
  void place() {
    QWidget* window = parentWidget();
    if (!window) return;
    const int x = window->width() - width() - corner_offset.x();
    const int y = window->height() - height() - corner_offset.y();
    move(std::clamp(x, 0, std::max(0, window->width() - width())),
         std::clamp(y, 0, std::max(0, window->height() - height())));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton) grab_at_ = event->position().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    QWidget* window = parentWidget();
    if (!window || grab_at_.x() < 0 || (event->buttons() & Qt::LeftButton) == 0) return;
    const QPoint top_left = mapToParent(event->position().toPoint()) - grab_at_;
    corner_offset = QPoint(window->width() - width() - top_left.x(), window->height() - height() - top_left.y());
    place();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    grab_at_ = QPoint(-1, -1);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  QPoint grab_at_{-1, -1};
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
  auto* heading =
      new QLabel(end != std::string_view::npos ? latin1_text(title.substr(0, end + 1)) : QString("Options"), frame);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setCursor(Qt::SizeAllCursor);
  heading->setToolTip("Drag to move the options");
  layout->addWidget(heading, 0, 0, 1, columns);
  auto* fold = new QToolButton(frame);
  fold->setObjectName("OptionPanelFold");
  fold->setAutoRaise(true);
  fold->setText(folded ? "+" : QString(QChar(0x2212)));
  fold->setToolTip(folded ? "Show the options" : "Hide the options");
  layout->addWidget(fold, 0, columns, Qt::AlignRight | Qt::AlignTop);
  std::vector<QWidget*> row_labels;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int at = static_cast<int>(k);
    auto* row = new OptionRowLabel(latin1_text(rows[k].text), rows[k].key, frame);
    row->setVisible(!folded);
    row_labels.push_back(row);
    layout->addWidget(row, 1 + at % COLUMN_ROWS, at / COLUMN_ROWS);
  }
  QObject::connect(fold, &QToolButton::clicked, frame, [frame, fold, row_labels] {
    // The bottom right corner stays where it is while the panel folds.
    folded = !folded;
    for (QWidget* row : row_labels) row->setVisible(!folded);
    fold->setText(folded ? "+" : QString(QChar(0x2212)));
    fold->setToolTip(folded ? "Show the options" : "Hide the options");
    frame->layout()->activate();
    frame->adjustSize();
    frame->place();
  });
  frame->adjustSize();
  frame->place();
  frame->show();
  frame->raise();
  panel = frame;
  shown_rows = rows;
}

std::vector<OptionPanelRow> option_panel_rows() { return shown_rows; }
