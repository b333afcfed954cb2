// The frame's line-type, weight, colour and views pop-ups.
#include "shell/frame/frame_popups.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/exec/number_text.h"
#include "engine/window/device_palette.h"
#include "engine/window/window_layer.h"
#include "shell/frame/command_prompts.h"

// Builds the line-type, weight, colour and views menus and the texts and pictures their items
// show. Each item is made through one helper that stores its command id as action data, and
// action_command_id reads that id back. The constructors make the fixed items; the weights, colour
// names and zoom windows arrive later through the setters, which rely on the order in which the
// constructors added them. Colour names must be set before swatches can be drawn, because the
// redraw covers named items only.
const std::array<int, COLOUR_ITEMS> colour_swatch_offsets = {1, 7, 4, 3, 2, 6, 5, 16, 17, 18, 19, 20, 21, 22, 23};

namespace {

constexpr int MAX_PRECISION = 14;
constexpr std::size_t WINDOW_NAME_CHARS = 16;
// Each weight uses two ids, so the 101 ids from 0x5000 to 0x5064 hold 50 weights; the division
// drops the odd one.
constexpr int MAX_DECIMAL_WEIGHTS = (LAST_DECIMAL_WEIGHT_COMMAND - FIRST_DECIMAL_WEIGHT_COMMAND + 1) / 2;
constexpr int MAX_NAMED_WINDOWS = LAST_NAMED_WINDOW_COMMAND - FIRST_NAMED_WINDOW_COMMAND + 1;
const QSize BITMAP_SIZE(48, 12);

QAction* add_command(QMenu& menu, const QString& text, std::int32_t id) {
  QAction* a = menu.addAction(text);
  a->setData(id);
  set_command_prompt(*a, id);
  return a;
}

// Dash patterns of the ten line fonts, in pixels on and off.
QVector<qreal> line_font_pattern(int font) {
  // Lengths alternate on and off and are measured in pen widths, which equal pixels here because
  // the pen is 1 wide. Qt wants an even number of entries, so add them in pairs.
  switch (font) {
    case 1: return {6, 3};
    case 2: return {2, 2};
    case 3: return {8, 3, 2, 3};
    case 4: return {8, 3, 2, 3, 2, 3};
    case 5: return {12, 4};
    case 6: return {1, 3};
    case 7: return {10, 3, 4, 3};
    case 8: return {4, 4};
    case 9: return {12, 3, 2, 3, 2, 3};
    default: return {};
  }
}

QIcon line_picture(const QPen& pen) {
  QPixmap picture(BITMAP_SIZE);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(pen);
  painter.drawLine(2, BITMAP_SIZE.height() / 2, BITMAP_SIZE.width() - 3, BITMAP_SIZE.height() / 2);
  return QIcon(picture);
}

}  // namespace

std::string decimal_weight_text(float weight, std::int32_t precision, bool round) {
  char buffer[64];
  // The clamp also keeps the text within the buffer: the largest float has 39 digits before the
  // point, and with sign, point, 14 decimals and " Square" that makes 62 characters.
  std::snprintf(buffer, sizeof buffer, "%-1.*f %s", std::clamp(precision, 0, MAX_PRECISION),
                static_cast<double>(weight), round ? "Round" : "Square");
  return buffer;
}

std::string named_window_text(std::int32_t k, std::string_view name) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "&%d  ", k + 1);
  std::string text(buffer);
  name = name.substr(0, WINDOW_NAME_CHARS);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
  // Cuts the prefix to four characters so that the name starts at the same place for each window:
  // "&1  " stays whole, and "&10  " loses one blank.
  text.resize(4);
  return text + std::string(name);
}

std::vector<std::string> star_ended_names(std::string_view list, std::size_t limit) {
  std::vector<std::string> names;
  while (names.size() < limit) {
    const std::size_t star = list.find('*');
    // Text after the last star is dropped: "RED*BLUE*GREEN" gives "RED" and "BLUE". Two stars in a
    // row give an empty name, which keeps later names at their positions.
    if (star == std::string_view::npos) break;
    names.emplace_back(list.substr(0, star));
    list.remove_prefix(star + 1);
  }
  return names;
}

std::int32_t action_command_id(const QAction* action) {
  // A null action and one that never got an id, such as a submenu's own action, both give 0.
  return action && action->data().isValid() ? action->data().toInt() : 0;
}

QIcon command_icon(std::int32_t id, std::string_view label, QSize size) {
  QPixmap picture(size);
  picture.fill(QColor(0xE0, 0xE0, 0xE0));
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(std::max(7, size.height() * 2 / 3));
  painter.setFont(font);
  // The letter after the accelerator mark, and the next one.
  std::string text;
  for (std::size_t i = 0; i < label.size() && text.size() < 2; ++i) {
    if (label[i] == '&' || label[i] == ' ' || label[i] == '.') continue;
    // In a Qt menu text the shortcut follows the tab, so it must not supply letters.
    if (label[i] == '\t') break;
    text.push_back(label[i]);
  }
  // A label without usable letters shows the last digits of its id, 62 for 16862.
  if (text.empty()) text = std::to_string(id % 100);
  painter.drawText(picture.rect(), Qt::AlignCenter, latin1(text));
  return QIcon(picture);
}

CLineTypeMenu::CLineTypeMenu(QWidget* parent) : QMenu("Line T&ype", parent) {
  for (int font = 0; font < LINE_TYPE_ITEMS; ++font) {
    QPen pen(Qt::black, 1);
    // Font 0 is the solid line and keeps the plain pen.
    if (font > 0) pen.setDashPattern(line_font_pattern(font));
    QAction* a = add_command(*this, QString(), FIRST_LINE_TYPE_COMMAND + font);
    a->setIcon(line_picture(pen));
    a->setCheckable(true);
  }
}

