// The print and plot dialogs, their Modals dialogs and the engine-callable
// wrappers that run them.
//
// Sections: building controls; what the output dialogs share; Plot Output
// and Printer/Plotter Output Control; Gerber Output; the Modals dialogs; the
// continuation dialog; the wrappers.
#include "dialogs/print_plot_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/gerber/gerber_writer.h"
#include "output/output_option_paths.h"
#include "output/plot/plot_command.h"
#include "shell/app/dialog_controls.h"
#include "shell/frame/frame_popups.h"

// Builds and runs the modal dialogs that collect a plot's settings: constructors fill the controls
// from shared engine words, and OK reads them back. PlotDialogBase::accept() calls the derived
// on_ok(), where 0 keeps the dialog open and another value becomes the result code that run_modal
// returns. The base class helpers find controls by fixed offsets from the scale field's id, so the
// same steps serve the plot, printer and Gerber forms. The Modals dialogs set switches in SYSMOD
// that enable or disable boxes in the form behind them. The file name and the plot pens pass
// through copies held by the wrappers.
std::int32_t printer_origin_choice = 7413;
// The printer form remembers its own answer here because the plot and Gerber forms also write
// ICNTL.remove_duplicate_lines, which would change what it opens with. An accepted printer form
// writes both.
std::int32_t printer_remove_duplicates = 0;

namespace {

// Control ids of the plot dialogs.
enum PlotControl : int {
  // Several steps work on ranges of ids, so neighbours must stay adjacent: 7401-7402 are disabled
  // together when a name is given, and 7410-7413, 7422-7424, 7305-7307 and 7517-7520 are radio
  // groups whose choice is counted from the first id.
  PLOT_NAME = 7401,
  PLOT_BROWSE = 7402,
  PLOT_TERMINATE = 7403,
  PLOT_PAPER_X = 7404,
  PLOT_PAPER_Y = 7405,
  PLOT_SET_SCALE = 7406,
  PLOT_SCALE = 7407,
  PLOT_OFFSET_X = 7408,
  PLOT_OFFSET_Y = 7409,
  PLOT_CROSSHAIR = 7410,
  PLOT_KEYED = 7411,
  PLOT_LOWER_LEFT = 7413,
  PLOT_ORIGIN_X = 7414,
  PLOT_ORIGIN_Y = 7415,
  PLOT_WEIGHT_PEN = 7416,
  PLOT_FILL_PEN = 7417,
  PLOT_OFFSET_HATCH = 7418,
  PLOT_DUPLICATES = 7419,
  PLOT_STROKE = 7420,
  PLOT_MODALS = 7421,
  PLOT_BY_PEN = 7422,
  PLOT_AT_END = 7424,
  PRINTER_OPTIONS = 12101,
  GERBER_NAME = 7301,
  GERBER_BROWSE = 7302,
  GERBER_M = 7303,
  GERBER_N = 7304,
  GERBER_NO_ZEROS = 7305,
  GERBER_TRAILING = 7307,
  GERBER_PEN_1 = 7310,  // pens 1-8 7310-7317, fill pens 7318-7319, pens 9-16 7320-7327
  GERBER_PAPER_X = 7511,
  GERBER_PAPER_Y = 7512,
  GERBER_SET_SCALE = 7513,
  GERBER_SCALE = 7514,
  GERBER_OFFSET_X = 7515,
  GERBER_OFFSET_Y = 7516,
  GERBER_CROSSHAIR = 7517,
  GERBER_LOWER_LEFT = 7520,
  GERBER_ORIGIN_X = 7521,
  GERBER_ORIGIN_Y = 7522,
  GERBER_MODALS = 7523,
  GERBER_TERMINATE = 7526,
  GERBER_OFFSET_HATCH = 7527,
  GERBER_DUPLICATES = 7528,
  MODALS_OFFSET_HATCH = 1301,
  MODALS_DUPLICATES = 1302,
  MODALS_STROKE = 1303,
  CONTINUATION_NAME = 7404,
};

// The paper, scale and origin ids of both dialogs in the order the shared
// steps read them from the scale field.
constexpr int PAPER_X_FROM_SCALE = -3, SET_SCALE_FROM_SCALE = -1, OFFSET_X_FROM_SCALE = 1, CROSSHAIR_FROM_SCALE = 3,
              ORIGIN_X_FROM_SCALE = 7;
// Checks at build time that the plot ids stand where the shared helpers look. From scale 7407,
// paper X is 7404, Set Scale 7406, X offset 7408, the first origin button 7410 and origin X 7414.
// An id moved alone would make a helper read or write a different control.
static_assert(PLOT_PAPER_X == PLOT_SCALE + PAPER_X_FROM_SCALE && PLOT_PAPER_Y == PLOT_PAPER_X + 1 &&
              PLOT_SET_SCALE == PLOT_SCALE + SET_SCALE_FROM_SCALE &&
              PLOT_OFFSET_X == PLOT_SCALE + OFFSET_X_FROM_SCALE && PLOT_OFFSET_Y == PLOT_OFFSET_X + 1 &&
              PLOT_CROSSHAIR == PLOT_SCALE + CROSSHAIR_FROM_SCALE &&
              PLOT_ORIGIN_X == PLOT_SCALE + ORIGIN_X_FROM_SCALE && PLOT_ORIGIN_Y == PLOT_ORIGIN_X + 1);
// The same spacing counted from the Gerber scale field 7514: paper X 7511, Set Scale 7513, X
// offset 7515, first origin button 7517, origin X 7521.
static_assert(GERBER_PAPER_X == GERBER_SCALE + PAPER_X_FROM_SCALE && GERBER_PAPER_Y == GERBER_PAPER_X + 1 &&
              GERBER_SET_SCALE == GERBER_SCALE + SET_SCALE_FROM_SCALE &&
              GERBER_OFFSET_X == GERBER_SCALE + OFFSET_X_FROM_SCALE && GERBER_OFFSET_Y == GERBER_OFFSET_X + 1 &&
              GERBER_CROSSHAIR == GERBER_SCALE + CROSSHAIR_FROM_SCALE &&
              GERBER_ORIGIN_X == GERBER_SCALE + ORIGIN_X_FROM_SCALE && GERBER_ORIGIN_Y == GERBER_ORIGIN_X + 1);

constexpr float SMALLEST_PEN = 0.001f;
// Zero-based index into real_params. Pens 1-8 take indices 10-17, pens 9-16 take 18-25 and the two
// fill pens take 26-27.
constexpr std::int32_t GERBER_FORM_WORD = 10;  // CONREAL word 11: pens 1-8, 9-16, fill pens
// These three serve as button ids, as exec() results and as the return values of
// ask_plot_continuation. None is 0, the code QDialog uses for a rejected dialog.
constexpr int CONTINUE = 1;
constexpr int CANCEL = 2;
constexpr int TERMINATE = 3;

// ---- Building controls ----

float units() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

// A titled box of labelled fields one under the other, added to `layout`;
// its form, for more rows.
QFormLayout* add_field_box(QWidget* owner, QBoxLayout* layout, const char* title,
                           std::initializer_list<std::pair<const char*, int>> fields) {
  auto* box = new QGroupBox(title, owner);
  auto* form = new QFormLayout(box);
  for (const auto& [label, id] : fields) add_line_field(box, form, label, id);
  layout->addWidget(box);
  return form;
}

}  // namespace

