// The attribute bar and the Drafting tool bar's controls: what they show of
// the engine's current attributes and how a choice writes them back (and to
// the macro being recorded).
//
// Sections: helpers without shared words; CNumEdit; CAttribBar;
// CCharToolBar; the bridge routine.
#include "shell/frame/attribute_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/exec/block_autosv.h"
#include "engine/exec/number_text.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/text/font_table.h"
#include "engine/views/view_spins.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/spin_control.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"

namespace {

constexpr std::int32_t PENS = 16;
constexpr std::int32_t LEVELS = 1024;
constexpr std::int32_t MACRO_RECORDING = 2;
constexpr std::int32_t LEVEL_NAME_CHARS = 32;
constexpr std::int32_t ZOOM_DOUBLE_COMMAND = 16856;
constexpr std::int32_t ZOOM_HALF_COMMAND = 16857;
constexpr int DEFAULT_DECIMALS = 4;
constexpr const char* DECIMAL_TEXTS[] = {"n.", "n.x", "n.xx", "n.xxx", "n.xxxx", "n.xxxxx", "n.xxxxxx"};

// A real at the display precision, as the engine writes it.
QString real_text(float value) {
  const std::int32_t decimals = CMDSTA.display_precision > 0 ? CMDSTA.display_precision : DEFAULT_DECIMALS;
  return latin1(engine_real_text(value, decimals));
}

// An integer of an edit; false when the text is no whole number.
bool read_int(const QLineEdit* edit, std::int32_t& value) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  value = v;
  return ok;
}

bool read_real(const QLineEdit* edit, float& value) {
  std::string text = edit->text().left(32).toLatin1().toStdString();
  if (text.find_first_not_of(' ') == std::string::npos) return false;
  std::int32_t length = static_cast<std::int32_t>(text.size());
  float real = 0.0f;
  std::int32_t integer = 0;
  chnum(std::span<char>(text.data(), text.size()), length, real, integer);
  if (length == -99) return false;
  value = real;
  return true;
}

// A line of the macro being recorded.
void record_macro_line(const char* format, std::int32_t value) {
  if (MACSTA.state != MACRO_RECORDING) return;
  char line[40];
  const int n = std::snprintf(line, sizeof line, format, static_cast<int>(value));
  write_unit65_line(line, n);
}

// The names of a '*'-ended list without its last name.
std::vector<std::string> names_but_last(std::string_view list) {
  std::vector<std::string> names = star_ended_names(list, 256);
  if (!names.empty()) names.pop_back();
  return names;
}

void refill(QComboBox* box, const std::vector<std::string>& texts, int selected) {
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& t : texts) box->addItem(latin1(t));
  box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

void select_quietly(QComboBox* box, int index) {
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QComboBox* make_list(QWidget* parent, int id) {
  auto* box = with_id(new QComboBox(parent), id);
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

// The colour of pen p (1-16).
std::int32_t pen_colour(std::int32_t p) { return p <= 8 ? ATTMOD.pen_colours[p - 1] : ATTMOD.upper_pen_colours[p - 9]; }

}  // namespace

// ---- Helpers without shared words ----

bool pen_links_weight(std::int32_t link_mode) { return link_mode == 1 || link_mode == 2 || link_mode == 4; }
bool weight_links_pen(std::int32_t link_mode) { return link_mode == 2 || link_mode == 4; }
bool pen_links_colour(std::int32_t link_mode) { return link_mode == 3 || link_mode == 4; }

std::int32_t wrapped_pen(std::int32_t p) { return p <= 0 ? PENS : p > PENS ? 1 : p; }
std::int32_t wrapped_level(std::int32_t l) { return l < 0 ? LEVELS - 1 : l >= LEVELS ? 0 : l; }

float stepped_char_size(float shown, std::int32_t change, bool metric) {
  if (change == 0) return shown;
  const float step = metric ? 1.0f : 0.0625f;
  float size = change < 0 ? shown + step : shown - step;
  if (metric) {
    if (size > 25.0f) size = 1.0f;
    if (size < 1.0f) size = 25.0f;
  } else {
    if (size > 1.0f) size = 0.0625f;
    if (size < 0.0625f) size = 1.0f;
  }
  return size;
}

std::vector<std::string> weight_list_texts(const float* weights, std::int32_t count, std::int32_t precision) {
  std::vector<std::string> texts;
  for (int k = 1; k <= 8; ++k) texts.push_back(std::to_string(k) + " Raster Units");
  for (std::int32_t k = 0; weights && k < count; ++k) {
    texts.push_back(decimal_weight_text(weights[k], precision, false));
    texts.push_back(decimal_weight_text(weights[k], precision, true));
  }
  return texts;
}

// ---- CNumEdit ----

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool editing_key = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Left ||
                           event->key() == Qt::Key_Right || event->key() == Qt::Key_Delete ||
                           event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || text.isEmpty();
  const bool number_char = text.size() == 1 && (text[0].isDigit() || text[0] == '.');
  if (editing_key || number_char) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Any other character is a command key of the engine.
  if (the_frame && the_frame->graphics_window()) {
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QApplication::sendEvent(the_frame->graphics_window(), &copy);
  }
  event->accept();
}

