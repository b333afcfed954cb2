// Stand-in until the dialogs' placement writer is built: the main window's
// placement in the form start-up reads back.
#include "dialogs/window_placement.h"

#include "shell/app/settings_access.h"

void save_window_placement(const QWidget& window, const std::string& entry) {
  QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  auto settings = open_user_settings();
  settings->setValue(QString::fromStdString("Windows/" + entry),
                     QString("%1,%2,%3,%4").arg(normal.x()).arg(normal.y()).arg(normal.width()).arg(normal.height()));
  settings->setValue("Windows/Maximized", window.isMaximized() ? 1 : 0);
}
