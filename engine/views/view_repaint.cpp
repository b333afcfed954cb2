// The repaint of all views.
//
// Sections: the pure decisions (routine of a type, pen passes); the walk's
// saved words and messages; the entity walk of one view; the walk over the
// views; the input wait's step and the close.
#include "engine/views/view_repaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/block_dspscr.h"
#include "engine/display/display_passes.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/repaint_device.h"
#include "engine/views/view_layout.h"
#include "engine/window/drawing_modes.h"
#include "platform/units/units.h"

namespace {

constexpr std::int32_t PASS_LINK_REPAINT = 85;
constexpr std::int32_t NOT_DRAWN = 2;
constexpr std::int32_t LAST_DRAWN_PASS = 147;
constexpr std::int32_t PLOT_DEVICE = 0;
constexpr std::int32_t DISPLAY_LIST_DEVICE = 2;
constexpr std::int32_t GERBER_DEVICE = 6;
constexpr std::int32_t PLOT_SCRATCH_UNIT = 43;
constexpr std::int32_t ABORT_POLL_EVERY = 20;
constexpr std::int32_t LAST_PERCENT_SHOWN = 90;
constexpr std::int32_t FILL_PASS = -1;
constexpr std::int32_t MAPPING_WORDS = 34;
constexpr std::int32_t LAYOUT_INTS = 17;
constexpr std::int32_t LAYOUT_REALS = 51;
constexpr std::int32_t PLACED_VIEWS = 16;

// The drawing-layout entity's data, held while the layout mode lasts.
struct LayoutCopy {
  bool held = false;
  std::int32_t ints[LAYOUT_INTS] = {};
  float reals[LAYOUT_REALS] = {};
} layout_copy;

// The words every exit of a walk puts back.
struct SavedMapping {
  float mapping[MAPPING_WORDS];
  float pans[8];
  std::int32_t area[4];

  SavedMapping() {
    std::memcpy(mapping, &VIEWST.scale, sizeof mapping);
    std::copy(std::begin(VIEWST.view_pan), std::end(VIEWST.view_pan), pans);
    area[0] = VIEWST.screen_min[0];
    area[1] = VIEWST.screen_min[1];
    area[2] = VIEWST.screen_max[0];
    area[3] = VIEWST.screen_max[1];
  }
  // A collecting walk keeps the window it measured (the last four words).
  void put_back(bool keep_window = false) const {
    const float measured[4] = {VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0], VIEWST.window_max[1]};
    std::memcpy(&VIEWST.scale, mapping, sizeof mapping);
    if (keep_window) {
      VIEWST.window_min[0] = measured[0];
      VIEWST.window_min[1] = measured[1];
      VIEWST.window_max[0] = measured[2];
      VIEWST.window_max[1] = measured[3];
    }
    std::copy(pans, pans + 8, VIEWST.view_pan);
    VIEWST.screen_min[0] = area[0];
    VIEWST.screen_min[1] = area[1];
    VIEWST.screen_max[0] = area[2];
    VIEWST.screen_max[1] = area[3];
  }
};
static_assert(offsetof(ViewstBlock, window_max) + sizeof(VIEWST.window_max) - offsetof(ViewstBlock, scale) ==
              MAPPING_WORDS * 4);

std::int32_t* view_entry(std::int32_t i) { return VIEWST.view_table + (i - 1) * VIEW_ENTRY_WORDS; }

void show(PromptArea area, const std::string& text) {
  Prompt36 p(text);
  ig01(area, p);
}

}  // namespace

std::string walk_device_prompt() {
  switch (SYSMOD.device) {
    case PLOT_DEVICE: return CMDSTA.link == 44 ? "Creating HP Laserjet File" : "Creating Plot File";
    case DISPLAY_LIST_DEVICE: return "Creating Dynamic File";
    case 3: return "Reading PL Drawing File";
    case 4: return "Creating PostScript File";
    case 5: return "Creating Interleaf File";
    case GERBER_DEVICE: return "Creating Gerber File";
    case 9: return "Creating CGM File";
    case 22: return "Resizing Model";  // the shading pass: the sizing title, whatever the shading word
    default: return "";
  }
}