// ---- What the output dialogs share ----

void PlotDialogBase::accept() {
  // on_ok() checks and stores in one pass. Returning on 0 skips QDialog::accept(), so exec() goes
  // on running and the user can correct the field. The code is saved before accept() because
  // run_modal reads it once exec() has ended.
  const std::int32_t result = on_ok();
  if (result == 0) return;
  result_code_ = result;
  QDialog::accept();
}

void PlotDialogBase::add_paper(QVBoxLayout* layout, int scale, const char* set_scale) {
  QFormLayout* form = add_field_box(this, layout, "&Paper Size",
                                    {{"X:", scale + PAPER_X_FROM_SCALE}, {"Y:", scale + PAPER_X_FROM_SCALE + 1}});
  form->addRow(add_button(form->parentWidget(), form, set_scale, scale + SET_SCALE_FROM_SCALE));
}

void PlotDialogBase::add_scale_and_origin(QVBoxLayout* layout, int scale) {
  add_field_box(
      this, layout, "Plot &Scale",
      {{"Scale:", scale}, {"X Offset:", scale + OFFSET_X_FROM_SCALE}, {"Y Offset:", scale + OFFSET_X_FROM_SCALE + 1}});
  auto* origin = add_radios(this, layout, "Plot &Origin", scale + CROSSHAIR_FROM_SCALE,
                            {"Crosshair Position", "Key In Coordinates", "Choose Point", "Lower Left Corner"});
  auto* origin_form = new QFormLayout;
  add_line_field(origin, origin_form, "&X:", scale + ORIGIN_X_FROM_SCALE);
  add_line_field(origin, origin_form, "&Y:", scale + ORIGIN_X_FROM_SCALE + 1);
  // The cast relies on add_radios giving its group box a QVBoxLayout; another layout type there
  // would make it invalid.
  static_cast<QVBoxLayout*>(origin->layout())->addLayout(origin_form);
}

