// Sectioning (link 95, sub-item 2): settings, boundary and island picking,
// the boundary area, the build through link 96 and the review; and the
// same collection without questions for a caller that chose the curves.
//
// Sections: settings helpers; the boundary area; the step machine; the
// boundaries of a caller.
#include "engine/drafting/sectioning_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/drafting/crosshatch_builder.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/window/annotation_dialogs.h"

// ---- Settings helpers ---------------------------------------------------------------------------

bool chain_closes(const std::vector<float>& chain, float gap) {
  if (chain.size() < 4) return false;
  return std::fabs(chain[0] - chain[chain.size() - 2]) <= gap && std::fabs(chain[1] - chain.back()) <= gap;
}

float reduce_hatch_angle(float a) {
  if (!std::isfinite(a)) return 0.1f;
  a = a - 180.0f * std::trunc(a / 180.0f);
  if (a < 0) a += 180.0f;
  return std::clamp(a, 0.1f, 179.9f);
}

float least_hatch_distance(float d, float units_scale) {
  const float least = units_scale * 0.0001f;
  return std::isfinite(d) && d >= least ? d : least;
}

std::array<float, 2> offered_hatch_tolerances(float intol, float outol, float units_scale) {
  if (intol != 0.0f || outol != 0.0f) return {intol, outol};
  const float t = 0.001f * (units_scale > 0.0f ? units_scale : 1.0f);
  return {t, t};
}

float coarser_fill_tolerance(float intol, float outol, std::int32_t words) {
  return std::min(intol, outol) * static_cast<float>(words) * 0.0010526315f;
}

// ---- The boundary area --------------------------------------------------------------------------