// "    Percent Complete" with the percentage over its first four characters.
std::string walk_progress_text(std::int32_t percent) {
  std::string digits = std::to_string(percent);
  digits.resize(4, ' ');
  return digits + "Percent Complete";
}

namespace {

void close_plot_scratch() { (void)units::close_unit(PLOT_SCRATCH_UNIT, true); }

// What the walk does with an entity of each type: the device's pass and
// the routine of the type, asked once a repaint at the type's first entity
// (the device's pass table is fixed while it walks).
class TypePlan {
 public:
  struct Row {
    bool asked = false;
    bool drawn = false;  // the pass draws the type
    RepaintRoutine routine = RepaintRoutine::NONE;
    std::int32_t pass_link = 0;
  };
  // `type` in TYPE_POINT-TYPE_TOOL.
  const Row& of(RepaintDevice& device, std::int32_t type) {
    Row& row = rows_[type];
    if (!row.asked) [[unlikely]]
      ask(device, type, row);
    return row;
  }

 private:
  static void ask(RepaintDevice& device, std::int32_t type, Row& row) {
    const std::int32_t pass = device.pass_of_type(type);
    row.drawn = pass != NOT_DRAWN && pass <= LAST_DRAWN_PASS;
    row.routine = repaint_routine_of_type(type, row.pass_link);
    row.asked = true;
  }
  std::array<Row, TYPE_TOOL + 1> rows_{};
};

// What one walk is doing, fixed at its start.
struct Walk {
  bool collecting = false;  // the collecting pass of auto max-min
  bool measuring = false;  // collecting, or the active view alone
  bool device = false;  // output to a device or file
  bool plot = false;  // pen-plotter output
  bool sheet_layout = false;  // drawing layout mode with one view
  bool shortcut = false;  // the fast line and arc routines may be used
  bool progress = false;
  WalkProgress steps;  // the percentages shown
  std::int32_t total = 1;
  bool selected_only = false;  // only the entities of the selection set
  TypePlan types;
  SavedMapping saved;
  // The collecting walk takes its extents and percentages from this survey
  // of the retrieve instead of walking the lines (see take_survey_extents).
  const OpeningSurvey* survey_extents = nullptr;
  // The view now walked leaves its lines to the redraw that follows.
  bool lines_left_to_redraw = false;
};

// Ends a walk that the abort key stopped.
void abort_walk(const Walk& w) {
  DSPSTA.rebuild_display_list = 1;
  ICNTL.redraw_aborted = 1;
  w.saved.put_back();
  if (w.device && SYSMOD.device == DISPLAY_LIST_DEVICE) ig08(CLEAR_MESSAGE_LINE);
  close_plot_scratch();
  CMDSTA.zclip_on = 0;
  flush_screen_polyline();
  repaint_device().unregister_abort();
  CMDSTA.pass_link = 0;
}

void finish_walk(bool aborted);

}  // namespace

// ---- The opening's walks ----
//
// Right after a retrieve, the front end's hand-over walks the drawing three
// times before the first input: the auto max-min's collecting walk, the
// fit's repaint, and the menu reset's redraw (link 82, every view from an
// erased screen). On the console, and when the retrieve's survey says that
// every entity those walks draw is a line whose ends it measured, none
// marked not displayed:
// - The collecting walk of lines only widens the extents by each line's
//   ends, in walk order, from the box its start set, and shows the
//   percentages: it changes no stored word (the not-displayed flags it
//   would clear are all clear), and the survey gathered the same box with
//   the same operations in the same order. It takes the box and shows the
//   same percentages. What it would leave in ENTHDR and the display words
//   of the last entity the repaints that follow unpack and set again first.
// - The fit's repaint stores, of each line, at most its pick pixel (a line
//   with both ends in the view; the flags it would set or clear stay as
//   they are when every line lies inside) and words of the output pipeline
//   and ENTHDR; the redraw that follows stores every line's pick pixel
//   again from its own drawing, when the line's middle lies in the screen
//   box, and sets those words again. When the box of all lines lies well
//   inside the view (box_well_inside_view), nothing of the repaint's
//   remains after the redraw: it draws nothing on the console, and the
//   redraw, which its return to the front end reaches before any input
//   (the front end's step 13, link 1's reset, repnt with the redraw request
//   0), stores the words alone.

