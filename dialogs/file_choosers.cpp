// The file choosers of the dialog mode: the plain choosers of one file kind,
// the drawing save-as chooser and the Import and Export choosers. Each runs a
// modal QFileDialog owned by the main window; without a windowed application
// (the console road) every chooser answers Cancel.
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "dialogs/file_chooser.h"
#include "dialogs/print_plot_dialogs.h"
#include "dialogs/view_choosers.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/annotation_dialogs.h"
#include "engine/window/bom_dialogs.h"
#include "engine/window/cursor.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/font_file_chooser.h"
#include "engine/window/key_log_choosers.h"
#include "engine/window/macro_choosers.h"
#include "engine/window/modal_dialogs.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "engine/window/prompt_window.h"
#include "engine/window/shade_dialogs.h"
#include "engine/window/translator_dialogs.h"
#include "engine/window/view_dialogs.h"
#include "engine/window/window_services.h"
#include "shell/app_settings.h"
#include "shell/frame/chooser_names.h"
#include "shell/frame/translator_choosers.h"

namespace {

QWidget* main_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

bool windowed() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Where a chooser of one file kind opens: in the folder, or at the name the
// command already has.
enum class StartAt { FOLDER, GIVEN_NAME };

// The chooser of one kind of file (its title, the filter's description and
// the extension), answered into `path`; a chosen name longer than `most`
// is refused and `path` left as it was. Declared here, written with the
// chooser below.
bool choose_one_kind(const char* title, const char* description, const char* extension, ChooserKind kind,
                     std::string& path, StartAt start = StartAt::FOLDER, std::size_t most = std::string::npos,
                     QWidget* owner = nullptr);

void show_in(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}

// The Import or Export chooser: the chosen path into chosen_file_path, the
// command of its file kind as the answer.
std::int32_t choose_translator_command(bool import) {
  const char* entry = import ? "ImportFilterIndex" : "ExportFilterIndex";
  const std::span<const TranslatorFilter> table = import ? import_filters() : export_filters();
  chosen_file_path.clear();
  ChooserSpec spec;
  spec.title = import ? "Import File" : "Export File";
  QStringList filters;
  for (const TranslatorFilter& f : table) filters << QString::fromLatin1(f.description);
  spec.filters = filters.join(";;");
  spec.kind = import ? ChooserKind::OPEN : ChooserKind::SAVE;
  spec.filter_index = get_app_setting_int("Environment", entry, import ? 2 : 3);
  if (import) (void)put_app_setting_int("Environment", entry, spec.filter_index);  // a failed write keeps the default
  // The message line the chooser came from: a cancel leaves the user
  // there, under the menu that still stands, not in Plot/Input/Output.
  const std::string before = status_pane_text(0);
  show_in(MESSAGE_AREA, "Select Format Type and File Name");
  std::string path;
  if (!run_chooser(spec, path)) {
    set_status_text(0, before);
    return 0;
  }
  show_in(MESSAGE_AREA, "Plot/Input/Output");
  (void)put_app_setting_int("Environment", entry, spec.filter_index);  // a failed write keeps the old index
  const std::int32_t command = translator_command(table, spec.filter_index, path);
  chosen_file_path = path;
  return command;
}

}  // namespace

// ---- drawings ----------------------------------------------------------------------------------

std::int32_t choose_drawing_save_as() {
  ChooserSpec spec = plain_chooser("Save CAD Vek Drawing As...", "CAD Vek Drawings", "dwg", ChooserKind::SAVE);
  std::string path;
  if (!run_chooser(spec, path)) return 0;
  path = with_drawing_extension(path);
  const std::string folder(folder_part(path));
  std::error_code error;
  if (!folder.empty()) std::filesystem::current_path(folder, error);
  if (error) return 0;  // a folder that cannot be entered saves nothing
  const DrawingPick pick = split_drawing_sheet(base_name(path), DrawingChooser::SAVE_AS);
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::memcpy(VIEWST.drawing_name, pick.name.data(), std::min(pick.name.size(), sizeof VIEWST.drawing_name));
  if (pick.sheet) VIEWST.sheet_number = *pick.sheet;
  return static_cast<std::int32_t>(pick.name.size());
}