// Call this once per dialog, after the controls exist and an origin button is checked.
// set_up_origin records the ids that follow_origin needs, so it has to come first, and the closing
// follow_origin sets the X and Y fields to match the button already checked, for which no signal
// will arrive.
void PlotDialogBase::show_scale_and_origin(int scale, float value) {
  write_real_field_exactly(this, scale, value);
  write_real_field_exactly(this, scale + OFFSET_X_FROM_SCALE, CMDSTA.plot_offsets[0]);
  write_real_field_exactly(this, scale + OFFSET_X_FROM_SCALE + 1, CMDSTA.plot_offsets[1]);
  write_real_field_exactly(this, scale + ORIGIN_X_FROM_SCALE, CONREAL.real_params[3]);
  write_real_field_exactly(this, scale + ORIGIN_X_FROM_SCALE + 1, CONREAL.real_params[4]);
  set_up_origin(scale + CROSSHAIR_FROM_SCALE, scale + ORIGIN_X_FROM_SCALE);
  follow_origin();
}

// The size goes into the same move_point words that the constructors show and pass to
// fit_scale_to_view.
bool PlotDialogBase::take_paper(int scale) {
  float x = 0.0f, y = 0.0f;
  if (!real_field_above(this, scale + PAPER_X_FROM_SCALE, 0.0f, x)) return false;
  CMDSTA.move_point[1] = x;
  if (!real_field_above(this, scale + PAPER_X_FROM_SCALE + 1, 0.0f, y)) return false;
  CMDSTA.move_point[2] = y;
  return true;
}

bool PlotDialogBase::take_scale_and_offsets(int scale) {
  float value = 0.0f, dx = 0.0f, dy = 0.0f;
  if (!real_field_above(this, scale, 0.0f, value)) return false;
  CMDSTA.last_plot_scale = CONREAL.real_params[0] = value;
  if (!real_field(this, scale + OFFSET_X_FROM_SCALE, dx)) return false;
  CMDSTA.plot_offsets[0] = dx;
  CONREAL.real_params[1] = dx / units();
  if (!real_field(this, scale + OFFSET_X_FROM_SCALE + 1, dy)) return false;
  CMDSTA.plot_offsets[1] = dy;
  CONREAL.real_params[2] = dy / units();
  return true;
}

// Origin choices count from 1, so 2 is "Key In Coordinates". For another choice the X and Y fields
// are disabled; they are not read, and the text in them cannot hold up OK.
bool PlotDialogBase::take_keyed_origin(int scale, std::int32_t origin) {
  if (origin != 2) return true;
  float ox = 0.0f, oy = 0.0f;
  if (!real_field(this, scale + ORIGIN_X_FROM_SCALE, ox)) return false;
  CONREAL.real_params[3] = ox;
  if (!real_field(this, scale + ORIGIN_X_FROM_SCALE + 1, oy)) return false;
  CONREAL.real_params[4] = oy;
  return true;
}

// The chooser works on a copy, so giving up in it leaves both the name and the field as they were.
void PlotDialogBase::browse_into(std::string& name, int name_field, bool (*choose)(QWidget*, std::string&)) {
  std::string chosen = name;
  if (!choose(this, chosen)) return;
  name = chosen;
  set_field_text(this, name_field, name);
}

// Changing the choice toggles two buttons, the one released and the one pressed, so follow_origin
// can run twice. That does no harm, since it reads the current state instead of relying on the
// signal's argument.
void PlotDialogBase::set_up_origin(int first, int x_field) {
  origin_first_ = first;
  origin_x_ = x_field;
  for (int id = first; id < first + 4; ++id)
    if (auto* b = qobject_cast<QRadioButton*>(dialog_control(this, id)))
      connect(b, &QRadioButton::toggled, this, [this] { follow_origin(); });
}

// "Key In Coordinates" enables the origin's X and Y; the others disable them.
void PlotDialogBase::follow_origin() {
  // The second button of the group is the keyed one: 7410 + 1 = 7411 on the plot form, 7517 + 1 =
  // 7518 on the Gerber form.
  enable_control_range(this, origin_x_, origin_x_ + 1, is_checked(this, origin_first_ + 1));
}

// switches and boxes_ are matched by position: hatch, duplicates, stroke. A 0 in boxes_ marks a
// box the form does not have, as with stroke on the Gerber form. Only enabling changes here; a
// disabled box keeps its check mark, and on_ok() still reads it.
void PlotDialogBase::enable_boxes_by_switches() {
  const std::int32_t switches[3] = {SYSMOD.offset_hatch_prompt, SYSMOD.duplicate_line_prompt,
                                    SYSMOD.stroke_fill_prompt};
  for (std::size_t k = 0; k < boxes_.size(); ++k)
    if (boxes_[k] != 0) enable_control_range(this, boxes_[k], boxes_[k], switches[k] == 1);
}