namespace {

bool opening_extents_expected = false;
bool opening_repaint_expected = false;

// The current survey, when every entity type the device draws among those
// the survey saw is the line, and its lines were all measured by their
// ends, none marked not displayed, their ids ascending.
const OpeningSurvey* survey_of_lines(Walk& w) {
  const OpeningSurvey* s = current_opening_survey();
  if (s == nullptr || !s->ascending || s->unmeasured != 0 || s->not_displayed != 0) return nullptr;
  RepaintDevice& device = repaint_device();
  for (std::int32_t type = TYPE_POINT; type <= TYPE_TOOL; ++type) {
    if (!s->types.test(static_cast<std::size_t>(type))) continue;
    const bool drawn = w.types.of(device, type).drawn;
    if (type == TYPE_LINE ? !drawn : drawn) return nullptr;
  }
  return s;
}

// The collecting walk of the survey's lines: the percentages it shows and
// the extents it widens from the box its start set.
void take_survey_extents(Walk& w, const OpeningSurvey& s, std::int32_t pass_index, std::int32_t pass_count) {
  for (const std::int32_t percent : walk_progress_steps(s.lines, w.steps, pass_index, pass_count, w.total))
    if (percent <= LAST_PERCENT_SHOWN) show(QUESTION_AREA, walk_progress_text(percent));
  std::copy(std::begin(s.box_min), std::end(s.box_min), CMDSTA.extents_min);
  std::copy(std::begin(s.box_max), std::end(s.box_max), CMDSTA.extents_max);
}

}  // namespace

void expect_opening_extents_walk() { opening_extents_expected = true; }
void expect_opening_repaint_walk() { opening_repaint_expected = true; }
void end_opening_walks() {
  opening_extents_expected = false;
  opening_repaint_expected = false;
}

bool box_well_inside_view(const float low[3], const float high[3], const float m[8], const float clip[4],
                          const float screen[4]) {
  for (int k = 0; k < 3; ++k)
    if (!(std::isfinite(low[k]) && std::isfinite(high[k]) && low[k] <= high[k])) return false;
  for (int k = 0; k < 8; ++k)
    if (!std::isfinite(m[k])) return false;
  if (!(clip[0] <= low[0] && high[0] <= clip[2] && clip[1] <= low[1] && high[1] <= clip[3])) return false;
  for (int row = 0; row < 2; ++row) {
    const float* c = m + 4 * row;
    double lowest = HUGE_VAL, highest = -HUGE_VAL, magnitude = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
      const double p[3] = {(corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                           (corner & 4) != 0 ? high[2] : low[2]};
      // Each product is exact in double; the sums err by far less than the
      // allowance below.
      const double t[4] = {double{c[0]} * p[0], double{c[1]} * p[1], double{c[2]} * p[2], double{c[3]}};
      const double v = t[0] + t[1] + t[2] + t[3];
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      magnitude = std::max(magnitude, std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) + std::fabs(t[3]) + 0.5);
    }
    // Five single-precision operations err by at most about 5 * 2^-24 of
    // the sum of the magnitudes; a middle point lies in the box too.
    const double allowance = magnitude * 1e-6 + 1e-3;
    if (!(lowest - allowance >= screen[row] && highest + 0.5 + allowance <= screen[row + 2])) return false;
  }
  return true;
}

std::vector<std::int32_t> walk_progress_steps(const std::vector<IdRun>& ids, WalkProgress& progress, std::int32_t pass,
                                              std::int32_t passes, std::int32_t total) {
  const float done = static_cast<float>(pass - 1) * static_cast<float>(total);
  const float whole = static_cast<float>(passes) * static_cast<float>(total);
  const auto fraction = [&](std::int32_t id) { return (done + static_cast<float>(id - 1024)) / whole; };
  std::vector<std::int32_t> steps;
  // The fraction never falls as the id grows: the walk's next answer comes
  // at the first entity after the last answer whose fraction passes the
  // threshold.
  std::int32_t from = 0;  // the first entity of ids[run] not yet walked
  for (std::size_t run = 0; run < ids.size();) {
    const IdRun& r = ids[run];
    if (from >= r.count || !(fraction(r.last()) > progress.threshold)) {
      ++run;
      from = 0;
      continue;
    }
    std::int32_t lo = from, hi = r.count - 1;
    while (lo < hi) {
      const std::int32_t mid = lo + (hi - lo) / 2;
      if (fraction(r.id(mid)) > progress.threshold)
        hi = mid;
      else
        lo = mid + 1;
    }
    steps.push_back(progress.advance(fraction(r.id(lo))));
    from = lo + 1;
  }
  return steps;
}

