// The HP-GL/PCL5 and Gerber imports (link 114 items 9 and 8): the file
// name, the Gerber format and apertures, and the read through the readers
// into the drawing, ending with the views fitted.
//
// Sections: shared steps; HP-GL; Gerber.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/text_utils.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/block_adcom.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/output_option_dialogs.h"
#include "output/block_gbrfmt.h"
#include "output/import/gerber_reader.h"
#include "output/import/hpgl_reader.h"
#include "output/import/name_to_read.h"
#include "output/output_links.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"

namespace {

// ---- Shared steps ----

constexpr std::int32_t ENTRY_ERROR_NEGATIVE = 23;

// What one import asks for its name.
struct ImportName {
  std::string_view title;  // the message line while the name is asked
  std::string_view first;  // extension tried first (".hgl")
  std::string_view second;  // tried when the first names no file (".pcl")
  std::int32_t list_kind;  // SYSMOD.list_kind while the name is keyed
  std::int32_t listing;  // list_files_of_kind for an empty answer
};

bool exists(const std::string& name) { return check_file_access(name, ACCESS_EXISTS) == 0; }

// A keyed or picked name with the extension rule; nothing after the
// too-long message.
std::optional<std::string> checked_name(const ImportName& q, std::string_view typed) {
  std::optional<std::string> name = output_file_name(typed, q.first);
  if (!name) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return std::nullopt;
  }
  if (!exists(*name) && name->size() >= 4) {
    const std::string other = name->substr(0, name->size() - 4) + std::string(q.second);
    if (exists(other)) return other;
  }
  return name;
}

// The name keyed at the prompt ("Key In Plot File Name"); nothing when the
// command is to leave.
std::optional<std::string> keyed_name(const ImportName& q) {
  return ask_typed_name(
      {q.title, "Key In Plot File Name", q.list_kind, q.listing, read_step_word(), READ_STEP_ASK, READ_STEP_PICKED},
      [&q](std::string_view typed) { return checked_name(q, typed); });
}

