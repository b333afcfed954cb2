// The pattern chooser with its library selector, and the Create Pattern and
// Retrieve Pattern dialogs.
#include "engine/window/pattern_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialogs/engine_dialog.h"
#include "dialogs/pattern_dialog_rules.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/files/pattern_library_words.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

namespace {

// Asks for a pattern file, then for the settings of the create or retrieve command. Both dialogs
// run the file chooser first, and a cancelled chooser ends them with 0; otherwise the chosen name
// fills an editable field. The chooser hands its results on through shared words: the library kind
// in ICNTL and the folders in pattern_library_words. On OK an accept_fields handler checks the
// fields, stores the name in CONWRK and numbers in real words or SYSMOD, and returns the packed
// result. SavedWords is taken before that handler is set and restored when the dialog ends with 0.
constexpr int LIBRARY_SELECTOR = 1138;
constexpr int DIRECTORY_FIELD = 4612, NAME_FIELD = 4601, BROWSE = 4701;
constexpr int SCREEN_SELECT = 4602, ALL_DISPLAYED = 4603, DELETE_DUPLICATES = 4610;
constexpr int CROSSHAIR = 4604, KEY_IN = 4605, CHOOSE_POINT = 4606, LOWER_LEFT = 4607, X_FIELD = 4608, Y_FIELD = 4609;
constexpr int SCALE_FIELD = 4703, ANGLE_FIELD = 4704, GROUP_BOX = 4702;
constexpr int MIRROR_NONE = 4711, MIRROR_VERTICAL = 4712, MIRROR_HORIZONTAL = 4713;
constexpr int KEEP_LAYER = 4402, CURRENT_LAYER = 4403;

// Text passes between the engine's strings and Qt as Latin-1, one byte to a character, so a length
// limit counts the same on both sides.
QString latin(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
std::string bytes(const QString& s) { return s.toLatin1().toStdString(); }

void show_title(std::string_view text) {
  Prompt36 record(text);
  ig01(HINT_AREA, record);
}

std::array<std::string, PATTERN_LIBRARY_ITEMS> library_folders() {
  const PatternLibraryWords& p = pattern_library_words;
  // Kind 8 covers the private library as well as the user's own private folder, so the path
  // decides: a library path equal to the private one, or an empty one, gives no user folder. Item
  // 8 then has no folder to move to.
  const bool user_private =
      ICNTL.pattern_library == 8 && !p.pattern_library_path.empty() && p.pattern_library_path != p.private_library_path;
  return pattern_library_folders(p.private_library_path, engine_startup.patterns_folder,
                                 user_private ? p.pattern_library_path : std::string());
}

// The chooser: a file dialog with the library selector under its controls;
// a file to read must begin as a pattern file.
class PatternChooser : public QFileDialog {
 public:
  PatternChooser(QWidget* owner, bool write) : QFileDialog(owner), write_(write) {
    // Qt's own dialog is needed here: the grid layout that takes the selector and the
    // "fileNameEdit" field that library_picked looks up belong to it, not to a platform dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(write ? "CAD Vek Pattern File To Write" : "CAD Vek Pattern File To Read");
    setAcceptMode(write ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(write ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setNameFilters({"Patterns (*.pat)"});
    setDefaultSuffix("pat");
    setWindowModality(Qt::ApplicationModal);
    folders_ = library_folders();
    selector_ = new QComboBox(this);
    set_control_id(selector_, LIBRARY_SELECTOR);
    // The item number travels as the entry's data because the sort below reorders the rows. From
    // then on a row index is not an item number, and lookups go through findData and itemData.
    for (std::int32_t k = 0; k < PATTERN_LIBRARY_ITEMS; ++k) selector_->addItem(latin(pattern_library_item_name(k)), k);
    selector_->model()->sort(0);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const int row = grid->rowCount();
      grid->addWidget(new QLabel("Pattern Library:", this), row, 0);
      grid->addWidget(selector_, row, 1);
    }
    const std::string folder = pattern_library_words.chosen_pattern_folder;
    // Kind 8 alone can't tell item 0 from item 8, so the last folder settles it: kind 8 with the
    // private folder shows "Private".
    const std::int32_t item =
        pattern_library_item_for_kind(ICNTL.pattern_library_kind, pattern_library_item_of(folder, folders_) == 0);
    // This choice stands when the last folder is empty or no longer exists; otherwise the folder's
    // own library replaces it below, with item 9 for a folder that belongs to none.
    select_item(item);
    // Moved into the folder of the last pattern, which selects its library.
    if (!folder.empty() && std::filesystem::is_directory(folder)) {
      setDirectory(latin(folder));
      select_item(pattern_library_item_of(folder, folders_));
    }
    // QComboBox emits activated for a user's pick and not for setCurrentIndex, so select_item can
    // follow the folder without running library_picked again. Connecting after the setup above
    // also keeps these handlers out of it.
    connect(selector_, &QComboBox::activated, this, [this](int index) { library_picked(index); });
    connect(this, &QFileDialog::directoryEntered, this,
            [this](const QString& dir) { select_item(pattern_library_item_of(bytes(dir), folders_)); });
  }

  // Reading demands a full 28 bytes, the seven 4-byte words of a pattern's start. A missing
  // selection, a file that won't open or one of 27 bytes leaves good false, and returning without
  // the base accept keeps the chooser open. Writing skips the check, since the file may not exist
  // yet.
  void accept() override {
    if (!write_) {
      const QStringList files = selectedFiles();
      std::string start(28, '\0');
      bool good = false;
      if (!files.isEmpty()) {
        std::ifstream in(bytes(files.front()), std::ios::binary);
        good = in.read(start.data(), 28) && is_pattern_file_start(start);
      }
      if (!good) {
        QMessageBox::critical(this, "CAD Vek", "Invalid or inaccessible pattern.");
        return;
      }
    }
    // Stored before the base accept, which can still keep the chooser open, for instance when the
    // user declines to overwrite a file. If the chooser then ends in Cancel, choose_pattern_file
    // puts the old kind back.
    ICNTL.pattern_library_kind = pattern_library_kind_of(selector_->currentData().toInt());
    QFileDialog::accept();
  }

 private:
  void select_item(std::int32_t item) {
    const int at = selector_->findData(item);
    if (at >= 0) selector_->setCurrentIndex(at);
  }
  // Moves the chooser to the picked library's folder, keeping the name typed so far. The index is
  // a sorted row, so the item number comes from its data.
  void library_picked(int index) {
    const std::int32_t item = selector_->itemData(index).toInt();
    const std::string& folder = folders_[static_cast<std::size_t>(std::clamp(item, 0, PATTERN_LIBRARY_ITEMS - 1))];
    // An item with no folder, such as 9, leaves the chooser where it is with the selector on that
    // item, and OK then stores that item's kind.
    if (folder.empty()) return;
    std::error_code error;
    // The folder is made if missing, so setDirectory has somewhere to go. The error_code form
    // reports a failure without throwing, and the failure is ignored.
    std::filesystem::create_directories(folder, error);
    // The typed name is read before the move and written back after it, because changing the
    // directory can alter the field.
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = name ? name->text() : QString();
    setDirectory(latin(folder));
    // Where two items share a folder, the selector settles on the first of them, the same answer
    // as entering that folder by hand.
    select_item(pattern_library_item_of(folder, folders_));
    if (name) name->setText(typed);
  }

  bool write_;
  // Indexed by item number, not by the selector's row, and filled once when the chooser is built.
  std::array<std::string, PATTERN_LIBRARY_ITEMS> folders_;
  QComboBox* selector_ = nullptr;
};

// Runs the chooser: the chosen file's name, its folder kept.
bool choose_pattern_file(QWidget* owner, std::string& name, bool write) {
  if (!engine_dialogs_available()) return false;
  show_title("Choose pattern name and storage location");
  // Kept because the chooser's accept overwrites the word; both failing ends of the chooser put it
  // back.
  const std::int32_t kind = ICNTL.pattern_library_kind;
  PatternChooser chooser(owner ? owner : engine_dialog_owner(), write);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
    ICNTL.pattern_library_kind = kind;
    return false;
  }
  const std::filesystem::path path(bytes(chooser.selectedFiles().front()));
  PatternLibraryWords& p = pattern_library_words;
  // The path is split in two: "/lib/gears/a.pat" keeps "/lib/gears" as the chosen folder and
  // returns "a.pat", extension included.
  p.chosen_pattern_folder = path.parent_path().string();
  // For kind 8 the library path keeps its earlier value; for the other kinds it follows the chosen
  // file's folder.
  if (ICNTL.pattern_library_kind != 8) p.pattern_library_path = p.chosen_pattern_folder;
  name = path.filename().string();
  return true;
}

// The blanks go in first so that a shorter name leaves no tail of a longer one: "GEAR" after
// "BRACKET" would otherwise read "GEARKET". At most 27 characters are copied and no terminator is
// added.
void store_name(const std::string& name) {
  std::fill(std::begin(CONWRK.pattern_name), std::end(CONWRK.pattern_name), ' ');
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 27), CONWRK.pattern_name);
}