namespace {

// The view of entry `view_entry_index` drawn through the device; false when
// the abort key ended the walk.
bool walk_entities(Walk& w, std::int32_t v, std::int32_t pass_index, std::int32_t pass_count, std::int32_t pen) {
  RepaintDevice& device = repaint_device();
  // Entities flagged as not shown in the active view must be walked too, or
  // a pan would never bring them back; the walk tests blanking itself.
  struct WalkAll {
    std::int32_t saved = DSPSTA.walk_all;
    WalkAll() { DSPSTA.walk_all = 1; }
    ~WalkAll() { DSPSTA.walk_all = saved; }
  } walk_all;
  const std::int32_t drawn_view = view_entry(v)[0];
  const bool active_view = v == VIEWST.active_slot;
  const bool screen = !w.device;
  bool shortcut = w.shortcut && CMDSTA.zclip_on != 1;
  device.register_abort();
  if (w.survey_extents != nullptr) {
    take_survey_extents(w, *w.survey_extents, pass_index, pass_count);
    device.unregister_abort();
    return true;
  }
  if (w.lines_left_to_redraw) {
    device.unregister_abort();
    return true;
  }
  std::int32_t counter = 0;
  // The fast line before left the pipeline's projection and boxes as their
  // preparation set them, and nothing was drawn or polled since: only the
  // walk's store calls and header unpacking ran, which touch neither those
  // words nor what the preparation reads.
  bool fast_lines_prepared = false;
  bool aborted = false;
  walk_entities_in_place(1, [&](const std::int32_t id, std::uint32_t* header) {
    if (ICNTL.stop_repaint == 1) return false;
    // The header words as the walk found them on its resident page, until
    // something that might make another header page resident runs: the poll
    // or the progress message. The pass-flag setters write those words in
    // place; a draw runs after the last use.
    bool header_kept = true;
    if (w.selected_only) {
      get_entity_selected_flag(id);
      if (ENTHDR.selected != 1) return true;
    }
    if (ICNTL.no_display != 1 && ++counter % ABORT_POLL_EVERY == 0) {
      // The poll lets the window system deliver its events.
      fast_lines_prepared = false;
      header_kept = false;
      if (device.poll_abort()) {
        aborted = true;
        return false;
      }
    }
    if (w.plot) {
      eu02(id);
    } else if (header_kept) {
      unpack_header_display_flag_fields(header);
    } else {
      unpack_header_display_flags(id);
    }
    const std::int32_t type = ENTHDR.entity_type;
    if (type < TYPE_POINT || type > TYPE_TOOL) return true;
    const TypePlan::Row& plan = w.types.of(device, type);
    if (!plan.drawn) return true;
    if (ENTHDR.flag_18 > 0 || ENTHDR.flag_22 != 0) return true;

    if (w.progress) {
      fast_lines_prepared = false;
      const float fraction =
          (static_cast<float>(pass_index - 1) * static_cast<float>(w.total) + static_cast<float>(id - 1024)) /
          (static_cast<float>(pass_count) * static_cast<float>(w.total));
      // The last entities can take the fraction past 1: a walk still
      // running never says 100.
      if (const std::int32_t percent = w.steps.advance(fraction); percent >= 0 && percent <= LAST_PERCENT_SHOWN) {
        header_kept = false;
        show(QUESTION_AREA, walk_progress_text(percent));
      }
    }

    if (w.plot) {
      const bool solid_fill = type == TYPE_CROSSHATCH && ENTHDR.subtype == 8;
      if (pen == FILL_PASS) {
        if (!solid_fill) return true;
      } else if (ICNTL.hatch_output_order >= 2) {
        if (solid_fill || ENTHDR.pen != pen) return true;
      } else if (ENTHDR.pen != pen) {
        return true;
      }
    }
    if (ENTHDR.flag_w5_17 != 0 && !(w.sheet_layout && ICNTL.single_view_pass == 0)) return true;

    if (screen && DSPSTA.rebuild_display_list != 0) {
      if (w.sheet_layout && v == 1) {
        set_entity_pass_flag(id);
      } else if (active_view && ENTHDR.flag_17 != 0) {
        clear_entity_pass_flag(id);
      }
    }

    DSPSTA.entity_visible = 0;
    const RepaintRoutine routine = plan.routine;
    if (routine == RepaintRoutine::NONE) return true;
    const bool prepared = fast_lines_prepared;
    fast_lines_prepared = false;
    if (routine == RepaintRoutine::PASS_ENTITY) {
      device.draw_pass_entity(plan.pass_link, id);
    } else {
      DSPSTA.entity_id = id;
      if (header_kept) {
        unpack_header_fields_except_type(header);
      } else {
        unpack_header_except_type(id);
      }
      if (ENTHDR.flag_21 == 1 && ENTHDR.view != drawn_view && !w.collecting) return true;
      const bool plain = ENTHDR.weight == 0 && ENTHDR.flag_23 == 0 && VIEWST.layout_on == 0 && shortcut;
      if (routine == RepaintRoutine::LINE) {
        bool fast = false;
        if (ENTHDR.weight > 0 && ENTHDR.field_26_31 == 1 && ICNTL.windows_host != 0) {
          fast = false;
        } else if (ICNTL.video_kind != 0) {
          fast = plain && ENTHDR.field_26_31 <= 1;
        }
        if (fast) {
          fast_lines_prepared = device.draw_line_fast(id, drawn_view == VIEWST.model_view ? 2 : 3, prepared);
        } else {
          if (header_kept) {
            locate_resident_entity_real_data(header);
          } else {
            locate_entity_real_data(id);
          }
          device.draw_line(id);
        }
      } else {
        const bool fast = plain && ENTHDR.view == VIEWST.model_view && drawn_view == ENTHDR.view &&
                          VIEWST.view_count == 1 && ENTHDR.field_26_31 == 0;
        if (fast) {
          device.draw_arc_fast(id);
        } else {
          locate_entity_real_data(id);
          device.draw_arc(id);
        }
      }
    }

    if (VIEWST.layout_on != 0) {
      if (DSPSTA.entity_visible != 0) clear_entity_pass_flag(id);
    } else if (screen && !w.measuring && active_view && DSPSTA.entity_visible == 0) {
      set_entity_pass_flag(id);
    }
    return true;
  });
  if (aborted) {
    abort_walk(w);
    finish_walk(true);
    return false;
  }
  device.unregister_abort();
  return true;
}

// The pens a plot uses.
void mark_used_pens(std::int32_t used[16]) {
  std::fill(used, used + 16, 0);
  std::int32_t id = 0;
  for (;;) {
    eu01a(id);
    if (id <= 0) break;
    eu02(id);
    if (ENTHDR.pen >= 0 && ENTHDR.pen <= 15) used[ENTHDR.pen] = 1;
  }
}

std::int32_t last_entity_id() {
  std::int32_t id = 0;
  eu01(id);
  return id;
}

}  // namespace

