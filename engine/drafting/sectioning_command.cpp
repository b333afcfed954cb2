// Sectioning (link 95, sub-item 2): settings, boundary and island picking,
// the boundary area, the build through link 96 and the review.
//
// Sections: settings helpers; the boundary area; the step machine.
#include "engine/drafting/sectioning_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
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
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/window/annotation_dialogs.h"

// ---- Settings helpers ---------------------------------------------------------------------------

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

float coarser_fill_tolerance(float intol, float outol, std::int32_t words) {
  return std::min(intol, outol) * static_cast<float>(words) * 0.0010526315f;
}

// ---- The boundary area --------------------------------------------------------------------------

namespace {

enum SectioningStep : std::int32_t {
  STEP_START = 1,
  STEP_SELECTED = 4,
  STEP_CHAINED = 5,
  STEP_BUILT = 11,
  STEP_REVIEW = 12,
};

constexpr std::int32_t STEP_ISLAND_TYPES = 0x20;  // notes (types 32-47 word)
constexpr std::int32_t BOUNDARY_TYPES = 0x73C;  // types 2-5 and 8-10
constexpr std::int32_t MOST_BOUNDARY_CURVES = 250;
constexpr std::int32_t SELECTED_IDS_AT = 6;  // the ids from entry 7 of the id list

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
  CONREAL.real_params[2] = CMDSTA.hatch_intol;
  CONREAL.real_params[3] = CMDSTA.hatch_outol;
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

// The point words link 8 left in the first scratch area, copied into the
// boundary area as one chain, or as the chains IBCOM lists when the one
// curve chosen gave several (a note's character contours). False when the
// boundary area cannot take them.
bool collect_boundary() {
  const std::int32_t n = static_cast<std::int32_t>(CMDSTA.evaluation[0]);
  if (n < 4) return true;  // nothing closed to keep
  const std::int32_t capacity = CMDSTA.hatch_bound_capacity > 0 ? CMDSTA.hatch_bound_capacity : 2560;
  if (CONWRK.hatch_counters[1] + n + 1 > capacity) return false;
  std::vector<float> points(static_cast<std::size_t>(n));
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.work_area_start[0];
  std::int32_t count = n;
  if (read_block_stream(0, block, buffer.data(), nullptr) != 0 ||
      read_block_stream(1, count, buffer.data(), points.data()) != 0)
    return true;
  std::vector<std::int32_t> lengths{n};
  if (work.curves == 1 && IBCOM.words[0] >= 1) {
    lengths.clear();
    std::int32_t total = 0;
    for (std::int32_t c = 0; c < std::min(IBCOM.words[0], 1000); ++c) {
      const std::int32_t w = IBCOM.words[1 + c];
      if (w < 0 || total + w > n) break;
      lengths.push_back(w);
      total += w;
    }
  }
  std::size_t at = 0;
  for (const std::int32_t w : lengths) {
    std::vector<float> chain(points.begin() + static_cast<std::ptrdiff_t>(at),
                             points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(w / 2 * 2)));
    at += static_cast<std::size_t>(w);
    if (chain.size() < 4) continue;
    // A chain that does not end where it starts is closed here, so that the
    // sweep sees a closed polygon.
    if (chain[0] != chain[chain.size() - 2] || chain[1] != chain.back()) {
      chain.push_back(chain[0]);
      chain.push_back(chain[1]);
    }
    for (std::size_t j = 0; j + 1 < chain.size(); j += 2) {
      work.box[0] = std::min(work.box[0], chain[j]), work.box[1] = std::min(work.box[1], chain[j + 1]);
      work.box[2] = std::max(work.box[2], chain[j]), work.box[3] = std::max(work.box[3], chain[j + 1]);
    }
    CONWRK.hatch_counters[0] += 1;
    CONWRK.hatch_counters[1] += static_cast<std::int32_t>(chain.size()) + 1;
    work.boundaries.push_back(std::move(chain));
  }
  return true;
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

[[noreturn]] void chain_boundary() {
  // The chosen curves, in the chaining's boundary list.
  const std::int32_t n = std::clamp(work.curves, 0, HATCH_MAX_PIECES);
  CONWRK.pick_list[0] = n;
  for (std::int32_t k = 1; k <= n; ++k) CONWRK.pick_list[k] = listed_id(SELECTED_IDS_AT, k);
  CMDSTA.chain_mode = 1;
  CMDSTA.chain_closed = 1;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = CMDSTA.work_area_start[0];
  work.kept_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  CMDSTA.step = STEP_CHAINED;
  CMDSTA.previous_link = LINK_PROJECTION;
  transfer_to_link(LINK_HATCH_BOUNDARY);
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
      chain_boundary();
    }
    case STEP_CHAINED: {
      VIEWST.current_view = work.kept_view;
      if (fill_material() && fill_chain_too_long(static_cast<std::int32_t>(CMDSTA.evaluation[0]))) {
        const float t = coarser_fill_tolerance(CMDSTA.hatch_intol, CMDSTA.hatch_outol,
                                               static_cast<std::int32_t>(CMDSTA.evaluation[0]));
        if (t > CMDSTA.hatch_intol || t > CMDSTA.hatch_outol) {
          CMDSTA.hatch_intol = CMDSTA.hatch_outol = t;
          CONREAL.real_params[2] = CONREAL.real_params[3] = t;
          chain_boundary();
        }
      }
      if (!collect_boundary()) go_to_link_with_option(2);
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
    }
      [[fallthrough]];
    case STEP_REVIEW: {
      CMDSTA.step = STEP_REVIEW;
      if (work.hatch == 0) end_command();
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
      // A change of material or settings replaces this command's crosshatch,
      // built again from the same boundaries.
      ig02(material_title, materials);
      if (!prompt_answered()) end_command();
      if (CMDSTA.reply < 1 || CMDSTA.reply > materials.count) end_command();
      CMDSTA.hatch_material = CMDSTA.reply - 1;
      load_settings();
      if (!fill_material() && !ask_settings()) end_command();
      store_settings();
      std::vector<std::int32_t> deleted;
      std::int32_t fields[2] = {0, 0};
      eu15a(work.hatch, deleted, fields);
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
    if (run_crosshatch_dialog(count, materials.text) != 1) end_command();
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