// ---- Plot Output and Printer/Plotter Output Control ----

PlotOutputDialog::PlotOutputDialog(QWidget* parent, bool printer, std::string& name, float (&pens)[4])
    : PlotDialogBase(parent), printer_(printer), name_(name), pens_(pens) {
  setWindowTitle(printer ? "Printer/Plotter Output Control" : "Plot Output");
  auto* layout = new QVBoxLayout(this);
  // The printer form has none of these controls, so each later use of their ids, in the
  // connections and in on_ok(), depends on the same printer test.
  if (!printer) {
    add_name_row(this, layout, PLOT_NAME, PLOT_BROWSE);
    add_check(this, layout, "&Terminate Plot at End?", PLOT_TERMINATE);
    add_paper(layout, PLOT_SCALE, "Set &Scale");
  }
  add_scale_and_origin(layout, PLOT_SCALE);
  add_field_box(this, layout, "Pen Si&zes",
                {{"Decimal &Weight Lines:", PLOT_WEIGHT_PEN}, {"A&rea Fill:", PLOT_FILL_PEN}});
  add_radios(this, layout, "Solid Cross&Hatching Output Order", PLOT_BY_PEN,
             {"By Pen Number", "At Start Of Plot", "At End Of Plot"});
  add_check(this, layout, "Offset Solid &Crosshatching Boundaries?", PLOT_OFFSET_HATCH);
  add_check(this, layout, "Remove &Duplicate Lines?", PLOT_DUPLICATES);
  add_check(this, layout, "Stroke &Area Fills?", PLOT_STROKE);
  auto* row = new QHBoxLayout;
  add_button(this, row, "Modals", PLOT_MODALS);
  if (printer) add_button(this, row, "Options", PRINTER_OPTIONS);
  layout->addLayout(row);
  add_ok_cancel(this, layout);
  boxes_ = {PLOT_OFFSET_HATCH, PLOT_DUPLICATES, PLOT_STROKE};

  // Opening: a name given is kept and cannot be changed here.
  const bool name_given = !printer && !name_.empty();
  // Without a given name the form starts from chosen_file_path. The printer form does so too,
  // though it has no field to show the name, and an accepted dialog passes it back to the caller.
  if (!name_given) name_ = chosen_file_path;
  if (!printer) {
    set_field_text(this, PLOT_NAME, name_);
    if (name_given) enable_control_range(this, PLOT_NAME, PLOT_BROWSE, false);
    set_checked(this, PLOT_TERMINATE, true);
    write_real_field_exactly(this, PLOT_PAPER_X, CMDSTA.move_point[1]);
    write_real_field_exactly(this, PLOT_PAPER_Y, CMDSTA.move_point[2]);
  }
  // The printer form has no paper fields, yet its opening scale is still fitted to the paper size
  // held in move_point.
  CMDSTA.last_plot_scale = fit_scale_to_view(CMDSTA.move_point[1], CMDSTA.move_point[2]);
  // The remembered choice is a control id. The clamp keeps a value outside 7410-7413 from
  // addressing some other control: 7400 would select 7410.
  check_radio(this, printer ? std::clamp(printer_origin_choice, static_cast<std::int32_t>(PLOT_CROSSHAIR),
                                         static_cast<std::int32_t>(PLOT_LOWER_LEFT))
                            : PLOT_LOWER_LEFT);
  // With more than one view only the lower left corner is offered: 7410-7412 are disabled. This
  // has to follow the check above so that it overrides a remembered printer choice.
  if (VIEWST.view_count > 1) {
    enable_control_range(this, PLOT_CROSSHAIR, PLOT_CROSSHAIR + 2, false);
    check_radio(this, PLOT_LOWER_LEFT);
  }
  check_radio(this, PLOT_BY_PEN);
  show_scale_and_origin(PLOT_SCALE, CMDSTA.last_plot_scale);
  // pens_[0] and pens_[1] are held in inches and shown in the current units; on_ok() divides by
  // the same factor on the way back.
  write_real_field_exactly(this, PLOT_WEIGHT_PEN, pens_[0] * units());
  write_real_field_exactly(this, PLOT_FILL_PEN, pens_[1] * units());
  set_checked(this, PLOT_OFFSET_HATCH, ICNTL.offset_solid_hatch == 1);
  set_checked(this, PLOT_DUPLICATES, (printer ? printer_remove_duplicates : ICNTL.remove_duplicate_lines) == 1);
  set_checked(this, PLOT_STROKE, ICNTL.plot_area_fills == 1);
  enable_boxes_by_switches();

  if (!printer) {
    connect(static_cast<QPushButton*>(dialog_control(this, PLOT_BROWSE)), &QPushButton::clicked, this,
            [this] { browse(); });
    connect(static_cast<QPushButton*>(dialog_control(this, PLOT_SET_SCALE)), &QPushButton::clicked, this,
            [this] { set_scale(); });
  } else {
    connect(static_cast<QPushButton*>(dialog_control(this, PRINTER_OPTIONS)), &QPushButton::clicked, this,
            [] { show_plot_options(); });
  }
  connect(static_cast<QPushButton*>(dialog_control(this, PLOT_MODALS)), &QPushButton::clicked, this, [this] {
    // New prompt switches take effect in the open form at once. On Cancel the switches are
    // unchanged and nothing needs refreshing.
    if (print_plot_modals_proc(this) == 1) enable_boxes_by_switches();
  });
}

