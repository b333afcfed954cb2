// ASCII STL import: the lines of a file read into facets (StlReader), the
// facets stored as facet entities, and the command's file name.
//
// Sections: the reader; storing the facets; the file name; the command.
#include "exchange/other/stl/stl_import.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/small_routines.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_repaint.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

namespace {

constexpr int STL_UNIT = 8;
constexpr std::int32_t FACET_LINES = 4;  // the loop line and three vertices follow "facet normal"

// What a character is to the list-directed split.
enum ListChar : unsigned char { PART_OF_VALUE, BLANK, COMMA, SLASH, SPLIT_ONLY };
constexpr std::array<ListChar, 256> LIST_CHARS = [] {
  std::array<ListChar, 256> classes{};
  classes[' '] = classes['\t'] = BLANK;
  classes[','] = COMMA;
  classes['/'] = SLASH;
  classes['\''] = classes['"'] = classes['*'] = SPLIT_ONLY;
  return classes;
}();
ListChar list_char(char c) { return LIST_CHARS[static_cast<unsigned char>(c)]; }

// The values a list-directed split gives a line, up to `most` of them,
// found in place: each ends at a blank, a tab, a comma or a slash; a comma
// with no value since the last one gives an empty value; a slash ends the
// list. False when a quote or a repeat count ('*') stands among them, which
// only the split itself reads.
bool plain_values(std::string_view line, std::size_t most, std::string_view* values, std::size_t& n) {
  n = 0;
  bool value_pending = false;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (n < most) {
    while (p < end && list_char(*p) == BLANK) ++p;
    if (p >= end || *p == '/') break;
    if (*p == ',') {
      if (!value_pending) values[n++] = std::string_view();
      value_pending = false;
      ++p;
      continue;
    }
    const char* const start = p;
    ListChar c = PART_OF_VALUE;
    while (p < end && (c = list_char(*p)) == PART_OF_VALUE) ++p;
    if (p < end && c == SPLIT_ONLY) return false;
    values[n++] = std::string_view(start, static_cast<std::size_t>(p - start));
    value_pending = true;
  }
  return true;
}

// The three numbers after the first `words` values of a free-format line
// as the list-directed split gives them; false when the line has fewer or
// one does not convert. No allocation unless the line holds a quote or a
// repeat count.
bool numbers_after(std::string_view line, std::size_t words, float* out) {
  constexpr std::size_t MOST_WORDS = 2;
  if (words > MOST_WORDS) return false;  // no caller asks for more
  std::string_view texts[MOST_WORDS + 3];
  std::size_t n = 0;
  std::vector<std::string> split;
  const bool plain = plain_values(line, words + 3, texts, n);
  if (!plain) {
    split = units::split_list_directed(line);
    for (n = 0; n < words + 3 && n < split.size(); ++n) texts[n] = split[n];
  }
  if (n < words + 3) return false;
  for (std::size_t k = 0; k < 3; ++k) {
    float v = 0.0f;
    const std::string_view text = texts[words + k];
    // A value found in place holds no blank; a quoted one of the split may.
    const int status = plain ? units::read_real_word(text, v) : units::read_real_field(text, 0, v);
    if (text.empty() || status != 0 || !std::isfinite(v)) return false;
    out[k] = v;
  }
  return true;
}

}  // namespace

// ---- The reader ----

bool StlReader::take(std::string_view record) {
  if (!refused_.empty()) return false;
  ++lines_;
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);  // a CR LF line end
  std::string_view line = record.substr(0, std::min(record.size(), STL_LINE_COLUMNS));
  line = line.substr(0, line.find_last_not_of(' ') + 1);
  if (pending_ == FACET_LINES) {
    --pending_;  // the outer-loop line
    return true;
  }
  if (pending_ > 0) {
    if (!numbers_after(line, 1, facet_.data() + 3 * (FACET_LINES - pending_))) {
      refused_ = "Bad Vertex, STL Line " + std::to_string(lines_);
      return false;
    }
    if (--pending_ == 0) facets_.push_back(facet_);
    return true;
  }
  if (line.find("facet normal") == std::string_view::npos) return true;
  if (!numbers_after(line, 2, facet_.data())) {
    refused_ = "Bad Normal, STL Line " + std::to_string(lines_);
    return false;
  }
  pending_ = FACET_LINES;
  return true;
}

std::optional<std::vector<StlFacet>> StlReader::finish(std::string& message) {
  if (refused_.empty() && pending_ > 0) refused_ = "STL File Ends Inside A Facet";
  if (refused_.empty() && facets_.empty()) refused_ = "No ASCII STL Facets In File";
  message = refused_;
  if (!refused_.empty()) return std::nullopt;
  return std::move(facets_);
}

// ---- Storing the facets ----