namespace {

enum SectioningStep : std::int32_t {
  STEP_START = 1,
  STEP_SELECTED = 4,
  STEP_CHAINED = 5,
  STEP_EDGE_ON = 7,
  STEP_OUTOL_SIDE = 9,
  STEP_BUILT = 11,
  STEP_REVIEW = 12,
  STEP_CHANGE_MATERIAL = 13,
  STEP_CHANGE_SETTINGS = 14,
  STEP_REPLACE = 15,
};

constexpr std::int32_t STEP_ISLAND_TYPES = 0x20;  // notes (types 32-47 word)
constexpr std::int32_t BOUNDARY_TYPES = 0x73C;  // types 2-5 and 8-10
constexpr std::int32_t MOST_BOUNDARY_CURVES = HATCH_BOUNDARY_MOST;
constexpr std::int32_t SELECTED_IDS_AT = HATCH_BOUNDARY_AT;  // the ids from entry 7 of the id list

Prompt36 material_title("Cross Hatching Material");
OptionList<400> materials(9, HATCH_MATERIALS);

// The command's own state between its entries.
struct SectioningWork {
  std::int32_t island = 0;
  std::int32_t curves = 0;  // curves chosen for the boundary in hand
  std::int32_t hatch = 0;  // the crosshatch this command made, 0 none
  std::int32_t last_before = 0;  // the last entity before the build
  std::int32_t kept_view = 0;
  float box[4] = {10000, 10000, -10000, -10000};
  std::vector<std::vector<float>> boundaries;  // the chains collected for this hatch
};
SectioningWork work;

void load_settings() {
  CONREAL.real_params[0] = CMDSTA.hatch_angle;
  CONREAL.real_params[1] = CMDSTA.hatch_distance;
  const auto tolerances = offered_hatch_tolerances(CMDSTA.hatch_intol, CMDSTA.hatch_outol, CMDSTA.units_scale);
  CONREAL.real_params[2] = tolerances[0];
  CONREAL.real_params[3] = tolerances[1];
}

void store_settings() {
  CMDSTA.hatch_angle = CONREAL.real_params[0];
  CMDSTA.hatch_distance = CONREAL.real_params[1];
  CMDSTA.hatch_intol = CONREAL.real_params[2];
  CMDSTA.hatch_outol = CONREAL.real_params[3];
}

void start_boundaries() {
  CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
  work.boundaries.clear();
  const float start[4] = {10000, 10000, -10000, -10000};
  std::copy(start, start + 4, work.box);
}

bool fill_material() { return CMDSTA.hatch_material >= MATERIAL_SOLID; }

[[noreturn]] void end_command() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.skip_selected = 1;
  eg01();
  CMDSTA.step = STEP_START;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// The settings form until its values hold; false for the back key.
bool ask_settings() {
  for (;;) {
    const bool fill = fill_material();
    float out[4] = {0, 0, 0, 0};
    const float preset[4] = {CONREAL.real_params[0], CONREAL.real_params[1], CONREAL.real_params[2],
                             CONREAL.real_params[3]};
    const FormAnswer a = fill ? ask_form(88, 0, std::span<const float>(preset + 2, 2), std::span<float>(out + 2, 2))
                              : ask_form(87, 0, preset, out);
    if (a == FormAnswer::BACK) return false;
    if (fill) {
      out[0] = preset[0], out[1] = preset[1];
    }
    CONREAL.real_params[2] = out[2];
    CONREAL.real_params[3] = out[3];
    bool again = out[2] < 0;
    if (!fill) {
      const float least = least_hatch_distance(out[1], CMDSTA.units_scale);
      again = again || least != out[1];
      CONREAL.real_params[0] = reduce_hatch_angle(out[0]);
      CONREAL.real_params[1] = least;
    }
    if (!again) return true;
  }
}

// What became of the boundary in hand.
enum class Collected { KEPT, FULL, OPEN, TOO_MANY };

// The point words link 8 left in the first scratch area, copied into the
// boundary area as one chain, or as the chains IBCOM lists when the one
// curve chosen gave several (a note's character contours). FULL when the
// boundary area cannot take them, OPEN when a chain of curves does not end
// where it starts, TOO_MANY when the crosshatch could not list them all;
// then nothing of the boundary is kept.
Collected collect_boundary() {
  const std::int32_t n = static_cast<std::int32_t>(CMDSTA.evaluation[0]);
  if (n < 4) return Collected::KEPT;  // nothing closed to keep
  const std::int32_t capacity = CMDSTA.hatch_bound_capacity > 0 ? CMDSTA.hatch_bound_capacity : 2560;
  if (CONWRK.hatch_counters[1] + n + 1 > capacity) return Collected::FULL;
  std::vector<float> points(static_cast<std::size_t>(n));
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.work_area_start[0];
  std::int32_t count = n;
  if (read_block_stream(0, block, buffer.data(), nullptr) != 0 ||
      read_block_stream(1, count, buffer.data(), points.data()) != 0)
    return Collected::KEPT;
  std::vector<std::int32_t> lengths{n};
  const bool contours = work.curves == 1 && IBCOM.words[0] >= 1;
  if (contours) {
    lengths.clear();
    std::int32_t total = 0;
    for (std::int32_t c = 0; c < std::min(IBCOM.words[0], 1000); ++c) {
      const std::int32_t w = IBCOM.words[1 + c];
      if (w < 0 || total + w > n) break;
      lengths.push_back(w);
      total += w;
    }
  }
  std::vector<std::vector<float>> chains;
  std::size_t at = 0;
  for (const std::int32_t w : lengths) {
    std::vector<float> chain(points.begin() + static_cast<std::ptrdiff_t>(at),
                             points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(w / 2 * 2)));
    at += static_cast<std::size_t>(w);
    if (chain.size() < 4) continue;
    const float gap = 0.001f * (CMDSTA.units_scale > 0 ? CMDSTA.units_scale : 1.0f);
    if (!contours && !chain_closes(chain, gap)) return Collected::OPEN;
    // A character contour is closed here, so that the sweep sees a closed
    // polygon.
    if (chain[0] != chain[chain.size() - 2] || chain[1] != chain.back()) {
      chain.push_back(chain[0]);
      chain.push_back(chain[1]);
    }
    chains.push_back(std::move(chain));
  }
  if (CONWRK.hatch_counters[0] + static_cast<std::int32_t>(chains.size()) > HATCH_MAX_RECORDS)
    return Collected::TOO_MANY;
  for (std::vector<float>& chain : chains) {
    for (std::size_t j = 0; j + 1 < chain.size(); j += 2) {
      work.box[0] = std::min(work.box[0], chain[j]), work.box[1] = std::min(work.box[1], chain[j + 1]);
      work.box[2] = std::max(work.box[2], chain[j]), work.box[3] = std::max(work.box[3], chain[j + 1]);
    }
    CONWRK.hatch_counters[0] += 1;
    CONWRK.hatch_counters[1] += static_cast<std::int32_t>(chain.size()) + 1;
    work.boundaries.push_back(std::move(chain));
  }
  return Collected::KEPT;
}

