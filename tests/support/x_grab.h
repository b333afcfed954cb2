// The whole screen of an X display read straight from the server.
#pragma once

#include <QImage>
#include <string>

namespace testsupport {

// The root window of `display` (":N") as an RGB32 image: what the screen
// shows, every mapped window included. A null image when the display cannot
// be opened or read.
QImage grab_x_screen(const std::string& display);

}  // namespace testsupport
