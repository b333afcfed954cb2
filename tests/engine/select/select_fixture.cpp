// The selection tests' store with a screen: top view, one viewport, an empty selection.
#include "tests/engine/select/select_fixture.h"

#include <algorithm>

#include "engine/geom/entity_layouts.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/selection_command.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_pages.h"
#include "engine/window/block_evtrec.h"

// The base set-up comes first because it provides the store and top_. ICNTL is copied before its
// words are changed below, so TearDown can put back what was there.
void SelectFixture::SetUp() {
  GeomStoreFixture::SetUp();
  saved_icntl_ = ICNTL;
  // Two rows of four factors, the last being the offset: x = 8 gives 10 * 8 + 100 = 180.
  const float world_to_pixel[8] = {10, 0, 0, 100, 0, 10, 0, 100};
  std::copy(world_to_pixel, world_to_pixel + 8, VIEWST.world_to_pixel);
  // Scale and offset for x, then for y, the inverse of the mapping above: 0.1 * 180 - 10 = 8.
  // Change both together, along with pixel_of and put_cursor, which repeat the numbers.
  const float pixel_to_view[4] = {0.1f, -10, 0.1f, -10};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  VIEWST.screen_scale = 10;
  // The words the view layout maps from, so that laying the views out
  // again gives the mapping above: 10 pixels a unit, offset 100.
  VIEWST.scale = 10;
  VIEWST.zoom = 1;
  VIEWST.default_scale = 10;
  VIEWST.fit_offset[0] = VIEWST.fit_offset[1] = 100;
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 1000;
  VIEWST.screen_max[1] = 800;
  VIEWST.view_count = 1;
  VIEWST.layout_code = 1;
  // Slots count from 1, so slot 1 is view_table[0].
  VIEWST.active_slot = 1;
  VIEWST.view_table[0] = top_;
  CMDSTA.deg_to_rad = 0.017453292f;
  ATTMOD.highlight_mode = 0;
  SYSMOD.menu_mode = 0;
  ICNTL.selection_pending = 0;
  ICNTL.select_mode = 1;
  ICNTL.range_pick = 0;
  ICNTL.crosshair_limit = 0;
  ICNTL.property_pick_only = 0;
  ICNTL.no_display = 0;
  // The read-back outlasts a test, so it is emptied here and again in TearDown.
  clear_screen_readback();
}

void SelectFixture::TearDown() {
  ICNTL = saved_icntl_;
  clear_screen_readback();
  GeomStoreFixture::TearDown();
}

void SelectFixture::set_marker(std::int32_t id, ShownMarker at) {
  std::uint32_t* w = header_words(id);
  // x takes bits 0-10 and y bits 11-21; the upper ten bits are kept. Neither value is masked, so
  // both must lie in 0..2047. Pixel (180, 100) gives 180 + 100 * 2048 = 204980.
  w[4] = (w[4] & ~0x3FFFFFu) | static_cast<std::uint32_t>(at.x) | static_cast<std::uint32_t>(at.y) << 11;
  mark_page_changed(HEADER_KIND);
}

void SelectFixture::set_selected_flag(std::int32_t id, bool on) {
  std::uint32_t* w = header_words(id);
  w[2] = on ? w[2] | 0x10000u : w[2] & ~0x10000u;
  // The words were changed in place in a cached page; marking it keeps the change when the page is
  // replaced.
  mark_page_changed(HEADER_KIND);
}

bool SelectFixture::selected_flag(std::int32_t id) { return (header_words(id)[2] & 0x10000u) != 0; }

void SelectFixture::set_group_count(std::int32_t id, std::int32_t n) {
  std::uint32_t* w = header_words(id);
  // The field has five bits, so n must lie in 0..31; a larger one would reach into bit 15.
  w[3] = (w[3] & ~(0x1Fu << 10)) | static_cast<std::uint32_t>(n) << 10;
  mark_page_changed(HEADER_KIND);
}

// The integer data is the count, then the ids with their signs: members 5 and -7 give 2, 5, -7.
// The sign is dropped only to find the member's header.
std::int32_t SelectFixture::make_group(const std::vector<std::int32_t>& members) {
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(members.size())};
  ints.insert(ints.end(), members.begin(), members.end());
  for (const std::int32_t m : members) set_group_count(m < 0 ? -m : m, 1);
  return make_curve({TYPE_GROUP, 0, 0, ints, {}});
}

void SelectFixture::put_cursor(std::int32_t x, std::int32_t y) {
  CMDSTA.cursor_pixel[0] = x;
  CMDSTA.cursor_pixel[1] = y;
  // The input wait takes the cursor from the last event (window y from the
  // top) into CMDSTA.cursor_pixel, clamped to the graphics area.
  EVTREC.x = static_cast<std::int16_t>(x);
  EVTREC.y = static_cast<std::int16_t>(VIEWST.window_height - y);
  // The limits are widened to include the cursor, so the clamping leaves it where the test put it.
  // They stay widened until the next SetUp.
  VIEWST.screen_min[0] = std::min(VIEWST.screen_min[0], x);
  VIEWST.screen_min[1] = std::min(VIEWST.screen_min[1], y);
  VIEWST.screen_max[0] = std::max(VIEWST.screen_max[0], x);
  VIEWST.screen_max[1] = std::max(VIEWST.screen_max[1], y);
  CMDSTA.pick_point_box[0] = 0.1f * static_cast<float>(x) - 10;
  CMDSTA.pick_point_box[1] = 0.1f * static_cast<float>(y) - 10;
  CMDSTA.pick_point_box[2] = 0;
}

// Call it after SetUp and before setting masks of your own, since eg02 sets the pick masks.
void SelectFixture::start_nearest_pick_words() {
  eg02(1);
  SYSMOD.pick_members_only = 0;
  SYSMOD.position_key = 0;
  CMDSTA.skip_selected = 0;
  CMDSTA.pick_exclude = 0;
  CMDSTA.modal_bits = 0;
  CMDSTA.previous_link = 0;
  CMDSTA.sub_item = 0;
  DSPSTA.walk_all = 0;
}

void SelectFixture::start_selection_request_words() {
  // SetUp leaves this at 0, so this function must run after it.
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 0;
  ICNTL.batch_state = 0;
  ICNTL.prompt_area_erased = 0;
  build_prompt_layout(7, 9);
  // Menus changed by one request persist into the next, so both resets are needed for a test to
  // start from the built-in ones.
  reset_menu_cache();
  reset_selection_menus();
  eg02(0);
  // Entities already selected are passed over, so repeated picks at one spot take different ones;
  // the nearest-pick words use 0.
  CMDSTA.skip_selected = 1;
  CMDSTA.modal_bits = 0;
  CMDSTA.force_select_menu = 0;
  CMDSTA.option_word = 0;
  CMDSTA.display_mode = 0;
  CMDSTA.id_list_capacity = 5120;
  DSPSTA.walk_all = 0;
}
