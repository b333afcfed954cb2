// The DXF translator command: a step machine on CMDSTA.step over the option
// menu, the pen size, the file name, the import, the export and the batch
// conversion of a folder; the tables of the reader come from the command
// entry.
//
// Sections: names; the tables; the steps; export; batch; the step machine.
#include "exchange/dxf/dxf_command.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/directory_listing.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/graphics_area.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "engine/window/prompt_window.h"
#include "engine/window/translator_dialogs.h"
#include "engine/window/window_services.h"
#include "exchange/dxf/block_dxfcmd.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_writer.h"
#include "output/page_output_steps.h"
#include "output/plot/plot_command.h"

// ---- Names ----

std::optional<std::string> dxf_file_name(std::string_view typed) { return output_file_name(typed, ".dxf"); }

std::string dxf_layer_map_name(std::string_view dxf, std::int32_t file_name_style) {
  // Only a ".dxf" ending makes room for ".lay": any other name keeps all its
  // characters, so the map is never the DXF file itself.
  if (file_name_style == 0 || !ends_in_extension(dxf, ".dxf")) return std::string(dxf) + ".lay";
  return std::string(dxf.substr(0, dxf.size() - 4)) + ".lay";
}

std::string batch_listing_name(std::string_view line) {
  const std::size_t end = line.find_last_not_of(" \r");
  if (end == std::string_view::npos) return {};
  const std::size_t blank = line.find_last_of(' ', end);
  const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
  return std::string(line.substr(start, end + 1 - start));
}

std::string dxf_summary_name(std::int32_t file_name_style) {
  if (file_name_style == 0) return "dxf_translator_summary";
  if (file_name_style == 2) return "dxf_summ.txt";
  return "dxf_summary";
}

// ---- The tables ----

DxfTables dxf_tables_from(std::span<void* const> arrays) {
  DxfTables t;
  if (arrays.size() < 11) return t;
  auto chars = [&](int k, std::size_t n) { return std::span<char>(static_cast<char*>(arrays[k]), n); };
  auto words = [&](int k, std::size_t n) { return std::span<std::int32_t>(static_cast<std::int32_t*>(arrays[k]), n); };
  auto reals = [&](int k, std::size_t n) { return std::span<float>(static_cast<float*>(arrays[k]), n); };
  t.layer_names = chars(0, DXF_LEVELS * DXF_NAME_CHARS);
  t.polyline_scratch = reals(1, DXF_POLYLINE_SCRATCH);
  t.block_names = chars(2, DXF_MOST_BLOCKS * DXF_NAME_CHARS);
  t.block_first = words(3, DXF_MOST_BLOCKS + 1);
  t.block_size = words(4, DXF_MOST_BLOCKS);
  t.block_entities = words(5, DXF_MOST_BLOCK_MEMBERS);
  t.block_base_x = reals(6, DXF_MOST_BLOCKS);
  t.block_base_y = reals(7, DXF_MOST_BLOCKS);
  t.layer_colour = words(8, DXF_LEVELS);
  t.layer_line_font = words(9, DXF_LEVELS);
  t.layer_flags = words(10, DXF_LEVELS);
  return t;
}