// Writes the collected boundaries to the second scratch area as the
// builder's boundary stream.
void write_boundary_area() {
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.work_area_start[1];
  write_block_stream(0, block, buffer.data(), nullptr);
  for (const auto& b : work.boundaries) {
    std::int32_t one = 1, m = static_cast<std::int32_t>(b.size());
    write_block_stream(1, one, buffer.data(), &m);
    write_block_stream(1, m, buffer.data(), b.data());
  }
  std::int32_t total = 0;
  write_block_stream(2, total, buffer.data(), nullptr);
  CMDSTA.hatch_stream_block = CMDSTA.work_area_start[1];
  CONWRK.hatch_string_count = static_cast<std::int32_t>(work.boundaries.size());
  std::copy(work.box, work.box + 4, CONREAL.real_params + 3);
}

// ---- The step machine ---------------------------------------------------------------------------

[[noreturn]] void select_boundary(bool island) {
  std::string text = "Cross-Hatching Main Boundary";
  if (island) {
    // The island number ends at character 34.
    const std::string number = " " + std::to_string(work.island);
    text = "Cross-Hatching Island";
    text += std::string(std::max<std::size_t>(34 - text.size() - number.size(), 0), ' ') + number;
  }
  Prompt36 prompt(text);
  ig01(MESSAGE_AREA, prompt);
  eg02(0);
  CMDSTA.type_mask[0] = BOUNDARY_TYPES;
  CMDSTA.type_mask[2] = island ? STEP_ISLAND_TYPES : 0;
  CMDSTA.skip_selected = 0;
  SYSMOD.position_wait = 1;
  CMDSTA.step = STEP_SELECTED;
  ig10(MOST_BOUNDARY_CURVES, 3, SELECTED_IDS_AT, 1);
}

[[noreturn]] void main_boundary() {
  store_settings();
  if (CONREAL.real_params[2] == 0 && CONREAL.real_params[3] == 0) {
    // The form comes back until a tolerance is given: it says why (in
    // dialog mode the form takes the message as its title).
    Prompt36 why("Intol And Outol Cannot Both Be 0");
    ig01(MESSAGE_AREA, why);
    if (!ask_settings()) transfer_to_link(LINK_PROJECTION);
    main_boundary();
  }
  select_boundary(false);
}

[[noreturn]] void build() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.skip_selected = 1;
  CMDSTA.step = STEP_BUILT;
  work.hatch = 0;
  work.last_before = ENTHDR.adcom_last_entity;
  if (work.boundaries.empty()) {
    CMDSTA.step = STEP_REVIEW;
    transfer_to_link(LINK_PROJECTION);
  }
  write_boundary_area();
  CMDSTA.sub_item = 2;
  transfer_to_link(LINK_SECTION_HATCH);
}

// Puts the chosen curves into the chaining's boundary list and the chaining
// words in place, with the work view current (the view before is kept).
void prepare_chaining() {
  const std::int32_t n = std::clamp(work.curves, 0, HATCH_MAX_PIECES);
  CONWRK.pick_list[0] = n;
  for (std::int32_t k = 1; k <= n; ++k) CONWRK.pick_list[k] = listed_id(SELECTED_IDS_AT, k);
  CMDSTA.chain_mode = 1;
  CMDSTA.chain_closed = 1;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = CMDSTA.work_area_start[0];
  work.kept_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
}

[[noreturn]] void chain_boundary() {
  prepare_chaining();
  CMDSTA.step = STEP_CHAINED;
  CMDSTA.previous_link = LINK_PROJECTION;
  transfer_to_link(LINK_HATCH_BOUNDARY);
}

// Fills chain coarser when their one chain came out too long: both
// tolerances raised; true when they were, so that it is chained again.
bool coarsen_long_fill_chain() {
  const std::int32_t words = static_cast<std::int32_t>(CMDSTA.evaluation[0]);
  if (!fill_material() || !fill_chain_too_long(words)) return false;
  const float t = coarser_fill_tolerance(CMDSTA.hatch_intol, CMDSTA.hatch_outol, words);
  if (!(t > CMDSTA.hatch_intol || t > CMDSTA.hatch_outol)) return false;
  CMDSTA.hatch_intol = CMDSTA.hatch_outol = t;
  CONREAL.real_params[2] = CONREAL.real_params[3] = t;
  return true;
}