// Copies the drawing-layout entity's data once while the layout lasts.
void hold_drawing_layout_copy() {
  if (layout_copy.held || VIEWST.layout_entity <= 0) return;
  std::int32_t status = 0;
  check_entity_id_valid(VIEWST.layout_entity, status);
  if (status != 0) return;
  eu04(VIEWST.layout_entity);
  const std::int32_t ints = std::clamp(ENTHDR.int_count, 0, LAYOUT_INTS);
  const std::int32_t reals = std::clamp(ENTHDR.real_count, 0, LAYOUT_REALS);
  std::fill(std::begin(layout_copy.ints), std::end(layout_copy.ints), 0);
  std::fill(std::begin(layout_copy.reals), std::end(layout_copy.reals), 0.0f);
  for (std::int32_t k = 0; k < ints; ++k) layout_copy.ints[k] = page_int(INT_KIND, ENTHDR.int_offset + k);
  for (std::int32_t k = 0; k < reals; ++k) layout_copy.reals[k] = page_real(REAL_KIND, ENTHDR.real_offset + k);
  std::copy(layout_copy.ints, layout_copy.ints + PLACED_VIEWS, VIEWST.layout_views);
  VIEWST.layout_view_count = std::clamp(layout_copy.ints[PLACED_VIEWS], 0, PLACED_VIEWS);
  layout_copy.held = true;
}