namespace {

enum Step : std::int32_t {
  STEP_MENU = 1,
  STEP_NAME_CHOICE = 2,
  STEP_NAME_PICKED = 6,
  STEP_NAME = 7,
  ROAD_BATCH = 99,  // the folder of a batch conversion
  ROAD_END = 100,
};

enum Mode : std::int32_t { MODE_EXPORT = 1, MODE_IMPORT = 2, MODE_BATCH = 3 };

constexpr std::int32_t NAME_MOST_TYPED = 97;  // one more than a name may have, to see a name too long
constexpr std::int32_t LIST_DXF_FILES = 13;
constexpr std::int32_t PICK_NAME_MODE = 33;  // SYSMOD.input_pick_mode while a file name is asked
constexpr std::int32_t PEN_FORM = 38;  // one real value
constexpr std::int32_t LISTING_WITH_DETAILS = 2;  // one line a file: attributes, date, time, size, name

// The reader's tables while the command runs.
std::span<void* const> reader_arrays;

void show_message_and_wait(const std::vector<std::string>& lines) {
  std::vector<Prompt36> chain;
  for (const std::string& l : lines) chain.emplace_back(l);
  show_message_wait_key(chain);
}

void set_dxf_path(std::string_view name) {
  std::memset(DXFCMD.dxf_path, ' ', sizeof DXFCMD.dxf_path);
  const std::size_t n = std::min(name.size(), sizeof DXFCMD.dxf_path);
  std::memcpy(DXFCMD.dxf_path, name.data(), n);
  DXFCMD.path_length = static_cast<std::int32_t>(n);
  const std::string map = dxf_layer_map_name(name.substr(0, n), ICNTL.file_name_style);
  std::memset(DXFCMD.layer_map_path, ' ', sizeof DXFCMD.layer_map_path);
  std::memcpy(DXFCMD.layer_map_path, map.data(), std::min(map.size(), sizeof DXFCMD.layer_map_path));
}

std::string layer_map_path() {
  const std::string_view field(DXFCMD.layer_map_path, sizeof DXFCMD.layer_map_path);
  return std::string(trim_right(field));
}

float units_factor() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

bool exports() { return CONWRK.subtype == MODE_EXPORT; }

// ---- The steps ----

std::int32_t ask_mode() {
  static Prompt36 title("DXF Interface");
  static OptionList<100> options(DXF_MENU_OPTIONS,
                                 "Create A DXF File*Read A DXF File*Folder of dwg Files to dxf files*");
  load_menu_file(7, 12, 0, 0, title, options);
  options.count = DXF_MENU_OPTIONS;
  ig02(title, options);
  if (CMDSTA.key_status >= 0) return ROAD_END;
  CONWRK.subtype = CMDSTA.reply;
  if (CONWRK.subtype == MODE_EXPORT || CONWRK.subtype == MODE_BATCH) CONWRK.int_count = 1;
  return STEP_NAME_CHOICE;
}

// Reads the named file into the drawing and reports how it ended.
std::int32_t import_named_file(std::string_view name) {
  set_dxf_path(name);
  const std::string path(name);
  const std::optional<std::string> bytes = read_dxf_file(path);
  if (!bytes) {
    show_message_and_wait({"File Cannot Be Opened"});
    return CMDSTA.key_status == 0 ? STEP_NAME_CHOICE : ROAD_END;
  }
  const DxfTables tables = dxf_tables_from(reader_arrays);
  DxfImportFiles files;
  files.layer_map = dxf_layer_map_name(path, ICNTL.file_name_style);
  files.summary = dxf_summary_name(ICNTL.file_name_style);
  const std::int32_t before = entities_made_so_far();
  const DxfImportResult result = import_dxf(*bytes, tables, files);
  ig08(CLEAR_MESSAGE_LINE);
  if (result.end == DxfImportEnd::READ_ERROR)
    for (int k = 0; k < 3; ++k) bell();
  if (!result.message.empty()) show_message_and_wait(result.message);
  if (result.entities > 0) {
    fit_views_after_import();
    CMDSTA.fit_mode = 2;
  }
  report_import("DXF", before);
  return ROAD_END;
}

std::int32_t export_named_file(std::string_view name, bool ask_overwrite);

// The pen size for area fills (form 38), at least 0.001 x the units factor:
// false after the back key.
bool ask_pen_size() {
  Prompt36 title("Plot Pen Size For Area Fills");
  ig01(MESSAGE_AREA, title);
  const float least = units_factor() * 0.001f;
  float value[1] = {PLTCMD.fill_pen_size};
  for (;;) {
    const float before[1] = {value[0]};
    key_in_numbered_form(PEN_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, value);
    if (CMDSTA.key_status == 0) {
      ig08(CLEAR_MESSAGE_LINE);
      return false;
    }
    if (!(value[0] >= least)) {
      value[0] = least;
      continue;
    }
    ig08(CLEAR_MESSAGE_LINE);
    DXFCMD.pen_size = value[0] / units_factor();
    PLTCMD.fill_pen_size = value[0];
    return true;
  }
}

std::int32_t choose_name() {
  const bool output = CONWRK.subtype == MODE_EXPORT || CONWRK.subtype == MODE_BATCH;
  if (output) PLTCMD.fill_pen_size = DXFCMD.pen_size * units_factor();
  if (ICNTL.dialog_mode != 0) {
    if (CONWRK.subtype == MODE_BATCH) return ROAD_BATCH;
    if (exports()) {
      std::string name;
      if (run_dxf_output_dialog(name) == 0 || name.empty()) return ROAD_END;
      DXFCMD.pen_size = PLTCMD.fill_pen_size / units_factor();
      return export_named_file(name, false);
    }
    if (chosen_file_path.empty()) return ROAD_END;
    return import_named_file(chosen_file_path);
  }
  if (output && !ask_pen_size()) return STEP_MENU;
  return CONWRK.subtype == MODE_BATCH ? ROAD_BATCH : STEP_NAME;
}

std::int32_t take_typed_name(std::string_view typed) {
  const std::optional<std::string> name = dxf_file_name(typed);
  if (!name) {
    show_message_and_wait({"ERROR - Invalid Character Range"});
    return CMDSTA.key_status > 0 ? STEP_NAME_CHOICE : ROAD_END;
  }
  return exports() ? export_named_file(*name, true) : import_named_file(*name);
}

std::string open_drawing_name_text() {
  const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  return std::string(trim_right(name.substr(0, std::min(name.find('\0'), name.size()))));
}

std::int32_t ask_name() {
  if (SYSMOD.input_pick_mode == -PICK_NAME_MODE) SYSMOD.input_pick_mode = PICK_NAME_MODE;
  const std::int32_t back = exports() ? STEP_NAME_CHOICE : STEP_MENU;
  if (ICNTL.file_choosers != 0) {
    std::string path;
    if (exports()) {
      path = open_drawing_name_text() + ".dxf";
      if (!choose_dxf_output_file(path) || path.empty()) return back;
      return export_named_file(path, false);
    }
    if (!choose_dxf_input_file(path) || path.empty()) return back;
    return import_named_file(path);
  }
  std::array<char, 256> buffer;
  buffer.fill(' ');
  if (exports()) {
    Prompt36 drawing(open_drawing_name_text());
    ig01(MESSAGE_AREA, drawing);
  }
  Prompt36 question(exports() ? "Press ENTER Or Enter New File Name" : "Key In File Name");
  ig05a(question, NAME_MOST_TYPED, buffer);
  if (exports()) ig08(CLEAR_MESSAGE_LINE);
  if (SYSMOD.input_pick_mode == PICK_NAME_MODE) SYSMOD.input_pick_mode = -PICK_NAME_MODE;
  // A file picked in the listing comes back at STEP_NAME_PICKED.
  const KeyedNameAnswer a = take_keyed_name(buffer, NAME_MOST_TYPED, STEP_NAME_PICKED, LIST_DXF_FILES);
  if (a.kind == NameKeyed::BACK) return back;
  if (a.kind == NameKeyed::LISTING) return STEP_NAME;
  if (a.kind == NameKeyed::EMPTY && exports()) return take_typed_name(open_drawing_name_text());
  if (a.kind == NameKeyed::EMPTY) return ROAD_END;
  return take_typed_name(a.typed);
}

// ---- Export ----

// What the user is told when a file could not be written whole.
void report_write_failure(std::string_view name) {
  show_message_and_wait(
      {"DXF File Could Not Be Written/", std::string(name.substr(0, 36)) + "/", "Disk Full? No File Was Kept"});
}

// The entities an export had no DXF record for: the summary file lists
// them (written anew) and the user hears of it.
void report_not_written(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const std::string summary = dxf_summary_name(ICNTL.file_name_style);
  std::ofstream out(summary, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  show_message_and_wait({"Some Entities Have No DXF Form/", "And Were Not Written: See/", summary});
}

// The export contents into IBCOM word 1 (1 header, tables and entities, 2
// entities only) and 0; the step to go to when the menu was left instead.
std::int32_t ask_contents() {
  static Prompt36 title("DXF File Contents");
  static OptionList<80> options(2, "Header, Tables And Entities*Entities Only*");
  const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 12, 2, 0});
  if (a == Answer::BACK) return STEP_NAME;
  if (a == Answer::DONE) return ROAD_END;
  IBCOM.words[0] = CMDSTA.reply;
  return 0;
}

