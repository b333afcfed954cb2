// Reads the screen with XGetImage on the root window. A dump tool's own
// handling of windows with their own colormap left modal boxes black in the
// picture while the screen showed them, so the fixture asks the server
// itself. Xlib's macros stay in this file.
#include "tests/support/x_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <QSysInfo>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace testsupport {

namespace {

int mask_shift(unsigned long mask) {
  int s = 0;
  while (mask != 0 && (mask & 1ul) == 0) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

QImage grab_x_screen(const std::string& display) {
  const std::unique_ptr<Display, int (*)(Display*)> d(XOpenDisplay(display.c_str()), XCloseDisplay);
  if (!d) return {};
  const Window root = DefaultRootWindow(d.get());
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(d.get(), root, &attributes) == 0) return {};
  if (attributes.width <= 0 || attributes.height <= 0) return {};
  // XDestroyImage is a macro, so it cannot be named as the deleter itself.
  const auto destroy = [](XImage* i) { XDestroyImage(i); };
  const std::unique_ptr<XImage, decltype(destroy)> image(
      XGetImage(d.get(), root, 0, 0, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height),
                AllPlanes, ZPixmap),
      destroy);
  if (!image || image->red_mask == 0 || image->green_mask == 0 || image->blue_mask == 0) return {};
  const int rs = mask_shift(image->red_mask), gs = mask_shift(image->green_mask), bs = mask_shift(image->blue_mask);
  // The usual 24-bit server hands 32-bit pixels in the host's byte order with
  // the masks of RGB32 and a zero top byte. Read as ARGB32, one conversion
  // in Qt sets that byte and copies the picture: the tests take several shots
  // a second while they wait for the screen to settle, and a loop over the
  // pixels here was most of the window tests' own processor time.
  const bool host_lsb = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000ul && image->green_mask == 0xFF00ul &&
      image->blue_mask == 0xFFul && (image->byte_order == LSBFirst) == host_lsb &&
      image->bytes_per_line >= 4 * attributes.width) {
    const QImage server(reinterpret_cast<const uchar*>(image->data), attributes.width, attributes.height,
                        image->bytes_per_line, QImage::Format_ARGB32);
    return server.convertToFormat(QImage::Format_RGB32);
  }
  QImage out(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int y = 0; y < attributes.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long v = XGetPixel(image.get(), x, y);
      row[x] = qRgb(static_cast<int>((v & image->red_mask) >> rs), static_cast<int>((v & image->green_mask) >> gs),
                    static_cast<int>((v & image->blue_mask) >> bs));
    }
  }
  return out;
}

}  // namespace testsupport
