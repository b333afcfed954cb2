// The library's size-list dialogs: "Bolt Definition" (5700), the teeth
// dialog (6800), the "Pipe Definition" dialogs (4500, 11300, 11900), "PEM
// Nut Definition" (5900) and "Stud Definition" (6000), each on the plain
// values of engine/window/library_size_dialogs.h.
//
// Sections: shared controls; the part dialog; teeth; pipe fittings;
// press-in nut; stud.
#include "engine/window/library_size_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/engine_dialog.h"
#include "dialogs/library_placement.h"
#include "dialogs/library_size_lists.h"
#include "engine/window/layer_messages.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

// ---- Placement controls ------------------------------------------------------

// The "View" pair, "Group?" and the "Origin" group with X and Y, at `row`
// of column 2; preset from `p`, the origin Crosshair Position, X and Y 0.
// Without a view pair (`ids.top` 0) "Group?" stands at `row` and the origin
// group takes a row more.
void add_placement(EngineDialog& d, const PlacementIds& ids, const SizeDialogPlacement& p, int row) {
  const bool with_view = ids.top != 0;
  if (with_view) {
    auto* views = new QButtonGroup(&d);
    d.group("View", views, {{ids.top, "&Top"}, {ids.side, "&Side"}}, row, 2);
    ++row;
  }
  d.body()->addWidget(d.check(ids.group, "&Group?"), row, 2);
  engine_dialog::add_origin_group(d, ids.origin_title, {ids.origin, ids.x, ids.y}, row + 1, 2, with_view ? 4 : 5, 1);
  if (with_view) check_radio(&d, p.view == 2 ? ids.side : ids.top);
  set_checked(&d, ids.group, p.group == 1);
}

// The placement answers (without a view pair the view stays as it was);
// false when a keyed X or Y is refused.
bool take_placement(EngineDialog& d, const PlacementIds& ids, SizeDialogPlacement& p) {
  SizeDialogPlacement out;
  out.view = ids.top != 0 ? get_radio_choice(&d, ids.top, ids.side) : p.view;
  out.group = is_checked(&d, ids.group) ? 1 : 0;
  if (!engine_dialog::take_origin(d, {ids.origin, ids.x, ids.y}, out.origin_choice, out.x, out.y)) return false;
  p = out;
  return true;
}

