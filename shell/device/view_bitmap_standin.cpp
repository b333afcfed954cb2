// Stand-in until the shaded image output is built: the bitmap files of the
// viewport and of the whole graphics window, written by Qt's BMP writer.
#include <QImage>
#include <QString>

#include "engine/window/drawing_modes.h"
#include "engine/window/plot_printing.h"
#include "engine/window/view_bitmaps.h"
#include "shell/device/graphics_device.h"

bool write_view_bitmap(std::int32_t choice, std::string_view name) {
  const GraphicsDevice* device = graphics_device();
  if (!device || device->canvas.isNull()) return false;
  const QRect viewport(viewport_rect.x, viewport_rect.y, viewport_rect.width, viewport_rect.height);
  const QRect area = choice == 1 ? viewport.intersected(device->canvas.rect()) : device->canvas.rect();
  if (area.isEmpty()) return false;
  return device->canvas.copy(area).save(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), "BMP");
}

bool write_chosen_view_bitmap() { return write_view_bitmap(1, chosen_file_path); }