// When the two tolerances differ the side of the outer one is indicated
// and marked; an edge-on work plane has no side to indicate (option 28).
void ask_outol_side() {
  if (CMDSTA.hatch_intol == CMDSTA.hatch_outol) return;
  std::int32_t edge_on = 0;
  work_plane_edge_on(edge_on);
  if (edge_on == 1) {
    CMDSTA.step = STEP_EDGE_ON;
    go_to_link_with_option(28);
  }
  CMDSTA.step = STEP_OUTOL_SIDE;
  Prompt36 prompt("Indicate Outol Side");
  do {
    SYSMOD.position_wait = 1;
    ig07(prompt);
    SYSMOD.position_wait = 0;
  } while (CMDSTA.key_status >= 0);
  const std::int32_t pixel[2] = {CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]};
  draw_cursor_marker(pixel, 7);
}

// A boundary that was not kept: why, then the same boundary asked again.
[[noreturn]] void boundary_refused(Collected why) {
  if (why == Collected::FULL) go_to_link_with_option(2);
  const Prompt36 open[] = {Prompt36("The Boundary Does Not Close/"), Prompt36("And Is Not Used.  Press Any Key/"),
                           Prompt36("Or Mouse Button To Continue")};
  const Prompt36 many[] = {Prompt36("A Crosshatch Holds At Most/"), Prompt36("510 Boundaries.  Press Any Key/"),
                           Prompt36("Or Mouse Button To Continue")};
  show_message_wait_key(why == Collected::OPEN ? std::span<const Prompt36>(open) : std::span<const Prompt36>(many));
  eg01();
  select_boundary(work.island > 0);
}

// A change of material or settings replaces this command's crosshatch,
// built again from the same boundaries: the old one is first erased from
// the screen by its display pass, which comes back at STEP_REPLACE; once
// the new one is drawn the views are drawn whole (STEP_BUILT), so the
// curves the old lines crossed are whole again.
[[noreturn]] void replace_hatch() { erase_image_then(work.hatch, STEP_REPLACE); }

// The results question; after a No the material menu and the settings
// form for the change. Back at the menu asks the question again, back at
// the form shows the menu again.
[[noreturn]] void review_results() {
  if (work.hatch == 0) end_command();
  for (;;) {
    CMDSTA.step = STEP_REVIEW;
    Prompt36 question("Are the Results As Desired?");
    ig04(question);
    if (!prompt_answered()) end_command();
    if (CMDSTA.reply == 1) {
      // Kept: the next hatch with the same material and settings.
      eg01();
      work.hatch = 0;
      work.island = 0;
      start_boundaries();
      load_settings();
      main_boundary();
    }
    for (;;) {
      CMDSTA.step = STEP_CHANGE_MATERIAL;
      ig02(material_title, materials);
      if (prompt_backed()) break;
      if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > materials.count) end_command();
      CMDSTA.hatch_material = CMDSTA.reply - 1;
      load_settings();
      CMDSTA.step = STEP_CHANGE_SETTINGS;
      bool kept = true;
      while (kept && !fill_material()) {
        kept = ask_settings();
        // Two zero tolerances chain nothing: the form comes back.
        if (CONREAL.real_params[2] != 0 || CONREAL.real_params[3] != 0) break;
      }
      if (!kept) continue;
      store_settings();
      replace_hatch();
    }
  }
}

}  // namespace

