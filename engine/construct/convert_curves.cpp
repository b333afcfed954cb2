// Convert Curves: strings into lines (and arcs), a line-arc string without
// arcs into a 2-D string, and a chain of curves into 2-D strings of points.
// Every new piece takes the attributes of the entity it came from.
//
// Sections: reading strings; the conversions; the step machine.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/construct/attributes_as.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/contours.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"

namespace {

enum ConvertStep : std::int32_t {
  STEP_MENU = 1,
  STEP_POINT_SET_TAKE = 2,
  STEP_POINT_SET_PICK = 3,
  STEP_ARC_STRING_TAKE = 4,
  STEP_ARC_STRING_PICK = 5,
  STEP_TO_STRING_TAKE = 6,
  STEP_TO_STRING_PICK = 7,
  STEP_POINT_SET_OK = 8,
  STEP_ARC_STRING_OK = 9,
  STEP_TO_STRING_OK = 10,
  STEP_CURVES_TAKE = 11,
  STEP_CHAINED = 12,
  STEP_CURVES_PICK = 13,
  STEP_TOLERANCES = 15,
  STEP_OUTOL_SIDE = 16,
};

constexpr std::int32_t HELP_MENU = 46333952;
constexpr std::int32_t HELP_POINT_SETS = 46334976;
constexpr std::int32_t HELP_ARC_STRINGS = 46336000;
constexpr std::int32_t HELP_TO_STRING = 46337024;
constexpr std::int32_t ASK_STRING = 350;
constexpr std::int32_t ASK_CURVES = 351;
constexpr std::int32_t ASK_TOLERANCES = 352;
// The most curves one chain of conversion 4 takes: what the chain list holds.
constexpr std::int32_t MOST_CHAINED = HATCH_MAX_PIECES;
// The picked curves are listed after this entry of the id list.
constexpr std::int32_t CURVE_LIST = 10;

using Point3 = std::array<float, 3>;

// ---- Reading strings

// The new pieces take the attributes of the source entity in ENTHDR.
struct SourceAttributes {
  SourceAttributes() : as(ENTHDR.pen, ENTHDR.level, ENTHDR.weight, ENTHDR.colour, ENTHDR.field_26_31) {}
  AttributesOf as;
};

// A 2-D string's points in its own view at its depth.
std::vector<Point3> string_2d_points() {
  std::vector<Point3> out;
  const std::int32_t n = string2d_stored_point_count();
  const float z = entity_real(STRING2D_DEPTH);
  for (std::int32_t k = 0; k < n; ++k)
    out.push_back({entity_real(STRING2D_POINTS + 2 * k), entity_real(STRING2D_POINTS + 2 * k + 1), z});
  return out;
}

// A 3-D string's points in model coordinates, record after record.
std::vector<Point3> string_3d_points(std::int32_t id) { return string3d_points(id); }

// The runs of a line-arc string: a line run of c segments holds c + 1
// points, an arc run of k arcs k records of 5 words (degrees, centre,
// radius); the depth is real word 0.
struct StringRun {
  bool arc = false;
  std::vector<float> words;
};
std::vector<StringRun> line_arc_runs() {
  std::vector<StringRun> runs;
  const std::int32_t r = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  std::int32_t at = 1;
  for (std::int32_t k = 1; k <= r; ++k) {
    const std::int32_t c = entity_int(k);
    StringRun run;
    run.arc = c < 0;
    const std::int32_t words = run.arc ? -5 * std::max(c, -ENTHDR.real_count) : 2 * (c + 1);
    if (at + words > ENTHDR.real_count) break;  // a count beyond the data ends the runs
    for (std::int32_t w = 0; w < words; ++w) run.words.push_back(entity_real(at + w));
    at += words;
    runs.push_back(std::move(run));
  }
  return runs;
}

std::int32_t listed_count = 0;

// Lists a new piece for the display after the conversion.
void list_new(std::int32_t id) {
  if (id > 0 && listed_count < DISPLAY_ID_LIST_SIZE) display_id_list[listed_count++] = id;
  if (id > 0) ENTHDR.adcom_last_entity = id;
}

// A line between two points of the view `view` (at their depths), stored in
// model coordinates.
void store_line_in_view(std::int32_t view, const Point3& a, const Point3& b) {
  float line[8] = {0.0f, 1.0f};
  {
    const CurrentViewAs in_view(view);
    map05(a.data(), line + 2);
    map05(b.data(), line + 5);
  }
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
  list_new(id);
}

void store_model_line(const Point3& a, const Point3& b) {
  float line[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
  list_new(id);
}

// Draws the new pieces (minus their count), or the whole screen again when
// there are more than the list holds; CMDSTA.step is where the command goes on.
void show_new_pieces() {
  ig08(CLEAR_MESSAGE_LINE);
  std::int32_t shown = -listed_count;
  if (listed_count >= DISPLAY_ID_LIST_SIZE) repnt();
  if (shown < 0) eg08(shown);
}

// ---- The conversions

// "Lines From 2-D And 3-D Point Sets".
void lines_from_point_set(std::int32_t id) {
  eg07(id, 0);
  eu04(id);
  listed_count = 0;
  const std::int32_t type = ENTHDR.entity_type, view = ENTHDR.view;
  {
    const SourceAttributes as_source;
    if (type == TYPE_2D_STRING) {
      const std::vector<Point3> p = string_2d_points();
      erase_entity_image(id);
      eu15(id);
      for (std::size_t k = 1; k < p.size(); ++k) {
        if (view == VIEWST.model_view)
          store_model_line(p[k - 1], p[k]);
        else
          store_line_in_view(view, p[k - 1], p[k]);
      }
    } else {
      const std::vector<Point3> p = string_3d_points(id);
      for (std::size_t k = 1; k < p.size(); ++k) store_model_line(p[k - 1], p[k]);
      erase_entity_image(id);
      std::vector<std::int32_t> deleted;
      std::int32_t fields[2] = {};
      eu15a(id, deleted, fields);
    }
  }
  ENTHDR.adcom_last_entity = id;
}

// "Lines & Arcs From String".
void lines_and_arcs_from_string(std::int32_t id) {
  eg07(id, 0);
  eu04(id);
  listed_count = 0;
  const std::int32_t view = ENTHDR.view;
  const float z = entity_real(0);
  const std::vector<StringRun> runs = line_arc_runs();
  const SourceAttributes as_source;
  erase_entity_image(id);
  eu15(id);
  for (const StringRun& run : runs) {
    if (!run.arc) {
      for (std::size_t k = 2; k + 1 < run.words.size(); k += 2)
        store_line_in_view(view, {run.words[k - 2], run.words[k - 1], z}, {run.words[k], run.words[k + 1], z});
      continue;
    }
    for (std::size_t k = 0; k + 4 < run.words.size(); k += 5) {
      float arc[6] = {run.words[k] * CMDSTA.deg_to_rad,
                      run.words[k + 1] * CMDSTA.deg_to_rad,
                      run.words[k + 2],
                      run.words[k + 3],
                      z,
                      run.words[k + 4]};
      std::int32_t made = 0, status = 0;
      const CurrentViewAs in_view(view);
      eu11(TYPE_ARC, 0, 0, nullptr, 6, arc, made, status);
      list_new(made);
    }
  }
  ENTHDR.adcom_last_entity = id;
}

// "Point Set From String": false (and nothing changed) when the string has
// an arc.
bool point_set_from_string(std::int32_t id) {
  eu04(id);
  const std::int32_t view = ENTHDR.view;
  const float z = entity_real(0);
  const std::vector<StringRun> runs = line_arc_runs();
  std::vector<float> xy;
  for (const StringRun& run : runs) {
    if (run.arc) return false;
    // Every later run repeats the last point of the one before.
    const std::size_t from = xy.empty() ? 0 : 2;
    xy.insert(xy.end(), run.words.begin() + static_cast<std::ptrdiff_t>(std::min(from, run.words.size())),
              run.words.end());
  }
  const SourceAttributes as_source;
  erase_entity_image(id);
  eu15(id);
  // More points than one record holds go on in further strings.
  listed_count = 0;
  const CurrentViewAs in_view(view);
  for (const std::vector<float>& piece : split_into_strings(xy)) list_new(store_point_string(piece, z, false));
  return true;
}

// The picked curves of conversion 4, kept while links 7 and 8 chain them.
struct ChainedCurves {
  std::vector<std::int32_t> ids;
  std::int32_t kept_view = 0;
};
ChainedCurves chained;

[[noreturn]] void chain_curves() {
  const auto n = static_cast<std::int32_t>(chained.ids.size());
  CONWRK.pick_list[0] = n;
  std::copy(chained.ids.begin(), chained.ids.end(), CONWRK.pick_list + 1);
  CMDSTA.chain_mode = 2;  // the chain may stay open
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = CMDSTA.work_area_start[0];
  chained.kept_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  CMDSTA.step = STEP_CHAINED;
  CMDSTA.previous_link = CMDSTA.link;
  transfer_to_link(LINK_HATCH_BOUNDARY);
}

// The point list links 7 and 8 left: x, y pairs in the work view.
std::vector<float> chained_points() {
  const std::int32_t words = std::max(static_cast<std::int32_t>(CMDSTA.evaluation[0]), 0) / 2 * 2;
  std::vector<float> xy(static_cast<std::size_t>(words));
  if (words == 0) return xy;
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.work_area_start[0], count = words;
  if (read_block_stream(0, block, buffer.data(), nullptr) != 0 ||
      read_block_stream(1, count, buffer.data(), xy.data()) != 0)
    xy.clear();
  return xy;
}

// "Point Set From Curves", after the chaining: the curves give way to
// strings of their points.
void strings_from_chain() {
  VIEWST.current_view = chained.kept_view;
  const std::vector<float> xy = chained_points();
  // No points to keep: the curves stay as they are.
  if (chained.ids.empty() || xy.empty()) {
    eg01();
    chained.ids.clear();
    return;
  }
  float ends[6] = {};
  gm05ca(chained.ids[0], ends);
  const float z = ends[2];
  eu02(chained.ids[0]);
  const SourceAttributes as_source;
  for (const std::int32_t id : chained.ids) {
    if (!is_live_entity(id)) continue;
    erase_entity_image(id);
    eu15(id);
  }
  listed_count = 0;
  const CurrentViewAs in_work_view(VIEWST.work_view);
  for (const std::vector<float>& piece : split_into_strings(xy)) list_new(store_point_string(piece, z, true));
  chained.ids.clear();
}

// ---- The step machine

void end_convert() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_MENU;
}

// Returns false when the command ends.
bool ask_menu() {
  static Prompt36 title("Convert Curves");
  static OptionList<160> options(4,
                                 "Lines From 2-D And 3-D Point Sets*Lines & Arcs From String*Point Set From String*"
                                 "Point Set From Curves*");
  ICNTL.help_context = HELP_MENU;
  eg02(0);
  CMDSTA.option_word = 0;
  load_menu_file(12, 6, 0, 0, title, options);
  // Asked as the other-curves menus are: the key of a menu-bar item that
  // names the conversion answers it, and is not left waiting to be taken
  // as a pick at the pointer.
  ig02(title, options);
  if (CMDSTA.key_status >= 0) {
    end_convert();
    return false;
  }
  switch (CMDSTA.reply) {
    case 2: CMDSTA.step = STEP_ARC_STRING_PICK; break;
    case 3: CMDSTA.step = STEP_TO_STRING_PICK; break;
    case 4: CMDSTA.step = STEP_CURVES_PICK; break;
    case 5: break;
    default: CMDSTA.step = STEP_POINT_SET_PICK; break;
  }
  return true;
}

[[noreturn]] void pick_string(std::initializer_list<std::int32_t> types, std::int32_t take_step, std::int32_t help) {
  ICNTL.help_context = help;
  eg02(0);
  set_pick_types(types);
  start_construction_pick(take_step, ASK_STRING);
}

// The picked string, or 0 after which the command has gone on: back to the
// menu, ended, or another pick for a protected string.
std::int32_t take_string(std::int32_t pick_step, bool& ended) {
  ended = false;
  if (!pick_counts() || CMDSTA.reply < 1) {
    if (CMDSTA.key_status == 0) {
      CMDSTA.step = STEP_MENU;
    } else {
      end_convert();
      ended = true;
    }
    return 0;
  }
  const std::int32_t id = CMDSTA.reply;
  eu02(id);
  if (ENTHDR.seq_word != 0) {
    eg07(id, 0);
    CMDSTA.step = pick_step;
    return 0;
  }
  return id;
}

// "Selection OK?": any answer but No is Yes.
bool selection_ok() {
  Prompt36 question("Selection OK?");
  ig04(question);
  return !(CMDSTA.key_status < 0 && CMDSTA.reply == 2);
}

// Each tolerance must be above 0: one not yet set (a new drawing keeps 0)
// is offered as a thousandth of an inch in the drawing's units (as the
// sectioning offers these same tolerances), so that OK takes what the form
// shows.
float offered_tolerance(float kept) {
  const float units = CMDSTA.units_scale > 0 ? CMDSTA.units_scale : 1.0f;
  return kept > 0 ? kept : 0.001f * units;
}

void ask_tolerances() {
  float values[2] = {offered_tolerance(CMDSTA.hatch_intol), offered_tolerance(CMDSTA.hatch_outol)};
  const FormAnswer a = ask_form(88, ASK_TOLERANCES, values, values);
  if (a == FormAnswer::BACK) {
    CMDSTA.step = STEP_CURVES_PICK;
    return;
  }
  if (!(values[0] > 0) || !(values[1] > 0)) construction_error(ERROR_NOT_POSITIVE, STEP_TOLERANCES);
  CMDSTA.hatch_intol = values[0];
  CMDSTA.hatch_outol = values[1];
  CMDSTA.step = STEP_OUTOL_SIDE;
}

void ask_outol_side() {
  if (CMDSTA.hatch_intol != CMDSTA.hatch_outol) {
    Prompt36 question("Indicate Outol Side");
    ig07(question);
    if (CMDSTA.key_status == 0) {
      CMDSTA.step = STEP_TOLERANCES;
      return;
    }
  }
  chain_curves();
}

}  // namespace

