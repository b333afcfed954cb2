// The attribute bar ("Characteristics") and the Drafting tool bar's own
// controls: they show and set the engine's current pen, level, colour,
// line font, weight, work depth, text font, decimals and character size.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

// refresh_attribute_bar is declared with the frame's other bridge routines.
#include "engine/window/frame_bridge.h"

class QComboBox;
class QRadioButton;
class QToolBar;
class SpinControl;

// Pen-link words of SYSMOD.cross_reference_mode.
bool pen_links_weight(std::int32_t link_mode);  // modes 1, 2, 4
bool weight_links_pen(std::int32_t link_mode);  // modes 2, 4
bool pen_links_colour(std::int32_t link_mode);  // modes 3, 4
// A pen number wrapped into 1-16 (0 and below 16, above 16 1) and a level
// into 0-1023 (below 0 1023, 1024 and above 0). Touch no shared words.
std::int32_t wrapped_pen(std::int32_t p);
std::int32_t wrapped_level(std::int32_t l);
// The character size the Drafting bar's spin shows next: a step of 1
// (metric, units scale not 1) or 0.0625 (inch); a negative change adds the
// step, a positive one takes it away; metric wraps above 25 to 1 and below 1
// to 25, inch above 1 to 0.0625 and below 0.0625 to 1.
float stepped_char_size(float shown, std::int32_t change, bool metric);
// The weight list's texts: "1 Raster Units" to "8 Raster Units", then per
// decimal weight its "Square" and "Round" texts at `precision` decimals.
std::vector<std::string> weight_list_texts(const float* weights, std::int32_t count, std::int32_t precision);

// An edit that keeps digits, backspace and '.' and hands every other
// character to the main window, which gives it to the engine's window.
class CNumEdit : public QLineEdit {
 public:
  explicit CNumEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class CAttribBar : public QWidget {
 public:
  explicit CAttribBar(QWidget* parent = nullptr);

  void init_controls();
  void load_from_engine();
  void store_pen(std::int32_t p);
  void store_colour(std::int32_t c);
  void store_weight(std::int32_t w);
  void set_pen_number(std::int32_t p);
  void set_level(std::int32_t l);
  void reload_weights();
  void reload_colours();

  // The handlers, callable by id: a list selection, an edit that lost the
  // focus, a spin change (negative up, positive down) and a radio button.
  void select_item(int control, int index);
  void leave_edit(int control);
  void spin(int control, std::int32_t change);
  void check_button(int control);

  QWidget* control(int id) const;

 private:
  QComboBox* colours = nullptr;
  QComboBox* line_fonts = nullptr;
  QComboBox* weights = nullptr;
  CNumEdit* level_edit = nullptr;
  CNumEdit* pen_edit = nullptr;
  CNumEdit* depth_edit = nullptr;
  QLineEdit* zoom_edit = nullptr;
  QLineEdit* work_edit = nullptr;
  QLineEdit* const_edit = nullptr;
  QWidget* level_name = nullptr;
  std::vector<QRadioButton*> autosave_buttons;
  std::vector<QRadioButton*> cursor_buttons;
  bool refusing = false;  // an edit is being given the focus back

  void show_level(std::int32_t l);
  void refuse(QLineEdit* edit);
  void focus_main_window();
};

// The controls at the front of the Drafting tool bar: the text font list,
// the decimals list and the character size with its spin.
class CCharToolBar {
 public:
  // Builds the controls into the bar's first slots.
  void build_controls(QToolBar& bar);
  void load_from_engine();
  void select_item(int control, int index);
  void leave_edit(int control);
  void spin(std::int32_t change);
  QWidget* control(int id) const;

 private:
  QComboBox* fonts = nullptr;
  QComboBox* decimals = nullptr;
  CNumEdit* size_edit = nullptr;
  SpinControl* size_spin = nullptr;
  bool refusing = false;  // the size edit is being given the focus back
};
