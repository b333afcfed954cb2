// The option dialogs of the interchange commands and the engine-callable
// wrappers that run them.
//
// Sections: decisions; building controls; the shared file dialog; DXF
// Output; IGES Output and Input; CGM Input and Output; Bulk Data Output;
// MOSS GENIO Output; the wrappers.
#include "dialogs/translator_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/files/drawing_save_as.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "output/output_option_paths.h"
#include "output/plot/plot_command.h"
#include "shell/app/dialog_controls.h"
#include "shell/frame/frame_popups.h"

namespace {

// Builds the option dialogs of the file translators and runs them for the engine. A run function
// creates its dialog on the stack and passes it to run_modal; OK then reaches
// TranslatorDialog::accept, which calls the dialog's on_ok. There the fields are checked, the
// options go to shared blocks such as CMDSTA and SYSMOD, and a nonzero result code is returned,
// while 0 stops accept from closing the dialog. The file name starts from chosen_file_path,
// changes only through browse, and is copied out after acceptance. IGES header texts are too long
// for a result code, so they are kept in a map and passed on by handle.
enum Control : int {
  IGES_NAME = 7101,
  IGES_SENDER = 7102,  // to 7105: receiver, author, organization
  IGES_BROWSE = 7106,
  IGES_VENDOR = 7107,
  IGES_CONVERT = 7201,
  IGES_DUPLICATES = 7202,
  BULK_NAME = 7601,
  BULK_BROWSE = 7602,
  BULK_F12_1 = 7603,  // to 7608: F12.1 - F12.6
  BULK_SELECT = 7609,
  BULK_ALL = 7610,
  DXF_NAME = 7701,
  DXF_BROWSE = 7702,
  DXF_PEN = 7703,
  DXF_HEADERS = 7704,
  CGM_NAME = 7801,
  CGM_BROWSE = 7802,
  CGM_CHARACTER = 7803,  // 7804 binary, 7805 clear text
  CGM_CROSSHAIR = 7806,  // 7807 key in, 7808 choose point, 7809 lower left
  CGM_ORIGIN_X = 7810,
  CGM_ORIGIN_Y = 7811,
  CGM_PAPER_X = 7812,
  CGM_PAPER_Y = 7813,
  CGM_SET_SCALE = 7814,
  CGM_SCALE = 7815,
  CGM_OFFSET_X = 7816,
  CGM_OFFSET_Y = 7817,
  GENIO_NAME = 8301,
  GENIO_BROWSE = 8302,
  GENIO_MODEL = 8303,
  GENIO_SCALE = 8304,
};

// Four slots of 65 bytes: 4 * 65 = 260. The slots start at 0, 65, 130 and 195, so the two
// constants must change together.
constexpr std::size_t IGES_HEADER_BYTES = 260;
constexpr std::size_t IGES_HEADER_STRIDE = 65;
constexpr std::int32_t GENIO_MODEL_MOST = 20;

// The IGES header blocks by handle.
std::map<std::int32_t, std::array<char, IGES_HEADER_BYTES>>& header_blocks() {
  // Made on the first call and kept for the life of the program, so a handle stays good after its
  // dialog is gone, until free_iges_header_texts drops it.
  static std::map<std::int32_t, std::array<char, IGES_HEADER_BYTES>> blocks;
  return blocks;
}

}  // namespace

// ---- Decisions ----

float smallest_dxf_pen(float units_scale) { return 0.001f * units_scale; }

// The factor leads to the drawing's own units: 25.4 turns 2 inches into 50.8 millimetres, and
// 0.03937008, its reciprocal, turns 50.8 back into about 2. Without conversion 1 leaves sizes
// alone.
float iges_unit_factor(bool convert, std::int32_t metric_drawing) {
  if (!convert) return 1.0f;
  return metric_drawing == 2 ? 0.03937008f : 25.4f;
}

