// The views file command: auxiliary views (numbers above 8) written to a
// ".vws" text file on unit 88, or read from one and added after the views
// the drawing has.
//
// Sections: the file's lines; the file name; writing; reading; the command.
#include "engine/views/views_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/window/view_dialogs.h"
#include "platform/units/units.h"

// ---- The file's lines ----

namespace {

constexpr int VIEWS_UNIT = 88;
constexpr std::size_t FIELD = 16;
constexpr std::size_t NUMBER_FIELD = 5;
constexpr std::int32_t HEADER_LINES = 4;

// A value field: "  0.10000000E+01", sign, eight mantissa digits, two
// exponent digits.
std::string value_field(float value) {
  if (value == 0.0f) return "  0.00000000E+00";
  char text[32];
  // d.dddddddE+xx carries the eight digits rounded once; the point moves one
  // place left and the exponent goes up by one.
  std::snprintf(text, sizeof text, "%.7E", static_cast<double>(value < 0.0f ? -value : value));
  const std::string s(text);
  const std::size_t e = s.find('E');
  const int exponent = std::stoi(s.substr(e + 1)) + 1;
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  std::string field = std::string(value < 0.0f ? "-" : "") + "0." + digits + tail;
  if (field.size() < FIELD) field.insert(0, FIELD - field.size(), ' ');
  return field;
}

}  // namespace

std::array<std::string, 4> views_file_view_lines(std::int32_t number, const float (&record)[12]) {
  std::array<std::string, 4> lines;
  lines[0] = units::format_integer(number, static_cast<int>(NUMBER_FIELD));
  // Line k + 1: column k of the rotation (record words k, k + 3, k + 6),
  // then translation word 9 + k.
  for (int k = 0; k < 3; ++k)
    lines[k + 1] =
        value_field(record[k]) + value_field(record[k + 3]) + value_field(record[k + 6]) + value_field(record[9 + k]);
  return lines;
}

ViewsFileContents parse_views_file(std::span<const std::string> lines) {
  ViewsFileContents contents;
  std::size_t at = std::min<std::size_t>(HEADER_LINES, lines.size());
  // A field past the end of a short line reads as blanks, as a formatted
  // read pads the record.
  auto field = [](const std::string& line, std::size_t from, std::size_t width) {
    if (from >= line.size()) return std::string_view();
    return std::string_view(line).substr(from, width);
  };
  while (at + 4 <= lines.size()) {
    std::int32_t number = 0;
    if (units::read_integer_field(field(lines[at], 0, NUMBER_FIELD), number) != 0) {
      contents.bad_line = true;
      break;
    }
    std::array<float, 12> record{};
    bool good = true;
    for (int k = 0; k < 3 && good; ++k) {
      const std::string& line = lines[at + 1 + static_cast<std::size_t>(k)];
      const int word[4] = {k, k + 3, k + 6, 9 + k};
      for (int f = 0; f < 4 && good; ++f) {
        float value = 0.0f;
        good = units::read_real_field(field(line, FIELD * static_cast<std::size_t>(f), FIELD), 0, value) == 0;
        record[static_cast<std::size_t>(word[f])] = value;
      }
    }
    if (!good) {
      contents.bad_line = true;
      break;
    }
    contents.views.push_back(record);
    at += 4;
  }
  return contents;
}

// ---- The file name ----

std::optional<std::string> views_file_name(std::string_view typed) {
  // The extension rule is the output commands' own (at least 5 characters).
  return output_file_name(typed, ".vws");
}