void PlotOutputDialog::browse() { browse_into(name_, PLOT_NAME, choose_plot_output_file); }

void PlotOutputDialog::set_scale() {
  float x = 0.0f, y = 0.0f;
  if (!real_field_above(this, PLOT_PAPER_X, 0.0f, x, true) || !real_field_above(this, PLOT_PAPER_Y, 0.0f, y, true))
    return;
  // Only the scale field changes here; the engine's scale words are written when OK reads that
  // field.
  write_real_field_exactly(this, PLOT_SCALE, fit_scale_to_view(x, y));
}

// Fields are read in a fixed order, and the first one refused ends the pass with 0. The final
// value packs the answers: bit 0 is the terminate flag (always set for the printer), the origin
// choice 1-4 is added as twice its number, and the printer form adds 32 when gui_item is odd.
std::int32_t PlotOutputDialog::on_ok() {
  if (!printer_ && !take_paper(PLOT_SCALE)) return 0;
  if (!take_scale_and_offsets(PLOT_SCALE)) return 0;
  const std::int32_t origin = get_radio_choice(this, PLOT_CROSSHAIR, PLOT_LOWER_LEFT);
  if (!take_keyed_origin(PLOT_SCALE, origin)) return 0;
  // Turns the 1-based choice back into a control id for the next opening: 3 gives 7410 + 3 - 1 =
  // 7412. No choice falls back to the lower left corner, 7413.
  if (printer_) printer_origin_choice = origin == 0 ? PLOT_LOWER_LEFT : PLOT_CROSSHAIR + origin - 1;
  // Choices count from 1, and max turns "none chosen" (0) into 1, By Pen Number.
  ICNTL.hatch_output_order = std::max(get_radio_choice(this, PLOT_BY_PEN, PLOT_AT_END), 1);
  float weight = 0.0f, fill = 0.0f;
  if (!real_field_above(this, PLOT_WEIGHT_PEN, SMALLEST_PEN * units(), weight)) return 0;
  // The width is kept in inches for the engine and as keyed in pens_[2]. With a units_scale of
  // 25.4, a keyed 0.508 gives 0.02 inches and leaves 0.508 in pens_[2]; the limit passed above is
  // then 0.0254.
  pens_[0] = output_pen_widths[0] = weight / units();
  pens_[2] = weight;
  if (!real_field_above(this, PLOT_FILL_PEN, SMALLEST_PEN * units(), fill)) return 0;
  pens_[1] = output_pen_widths[1] = fill / units();
  pens_[3] = fill;
  ICNTL.offset_solid_hatch = is_checked(this, PLOT_OFFSET_HATCH) ? 1 : 0;
  ICNTL.remove_duplicate_lines = is_checked(this, PLOT_DUPLICATES) ? 1 : 0;
  if (printer_) printer_remove_duplicates = ICNTL.remove_duplicate_lines;
  ICNTL.plot_area_fills = is_checked(this, PLOT_STROKE) ? 1 : 0;
  // Lower left corner with an odd gui_item gives 1 + 2 * 4 + 32 = 41.
  if (printer_) return 1 + 2 * origin + 32 * (CMDSTA.gui_item & 1);
  // Key In Coordinates with the terminate box checked gives 1 + 2 * 2 = 5, and 4 without it.
  return (is_checked(this, PLOT_TERMINATE) ? 1 : 0) + 2 * origin;
}

// ---- Gerber Output ----

std::string gerber_aperture_help(std::int32_t file_name_style) {
  return "Apertures: the file is RS-274-D and selects its apertures by D-code only; their sizes are in the "
         "aperture file \"" +
         std::string(gerber_aperture_file_name(file_name_style)) +
         "\" in the current folder, which a photoplotter or viewer must be given with the Gerber file.";
}