// Copies the texts into fixed slots and answers a new handle. Handles count up from 1, so they
// also serve as a nonzero dialog result. IGES_HEADER_TEXT_MOST must not exceed the stride, or one
// text would run into the next slot.
std::int32_t store_iges_header_texts(const std::array<std::string, 4>& texts) {
  static std::int32_t last_handle = 0;
  // Zero-filled, so a short text is followed by a zero byte and get_iges_header_text can find its
  // end.
  std::array<char, IGES_HEADER_BYTES> block{};
  for (std::size_t k = 0; k < texts.size(); ++k)
    std::memcpy(block.data() + k * IGES_HEADER_STRIDE, texts[k].data(),
                std::min(texts[k].size(), IGES_HEADER_TEXT_MOST));
  header_blocks()[++last_handle] = block;
  return last_handle;
}

bool genio_model_name_fits(std::string_view name) {
  return !name.empty() && name.size() <= static_cast<std::size_t>(GENIO_MODEL_MOST);
}

// Index 0-3 stands for sender, receiver, author and organization, the order in which
// IgesOutputDialog::on_ok collects them. An unknown handle or an index outside that range gives an
// empty text and a length of 0. The length also goes to CMDSTA.reply.
std::int32_t get_iges_header_text(std::int32_t handle, std::int32_t index, std::string& text) {
  text.clear();
  const auto found = header_blocks().find(handle);
  if (found != header_blocks().end() && index >= 0 && index <= 3) {
    const char* start = found->second.data() + static_cast<std::size_t>(index) * IGES_HEADER_STRIDE;
    // A text that fills the limit may have no zero byte within it, so the search is bounded by the
    // limit.
    text.assign(start, strnlen(start, IGES_HEADER_TEXT_MOST));
  }
  CMDSTA.reply = static_cast<std::int32_t>(text.size());
  return CMDSTA.reply;
}

// Erasing an unknown or already freed handle does nothing.
void free_iges_header_texts(std::int32_t handle) { header_blocks().erase(handle); }

namespace {

// ---- Building controls ----

float units() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

// The combo is looked up by its id, so it must exist before this call. Keep the list in the order
// of the vendor menu, since chosen_vendor goes by position alone.
void fill_vendors(QWidget* dialog, std::int32_t count, std::string_view vendors) {
  fill_combo_from_list(dialog, IGES_VENDOR, count, vendors, 0);
}

}  // namespace

// ---- The shared file dialog ----

TranslatorDialog::TranslatorDialog(QWidget* parent, const char* caption, int name_id, int browse_id, bool save_chooser,
                                   const char* filter, const char* extension)
    : VekDialog(parent), name_(chosen_file_path), name_id_(name_id), save_chooser_(save_chooser), filter_(filter),
      extension_(extension) {
  // The layout and name row are made here, before a derived constructor body runs. Each derived
  // dialog fetches this same QVBoxLayout through layout() and adds its controls below, which is
  // why their static_cast holds.
  setWindowTitle(QString::fromLatin1(caption));
  auto* layout = new QVBoxLayout(this);
  // The command takes the chosen name, never typed text.
  add_name_row(this, layout, name_id, browse_id)->setReadOnly(true);
  connect(qobject_cast<QPushButton*>(dialog_control(this, browse_id)), &QPushButton::clicked, this,
          [this] { browse(); });
  set_field_text(this, name_id, name_);
}

