// The store steps of the command links: each makes the entity that its
// engine or builder left in the work areas (or that ENTHDR describes) and
// hands it to eg08, which chooses what follows.
//
// Sections: construction and drafting store steps (links 56, 59-61, 64, 93,
// 94, 107, 109); the other store entries (71, 123, 130); store the described
// entity (1); conic store (68); surface mesh store (146).
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/construct/arc_engines.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/line_engines.h"
#include "engine/construct/point_engine.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/command_step_words.h"
#include "engine/exec/command_steps.h"
#include "engine/files/drawing_management.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_builders.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/surfaces/surface_commands.h"

namespace {

using command_step_words::bounded;
using command_step_words::construction_count;

constexpr std::int32_t WORDS_PER_BLOCK = 128;

// ---- Construction and drafting store steps

// The repeat flag of the construction engines.
std::int32_t engine_repeat_flag() {
  if (CMDSTA.modify_mode == 1 || CMDSTA.force_repeat == 2) return 1;
  return CMDSTA.repeat_mode;
}

// Copies the engine's data over the data of ENTHDR.adcom_last_entity in the
// resident pages and marks both pages changed.
void replace_last_entity_data() {
  eu04(ENTHDR.adcom_last_entity);
  const std::int32_t ints = std::min(bounded(CONWRK.int_count, MAX_INT_WORDS), ENTHDR.int_count);
  const std::int32_t reals = std::min(bounded(CONWRK.real_count, MAX_REAL_WORDS), ENTHDR.real_count);
  for (std::int32_t k = 0; k < ints; ++k) set_page_int(INT_KIND, ENTHDR.int_offset + k, CONWRK.int_params[k]);
  for (std::int32_t k = 0; k < reals; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + k, CONREAL.real_params[k]);
  mark_page_changed(INT_KIND);
  mark_page_changed(REAL_KIND);
}

// Makes a new entity from the store request in CONWRK and both work areas;
// in the work view when `in_work_view`.
void make_entity_from_work_areas(bool in_work_view) {
  const std::int32_t view = VIEWST.current_view;
  if (in_work_view) VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0;
  std::int32_t status = 0;
  eu11(CONWRK.entity_type, CONWRK.subtype, bounded(CONWRK.int_count, MAX_INT_WORDS), CONWRK.int_params,
       bounded(CONWRK.real_count, MAX_REAL_WORDS), CONREAL.real_params, id, status);
  if (in_work_view) VIEWST.current_view = view;
  ENTHDR.adcom_last_entity = id;
}

using Engine = void (*)(std::int32_t, float);

// A line engine reads the repeat word itself: it sees 1 while the engines
// run as in repeat mode, restored also when the engine leaves by a transfer.
void run_line_engine(void (*engine)()) {
  struct RepeatWord {
    std::int32_t saved = CMDSTA.repeat_mode;
    ~RepeatWord() { CMDSTA.repeat_mode = saved; }
  } kept;
  if (CMDSTA.force_repeat == 2) CMDSTA.repeat_mode = 1;
  engine();
}

// The store step of links 56, 59, 60 and 61: the engine computes the
// entity, which then replaces the last entity's data (modify mode) or is
// made anew; eg08 chooses what follows.
void construction_store_step(const Worker& engine, std::int32_t link, bool in_work_view) {
  // A modify that came back from link 56 itself only replaces the data.
  const bool modify_again =
      link == LINK_POINT_STORE && CMDSTA.previous_link == LINK_POINT_STORE && CMDSTA.modify_mode == 1;
  if (!modify_again) call_worker(engine);
  if (CMDSTA.modify_mode == 1) {
    replace_last_entity_data();
    if (link == LINK_POINT_STORE) {
      CMDSTA.previous_link = LINK_OPERATIONS_MENU;
      if (CMDSTA.link == LINK_POINT_MENU) {
        CMDSTA.sub_item = 13;
        CMDSTA.step = 2;
      }
    } else if (link == LINK_LINE_STORE && CMDSTA.link == LINK_LINE_MENU) {
      CMDSTA.sub_item = 15;
    }
  } else {
    make_entity_from_work_areas(in_work_view);
  }
  eg08(ENTHDR.adcom_last_entity);
}

// The drafting store step of links 93, 94, 107 and 109: the builder lays
// the entity out, eu11 makes it in the work view, eg08 follows.
void drafting_store_step(const Worker& builder) {
  call_worker(builder);
  make_entity_from_work_areas(true);
  eg08(ENTHDR.adcom_last_entity);
}

}  // namespace