// Only a pair of zeros counts as unset. Saved counts of 0 and 5 are shown as they are, because
// on_ok() lets either count be 0.
std::array<std::int32_t, 2> gerber_digits_shown() {
  if (GBRFMT.saved_integer_digits == 0 && GBRFMT.saved_decimal_digits == 0) {
    GBRFMT.saved_integer_digits = 1;
    GBRFMT.saved_decimal_digits = 4;
  }
  return {GBRFMT.saved_integer_digits, GBRFMT.saved_decimal_digits};
}

GerberOutputDialog::GerberOutputDialog(QWidget* parent, std::string& name, const float (&gerber_pens)[18])
    : PlotDialogBase(parent), name_(name) {
  setWindowTitle("Gerber Output");
  auto* layout = new QVBoxLayout(this);
  add_name_row(this, layout, GERBER_NAME, GERBER_BROWSE);
  add_paper(layout, GERBER_SCALE, "Set Sca&le");
  add_scale_and_origin(layout, GERBER_SCALE);
  add_field_box(this, layout, "&Resolution", {{"Integer M:", GERBER_M}, {"Decimal N:", GERBER_N}});
  add_radios(this, layout, "Data &Compaction", GERBER_NO_ZEROS,
             {"No Zero Elimination", "Remove Leading Zeroes", "Remove Trailing Zeroes"});
  auto* pen_box = new QGroupBox("Pen Sizes", this);
  auto* pen_grid = new QGridLayout(pen_box);
  // k follows the id order, not the pen numbers: 0-7 are pens 1-8, 8-9 the fill pens and 10-17
  // pens 9-16. The grid fills nine rows downwards and then starts a second label and field pair,
  // so k = 9 (Fill Pen 2) lands in row 0, column 2.
  for (int k = 0; k < 18; ++k) {
    QString label;
    if (k < 8) {
      label = QString("Pen No. &%1:").arg(k + 1);
    } else if (k < 10) {
      label = QString("Fill Pen %1:").arg(k - 7);
    } else {
      // The two fill pens sit between the groups, so k = 10 is labelled pen 9 and k = 17 pen 16.
      label = QString("Pen No. &%1:").arg(k - 1);
    }
    pen_grid->addWidget(new QLabel(label, pen_box), k % 9, 2 * (k / 9));
    pen_grid->addWidget(with_id(new QLineEdit(pen_box), GERBER_PEN_1 + k), k % 9, 2 * (k / 9) + 1);
  }
  layout->addWidget(pen_box);
  add_check(this, layout, "Terminate Plot at &End?", GERBER_TERMINATE);
  add_check(this, layout, "Offset Solid Crosshatching Boundaries?", GERBER_OFFSET_HATCH);
  add_check(this, layout, "Remove Duplicate Lines?", GERBER_DUPLICATES);
  // The file names its apertures by D-code only: say where their sizes are.
  const QString help = QString::fromStdString(gerber_aperture_help(ICNTL.file_name_style));
  auto* apertures = new QLabel(help, this);
  apertures->setObjectName("GerberApertureHelp");
  apertures->setWordWrap(true);
  layout->addWidget(apertures);
  setWhatsThis(help);
  auto* row = new QHBoxLayout;
  add_button(this, row, "Modals", GERBER_MODALS);
  layout->addLayout(row);
  add_ok_cancel(this, layout);
  boxes_ = {GERBER_OFFSET_HATCH, GERBER_DUPLICATES, 0};

  // Opening.
  name_ = chosen_file_path;
  set_field_text(this, GERBER_NAME, name_);
  write_real_field_exactly(this, GERBER_PAPER_X, CMDSTA.move_point[1]);
  write_real_field_exactly(this, GERBER_PAPER_Y, CMDSTA.move_point[2]);
  // Each opening starts at the lower left corner, so with several views it is enough to disable
  // the other three buttons.
  check_radio(this, GERBER_LOWER_LEFT);
  if (VIEWST.view_count > 1) enable_control_range(this, GERBER_CROSSHAIR, GERBER_CROSSHAIR + 2, false);
  show_scale_and_origin(GERBER_SCALE, fit_scale_to_view(CMDSTA.move_point[1], CMDSTA.move_point[2]));
  const std::array<std::int32_t, 2> digits = gerber_digits_shown();
  write_int_field(this, GERBER_M, digits[0]);
  write_int_field(this, GERBER_N, digits[1]);
  check_radio(this, GERBER_NO_ZEROS);
  set_checked(this, GERBER_TERMINATE, true);
  for (int k = 0; k < 18; ++k) write_real_field_exactly(this, GERBER_PEN_1 + k, gerber_pens[k] * units());
  set_checked(this, GERBER_OFFSET_HATCH, ICNTL.offset_solid_hatch == 1);
  set_checked(this, GERBER_DUPLICATES, ICNTL.remove_duplicate_lines == 1);
  enable_boxes_by_switches();

  connect(static_cast<QPushButton*>(dialog_control(this, GERBER_BROWSE)), &QPushButton::clicked, this,
          [this] { browse(); });
  connect(static_cast<QPushButton*>(dialog_control(this, GERBER_SET_SCALE)), &QPushButton::clicked, this,
          [this] { set_scale(); });
  connect(static_cast<QPushButton*>(dialog_control(this, GERBER_MODALS)), &QPushButton::clicked, this, [this] {
    if (gerber_output_modals_proc(this) == 1) enable_boxes_by_switches();
  });
}