std::int32_t export_named_file(std::string_view name, bool ask_overwrite) {
  set_dxf_path(name);
  const std::string path(name);
  std::error_code ec;
  DXFCMD.file_exists = std::filesystem::exists(path, ec) ? 1 : 0;
  if (ask_overwrite && DXFCMD.file_exists == 1 && !may_overwrite()) return STEP_NAME_CHOICE;
  DXFRD.line_count = 0;
  DXFCMD.delete_dxf_on_close = 0;
  if (!dxf_output().open(path)) {
    DXFCMD.open_status = 1;
    show_message_and_wait({"File Cannot Be Opened"});
    return CMDSTA.key_status == 0 ? STEP_NAME_CHOICE : ROAD_END;
  }
  DXFCMD.open_status = 0;
  if (ICNTL.dialog_mode == 0) {
    if (const std::int32_t left = ask_contents(); left != 0) {
      dxf_output().discard();
      return left;
    }
  }
  if (write_dxf_file(IBCOM.words[0], layer_map_path()) == DxfWriteEnd::WRITE_FAILED) {
    report_write_failure(name);
  } else {
    report_not_written(dxf_not_written_lines(dxf_entities_not_written()));
    report_file_written("DXF", path);
  }
  ig08(CLEAR_MESSAGE_LINE);
  return ROAD_END;
}

