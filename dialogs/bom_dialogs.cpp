// The bill-of-materials dialogs: "Bill of Materials Contents" (the table's
// header lines and up to 15 columns, shown one at a time under a scroll
// bar) and "Bill of Materials Format" (the output options).
//
// Sections: the contents dialog; the format dialog.
#include "engine/window/bom_dialogs.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <memory>

#include "dialogs/engine_dialog.h"
#include "dialogs/file_chooser.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

namespace {

// ---- The contents dialog

constexpr int KIND_FIRST = 9701, KIND_LAST = 9711;
constexpr int ATT_NAME = 9712, ATT_NUMBER = 9713, SUB_NAME = 9714, SUB_NUMBER = 9715;
constexpr int ATT_NAME_FIELD = 9716, ATT_NUMBER_FIELD = 9717, SUB_NAME_FIELD = 9718, SUB_NUMBER_FIELD = 9719;
constexpr int LEVEL_FIRST = 9720, LEVEL_LAST = 9722;
constexpr int HEADER = 9726, WIDTH = 9728, GROUP = 9729, SCROLL = 9730, COUNT = 9732, INCREMENTER = 9733;
constexpr int TABLE_HEADER = 9734;

constexpr const char* KIND_NAMES[] = {"Row Number",          "Property Name",      "Property Value",
                                      "Property Quantity",   "Attribute Name",     "Attribute Number",
                                      "Attribute Value",     "Sub Attribute Name", "Sub Attribute Number",
                                      "Sub Attribute Value", "Level Name"};

BomContentsColumn new_column(std::size_t number) {
  BomContentsColumn c;
  c.header = "Column " + std::to_string(number);
  c.width = static_cast<std::int32_t>(c.header.size());
  c.kind = 1;
  return c;
}

class ContentsDialog {
 public:
  explicit ContentsDialog(QWidget* owner) : d_("Bill of Materials Contents", owner) {
    record_ = std::make_unique<BomContentsRecord>();
    record_->columns.push_back(new_column(1));
    record_->columns[0].width = 8;
    auto* grid = d_.body();
    grid->addWidget(new QLabel("Table Header:", &d_), 0, 0);
    auto* table = new QPlainTextEdit(&d_);
    set_control_id(table, TABLE_HEADER);
    grid->addWidget(table, 0, 1, 1, 2);
    d_.field(grid, COUNT, "Number of Columns:", 1);
    qobject_cast<QLineEdit*>(dialog_control(&d_, COUNT))->setReadOnly(true);
    auto* inc = new QSpinBox(&d_);
    set_control_id(inc, INCREMENTER);
    inc->setRange(1, 15);
    grid->addWidget(inc, 1, 2);
    auto* box = new QGroupBox("Column 1", &d_);
    set_control_id(box, GROUP);
    auto* g = new QGridLayout(box);
    auto* kinds = new QButtonGroup(&d_);
    for (int k = 0; k <= KIND_LAST - KIND_FIRST; ++k)
      g->addWidget(d_.radio(kinds, KIND_FIRST + k, KIND_NAMES[k]), k, 0);
    auto add_field = [&](int id, int row, int column) {
      auto* e = new QLineEdit(&d_);
      set_control_id(e, id);
      g->addWidget(e, row, column);
    };
    auto* att = new QButtonGroup(&d_);
    auto* sub = new QButtonGroup(&d_);
    g->addWidget(d_.radio(att, ATT_NAME, "Attribute Name:"), 0, 1);
    add_field(ATT_NAME_FIELD, 0, 2);
    g->addWidget(d_.radio(att, ATT_NUMBER, "Attribute Number:"), 1, 1);
    add_field(ATT_NUMBER_FIELD, 1, 2);
    g->addWidget(d_.radio(sub, SUB_NAME, "Sub Attribute Name:"), 2, 1);
    add_field(SUB_NAME_FIELD, 2, 2);
    g->addWidget(d_.radio(sub, SUB_NUMBER, "Sub Attribute Number:"), 3, 1);
    add_field(SUB_NUMBER_FIELD, 3, 2);
    auto* levels = new QButtonGroup(&d_);
    g->addWidget(d_.radio(levels, LEVEL_FIRST, "First Occurrence"), 5, 1);
    g->addWidget(d_.radio(levels, LEVEL_FIRST + 1, "First Occurrence + Ditto Marks"), 6, 1);
    g->addWidget(d_.radio(levels, LEVEL_LAST, "Every Occurrence"), 7, 1);
    grid->addWidget(box, 2, 0, 1, 3);
    auto* header_field = new QLineEdit(&d_);
    set_control_id(header_field, HEADER);
    g->addWidget(new QLabel("Header:", &d_), 8, 1);
    g->addWidget(header_field, 8, 2);
    auto* width_field = new QLineEdit(&d_);
    set_control_id(width_field, WIDTH);
    g->addWidget(new QLabel("Width:", &d_), 9, 1);
    g->addWidget(width_field, 9, 2);
    auto* scroll = new QScrollBar(Qt::Horizontal, &d_);
    set_control_id(scroll, SCROLL);
    scroll->setRange(0, 0);
    grid->addWidget(scroll, 3, 0, 1, 3);
    d_.add_buttons();
    QObject::connect(kinds, &QButtonGroup::buttonClicked, &d_, [this](QAbstractButton*) {
      enable_for_kind(get_radio_choice(&d_, KIND_FIRST, KIND_LAST) - 1, true);
    });
    QObject::connect(att, &QButtonGroup::buttonClicked, &d_, [this](QAbstractButton*) { enable_choices(); });
    QObject::connect(sub, &QButtonGroup::buttonClicked, &d_, [this](QAbstractButton*) { enable_choices(); });
    QObject::connect(inc, &QSpinBox::valueChanged, &d_, [this](int n) { resize(n); });
    QObject::connect(scroll, &QScrollBar::valueChanged, &d_, [this](int at) { move_to(at); });
    d_.accept_fields = [this, table]() -> std::int32_t {
      if (!store_shown()) return 0;
      record_->header_lines.clear();
      for (const QString& line : table->toPlainText().split('\n', Qt::SkipEmptyParts))
        record_->header_lines.push_back(line.left(255).toStdString());
      return 1;
    };
    show_column(0);
  }
  BomContentsRecord* run() { return d_.exec() == 1 ? record_.release() : nullptr; }