// Cancel leaves name_ and the shown field as they were. The chooser takes the dialog's caption
// unless set_chooser_title gave it another.
void TranslatorDialog::browse() {
  QFileDialog chooser(this, chooser_title_ != nullptr ? QString::fromLatin1(chooser_title_) : windowTitle());
  chooser.setOption(QFileDialog::DontUseNativeDialog, true);
  chooser.setAcceptMode(save_chooser_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening may not.
  chooser.setFileMode(save_chooser_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  chooser.setNameFilter(QString::fromLatin1(filter_));
  chooser.setDefaultSuffix(QString::fromLatin1(extension_));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  name_ = chooser.selectedFiles().front().toLatin1().toStdString();
  set_field_text(this, name_id_, name_);
}

// exec only tells accepted from rejected, so the code from on_ok is kept in result_code_ before
// the dialog closes, for run_modal to read.
void TranslatorDialog::accept() {
  const std::int32_t result = on_ok();
  if (result == 0) return;
  result_code_ = result;
  QDialog::accept();
}

// ---- DXF Output ----

DxfOutputDialog::DxfOutputDialog(QWidget* parent)
    : TranslatorDialog(parent, "DXF Output", DXF_NAME, DXF_BROWSE, true, "DXF Files (*.dxf)", "dxf") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* form = new QFormLayout;
  add_line_field(this, form, "&Pen Width for Area Fills:", DXF_PEN);
  layout->addLayout(form);
  add_check(this, layout, "Output Headers and Tables?", DXF_HEADERS)->setChecked(true);
  add_ok_cancel(this, layout);
  write_real_field_exactly(this, DXF_PEN, PLTCMD.fill_pen_size);
}

std::int32_t DxfOutputDialog::on_ok() {
  std::int32_t ok = 0;
  const float pen = read_real_field(this, DXF_PEN, ok);
  const float least = smallest_dxf_pen(units());
  // Written as a negated >= so that NaN is refused too. With a units scale of 25.4 the least width
  // is 0.001 * 25.4 = 0.0254.
  if (ok != 1 || !(pen >= least)) {
    char why[64] = "";
    // The message is built only when a number was read but is too small; unreadable input is
    // refused with an empty one. Either way the field is reset to the least width.
    if (ok == 1) std::snprintf(why, sizeof why, "The pen width must be at least %g", double(least));
    write_real_field_exactly(this, DXF_PEN, least);
    reject_field(this, DXF_PEN, why);
    return 0;
  }
  PLTCMD.fill_pen_size = pen;
  // 1 asks for headers and tables, 2 leaves them out.
  IBCOM.words[0] = is_checked(this, DXF_HEADERS) ? 1 : 2;
  if (name_.empty()) {  // as if cancelled
    // Closes the dialog as rejected; the 0 below then keeps accept from accepting it after all,
    // and run_modal answers 0.
    reject();
    return 0;
  }
  // The result is the length of the name, which cannot be 0 here because an empty name has left
  // above.
  return static_cast<std::int32_t>(name_.size());
}

// ---- IGES Output and Input ----

IgesOutputDialog::IgesOutputDialog(QWidget* parent, std::int32_t vendor_count, std::string_view vendors)
    : TranslatorDialog(parent, "IGES Output", IGES_NAME, IGES_BROWSE, true, "IGES Files (*.igs)", "igs") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* form = new QFormLayout;
  form->addRow("&Vendor Code:", with_id(new QComboBox(this), IGES_VENDOR));
  // The ids run from 7102 to 7105 in label order, and on_ok reads them back as IGES_SENDER + k.
  // Reordering the labels would put texts into the wrong header slots.
  int id = IGES_SENDER;
  for (const char* label :
       {"&Sender Product Information:", "&Receiver Product Information:", "Name of &Author:", "Name of &Organization:"})
    add_line_field(this, form, label, id++)->setMaxLength(static_cast<int>(IGES_HEADER_TEXT_MOST));
  layout->addLayout(form);
  add_ok_cancel(this, layout);
  fill_vendors(this, vendor_count, vendors);
}

namespace {

// The vendor code of the dialog's list: its position counted from 1 is the
// vendor menu's option.
std::int32_t chosen_vendor(QWidget* dialog) {
  auto* combo = qobject_cast<QComboBox*>(dialog_control(dialog, IGES_VENDOR));
  // currentIndex is -1 in an empty combo; that, or a missing combo, falls back to option 1. The
  // third entry, index 2, becomes option 3.
  return iges_vendor_code((combo != nullptr ? std::max(combo->currentIndex(), 0) : 0) + 1);
}

}  // namespace