void GerberOutputDialog::browse() { browse_into(name_, GERBER_NAME, choose_gerber_output_file); }

void GerberOutputDialog::set_scale() {
  float x = 0.0f, y = 0.0f;
  if (!real_field_above(this, GERBER_PAPER_X, 0.0f, x) || !real_field(this, GERBER_PAPER_Y, y)) return;
  write_real_field_exactly(this, GERBER_SCALE, fit_scale_to_view(x, y));
}

std::int32_t GerberOutputDialog::on_ok() {
  if (!take_paper(GERBER_SCALE) || !take_scale_and_offsets(GERBER_SCALE)) return 0;
  std::int32_t ok = 0;
  const std::int32_t m = read_int_field(this, GERBER_M, ok);
  if (ok != 1 || m < 0 || m > 10) return reject_field(this, GERBER_M) - 1;
  GBRFMT.integer_digits = GBRFMT.saved_integer_digits = m;
  const std::int32_t n = read_int_field(this, GERBER_N, ok);
  // A field wider than the coordinate text holds is refused too.
  if (ok != 1 || n < 0 || n > 10 || !gerber_digits_acceptable(m, n)) return reject_field(this, GERBER_N) - 1;
  GBRFMT.decimal_digits = GBRFMT.saved_decimal_digits = n;
  // The choice 1-3 becomes mode 0-2, and no choice also gives 0: Remove Leading Zeroes is choice
  // 2, so mode 1.
  GBRFMT.zero_mode = std::max(get_radio_choice(this, GERBER_NO_ZEROS, GERBER_TRAILING), 1) - 1;
  ICNTL.offset_solid_hatch = is_checked(this, GERBER_OFFSET_HATCH) ? 1 : 0;
  ICNTL.remove_duplicate_lines = is_checked(this, GERBER_DUPLICATES) ? 1 : 0;
  // This dialog offers no stroking.
  ICNTL.plot_area_fills = 0;
  for (int k = 0; k < 18; ++k) {
    float pen = 0.0f;
    if (!real_field_above(this, GERBER_PEN_1 + k, 0.0f, pen)) return 0;
    // Array order: pens 1-8, fill pens 1-2, pens 9-16; form words: pens 1-16, fill pens.
    if (k < 8) {
      PLTMOD.pen_sizes[k] = pen;
      CONREAL.real_params[GERBER_FORM_WORD + k] = pen;
    } else if (k < 10) {
      PLTMOD.pen_sizes[k] = pen;
      // The fill pens come after all sixteen numbered pens in the form words: k = 8 goes to index
      // 10 + 16 + 0 = 26 and k = 9 to 27.
      CONREAL.real_params[GERBER_FORM_WORD + 16 + (k - 8)] = pen;
    } else {
      PLTMOD.upper_pen_sizes[k - 10] = pen;
      // Pens 9-16 start again at element 0 of their own array but carry on in the form words: k =
      // 10 goes to upper_pen_sizes[0] and index 18, k = 17 to upper_pen_sizes[7] and index 25.
      CONREAL.real_params[GERBER_FORM_WORD + 8 + (k - 10)] = pen;
    }
  }
  const std::int32_t origin = get_radio_choice(this, GERBER_CROSSHAIR, GERBER_LOWER_LEFT);
  if (!take_keyed_origin(GERBER_SCALE, origin)) return 0;
  return (is_checked(this, GERBER_TERMINATE) ? 1 : 0) + 2 * origin;
}

// ---- The Modals dialogs ----

