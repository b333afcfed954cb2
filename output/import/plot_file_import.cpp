// Read Plot File (link 114 item 10, and link 138 item 9): asks for a plot
// file, reads it and stores its runs of draws as lines and 2-D strings and
// its polygon fills as solid crosshatching; then fits the views.
//
// Sections: storing runs; reading the records; the name; the command.
#include "output/import/plot_file_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/block_adcom.h"
#include "engine/store/entity_create.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/print_plot_dialogs.h"
#include "output/import/name_to_read.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"
#include "output/plot_file.h"

namespace {

constexpr std::int32_t LINE_SUBTYPE = 1;
constexpr std::int32_t STRING_SUBTYPE = 2;
constexpr std::int32_t BOUNDARY_SUBTYPE = 0;
constexpr std::int32_t SOLID_HATCH_SUBTYPE = 8;
constexpr std::int32_t PENS = 16;
constexpr std::int32_t RASTER_WEIGHTS = 8;

// ---- Storing runs ----

// The run being gathered and the boundaries of the polygon being read.
struct ImportRun {
  std::vector<float> points;  // x, y pairs in view coordinates
  bool in_polygon = false;
};

std::int32_t point_count(const ImportRun& run) { return static_cast<std::int32_t>(run.points.size() / 2); }

std::int32_t store(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                   const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

// The boundary list in IBCOM: word 1 the count, then the ids.
std::int32_t& boundary_count() { return IBCOM.words[0]; }

void store_crosshatch() {
  const std::int32_t m = std::clamp(boundary_count(), 0, PLOT_HATCH_BOUNDARIES_MOST);
  boundary_count() = 0;
  // A polygon without a boundary has nothing to fill.
  if (m == 0) return;
  std::vector<std::int32_t> ints(IBCOM.words, IBCOM.words + 1 + m);
  ints[0] = m;
  store(TYPE_CROSSHATCH, SOLID_HATCH_SUBTYPE, ints,
        {0.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f, -1000000.0f, -1000000.0f});
}

void store_boundary(const ImportRun& run) {
  const std::int32_t n = point_count(run);
  std::vector<float> reals{0.0f};
  reals.insert(reals.end(), run.points.begin(), run.points.end());
  const std::int32_t id = store(TYPE_POINT_RECORD, BOUNDARY_SUBTYPE, {1, n, -1}, reals);
  // A polygon of more boundaries than one crosshatch holds goes on in another.
  if (boundary_count() >= PLOT_HATCH_BOUNDARIES_MOST) store_crosshatch();
  IBCOM.words[++boundary_count()] = id;
}

void store_line(const ImportRun& run) {
  float a[3] = {run.points[0], run.points[1], 0.0f};
  float b[3] = {run.points[2], run.points[3], 0.0f};
  if (VIEWST.current_view != VIEWST.model_view) {
    const float va[3] = {a[0], a[1], a[2]}, vb[3] = {b[0], b[1], b[2]};
    map05(va, a);
    map05(vb, b);
  }
  store(TYPE_LINE, LINE_SUBTYPE, {}, {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]});
}

void store_string(const ImportRun& run) {
  const std::int32_t n = point_count(run);
  std::vector<float> reals{1.0f, static_cast<float>(n), 0.0f};
  reals.insert(reals.end(), run.points.begin(), run.points.end());
  store(TYPE_2D_STRING, STRING_SUBTYPE, {n}, reals);
}

// The points gathered so far: a boundary inside a polygon, else a line or a
// 2-D string; a lone point makes nothing.
void flush(ImportRun& run) {
  const std::int32_t n = point_count(run);
  if (run.in_polygon) {
    if (n >= 1) store_boundary(run);
  } else if (n == 2) {
    store_line(run);
  } else if (n >= 3) {
    store_string(run);
  }
  run.points.clear();
}

void add_point(ImportRun& run, float x, float y) {
  // A point the file cannot place is left out rather than stored.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  run.points.push_back(x);
  run.points.push_back(y);
  if (point_count(run) < PLOT_RUN_POINTS_MOST) return;
  // A full run is stored now; the next one starts at its last point, so the
  // segment between the two is kept.
  flush(run);
  run.points = {x, y};
}

// The attribute records; false for a code that is none. Values out of range
// leave the attribute as it was.
bool take_attribute(const PlotRecord& r) {
  const std::int32_t code = r.code;
  if (code == PLOT_COLOUR) {
    if (r.y >= 0.0f && r.y < static_cast<float>(COLOUR_COUNT)) SYSMOD.colour = static_cast<std::int32_t>(r.y);
    return true;
  }
  if (code == PLOT_WEIGHT) {
    if (r.x >= 0.0f && r.x < static_cast<float>(RASTER_WEIGHTS)) SYSMOD.weight = static_cast<std::int32_t>(r.x);
    return true;
  }
  std::int32_t pen = -1;
  if (code >= PLOT_PEN_BASE) {
    pen = code - PLOT_PEN_BASE;
  } else if (code >= 10 && code <= 499) {
    pen = code / 10 - 1;
  } else {
    return false;
  }
  if (pen >= 0 && pen < PENS) ADCOM.current_pen = pen;
  return true;
}

}  // namespace

// ---- Reading the records ----

std::string_view plot_import_progress_text(std::int32_t percent, char (&text)[21]) {
  const std::string_view base = "    Percent Complete";
  std::copy(base.begin(), base.end(), text);
  const std::string digits = std::to_string(std::clamp(percent, 0, 999));
  std::copy(digits.begin(), digits.end(), text);
  return std::string_view(text, base.size());
}

