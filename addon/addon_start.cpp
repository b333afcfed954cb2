// The add-on's start-up modes: the environment, the document store's drawing
// choice with its extract tool, and the load of each mode.
#include "addon/addon_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"
#include "addon/addon_settings.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/drawing_formats.h"
#include "addon/engine_bindings.h"
#include "addon/entity_tags.h"
#include "addon/mek_extract.h"
#include "addon/seating_plans.h"
#include "addon/sticker_loading.h"
#include "addon/zov_choosers.h"
#include "addon/zov_reader.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "platform/units/units.h"

extern char** environ;

namespace {

constexpr std::string_view NEW_DRAWING = "new_drawing.zov";
constexpr std::string_view EXTRACT_TOOL_ERROR = "Extract Tool Error";

// The command as the console shows it: each argument quoted.
std::string shown_command(const std::vector<std::string>& argv) {
  std::string shown;
  for (const std::string& a : argv) {
    if (!shown.empty()) shown += ' ';
    shown += '"' + a + '"';
  }
  return shown;
}

// Starts argv[0] with the arguments and waits for it; false (errno kept)
// when it could not be started.
bool spawn_and_wait(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (failed != 0) {
    errno = failed;
    return false;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit status is not looked at: the extract text file tells.
  return true;
}

// The document store's drawing, chosen in its file store (step 6, No).
void choose_document_store_drawing(std::int32_t& result) {
  AddonState& a = addon_state;
  char folder[ADDON_PATH_ROOM] = {};
  char name[ADDON_PATH_ROOM] = {};
  char extension[ADDON_PATH_ROOM] = {};
  if (choose_zov_file_to_open("*.zov", a.tc_path.view(), folder, name, extension) == 0) {
    a.drawing_base_name.set(NEW_DRAWING);
    a.startup_mode = STARTUP_NORMAL;
    // The fixed folder of the document store, whatever TCPATH says.
    a.drawing_folder.set(addon_folder_setting(AddonFolder::DOCUMENT_STORE) + "/");
    a.tc_file_name.set(NEW_DRAWING);
    set_seating_plan_modals();
    set_current_drawing_name(NEW_DRAWING);
    clear_mek_fields();
    result = 5;
    return;
  }
  a.chosen_folder.set(folder);
  addon_debug_line("File Extension = %s", extension);
  if (same_word_any_case(extension, ".dwg")) {
    a.startup_mode = STARTUP_DOCUMENT_STORE_DWG;
  } else {
    a.tc_file_name.set(name);
    const std::string base = extract_base_name(name);
    a.drawing_base_name.set(base);
    if (run_extract_tool(base)) read_mek_extract_file();
  }
  a.drawing_folder.set(folder);
  a.tc_file_name.set(std::string(name) + extension);
  set_current_drawing_name(a.tc_file_name.view());
  a.drawing_base_name.set(name);
  result = 1;
  addon_debug_line("DWG Filename = %s", a.tc_file_name.text);
}

// The engine's drawing folder becomes the add-on drawing's: the front end
// opens the chosen drawing file in its own folder.
void hand_drawing_folder_to_engine() {
  const std::string_view folder = addon_state.drawing_folder.view().substr(0, sizeof drawing_words.drawing_folder);
  std::fill(std::begin(drawing_words.drawing_folder), std::end(drawing_words.drawing_folder), ' ');
  std::copy(folder.begin(), folder.end(), drawing_words.drawing_folder);
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder.size());
}

void print_line(const std::string& label, std::string_view value) {
  units::write_console_line(label + " = " + std::string(value));
}

}  // namespace

std::int32_t startup_mode_of_text(std::string_view text) {
  if (same_word_any_case(text, "SP")) return STARTUP_SEATING_PLAN;
  if (same_word_any_case(text, "TC")) return STARTUP_DOCUMENT_STORE;
  return STARTUP_NORMAL;
}

std::string extract_base_name(std::string_view file_name) {
  file_name = file_name.substr(0, std::min(file_name.find('.'), file_name.size()));
  return std::string(file_name.substr(0, std::min(file_name.find('_'), file_name.size())));
}