// Widens the x, y extents by the stored windows of the placed views, scaled
// and moved to their places on the sheet.
void widen_extents_by_placed_views() {
  for (std::int32_t k = 1; k <= std::clamp(VIEWST.layout_view_count, 0, PLACED_VIEWS); ++k) {
    const std::int32_t number = VIEWST.layout_views[k - 1];
    if (number < 0 || number == 1) continue;
    std::int32_t id = 0;
    view_number_to_id(number, id);
    std::array<float, 21> r{};
    if (!read_view_words(id, r)) continue;
    const float s = layout_copy.reals[31 + k];
    const float offset[2] = {layout_copy.reals[2 * k - 2], layout_copy.reals[2 * k - 1]};
    for (int corner = 0; corner < 2; ++corner) {
      for (int axis = 0; axis < 2; ++axis) {
        const float p = r[13 + axis + 2 * corner] * s + offset[axis];
        CMDSTA.extents_min[axis] = std::min(CMDSTA.extents_min[axis], p);
        CMDSTA.extents_max[axis] = std::max(CMDSTA.extents_max[axis], p);
      }
    }
  }
}

namespace {

void finish_walk(bool aborted) {
  SYSMOD.extents_started = 0;
  const bool screen = CMDSTA.output_target <= 1;
  if (screen && DSPSTA.extents_pass == 0 && CMDSTA.active_view_only == 0) {
    SYSMOD.grid_refresh[1] = 0;
    // An aborted picture is incomplete: its rebuild request and the abort
    // mark stay for whoever looks next.
    if (aborted) return;
    if (ICNTL.stop_repaint == 1) {
      ICNTL.stop_repaint = 0;
      DSPSTA.rebuild_display_list = 1;
    } else {
      DSPSTA.rebuild_display_list = 0;
    }
    ICNTL.walk_done = 1;
    ICNTL.redraw_aborted = 0;
    return;
  }
  DSPSTA.extents_pass = 0;
  CMDSTA.active_view_only = 0;
}

}  // namespace

RepaintRoutine repaint_routine_of_type(std::int32_t type, std::int32_t& pass_link) {
  pass_link = 0;
  switch (type) {
    case TYPE_LINE: return RepaintRoutine::LINE;
    case TYPE_ARC: return RepaintRoutine::ARC;
    case TYPE_POINT:
    case TYPE_2D_STRING:
    case TYPE_LINE_ARC_STRING: pass_link = 82; break;
    case TYPE_CONIC:
    case TYPE_PLANAR_SPLINE:
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY: pass_link = 83; break;
    case TYPE_LINEAR_DIMENSION:
    case TYPE_DIAMETER_DIMENSION: pass_link = 115; break;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL:
    case TYPE_NOTE:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_IGES_DRAFTING:
    case TYPE_RUNNING_DIMENSION:
    case TYPE_TOLERANCE_FRAME: pass_link = 116; break;
    case TYPE_ANGULAR_DIMENSION: pass_link = 117; break;
    case TYPE_CENTRE_MARK:
    case TYPE_CROSSHATCH: pass_link = 119; break;
    case TYPE_NO_GEOMETRY:
    case TYPE_3D_SPLINE:
    case TYPE_3D_STRING:
    case 44:
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH:
    case 47:
    case 48: pass_link = 147; break;
    default:
      if (type >= TYPE_PLANE && type <= 30) {
        pass_link = 147;
        break;
      }
      return RepaintRoutine::NONE;
  }
  return RepaintRoutine::PASS_ENTITY;
}