// ---- CAttribBar ----

CAttribBar::CAttribBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  colours = make_list(this, 1705);
  line_fonts = make_list(this, 1706);
  weights = make_list(this, 1707);
  // The lists draw their items the dialogs' way: swatches, weight lines and
  // line-font samples.
  colours->setItemDelegate(new ColourComboDelegate(colours));
  line_fonts->setItemDelegate(new LineFontComboDelegate(line_fonts));
  weights->setItemDelegate(new WeightComboDelegate(weights));
  form->addRow("Color:", colours);
  form->addRow("Font:", line_fonts);
  form->addRow("Weight:", weights);

  auto spin_row = [this](QLineEdit* edit, int spin_id) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit, 1);
    auto* spin_control = new SpinControl(spin_id, row);
    spin_control->setObjectName(QString::number(spin_id));
    spin_control->setFixedSize(14, 20);
    spin_control->set_handler([this](int id, int code) { spin(id, code == 1 ? -1 : 1); });
    h->addWidget(spin_control);
    return row;
  };
  level_edit = with_id(new CNumEdit(this), 1703);
  form->addRow("Layer:", spin_row(level_edit, 1704));
  auto* name = with_id(new QLabel(this), 1727);
  name->setAlignment(Qt::AlignCenter);
  level_name = name;
  form->addRow(name);
  pen_edit = with_id(new CNumEdit(this), 1701);
  form->addRow("Pen #:", spin_row(pen_edit, 1702));
  zoom_edit = with_id(new QLineEdit(this), 1711);
  zoom_edit->setReadOnly(true);
  form->addRow("Zoom:", spin_row(zoom_edit, 1712));
  depth_edit = with_id(new CNumEdit(this), 1708);
  form->addRow("Z:", depth_edit);
  work_edit = with_id(new QLineEdit(this), 1709);
  work_edit->setReadOnly(true);
  form->addRow("Work:", spin_row(work_edit, 1710));
  const_edit = with_id(new QLineEdit(this), 1717);
  const_edit->setReadOnly(true);
  form->addRow("Const:", spin_row(const_edit, 1718));
  layout->addLayout(form);

  auto group = [this, layout](const char* title, std::initializer_list<const char*> texts, int first_id,
                              std::vector<QRadioButton*>& buttons) {
    auto* box = new QGroupBox(title, this);
    auto* v = new QVBoxLayout(box);
    int id = first_id;
    for (const char* t : texts) {
      auto* b = with_id(new QRadioButton(t, box), id);
      b->setFocusPolicy(Qt::NoFocus);
      const int control_id = id++;
      connect(b, &QRadioButton::clicked, this, [this, control_id] { check_button(control_id); });
      v->addWidget(b);
      buttons.push_back(b);
    }
    layout->addWidget(box);
  };
  group("Auto Save", {"Off", "On", "Prompt"}, 1719, autosave_buttons);
  group("Cursor Pos", {"None", "(X,Y)", "Grid (X,Y)", "Delta (X,Y)", "Angle, Len"}, 1722, cursor_buttons);
  layout->addStretch(1);

  for (QComboBox* box : {colours, line_fonts, weights}) {
    const int id = box->objectName().toInt();
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, id](int index) { select_item(id, index); });
  }
  for (CNumEdit* edit : {level_edit, pen_edit, depth_edit}) {
    const int id = edit->objectName().toInt();
    connect(edit, &QLineEdit::editingFinished, this, [this, id] { leave_edit(id); });
  }
}