// ---- Batch ----

// The batch folder: the folder browser, or with no window a typed name;
// empty when none was given.
std::string ask_batch_folder() {
  std::string folder;
  if (ICNTL.no_display != 1) return browse_for_directory(folder) != 0 ? folder : std::string();
  std::array<char, 256> buffer;
  buffer.fill(' ');
  Prompt36 question("ENTER DIRECTORY");
  ig05a(question, static_cast<std::int32_t>(buffer.size()) - 1, buffer);
  if (CMDSTA.key_status == 0) return {};
  const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 255));
  return std::string(trim_right(std::string_view(buffer.data(), typed)));
}

// A changed drawing is offered for saving before the batch replaces it:
// false when it had to be kept and could not be saved.
bool offer_save_before_batch() {
  if (SYSMOD.drawing_modified != 1) return true;
  Prompt36 question("Save the Drawing Modifications?");
  ig04(question);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) return true;
  // A drawing opened read-only is not filed over its file.
  std::int32_t status = SAVE_FAILED;
  if (CMDSTA.read_only_drawing == 0) pfm01(status);
  if (status == SAVE_DONE) return true;
  show_message_and_wait({"Drawing Not Saved"});
  return false;
}

// The batch ends in the main menu (repnt does not come back unless a redraw
// is still being counted; the command then ends as any other).
std::int32_t end_batch() {
  CMDSTA.menu_group = 1;
  CMDSTA.step = STEP_MENU;
  CMDSTA.link = 2;
  repnt();
  return ROAD_END;
}