namespace {

// ---- Shared controls ------------------------------------------------------------

constexpr std::string_view CAPTION = "CAD Vek Design Element Library";

void tell(std::string_view text) { show_layer_box(LayerBox::Information, text, CAPTION); }

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

void fill(QComboBox* box, const std::vector<SizeListEntry>& entries, int selected = 0) {
  for (const SizeListEntry& e : entries) box->addItem(QString::fromLatin1(e.name.c_str()), e.row);
  box->setCurrentIndex(std::min(selected, box->count() - 1));
}

// The size chosen last in this session, by name, for each family of lists
// whose names mean the same thing: a 1/2" bolt is followed by a 1/2" nut,
// washer or stud; pipe sizes and the teeth lists are families of their own.
enum class SizeFamily { FASTENER, PIPE, SPROCKET, GEAR };
std::string remembered_names[4];
std::string& remembered_size(SizeFamily family) { return remembered_names[static_cast<std::size_t>(family)]; }
// Selects the remembered name when the list offers it; the list's own
// choice stands otherwise.
void select_remembered(QComboBox* box, SizeFamily family) {
  const std::string& name = remembered_size(family);
  if (name.empty()) return;
  const int at = box->findText(QString::fromLatin1(name.c_str()));
  if (at >= 0) box->setCurrentIndex(at);
}
void remember_size(QComboBox* box, SizeFamily family) {
  if (box->currentIndex() >= 0) remembered_size(family) = box->currentText().toLatin1().toStdString();
}

// The item of the gear's size list whose row a count of `teeth` falls in:
// the last row whose first count is not above it (the first row below 10).
int gear_row_item(std::int32_t teeth) {
  const std::vector<std::string> names = teeth_size_names(1);
  int item = 0;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (std::stoi(names[k]) <= teeth) item = static_cast<int>(k);
  return item;
}
std::int32_t chosen_row(QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

float value_at(SizeValues column, std::int32_t row) {
  const std::size_t k = static_cast<std::size_t>(row - 1);
  return row >= 1 && k < column.size() ? column[k] : 0.0f;
}

bool positive(float v) { return v > 0.0f; }

// A labelled real field of a size dialog and the value it opens with.
struct ValueField {
  std::int32_t id;
  const char* label;
  float value;
  std::int32_t label_id = 0;
};
// The fields one under the other from `row` of column 0, each showing its
// value as it is.
void add_value_fields(EngineDialog& d, int row, std::initializer_list<ValueField> fields) {
  for (const ValueField& f : fields) {
    d.field(d.body(), f.id, f.label, row++, 0, f.label_id);
    write_real_field_exactly(&d, f.id, f.value);
  }
}

// The list filled and opened at the size of `family` chosen last.
void fill_remembered(QComboBox* box, const std::vector<SizeListEntry>& entries, SizeFamily family) {
  fill(box, entries);
  select_remembered(box, family);
}

// The OK every size dialog shares: `take_fields` reads the dialog's own
// fields into a copy of the form (false: one was refused and the dialog
// stays open), then the placement is read; `answer` gives OK's code (no
// code: refused with a message), the chosen row when there is no `answer`.
// The form is then kept and, for a family that remembers, the size chosen.
template <class Form>
void accept_size_form(EngineDialog& d, Form& form, QComboBox* sizes, std::optional<SizeFamily> family,
                      const PlacementIds& ids, std::function<bool(Form&)> take_fields,
                      std::function<std::optional<std::int32_t>(Form&)> answer = {}) {
  d.accept_fields = [&d, &form, sizes, family, ids, take_fields, answer]() -> std::int32_t {
    Form f = form;
    if (!take_fields(f) || !take_placement(d, ids, f.placement)) return 0;
    const std::optional<std::int32_t> code = answer ? answer(f) : chosen_row(sizes);
    if (!code) return 0;
    form = f;
    if (family) remember_size(sizes, *family);
    return *code;
  };
}

// ---- The part dialog ------------------------------------------------------------

enum : int {
  PART_TOP = 5701,
  PART_SIDE = 5702,
  PART_SIZE = 5703,
  PART_LENGTH = 5704,
  PART_ANGLE = 5705,
  PART_FIELD = 5706,  // 5706-5712
  PART_LABEL = 5713,  // 5713-5719
  PART_ORIGIN = 5720,  // 5720-5723
  PART_X = 5724,
  PART_Y = 5725,
  PART_GROUP = 5726,
  PART_LENGTH_LABEL = 5727,
  PART_ANGLE_LABEL = 5728,
};
constexpr PlacementIds PART_PLACEMENT = {PART_TOP, PART_SIDE, PART_GROUP, PART_ORIGIN, PART_X, PART_Y};

// ---- Teeth ------------------------------------------------------------------------

enum : int {
  TEETH_GROUP = 6803,
  TEETH_ORIGIN = 6804,  // 6804-6807
  TEETH_X = 6808,
  TEETH_Y = 6809,
  TEETH_SIZE = 6810,
  TEETH_COUNT = 6811,
  TEETH_TO_DRAW = 6812,
  TEETH_ANGLE = 6813,
  TEETH_FIRST = 6814,
  TEETH_SECOND = 6815,
  TEETH_FIRST_LABEL = 6816,
  TEETH_SECOND_LABEL = 6817,
  TEETH_PITCH = 6818,  // the gear's diametral pitch
};
constexpr PlacementIds TEETH_PLACEMENT = {0, 0, TEETH_GROUP, TEETH_ORIGIN, TEETH_X, TEETH_Y};  // no view pair

// ---- Pipe fittings ----------------------------------------------------------------

enum : int {
  PIPE_TOP = 4501,
  PIPE_SIDE = 4502,
  PIPE_GROUP = 4503,
  PIPE_ORIGIN = 4504,  // 4504-4507
  PIPE_X = 4508,
  PIPE_Y = 4509,
  PIPE_SIZE = 4510,
  PIPE_ANGLE = 4511,
  PIPE_END = 4512,  // 4512-4514
  PIPE_OPTION = 4516,  // 4516-4518
  PIPE_OPTION_BOX = 4519,
  PIPE_SIZE_2 = 11301,
  PIPE_LENGTH = 11902,
  PIPE_LENGTH_LABEL = 11901,
};
constexpr PlacementIds PIPE_PLACEMENT = {PIPE_TOP, PIPE_SIDE, PIPE_GROUP, PIPE_ORIGIN, PIPE_X, PIPE_Y};

// ---- Press-in nut and stud --------------------------------------------------------

enum : int {
  PEM_TOP = 5901,
  PEM_SIDE = 5902,
  PEM_SIZE = 5903,
  PEM_CLINCH_LIST = 5904,
  PEM_ANGLE = 5905,
  PEM_FIELD = 5906,  // 5906-5911: nut size, diameter, height, hole size, clinch depth, pitch
  PEM_CLINCH = 5910,
  PEM_ORIGIN = 5912,  // 5912-5915
  PEM_X = 5916,
  PEM_Y = 5917,
  PEM_GROUP = 5918,
};
constexpr PlacementIds PEM_PLACEMENT = {PEM_TOP, PEM_SIDE, PEM_GROUP, PEM_ORIGIN, PEM_X, PEM_Y, "Bolt Origin"};

enum : int {
  STUD_SIZE = 6001,
  STUD_LENGTH = 6002,
  STUD_BOTTOM = 6003,
  STUD_TOP_THREAD = 6004,
  STUD_ANGLE = 6005,
  STUD_TOP = 6006,
  STUD_SIDE = 6007,
  STUD_GROUP = 6008,
  STUD_ORIGIN = 6009,  // 6009-6012
  STUD_X = 6013,
  STUD_Y = 6014,
};
constexpr PlacementIds STUD_PLACEMENT = {STUD_TOP, STUD_SIDE, STUD_GROUP, STUD_ORIGIN, STUD_X, STUD_Y, "Bolt Origin"};

}  // namespace

// ---- The part dialog ------------------------------------------------------------

void forget_remembered_sizes() {
  for (std::string& name : remembered_names) name.clear();
}

std::int32_t run_part_size_form(PartSizeForm& form) {
  if (part_size_mask(form.part_index) == 0) {
    tell("This item not available in metric sizes.");
    return 0;
  }
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const std::int32_t n = std::clamp(form.field_count, 0, 7);
  const std::span<const SizeValues> columns(form.columns.data(), static_cast<std::size_t>(n));
  const std::vector<SizeListEntry> entries = part_size_list(form.part_index, columns);
  if (entries.empty()) return 0;
  const bool with_length = part_size_has_length(form.part_index);

  EngineDialog d(latin1(form.caption.substr(0, 63)), owner);
  QComboBox* sizes = d.list_field(d.body(), PART_SIZE, "Si&ze:", 0);
  add_value_fields(d, 1,
                   {{PART_LENGTH, "&Length:", form.length, PART_LENGTH_LABEL},
                    {PART_ANGLE, "&Angle:", form.angle, PART_ANGLE_LABEL}});
  for (std::int32_t k = 0; k < 7; ++k) {
    const std::string& label = form.labels[static_cast<std::size_t>(k)];
    d.field(d.body(), PART_FIELD + k, latin1(std::string_view(label).substr(0, 29)), 3 + k, 0, PART_LABEL + k);
  }
  for (std::int32_t k = 0; k < 7; ++k)
    if (auto* l = qobject_cast<QLabel*>(dialog_control(&d, PART_LABEL + k)))
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  add_placement(d, PART_PLACEMENT, form.placement, 0);
  d.add_buttons();

  fill_remembered(sizes, entries, SizeFamily::FASTENER);
  if (!with_length) engine_dialog::hide_field(d, PART_LENGTH);
  for (std::int32_t k = n; k < 7; ++k) engine_dialog::hide_field(d, PART_FIELD + k);
  const auto show_row = [&d, &form, sizes, n] {
    const std::int32_t row = chosen_row(sizes);
    for (std::int32_t k = 0; k < n; ++k)
      write_real_field_exactly(&d, PART_FIELD + k, value_at(form.columns[static_cast<std::size_t>(k)], row));
    if (n > 0) enable_control_range(&d, PART_FIELD, PART_FIELD + n - 1, row == 1);
  };
  show_row();
  QObject::connect(sizes, &QComboBox::currentIndexChanged, &d, show_row);

  accept_size_form<PartSizeForm>(d, form, sizes, SizeFamily::FASTENER, PART_PLACEMENT,
                                 [&d, n, with_length](PartSizeForm& f) {
                                   if (with_length && !d.take_real(PART_LENGTH, f.length, positive)) return false;
                                   if (!d.take_real(PART_ANGLE, f.angle)) return false;
                                   for (std::int32_t k = 0; k < n; ++k)
                                     if (!d.take_real(PART_FIELD + k, f.values[static_cast<std::size_t>(k)], positive))
                                       return false;
                                   f.length_shown = with_length;
                                   return true;
                                 });
  return engine_dialog::run_for_code(d);
}

// ---- Teeth ------------------------------------------------------------------------

std::int32_t run_teeth_form(TeethForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const bool gear = form.kind == 1;
  EngineDialog d(gear ? "Involute Gear Definition" : "Roller Chain Sprocket Definition", owner);
  QComboBox* sizes = d.list_field(d.body(), TEETH_SIZE, "Si&ze:", 0);
  d.field(d.body(), TEETH_COUNT, "Number of Teeth:", 1, 0);
  d.field(d.body(), TEETH_TO_DRAW, "Number of Teeth to Draw:", 2, 0);
  d.field(d.body(), TEETH_ANGLE, "Angle:", 3, 0);
  d.field(d.body(), TEETH_FIRST, gear ? "Gear Face Radius:" : "Chain Pitch:", 4, 0, TEETH_FIRST_LABEL);
  d.field(d.body(), TEETH_SECOND, gear ? "Gear Flank Radius:" : "Roller Diameter:", 5, 0, TEETH_SECOND_LABEL);
  if (gear) d.field(d.body(), TEETH_PITCH, "&Diametral Pitch:", 6, 0);
  add_placement(d, TEETH_PLACEMENT, form.placement, 0);
  d.add_buttons();

  const std::int32_t first_index = teeth_first_index(form.kind);
  for (const std::string& name : teeth_size_names(gear ? 1 : 0)) sizes->addItem(QString::fromLatin1(name.c_str()));
  sizes->setCurrentIndex(0);
  // A gear's sizes are the rows of its tooth counts, each named by its first
  // count, and the row drawn is the one the number of teeth falls in: the
  // list and the field show one choice, each following the other. A
  // sprocket's chain comes back as chosen last.
  if (gear)
    sizes->setCurrentIndex(gear_row_item(form.teeth));
  else
    select_remembered(sizes, SizeFamily::SPROCKET);
  write_int_field(&d, TEETH_COUNT, form.teeth);
  write_int_field(&d, TEETH_TO_DRAW, form.to_draw);
  write_real_field_exactly(&d, TEETH_ANGLE, form.angle);
  if (gear) write_int_field(&d, TEETH_PITCH, form.pitch);
  enable_control_range(&d, TEETH_FIRST, TEETH_SECOND, false);
  const auto show_size = [&d, &form, sizes, first_index] {
    const std::int32_t index = sizes->currentIndex() + first_index;
    write_real_field_exactly(&d, TEETH_FIRST, value_at(form.first, index));
    write_real_field_exactly(&d, TEETH_SECOND, value_at(form.second, index));
  };
  show_size();
  QObject::connect(sizes, &QComboBox::currentIndexChanged, &d, show_size);
  if (gear) {
    auto* count = qobject_cast<QLineEdit*>(dialog_control(&d, TEETH_COUNT));
    QObject::connect(sizes, &QComboBox::activated, &d, [count, sizes](int item) {
      // A row picked: its first count, unless the count typed lies in it.
      bool ok = false;
      const int typed = count ? count->text().trimmed().toInt(&ok) : 0;
      if (count && !(ok && gear_row_item(typed) == item)) count->setText(sizes->itemText(item));
    });
    if (count)
      QObject::connect(count, &QLineEdit::textEdited, &d, [sizes](const QString& text) {
        bool ok = false;
        const int typed = text.trimmed().toInt(&ok);
        if (ok && typed >= 10) sizes->setCurrentIndex(gear_row_item(typed));
      });
  }

  const auto take_fields = [&d](TeethForm& f) {
    if (!d.take_int(TEETH_COUNT, f.teeth, [](std::int32_t t) { return t >= 6 && t <= 299; })) return false;
    const std::int32_t teeth = f.teeth;
    if (!d.take_int(TEETH_TO_DRAW, f.to_draw, [teeth](std::int32_t t) { return t >= 1 && t <= teeth; })) return false;
    if (!d.take_real(TEETH_ANGLE, f.angle)) return false;
    return f.kind != 1 || d.take_int(TEETH_PITCH, f.pitch, [](std::int32_t p) { return p >= 2 && p <= 48; });
  };
  // The answer is the list position and the table's first index, not a row.
  accept_size_form<TeethForm>(
      d, form, sizes, gear ? std::nullopt : std::optional(SizeFamily::SPROCKET), TEETH_PLACEMENT, take_fields,
      [sizes, first_index](TeethForm&) -> std::optional<std::int32_t> { return sizes->currentIndex() + first_index; });
  return engine_dialog::run_for_code(d);
}

// ---- Pipe fittings ----------------------------------------------------------------

std::int32_t run_pipe_size_form(PipeSizeForm& form, std::int32_t metric) {
  if (metric == 1) {
    tell("Pipes not available in metric sizes.");
    return 0;
  }
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const std::vector<SizeListEntry> entries = pipe_size_list(form.fitting);
  if (entries.empty()) return 0;
  const PipeDialog which = form.dialog;
  const bool two_sizes = which == PipeDialog::TWO_SIZES, nipple = which == PipeDialog::NIPPLE;
  const std::int32_t boxes = which == PipeDialog::ONE_SIZE ? 3 : 2;
  const std::int32_t ends = std::clamp(pipe_end_count(form.fitting), 0, boxes);

  EngineDialog d("Pipe Definition", owner);
  QComboBox* size1 = d.list_field(d.body(), PIPE_SIZE, two_sizes ? "Si&ze 1:" : "Si&ze:", 0);
  QComboBox* size2 = two_sizes ? d.list_field(d.body(), PIPE_SIZE_2, "Si&ze 2:", 1) : nullptr;
  if (nipple) d.field(d.body(), PIPE_LENGTH, "&Length:", 1, 0, PIPE_LENGTH_LABEL);
  d.field(d.body(), PIPE_ANGLE, "&Angle:", 2, 0);
  auto* hide = new QGroupBox("Hide Threads", &d);
  auto* hg = new QGridLayout(hide);
  for (std::int32_t k = 0; k < boxes; ++k)
    hg->addWidget(d.check(PIPE_END + k, QString("End %1").arg(k + 1)), 0, static_cast<int>(k));
  d.body()->addWidget(hide, 3, 0, 1, 2);
  auto* option_box = new QGroupBox(latin1(form.option_caption), &d);
  set_control_id(option_box, PIPE_OPTION_BOX);
  auto* og = new QGridLayout(option_box);
  auto* options = new QButtonGroup(&d);
  if (which == PipeDialog::ONE_SIZE) {
    for (std::int32_t k = 0; k < 3; ++k)
      og->addWidget(d.radio(options, PIPE_OPTION + k, latin1(form.options[static_cast<std::size_t>(k)])), k, 0);
    d.body()->addWidget(option_box, 4, 0, 1, 2);
  }
  add_placement(d, PIPE_PLACEMENT, form.placement, 0);
  d.add_buttons();

  fill_remembered(size1, entries, SizeFamily::PIPE);
  if (size2) fill(size2, entries, 1);
  if (nipple) write_real_field_exactly(&d, PIPE_LENGTH, form.length);
  write_real_field_exactly(&d, PIPE_ANGLE, form.angle);
  show_control_range(&d, PIPE_END + ends, PIPE_END + boxes - 1, false);
  const std::int32_t option_count = which == PipeDialog::ONE_SIZE ? form.option_count : 0;
  if (which == PipeDialog::ONE_SIZE) {
    check_radio(&d, PIPE_OPTION);
    if (option_count == 0) option_box->hide();
    if (option_count == 2) show_control_range(&d, PIPE_OPTION + 2, PIPE_OPTION + 2, false);
  }
  if (which != PipeDialog::ONE_SIZE) option_box->hide();

  const auto take_fields = [&d, nipple](PipeSizeForm& f) {
    if (nipple && !d.take_real(PIPE_LENGTH, f.length)) return false;
    return d.take_real(PIPE_ANGLE, f.angle);
  };
  const auto answer = [&d, size1, size2, nipple, boxes, option_count](PipeSizeForm& f) -> std::optional<std::int32_t> {
    f.end_boxes = boxes;
    for (std::int32_t k = 0; k < 3; ++k)
      f.hide_threads[static_cast<std::size_t>(k)] = k < boxes && is_checked(&d, PIPE_END + k) ? 1 : 0;
    f.option = option_count > 0 ? get_radio_choice(&d, PIPE_OPTION, PIPE_OPTION + option_count - 1) : 0;
    const std::int32_t row = chosen_row(size1);
    if (size2) {
      const std::int32_t row2 = chosen_row(size2);
      if (row2 == row) {
        tell("Ends must be different sizes.");
        return std::nullopt;
      }
      return row + 64 * row2;
    }
    // The threads must leave some plain pipe between them.
    if (nipple && 2.0f * value_at(f.thread_length, row) >= f.length) {
      tell("Threads are longer than overall length");
      return std::nullopt;
    }
    return row;
  };
  accept_size_form<PipeSizeForm>(d, form, size1, SizeFamily::PIPE, PIPE_PLACEMENT, take_fields, answer);
  return engine_dialog::run_for_code(d);
}

// ---- Press-in nut ------------------------------------------------------------------

std::int32_t run_pem_nut_form(PemNutForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const std::vector<SizeListEntry> entries = pem_size_list(form.metric);
  EngineDialog d("PEM Nut Definition", owner);
  QComboBox* sizes = d.list_field(d.body(), PEM_SIZE, "Si&ze:", 0);
  QComboBox* clinches = d.list_field(d.body(), PEM_CLINCH_LIST, "C&linch Depth:", 1);
  add_value_fields(d, 2, {{PEM_ANGLE, "&Angle:", form.angle}});
  constexpr const char* LABELS[6] = {
      "&Nut Size:", "&Diameter:", "H&eight:", "&Hole Size:", "C&linch Depth:", "P&itch:"};
  for (int k = 0; k < 6; ++k) d.field(d.body(), PEM_FIELD + k, LABELS[k], 3 + k, 0);
  add_placement(d, PEM_PLACEMENT, form.placement, 0);
  d.add_buttons();

  fill_remembered(sizes, entries, SizeFamily::FASTENER);
  // The five columns go to fields 5906-5909 and 5911; 5910 is the clinch depth.
  static constexpr int COLUMN_FIELD[5] = {PEM_FIELD, PEM_FIELD + 1, PEM_FIELD + 2, PEM_FIELD + 3, PEM_FIELD + 5};
  const auto show_size = [&d, &form, sizes, clinches] {
    const std::int32_t row = chosen_row(sizes);
    for (int k = 0; k < 5; ++k)
      write_real_field_exactly(&d, COLUMN_FIELD[k], value_at(form.columns[static_cast<std::size_t>(k)], row));
    const QSignalBlocker hold(clinches);
    clinches->clear();
    const std::vector<std::string> depths = clinch_depth_names(row);
    if (depths.empty()) {
      clinches->addItem("Specify");
    } else {
      for (const std::string& name : depths) clinches->addItem(QString::fromLatin1(name.c_str()));
      set_field_text(&d, PEM_CLINCH, depths.front());
    }
    clinches->setCurrentIndex(0);
    enable_control_range(&d, PEM_FIELD, PEM_FIELD + 5, row == 1);
  };
  show_size();
  QObject::connect(sizes, &QComboBox::currentIndexChanged, &d, show_size);
  QObject::connect(clinches, &QComboBox::currentIndexChanged, &d, [&d, clinches](int item) {
    if (item >= 0 && clinches->itemText(item) != "Specify")
      set_field_text(&d, PEM_CLINCH, clinches->itemText(item).toLatin1().toStdString());
  });

  accept_size_form<PemNutForm>(d, form, sizes, SizeFamily::FASTENER, PEM_PLACEMENT, [&d](PemNutForm& f) {
    if (!d.take_real(PEM_ANGLE, f.angle)) return false;
    for (int k = 0; k < 6; ++k)
      if (!d.take_real(PEM_FIELD + k, f.values[static_cast<std::size_t>(k)], positive)) return false;
    return true;
  });
  return engine_dialog::run_for_code(d);
}

// ---- Stud -----------------------------------------------------------------------------

std::int32_t run_stud_form(StudForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Stud Definition", owner);
  QComboBox* sizes = d.list_field(d.body(), STUD_SIZE, "Si&ze:", 0);
  add_value_fields(d, 1,
                   {{STUD_LENGTH, "&Length:", form.length},
                    {STUD_BOTTOM, "&Bottom Thread Length:", form.bottom_thread},
                    {STUD_TOP_THREAD, "Top T&hread Length:", form.top_thread},
                    {STUD_ANGLE, "&Angle:", form.angle}});
  add_placement(d, STUD_PLACEMENT, form.placement, 0);
  d.add_buttons();

  fill_remembered(sizes, stud_size_list(form.metric), SizeFamily::FASTENER);

  accept_size_form<StudForm>(d, form, sizes, SizeFamily::FASTENER, STUD_PLACEMENT, [&d](StudForm& f) {
    if (!d.take_real(STUD_LENGTH, f.length, positive)) return false;
    if (!d.take_real(STUD_TOP_THREAD, f.top_thread, positive)) return false;
    if (!d.take_real(STUD_BOTTOM, f.bottom_thread, positive)) return false;
    if (!d.take_real(STUD_ANGLE, f.angle)) return false;
    if (f.bottom_thread + f.top_thread > f.length) {
      reject_field(&d, STUD_LENGTH);
      return false;
    }
    return true;
  });
  return engine_dialog::run_for_code(d);
}
