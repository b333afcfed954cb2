// The program's help window: one modeless window that shows the topic of
// the prompt on screen and stays open beside the main window.
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "shell/message_box.h"

namespace {

QString latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void show_help_window(std::string_view title, std::string_view text) {
  if (title.empty()) {
    show_message_box("CAD Vek", text, MessageKind::information);
    return;
  }
  if (!window_system_running()) return;
  static QPointer<QDialog> window;
  static QPlainTextEdit* page = nullptr;
  if (!window) {
    window = new QDialog(QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("HelpWindow");
    auto* layout = new QVBoxLayout(window);
    page = new QPlainTextEdit(window);
    page->setReadOnly(true);
    page->setObjectName("HelpText");
    layout->addWidget(page);
    window->resize(560, 360);
  }
  window->setWindowTitle("CAD Vek Help - " + latin(title));
  page->setPlainText(latin(title) + "\n\n" + latin(text));
  window->show();
  window->raise();
}
