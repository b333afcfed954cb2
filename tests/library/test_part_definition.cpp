// Test support: the test part and the recording definitions.
#include "tests/library/test_part_definition.h"

#include <array>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_placement.h"

namespace test_part {

std::vector<std::string> calls;
std::int32_t line_count = 4;
bool centre_lines = false;
std::vector<std::int32_t> results;
float place_angle = 0;
float default_offset[2] = {0, 0};

namespace {

constexpr std::int32_t KIND_STATE = 75;
constexpr std::int32_t DRAWING_STATE = 76;

template <int ITEM>
void recorder() {
  static const char* const NAMES[] = {"",      "bolt",         "screw",           "nut",           "washer",
                                      "pin",   "rivet",        "set screw",       "hole",          "slot",
                                      "teeth", "pipe fitting", "drafting symbol", "misc component"};
  calls.push_back(std::string(NAMES[ITEM]) + "@" + std::to_string(CMDSTA.drafting_kind));
}

std::int32_t store_line(float x1, float y1, float x2, float y2) {
  const float z = CONREAL.real_params[2];
  const float reals[8] = {0, 1, x1, y1, z, x2, y2, z};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
  return id;
}

void define_test_part() {
  if (CMDSTA.drafting_kind != DRAWING_STATE) {
    calls.push_back("test part@" + std::to_string(CMDSTA.drafting_kind));
    CMDSTA.drafting_kind = KIND_STATE;
    DELCOM.place_step = PLACE_START;
  }
  CMDSTA.drafting_kind = DRAWING_STATE;
  // In dialog mode a definition's own dialog chooses the first origin; the
  // test part has none and takes the crosshair.
  if (ICNTL.dialog_mode == 1 && DELCOM.place_step == PLACE_START) CMDSTA.reply = 1;
  const std::int32_t r = place_library_part();
  results.push_back(r);
  if (r != PLACE_DRAW) return;
  use_heavy_object_line_attrs();
  const float x = CONREAL.real_params[0], y = CONREAL.real_params[1];
  std::int32_t n = 0;
  const auto add = [&n](std::int32_t id) { add_to_part_list(n, id); };
  add(store_line(x - 0.5f, y - 0.5f, x + 0.5f, y - 0.5f));
  add(store_line(x + 0.5f, y - 0.5f, x + 0.5f, y + 0.5f));
  add(store_line(x + 0.5f, y + 0.5f, x - 0.5f, y + 0.5f));
  add(store_line(x - 0.5f, y + 0.5f, x - 0.5f, y - 0.5f));
  for (std::int32_t k = 4; k < line_count; ++k) add(store_line(x, y, x + 0.001f * k, y));
  DELCOM.place_angle = place_angle;
  DELCOM.default_offset_x = default_offset[0];
  DELCOM.default_offset_y = default_offset[1];
  std::int32_t m = centre_lines ? 2 : 0;
  finish_part_placement(n, m);
  show_finished_part();
}

constexpr LibraryDefinition ROWS[] = {
    {"bolt", 1, {{{9, 19}, {131, 139}, {}}}, recorder<1>},
    {"screw", 2, {{{20, 25}, {140, 143}, {}}}, recorder<2>},
    {"nut", 3, {{{26, 34}, {144, 152}, {}}}, recorder<3>},
    {"washer", 4, {{{35, 40}, {153, 158}, {}}}, recorder<4>},
    {"pin", 5, {{{41, 48}, {159, 165}, {}}}, recorder<5>},
    {"rivet", 6, {{{49, 55}, {166, 171}, {}}}, recorder<6>},
    {"set screw", 7, {{{56, 63}, {172, 177}, {}}}, recorder<7>},
    {"hole", 8, {{{64, 74}, {178, 185}, {}}}, recorder<8>},
    {"test part", 9, {{{2, 4}, {75, 78}, {186, 187}}}, define_test_part},
    {"teeth", 10, {{{79, 88}, {188, 189}, {207, 210}}}, recorder<10>},
    {"pipe fitting", 11, {{{89, 95}, {190, 206}, {}}}, recorder<11>},
    {"drafting symbol", 12, {{{96, 100}, {211, 227}, {}}}, recorder<12>},
    {"misc component", 13, {{{101, 109}, {228, 233}, {247, 247}}}, recorder<13>},
};

}  // namespace

std::span<const LibraryDefinition> rows() { return ROWS; }

std::span<const LibraryDefinition> probe_rows() {
  static const std::array<LibraryDefinition, 13> probe = [] {
    std::array<LibraryDefinition, 13> r{};
    const auto own = library_definitions();
    for (std::size_t k = 0; k < r.size() && k < own.size(); ++k) r[k] = own[k];
    r[8] = ROWS[8];  // the slots' item
    return r;
  }();
  return probe;
}

void install() {
  calls.clear();
  results.clear();
  line_count = 4;
  centre_lines = false;
  place_angle = 0;
  default_offset[0] = default_offset[1] = 0;
  use_library_definitions(ROWS);
}

void uninstall() { use_library_definitions({}); }

}  // namespace test_part
