// The program's Qt application object: link transfers from window handlers
// are queued for the event reader.
#include "shell/engine_application.h"

#include "engine/exec/link_dispatch.h"
#include "engine/window/window_events.h"

bool EngineApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const LinkTransfer& transfer) {
    queue_link_transfer(transfer.link);
    return true;
  }
}
