// Contours: the start indicated, the freehand trace that the input layer
// records on the trace unit while the trace echo is on, and the strings the
// recorded path is kept as.
//
// Sections: thinning and splitting; the trace unit; the step machine.
#include "engine/construct/contours.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

// ---- Thinning and splitting

void remove_collinear_points(float* xy, std::int32_t& words, std::int32_t first) {
  if (first < 0 || words - first < 6) return;
  const std::int32_t n = (words - first) / 2;
  float* p = xy + first;
  // kept: the points kept so far (the last of them is A); b: the candidate.
  std::int32_t kept = 1;
  for (std::int32_t b = 1; b + 1 < n; ++b) {
    const double ax = p[2 * (kept - 1)], ay = p[2 * (kept - 1) + 1];
    const double bx = p[2 * b], by = p[2 * b + 1];
    const double cx = p[2 * (b + 1)], cy = p[2 * (b + 1) + 1];
    const double dx = cx - ax, dy = cy - ay;
    const double ac2 = dx * dx + dy * dy;
    double fx = ax, fy = ay;
    if (ac2 > 0) {
      const double t = ((bx - ax) * dx + (by - ay) * dy) / ac2;
      fx = ax + t * dx;
      fy = ay + t * dy;
    }
    const double bf2 = (bx - fx) * (bx - fx) + (by - fy) * (by - fy);
    if (bf2 > 1e-6 * ac2) {
      p[2 * kept] = p[2 * b];
      p[2 * kept + 1] = p[2 * b + 1];
      ++kept;
    }
  }
  p[2 * kept] = p[2 * (n - 1)];
  p[2 * kept + 1] = p[2 * (n - 1) + 1];
  ++kept;
  words = first + 2 * kept;
}

std::vector<std::vector<float>> split_into_strings(const std::vector<float>& xy) {
  std::vector<std::vector<float>> out;
  const std::size_t n = xy.size() / 2;
  if (n == 0) return out;
  std::vector<float> piece;
  for (std::size_t k = 0; k < n; ++k) {
    piece.push_back(xy[2 * k]);
    piece.push_back(xy[2 * k + 1]);
    if (piece.size() == 2 * static_cast<std::size_t>(STRING_MOST_POINTS)) {
      out.push_back(piece);
      piece.assign(piece.end() - 2, piece.end());
    }
  }
  out.push_back(piece);
  return out;
}

std::vector<std::vector<float>> contour_strings(std::vector<float> xy, bool closed) {
  xy.resize(xy.size() / 2 * 2);
  std::vector<std::vector<float>> pieces = split_into_strings(xy);
  if (closed && !pieces.empty() && pieces.back().size() < 2 * static_cast<std::size_t>(STRING_MOST_POINTS)) {
    pieces.back().push_back(xy[0]);
    pieces.back().push_back(xy[1]);
  }
  std::vector<std::vector<float>> out;
  for (std::vector<float>& piece : pieces) {
    if (piece.size() < 4) continue;
    auto words = static_cast<std::int32_t>(piece.size());
    remove_collinear_points(piece.data(), words, 0);
    piece.resize(static_cast<std::size_t>(words));
    // A start and an end at one spot are no trace.
    if (piece.size() == 4 && piece[0] == piece[2] && piece[1] == piece[3]) continue;
    out.push_back(std::move(piece));
  }
  return out;
}

std::vector<float> point_string_reals(const std::vector<float>& xy, float depth, bool extent_box) {
  const auto n = static_cast<float>(xy.size() / 2);
  std::vector<float> reals = {1.0f, n, depth};
  reals.insert(reals.end(), xy.begin(), xy.begin() + static_cast<std::ptrdiff_t>(xy.size() / 2 * 2));
  if (extent_box) reals.insert(reals.end(), {1e11f, 1e11f, -1e11f, -1e11f});
  return reals;
}

std::int32_t store_point_string(const std::vector<float>& xy, float depth, bool extent_box, std::int32_t subtype) {
  auto n = static_cast<std::int32_t>(xy.size() / 2);
  if (n < 1) return 0;
  if (subtype == 0) subtype = xy[0] == xy[2 * n - 2] && xy[1] == xy[2 * n - 1] ? 1 : 2;
  const std::vector<float> reals = point_string_reals(xy, depth, extent_box);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_2D_STRING, subtype, 1, &n, static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
  return id;
}