// The Directory and Name fields, the browse button and the origin radios
// that both dialogs share.
struct PatternDialogParts {
  QLineEdit* directory = nullptr;
  QLineEdit* name = nullptr;
  QButtonGroup* origin = nullptr;
};

PatternDialogParts add_name_and_origin(EngineDialog& d, bool write, bool lower_left) {
  PatternDialogParts parts;
  parts.directory = d.field(d.body(), DIRECTORY_FIELD, "Directory:", 0);
  // The folder changes through the browse button alone, which keeps the field in step with
  // chosen_pattern_folder.
  parts.directory->setReadOnly(true);
  parts.directory->setText(latin(pattern_library_words.chosen_pattern_folder));
  parts.name = d.field(d.body(), NAME_FIELD, "&Name:", 1);
  parts.name->setMaxLength(pattern_name_limit(ICNTL.file_name_style));
  // parts is captured by value before its origin group is made, so the handler may use just the
  // two line edits. The dialog is captured by reference and must outlive the button. A cancelled
  // chooser leaves both fields as they were.
  d.button(d.body(), BROWSE, "&...", 1, 2, [&d, parts, write] {
    std::string chosen;
    if (!choose_pattern_file(&d, chosen, write)) return;
    parts.name->setText(latin(chosen));
    parts.directory->setText(latin(pattern_library_words.chosen_pattern_folder));
  });
  parts.origin = new QButtonGroup(&d);
  QGridLayout* g =
      lower_left
          ? d.group("Pattern Origin", parts.origin,
                    {{CROSSHAIR, "&Crosshair Position"},
                     {KEY_IN, "&Key In Coordinates"},
                     {CHOOSE_POINT, "Choose &Point"},
                     {LOWER_LEFT, "&Lower Left Corner"}},
                    3, 0, 1, 2)
          : d.group(
                "Pattern Origin", parts.origin,
                {{CROSSHAIR, "&Crosshair Position"}, {KEY_IN, "&Key In Coordinates"}, {CHOOSE_POINT, "Select &Point"}},
                3, 0, 1, 2);
  QLineEdit* x = d.field(g, X_FIELD, "&X:", 0, 1);
  QLineEdit* y = d.field(g, Y_FIELD, "&Y:", 1, 1);
  for (QLineEdit* e : {x, y}) {
    e->setText("0");
    e->setEnabled(false);
  }
  qobject_cast<QRadioButton*>(dialog_control(&d, CROSSHAIR))->setChecked(true);
  // idClicked answers clicks and not setChecked, so the starting state is set by hand above:
  // crosshair chosen, X and Y disabled at 0.
  QObject::connect(parts.origin, &QButtonGroup::idClicked, &d, [x, y, &d](int) {
    const bool keyed = qobject_cast<QRadioButton*>(dialog_control(&d, KEY_IN))->isChecked();
    x->setEnabled(keyed);
    y->setEnabled(keyed);
  });
  return parts;
}