 private:
  // The controls a kind needs, with their defaults when `defaults`.
  void enable_for_kind(int kind, bool defaults) {
    enable_control_range(&d_, ATT_NAME, LEVEL_LAST, false);
    const bool attribute = kind >= 4 && kind <= 9, sub = kind >= 7 && kind <= 9;
    if (defaults) {
      for (const int id : {ATT_NAME, ATT_NUMBER, SUB_NAME, SUB_NUMBER}) set_checked(&d_, id, false);
      if (kind == 5 || kind == 8) check_radio(&d_, kind == 5 ? ATT_NUMBER : ATT_NAME);
      if (kind == 4 || kind == 6 || kind == 7 || kind == 9) check_radio(&d_, ATT_NAME);
      if (kind == 7 || kind == 9) check_radio(&d_, SUB_NAME);
      if (kind == 8) check_radio(&d_, SUB_NUMBER);
    }
    if (attribute) {
      dialog_control(&d_, ATT_NAME)->setEnabled(kind != 5);
      dialog_control(&d_, ATT_NUMBER)->setEnabled(kind != 4);
    }
    if (sub) {
      dialog_control(&d_, SUB_NAME)->setEnabled(kind != 8);
      dialog_control(&d_, SUB_NUMBER)->setEnabled(kind != 7);
    }
    enable_control_range(&d_, LEVEL_FIRST, LEVEL_LAST, kind == 10);
    enable_choices();
  }
  void enable_choices() {
    const auto on = [this](int radio, int field) {
      dialog_control(&d_, field)->setEnabled(dialog_control(&d_, radio)->isEnabled() && is_checked(&d_, radio));
    };
    on(ATT_NAME, ATT_NAME_FIELD), on(ATT_NUMBER, ATT_NUMBER_FIELD);
    on(SUB_NAME, SUB_NAME_FIELD), on(SUB_NUMBER, SUB_NUMBER_FIELD);
  }
  void show_column(std::size_t at) {
    shown_ = at;
    const BomContentsColumn& c = record_->columns[at];
    set_field_text(&d_, HEADER, c.header);
    write_int_field(&d_, WIDTH, c.width);
    check_radio(&d_, KIND_FIRST + c.kind);
    enable_for_kind(c.kind, false);
    for (const int id : {ATT_NAME, ATT_NUMBER, SUB_NAME, SUB_NUMBER, LEVEL_FIRST, LEVEL_FIRST + 1, LEVEL_LAST})
      set_checked(&d_, id, false);
    for (const int id : {ATT_NAME_FIELD, ATT_NUMBER_FIELD, SUB_NAME_FIELD, SUB_NUMBER_FIELD})
      set_field_text(&d_, id, "");
    // A choice by name or number: its radio (the number's follows the
    // name's), and the name or the number in its field.
    const auto show_choice = [this](int name_radio, int name_field, int number_field, bool by_name,
                                    const std::string& name, std::int32_t number) {
      check_radio(&d_, by_name ? name_radio : name_radio + 1);
      if (by_name)
        set_field_text(&d_, name_field, name);
      else
        write_int_field(&d_, number_field, number);
    };
    if (c.kind > 3 && c.kind < 10)
      show_choice(ATT_NAME, ATT_NAME_FIELD, ATT_NUMBER_FIELD, c.attribute_by_name, c.attribute_name,
                  c.attribute_number);
    if (c.kind > 6 && c.kind < 10)
      show_choice(SUB_NAME, SUB_NAME_FIELD, SUB_NUMBER_FIELD, c.sub_by_name, c.sub_name, c.sub_number);
    // The stored choice 1-3 on its own radio.
    if (c.kind == 10 && c.level_printing >= 1 && c.level_printing <= 3)
      check_radio(&d_, LEVEL_FIRST + c.level_printing - 1);
    enable_choices();
    qobject_cast<QGroupBox*>(dialog_control(&d_, GROUP))->setTitle(QString("Column %1").arg(at + 1));
    auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d_, SCROLL));
    scroll->blockSignals(true);
    scroll->setValue(static_cast<int>(at));
    scroll->blockSignals(false);
    write_int_field(&d_, COUNT, static_cast<std::int32_t>(record_->columns.size()));
  }
  // The shown column's fields into the record; false when one is refused.
  bool store_shown() {
    BomContentsColumn c = record_->columns[shown_];
    const std::string header = field_text(&d_, HEADER).substr(0, 79);
    if (header.empty()) return reject_field(&d_, HEADER), false;
    c.header = header;
    std::int32_t ok = 0;
    const std::int32_t w = read_int_field(&d_, WIDTH, ok);
    if (ok == 0 || w < static_cast<std::int32_t>(header.size())) {
      write_int_field(&d_, WIDTH, static_cast<std::int32_t>(header.size()));
      return reject_field(&d_, WIDTH), false;
    }
    c.width = w;
    c.kind = std::max(get_radio_choice(&d_, KIND_FIRST, KIND_LAST), 1) - 1;
    const auto choice = [this](int name_radio, int name_field, int number_field, bool& by_name, std::string& name,
                               std::int32_t& number) {
      if (!dialog_control(&d_, name_radio)->isEnabled() && !dialog_control(&d_, name_radio + 1)->isEnabled())
        return true;
      by_name = is_checked(&d_, name_radio);
      if (by_name) {
        name = field_text(&d_, name_field);
        if (name.empty()) return reject_field(&d_, name_field), false;
        return true;
      }
      std::int32_t ok2 = 0;
      number = read_int_field(&d_, number_field, ok2);
      if (ok2 == 0 || number < 1) return reject_field(&d_, number_field), false;
      return true;
    };
    if (!choice(ATT_NAME, ATT_NAME_FIELD, ATT_NUMBER_FIELD, c.attribute_by_name, c.attribute_name, c.attribute_number))
      return false;
    if (!choice(SUB_NAME, SUB_NAME_FIELD, SUB_NUMBER_FIELD, c.sub_by_name, c.sub_name, c.sub_number)) return false;
    if (c.kind == 10) c.level_printing = std::max(get_radio_choice(&d_, LEVEL_FIRST, LEVEL_LAST), 0);
    record_->columns[shown_] = c;
    return true;
  }
  void move_to(int at) {
    const auto target = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(record_->columns.size()) - 1));
    if (target == shown_) return;
    if (!store_shown()) {
      auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d_, SCROLL));
      scroll->blockSignals(true);
      scroll->setValue(static_cast<int>(shown_));
      scroll->blockSignals(false);
      return;
    }
    show_column(target);
  }
  void resize(int n) {
    auto& cols = record_->columns;
    while (static_cast<int>(cols.size()) < n && cols.size() < 15) cols.push_back(new_column(cols.size() + 1));
    while (static_cast<int>(cols.size()) > n && cols.size() > 1) cols.pop_back();
    auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d_, SCROLL));
    scroll->setRange(0, static_cast<int>(cols.size()) - 1);
    write_int_field(&d_, COUNT, static_cast<std::int32_t>(cols.size()));
    if (shown_ >= cols.size()) show_column(cols.size() - 1);
  }

  EngineDialog d_;
  std::unique_ptr<BomContentsRecord> record_;
  std::size_t shown_ = 0;
};

}  // namespace

