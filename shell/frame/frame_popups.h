// The four pop-ups the frame builds in code: line types, weights, colours
// and views, and the texts their run-time items show.
#pragma once

#include <QMenu>
#include <QPointer>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t FIRST_LINE_TYPE_COMMAND = 16754;  // line fonts 0-9
inline constexpr std::int32_t FIRST_COLOUR_COMMAND = 16774;  // colour items 0-14
inline constexpr std::int32_t FIRST_WEIGHT_COMMAND = 16790;  // raster weights 1-8
inline constexpr std::int32_t FIRST_DECIMAL_WEIGHT_COMMAND = 0x5000;
inline constexpr std::int32_t LAST_DECIMAL_WEIGHT_COMMAND = 0x5064;
inline constexpr std::int32_t FIRST_NAMED_WINDOW_COMMAND = 0x5100;
inline constexpr std::int32_t LAST_NAMED_WINDOW_COMMAND = 0x510A;
inline constexpr std::int32_t VIEWS_DEFINE_COMMAND = 16862;
inline constexpr std::int32_t VIEWS_DISPLAY_COMMAND = 12304;
inline constexpr int LINE_TYPE_ITEMS = 10;
inline constexpr int COLOUR_ITEMS = 15;
inline constexpr int RASTER_WEIGHT_ITEMS = 8;

// Palette offsets (from the palette base) of the colour items' swatches.
extern const std::array<int, COLOUR_ITEMS> colour_swatch_offsets;

// The two texts of decimal weight k: "<w> Square" and "<w> Round" at
// `precision` decimals (0-14).
std::string decimal_weight_text(float weight, std::int32_t precision, bool round);
// The text of named zoom window k (0-based): "&<k+1>  " overwritten from its
// fifth character by the name without trailing blanks.
std::string named_window_text(std::int32_t k, std::string_view name);
// Single-byte engine text as Qt text.
QString latin1(std::string_view s);
// A control of a dialog or bar is found by its id, kept as its object name.
template <typename W>
W* with_id(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}
// A real as the engine writes it (flasc) at `decimals`, and the same for the
// display form of lengths (fractions or feet and inches by the data display
// mode); no blanks around.
std::string engine_real_text(float value, std::int32_t decimals);
std::string engine_length_text(float value, std::int32_t decimals);
// The names of a list in which each name ends with '*' (at most `limit`).
std::vector<std::string> star_ended_names(std::string_view list, std::size_t limit);

// Every action of these pop-ups carries its command id as data.
class CLineTypeMenu : public QMenu {
 public:
  explicit CLineTypeMenu(QWidget* parent);
};

class CWeightBitmapMenu : public QMenu {
 public:
  explicit CWeightBitmapMenu(QWidget* parent);
  // Drops every item after the raster weights, then adds the decimal
  // weights (ids 0x5000 + 2k square, 0x5001 + 2k round), at most 50 of them.
  void set_decimal_weights(std::span<const float> weights, std::int32_t precision);
};

class CColorMenu : public QMenu {
 public:
  explicit CColorMenu(QWidget* parent);
  // Names the items and shows their swatches.
  void set_names(const std::vector<std::string>& names);
  // Redraws each named item's picture: a check mark for colour `checked`
  // (none when out of 0-14), then the swatch in its palette colour.
  void refresh_swatches(std::int32_t checked);
  const std::vector<std::string>& names() const { return item_names; }

 private:
  std::vector<std::string> item_names;
};

class CViewsMenu : public QMenu {
 public:
  explicit CViewsMenu(QWidget* parent);
  // Greys "Display" and "Zoom To" when there is no named window; otherwise
  // refills "Zoom To" (at most 11 windows, ids 0x5100 upward).
  void set_named_windows(std::span<const std::string> names);
  QMenu* zoom_to_menu() const { return zoom_to; }
  QAction* display_action() const { return display; }

 private:
  QMenu* zoom_to = nullptr;
  QAction* display = nullptr;
};

// The command id an action carries, or 0.
std::int32_t action_command_id(const QAction* action);
// A small picture of a tool-bar button or menu bitmap for command `id`.
QIcon command_icon(std::int32_t id, std::string_view label, QSize size);