// The result is the handle of the stored header texts, not a choice. It is never a refusal, so OK
// closes the dialog, and the block stays in the map until it is freed. The length of the file name
// goes out through CMDSTA.reply.
std::int32_t IgesOutputDialog::on_ok() {
  SYSMOD.iges_vendor = chosen_vendor(this);
  std::array<std::string, 4> texts;
  for (int k = 0; k < 4; ++k) texts[static_cast<std::size_t>(k)] = field_text(this, IGES_SENDER + k);
  CMDSTA.reply = static_cast<std::int32_t>(name_.size());
  return store_iges_header_texts(texts);
}

IgesInputDialog::IgesInputDialog(QWidget* parent, std::int32_t vendor_count, std::string_view vendors)
    : TranslatorDialog(parent, "IGES Input", IGES_NAME, IGES_BROWSE, false, "IGES Files (*.igs)", "igs") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* form = new QFormLayout;
  form->addRow("&Vendor Code:", with_id(new QComboBox(this), IGES_VENDOR));
  layout->addLayout(form);
  add_check(this, layout,
            CMDSTA.metric_units != 2 ? "Convert from English to Metric?" : "&Convert from Metric to English?",
            IGES_CONVERT);
  add_check(this, layout, "Check For &Duplicate Lines and Arcs?", IGES_DUPLICATES);
  add_ok_cancel(this, layout);
  fill_vendors(this, vendor_count, vendors);
}

std::int32_t IgesInputDialog::on_ok() {
  // The sending system chooses the import's rules, as the vendor menu does in text mode.
  SYSMOD.iges_vendor = chosen_vendor(this);
  SYSMOD.iges_unit_factor = iges_unit_factor(is_checked(this, IGES_CONVERT), CMDSTA.metric_units);
  CMDSTA.reply = static_cast<std::int32_t>(name_.size());
  // 1 checks for duplicates and 2 does not. Both are nonzero, so an unchecked box still counts as
  // OK.
  CMDSTA.gui_item = is_checked(this, IGES_DUPLICATES) ? 1 : 2;
  return CMDSTA.gui_item;
}

// ---- CGM Input and Output ----

CgmInputDialog::CgmInputDialog(QWidget* parent)
    : TranslatorDialog(parent, "CGM Input", CGM_NAME, CGM_BROWSE, false, "CGM Files (*.cgm)", "cgm") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  add_radios(this, layout, "CGM Encoding", CGM_CHARACTER, {"&Character", "&Binary", "Clear &Text"});
  add_ok_cancel(this, layout);
  set_chooser_title("CGM Input File");
  check_radio(this, CGM_CHARACTER + 2);
}

std::int32_t CgmInputDialog::on_ok() {
  CMDSTA.reply = static_cast<std::int32_t>(name_.size());
  // The encoding counted from 1: 1 character, 2 binary, 3 clear text.
  return std::max(get_radio_choice(this, CGM_CHARACTER, CGM_CHARACTER + 2), 1);
}

