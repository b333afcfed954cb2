// The start values of the state blocks and the opening of the entity database.
#include "engine/exec/state_defaults.h"

#include <algorithm>
#include <bit>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/drawing_identity.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"

namespace {

// Release 4.1: major x 256 + minor.
constexpr std::int32_t RELEASE_WORD = 4 * 256 + 1;

// Gives every word of `words` the start value `value`.
template <typename T, typename... Words>
void start_at(T value, Words&... words) {
  ((words = value), ...);
}

void set_store_defaults() {
  ADCOM = AdcomBlock{};
  ADCOM.store_words_292[0] = 5504;
  ADCOM.store_words_292[1] = 2560;
  ADCOM.store_words_292[2] = 128;
  ADCOM.words_per_real = 1;
  ADCOM.store_word_296 = 2;
  ADCOM.chars_per_word = 4;
  ADCOM.bits_per_char = 8;
  ADCOM.redraw_list_limit = 256;
  ADCOM.batch_limit = 120;
  ADCOM.return_link = LINK_OPERATIONS_MENU;
  ADCOM.view_record_size = 20;
  ADCOM.release_word = RELEASE_WORD;
}

void set_tolerances() {
  CMDSTA.units_scale = 1.0f;
  CMDSTA.chord_tolerance = 0.001f;
  CMDSTA.point_tolerance = 0.000001f;
  CMDSTA.display_tolerance = 0.005f;
  CMDSTA.small_tolerance = 0.0001f;
  CMDSTA.inner_tolerance = 0.01f;
  CMDSTA.outer_tolerance = 0.01f;
  CMDSTA.distance_tolerance = 0.005f;
  CMDSTA.distance_tolerance2 = 0.000025f;
  CMDSTA.match_tolerance = 0.05f;
  CMDSTA.match_tolerance2 = 0.0025f;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.zero_real = 0.0f;
  CMDSTA.mm_per_inch = 25.4f;
}

// The 26 mode words after CMDSTA.repeat_mode, in word order within each
// start value; then two words apart from them.
void set_command_modes() {
  start_at(0, CMDSTA.modify_mode, CMDSTA.geometry_views, CMDSTA.spare_328, CMDSTA.view_of_def_mode, CMDSTA.mode_bits,
           CMDSTA.coord_display, CMDSTA.coord_echo, CMDSTA.geometry_display, CMDSTA.vector_display, CMDSTA.display_type,
           CMDSTA.display_mode, CMDSTA.axes_mode, CMDSTA.screen_origin_mode, CMDSTA.dim_placement_code,
           CMDSTA.dim_text_mode);
  std::fill(std::begin(CMDSTA.display_words), std::end(CMDSTA.display_words), 0);
  start_at(1, CMDSTA.auto_dimensions, CMDSTA.witness_control, CMDSTA.spare_343, CMDSTA.text_arrow_control,
           CMDSTA.spare_345, CMDSTA.dim_units, CMDSTA.spare_348);
  CMDSTA.dim_case = 4;

  CMDSTA.spare_322 = 1;
  CMDSTA.drawing_released = 0;
}

void set_display_pass_defaults() {
  start_at(1, DSPSTA.boxes_valid, DSPSTA.track_display_flags);
  start_at(0, DSPSTA.redraw_all, DSPSTA.entity_visible, DSPSTA.pen_down, DSPSTA.clipped, DSPSTA.last_point_inside,
           DSPSTA.walk_all);
}

void set_drafting_defaults() {
  start_at(1.0f, CMDSTA.drafting_scale_factor, CMDSTA.drafting_scale);
  start_at(0.0f, CMDSTA.text_angle, CMDSTA.work_depth);
  start_at(0, CMDSTA.spare_503, CMDSTA.spare_504);
  CMDSTA.char_size = 0.25f;
  // Four words that other names of the drafting lengths freed; nothing reads
  // them, but a new drawing's header keeps the start table's values there.
  std::fill(std::begin(CMDSTA.spare_506), std::end(CMDSTA.spare_506), 0);
  CMDSTA.spare_506[0] = std::bit_cast<std::int32_t>(0.5f);
  CMDSTA.arrow_size = 0.125f;
  CMDSTA.text_dim_gap = 0.1f;
  CMDSTA.witness_gap = 0.0625f;
  CMDSTA.witness_extension = 0.125f;
}

void set_work_area_sizes() {
  CMDSTA.id_list_capacity = 5120;
  CMDSTA.real_record_limit = 1024;
  CMDSTA.hatch_bound_capacity = 2560;
  CMDSTA.hatch_bound_block = 1;
  CMDSTA.block_words = BLOCK_WORDS;
}

// Makes a page of every kind current, so that every kind has a resident
// page with room.
void position_current_pages() {
  std::int32_t id = 0, offset = 0, free_word = 0, reuse = 0;
  find_header_page_with_room(id, offset, free_word, reuse);
  for (std::int32_t kind = INT_KIND; kind <= KIND_5; ++kind) find_data_page_with_room(kind, 1, id, offset, free_word);
}

}  // namespace

void open_entity_database(std::int32_t header[128]) {
  ICNTL.pending_highlight = 1;
  clear_drawing_identity();  // the drawing to come brings its own
  set_store_defaults();
  set_tolerances();
  set_command_modes();
  set_display_pass_defaults();
  set_drafting_defaults();
  // The words past the template hold the empty mark, as a reading leaves
  // the unused directory words of the drawing it opens.
  std::fill(ADCOM1.words, ADCOM1.words + DIRECTORY_WORDS, EMPTY_MARK);
  install_directory_template();
  set_work_area_sizes();

  std::fill(header, header + BLOCK_WORDS, 0);
  // A header block that cannot be read is taken as zeros: a fresh layout.
  (void)read_work_file_blocks(0, BLOCK_WORDS, header);
  take_display_words(header);
  SYSMOD.menu_font = header[HEADER_MENU_FONT_WORD - 1];
  derive_work_file_areas(header);

  ENTHDR = EnthdrBlock{};
  CONWRK = ConwrkBlock{};
  CONREAL = ConrealBlock{};

  // Entity pages beyond the memory area and the work areas live in them.
  // A scratch file that cannot be made shows as a failed read or write of
  // the blocks placed in it, which the page cache reports.
  (void)create_block_scratch_files();
  position_current_pages();
}
