// The program's Qt application object: a widget application whose event
// delivery keeps the engine's link transfers out of the window system.
#pragma once

#include <QApplication>

// Window handlers leave engine work to the event reader (queue_window_request,
// queue_link_transfer). Should a handler transfer to a link all the same, the
// transfer stops at the delivery of that one event and waits in the request
// queue, so it never unwinds through the window system's event loop; the
// event reader carries it out once the dispatch has returned.
class EngineApplication : public QApplication {
 public:
  EngineApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};
