// Hidden-line removal (link 178): the shown wireframe and surfaces of the
// current view become line entities of their visible parts on a chosen level.
//
// Sections: the level form; blanking the sources; output of the lines; the
// layout at the end; the command's steps.
#include "engine/views/hidden_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/hidden_line_collection.h"
#include "engine/views/hidden_line_pass.h"
#include "engine/views/repaint_device.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_frames.h"
#include "engine/views/view_layout.h"

namespace {

constexpr std::int32_t LEVEL_FORM = 162;
constexpr std::int32_t DEFAULT_LEVEL = 1023;
constexpr std::int32_t HIGHEST_LEVEL = 1023;
constexpr std::int32_t STEP_NEW_RUN = 1;
constexpr std::int32_t STEP_DONE = 3;

void show(PromptArea area, const std::string& text) {
  Prompt36 record(text);
  ig01(area, record);
}

void show_title() { show(MESSAGE_AREA, "Hidden Line Removal"); }

// The end of a run that changed nothing.
void end_unchanged(const char* why = nullptr) {
  CMDSTA.step = STEP_NEW_RUN;
  ig08(CLEAR_MESSAGE_LINE);
  if (why != nullptr) show(MESSAGE_AREA, why);
}

// Form 162 offering `level`; a value outside the level range is asked
// again, so the level field of the new lines always holds it. False when the
// form was left with the back key.
bool key_in_level(HiddenLineQuestions& questions, std::int32_t& level) {
  for (;;) {
    std::int32_t answer = level;
    if (questions.ask_level(answer) == 0) return false;
    if (answer >= 0 && answer <= HIGHEST_LEVEL) {
      level = answer;
      return true;
    }
    show(MESSAGE_AREA, "Reenter From Range 0 To " + std::to_string(HIGHEST_LEVEL));
  }
}

// The clipping words of the view in the active slot.
HiddenLineClip load_clipping() {
  const std::int32_t slot = std::clamp(VIEWST.active_slot, 1, MAX_VIEW_ENTRIES);
  std::array<float, 21> r{};
  read_view_words(VIEWST.view_table[(slot - 1) * VIEW_ENTRY_WORDS], r);
  CMDSTA.zclip_on = static_cast<std::int32_t>(std::trunc(std::clamp(r[18], -1e9f, 1e9f)));
  CMDSTA.zclip_min = r[19];
  CMDSTA.zclip_max = r[20];
  return {CMDSTA.zclip_on == 1, CMDSTA.zclip_max};
}

// Each source is blanked with its journal record, so undo shows it again.
void blank_sources(const std::vector<std::int32_t>& ids) {
  for (const std::int32_t id : ids) {
    eu02(id);
    if (ENTHDR.flag_18 != 0) continue;
    write_journal_record('P', id, 1);
    eu02(id);
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
}

// Every record still visible becomes a line on `level` with its source's
// pen and colour.
void output_lines(const HiddenEdgeStore& edges, std::int32_t level) {
  CMDSTA.zclip_on = 0;
  for (std::int32_t n = 1; n <= edges.count(); ++n) {
    const HiddenEdge e = edges.read(n);
    if (e.colour > HIGHEST_EDGE_COLOUR) continue;
    const float view_a[3] = {e.x1, e.y1, e.z1}, view_b[3] = {e.x2, e.y2, e.z2};
    float a[3], b[3];
    map05(view_a, a);
    map05(view_b, b);
    SYSMOD.colour = e.colour;
    ADCOM.current_pen = e.pen;
    ADCOM.current_level = level;
    const float reals[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
  }
}

// A multi-view layout becomes the current view alone, fitted to what is
// shown now.
void refit_to_current_view() {
  show_view_fitted(VIEWST.current_view_number);
  fit_views_to_drawing();
  DSPSTA.rebuild_display_list = 1;
  DSPSTA.extents_view = 0;
  SYSMOD.view_changed = 1;
}

void show_progress(std::int32_t percent) {
  std::string text = "    Percent Complete";
  const std::string number = std::to_string(percent);
  text.replace(0, number.size(), number);
  show(QUESTION_AREA, text);
}

// The run from the level form to the new lines; false when it ended with
// the drawing as it was (the message already shown).
bool run(std::span<void* const> arrays, HiddenLineQuestions& questions) {
  HiddenEdgeStore edges;
  HiddenFaceStore faces;
  if (!edges.open()) return end_unchanged("Cannot Make Scratch File"), false;
  show_title();
  CMDSTA.pass_view = VIEWST.active_slot;
  std::int32_t level = DEFAULT_LEVEL;
  set_view_screen_transform();
  const HiddenLineClip clip = load_clipping();
  if (!key_in_level(questions, level)) return end_unchanged(), false;
  show_title();

  HiddenLineSources sources = collect_hidden_line_edges(edges, clip);
  if (sources.too_many_surfaces) return end_unchanged("Too Many Surfaces"), false;
  if (!faces.open()) return end_unchanged("Cannot Make Scratch File"), false;
  constexpr std::size_t GRID = HIDDEN_GRID_SIDE * HIDDEN_GRID_SIDE;
  const std::span<float> view_grids(static_cast<float*>(arrays[0]), 3 * GRID);
  const std::span<float> pixel_grids(static_cast<float*>(arrays[1]), 2 * GRID);
  for (const std::int32_t id : sources.surfaces) {
    if (!collect_surface_faces(id, edges, faces, clip, view_grids, pixel_grids)) {
      show(MESSAGE_AREA, "Surface Skipped: Path Count Below 2");
    }
  }
  if (!edges.ok() || !faces.ok()) return end_unchanged("Hidden Line Store Full"), false;

  RepaintDevice& device = repaint_device();
  device.register_abort();
  const bool done = run_visibility_pass(edges, faces, show_progress, [&] { return device.poll_abort(); });
  device.unregister_abort();
  ig08(CLEAR_QUESTION_LINE);
  if (!done) return end_unchanged(edges.ok() ? "Hidden Line Removal Stopped" : "Hidden Line Store Full"), false;

  blank_sources(sources.shown);
  output_lines(edges, level);
  return true;
}

}  // namespace

std::int32_t PromptHiddenLineQuestions::ask_level(std::int32_t& level) {
  const std::int32_t offered = level;
  key_in_numbered_form(LEVEL_FORM, FORM_MODE_EDIT, &offered, nullptr, &level, nullptr);
  return CMDSTA.key_status;
}

void remove_hidden_lines(std::span<void* const> arrays) {
  PromptHiddenLineQuestions questions;
  remove_hidden_lines_with(arrays, questions);
}

void remove_hidden_lines_with(std::span<void* const> arrays, HiddenLineQuestions& questions) {
  if (CMDSTA.step == STEP_DONE) {
    CMDSTA.step = STEP_NEW_RUN;
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  if (arrays.size() < 2 || !run(arrays, questions)) return;
  // The scratch files are gone with the stores.
  CMDSTA.step = STEP_DONE;
  if (VIEWST.view_count != 1) refit_to_current_view();
  ig08(CLEAR_MESSAGE_LINE);
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  CMDSTA.step = STEP_NEW_RUN;
  ig08(CLEAR_MESSAGE_LINE);
}