CgmOutputDialog::CgmOutputDialog(QWidget* parent)
    : TranslatorDialog(parent, "CGM Output", CGM_NAME, CGM_BROWSE, true, "CGM Files (*.cgm)", "cgm") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  set_chooser_title("CGM File Output");
  add_radios(this, layout, "CGM Encoding", CGM_CHARACTER, {"Character", "Binary", "Clear Text"});
  add_radios(this, layout, "Plot &Origin", CGM_CROSSHAIR,
             {"Crosshair Position", "Key In Coordinates", "Choose Point", "Lower Left Corner"});
  auto* form = new QFormLayout;
  add_line_field(this, form, "X:", CGM_ORIGIN_X);
  add_line_field(this, form, "Y:", CGM_ORIGIN_Y);
  add_line_field(this, form, "&Paper Size X:", CGM_PAPER_X);
  add_line_field(this, form, "Paper Size Y:", CGM_PAPER_Y);
  add_line_field(this, form, "Scale:", CGM_SCALE);
  add_line_field(this, form, "X Offset:", CGM_OFFSET_X);
  add_line_field(this, form, "Y Offset:", CGM_OFFSET_Y);
  layout->addLayout(form);
  auto* set = with_id(new QPushButton("Set S&cale", this), CGM_SET_SCALE);
  // A push button in a QDialog is auto-default unless told otherwise, so Enter in a field could
  // press Set Scale instead of OK.
  set->setAutoDefault(false);
  connect(set, &QPushButton::clicked, this, [this] { set_scale(); });
  layout->addWidget(set);
  add_ok_cancel(this, layout);
  check_radio(this, CGM_CHARACTER + 2);
  check_radio(this, CGM_CROSSHAIR + 3);
  // Connected after the starting choice is made, so follow_origin has to be called once by hand
  // below, when the coordinate fields are there.
  for (int id = CGM_CROSSHAIR; id <= CGM_CROSSHAIR + 3; ++id)
    if (auto* b = qobject_cast<QRadioButton*>(dialog_control(this, id)))
      connect(b, &QRadioButton::toggled, this, [this] { follow_origin(); });
  // With more than two views only Lower Left Corner stays available. It is also the starting
  // choice, so the checked button is never among the disabled ones.
  if (VIEWST.view_count > 2) enable_control_range(this, CGM_CROSSHAIR, CGM_CROSSHAIR + 2, false);
  write_real_field(this, CGM_ORIGIN_X, 0.0f);
  write_real_field(this, CGM_ORIGIN_Y, 0.0f);
  follow_origin();
  // Letter paper in the drawing's units (a metric drawing keys millimetres),
  // shown to the last digit: rounded to the drawing's decimals, 8.5 would
  // be taken back as 9.
  const float paper_x = 8.5f * units(), paper_y = 11.0f * units();
  write_real_field_exactly(this, CGM_PAPER_X, paper_x);
  write_real_field_exactly(this, CGM_PAPER_Y, paper_y);
  write_real_field_exactly(this, CGM_SCALE, fit_scale_to_view(paper_x, paper_y));
  write_real_field_exactly(this, CGM_OFFSET_X, CMDSTA.plot_offsets[0]);
  write_real_field_exactly(this, CGM_OFFSET_Y, CMDSTA.plot_offsets[1]);
}

void CgmOutputDialog::follow_origin() {
  // CGM_CROSSHAIR + 1 is Key In Coordinates, the only origin whose X and Y on_ok reads.
  enable_control_range(this, CGM_ORIGIN_X, CGM_ORIGIN_Y, is_checked(this, CGM_CROSSHAIR + 1));
}

void CgmOutputDialog::set_scale() {
  float x = 0, y = 0;
  if (!real_field(this, CGM_PAPER_X, x)) return;
  if (!real_field(this, CGM_PAPER_Y, y)) return;
  // Half an inch in drawing units comes off each side length: 8.5 by 11 leaves 8 by 10.5, and at a
  // units scale of 25.4, 215.9 leaves 203.2.
  const float width = x - 0.5f * units(), height = y - 0.5f * units();
  // The negated test refuses NaN along with zero and negative sizes, before the size reaches the
  // scale calculation.
  if (!(width > 0.0f)) {
    reject_field(this, CGM_PAPER_X);
    return;
  }
  if (!(height > 0.0f)) {
    reject_field(this, CGM_PAPER_Y);
    return;
  }
  write_real_field_exactly(this, CGM_SCALE, fit_scale_to_view(width, height));
}