namespace {

// The queued recent drawing or the chooser's pick, its extension made
// "dwg"; the current folder moves to its folder. False on a cancel, a name
// longer than the caller's field or a folder that cannot be entered. With
// `must_exist` false the chooser also takes the name of a file not made yet.
bool pick_drawing_file(const char* title, bool must_exist, char (&field)[DRAWING_CHOOSER_FIELD], std::string& stem) {
  std::string path;
  if (!recent_drawing_path.empty()) {
    path = std::exchange(recent_drawing_path, std::string());
  } else {
    ChooserSpec spec = plain_chooser(title, "CAD Vek Drawings", "dwg", ChooserKind::OPEN);
    spec.must_exist = must_exist;
    if (!run_chooser(spec, path)) return false;
    path = with_drawing_extension(path);
  }
  const std::string_view file = file_part(path);
  if (file.size() >= DRAWING_CHOOSER_FIELD) return false;
  const std::string folder(folder_part(path));
  std::error_code error;
  if (!folder.empty()) std::filesystem::current_path(folder, error);
  if (error) return false;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, file.data(), file.size());
  stem = std::string(base_name(file));
  return true;
}

void put_name(char* field, std::size_t size, const std::string& name) {
  std::memset(field, ' ', size);
  std::memcpy(field, name.data(), std::min(name.size(), size));
}

}  // namespace

std::int32_t choose_drawing_to_open(char (&field)[DRAWING_CHOOSER_FIELD]) {
  std::string stem;
  // A name typed for a drawing that does not exist yet makes that drawing.
  const bool chosen = pick_drawing_file("Open CAD Vek Drawing", false, field, stem);
  const DrawingPick pick = split_drawing_sheet(stem, DrawingChooser::OPEN);
  // A name longer than the drawing-name field is refused: cut, it would
  // open or make some other drawing.
  if (!chosen || pick.name.size() > sizeof VIEWST.drawing_name) {
    CMDSTA.key_status = 0;
    return 0;
  }
  put_name(VIEWST.drawing_name, sizeof VIEWST.drawing_name, pick.name);
  if (pick.sheet) VIEWST.sheet_number = *pick.sheet;
  CMDSTA.key_status = -1;
  return 1;
}

std::int32_t choose_drawing_to_delete(char (&field)[DRAWING_CHOOSER_FIELD]) {
  std::string stem;
  if (!pick_drawing_file("Delete CAD Vek Drawing", true, field, stem)) {
    CMDSTA.key_status = 0;
    return 0;
  }
  const DrawingPick pick = split_drawing_sheet(stem, DrawingChooser::DELETE);
  put_name(CONWRK.name_field, sizeof CONWRK.name_field, pick.name);
  if (pick.sheet) CONWRK.name_sheet = *pick.sheet;
  CMDSTA.key_status = -1;
  return 1;
}