void read_plot_records_into_drawing(std::int64_t records, const std::function<void(std::int32_t)>& progress) {
  rewind_plot_file();
  boundary_count() = 0;
  ImportRun run;
  std::int64_t read = 0;
  std::int32_t next_percent = 20;
  const std::int64_t whole = std::max<std::int64_t>(records, 1);
  for (;;) {
    PlotRecord r{};
    std::int32_t status = 1;
    read_plot_record(r, status);
    if (status != 0) break;
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      break;
    }
    ++read;
    while (next_percent <= 100 && read * 100 >= whole * next_percent) {
      if (progress) progress(next_percent);
      next_percent += 20;
    }
    const std::int32_t code = r.code;
    if (code == PLOT_END) break;
    if (code < 0) continue;
    if (code == PLOT_MOVE || code >= 10) {
      flush(run);
      if (run.in_polygon && (code == PLOT_POLYGON_RING_END || code == PLOT_POLYGON_FILL)) {
        if (code == PLOT_POLYGON_FILL) {
          store_crosshatch();
          run.in_polygon = false;
        }
        continue;
      }
    }
    if (code == PLOT_POLYGON_START) {
      run.in_polygon = true;
      continue;
    }
    if (take_attribute(r)) continue;
    add_point(run, r.x, r.y);
  }
  flush(run);
  // A polygon the file left open still fills what it gathered.
  if (run.in_polygon) store_crosshatch();
}

// ---- The name ----

namespace {

constexpr std::int32_t STEP_FINISH = 3;
constexpr std::int32_t PLOT_FILE_TO_READ = 11;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_PLOT_FILES_TO_READ = 2;

// A keyed or picked name checked: the name with ".plt", or nothing after the
// too-long message.
std::optional<std::string> checked_name(std::string_view typed) {
  std::optional<std::string> name = output_file_name(typed, ".plt");
  if (!name) show_message_and_wait("ERROR - Invalid Character Range");
  return name;
}

// The typed name to read: nothing when the command is to leave. The step
// stays the picked one while the name is asked again after a listing.
std::optional<std::string> typed_name() {
  return ask_typed_name({"Plot File Input", "Key In Plot File Name", PLOT_FILE_TO_READ, LIST_PLOT_FILES_TO_READ,
                         read_step_word(), READ_STEP_ASK, READ_STEP_PICKED, true},
                        checked_name);
}

// Opens the file: the number of its whole records, or nothing after a message.
std::optional<std::int64_t> open_plot_to_read(const std::string& name) {
  const bool exists = check_file_access(name, ACCESS_EXISTS) == 0;
  const std::int64_t records = exists ? std::max<std::int32_t>(get_file_size(name), 0) / 12 : 99999999;
  std::int32_t status = 1;
  // A missing file would be made by the open: it cannot be read anyway.
  if (exists) openplt(name, status);
  if (status != 0) {
    show_message_and_wait("File Cannot Be Opened");
    return std::nullopt;
  }
  PlotRecord first{};
  read_plot_record(first, status);
  if (status != 0) {
    std::int32_t closed = 0;
    closeplt(closed);
    show_message_and_wait("File Cannot Be Read");
    return std::nullopt;
  }
  return records;
}

void read_and_finish(std::int64_t records) {
  const std::int32_t pen = ADCOM.current_pen, colour = SYSMOD.colour, weight = SYSMOD.weight;
  ADCOM.current_pen = SYSMOD.colour = SYSMOD.weight = 0;
  show_message("Reading Plot File");
  ig08(CLEAR_QUESTION_COLUMN);
  MACSTA.bulk_create = 1;
  const std::int32_t before = entities_made_so_far();
  read_plot_records_into_drawing(records, [](std::int32_t percent) {
    char text[21];
    Prompt36 record(plot_import_progress_text(percent, text));
    ig01(QUESTION_AREA, record);
  });
  ig08(CLEAR_MESSAGE_LINE);
  ADCOM.current_pen = pen;
  SYSMOD.colour = colour;
  SYSMOD.weight = weight;
  MACSTA.bulk_create = 0;
  std::int32_t status = 0;
  closeplt(status);
  CMDSTA.menu_group = 10;
  read_step_word() = READ_STEP_LEAVE;
  fit_views_after_import();
  report_import("Plot", before);
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

}  // namespace

// ---- The command ----

void import_plot_file() {
  for (;;) {
    std::optional<std::string> name;
    const std::int32_t step = read_step_word();
    if (step == READ_STEP_LEAVE || step == STEP_FINISH) {
      // Nothing further: the read has ended (a re-entry after the redraw).
      leave_read_command();
      return;
    }
    if (step == READ_STEP_PICKED) {
      const auto n =
          static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
      name = checked_name(std::string_view(CONWRK.name_field, n));
      SYSMOD.list_kind = -PLOT_FILE_TO_READ;
      if (!name) {
        read_step_word() = READ_STEP_ASK;
        continue;
      }
    } else {
      name = name_to_read(256, get_chosen_plot_file_path, choose_plot_file_to_read, typed_name);
    }
    if (!name) {
      leave_read_command();
      return;
    }
    const std::optional<std::int64_t> records = open_plot_to_read(*name);
    if (records) read_and_finish(*records);
    if (CMDSTA.key_status <= 0 || ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0) {
      leave_read_command();
      return;
    }
    read_step_word() = READ_STEP_ASK;
  }
}
