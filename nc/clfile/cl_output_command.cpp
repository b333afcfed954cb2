// "Output CL-File": the CL output command (link 175), a step machine on
// CMDSTA.step entered again after the file listing's pick, an entry error,
// the selection of each path and the writing links; the job records of the
// file (link 176) and the statements of a selected path (link 177).
//
// Sections: decisions; words; the file name; the questions; the links.
#include "nc/clfile/cl_output_command.h"

#include <algorithm>
#include <array>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncout.h"
#include "nc/clfile/cl_writer.h"
#include "nc/clfile/tool_path_cl.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"

// ---- Decisions ----

std::optional<std::string> cl_file_name(std::string_view typed) {
  if (typed.size() > CL_NAME_MOST) return std::nullopt;
  // A name keyed with the extension written stays as it is.
  const std::optional<std::string> kept = output_file_name(typed, ".clp");
  if (kept && kept->size() == typed.size()) return kept;
  std::optional<std::string> name = output_file_name(typed, ".clf");
  if (name) name->replace(name->size() - 4, 4, ".clp");
  return name;
}

std::string cl_part_name_buffer(std::string_view typed) {
  std::string name(typed.substr(0, std::min(typed.size(), CL_PART_NAME_CHARS)));
  name.resize(CL_PART_NAME_CHARS, ' ');
  std::string buffer;
  for (std::size_t group = 0; group < CL_PART_NAME_CHARS / 6; ++group) buffer += name.substr(6 * group, 6) + "  ";
  return buffer;
}

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_TRANSLATION = 3,
  STEP_SCALE = 5,
  STEP_ARC_OPTION = 9,
  STEP_NEXT_PATH = 11,  // link 176 sets it when another path is wanted
  STEP_PART_NAME = 13,
  STEP_SELECT = 14,
  STEP_STOP = 16,
  STEP_WRITE_PATH = 17,
  STEP_ANOTHER = 18,
  STEP_PICKED = 20,  // the selection comes back here
  STEP_END = 21,
  STEP_NAME = 22,
  STEP_LISTED = 23,  // a name picked in the CL file listing comes back here
  ROAD_NAMED = 101,
  ROAD_LEAVE = 102,
};

enum Phase : std::int32_t { PHASE_HEADER = 1, PHASE_NONE = 2, PHASE_STOP = 3, PHASE_PATH_END = 4 };

constexpr std::int32_t CL_LISTING = 18;  // list_files_of_kind: CL files
constexpr std::int32_t CL_FILE_PROMPT = 43;  // SYSMOD.list_kind while the name is asked
constexpr std::int32_t NAME_ANSWER_CHARS = 97;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t TYPE_WORD_TOOL_PATHS = 0xFE00;  // types 41-47
constexpr std::int32_t TYPE_WORD_TOOLS = 3;  // types 48 and 49

// What the command keeps across its re-entries.
struct CommandWords {
  bool running = false;  // from the start until the command ends
  std::string typed;  // the name keyed or picked
  std::string file;  // the file written
  std::string part_name = cl_part_name_buffer("");
  std::int32_t path = 0;  // the path selected last
  bool header_written = false;  // the file has its part-name line
  std::int32_t paths_written = 0;  // paths written to the file this run
};
CommandWords cl;

void show_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// The file given up: told, and not left half written.
std::int32_t give_up_file(std::string_view why) {
  (void)close_cl_file(false);
  show_message_and_wait(why);
  return ROAD_LEAVE;
}

// ---- The file name ----

std::int32_t ask_name() {
  for (;;) {
    std::array<char, 4 * ((NAME_ANSWER_CHARS + 3) / 4)> buffer;
    buffer.fill(' ');
    Prompt36 question("Key in File Name");
    // While the name is asked, a name picked in the listing answers it.
    SYSMOD.list_kind = CL_FILE_PROMPT;
    ig05a(question, NAME_ANSWER_CHARS, buffer);
    SYSMOD.list_kind = -CL_FILE_PROMPT;
    if (CMDSTA.key_status == 0) return ROAD_LEAVE;
    const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, NAME_ANSWER_CHARS));
    if (typed == 0 && CMDSTA.key_status > 0) {
      CMDSTA.step = STEP_NAME;
      std::int32_t kind = CL_LISTING;
      list_files_of_kind(kind);
      continue;
    }
    cl.typed.assign(buffer.data(), typed);
    return ROAD_NAMED;
  }
}