namespace {

// ---- The trace unit

enum ContourStep : std::int32_t { STEP_OPEN = 1, STEP_START = 2, STEP_TRACE = 3, STEP_STORE = 4, STEP_ERROR_END = 5 };

struct ContourWords {
  std::string file;  // the scratch file behind the trace unit
  bool closed = false;  // the done key ended the trace
};
ContourWords contour;

// Opens the trace unit on its scratch file, emptied.
bool open_trace_unit() {
  (void)units::close_unit(TRACE_UNIT, true);
  if (contour.file.empty()) {
    std::array<char, 512> name{};
    std::int32_t length = 0;
    make_temp_file_name(name, length);
    contour.file.assign(name.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, 512)));
  }
  if (contour.file.empty()) return false;
  units::OpenSpec spec;
  spec.file = contour.file;
  spec.status = units::Status::Replace;
  return units::open_unit(TRACE_UNIT, spec) == 0;
}

void close_trace_unit() {
  (void)units::close_unit(TRACE_UNIT, true);
  contour.file.clear();
}

// The recorded points, from the start of the unit.
std::vector<float> read_trace() {
  std::vector<float> xy;
  if (units::rewind_unit(TRACE_UNIT) != 0) return xy;
  std::string record;
  while (units::read_text(TRACE_UNIT, record) == 0) {
    float x = 0, y = 0;
    if (!read_trace_record(record, x, y)) break;
    xy.push_back(x);
    xy.push_back(y);
  }
  return xy;
}

// Moves the unit past its records, so that recording goes on after them.
void seek_trace_end() {
  if (units::rewind_unit(TRACE_UNIT) != 0) return;
  std::string record;
  while (units::read_text(TRACE_UNIT, record) == 0) {
  }
  // Past the end: one step back lets the next write add a record.
  (void)units::backspace_unit(TRACE_UNIT);
}

void end_contours() {
  SYSMOD.menu_mode = ECHO_NONE;
  ig08(CLEAR_MESSAGE_LINE);
  close_trace_unit();
  CMDSTA.step = STEP_OPEN;
}

// ---- The steps

// Returns false when the command ends.
bool ask_start() {
  if (work_plane_seen_edge_on()) refuse_position(STEP_ERROR_END);
  show_command_title("Contours");
  CMDSTA.input_kind = 1;
  Prompt36 question("Indicate Start");
  ig07(question);
  CMDSTA.input_kind = 0;
  if (CMDSTA.key_status >= 0) {
    end_contours();
    return false;
  }
  float p[3];
  map17(CMDSTA.cursor_pixel, p);
  contour.closed = false;
  if (!units::is_open(TRACE_UNIT) && !open_trace_unit()) {
    end_contours();
    return false;
  }
  if (units::write_text(TRACE_UNIT, trace_record_text(p[0], p[1])) != 0) {
    end_contours();
    return false;
  }
  anchor_echo_at_pixel(CMDSTA.cursor_pixel);
  CMDSTA.step = STEP_TRACE;
  return true;
}

void ask_trace() {
  seek_trace_end();
  SYSMOD.menu_mode = ECHO_TRACE;
  Prompt36 question("Trace, Then Indicate End");
  ig07(question);
  SYSMOD.menu_mode = ECHO_NONE;
  if (CMDSTA.key_status == 0) {
    // Back: the trace is thrown away and a new contour starts.
    return_to_top_menu(2);
    (void)open_trace_unit();
    CMDSTA.step = STEP_START;
    return;
  }
  contour.closed = CMDSTA.key_status > 0;
  CMDSTA.step = STEP_STORE;
}

// Stores the recorded trace as strings in the work view and draws them;
// the command comes back for the next contour.
void store_trace() {
  const std::vector<std::vector<float>> strings = contour_strings(read_trace(), contour.closed);
  contour.closed = false;
  (void)open_trace_unit();
  CMDSTA.step = STEP_START;
  if (strings.empty()) return;
  std::int32_t listed = 0, id = 0;
  {
    const CurrentViewAs in_work_view(VIEWST.work_view);
    for (const std::vector<float>& xy : strings) {
      id = store_point_string(xy, CMDSTA.work_depth, true, 2);
      if (id > 0 && listed < DISPLAY_ID_LIST_SIZE) display_id_list[listed++] = id;
    }
  }
  ENTHDR.adcom_last_entity = id;
  if (listed == 0) return;
  std::int32_t shown = -listed;
  eg08(shown);
}

}  // namespace

void trace_contour() {
  for (;;) {
    switch (CMDSTA.step) {
      case STEP_START:
        if (!ask_start()) return;
        break;
      case STEP_TRACE: ask_trace(); break;
      case STEP_STORE: store_trace(); break;
      case STEP_ERROR_END: end_contours(); return;
      default:
        if (!open_trace_unit()) {
          end_contours();
          return;
        }
        CMDSTA.step = STEP_START;
        break;
    }
  }
}