// The file's bytes, or nothing after "File Cannot Be Opened".
std::optional<std::string> file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!exists(name) || !in) {
    show_message_and_wait("File Cannot Be Opened");
    return std::nullopt;
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Shows `percent` of the progress ahead of "Percent Complete".
void show_progress(float& threshold, float share) {
  while (share >= threshold && threshold <= 1.0f) {
    const auto percent = static_cast<std::int32_t>(std::trunc(threshold * 100.0f + 0.2f));
    Prompt36 record(std::to_string(percent) + " Percent Complete");
    ig01(QUESTION_AREA, record);
    threshold += 0.05f;
  }
}

bool stop_requested() {
  if (ICNTL.abort_request != 1) return false;
  ICNTL.abort_request = 0;
  return true;
}

void show_notes(const std::vector<std::string>& notes) {
  for (const std::string& n : notes) show_message_and_wait(n);
}

// The views fitted, what the read of `kind` made since `before` told, and
// the drawing shown again; a re-entry after the redraw leaves.
void finish_import(std::string_view kind, std::int32_t before) {
  ig08(CLEAR_MESSAGE_LINE);
  read_step_word() = READ_STEP_LEAVE;
  fit_views_after_import();
  report_import(kind, before);
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  leave_read_command();
}

// ---- HP-GL ----

const ImportName HPGL_NAME{"HP-GL(/2) File Input", ".hgl", ".pcl", 12, 12};

std::optional<std::string> hpgl_name() {
  return name_to_read(256, get_chosen_output_path, choose_hpgl_pcl_file, [] { return keyed_name(HPGL_NAME); });
}

// Entities on a level other than the one the read began on are blanked
// after AF moved the level on.
void blank_other_levels(std::int32_t level) {
  for (std::int32_t id = 0;;) {
    eu01a(id);
    if (id < 1) return;
    eu02(id);
    if (ENTHDR.level == level) continue;
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
}

void read_hpgl(const std::string& bytes) {
  const std::int32_t pen = ADCOM.current_pen, level = ADCOM.current_level, weight = SYSMOD.weight;
  const float size = CMDSTA.char_size, delta = CMDSTA.char_ratios[0], aspect = CMDSTA.char_ratios[1];
  show_message("Reading Plot File");
  ig08(CLEAR_QUESTION_COLUMN);
  MACSTA.bulk_create = 1;
  HpglReader reader(store_imported_entity, level, CMDSTA.line_font,
                    HpglTextSettings{size, delta, aspect, CMDSTA.char_ratios[2]});
  const float whole = bytes.empty() ? 99999999.0f : static_cast<float>(bytes.size());
  float threshold = 0.05f, counted = 0.0f;
  bool stopped = false;
  for (char c : bytes) {
    const std::size_t n = reader.take_byte(c);
    if (n == 0) continue;
    if (stop_requested()) {
      stopped = true;
      break;
    }
    counted += static_cast<float>(n);
    show_progress(threshold, counted / whole);
  }
  if (!stopped) reader.finish();
  ADCOM.current_pen = pen;
  CMDSTA.char_size = size;
  CMDSTA.char_ratios[0] = delta;
  CMDSTA.char_ratios[1] = aspect;
  SYSMOD.weight = weight;
  if (reader.advanced_page()) blank_other_levels(level);
  ADCOM.current_level = level;
  MACSTA.bulk_create = 0;
  show_notes(reader.notes());
}

// ---- Gerber ----

const ImportName GERBER_NAME{"Gerber File Input", ".gbr", ".art", 6, 6};

// Form 167 with the saved digit counts; BACK after the prior-prompt key.
Answer ask_resolution() {
  show_message("Gerber File Resolution");
  if (GBRFMT.saved_integer_digits == 0 && GBRFMT.saved_decimal_digits == 0) {
    GBRFMT.saved_integer_digits = 1;
    GBRFMT.saved_decimal_digits = 4;
  }
  for (;;) {
    const std::int32_t before[2] = {std::clamp(GBRFMT.saved_integer_digits, 0, 10),
                                    std::clamp(GBRFMT.saved_decimal_digits, 0, 10)};
    std::int32_t digits[2] = {before[0], before[1]};
    key_in_numbered_form(167, FORM_MODE_EDIT, before, nullptr, digits, nullptr);
    if (CMDSTA.key_status == 0) return Answer::BACK;
    if (digits[0] < 0 || digits[1] < 0) go_to_link_with_option(ENTRY_ERROR_NEGATIVE);
    if (digits[0] > 10 || digits[1] > 10 || (digits[0] == 0 && digits[1] == 0)) continue;
    GBRFMT.saved_integer_digits = GBRFMT.integer_digits = digits[0];
    GBRFMT.saved_decimal_digits = GBRFMT.decimal_digits = digits[1];
    return Answer::GIVEN;
  }
}

// A Gerber option list, its texts from menu file record (7, 7, sub): the
// choice, 0 after back, -1 after done.
std::int32_t ask_gerber_list(std::string_view title, std::int32_t count, std::string_view options, std::int32_t sub) {
  return ask_option_list(title, count, options, std::array<std::int32_t, 4>{7, 7, sub, 0});
}

// The format in text mode: resolution, zero mode and data form; nothing to
// leave the command, and `again` when the name is to be asked again.
std::optional<GerberFormat> ask_gerber_format(bool& again) {
  again = false;
  for (;;) {
    if (ask_resolution() == Answer::BACK) {
      again = true;
      return std::nullopt;
    }
    const std::int32_t zero =
        ask_gerber_list("Data Compaction", 3, "No Zero Elimination*Remove Leading Zeros*Remove Trailing Zeros*", 0);
    if (zero == 0) continue;
    if (zero < 0) return std::nullopt;
    GBRFMT.zero_mode = std::clamp(zero, 1, 3) - 1;
    const std::int32_t form = ask_gerber_list("Data Form", 2, "Incremental*Absolute*", 1);
    if (form < 1) {
      again = true;
      return std::nullopt;
    }
    return GerberFormat{GBRFMT.integer_digits, GBRFMT.decimal_digits, GBRFMT.zero_mode, std::clamp(form, 1, 2)};
  }
}

std::optional<std::string> text_of(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The aperture list: "valid.apr", else the first aperture file there is.
// False after "Error In Reading/" "Aperture File!".
bool load_apertures(GerberApertureTable& table, std::vector<float>& weights) {
  table.fill(GerberApertureShape{});
  if (exists("valid.apr")) {
    if (std::optional<std::string> text = text_of("valid.apr")) {
      parse_gerber_aperture(*text, table);
      return true;
    }
  }
  for (const char* name : {"gerber_apertures", "gerber_ap", "gerber.ap"}) {
    if (!exists(name)) continue;
    std::optional<std::string> text = text_of(name);
    // One that is there but cannot be opened stops the search; the
    // drawing's weights stay as they are.
    if (!text) return true;
    if (!read_import_aperture_file(*text, table, weights)) {
      const std::array<Prompt36, 2> error = {Prompt36("Error In Reading/"), Prompt36("Aperture File!")};
      show_message_wait_key(error);
      return false;
    }
    return true;
  }
  weights.clear();
  return true;
}

void read_gerber(const std::string& bytes, const GerberFormat& format) {
  GerberApertureTable table;
  const std::int32_t count = std::clamp(ATTMOD.weight_count, 0, static_cast<std::int32_t>(GERBER_WEIGHTS_MOST));
  std::vector<float> weights(SYSMOD.decimal_weights, SYSMOD.decimal_weights + count);
  if (!load_apertures(table, weights)) return;
  show_message("Reading Gerber File");
  ig08(CLEAR_QUESTION_COLUMN);
  const std::int32_t font = CMDSTA.line_font, level = ADCOM.current_level, pen = ADCOM.current_pen;
  const std::int32_t colour = SYSMOD.colour, weight = SYSMOD.weight;
  CMDSTA.line_font = ADCOM.current_level = ADCOM.current_pen = SYSMOD.colour = SYSMOD.weight = 0;
  MACSTA.bulk_create = 1;
  GerberReader reader(format, table, weights, store_imported_entity, [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  });
  const auto records = static_cast<float>(std::max<std::ptrdiff_t>(std::count(bytes.begin(), bytes.end(), '\n'), 1));
  float threshold = 0.05f, read = 0.0f;
  bool stopped = false;
  for (const std::string_view record : text_lines(bytes)) {
    if (stop_requested()) {
      stopped = true;
      break;
    }
    reader.take_record(record);
    read += 1.0f;
    show_progress(threshold, read / records);
  }
  if (!stopped) reader.finish();
  std::copy(weights.begin(), weights.end(), SYSMOD.decimal_weights);
  ATTMOD.weight_count = static_cast<std::int32_t>(weights.size());
  MACSTA.bulk_create = 0;
  CMDSTA.line_font = font;
  ADCOM.current_level = level;
  ADCOM.current_pen = pen;
  SYSMOD.colour = colour;
  SYSMOD.weight = weight;
  show_notes(reader.notes());
}

}  // namespace

void import_hpgl_file() {
  if (read_step_word() == READ_STEP_LEAVE) return leave_read_command();
  for (;;) {
    std::optional<std::string> name = hpgl_name();
    if (!name) return leave_read_command();
    if (std::optional<std::string> bytes = file_text(*name)) {
      const std::int32_t before = entities_made_so_far();
      read_hpgl(*bytes);
      return finish_import("HP-GL", before);
    }
    if (CMDSTA.key_status <= 0 || ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0) return leave_read_command();
  }
}

void import_gerber_file() {
  if (read_step_word() == READ_STEP_LEAVE) return leave_read_command();
  for (;;) {
    std::optional<std::string> name;
    std::optional<GerberFormat> format;
    if (ICNTL.dialog_mode == 1) {
      std::array<char, 256> buffer;
      buffer.fill(' ');
      const std::int32_t form = run_gerber_input_dialog(buffer);
      if (form == 0) return leave_read_command();
      const std::string_view chosen(buffer.data(), buffer.size());
      const std::size_t end = chosen.find_last_not_of(' ');
      if (end == std::string_view::npos) return leave_read_command();
      name = std::string(chosen.substr(0, end + 1));
      format = GerberFormat{GBRFMT.integer_digits, GBRFMT.decimal_digits, GBRFMT.zero_mode, form};
    } else if (ICNTL.file_choosers != 0) {
      std::string path;
      if (!choose_gerber_input_name(path) || path.empty()) return leave_read_command();
      name = path;
    } else {
      name = keyed_name(GERBER_NAME);
      if (!name) return leave_read_command();
    }
    std::optional<std::string> bytes = file_text(*name);
    if (!bytes) {
      if (CMDSTA.key_status <= 0 || ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0) return leave_read_command();
      continue;
    }
    if (!format) {
      bool again = false;
      format = ask_gerber_format(again);
      if (!format) {
        if (again && ICNTL.file_choosers == 0) continue;
        return leave_read_command();
      }
    }
    // A field wider than the reader's 16 digits cannot be read.
    if (format->integer_digits + format->decimal_digits > GERBER_FIELD_DIGITS_MOST) {
      show_message_and_wait("Gerber Format Wider Than 16 Digits");
      return leave_read_command();
    }
    GBRFMT.scale = static_cast<std::int32_t>(std::lround(std::pow(10.0, format->decimal_digits)));
    const std::int32_t before = entities_made_so_far();
    read_gerber(*bytes, *format);
    return finish_import("Gerber", before);
  }
}