void store_point_entry() {
  construction_store_step(Worker{"build_point_entity",
                                 [] {
                                   build_point_entity(engine_repeat_flag(), CONWRK.subtype, CONWRK.int_params,
                                                      CONREAL.real_params, CMDSTA.work_depth);
                                 }},
                          LINK_POINT_STORE, false);
}
void store_line_entry() {
  construction_store_step(Worker{"build_line_entity", [] { run_line_engine(build_line_entity); }}, LINK_LINE_STORE,
                          true);
}
void store_line60_entry() {
  construction_store_step(Worker{"build_line_for_link60", [] { run_line_engine(build_line_for_link60); }},
                          LINK_LINE_STORE_2, true);
}
void store_line61_entry() {
  construction_store_step(Worker{"build_line_for_link61", [] { run_line_engine(build_line_for_link61); }},
                          LINK_LINE_STORE_3, true);
}
void store_arc_entry() {
  // The arc lies in the work plane for these items; the others keep the view
  // the engine left current (a three-point arc may be in a plane of its own).
  const std::int32_t item = CMDSTA.sub_item;
  const bool in_work_view =
      (item >= 1 && item <= 4) || item == 6 || item == 7 || item == 10 || item == 11 || item == 13 || item == 14;
  const std::int32_t started_view = VIEWST.current_view;
  call_worker(Worker{"build_arc_entity", [] {
                       float depth = CMDSTA.work_depth;
                       build_arc_entity(0, CONWRK.subtype, CONWRK.int_params, CONREAL.real_params, depth);
                     }});
  if (CMDSTA.modify_mode == 1) {
    replace_last_entity_data();
    if (CMDSTA.link == LINK_ARC_MENU && CMDSTA.sub_item != 8) CMDSTA.sub_item = 10;
  } else {
    make_entity_from_work_areas(in_work_view);
  }
  VIEWST.current_view = started_view;
  eg08(ENTHDR.adcom_last_entity);
}

std::int32_t linear_dimension_flag = 0;

void dimension_store_entry() {
  switch (CMDSTA.drafting_kind) {
    case 5: return drafting_store_step(WORKER(build_angular_dimension));
    case 6: return drafting_store_step(WORKER(build_radius_dimension));
    case 7: return drafting_store_step(WORKER(build_diameter_dimension));
    default: linear_dimension_flag = 0; return drafting_store_step(WORKER(build_linear_dimension));
  }
}

void label_note_store_entry() {
  switch (CMDSTA.drafting_kind) {
    case 8: return drafting_store_step(WORKER(build_general_label));
    case 9: return drafting_store_step(WORKER(build_balloon));
    default:
      call_worker(WORKER(build_general_note_header));
      eg01();
      make_entity_from_work_areas(true);
      eg08(ENTHDR.adcom_last_entity);
  }
}

void ordinate_store_entry() { drafting_store_step(WORKER(build_ordinate_dimension)); }
void running_store_entry() { drafting_store_step(WORKER(build_running_dimension)); }

// ---- The other store entries

void offset_store_entry() {
  static std::int32_t made = 0;
  made = 0;
  call_worker(Worker{"ofset", [] { ofset(made); }});
  if (made >= 1) eg08(-made);
}

void spline_3d_store_entry() {
  switch (CMDSTA.sub_item) {
    case 1: CMDSTA.link = LINK_3D_CURVE_STORE; return call_worker(WORKER(store_3d_spline));
    case 2: CMDSTA.link = LINK_3D_CURVE_STORE; return call_worker(WORKER(store_surface_point_curve));
    case 6: construction_store_step(WORKER(collect_3d_spline_points), LINK_3D_CURVE_STORE, false);
    default: return;
  }
}

