// The window layer's message boxes, or the handler a test put in their place.
#include "engine/window/layer_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "shell/device/graphics_device.h"

namespace {

LayerBoxHandler box_handler;

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void set_layer_box_handler(LayerBoxHandler handler) { box_handler = std::move(handler); }

LayerAnswer show_layer_box(LayerBox kind, std::string_view text, std::string_view caption) {
  if (box_handler) return box_handler(kind, text, caption);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No window system: the console gets the message.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return kind == LayerBox::YesNoCancel ? LayerAnswer::Cancel : LayerAnswer::Ok;
  }
  GraphicsDevice* device = graphics_device();
  QWidget* owner = device ? device->window.data() : nullptr;
  QMessageBox box(owner);
  box.setWindowTitle(latin1(caption));
  box.setText(latin1(text));
  switch (kind) {
    case LayerBox::Error: box.setIcon(QMessageBox::Critical); break;
    case LayerBox::Information: box.setIcon(QMessageBox::Information); break;
    case LayerBox::TaskModal: box.setWindowModality(Qt::ApplicationModal); break;
    case LayerBox::YesNoCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  int result = box.exec();
  if (kind != LayerBox::YesNoCancel) return LayerAnswer::Ok;
  if (result == QMessageBox::Yes) return LayerAnswer::Yes;
  if (result == QMessageBox::No) return LayerAnswer::No;
  return LayerAnswer::Cancel;
}