void run_convert_curves_cmd() {
  for (;;) {
    bool ended = false;
    switch (CMDSTA.step) {
      case STEP_POINT_SET_PICK: pick_string({TYPE_2D_STRING, TYPE_3D_STRING}, STEP_POINT_SET_TAKE, HELP_POINT_SETS);
      case STEP_ARC_STRING_PICK: pick_string({TYPE_LINE_ARC_STRING}, STEP_ARC_STRING_TAKE, HELP_ARC_STRINGS);
      case STEP_TO_STRING_PICK: pick_string({TYPE_LINE_ARC_STRING}, STEP_TO_STRING_TAKE, HELP_TO_STRING);
      case STEP_POINT_SET_TAKE:
      case STEP_ARC_STRING_TAKE:
      case STEP_TO_STRING_TAKE: {
        const std::int32_t pick_step = CMDSTA.step + 1;
        const std::int32_t id = take_string(pick_step, ended);
        if (ended) return;
        if (id == 0) break;
        if (!selection_ok()) {
          eg07(id, 0);
          CMDSTA.step = pick_step;
          break;
        }
        CMDSTA.step = pick_step;
        if (pick_step == STEP_POINT_SET_PICK) {
          lines_from_point_set(id);
        } else if (pick_step == STEP_ARC_STRING_PICK) {
          lines_and_arcs_from_string(id);
        } else if (!point_set_from_string(id)) {
          const Prompt36 message[1] = {Prompt36("Cannot Convert--String Has Arcs")};
          show_message_wait_key(message);
          eg07(id, 0);
          break;
        }
        show_new_pieces();
        break;
      }
      case STEP_CURVES_PICK:
        eg01();
        ICNTL.help_context = HELP_MENU;
        eg02(0);
        set_pick_types(
            {TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING});
        CMDSTA.skip_selected = 1;
        start_construction_pick(STEP_CURVES_TAKE, ASK_CURVES, MOST_CHAINED, CURVE_LIST);
      case STEP_CURVES_TAKE: {
        CMDSTA.skip_selected = 0;
        const bool counts = pick_counts();
        const std::int32_t n = std::clamp(CMDSTA.reply, 0, MOST_CHAINED);
        if (CMDSTA.key_status == 0 && !counts) {
          CMDSTA.step = STEP_MENU;
          break;
        }
        if (n < 1) {
          end_convert();
          return;
        }
        chained.ids.clear();
        for (std::int32_t k = 1; k <= n; ++k)
          if (const std::int32_t id = listed_id(CURVE_LIST, k); id > 0) chained.ids.push_back(id);
        CMDSTA.step = STEP_TOLERANCES;
        break;
      }
      case STEP_TOLERANCES: ask_tolerances(); break;
      case STEP_OUTOL_SIDE: ask_outol_side(); break;
      case STEP_CHAINED:
        strings_from_chain();
        CMDSTA.step = STEP_CURVES_PICK;
        show_new_pieces();
        break;
      default:
        if (!ask_menu()) return;
        break;
    }
  }
}