std::int32_t CgmOutputDialog::on_ok() {
  float x = 0, y = 0, scale = 0, dx = 0, dy = 0;
  if (!real_field(this, CGM_PAPER_X, x)) return 0;
  // Multiplying by 0 lets one statement refuse the field and still return the 0 that keeps the
  // dialog open. The size test is the one in set_scale, since the user may press OK without Set
  // Scale.
  if (!(x - 0.5f * units() > 0.0f)) return reject_field(this, CGM_PAPER_X) * 0;
  // move_point carries the printable size here, not a location: element 1 is the width and element
  // 2 the height.
  CMDSTA.move_point[1] = x - 0.5f * units();  // the printable width
  if (!real_field(this, CGM_PAPER_Y, y)) return 0;
  if (!(y - 0.5f * units() > 0.0f)) return reject_field(this, CGM_PAPER_Y) * 0;
  CMDSTA.move_point[2] = y - 0.5f * units();  // the printable height
  if (!real_field_above(this, CGM_SCALE, 0.0f, scale)) return 0;
  CMDSTA.last_plot_scale = scale;
  CONREAL.real_params[0] = scale;
  // A factor of 0 is replaced by 1 to avoid dividing by zero. plot_offsets keeps the offset as
  // keyed, while real_params gets the divided one: with a factor of 25.4, a keyed 50.8 is stored
  // as 50.8 and as 2.
  const float divisor = CMDSTA.metric_offset_factor != 0.0f ? CMDSTA.metric_offset_factor : 1.0f;
  if (!real_field(this, CGM_OFFSET_X, dx)) return 0;
  CMDSTA.plot_offsets[0] = dx;
  CONREAL.real_params[1] = dx / divisor;
  if (!real_field(this, CGM_OFFSET_Y, dy)) return 0;
  CMDSTA.plot_offsets[1] = dy;
  CONREAL.real_params[2] = dy / divisor;
  const std::int32_t origin = std::max(get_radio_choice(this, CGM_CROSSHAIR, CGM_CROSSHAIR + 3), 1);
  // Elements 3 and 4 are written only for a keyed origin; for the other origins they keep their
  // earlier contents.
  if (origin == 2) {
    float ox = 0, oy = 0;
    if (!real_field(this, CGM_ORIGIN_X, ox)) return 0;
    if (!real_field(this, CGM_ORIGIN_Y, oy)) return 0;
    CONREAL.real_params[3] = ox;
    CONREAL.real_params[4] = oy;
  }
  CMDSTA.reply = static_cast<std::int32_t>(name_.size());
  // The encoding is 1-3 and so stays below 4: code % 4 gives it back and code / 4 gives the
  // origin. Clear text with the lower left corner is 3 + 4 * 4 = 19.
  return std::max(get_radio_choice(this, CGM_CHARACTER, CGM_CHARACTER + 2), 1) + 4 * origin;
}

// ---- Bulk Data Output ----

BulkDataDialog::BulkDataDialog(QWidget* parent)
    : TranslatorDialog(parent, "Bulk Data Output", BULK_NAME, BULK_BROWSE, true, "CAD Vek Bulk Data Files (*.blk)",
                       "blk") {
  set_chooser_title("Bulk Data Output File");
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  add_radios(this, layout, "Data Field Format", BULK_F12_1,
             {"F12.&1", "F12.&2", "F12.&3", "F12.&4", "F12.&5", "F12.&6"});
  add_radios(this, layout, "Entities to Output", BULK_SELECT, {"&Screen Select", "&All Displayed"});
  add_ok_cancel(this, layout);
  check_radio(this, BULK_F12_1 + 2);
  check_radio(this, BULK_ALL);
}

std::int32_t BulkDataDialog::on_ok() {
  const std::int32_t entities = std::max(get_radio_choice(this, BULK_SELECT, BULK_ALL), 1);
  const std::int32_t format = std::max(get_radio_choice(this, BULK_F12_1, BULK_F12_1 + 5), 1);
  // Entities are 1 or 2 and the format is 1-6, so the two parts stay apart. The starting choices,
  // all displayed and F12.3, give 2 + 4 * 3 = 14.
  return entities + 4 * format;
}

// ---- MOSS GENIO Output ----