QWidget* CAttribBar::control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CAttribBar::init_controls() {
  pen_edit->setText("1");
  level_edit->setText("0");
  static_cast<QLabel*>(level_name)->clear();
  refill(colours, names_but_last(colour_name_list()), 0);
  std::vector<std::string> fonts;
  if (the_frame && the_frame->line_type_menu())
    for (const QAction* a : the_frame->line_type_menu()->actions())
      if (!a->isSeparator()) fonts.push_back(a->text().remove('&').toLatin1().toStdString());
  if (!fonts.empty()) fonts.pop_back();
  refill(line_fonts, fonts, 0);
  refill(weights, weight_list_texts(SYSMOD.decimal_weights, std::clamp(ATTMOD.weight_count, 0, 100), DEFAULT_DECIMALS),
         0);
  depth_edit->setText("0.0000");
  zoom_edit->setText("1.0000");
  work_edit->setText("1");
  const_edit->setText("1");
  autosave_buttons[0]->setChecked(true);
  cursor_buttons[0]->setChecked(true);
}

void CAttribBar::show_level(std::int32_t l) {
  level_edit->setText(QString::number(l));
  QString name;
  if (l >= 0 && l < LEVELS) {
    const LevelNameRow& row = drawing_words.level_name_table[l];
    name = latin1(std::string_view(row.text, static_cast<std::size_t>(std::clamp(row.count, 0, LEVEL_NAME_CHARS))));
  }
  static_cast<QLabel*>(level_name)->setText(name);
}

void CAttribBar::load_from_engine() {
  pen_edit->setText(QString::number(ADCOM.current_pen + 1));
  show_level(ADCOM.current_level);
  select_quietly(colours, SYSMOD.colour);
  select_quietly(line_fonts, CMDSTA.line_font);
  select_quietly(weights, SYSMOD.weight);
  depth_edit->setText(real_text(CMDSTA.work_depth));
  zoom_edit->setText(real_text(VIEWST.screen_scale));
  std::int32_t number = 0;
  view_id_to_number(VIEWST.current_view, number);
  work_edit->setText(QString::number(number));
  number = 0;
  view_id_to_number(VIEWST.work_view, number);
  const_edit->setText(QString::number(number));
  for (std::size_t k = 0; k < autosave_buttons.size(); ++k)
    autosave_buttons[k]->setChecked(static_cast<std::int32_t>(k) == AUTOSV.mode);
  for (std::size_t k = 0; k < cursor_buttons.size(); ++k)
    cursor_buttons[k]->setChecked(static_cast<std::int32_t>(k) == cursor_pos_mode);
}

void CAttribBar::store_pen(std::int32_t p) {
  ADCOM.current_pen = p - 1;
  pen_edit->setText(QString::number(p));
  record_macro_line("setpen %d", p);
}

void CAttribBar::store_colour(std::int32_t c) {
  SYSMOD.colour = c;
  select_quietly(colours, c);
  record_macro_line("setcolor %d", c);
}

void CAttribBar::store_weight(std::int32_t w) {
  SYSMOD.weight = w;
  select_quietly(weights, w);
  record_macro_line("setweight %d", w + 1);
}

void CAttribBar::set_pen_number(std::int32_t p) {
  p = wrapped_pen(p);
  store_pen(p);
  const std::int32_t link = SYSMOD.cross_reference_mode;
  if (pen_links_weight(link)) store_weight(p - 1);
  if (pen_links_colour(link)) store_colour(pen_colour(p));
}

void CAttribBar::set_level(std::int32_t l) {
  l = wrapped_level(l);
  ADCOM.current_level = l;
  show_level(l);
  record_macro_line("setlevel %d", l);
}