std::int32_t browse_for_directory(std::string& path) {
  if (!windowed()) return 0;
  const QString current = QDir::currentPath();
  // A window title holds one line: the browser's two title lines are joined.
  const QString chosen =
      QFileDialog::getExistingDirectory(main_window(), "ENTER DIRECTORY  Currently: " + current, current,
                                        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return 0;
  path = chosen.toLatin1().toStdString();
  return 1;
}

// ---- files of one kind -------------------------------------------------------------------------

namespace {

// A chooser of one kind's files whose name comes back without folder and
// extension.
bool chosen_base_name(ChooserSpec spec, std::string& name) {
  std::string path;
  // The chooser holds at most 247 characters of path.
  constexpr std::size_t MOST_PATH = 247;
  if (!run_chooser(spec, path) || path.size() > MOST_PATH) return false;
  name = std::string(base_name(path));
  return true;
}

}  // namespace

bool choose_font_file(std::string& name) {
  return chosen_base_name(
      plain_chooser("Enter Font File Name (do not change directories)", "CAD Vek font files", "fnt", ChooserKind::OPEN),
      name);
}

bool choose_font_file_to_save(std::string& name) {
  return chosen_base_name(
      plain_chooser("Enter Font File Name (do not change directories)", "CAD Vek font files", "fnt", ChooserKind::SAVE),
      name);
}

bool choose_character_file(bool save, std::string& name) {
  return chosen_base_name(plain_chooser("Enter Character File Name (do not change directories)",
                                        "CAD Vek character files", "chr", save ? ChooserKind::SAVE : ChooserKind::OPEN),
                          name);
}

bool choose_tablet_file(std::string& path) {
  return choose_one_kind("Enter Tablet Definition File Name", "CAD Vek tablet files", "tab", ChooserKind::OPEN, path);
}

bool choose_colour_map_file(bool save, std::string& path) {
  return choose_one_kind("Enter Colormap File Name", "CAD Vek colormap files", "clr",
                         save ? ChooserKind::SAVE : ChooserKind::OPEN, path);
}

bool choose_level_names_file(std::string& path) {
  ChooserSpec spec =
      plain_chooser("Enter Level Names File Name", "CAD Vek level names files", "lvl", ChooserKind::SAVE);
  spec.start_file = QString::fromLatin1(path.data(), static_cast<int>(path.size()));
  // The report's name field holds 256 characters.
  constexpr std::size_t MOST_PATH = 256;
  std::string chosen;
  if (!run_chooser(spec, chosen) || chosen.size() > MOST_PATH) return false;
  path = chosen;
  return true;
}

bool choose_bom_file(std::string& path) {
  ChooserSpec spec = plain_chooser("Enter Bill Of Materials File Name", "CAD Vek BOM files", "bom", ChooserKind::SAVE);
  spec.start_file = QString::fromLatin1(path.data(), static_cast<int>(path.size()));
  // The report's name field holds 256 characters.
  constexpr std::size_t MOST_PATH = 256;
  return chosen_within(spec, path, nullptr, MOST_PATH);
}

bool choose_key_log(bool record, std::string& path) {
  return choose_one_kind("Enter Session Recording File Name", "CAD Vek session recording files", "klg",
                         record ? ChooserKind::SAVE : ChooserKind::OPEN, path);
}

bool choose_macro_file(bool save, std::string& path) {
  return save ? choose_one_kind("Macro Recording File", "Macros", "mac", ChooserKind::SAVE, path)
              : choose_one_kind("Open Macro File", "Macro Files", "mac", ChooserKind::OPEN, path);
}

// ---- Plot, Gerber and bitmap files ----

namespace {

// The output dialogs' browse buttons hold at most 100 characters.
constexpr std::size_t BROWSE_PATH_MOST = 100;

}  // namespace

bool choose_plot_file_to_write(std::string& path) {
  return choose_one_kind("Enter Plot File Name", "CAD Vek plot files", "plt", ChooserKind::SAVE, path);
}

bool choose_plot_file_to_read(std::string& path) {
  return choose_one_kind("Enter Plot File Name", "CAD Vek plot files", "plt", ChooserKind::OPEN, path);
}

bool choose_bitmap_file(std::string& path) {
  return choose_one_kind("Enter Bitmap File Name", "Windows Bitmap", "bmp", ChooserKind::SAVE, path);
}

bool choose_dxf_input_file(std::string& path) {
  return choose_one_kind("Enter DXF File Name", "DXF Files", "dxf", ChooserKind::OPEN, path);
}

bool choose_dxf_output_file(std::string& path) {
  // The output dialogs' browse buttons and this chooser hold at most 100 characters.
  return choose_one_kind("DXF Output File", "DXF Files", "dxf", ChooserKind::SAVE, path, StartAt::GIVEN_NAME,
                         BROWSE_PATH_MOST);
}

bool choose_cgm_input_file(std::string& path) {
  return choose_one_kind("CGM Input File", "CGM Files", "cgm", ChooserKind::OPEN, path);
}

bool choose_cgm_output_file(std::string& path) {
  return choose_one_kind("CGM File Output", "CGM Files", "cgm", ChooserKind::SAVE, path, StartAt::GIVEN_NAME);
}

bool choose_bulk_data_file(std::string& path) {
  return choose_one_kind("Bulk Data Output File", "CAD Vek Bulk Data Files", "blk", ChooserKind::SAVE, path,
                         StartAt::GIVEN_NAME);
}

bool choose_bulk_data_input_file(std::string& path) {
  return choose_one_kind("Enter Bulk Data File Name", "CAD Vek Bulk Data Files", "blk", ChooserKind::OPEN, path);
}

bool choose_stl_input_file(std::string& path) {
  return choose_one_kind("STL File Input", "STL Files", "stl", ChooserKind::OPEN, path);
}

namespace {

// An open chooser of the MOSS interface, starting from the name in `path`.
bool choose_moss_file(const char* title, const char* description, const char* extension, std::string& path) {
  return choose_one_kind(title, description, extension, ChooserKind::OPEN, path, StartAt::GIVEN_NAME, BROWSE_PATH_MOST);
}

}  // namespace

bool choose_picard_file(std::string& path) {
  return choose_moss_file("MOSS Picard Input File", "Picard Files", "mos", path);
}

bool choose_moss_graphics_file(std::string& path) {
  return choose_moss_file("MOSS Graphics Input File", "MOSS Graphics Files", "mgf", path);
}

bool choose_genio_input_file(std::string& path) {
  return choose_moss_file("MOSS GENIO Input File", "GENIO Files", "gio", path);
}

std::int32_t get_chosen_genio_path(std::string& path) {
  path = chosen_file_path;
  return 1;
}

bool choose_plot_output_file(QWidget* owner, std::string& name) {
  // An open chooser that may name a new file.
  ChooserSpec spec = plain_chooser("CAD Vek Plot Files", "Plot Files", "plt", ChooserKind::OPEN);
  spec.must_exist = false;
  return chosen_within(spec, name, owner, BROWSE_PATH_MOST);
}

bool choose_gerber_output_file(QWidget* owner, std::string& name) {
  return choose_one_kind("Gerber Output File", "Gerber Files", "gbr", ChooserKind::SAVE, name, StartAt::FOLDER,
                         BROWSE_PATH_MOST, owner);
}

bool run_bom_output_chooser(QWidget* owner, std::string& name) {
  ChooserSpec spec = plain_chooser("Bill of Materials Output File", "BOM File", "bom", ChooserKind::SAVE);
  spec.start_file = QString::fromLatin1(name.data(), static_cast<int>(name.size()));
  return chosen_within(spec, name, owner, BROWSE_PATH_MOST);
}

bool choose_gerber_file(std::string& path) { return choose_gerber_output_file(nullptr, path); }

// The note file command's text file: a save chooser with the graphics
// window's cursor tracking off while it is open, or an open chooser.
std::int32_t choose_note_text_file(std::int32_t& mode, char* name, std::int32_t length) {
  if (name == nullptr || length <= 0) return 0;
  name[0] = '\0';
  const bool output = mode == 1;
  ChooserSpec spec = plain_chooser(output ? "Text Output File" : "Text Input File", "Text Files", "txt",
                                   output ? ChooserKind::SAVE : ChooserKind::OPEN);
  std::string path;
  if (output) set_cursor_tracking_value(0);
  const bool chosen = run_chooser(spec, path);
  if (output) set_cursor_tracking_value(1);
  // A name longer than the buffer would name another file once cut: it
  // counts as no choice.
  if (!chosen || path.size() >= static_cast<std::size_t>(length)) return 0;
  const std::size_t n = path.size();
  std::memcpy(name, path.data(), n);
  name[n] = '\0';
  return static_cast<std::int32_t>(n);
}

// ---- Import and Export -------------------------------------------------------------------------

std::int32_t choose_import_command() { return choose_translator_command(true); }
std::int32_t choose_export_command() { return choose_translator_command(false); }

// ---- PCL5 and HP-GL files ----

bool choose_pcl5_file(std::string& path) {
  return choose_one_kind("Enter HP Laserjet File Name", "PCL5 Files", "pcl", ChooserKind::SAVE, path,
                         StartAt::GIVEN_NAME);
}

bool choose_patran_file(std::string& path) {
  return choose_one_kind("Enter Patran File Name", "Patran Files", "pat", ChooserKind::SAVE, path, StartAt::GIVEN_NAME);
}

bool choose_point_line_file(std::string& path) {
  return choose_one_kind("Enter Point Line 2D File Name", "Point Line 2D Files", "drw", ChooserKind::OPEN, path);
}

bool choose_hpgl_pcl_file(std::string& path) {
  ChooserSpec spec = plain_chooser("Enter HPGL(/2) or PCL5 File Name", "HP-GL Files", "hgl", ChooserKind::OPEN);
  // One filter for both kinds; the file dialog takes its patterns apart by
  // blanks, so they are written "*.pcl *.hgl".
  spec.filters = QStringLiteral("HPGL(/2) and PCL5 Files (*.pcl *.hgl)");
  return run_chooser(spec, path);
}

// ---- Views files ----

bool choose_views_file_to_write(std::string& path) {
  return choose_one_kind("Enter Views File Name", "CAD Vek Views Files", "vws", ChooserKind::SAVE, path,
                         StartAt::FOLDER, 256);
}

bool choose_views_file(std::string& path) {
  return choose_one_kind("Auxiliary View Input", "CAD Vek Views", "vws", ChooserKind::OPEN, path, StartAt::FOLDER, 256);
}

bool choose_view_output_file(QWidget* owner, std::string& name) {
  return choose_one_kind("View Output File", "CAD Vek Views", "vws", ChooserKind::SAVE, name, StartAt::FOLDER,
                         BROWSE_PATH_MOST, owner);
}

bool choose_postscript_file(std::string& path) {
  return choose_one_kind("Enter Postscript File Name", "Postscript Files", "pos", ChooserKind::SAVE, path,
                         StartAt::GIVEN_NAME);
}

bool choose_eps_file(std::string& path) {
  return choose_one_kind("Enter Encapsulated Postscript File Name", "Postscript Files", "eps", ChooserKind::SAVE, path,
                         StartAt::GIVEN_NAME);
}

bool choose_pdf_file(std::string& path) {
  return choose_one_kind("Enter Acrobat PDF File Name", "Acrobat PDF Files", "pdf", ChooserKind::SAVE, path,
                         StartAt::GIVEN_NAME);
}

bool choose_shade_archive_to_write(std::string& path) {
  return choose_one_kind("Enter Shading Archive File Name", "Shading Archive Files", "arc", ChooserKind::SAVE, path);
}

bool choose_shade_archive_to_read(std::string& path) {
  return choose_one_kind("Enter Shading Archive File Name", "Shading Archive Files", "arc", ChooserKind::OPEN, path);
}

// ---- The chooser ----

ChooserSpec plain_chooser(const char* title, const char* description, const char* extension, ChooserKind kind) {
  ChooserSpec s;
  s.title = QString::fromLatin1(title);
  s.filters = QString::fromLatin1(description) + " (*." + extension + ")";
  s.default_extension = QString::fromLatin1(extension);
  s.kind = kind;
  return s;
}

bool run_chooser(ChooserSpec& spec, std::string& path, QWidget* owner) {
  if (!windowed()) return false;
  QFileDialog dialog(owner ? owner : main_window(), spec.title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(spec.kind == ChooserKind::SAVE ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(spec.kind == ChooserKind::OPEN && spec.must_exist ? QFileDialog::ExistingFile
                                                                       : QFileDialog::AnyFile);
  const QStringList filters = spec.filters.split(";;");
  dialog.setNameFilters(filters);
  if (spec.filter_index >= 1 && spec.filter_index <= filters.size())
    dialog.selectNameFilter(filters[spec.filter_index - 1]);
  dialog.setDefaultSuffix(spec.default_extension);
  dialog.setDirectory(spec.start_folder.isEmpty() ? QDir::currentPath() : spec.start_folder);
  if (!spec.start_file.isEmpty()) dialog.selectFile(spec.start_file);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  spec.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  path = dialog.selectedFiles().front().toLatin1().toStdString();
  return true;
}

bool chosen_within(ChooserSpec& spec, std::string& path, QWidget* owner, std::size_t most) {
  std::string chosen;
  if (!run_chooser(spec, chosen, owner) || chosen.size() > most) return false;
  path = chosen;
  return true;
}

namespace {

bool choose_one_kind(const char* title, const char* description, const char* extension, ChooserKind kind,
                     std::string& path, StartAt start, std::size_t most, QWidget* owner) {
  ChooserSpec spec = plain_chooser(title, description, extension, kind);
  if (start == StartAt::GIVEN_NAME) spec.start_file = QString::fromLatin1(path.c_str());
  return chosen_within(spec, path, owner, most);
}

}  // namespace