std::int32_t listed_name() {
  SYSMOD.list_kind = -CL_FILE_PROMPT;
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  cl.typed.assign(CONWRK.name_field, n);
  return ROAD_NAMED;
}

// The name rule, the overwrite rule and the open.
std::int32_t open_named_file() {
  if (cl.typed.empty()) return ROAD_LEAVE;
  const std::optional<std::string> name = cl_file_name(cl.typed);
  if (!name) {
    show_message_and_wait("Error - Invalid Character Range");
    return CMDSTA.key_status == 0 ? STEP_NAME : ROAD_LEAVE;
  }
  // Backing up to the name: the file opened for the first name is let go.
  (void)close_cl_file(false);
  if (!overwrite_allowed(*name, false)) return STEP_NAME;
  cl.file = *name;
  if (!open_cl_file(cl.file)) {
    show_message_and_wait("CL-File Cannot be Opened");
    return ROAD_LEAVE;
  }
  return STEP_PART_NAME;
}

// ---- The questions ----

std::int32_t ask_part_name() {
  std::array<char, 4 * ((CL_PART_NAME_CHARS + 3) / 4)> buffer;
  buffer.fill(' ');
  Prompt36 question(" Enter Part Name");
  ig05a(question, static_cast<std::int32_t>(CL_PART_NAME_CHARS), buffer);
  if (CMDSTA.key_status == 0) {
    (void)close_cl_file(false);
    return STEP_NAME;
  }
  const auto typed =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(CL_PART_NAME_CHARS)));
  if (typed == 0) return ROAD_LEAVE;
  cl.part_name = cl_part_name_buffer(std::string_view(buffer.data(), typed));
  return STEP_TRANSLATION;
}

std::int32_t ask_translation() {
  static constexpr NcField FIELDS[] = {{34, "Trans X"}, {34, "Trans Y"}, {34, "Trans Z"}};
  return ask_nc_form(FIELDS, nullptr, NCOUT.translation) ? STEP_SCALE : STEP_PART_NAME;
}