bool is_plain_extract_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
    if (std::string_view("\"'`;$/\\").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::vector<std::string> extract_tool_arguments(std::string_view tool, std::string_view mek_folder,
                                                std::string_view base) {
  return {std::string(tool), std::string(mek_folder), std::string(base)};
}

bool run_extract_tool(std::string_view base) {
  if (!is_plain_extract_name(base)) {
    addon_message_box(EXTRACT_TOOL_ERROR,
                      "The drawing name " + std::string(base) + " is not a plain file name: no extract was run.");
    return false;
  }
  const std::vector<std::string> argv =
      extract_tool_arguments(extract_tool_setting(), addon_state.mek_path.view(), base);
  units::write_console_line("COMMAND = " + shown_command(argv));
  if (!spawn_and_wait(argv)) {
    addon_message_box(EXTRACT_TOOL_ERROR, "Cannot start the extract tool " + argv[0]);
    return false;
  }
  return true;
}

void open_zov_drawing() {
  AddonState& a = addon_state;
  const std::string base(a.drawing_base_name.view());
  const ZovPathParts chosen = split_zov_path(a.tc_file_name.view());
  const bool chosen_zov = chosen.name == base && same_word_any_case(chosen.extension, ".zov");
  const std::string path = join_addon_path(a.drawing_folder.view(), base + (chosen_zov ? chosen.extension : ".zov"));
  int fd = -1;
  std::int32_t status = 0;
  open_file_for_reading(fd, status, path);
  if (status != 0) {
    addon_message_box("Zov File Open Error", "Cannot open Zov file");
    return;
  }
  a.format_loading = 0;
  a.sticker_loading = 0;
  (void)read_zov_stream(fd, path);  // a refused file was reported by the reader
  close_file(fd);
  // At most one sticker a drawing: the format's load may have placed it.
  const bool sticker_placed = load_drawing_format();
  if (a.sticker_number != 0 && !sticker_placed) load_sticker(1);
}

void prepare_addon_start(std::int32_t& result) {
  AddonState& a = addon_state;
  result = 1;
  const char* debug = addon_environment_value("CADDEBUG");
  a.debug_level = debug != nullptr ? std::atoi(debug) : 0;
  if (!copy_environment_value("CADSTARTUPMODE", a.mode_text)) {
    a.mode_text.set("NORMAL");
    result = -1;
  }
  addon_debug_line("Startup Mode = %s", a.mode_text.text);
  a.startup_mode = startup_mode_of_text(a.mode_text.view());
  read_addon_path_variables();
  a.sticker_number = 0;
  a.placement_offset_x = 0.0f;
  a.placement_offset_y = 0.0f;
  a.sticker_rotated = 0;
  a.placement_offset_on = 0;
  CMDSTA.units_scale = 1.0f;
  if (a.startup_mode == STARTUP_DOCUMENT_STORE) {
    if (addon_yes_no_box("New Drawing?", "Start a new Drawing?")) {
      a.drawing_base_name.set(NEW_DRAWING);
      a.startup_mode = STARTUP_NORMAL;
      set_seating_plan_modals();
      set_current_drawing_name(NEW_DRAWING);
      clear_mek_fields();
      result = 1;
    } else {
      choose_document_store_drawing(result);
    }
  }
  addon_debug_line("SP Home Path = %s", a.sp_home_path.text);
}

void finish_addon_start(std::int32_t& result) {
  AddonState& a = addon_state;
  addon_debug_line("StartUp Mode = %d", a.startup_mode);
  switch (a.startup_mode) {
    case STARTUP_SEATING_PLAN: {
      copy_environment_value("SPFILENAME", a.sp_file_name);
      if (a.sp_file_name.empty()) return;
      if (read_seating_plan_file(a.sp_file_name.view()) == -1) {
        CMDSTA.in_progress = 1;
        set_entity_tag(TAG_ORDINARY);
        result = 0;
        return;
      }
      fit_views_after_import();
      set_entity_tag(TAG_ORDINARY);
      result = 1;
      call_ig08(MESSAGE_AREA);
      return;
    }
    case STARTUP_DOCUMENT_STORE: {
      if (a.tc_file_name.empty()) {
        addon_message_box("Parameter Error", "Team Center file name was not specified as an environment variable.");
        result = -1;
        return;
      }
      if (!copy_environment_value("CADDRAWINGREVISION", a.drawing_revision)) a.drawing_revision.set("1");
      if (copy_environment_value("TCDWGFORMATSIZE", a.tc_format_size)) {
        print_line("TCPATH", a.tc_path.view());
        print_line("TCFILENAME", a.tc_file_name.view());
        print_line("TCDWGSTATUS", a.tc_drawing_status.view());
        print_line("CAD DRAWING Type", a.drawing_type.view());
        print_line("CAD DRAWING REVISION", a.drawing_revision.view());
        print_line("TCDWGFORMATSIZE", a.tc_format_size.view());
      } else {
        a.tc_format_size.set("1");
      }
      open_zov_drawing();
      fit_views_after_import();
      set_entity_tag(TAG_ORDINARY);
      result = 0;
      call_ig08(MESSAGE_AREA);
      return;
    }
    default: {
      const bool dwg = a.startup_mode == STARTUP_DOCUMENT_STORE_DWG;
      set_current_drawing_name(a.drawing_base_name.view());
      if (dwg) hand_drawing_folder_to_engine();
      if (!dwg) a.startup_mode = STARTUP_NORMAL;
      set_entity_tag(TAG_ORDINARY);
      result = dwg ? -1 : 0;
      call_ig08(MESSAGE_AREA);
      return;
    }
  }
}