BomContentsRecord* run_bom_contents_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return nullptr;
  ContentsDialog d(owner);
  return d.run();
}

// ---- The format dialog

std::int32_t run_bom_format_dialog(const std::vector<std::string>& fonts, std::string& file) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Bill of Materials Format", owner);
  auto* output = new QButtonGroup(&d);
  auto* out_grid = d.group("Output", output, {{9801, "Drawing"}, {9802, "ASCII File:"}}, 0, 0);
  d.field(out_grid, 9803, "", 1, 1);
  QPushButton* browse = d.button(out_grid, 9804, "...", 1, 3);
  auto* entities = new QButtonGroup(&d);
  d.group("Entities", entities, {{9805, "All Defined"}, {9806, "Select"}}, 0, 1);
  auto* sorting = new QButtonGroup(&d);
  d.group("Property Sorting", sorting, {{9807, "None"}, {9808, "Ascending"}, {9809, "Descending"}}, 1, 0);
  auto* sequencing = new QButtonGroup(&d);
  d.group("Row Sequencing", sequencing, {{9810, "Downward"}, {9811, "Upward"}}, 1, 1);
  auto* origin = new QButtonGroup(&d);
  auto* o_grid = d.group("Origin", origin,
                         {{9812, "Crosshair Position"}, {9813, "Key In Coordinates"}, {9814, "Choose Point"}}, 2, 0);
  d.field(o_grid, 9815, "X:", 3);
  d.field(o_grid, 9816, "Y:", 4);
  auto* side = new QButtonGroup(&d);
  d.group("Origin Location", side, {{9817, "Left Side"}, {9818, "Right Side"}}, 2, 1);
  d.body()->addWidget(d.check(9819, "Group?"), 3, 0);
  auto* font_box = new QGroupBox("Font", &d);
  auto* f_grid = new QGridLayout(font_box);
  d.field(f_grid, 9820, "Layer:", 0);
  auto* combo = new QComboBox(&d);
  set_control_id(combo, 9821);
  f_grid->addWidget(new QLabel("Font:", &d), 1, 0);
  f_grid->addWidget(combo, 1, 1);
  d.field(f_grid, 9822, "Character Size:", 2);
  d.field(f_grid, 9823, "Character Delta:", 3);
  d.field(f_grid, 9824, "Aspect Ratio:", 4);
  d.field(f_grid, 9825, "Downspace:", 5);
  d.body()->addWidget(font_box, 3, 1);
  for (const int id : {9801, 9805, 9807, 9810, 9812, 9817}) check_radio(&d, id);
  for (std::size_t k = 0; k + 1 < fonts.size(); ++k) combo->addItem(QString::fromLatin1(fonts[k].c_str()));
  combo->setCurrentIndex(std::clamp(CMDSTA.text_font, 0, std::max(combo->count() - 1, 0)));
  write_int_field(&d, 9820, ADCOM.current_level);
  write_real_field(&d, 9815, 0);
  write_real_field(&d, 9816, 0);
  write_real_field(&d, 9822, CMDSTA.char_size * CMDSTA.drafting_scale_factor);
  write_real_field(&d, 9823, CMDSTA.char_ratios[0]);
  write_real_field(&d, 9824, CMDSTA.char_ratios[1]);
  write_real_field(&d, 9825, CMDSTA.char_ratios[2]);
  const auto enable = [&d] {
    const bool drawing = is_checked(&d, 9801);
    enable_control_range(&d, 9803, 9804, !drawing);
    enable_control_range(&d, 9812, 9825, drawing);
    enable_control_range(&d, 9815, 9816, drawing && is_checked(&d, 9813));
  };
  QObject::connect(browse, &QPushButton::clicked, &d, [&d] {
    std::string name = field_text(&d, 9803);
    if (run_bom_output_chooser(&d, name)) set_field_text(&d, 9803, name);
  });
  QObject::connect(output, &QButtonGroup::buttonClicked, &d, enable);
  QObject::connect(origin, &QButtonGroup::buttonClicked, &d, enable);
  enable();
  d.add_buttons();
  std::int32_t word = 0;
  d.accept_fields = [&d, &word, &file]() -> std::int32_t {
    const std::int32_t sort = get_radio_choice(&d, 9807, 9809);
    word = (get_radio_choice(&d, 9805, 9806) == 2 ? 2 : 0) | (std::max(sort, 1) << 2) |
           (get_radio_choice(&d, 9810, 9811) == 2 ? 16 : 0);
    if (is_checked(&d, 9802)) {
      const std::string name = field_text(&d, 9803).substr(0, 255);
      if (name.empty()) return reject_field(&d, 9803), 0;
      file = name;
      word |= 1;
      return 1;
    }
    const std::int32_t kind = std::max(get_radio_choice(&d, 9812, 9814), 1);
    if (kind == 2 && (!d.take_real(9815, real_word(1)) || !d.take_real(9816, real_word(2)))) return 0;
    std::int32_t ok = 0;
    const std::int32_t level = read_int_field(&d, 9820, ok);
    if (ok == 0 || level < 0 || level > 1023) {
      if (ok != 0) write_int_field(&d, 9820, std::clamp(level, 0, 1023));
      return reject_field(&d, 9820), 0;
    }
    const auto positive = [](float v) { return v > 0; };
    for (int k = 0; k < 4; ++k)
      if (!d.take_real(9822 + k, real_word(3 + k), positive)) return 0;
    const auto font = std::max(qobject_cast<QComboBox*>(dialog_control(&d, 9821))->currentIndex(), 0);
    file.clear();
    word |= (kind << 5) | (get_radio_choice(&d, 9817, 9818) == 2 ? 128 : 0) | (is_checked(&d, 9819) ? 256 : 0) |
            (level << 9) | (font << 19);
    return 1;
  };
  if (d.exec() == 0) {
    saved.restore();
    return 0;
  }
  return word;
}