void CAttribBar::reload_weights() {
  refill(weights,
         weight_list_texts(SYSMOD.decimal_weights, std::clamp(ATTMOD.weight_count, 0, 100), CMDSTA.display_precision),
         SYSMOD.weight);
}

void CAttribBar::reload_colours() { refill(colours, names_but_last(colour_name_list()), SYSMOD.colour); }

void CAttribBar::refuse(QLineEdit* edit) {
  // Giving the focus back makes the edit that had it leave: that one is not
  // read again, or two bad edits would take the focus from each other.
  const bool was_refusing = refusing;
  refusing = true;
  edit->setFocus();
  refusing = was_refusing;
  edit->selectAll();
  bell();
}

void CAttribBar::focus_main_window() {
  if (the_frame && the_frame->graphics_window()) the_frame->graphics_window()->setFocus();
}

void CAttribBar::select_item(int control_id, int index) {
  if (index < 0) return;
  const std::int32_t link = SYSMOD.cross_reference_mode;
  if (control_id == 1705 && index != SYSMOD.colour) {
    store_colour(index);
    if (link == 4) {
      for (std::int32_t p = 1; p <= 8; ++p) {
        if (ATTMOD.pen_colours[p - 1] != index) continue;
        store_pen(p);
        store_weight(p - 1);
        break;
      }
    }
  } else if (control_id == 1706) {
    CMDSTA.line_font = index;
  } else if (control_id == 1707 && index != SYSMOD.weight) {
    store_weight(index);
    // Only the pens' weights 0-15 have a pen of their own.
    if (weight_links_pen(link) && index < PENS) store_pen(index + 1);
    if (link == 4 && index < PENS) store_colour(pen_colour(index + 1));
  }
  focus_main_window();
}

void CAttribBar::leave_edit(int control_id) {
  if (refusing) return;
  std::int32_t value = 0;
  if (control_id == 1701) {
    if (read_int(pen_edit, value) && value >= 1 && value <= PENS)
      set_pen_number(value);
    else
      refuse(pen_edit);
  } else if (control_id == 1703) {
    if (read_int(level_edit, value) && value >= 0 && value < LEVELS)
      set_level(value);
    else
      refuse(level_edit);
  } else if (control_id == 1708) {
    float depth = 0.0f;
    if (read_real(depth_edit, depth))
      CMDSTA.work_depth = depth;
    else
      refuse(depth_edit);
  }
}

void CAttribBar::spin(int control_id, std::int32_t change) {
  if (change == 0) return;
  switch (control_id) {
    case 1702: set_pen_number(change < 0 ? ADCOM.current_pen + 2 : ADCOM.current_pen); break;
    case 1704: set_level(change < 0 ? ADCOM.current_level + 1 : ADCOM.current_level - 1); break;
    case 1712:
      if (the_frame) the_frame->on_command(change < 0 ? ZOOM_DOUBLE_COMMAND : ZOOM_HALF_COMMAND);
      break;
    case 1710:
      // The view spins redraw through the engine's repaint: the event
      // reader runs them once this handler has returned.
      queue_window_request([change] { spin_work_view(change); });
      break;
    case 1718: queue_window_request([change] { spin_construction_view(change); }); break;
    default: break;
  }
}

void CAttribBar::check_button(int control_id) {
  if (control_id >= 1719 && control_id <= 1721) {
    AUTOSV.mode = control_id - 1719;
    focus_main_window();
  } else if (control_id >= CMD_CURSOR_POS_NONE && control_id <= CMD_CURSOR_POS_LAST && the_frame) {
    the_frame->on_command(control_id);
  }
}

// ---- CCharToolBar ----