namespace {

constexpr std::int32_t VIEWS_OUTPUT = 1;
constexpr std::int32_t NAME_MOST = 100;
// The dialog's name is the chooser's whole path, which no typed name's
// room bounds: cut, the views went to another file than the one chosen.
constexpr std::int32_t PATH_MOST = 4096;

enum Step : std::int32_t { STEP_NAME = 1, STEP_WRITE_MENU = 2, STEP_NEXT_VIEW = 3, STEP_CHECKS = 5, STEP_EXISTS = 6 };

enum class Road { NAMED, AGAIN, END };

void show(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}

bool dialog() { return ICNTL.dialog_mode == 1; }

// What the dialog of the output road chose: 1 the views it lists as
// selected, 2 all auxiliary views.
std::int32_t dialog_choice = 0;

// The name from a chooser, the dialog or the keyboard; END when the user
// backed out or gave none.
Road ask_name(bool output, std::string& name, bool& confirmed) {
  confirmed = false;
  std::string chosen;
  if (output && dialog()) {
    std::string field(PATH_MOST, ' ');
    dialog_choice = run_aux_view_output_dialog(field.data(), PATH_MOST);
    if (dialog_choice == 0) return Road::END;
    const std::string_view text(field);
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return Road::END;
    chosen = std::string(text.substr(0, end + 1));
    confirmed = true;
  } else if (ICNTL.file_choosers != 0) {
    const bool picked = output ? choose_views_file_to_write(chosen) : choose_views_file(chosen);
    if (!picked || chosen.empty()) return Road::END;
    confirmed = true;
  } else {
    show(MESSAGE_AREA, output ? "Output Auxiliary Views" : "Input Auxiliary Views");
    std::array<char, 256> buffer;
    buffer.fill(' ');
    Prompt36 question("Key In File Name");
    ig05a(question, NAME_MOST, buffer);
    if (CMDSTA.key_status == 0) return Road::END;
    const std::int32_t typed = std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(buffer.size()));
    if (typed <= 0) return Road::END;
    chosen.assign(buffer.data(), static_cast<std::size_t>(typed));
  }
  // A chooser's or the dialog's name is a whole path: the keyed name's rule
  // (its length, its extension) is its last part's, wherever the folder is.
  const std::size_t folder_end = confirmed ? chosen.rfind('/') + 1 : 0;
  std::optional<std::string> checked = views_file_name(std::string_view(chosen).substr(folder_end));
  if (checked) checked->insert(0, chosen, 0, folder_end);
  if (!checked) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return CMDSTA.key_status == 0 ? Road::END : Road::AGAIN;
  }
  name = std::move(*checked);
  return Road::NAMED;
}

// Opens unit 88 on `name`; AGAIN (after the message) when it cannot be.
Road open_views_unit(bool output, const std::string& name, bool confirmed) {
  if (units::is_open(VIEWS_UNIT)) (void)units::close_unit(VIEWS_UNIT);
  CMDSTA.step = output ? STEP_EXISTS : STEP_CHECKS;
  if (output && !overwrite_allowed(name, confirmed)) return Road::AGAIN;
  units::OpenSpec spec;
  spec.file = name;
  spec.status = output ? units::Status::Replace : units::Status::Old;
  spec.read_only = !output;
  if (units::open_unit(VIEWS_UNIT, spec) == 0) return Road::NAMED;
  show_message_and_wait("File Cannot Be Opened");
  return CMDSTA.key_status == 0 ? Road::END : Road::AGAIN;
}

void tell_count(std::int32_t count, std::string_view what) {
  std::string text = std::to_string(count) + " " + std::string(what);
  if (text.size() > 34) text.resize(34);
  show(MESSAGE_AREA, text);
}

// ---- Writing ----

bool write_view(std::int32_t number) {
  std::int32_t id = 0;
  view_number_to_id(number, id);
  if (!view_record_exists(id)) return false;
  float record[12];
  view_transform(id, record);
  for (const std::string& line : views_file_view_lines(number, record))
    if (units::write_text(VIEWS_UNIT, line) != 0) return false;
  return true;
}

// 1 "Single", 2 "All Above No. 8"; 0 when the user backed out.
std::int32_t write_menu() {
  CMDSTA.step = STEP_WRITE_MENU;
  if (dialog()) return dialog_choice;
  static Prompt36 title("View Select Mode");
  static OptionList<80> options(2, "Single*All Above No. 8*");
  ask_menu_with_file(8, 14, 0, 0, title, options);
  if (CMDSTA.key_status >= 0) return 0;
  return std::clamp(CMDSTA.reply, 1, 2);
}