std::int32_t ask_scale() {
  static constexpr NcField FIELDS[] = {{18, "Scale"}};
  NCOUT.scale = 1.0f;
  if (!ask_nc_form(FIELDS, nullptr, &NCOUT.scale)) return STEP_TRANSLATION;
  // "The Entry Of A Non-Positive/Value Is Not Legal Here", then this step again.
  if (!(NCOUT.scale > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  return STEP_ARC_OPTION;
}

std::int32_t ask_arc_option() {
  static Prompt36 title("Circular Interpolation Options: ");
  static OptionList<120> options(3, "No Circular Interpolation*Type 2000(Lines,Arcs,Arcslp)*Type 3000(Surface)*");
  NCOUT.arc_option = 1;
  ig02(title, options);
  if (CMDSTA.key_status == 0) return STEP_SCALE;
  if (!nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 3)) return ROAD_LEAVE;
  NCOUT.arc_option = CMDSTA.reply;
  return STEP_SELECT;
}

bool yes_to(std::string_view text) {
  Prompt36 question(text);
  ig04(question);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

// On to a writing link, which comes back at `step`.
[[noreturn]] void write_phase(std::int32_t phase, std::int32_t step) {
  NCOUT.phase = phase;
  CMDSTA.step = step;
  transfer_to_link(176);
}

std::int32_t step_of_entry() {
  const std::int32_t step = CMDSTA.step;
  // A step another command left is no step of this one; the steps after the
  // name need the file this run opened.
  if (!cl.running || step < STEP_TRANSLATION || step > STEP_LISTED) return STEP_START;
  if (step < STEP_NAME && !cl_file_is_open()) return STEP_START;
  if (step == STEP_LISTED) return listed_name();
  return step;
}

void end_command() {
  eg01();
  eg02(0);
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_START;
  // Ended before its first line: no file is made (nor one that was there
  // changed), and the user is told so, as when the file holds no path.
  const bool opened = cl_file_is_open();
  const bool closed = close_cl_file(cl.header_written);
  if (!closed)
    show_message_and_wait("Error Writing CL-File");
  else if (opened && !cl.header_written)
    show_message_and_wait("CL-File Not Written");
  else if (opened && cl.paths_written == 0)
    show_message_and_wait("No Tool Path In The CL-File");
  // A file kept is told, as every other output tells its file.
  if (opened && closed && cl.header_written) report_file_written("CL", cl.file);
  cl.running = false;
}

}  // namespace

// ---- The links ----

void cl_output_command() {
  std::int32_t step = step_of_entry();
  for (;;) {
    if (step < ROAD_NAMED) CMDSTA.step = step;
    // A write that failed ends the run: the file is not left half written.
    if (cl_file_is_open() && cl_file_write_failed()) step = give_up_file("Error Writing CL-File");
    switch (step) {
      case STEP_START:
        (void)close_cl_file(false);
        cl.running = true;
        cl.header_written = false;
        cl.paths_written = 0;
        eg01();
        eg02(0);
        show_message("CL-File");
        step = STEP_NAME;
        break;
      case STEP_NAME: step = ask_name(); break;
      case ROAD_NAMED: step = open_named_file(); break;
      case STEP_PART_NAME: step = ask_part_name(); break;
      case STEP_TRANSLATION: step = ask_translation(); break;
      case STEP_SCALE: step = ask_scale(); break;
      case STEP_ARC_OPTION:
        step = ask_arc_option();
        if (step == STEP_SELECT) write_phase(PHASE_HEADER, STEP_SELECT);
        break;
      case STEP_NEXT_PATH:
      case STEP_SELECT:
        // Tool paths, tools and their neighbours, types 41 to 49.
        CMDSTA.type_mask[0] = 0;
        CMDSTA.type_mask[1] = 0;
        CMDSTA.type_mask[2] = TYPE_WORD_TOOL_PATHS;
        CMDSTA.type_mask[3] = TYPE_WORD_TOOLS;
        CMDSTA.step = STEP_PICKED;
        ig10(1, 1, 0, 0);
      case STEP_PICKED:
        // Back from the selection: without an entity the path questions.
        if (nc_picked_entity() == 0) {
          step = STEP_STOP;
          break;
        }
        cl.path = CMDSTA.reply;
        write_phase(PHASE_NONE, STEP_WRITE_PATH);
      case STEP_WRITE_PATH:
        CMDSTA.step = STEP_STOP;
        CMDSTA.reply = cl.path;
        ++cl.paths_written;
        transfer_to_link(177);
      case STEP_STOP: NCOUT.stop_wanted = yes_to("Stop Wanted?") ? 1 : 0; write_phase(PHASE_STOP, STEP_ANOTHER);
      case STEP_ANOTHER: NCOUT.another_path = yes_to("Another Path?") ? 1 : 0; write_phase(PHASE_PATH_END, STEP_END);
      default: end_command(); return;
    }
  }
}

void write_cl_job_records() {
  switch (NCOUT.phase) {
    case PHASE_HEADER:
      write_cl_fixed_statement(CL_PART_NAME, 0, {}, 0, cl.part_name);
      cl.header_written = true;
      break;
    case PHASE_STOP:
      if (NCOUT.stop_wanted == 1) write_cl_fixed_statement(CL_STOP, 0, {}, 0);
      break;
    case PHASE_PATH_END:
      if (NCOUT.another_path == 1) {
        CMDSTA.step = STEP_NEXT_PATH;
        break;
      }
      for (const ClFixedKind kind : {CL_COOLANT_OFF, CL_SPINDLE_OFF, CL_REWIND, CL_FINI})
        write_cl_fixed_statement(kind, 0, {}, 0);
      break;
    default: break;
  }
}

void write_cl_tool_path() { write_tool_path_cl(CMDSTA.reply); }