// The result is the place in the list plus one: Key In is at k = 1 and gives 2, the value on which
// the accept handlers read X and Y. The retrieve dialog has no Lower Left button, hence the null
// test.
std::int32_t origin_choice(EngineDialog& d) {
  const int ids[] = {CROSSHAIR, KEY_IN, CHOOSE_POINT, LOWER_LEFT};
  for (int k = 0; k < 4; ++k) {
    auto* b = qobject_cast<QRadioButton*>(dialog_control(&d, ids[k]));
    if (b && b->isChecked()) return k + 1;
  }
  return 1;
}

bool checked(EngineDialog& d, int id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(&d, id));
  return b && b->isChecked();
}

}  // namespace

// The name is cleared first, so it is empty when the function returns false.
bool choose_pattern_to_write(std::string& name) {
  name.clear();
  return choose_pattern_file(nullptr, name, true);
}

bool choose_pattern_to_read(std::string& name) {
  name.clear();
  return choose_pattern_file(nullptr, name, false);
}

std::int32_t run_create_pattern_dialog() {
  if (!engine_dialogs_available()) return 0;
  QWidget* owner = engine_dialog_owner();
  std::string chosen;
  if (!choose_pattern_file(owner, chosen, true)) return 0;
  const bool snapshot = CMDSTA.sub_item == 8;
  EngineDialog d(snapshot ? "Snapshot a Pattern" : "Create Pattern", owner);
  show_title("Choose name, select entities and define origin");
  PatternDialogParts parts = add_name_and_origin(d, true, true);
  // Cut to the limit of the current file-name style: with style 2, "BRACKET12.pat" is offered as
  // "BRACKET1".
  parts.name->setText(latin(chosen.substr(0, static_cast<std::size_t>(pattern_name_limit(ICNTL.file_name_style)))));
  auto* entities = new QButtonGroup(&d);
  d.group("Pattern Entities", entities, {{SCREEN_SELECT, "&Screen Select"}, {ALL_DISPLAYED, "&All Displayed"}}, 2, 0, 1,
          2);
  qobject_cast<QRadioButton*>(dialog_control(&d, SCREEN_SELECT))->setChecked(true);
  QCheckBox* duplicates = d.check(DELETE_DUPLICATES, "Delete Duplicates?");
  d.body()->addWidget(duplicates, 4, 0, 1, 2);
  duplicates->setVisible(snapshot);
  d.add_buttons();
  // Taken before the handler can write anything: X may already be in real word 1 when Y is
  // refused, and the user may then cancel.
  const SavedWords saved;
  d.accept_fields = [&]() -> std::int32_t {
    // Cut to the 27 characters store_name copies, so the length packed into the result matches the
    // stored name.
    const std::string name = bytes(parts.name->text()).substr(0, 27);
    const std::int32_t origin = origin_choice(d);
    // X and Y are read for a keyed-in origin alone; for the others real words 1 and 2 are left
    // untouched. A refused number returns 0 before the name is stored.
    if (origin == 2 && (!d.take_real(X_FIELD, real_word(1)) || !d.take_real(Y_FIELD, real_word(2)))) return 0;
    store_name(name);
    return create_pattern_result(origin, checked(d, ALL_DISPLAYED) ? 2 : 1, snapshot && checked(d, DELETE_DUPLICATES),
                                 static_cast<std::int32_t>(name.size()));
  };
  const int result = d.exec();
  if (result == 0) saved.restore();
  return result;
}

