// The DXF translator command: a step machine on CMDSTA.step over the option
// menu, the file name and the import; the tables of the reader come from the
// command entry.
//
// Sections: names; the tables; the steps; the step machine.
#include "exchange/dxf/dxf_command.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "engine/window/window_services.h"
#include "exchange/dxf/block_dxfcmd.h"
#include "exchange/dxf/reader/dxf_reader.h"

// ---- Names ----

std::optional<std::string> dxf_file_name(std::string_view typed) { return output_file_name(typed, ".dxf"); }

std::string dxf_layer_map_name(std::string_view dxf, std::int32_t file_name_style) {
  if (file_name_style == 0 || dxf.size() < 4) return std::string(dxf) + ".lay";
  return std::string(dxf.substr(0, dxf.size() - 4)) + ".lay";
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
  ROAD_END = 100,
};

enum Mode : std::int32_t { MODE_EXPORT = 1, MODE_IMPORT = 2, MODE_BATCH = 3 };

constexpr std::int32_t NAME_MOST_TYPED = 97;  // one more than a name may have, to see a name too long
constexpr std::int32_t LIST_DXF_FILES = 13;
constexpr std::int32_t PICK_NAME_MODE = 33;  // SYSMOD.input_pick_mode while a file name is asked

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

// The whole file, or nothing when it cannot be read or is too large.
std::optional<std::string> file_bytes(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > DXF_MOST_BYTES) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return std::move(bytes).str();
}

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
  if (CONWRK.subtype == MODE_EXPORT || CONWRK.subtype == MODE_BATCH) {
    show_message_and_wait({"DXF Output Not Yet Available"});
    return ROAD_END;
  }
  return STEP_NAME_CHOICE;
}

// Reads the named file into the drawing and reports how it ended.
std::int32_t import_named_file(std::string_view name) {
  set_dxf_path(name);
  const std::string path(name);
  const std::optional<std::string> bytes = file_bytes(path);
  if (!bytes) {
    show_message_and_wait({"File Cannot Be Opened"});
    return CMDSTA.key_status == 0 ? STEP_NAME_CHOICE : ROAD_END;
  }
  const DxfTables tables = dxf_tables_from(reader_arrays);
  DxfImportFiles files;
  files.layer_map = dxf_layer_map_name(path, ICNTL.file_name_style);
  files.summary = dxf_summary_name(ICNTL.file_name_style);
  const DxfImportResult result = import_dxf(*bytes, tables, files);
  ig08(CLEAR_MESSAGE_LINE);
  if (result.end == DxfImportEnd::READ_ERROR)
    for (int k = 0; k < 3; ++k) bell();
  if (!result.message.empty()) show_message_and_wait(result.message);
  if (result.entities > 0) {
    fit_views_after_import();
    CMDSTA.fit_mode = 2;
  }
  return ROAD_END;
}

std::int32_t choose_name() {
  if (ICNTL.dialog_mode != 0) {
    if (chosen_file_path.empty()) return ROAD_END;
    return import_named_file(chosen_file_path);
  }
  return STEP_NAME;
}

std::int32_t take_typed_name(std::string_view typed) {
  const std::optional<std::string> name = dxf_file_name(typed);
  if (!name) {
    show_message_and_wait({"ERROR - Invalid Character Range"});
    return CMDSTA.key_status > 0 ? STEP_NAME_CHOICE : ROAD_END;
  }
  return import_named_file(*name);
}

std::int32_t ask_name() {
  if (SYSMOD.input_pick_mode == -PICK_NAME_MODE) SYSMOD.input_pick_mode = PICK_NAME_MODE;
  if (ICNTL.file_choosers != 0) {
    std::string path;
    if (!choose_dxf_input_file(path) || path.empty()) return STEP_MENU;
    return import_named_file(path);
  }
  std::array<char, 256> buffer;
  buffer.fill(' ');
  Prompt36 question("Key In File Name");
  ig05a(question, NAME_MOST_TYPED, buffer);
  if (SYSMOD.input_pick_mode == PICK_NAME_MODE) SYSMOD.input_pick_mode = -PICK_NAME_MODE;
  if (CMDSTA.key_status == 0) return STEP_MENU;
  const std::int32_t typed = std::clamp(CMDSTA.reply, 0, NAME_MOST_TYPED);
  if (typed == 0 && CMDSTA.key_status > 0) {
    saveview();
    CMDSTA.step = STEP_NAME_PICKED;  // a file picked in the listing comes back there
    std::int32_t kind = LIST_DXF_FILES;
    list_files_of_kind(kind);
    return STEP_NAME;
  }
  if (typed == 0) return ROAD_END;
  return take_typed_name(std::string_view(buffer.data(), static_cast<std::size_t>(typed)));
}

}  // namespace

// ---- The step machine ----

void run_dxf_translator(std::span<void* const> arrays) {
  reader_arrays = arrays;
  std::int32_t step = CMDSTA.step;
  if (step != STEP_NAME_CHOICE && step != STEP_NAME_PICKED && step != STEP_NAME) step = STEP_MENU;
  for (;;) {
    if (step != ROAD_END) CMDSTA.step = step;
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
      default:
        ig08(CLEAR_MESSAGE_LINE);
        CMDSTA.step = STEP_MENU;
        return;
    }
  }
}