void CCharToolBar::build_controls(QToolBar& bar) {
  // A rebuilt bar (other button size) gets new controls; the old ones go.
  for (QWidget* old : std::initializer_list<QWidget*>{fonts, decimals, size_edit, size_spin}) delete old;
  QAction* first = bar.actions().isEmpty() ? nullptr : bar.actions().first();
  QWidget* owner = &bar;
  fonts = with_id(new QComboBox(owner), 1716);
  fonts->setFixedWidth(150);
  fonts->setFocusPolicy(Qt::ClickFocus);
  // Item i is font index i, as the engine's font list has it.
  static OptionList<FONT_LIST_CAPACITY> font_list;
  build_font_name_list(font_list);
  std::vector<std::string> names;
  const std::string_view list_text(font_list.text, sizeof font_list.text);
  for (std::int32_t i = 1; i <= font_list.count; ++i) names.emplace_back(option_text(list_text, i));
  refill(fonts, names, -1);
  decimals = with_id(new QComboBox(owner), 1715);
  decimals->setFixedWidth(75);
  decimals->setFocusPolicy(Qt::ClickFocus);
  for (const char* t : DECIMAL_TEXTS) decimals->addItem(t);
  decimals->setCurrentIndex(0);
  size_edit = with_id(new CNumEdit(owner), 1713);
  size_edit->setFixedWidth(50);
  size_edit->setText("0.0625");
  size_spin = new SpinControl(1714, owner);
  size_spin->setObjectName("1714");
  size_spin->setFixedSize(12, 20);
  size_spin->set_handler([this](int, int code) { spin(code == 1 ? -1 : 1); });
  bar.insertWidget(first, fonts);
  bar.insertSeparator(first);
  bar.insertWidget(first, decimals);
  bar.insertSeparator(first);
  bar.insertWidget(first, size_edit);
  bar.insertWidget(first, size_spin);
  bar.insertSeparator(first);
  QObject::connect(fonts, qOverload<int>(&QComboBox::activated), fonts, [this](int i) { select_item(1716, i); });
  QObject::connect(decimals, qOverload<int>(&QComboBox::activated), decimals, [this](int i) { select_item(1715, i); });
  QObject::connect(size_edit, &QLineEdit::editingFinished, size_edit, [this] { leave_edit(1713); });
}

QWidget* CCharToolBar::control(int id) const {
  for (QWidget* w : std::initializer_list<QWidget*>{fonts, decimals, size_edit, size_spin})
    if (w && w->objectName().toInt() == id) return w;
  return nullptr;
}

void CCharToolBar::load_from_engine() {
  if (!fonts) return;
  select_quietly(fonts, CMDSTA.text_font);
  select_quietly(decimals, CMDSTA.dim_decimals);
  size_edit->setText(real_text(CMDSTA.drafting_scale * CMDSTA.char_size));
}

void CCharToolBar::select_item(int control_id, int index) {
  if (index < 0) return;
  if (control_id == 1716) CMDSTA.text_font = index;
  if (control_id == 1715) CMDSTA.dim_decimals = index;
  if (the_frame && the_frame->graphics_window()) the_frame->graphics_window()->setFocus();
}

void CCharToolBar::leave_edit(int control_id) {
  if (control_id != 1713 || !size_edit || refusing) return;
  float size = 0.0f;
  // A scale of 0 would make the stored size infinite: such a size is refused.
  if (read_real(size_edit, size) && size >= 0.0f && CMDSTA.drafting_scale != 0.0f) {
    CMDSTA.char_size = size / CMDSTA.drafting_scale;
    return;
  }
  refusing = true;
  size_edit->setFocus();
  refusing = false;
  size_edit->selectAll();
  bell();
}

void CCharToolBar::spin(std::int32_t change) {
  if (change == 0 || !size_edit) return;
  float shown = 0.0f;
  if (!read_real(size_edit, shown)) shown = CMDSTA.drafting_scale * CMDSTA.char_size;
  const float size = stepped_char_size(shown, change, CMDSTA.units_scale != 1.0f);
  size_edit->setText(QString::number(static_cast<double>(size), 'f', 4));
  if (CMDSTA.drafting_scale != 0.0f) CMDSTA.char_size = size / CMDSTA.drafting_scale;
}

// ---- The bridge routine ----

void refresh_attribute_bar() {
  if (!the_frame) return;
  if (CAttribBar* bar = the_frame->attribute_widget()) bar->load_from_engine();
  the_frame->char_tool_bar().load_from_engine();
}