void surface_plane_section_entry() {
  static std::int32_t traced = 0;
  traced = 0;
  call_worker(Worker{"trace_confined_intersection", [] { traced = trace_confined_intersection(); }});
  if (traced == 0) {
    if (CMDSTA.repeat_mode == 1) CMDSTA.option_word = 26;  // a repeating command asks the section again
    CMDSTA.step = 8;
    transfer_to_link(CMDSTA.link);
  }
  std::int32_t id = 0;
  std::int32_t status = 0;
  eu11(10, CONWRK.subtype, bounded(CONWRK.int_count, MAX_INT_WORDS), CONWRK.int_params,
       bounded(CONWRK.real_count, MAX_REAL_WORDS), CONREAL.real_params, id, status);
  ENTHDR.adcom_last_entity = id;
  eg08(ENTHDR.adcom_last_entity);
}

// ---- Link 1: store the entity described in ENTHDR

namespace {

bool is_surface_type(std::int32_t t) { return (t >= 18 && t <= 29) || (t >= 53 && t <= 56); }
bool resumes_command(std::int32_t t) {
  return t == 6 || t == 14 || t == 15 || t == 16 || t == 47 || t == 49 || t == 52;
}

// Reads `words` words from the work file from `block` on into `out`.
void read_work_words(std::int32_t block, std::int32_t words, void* out, std::size_t out_bytes) {
  const std::int32_t blocks = (words + WORDS_PER_BLOCK - 1) / WORDS_PER_BLOCK;
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(blocks) * WORDS_PER_BLOCK, 0);
  if (blocks > 0 && read_work_file_blocks(block, blocks, buffer.data()) != 0)
    std::fill(buffer.begin(), buffer.end(), 0);
  std::memcpy(out, buffer.data(), std::min(out_bytes, static_cast<std::size_t>(words) * 4));
}

}  // namespace

void store_described_entity() {
  if (CMDSTA.step == 0) call_worker(WORKER(reset_drawing_menu));
  const std::int32_t type_word = ENTHDR.entity_type;
  std::int32_t type = std::abs(type_word);
  const std::int32_t int_count = ENTHDR.int_count;
  const std::int32_t real_count = ENTHDR.real_count;
  const std::int32_t ints = std::min(std::abs(int_count), MAX_INT_WORDS);
  const std::int32_t reals = std::min(std::abs(real_count), MAX_REAL_WORDS);

  // The data: the work areas, the work file or the resident pages.
  std::vector<std::int32_t> int_data(static_cast<std::size_t>(ints) + 1, 0);
  std::vector<float> real_data(static_cast<std::size_t>(reals) + 1, 0.0f);
  if (int_count >= 0 && real_count >= 0) {
    std::copy_n(CONWRK.int_params, ints, int_data.begin());
    std::copy_n(CONREAL.real_params, reals, real_data.begin());
  } else if (ENTHDR.int_offset >= 1) {
    read_work_words(ENTHDR.int_offset, ints + (ints % 2), int_data.data(), int_data.size() * 4);
    read_work_words(ENTHDR.real_offset, reals * std::max(ADCOM.words_per_real, 1), real_data.data(),
                    real_data.size() * 4);
  } else {
    const std::int32_t int_page = page_size(INT_KIND);
    const std::int32_t real_page = page_size(REAL_KIND);
    for (std::int32_t k = 0; k < ints; ++k) {
      const std::int32_t w = ENTHDR.int_offset + k;
      if (w >= 1 && w <= int_page) int_data[k] = page_int(INT_KIND, w);
    }
    for (std::int32_t k = 0; k < reals; ++k) {
      const std::int32_t w = ENTHDR.real_offset + k;
      if (w >= 1 && w <= real_page) real_data[k] = page_real(REAL_KIND, w);
    }
  }

  if (is_surface_type(type)) {
    // The surface mesh store takes the entity from ENTHDR and the work areas.
    ENTHDR.entity_type = type;
    ENTHDR.int_count = ints;
    ENTHDR.real_count = reals;
    std::copy_n(int_data.begin(), ints, CONWRK.int_params);
    std::copy_n(real_data.begin(), reals, CONREAL.real_params);
    transfer_to_link(LINK_SURFACE_MESH_STORE);
  }

  std::int32_t id = 0;
  std::int32_t status = 0;
  eu11(type, ENTHDR.subtype, ints, int_data.data(), reals, real_data.data(), id, status);
  ENTHDR.adcom_last_entity = id;
  if (type_word < 0 || resumes_command(type)) transfer_to_link(CMDSTA.link);
  eg01();
  eg08(ENTHDR.adcom_last_entity);
}