// The named views: keyed in one by one, or the dialog's selection.
std::int32_t write_named_views() {
  std::int32_t count = 0;
  if (dialog()) {
    const std::int32_t selected = std::clamp(CONWRK.view_selection[0], 0, 16);
    for (std::int32_t k = 1; k <= selected; ++k) {
      const std::int32_t number = CONWRK.view_selection[k] + 1;
      if (number >= 1 && number <= VIEWST.defined_views && write_view(number)) ++count;
    }
    return count;
  }
  std::int32_t last = VIEWST.defined_views > 9 ? 9 : VIEWST.defined_views;
  for (;;) {
    CMDSTA.step = STEP_NEXT_VIEW;
    const std::int32_t offered[1] = {last};
    std::int32_t answer[1] = {last};
    key_in_numbered_form(53, FORM_MODE_EDIT, offered, nullptr, answer, nullptr);
    if (CMDSTA.key_status >= 0) return count;
    if (answer[0] < 1) {
      last = 1;
      continue;
    }
    if (answer[0] > VIEWST.defined_views) {
      last = VIEWST.defined_views;
      continue;
    }
    last = answer[0];
    if (write_view(last)) ++count;
  }
}

void write_views() {
  const std::int32_t choice = write_menu();
  if (choice == 0) {
    (void)units::close_unit(VIEWS_UNIT);
    return;
  }
  for (std::int32_t k = 0; k < HEADER_LINES; ++k) (void)units::write_text(VIEWS_UNIT, VIEWS_FILE_HEADER);
  std::int32_t count = 0;
  if (choice == 2) {
    if (VIEWST.defined_views <= 8) {
      (void)units::close_unit(VIEWS_UNIT);
      show_message_and_wait("Aborted, Only 8 Views Defined");
      return;
    }
    for (std::int32_t n = 9; n <= VIEWST.defined_views; ++n)
      if (write_view(n)) ++count;
  } else {
    count = write_named_views();
  }
  tell_count(count, "View(s) Processed");
  (void)units::close_unit(VIEWS_UNIT);
}

// ---- Reading ----

void read_views() {
  std::vector<std::string> lines;
  std::string line;
  while (units::read_text(VIEWS_UNIT, line) == 0) lines.push_back(line);
  (void)units::close_unit(VIEWS_UNIT);
  const ViewsFileContents contents = parse_views_file(lines);
  std::int32_t count = 0;
  bool full = false;
  for (const std::array<float, 12>& view : contents.views) {
    // Past the room of the view pages a store would end the command with a
    // store error: stop here and keep the views added so far.
    if (!view_record_room()) {
      full = true;
      break;
    }
    std::int32_t id = 0, offset = 0, number = 0;
    store_view_record(view.data(), VIEWST.defined_views, id, offset, number);
    VIEWST.defined_views = number;
    ++count;
  }
  if (count > 0) SYSMOD.drawing_modified = 1;
  if (full)
    show_message_and_wait("No Room For More Views");
  else if (contents.bad_line)
    show_message_and_wait("ERROR - Bad Line In Views File");
  tell_count(count, "View(s) Added");
}

}  // namespace

// ---- The command ----

void read_write_views_file() {
  const bool output = CONWRK.int_params[2] == VIEWS_OUTPUT;
  CMDSTA.step = STEP_NAME;
  for (;;) {
    std::string name;
    bool confirmed = false;
    Road road = ask_name(output, name, confirmed);
    if (road == Road::AGAIN) continue;
    if (road == Road::NAMED) road = open_views_unit(output, name, confirmed);
    if (road == Road::AGAIN) {
      CMDSTA.step = STEP_NAME;
      continue;
    }
    if (road == Road::END) {
      CMDSTA.key_status = 0;
      return;
    }
    if (output)
      write_views();
    else
      read_views();
    CMDSTA.key_status = 1;
    return;
  }
}