PenPasses plot_pen_passes(const std::int32_t pens_used[16], std::int32_t fill_pass_order) {
  PenPasses p;
  std::int32_t pens[16], n = 0;
  for (std::int32_t pen = 0; pen < 16; ++pen)
    if (pens_used[pen] != 0) pens[n++] = pen;
  // A drawing without entities still gets one pass.
  if (n == 0) pens[n++] = 0;
  if (fill_pass_order == 2) p.pass[p.count++] = FILL_PASS;
  for (std::int32_t k = 0; k < n; ++k) p.pass[p.count++] = pens[k];
  if (fill_pass_order >= 3) p.pass[p.count++] = FILL_PASS;
  return p;
}

void repaint_all_views() { repaint_all_views(RepaintScope{}); }

void repaint_all_views(const RepaintScope& scope) {
  const WholeDrawingWalk walk;
  // Every view's walk reads the pages in block order.
  const ScratchReadAhead read_ahead;
  Walk w;
  w.selected_only = scope.selected_only;
  w.collecting = DSPSTA.extents_pass != 0;
  w.measuring = w.collecting || CMDSTA.active_view_only != 0;
  w.device = CMDSTA.output_target == 2;
  w.plot = w.device && SYSMOD.device == PLOT_DEVICE;
  w.progress = w.collecting || w.device;
  if (!w.measuring && !w.device && !w.selected_only) (void)take_owed_screen_repaint();
  CMDSTA.pass_link = PASS_LINK_REPAINT;
  const bool fresh_extents = w.collecting && SYSMOD.extents_started == 0;
  if (fresh_extents) {
    std::fill(std::begin(CMDSTA.extents_min), std::end(CMDSTA.extents_min), 1e12f);
    std::fill(std::begin(CMDSTA.extents_max), std::end(CMDSTA.extents_max), -1e12f);
    SYSMOD.extents_started = 1;
  }

  std::array<float, 21> current{};
  read_view_words(VIEWST.current_view, current);
  w.shortcut = VIEWST.current_view == VIEWST.model_view && std::trunc(current[18]) != 1.0f && DSPSTA.boxes_valid != 0 &&
               !w.collecting && !w.device && SYSMOD.menu_mode != 5;

  const bool layout = VIEWST.layout_on != 0 && VIEWST.layout_entity > 0;
  if (layout) hold_drawing_layout_copy();
  w.sheet_layout = VIEWST.layout_on != 0 && VIEWST.view_count == 1;
  std::int32_t entries = std::clamp(VIEWST.view_count, 0, MAX_VIEW_ENTRIES);
  if (layout && !w.collecting && VIEWST.view_count == 1 && VIEWST.current_view_number == 1)
    entries = std::min(std::clamp(VIEWST.layout_view_count, 0, PLACED_VIEWS) + 1, MAX_VIEW_ENTRIES);

  if (w.progress) {
    w.steps.step = SYSMOD.device == GERBER_DEVICE && w.device ? 0.05f : 0.2f;
    w.total = std::max(last_entity_id() - 1026, 1);
  }

  // The opening's walks (see above): each expectation serves the next walk
  // alone, and only a walk of its kind.
  const bool extents_expected = opening_extents_expected;
  const bool repaint_expected = opening_repaint_expected;
  end_opening_walks();
  const bool console = ICNTL.no_display == 1 && ICNTL.stop_repaint == 0 && !w.device && !w.selected_only &&
                       VIEWST.layout_on == 0 && DSPSTA.boxes_valid != 0;
  if (extents_expected && w.collecting && console && fresh_extents && !(DSPSTA.extents_view > VIEWST.model_view))
    w.survey_extents = survey_of_lines(w);
  const OpeningSurvey* lines_left =
      repaint_expected && !w.measuring && console && VIEWST.view_count == 1 && entries == 1 &&
              VIEWST.active_slot == 1 && DSPSTA.track_display_flags != 0 && drag_redraw != 1 &&
              CMDSTA.redraw_request == 0 && CMDSTA.redraw_return_link == LINK_DRAWING_MANAGEMENT
          ? survey_of_lines(w)
          : nullptr;

  for (std::int32_t i = 1; i <= entries; ++i) {
    if (VIEWST.layout_on != 0 && i > 1 && VIEWST.layout_views[i - 2] < 0) continue;
    if (VIEWST.layout_on == 0 && w.device && i != VIEWST.active_slot) continue;
    if (w.measuring && i > 1 && !(VIEWST.layout_on != 0 && w.collecting && CMDSTA.active_view_only == 0)) break;
    const std::int32_t v = w.measuring && i == 1 ? std::clamp(VIEWST.active_slot, 1, MAX_VIEW_ENTRIES) : i;
    if (w.sheet_layout && ICNTL.single_view_pass == 0 && i >= 2) {
      std::int32_t id = 0;
      const std::int32_t number = VIEWST.layout_views[i - 2];
      view_number_to_id(number, id);
      if (!view_record_exists(id)) continue;
      view_entry(i)[0] = id;
    }
    CMDSTA.pass_view = v;
    set_view_screen_transform();
    if (drag_redraw == 1 && SYSMOD.menu_mode == 5 && view_entry(v)[0] != VIEWST.current_view) continue;

    std::array<float, 21> r{};
    read_view_words(view_entry(v)[0], r);
    CMDSTA.zclip_on = static_cast<std::int32_t>(std::trunc(std::clamp(r[18], -1e9f, 1e9f)));
    CMDSTA.zclip_min = r[19];
    CMDSTA.zclip_max = r[20];

    const bool keep_area = VIEWST.layout_on != 0 && i != 1 && VIEWST.view_count <= 1 &&
                           !(VIEWST.view_count == 1 && VIEWST.current_view_number != 1);
    if (keep_area)
      set_view_clip_box();
    else
      use_view_screen_box(v);
    if (ICNTL.no_display != 1) set_highlight_colour(15);
    flush_screen_polyline();
    if (lines_left != nullptr) {
      const float screen[4] = {static_cast<float>(VIEWST.screen_min[0]), static_cast<float>(VIEWST.screen_min[1]),
                               static_cast<float>(VIEWST.screen_max[0]), static_cast<float>(VIEWST.screen_max[1])};
      w.lines_left_to_redraw = view_entry(v)[0] == VIEWST.model_view && CMDSTA.zclip_on != 1 &&
                               box_well_inside_view(lines_left->box_min, lines_left->box_max, VIEWST.world_to_pixel,
                                                    DSPSCR.clip_box, screen);
    }

    if (w.progress) {
      ig08(CLEAR_QUESTION_COLUMN);
      if (w.collecting) show(QUESTION_AREA, "Performing Auto Max-Min Generation");
      if (w.device) show(MESSAGE_AREA, walk_device_prompt());
      show(QUESTION_AREA, walk_progress_text(0));
      w.steps.threshold = w.steps.step;
    }

    PenPasses passes;
    passes.count = 1;
    if (w.plot) {
      // The duplicate-line check of the plotter keeps its segments there.
      if (ICNTL.plot_scratch_file == 1 || ICNTL.remove_duplicate_lines == 1) {
        units::OpenSpec spec;
        spec.status = units::Status::Scratch;
        spec.form = units::Form::Unformatted;
        (void)units::open_unit(PLOT_SCRATCH_UNIT, spec);
      }
      std::int32_t used[16];
      mark_used_pens(used);
      passes = plot_pen_passes(used, ICNTL.hatch_output_order);
    }
    for (std::int32_t k = 0; k < passes.count; ++k)
      if (!walk_entities(w, v, k + 1, passes.count, passes.pass[k])) return;
  }

  if (w.sheet_layout && VIEWST.current_view_number == 1 && ICNTL.single_view_pass == 0 && w.collecting)
    widen_extents_by_placed_views();

  w.saved.put_back(w.collecting);
  if (w.device && SYSMOD.device == DISPLAY_LIST_DEVICE) ig08(CLEAR_MESSAGE_LINE);
  close_plot_scratch();
  if (!w.device && !w.measuring) flush_screen_polyline();
  CMDSTA.zclip_on = 0;
  CMDSTA.pass_link = 0;
  finish_walk(false);
}

void finish_view_repaint() { finish_walk(false); }

void repaint_views_step() {
  ICNTL.walk_done = 1;
  const std::int32_t request = CMDSTA.redraw_request;
  if (request == -1 || request == -2) CMDSTA.redraw_request = 0;
  if (request == 0 || request == -1 || request == -2) {
    repaint_all_views();
  } else if (request >= 1) {
    CMDSTA.redraw_request = request + 1;
  }
}

void drop_drawing_layout_copy() { layout_copy.held = false; }