// ---- Link 68: conic store

namespace {

// The link a conic store goes on at, with its step or option word: in
// repeat mode option 18 of the linear-dimension menu, else the conic menu
// from its first step.
std::int32_t link_after_conic() {
  if (CMDSTA.repeat_mode == 1) {
    CMDSTA.option_word = 18;
    return LINK_LINEAR_DIMENSION_MENU;
  }
  CMDSTA.step = 1;
  return LINK_SPLINE_CONIC_MENU;
}

}  // namespace

void conic_store() {
  call_worker(Worker{"build_conic_entity", [] { build_conic_entity(engine_repeat_flag()); }});
  if (CONWRK.conic_result != 2) {
    // Two integer words, the kind built and its segment count, and the 13
    // stored reals the engine left.
    CONWRK.int_params[0] = CONWRK.conic_kind;
    CONWRK.int_params[1] = CONWRK.pick1;
    CONWRK.entity_type = TYPE_CONIC;
    CONWRK.subtype = CONWRK.conic_kind;
    CONWRK.int_count = 2;
    CONWRK.real_count = 13;
    CONWRK.conic_kind = CONWRK.conic_menu_kind;
    make_entity_from_work_areas(true);
    std::int32_t id = ENTHDR.adcom_last_entity;
    // The start and end points (words 3-4 and 5-6) are those the evaluator
    // gives at the ends of the stored range.
    eu04(id);
    const float t0 = entity_real(0), t1 = entity_real(1);
    float start[3];
    float end[3];
    evcur(-1, id, t0, start);
    evcur(1, id, t1, end);
    eu04(id);
    for (int k = 0; k < 2; ++k) {
      set_page_real(REAL_KIND, ENTHDR.real_offset + CONIC_START + k, start[k]);
      set_page_real(REAL_KIND, ENTHDR.real_offset + CONIC_END + k, end[k]);
    }
    mark_page_changed(REAL_KIND);
    CMDSTA.link = link_after_conic();
    eg08(id);
  }
  transfer_to_link(link_after_conic());
}

// ---- Link 146: surface mesh store

void surface_mesh_store() {
  const std::int32_t type = ENTHDR.entity_type;
  if (!(std::abs(type) == 19 && construction_count() > 1)) {
    SurfaceMeshRequest request{};
    request.type = std::abs(type);
    request.subtype = ENTHDR.subtype;
    request.int_count = bounded(ENTHDR.int_count, MAX_INT_WORDS);
    request.real_count = bounded(ENTHDR.real_count, MAX_REAL_WORDS);
    request.state_words_at = std::max(request.int_count - 1, 0);
    // A replace names the surface to rebuild in the work area's first word.
    std::int32_t id = request.subtype == SURFACE_REPLACE ? CONWRK.head[0] : 0;
    store_surface_mesh(request, CONWRK.int_params, CONREAL.real_params, id);
    ENTHDR.adcom_last_entity = id;
    if (type < 0) transfer_to_link(CMDSTA.link);
    eg01();
    eg08(ENTHDR.adcom_last_entity);
  }
  // A surface of revolution of several members: each member is stored with
  // the saved header and its own parameter range.
  const EnthdrBlock header = ENTHDR;
  const std::int32_t n = bounded(construction_count(), 511);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t member = CONWRK.int_params[i];
    eu04(member);
    // The member's own parameter range is the surface's Umin and Umax.
    CONREAL.real_params[0] = page_real(REAL_KIND, ENTHDR.real_offset);
    CONREAL.real_params[2] = page_real(REAL_KIND, ENTHDR.real_offset + 1);
    ENTHDR = header;
    SurfaceMeshRequest request{};
    request.type = std::abs(header.entity_type);
    request.subtype = header.subtype;
    request.int_count = bounded(header.int_count, MAX_INT_WORDS);
    request.real_count = bounded(header.real_count, MAX_REAL_WORDS);
    request.state_words_at = 1;  // the member is the surface's one definition word
    std::int32_t id = 0;
    store_surface_mesh(request, &member, CONREAL.real_params, id);
    CONWRK.int_params[i] = id;
  }
  eg08(-n);
}