CWeightBitmapMenu::CWeightBitmapMenu(QWidget* parent) : QMenu("&Weight", parent) {
  for (int w = 0; w < RASTER_WEIGHT_ITEMS; ++w) {
    QAction* a = add_command(*this, QString(), FIRST_WEIGHT_COMMAND + w);
    // The flat cap ends each line at its end points; a square cap would make thicker lines longer
    // as well.
    a->setIcon(line_picture(QPen(Qt::black, w + 1, Qt::SolidLine, Qt::FlatCap)));
    a->setCheckable(true);
  }
}

void CWeightBitmapMenu::set_decimal_weights(std::span<const float> weights, std::int32_t precision) {
  // This list is a copy, so removing actions from the menu does not shift the indexes of the loop.
  // The raster weights were added first and keep the first eight places.
  const QList<QAction*> items = actions();
  for (qsizetype i = RASTER_WEIGHT_ITEMS; i < items.size(); ++i) {
    removeAction(items[i]);
    // removeAction only detaches the action from the menu; without the delete, old items would
    // pile up as children at each refill.
    delete items[i];
  }
  const int count = static_cast<int>(std::min<std::size_t>(weights.size(), MAX_DECIMAL_WEIGHTS));
  for (int k = 0; k < count; ++k) {
    // Square comes first and takes the even id: the weight at k = 1 gets 0x5002 and 0x5003.
    for (bool round : {false, true}) {
      QAction* a =
          add_command(*this, latin1(decimal_weight_text(weights[static_cast<std::size_t>(k)], precision, round)),
                      FIRST_DECIMAL_WEIGHT_COMMAND + 2 * k + (round ? 1 : 0));
      a->setCheckable(true);
    }
  }
}

CColorMenu::CColorMenu(QWidget* parent) : QMenu("&Color", parent) {
  for (int k = 0; k < COLOUR_ITEMS; ++k) add_command(*this, "Color", FIRST_COLOUR_COMMAND + k)->setCheckable(true);
}

void CColorMenu::set_names(const std::vector<std::string>& names) {
  item_names.assign(names.begin(),
                    names.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(names.size(), COLOUR_ITEMS)));
  const QList<QAction*> items = actions();
  // Items are matched by position. With fewer names than items, the remaining items keep their
  // text and check box.
  for (std::size_t k = 0; k < item_names.size() && k < static_cast<std::size_t>(items.size()); ++k) {
    QAction* a = items[static_cast<qsizetype>(k)];
    a->setText(latin1(item_names[k]));
    // Named items draw their own check mark beside the swatch.
    a->setCheckable(false);
  }
  // No position equals -1, so the swatches are drawn without a check mark.
  refresh_swatches(-1);
}

void CColorMenu::refresh_swatches(std::int32_t checked) {
  const QList<QAction*> items = actions();
  const int h = std::max(10, fontMetrics().height() + 2);  // item height
  const int check = h;  // check-mark column
  for (qsizetype k = 0; k < items.size() && k < static_cast<qsizetype>(item_names.size()); ++k) {
    QPixmap picture(check + h, h);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (k == checked) {
      painter.setPen(QPen(palette().color(QPalette::Text), 1));
      const QPoint mark[] = {{2, h / 2}, {3, h / 2}, {check / 2, h - 2}, {check - 2, 2}};
      painter.drawPolyline(mark, 4);
    }
    // The offset depends on the item's position, not its name: item 1 takes the palette entry at
    // the base plus 7.
    const int index = palette_base + colour_swatch_offsets[static_cast<std::size_t>(k)];
    const QRect swatch(check + 2, 2, h - 4, h - 4);
    painter.fillRect(swatch, QColor::fromRgb(shown_palette().rgb(index)));
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    // Painting must be finished before the picture is handed to the icon.
    painter.end();
    items[k]->setIcon(QIcon(picture));
  }
}

CViewsMenu::CViewsMenu(QWidget* parent) : QMenu("&Windows", parent) {
  add_command(*this, "&Define", VIEWS_DEFINE_COMMAND);
  display = add_command(*this, "Di&splay", VIEWS_DISPLAY_COMMAND);
  zoom_to = addMenu("&Zoom To");
}

void CViewsMenu::set_named_windows(std::span<const std::string> names) {
  const bool any = !names.empty();
  display->setEnabled(any);
  zoom_to->menuAction()->setEnabled(any);
  // The old entries stay in the submenu, but it has just been greyed and cannot be opened until
  // names arrive.
  if (!any) return;
  zoom_to->clear();
  const int count = static_cast<int>(std::min<std::size_t>(names.size(), MAX_NAMED_WINDOWS));
  for (int k = 0; k < count; ++k)
    add_command(*zoom_to, latin1(named_window_text(k, names[static_cast<std::size_t>(k)])),
                FIRST_NAMED_WINDOW_COMMAND + k);
}

namespace {
std::string record_text(const std::array<char, 40>& record) {
  const std::string_view text = prompt_record_text(record);
  const std::size_t first = text.find_first_not_of(' ');
  // A blank record has to leave here, since substr throws when it starts at npos.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}  // namespace

std::string engine_real_text(float value, std::int32_t decimals) {
  std::array<char, 40> record{};
  flasc(value, decimals, record);
  return record_text(record);
}

std::string engine_length_text(float value, std::int32_t decimals) {
  std::array<char, 40> record{};
  format_real_display_text(value, decimals, record);
  return record_text(record);
}

// The length is passed along, so the view needs no terminating zero.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
