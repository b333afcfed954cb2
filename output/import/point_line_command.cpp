// The Point Line 2D input command (link 88): the index file and its parts
// read into the current drawing, each part on a level of its own. The whole
// drawing is read before anything is made, so that a damaged index or part
// leaves the drawing as it was.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/block_adcom.h"
#include "engine/store/drawing_words.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/output_option_dialogs.h"
#include "output/import/name_to_read.h"
#include "output/import/point_line_reader.h"
#include "output/output_links.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"

namespace {

constexpr std::int32_t STEP_ASK = 1;
constexpr std::int32_t STEP_FITTED = 3;  // re-entered after the views' fit
constexpr std::int32_t STEP_PICKED = 5;
constexpr std::int32_t POINT_LINE_FILE_KIND = 107;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_POINT_LINE_FILES = 49;
constexpr std::string_view TITLE = "Point Line 2D File Input";

bool exists(const std::string& name) { return check_file_access(name, ACCESS_EXISTS) == 0; }

// A keyed or picked name with ".drw"; nothing after the too-long message.
std::optional<std::string> checked_name(std::string_view typed) {
  std::optional<std::string> name = output_file_name(typed, ".drw");
  if (!name) show_message_and_wait("ERROR - Invalid Character Range");
  return name;
}

// The index file's name as typed or picked; nothing when the command is to end.
std::optional<std::string> typed_index_name() {
  return ask_typed_name(
      {TITLE, "Key In File Name", POINT_LINE_FILE_KIND, LIST_POINT_LINE_FILES, CMDSTA.step, STEP_ASK, STEP_PICKED},
      checked_name);
}

std::optional<std::string> file_bytes(const std::string& name) {
  if (!exists(name)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::array<std::int32_t, 3> rgb_of(std::int32_t word) { return {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF}; }

// The engine's colours and text modals as the reader takes them.
PointLineSetting current_setting() {
  PointLineSetting s;
  static constexpr std::int32_t LOW_SLOTS[7] = {1, 7, 4, 3, 2, 6, 5};
  for (std::size_t k = 0; k < 7; ++k) s.palette[k] = rgb_of(SYSMOD.palette_low[LOW_SLOTS[k]]);
  for (std::size_t k = 0; k < 8; ++k) s.palette[7 + k] = rgb_of(SYSMOD.palette_high[k]);
  s.pi = CMDSTA.pi;
  s.deg_to_rad = CMDSTA.deg_to_rad;
  s.char_delta = CMDSTA.char_ratios[0];
  s.char_aspect = CMDSTA.char_ratios[1];
  s.char_down_space = CMDSTA.char_ratios[2];
  return s;
}

// The read drawing made: its level names and entities, the modals put back.
void make_drawing(const PointLineDrawing& d) {
  const float size = CMDSTA.char_size, delta = CMDSTA.char_ratios[0], aspect = CMDSTA.char_ratios[1];
  const std::int32_t pen = ADCOM.current_pen, level = ADCOM.current_level, colour = SYSMOD.colour;
  SYSMOD.weight = 0;
  MACSTA.bulk_create = 1;
  const std::size_t levels = std::min(d.parts.size(), static_cast<std::size_t>(LEVEL_COUNT));
  for (std::size_t i = 0; i < levels; ++i) {
    LevelNameRow& row = drawing_words.level_name_table[i];
    const std::string& name = d.parts[i].level_name;
    const std::size_t n = std::min(name.size(), sizeof row.text);
    std::fill(std::begin(row.text), std::end(row.text), ' ');
    std::copy_n(name.data(), n, row.text);
    row.count = static_cast<std::int32_t>(n);
  }
  for (const PointLineEntity& e : d.entities) {
    if (e.entity.level >= LEVEL_COUNT) continue;
    SYSMOD.colour = e.colour;
    store_imported_entity(e.entity);
  }
  MACSTA.bulk_create = 0;
  CMDSTA.char_size = size;
  CMDSTA.char_ratios[0] = delta;
  CMDSTA.char_ratios[1] = aspect;
  ADCOM.current_pen = pen;
  ADCOM.current_level = level;
  SYSMOD.colour = colour;
}

void leave() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_ASK;
}

}  // namespace

void read_point_line_file() {
  if (CMDSTA.step == STEP_FITTED) return leave();
  if (CMDSTA.step != STEP_PICKED) CMDSTA.step = STEP_ASK;
  for (;;) {
    const std::optional<std::string> name =
        name_to_read(1024, get_chosen_output_path, choose_point_line_file, typed_index_name);
    if (!name) return leave();
    const std::optional<std::string> index = file_bytes(*name);
    if (!index) {
      show_message_and_wait("File Cannot Be Opened");
      if (CMDSTA.key_status > 0 && ICNTL.dialog_mode != 1 && ICNTL.file_choosers == 0) continue;
      return leave();
    }
    show_message("Reading PL Drawing File");
    // Part files lie beside the index; the reader refuses names that would
    // lead out of its folder.
    const std::filesystem::path folder = std::filesystem::path(*name).parent_path();
    const PointLineDrawing d = read_point_line_drawing(
        *index, [&folder](const std::string& part) { return file_bytes((folder / part).string()); }, current_setting());
    if (!d.message.empty()) {
      show_message_and_wait(d.message);
      if (!d.detail.empty()) show_message_and_wait(d.detail);
      return leave();
    }
    const std::int32_t before = entities_made_so_far();
    make_drawing(d);
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.step = STEP_FITTED;
    fit_views_after_import();
    report_import("Point Line", before);
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
    return leave();
  }
}