std::int32_t run_batch() {
  // Offered while the drawing's own folder is still the current one: a
  // drawing named without a folder is saved where the current folder is.
  if (!offer_save_before_batch()) return ROAD_END;
  std::string folder;
  for (;;) {
    folder = ask_batch_folder();
    if (folder.empty()) return ROAD_END;
    if (set_current_directory(folder) == 0) break;
    show_message_and_wait({"Invalid Directory"});
  }
  char list[256];
  std::int32_t length = 0;
  make_temp_file_name(list, length);
  const std::string list_name(list, static_cast<std::size_t>(std::clamp(length, 0, 256)));
  std::vector<std::string> lines;
  if (!list_name.empty() && list_directory_to_file(list_name, "*", LISTING_WITH_DETAILS) == 0) {
    std::ifstream in(list_name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);  // whole lines: a long name is not cut short
  }
  // The listing is scratch: it goes once read.
  if (!list_name.empty()) std::remove(list_name.c_str());
  const DxfBatchResult result = convert_drawings_to_dxf(lines);
  for (const std::string& name : result.not_loaded) show_message_and_wait({"Drawing Cannot Be Loaded/", name});
  for (const std::string& name : result.not_written) report_write_failure(name);
  report_not_written(result.not_converted);
  // The drawing converted last is the open one: its display list is made at
  // the next repaint.
  if (!result.written.empty()) DSPSTA.rebuild_display_list = 1;
  return end_batch();
}

}  // namespace

DxfBatchResult convert_drawings_to_dxf(const std::vector<std::string>& listing) {
  DxfBatchResult result;
  for (const std::string& line : listing) {
    const std::string file = batch_listing_name(line);
    if (!ends_in_extension(file, ".dwg")) continue;
    const std::string name = file.substr(0, file.size() - 4);
    repntm();
    VIEWST.sheet_number = 0;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    if (name.size() > sizeof VIEWST.drawing_name) {
      result.not_loaded.push_back(file);
      continue;
    }
    std::memcpy(VIEWST.drawing_name, name.data(), name.size());
    drawing_words.drawing_folder_length = 0;
    std::int32_t status = 0;
    close_drawing_file(status);
    pfm03(status);
    // A drawing that did not load is skipped: the drawing in memory is some
    // other one.
    if (status != RETRIEVE_LOADED && status != RETRIEVE_CONVERTED && status != RETRIEVE_DAMAGED) {
      result.not_loaded.push_back(file);
      continue;
    }
    delete_viewport_clip();
    std::int32_t keep_views = -1;
    resize_graphics_area(keep_views);
    layout_views_from_windows();
    fit_window_to_screen();
    if (ICNTL.no_display != 1) set_title_drawing_name(name);
    fit_views_after_import();
    const std::string dxf = name + ".dxf";
    set_dxf_path(dxf);
    if (!dxf_output().open(dxf)) {
      result.not_written.push_back(dxf);
      continue;
    }
    // Outside a dialog no layer map was opened for the batch: layers are
    // named by level.
    if (write_dxf_file(IBCOM.words[0], "") == DxfWriteEnd::WRITE_FAILED) {
      result.not_written.push_back(dxf);
      continue;
    }
    result.written.push_back(dxf);
    for (const std::string& line : dxf_not_written_lines(dxf_entities_not_written()))
      result.not_converted.push_back(dxf + ": " + line);
  }
  return result;
}

// ---- The step machine ----

void run_dxf_translator(std::span<void* const> arrays) {
  reader_arrays = arrays;
  std::int32_t step = CMDSTA.step;
  if (step != STEP_NAME_CHOICE && step != STEP_NAME_PICKED && step != STEP_NAME) step = STEP_MENU;
  for (;;) {
    if (step != ROAD_END && step != ROAD_BATCH) CMDSTA.step = step;
    switch (step) {
      case STEP_MENU: step = ask_mode(); break;
      case STEP_NAME_CHOICE: step = choose_name(); break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_NAME_PICKED: {
        const auto n =
            static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
        restoreview();
        step = take_typed_name(std::string_view(CONWRK.name_field, n));
        break;
      }
      case ROAD_BATCH: step = run_batch(); break;
      default:
        ig08(CLEAR_MESSAGE_LINE);
        CMDSTA.step = STEP_MENU;
        return;
    }
  }
}