namespace {

void show_question(std::string_view text) {
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

}  // namespace

bool read_stl_file_into_drawing(const std::string& name) {
  units::OpenSpec spec;
  spec.file = name;
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(STL_UNIT, spec) != 0) return false;
  std::int32_t count = 0;
  count_text_file_lines(name, count);
  const std::int64_t whole = count > 0 ? count : 99999999;
  show_message("Reading STL File");
  show_question("");
  StlReader reader;
  std::int32_t next_percent = 5;
  std::string line;
  while (units::read_text(STL_UNIT, line) == 0) {
    const bool taken = reader.take(line);
    for (; next_percent <= 100 && reader.lines() * 100 >= whole * next_percent; next_percent += 5)
      show_question(walk_progress_text(next_percent));
    if (!taken) break;
  }
  (void)units::close_unit(STL_UNIT);
  std::string message;
  const std::optional<std::vector<StlFacet>> facets = reader.finish(message);
  ig08(CLEAR_MESSAGE_LINE);
  if (!facets) {
    show_message_and_wait(message);
    return true;
  }
  const std::int32_t before = entities_made_so_far();
  MACSTA.journal_suspend = 1;
  for (const StlFacet& f : *facets) {
    std::int32_t id = 0, status = 0;
    eu11(STL_FACET_TYPE, STL_FACET_SUBTYPE, 0, nullptr, static_cast<std::int32_t>(f.size()), f.data(), id, status);
  }
  MACSTA.journal_suspend = 0;
  fit_views_after_import();
  report_import("STL", before);
  return true;
}

// ---- The file name ----

std::optional<std::string> stl_file_name(std::string_view typed) { return output_file_name(typed, ".stl"); }

namespace {

enum SubStep : std::int32_t {
  SUB_NAME = 1,
  SUB_FITTED = 3,  // the redraw after the fit comes back here
  SUB_PICKED = 5,
};

constexpr std::int32_t STL_LISTING = 50;  // list_files_of_kind: STL files
constexpr std::int32_t STL_FILE_PROMPT = 109;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t NAME_FIELD = 256;

// A keyed or picked name: the file's name, or nothing after the too-long
// message when the command is to end; `again` when an ending key asks again.
std::optional<std::string> keyed_name(std::string_view typed, bool& again) {
  again = false;
  std::optional<std::string> name = stl_file_name(typed);
  if (name) return name;
  show_message_and_wait("ERROR - Invalid Character Range");
  again = CMDSTA.key_status > 0;
  return std::nullopt;
}

// The name in dialog mode: the path the frame's Import chose, taken once;
// without one (or with a file of another kind) the chooser asks.
std::optional<std::string> dialog_name() {
  std::array<char, NAME_FIELD> buffer;
  const std::int32_t n = get_chosen_output_path(buffer);
  std::string path(buffer.data(), static_cast<std::size_t>(std::max(n, 0)));
  if (ends_in_extension(path, ".stl")) {
    chosen_file_path.clear();
    return path;
  }
  if (!choose_stl_input_file(path)) return std::nullopt;
  return path;
}

std::optional<std::string> ask_name() {
  if (ICNTL.dialog_mode == 1) return dialog_name();
  if (ICNTL.file_choosers != 0) {
    std::string path;
    if (!choose_stl_input_file(path)) return std::nullopt;
    path.erase(path.find_last_not_of(' ') + 1);
    return path;
  }
  for (;;) {
    CMDSTA.drafting_kind = SUB_NAME;
    show_message("STL File Input");
    const std::string typed = ask_keyed_file_name(STL_FILE_PROMPT, STL_LISTING);
    if (typed.empty()) return std::nullopt;
    bool again = false;
    std::optional<std::string> name = keyed_name(typed, again);
    if (name || !again) return name;
  }
}

std::optional<std::string> picked_name(bool& again) { return keyed_name(picked_file_name(STL_FILE_PROMPT), again); }

}  // namespace

// ---- The command ----

void import_stl_file() {
  if (CMDSTA.drafting_kind == SUB_FITTED) {
    CMDSTA.drafting_kind = SUB_NAME;
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  bool picked = CMDSTA.drafting_kind == SUB_PICKED;
  for (;;) {
    bool again = false;
    std::optional<std::string> name = picked ? picked_name(again) : ask_name();
    picked = false;
    if (!name) {
      if (again) continue;
      break;
    }
    // A missing file is told and ends; one that exists but cannot be opened
    // lets an ending key ask for the name again.
    if (!units::inquire_file(*name).exists) {
      show_message_and_wait("File Cannot Be Opened");
      break;
    }
    if (read_stl_file_into_drawing(*name)) {
      // The fitted views drawn: the redraw comes back at the fitted step.
      CMDSTA.drafting_kind = SUB_FITTED;
      if (CMDSTA.display_mode == 9) repntd();
      repnt();
      break;
    }
    show_message_and_wait("File Cannot Be Opened");
    if (CMDSTA.key_status <= 0 || ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0) break;
  }
  CMDSTA.drafting_kind = SUB_NAME;
  ig08(CLEAR_MESSAGE_LINE);
}
