// Simple message boxes: a Qt box with a window system, standard error without one.
#include "shell/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "platform/os/stop_signals.h"

void show_message_box(std::string_view caption, std::string_view text, MessageKind kind) {
  if (!window_system_running()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    return;
  }
  // No box waits for an answer once a stopping signal came.
  if (stop_signal_received() != 0) return;
  // The picture the message is about is shown under the box.
  update_graphics_window();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if (kind == MessageKind::information) icon = QMessageBox::Information;
  if (kind == MessageKind::warning) icon = QMessageBox::Warning;
  QMessageBox box(icon, QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
  box.exec();
}