std::int32_t run_retrieve_pattern_dialog() {
  if (!engine_dialogs_available()) return 0;
  QWidget* owner = engine_dialog_owner();
  std::string chosen;
  if (!choose_pattern_file(owner, chosen, false)) return 0;
  EngineDialog d(SYSMOD.pattern_template_mode != 0 ? "Retrieve Pattern Template" : "Retrieve Pattern", owner);
  show_title("Choose name, placement location and other options");
  PatternDialogParts parts = add_name_and_origin(d, false, false);
  parts.name->setText(latin(chosen.substr(0, static_cast<std::size_t>(pattern_name_limit(ICNTL.file_name_style)))));
  QLineEdit* scale = d.field(d.body(), SCALE_FIELD, "&Scale Factor:", 2);
  // A stored scale of zero or less is shown as 1, since the handler below refuses such a value.
  scale->setText(QString::number(SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f));
  QLineEdit* angle = d.field(d.body(), ANGLE_FIELD, "&Angle:", 2, 2);
  angle->setText(QString::number(SYSMOD.pattern_angle));
  auto* mirror = new QButtonGroup(&d);
  d.group("Pattern Mirroring", mirror,
          {{MIRROR_NONE, "N&one"}, {MIRROR_VERTICAL, "&Vertical Axis"}, {MIRROR_HORIZONTAL, "&Horizontal Axis"}}, 4, 0);
  // Mirroring starts at None each time, while scale, angle and layer mode start from their values
  // in SYSMOD.
  qobject_cast<QRadioButton*>(dialog_control(&d, MIRROR_NONE))->setChecked(true);
  auto* layer = new QButtonGroup(&d);
  d.group("Entity Layer Processing", layer,
          {{KEEP_LAYER, "Maintain Entity Layer"}, {CURRENT_LAYER, "Set to Current Layer"}}, 4, 1);
  qobject_cast<QRadioButton*>(dialog_control(&d, SYSMOD.pattern_layer_mode == 1 ? CURRENT_LAYER : KEEP_LAYER))
      ->setChecked(true);
  QCheckBox* group = d.check(GROUP_BOX, "&Group Entities?");
  d.body()->addWidget(group, 5, 0);
  d.add_buttons();
  const SavedWords saved;
  d.accept_fields = [&]() -> std::int32_t {
    const std::string name = bytes(parts.name->text()).substr(0, 27);
    // Scale and angle wait in locals until the other fields have passed, so a refused field leaves
    // SYSMOD unchanged.
    float s = 0, a = 0;
    if (!d.take_real(SCALE_FIELD, s, [](float v) { return v > 0; })) return 0;
    if (!d.take_real(ANGLE_FIELD, a)) return 0;
    const std::int32_t origin = origin_choice(d);
    if (origin == 2 && (!d.take_real(X_FIELD, real_word(1)) || !d.take_real(Y_FIELD, real_word(2)))) return 0;
    store_name(name);
    SYSMOD.pattern_scale = s;
    // Scale and angle go to SYSMOD, where the next run finds its starting values, and to real
    // words 4 and 5, beside X and Y in 1 and 2.
    real_word(4) = s;
    SYSMOD.pattern_angle = a;
    real_word(5) = a;
    SYSMOD.pattern_layer_mode = checked(d, CURRENT_LAYER) ? 1 : 0;
    const std::int32_t mirroring = checked(d, MIRROR_VERTICAL) ? 2 : checked(d, MIRROR_HORIZONTAL) ? 3 : 1;
    return retrieve_pattern_result(origin, checked(d, GROUP_BOX), mirroring, static_cast<std::int32_t>(name.size()));
  };
  const int result = d.exec();
  if (result == 0) saved.restore();
  return result;
}