void run_sectioning_cmd() {
  switch (CMDSTA.step) {
    case STEP_SELECTED: {
      SYSMOD.position_wait = 0;
      if (prompt_backed()) {
        eg01();
        if (fill_material()) end_command();
        if (!ask_settings()) end_command();
        main_boundary();
      }
      const std::int32_t chosen = prompt_answered() ? CMDSTA.reply : 0;
      if (chosen < 1) {
        if (work.boundaries.empty()) end_command();
        build();
      }
      work.curves = std::min(chosen, MOST_BOUNDARY_CURVES);
      if (work.boundaries.empty()) CONREAL.real_params[7] = entity_depth_in_view(listed_id(SELECTED_IDS_AT, 1));
      ask_outol_side();
      chain_boundary();
    }
    case STEP_EDGE_ON:
      // The message has been shown: the boundary is chosen again.
      eg01();
      select_boundary(work.island > 0);
    case STEP_CHAINED: {
      VIEWST.current_view = work.kept_view;
      if (coarsen_long_fill_chain()) chain_boundary();
      if (const Collected c = collect_boundary(); c != Collected::KEPT) boundary_refused(c);
      eg01();
      ++work.island;
      select_boundary(true);
    }
    case STEP_BUILT: {
      // Only a crosshatch this build made is offered for review.
      const std::int32_t last = ENTHDR.adcom_last_entity;
      work.hatch = 0;
      if (last != 0 && last != work.last_before && is_live_entity(last)) {
        eu02(last);
        if (ENTHDR.entity_type == TYPE_CROSSHATCH) work.hatch = last;
      }
      CMDSTA.step = STEP_REVIEW;
      redraw_if_erased(LINK_PROJECTION);
    }
      [[fallthrough]];
    case STEP_REVIEW:
    case STEP_CHANGE_MATERIAL:
    case STEP_CHANGE_SETTINGS: review_results();
    case STEP_REPLACE: {
      // Back from the erase pass: the old crosshatch is off the screen.
      SYSMOD.highlight_mode = 0;
      CMDSTA.list_redraw = 0;
      if (work.hatch != 0 && is_live_entity(work.hatch)) {
        std::vector<std::int32_t> deleted;
        std::int32_t fields[2] = {0, 0};
        eu15a(work.hatch, deleted, fields);
      }
      work.hatch = 0;
      build();
    }
    default: break;
  }
  // The start.
  CMDSTA.step = STEP_START;
  if (std::filesystem::exists("zqvtest")) materials.count = 10;
  load_menu_file(16, 3, 0, 0, material_title, materials);
  if (ICNTL.dialog_mode == 1) {
    std::int32_t count = materials.count;
    // The list as its text is held: blank-padded, with no end mark.
    if (run_crosshatch_dialog(count, std::string_view(materials.text, sizeof materials.text)) != 1) end_command();
  } else {
    ig02(material_title, materials);
    if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > materials.count) end_command();
    CMDSTA.hatch_material = CMDSTA.reply - 1;
    load_settings();
  }
  eg02(0);
  eg01();
  work = SectioningWork{};
  start_boundaries();
  Prompt36 sectioning("Sectioning");
  ig01(MESSAGE_AREA, sectioning);
  if (ICNTL.dialog_mode != 1 && !ask_settings()) end_command();
  main_boundary();
}

// ---- The boundaries of a caller -----------------------------------------------------------------

void hatch_boundary_regions(std::int32_t mode) {
  ENTHDR.adcom_last_entity = 0;
  float* box = CONREAL.real_params + 3;
  // A new hatch (both counters 0) starts with no boundaries; otherwise the
  // boundaries collected before are kept, and so is their box.
  const bool fresh = CONWRK.hatch_counters[0] == 0 && CONWRK.hatch_counters[1] == 0;
  if (fresh) work.boundaries.clear();
  if (mode == 2) {
    CONREAL.real_params[1] = least_hatch_distance(CONREAL.real_params[1], CMDSTA.units_scale);
    CONREAL.real_params[0] = reduce_hatch_angle(CONREAL.real_params[0]);
    if (CMDSTA.hatch_intol == 0 && CMDSTA.hatch_outol == 0) return;
  } else if (fresh) {
    const float start[4] = {10000, 10000, -10000, -10000};
    std::copy(start, start + 4, box);
  }
  std::copy(box, box + 4, work.box);
  work.curves = std::clamp(CMDSTA.reply, 0, MOST_BOUNDARY_CURVES);
  if (work.curves == 0) return;
  if (work.boundaries.empty()) CONREAL.real_params[7] = entity_depth_in_view(listed_id(SELECTED_IDS_AT, 1));
  // The chaining is run here, and run again coarser for a long fill chain
  // (a few times at most: the tolerances only grow).
  for (int pass = 0; pass < 8; ++pass) {
    prepare_chaining();
    run_hatch_boundary_chain();
    run_hatch_boundary_points();
    VIEWST.current_view = work.kept_view;
    if (!coarsen_long_fill_chain()) break;
  }
  // A full area, an open boundary or too many boundaries: nothing is
  // collected, and nothing is built.
  if (collect_boundary() != Collected::KEPT) return;
  std::copy(work.box, work.box + 4, box);
  if (mode == 1 || work.boundaries.empty()) return;
  write_boundary_area();
  make_crosshatch_from_area(true);
}