OutputModalsDialog::OutputModalsDialog(QWidget* parent, bool gerber) : VekDialog(parent), gerber_(gerber) {
  setWindowTitle(gerber ? "Gerber Output Modals" : "Print/Plot Modals");
  auto* layout = new QVBoxLayout(this);
  add_check(this, layout, "Prompt for Offset Solid &Crosshatching?", MODALS_OFFSET_HATCH);
  add_check(this, layout, "Prompt to Remove &Duplicate Lines?", MODALS_DUPLICATES);
  if (!gerber) add_check(this, layout, "Prompt for Stroking &Area Fills?", MODALS_STROKE);
  add_ok_cancel(this, layout);
  set_checked(this, MODALS_OFFSET_HATCH, SYSMOD.offset_hatch_prompt == 1);
  set_checked(this, MODALS_DUPLICATES, SYSMOD.duplicate_line_prompt == 1);
  if (!gerber) set_checked(this, MODALS_STROKE, SYSMOD.stroke_fill_prompt == 1);
}

// The Gerber form has no stroke box, so stroke_fill_prompt is left alone there. The other two
// switches are shared, and a change made from one output form also shows in the others.
void OutputModalsDialog::accept() {
  SYSMOD.offset_hatch_prompt = is_checked(this, MODALS_OFFSET_HATCH) ? 1 : 0;
  SYSMOD.duplicate_line_prompt = is_checked(this, MODALS_DUPLICATES) ? 1 : 0;
  if (!gerber_) SYSMOD.stroke_fill_prompt = is_checked(this, MODALS_STROKE) ? 1 : 0;
  QDialog::accept();
}

std::int32_t print_plot_modals_proc(QWidget* owner) {
  OutputModalsDialog dialog(owner, false);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

std::int32_t gerber_output_modals_proc(QWidget* owner) {
  OutputModalsDialog dialog(owner, true);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

// ---- The wrappers ----

namespace {

// The continuation dialog (8400): ends with the id of the button pressed.
class ContinuationDialog : public VekDialog {
 public:
  ContinuationDialog(QWidget* parent, const std::string& name) : VekDialog(parent) {
    setWindowTitle("CAD Vek Plot Continuation");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Plot File:", this));
    row->addWidget(with_id(new QLabel(latin1(name), this), CONTINUATION_NAME), 1);
    layout->addLayout(row);
    layout->addWidget(new QLabel("is currently open.", this));
    auto* buttons = new QHBoxLayout;
    for (const auto& [id, text] : {std::pair{CONTINUE, "Continue"}, {TERMINATE, "Terminate"}, {CANCEL, "Cancel"}}) {
      QPushButton* b = add_button(this, buttons, text, id);
      // A plain copy for the lambda, because C++17 does not allow a structured binding such as id
      // to be captured.
      const int result = id;
      connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    layout->addLayout(buttons);
  }
  // Closing the window counts as Cancel.
  void reject() override { done(CANCEL); }
};

// Runs a dialog modally over the main window: its result, 0 on Cancel.
std::int32_t run_modal(PlotDialogBase& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  // The result code means something only after an accepted exec(); a rejected dialog has to yield
  // 0 whatever the code holds.
  return dialog.exec() == QDialog::Accepted ? dialog.result_code() : 0;
}

// The plot dialogs work on copies: the engine's name and pens change only
// on OK.
std::int32_t run_plot_dialog(bool printer, std::string& name, float (&pens)[4]) {
  if (!engine_dialogs_available()) return 0;
  // The dialog keeps references to shown and values, so both are declared before it and outlive
  // it.
  std::string shown = name;
  float values[4] = {pens[0], pens[1], pens[2], pens[3]};
  PlotOutputDialog dialog(visible_main_window(), printer, shown, values);
  const std::int32_t result = run_modal(dialog);
  if (result == 0) return 0;
  name = shown;
  std::copy(std::begin(values), std::end(values), pens);
  return result;
}

}  // namespace

std::int32_t ask_plot_output(std::string& name, float (&pens)[4]) { return run_plot_dialog(false, name, pens); }

std::int32_t ask_printer_output_control(std::string& name, float (&pens)[4]) {
  return run_plot_dialog(true, name, pens);
}

// Only the name is copied back. The pen sizes come in as const, and the accepted ones leave
// through PLTMOD and the construction words.
std::int32_t ask_gerber_output(std::string& name, const float (&gerber_pens)[18]) {
  if (!engine_dialogs_available()) return 0;
  std::string shown = name;
  GerberOutputDialog dialog(visible_main_window(), shown, gerber_pens);
  const std::int32_t result = run_modal(dialog);
  if (result != 0) name = shown;
  return result;
}

std::int32_t ask_plot_continuation(const std::string& name) {
  // This wrapper answers CANCEL, not 0, when no dialog can be shown, so callers always get one of
  // the three codes.
  if (!engine_dialogs_available()) return CANCEL;
  ContinuationDialog dialog(visible_main_window(), name);
  dialog.setWindowModality(Qt::ApplicationModal);
  const int result = dialog.exec();
  // Any other exec() result is turned into CANCEL.
  return result == CONTINUE || result == TERMINATE ? result : CANCEL;
}