GenioOutputDialog::GenioOutputDialog(QWidget* parent)
    : TranslatorDialog(parent, "MOSS GENIO Output", GENIO_NAME, GENIO_BROWSE, true, "GENIO Files (*.gio)", "gio") {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  set_chooser_title("MOSS GENIO Output File");
  auto* form = new QFormLayout;
  // Typing stops at 20 characters, the same limit genio_model_name_fits checks, so for typed names
  // the check in on_ok mainly catches an empty one.
  add_line_field(this, form, "&Model File Name:", GENIO_MODEL)->setMaxLength(GENIO_MODEL_MOST);
  add_line_field(this, form, "&Scale Factor:", GENIO_SCALE);
  layout->addLayout(form);
  add_ok_cancel(this, layout);
  // CgmOutputDialog::on_ok writes last_plot_scale as well, so a scale accepted there is offered
  // here.
  write_real_field(this, GENIO_SCALE, CMDSTA.last_plot_scale);
}

std::int32_t GenioOutputDialog::on_ok() {
  const std::string model = field_text(this, GENIO_MODEL);
  if (!genio_model_name_fits(model)) return reject_field(this, GENIO_MODEL) * 0;
  float scale = 0;
  if (!real_field_above(this, GENIO_SCALE, 0.0f, scale)) return 0;
  // Stored only once both fields have passed, so a refused scale leaves the model name and the
  // saved scale unchanged.
  model_ = model;
  CMDSTA.last_plot_scale = scale;
  return 1;
}

// ---- The wrappers ----

namespace {

// Runs a dialog modally: its result (0 on Cancel) and the name it holds.
std::int32_t run_modal(TranslatorDialog& dialog, std::string& name) {
  dialog.setWindowModality(Qt::ApplicationModal);
  // Covers Cancel and the reject() made for an empty DXF name; the caller's name is not touched.
  if (dialog.exec() != QDialog::Accepted) return 0;
  name = dialog.name();
  return dialog.result_code();
}

}  // namespace

std::int32_t run_dxf_output_dialog(std::string& name) {
  // Tested before the dialog is constructed, so no widget is made when dialogs are unavailable.
  // The caller sees the same 0 as for Cancel.
  if (!engine_dialogs_available()) return 0;
  DxfOutputDialog dialog(visible_main_window());
  return run_modal(dialog, name);
}

// A nonzero answer is a handle for get_iges_header_text; pass it to free_iges_header_texts when
// the texts are no longer needed.
std::int32_t run_iges_output_dialog(std::string& name, std::int32_t vendor_count, std::string_view vendors) {
  if (!engine_dialogs_available()) return 0;
  IgesOutputDialog dialog(visible_main_window(), vendor_count, vendors);
  return run_modal(dialog, name);
}

std::int32_t run_iges_input_dialog(std::string& name, std::int32_t vendor_count, std::string_view vendors) {
  if (!engine_dialogs_available()) return 0;
  IgesInputDialog dialog(visible_main_window(), vendor_count, vendors);
  return run_modal(dialog, name);
}

std::int32_t run_cgm_input_dialog(std::string& name) {
  if (!engine_dialogs_available()) return 0;
  CgmInputDialog dialog(visible_main_window());
  return run_modal(dialog, name);
}

std::int32_t run_cgm_output_dialog(std::string& name) {
  if (!engine_dialogs_available()) return 0;
  CgmOutputDialog dialog(visible_main_window());
  return run_modal(dialog, name);
}

std::int32_t run_bulk_data_dialog(std::string& name) {
  if (!engine_dialogs_available()) return 0;
  BulkDataDialog dialog(visible_main_window());
  return run_modal(dialog, name);
}

std::int32_t run_genio_output_dialog(std::string& name, std::string& model) {
  if (!engine_dialogs_available()) return 0;
  GenioOutputDialog dialog(visible_main_window());
  const std::int32_t result = run_modal(dialog, name);
  // The model name is copied while the dialog still exists, and only after OK, so Cancel leaves
  // both strings as they were.
  if (result != 0) model = dialog.model();
  return result;
}
