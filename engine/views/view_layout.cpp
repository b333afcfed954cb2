// The view table, the per-view screen transform and the viewport layout of
// one to four views.
#include "engine/views/view_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/display/block_dspscr.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/plane_primitives.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"

namespace {

// Entries count from 1, so entry 1 starts at word 0 and entry 2 at word 5. The index is not
// checked here; callers keep it within 1 to MAX_VIEW_ENTRIES.
std::int32_t* entry(std::int32_t i) { return VIEWST.view_table + (i - 1) * VIEW_ENTRY_WORDS; }

// Entries the table can hold that the layout words claim.
std::int32_t entry_count() { return std::clamp(VIEWST.view_count, 0, MAX_VIEW_ENTRIES); }

// Pans are kept for the first four entries only. A higher entry, which the table can hold, gets
// pan 0 instead of a read past view_pan.
float pan_of(std::int32_t i, int axis) {
  return i >= 1 && i <= MAX_LAYOUT_VIEWS ? VIEWST.view_pan[2 * (i - 1) + axis] : 0.0f;
}

std::int32_t truncate_pixel(float v) {
  // Boxes far off screen must not overflow the integer words.
  const double d = std::trunc(static_cast<double>(v));
  return static_cast<std::int32_t>(std::clamp(d, -2.0e9, 2.0e9));
}

// Widens W or H so that W / H is the graphics area's aspect.
void widen_to_screen_aspect(float& w, float& h) {
  const float sw = static_cast<float>(VIEWST.screen_max[0] - VIEWST.screen_min[0]);
  const float sh = static_cast<float>(VIEWST.screen_max[1] - VIEWST.screen_min[1]);
  const float aspect = gm26f(sw / gm26f(sh));
  if (w / gm26f(h) < aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
}

}  // namespace

bool read_view_words(std::int32_t view, std::array<float, 21>& words) {
  words.fill(0.0f);
  // The record is checked before its page is loaded, and the words are already zero by then.
  // Callers that ignore the result therefore work with an empty window at the origin.
  if (view < 1 || !view_record_exists(view)) return false;
  load_entity_page(VIEW_KIND, view);
  const std::int32_t first = id_offset(view);
  for (std::int32_t k = 1; k <= 20; ++k) words[k] = page_real(VIEW_KIND, first + k - 1);
  return true;
}

// Works on slots, not table entries. The left-right command fills slots 1 and 3, giving 0b0101 and
// code 7, which layout_views_from_windows turns into "entry 2 right of entry 1".
std::int32_t layout_code_of_slots(std::uint32_t occupied) {
  switch (occupied & 0xFu) {
    case 0b1111: return 1;
    case 0b0111: return 2;
    case 0b1011: return 3;
    case 0b1101: return 4;
    case 0b1110: return 5;
    case 0b0011:
    case 0b1100: return 6;
    case 0b0101:
    case 0b0110: return 7;
    case 0b1001:
    case 0b1010: return 8;
    default: return 0;
  }
}

// Only the id word of each entry is written; the boxes stay stale until layout_view_viewports
// runs.
void build_layout_view_table() {
  VIEWST.view_count = 0;
  const std::int32_t slots = std::clamp(SHRWRK.slot_count, 0, MAX_LAYOUT_VIEWS);
  for (std::int32_t s = 0; s < slots; ++s) {
    const std::int32_t number = SHRWRK.view_slots[s];
    // Empty slots (0 or -1) are squeezed out, so an entry number need not equal its slot number:
    // slots 5, -1, 2 give entry 1 for view 5 and entry 2 for view 2.
    if (number <= 0) continue;
    std::int32_t id = 0;
    view_number_to_id(number, id);
    // A number naming no stored view (a damaged file, a stale slot) is left
    // out rather than paged in.
    if (!view_record_exists(id)) continue;
    entry(++VIEWST.view_count)[0] = id;
  }
  // With fewer than two views there is nothing to arrange, and layout_code keeps its earlier
  // value.
  if (VIEWST.view_count < 2) return;
  std::uint32_t occupied = 0;
  for (int s = 0; s < MAX_LAYOUT_VIEWS; ++s)
    if (SHRWRK.view_slots[s] > 0) occupied |= 1u << s;
  VIEWST.layout_code = layout_code_of_slots(occupied);
}

void set_view_screen_transform() {
  const std::int32_t i = CMDSTA.pass_view;
  if (i < 1 || i > MAX_VIEW_ENTRIES) return;
  std::array<float, 21> r{};
  if (!read_view_words(entry(i)[0], r)) return;
  const float s = VIEWST.screen_scale;
  const float z = VIEWST.zoom;
  for (int row = 0; row < 2; ++row) {
    float* w = VIEWST.world_to_pixel + 4 * row;
    for (int c = 0; c < 3; ++c) w[c] = s * r[1 + 3 * row + c];
    // The offset is in pixels: the pan is in view units and takes the full scale, fit_offset takes
    // the zoom alone, and zoom_shift is added as it is. The record's translation is left out;
    // layout_view_viewports brings it in through pixel_to_view.
    w[3] = s * pan_of(i, row) + z * VIEWST.fit_offset[row] + VIEWST.zoom_shift[row];
  }
}

void set_view_clip_box() {
  const float* w = VIEWST.world_to_pixel;
  const float sx = gm26f(w[0]), sy = gm26f(w[5]);
  const float x0 = (static_cast<float>(VIEWST.screen_min[0]) - w[3]) / sx;
  const float x1 = (static_cast<float>(VIEWST.screen_max[0]) - w[3]) / sx;
  const float y0 = (static_cast<float>(VIEWST.screen_min[1]) - w[7]) / sy;
  const float y1 = (static_cast<float>(VIEWST.screen_max[1]) - w[7]) / sy;
  // A negative scale maps the lower screen edge to the larger coordinate, so the ends are sorted
  // to keep minimum before maximum.
  DSPSCR.clip_box[0] = std::min(x0, x1);
  DSPSCR.clip_box[1] = std::min(y0, y1);
  DSPSCR.clip_box[2] = std::max(x0, x1);
  DSPSCR.clip_box[3] = std::max(y0, y1);
}

// The mapping of entry v must already be in world_to_pixel, since the clip box is computed from
// it. The screen words are overwritten, and both layout functions read the graphics area from
// them, so the area must be put back before either runs.
void use_view_screen_box(std::int32_t v) {
  if (v < 1 || v > MAX_VIEW_ENTRIES) return;
  const std::int32_t* e = entry(v);
  VIEWST.screen_min[0] = e[1], VIEWST.screen_min[1] = e[2];
  VIEWST.screen_max[0] = e[3], VIEWST.screen_max[1] = e[4];
  set_view_clip_box();
}

void layout_view_viewports() {
  const float s = VIEWST.scale * VIEWST.zoom;
  // Must be stored before the loop below, because set_view_screen_transform reads screen_scale.
  VIEWST.screen_scale = s;
  VIEWST.zoom_ratio = s / gm26f(VIEWST.default_scale);

  const std::int32_t count = entry_count();
  float w = 0.0f, h = 0.0f;
  std::array<std::array<float, 2>, MAX_VIEW_ENTRIES + 1> centre{};
  std::array<float, 21> r{};
  for (std::int32_t i = 1; i <= count; ++i) {
    read_view_words(entry(i)[0], r);
    const float width = r[15] - r[13];
    const float height = r[16] - r[14];
    if (width > w) w = width;
    if (height > h) h = height;
    centre[i] = {(r[13] + r[15]) / 2.0f, (r[14] + r[16]) / 2.0f};
  }
  widen_to_screen_aspect(w, h);

  // The inner max keeps the upper bound at 1 or more when the table is empty, as std::clamp needs
  // ordered bounds.
  const std::int32_t active = std::clamp(VIEWST.active_slot, 1, std::max(count, 1));
  float kept[8];
  // Each pass of the loop overwrites world_to_pixel, so the active entry's mapping is set aside
  // and put back at the end. With no entries the earlier mapping survives.
  std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), kept);
  float t[2] = {0.0f, 0.0f};
  for (std::int32_t i = 1; i <= count; ++i) {
    CMDSTA.pass_view = i;
    set_view_screen_transform();
    if (i == active) {
      std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), kept);
      read_view_words(entry(i)[0], r);
      t[0] = r[10];
      t[1] = r[11];
    }
    std::int32_t box[4];
    if (count == 1) {
      box[0] = VIEWST.screen_min[0];
      box[1] = VIEWST.screen_min[1];
      box[2] = VIEWST.screen_max[0];
      box[3] = VIEWST.screen_max[1];
    } else {
      for (int axis = 0; axis < 2; ++axis) {
        const float half = (axis == 0 ? w : h) / 2.0f;
        const float shift = VIEWST.zoom * VIEWST.fit_offset[axis] + VIEWST.zoom_shift[axis];
        // Every view gets the common size around its own window centre. With centre 50, half 25,
        // pan 0, scale 2 and shift 10, the box runs from pixel 60 to 160.
        box[axis] = truncate_pixel((centre[i][axis] - half + pan_of(i, axis)) * s + shift);
        box[axis + 2] = truncate_pixel((centre[i][axis] + half + pan_of(i, axis)) * s + shift);
      }
    }
    std::int32_t* e = entry(i);
    for (int axis = 0; axis < 2; ++axis) {
      // The box is cut to the graphics area first and then grown by 2 pixels, so it can reach 2
      // pixels beyond the area; a single view's box does so on each side.
      e[1 + axis] = std::max(box[axis], VIEWST.screen_min[axis]) - 2;
      e[3 + axis] = std::min(box[axis + 2], VIEWST.screen_max[axis]) + 2;
    }
  }
  std::copy(kept, kept + 8, VIEWST.world_to_pixel);
  const float inverse = 1.0f / gm26f(s);
  VIEWST.pixel_to_view[0] = inverse;
  // Undoes the active mapping and adds the view's translation. With scale 2, offset 100 and
  // translation 5, pixel 300 gives 300 / 2 + 5 - 50 = 105.
  VIEWST.pixel_to_view[1] = t[0] - kept[3] / gm26f(s);
  VIEWST.pixel_to_view[2] = inverse;
  VIEWST.pixel_to_view[3] = t[1] - kept[7] / gm26f(s);
}

void layout_views_from_windows() {
  const std::int32_t count = std::min(entry_count(), MAX_LAYOUT_VIEWS);
  float x0[MAX_LAYOUT_VIEWS + 1] = {}, y0[MAX_LAYOUT_VIEWS + 1] = {};
  bool used[MAX_LAYOUT_VIEWS + 1] = {};
  float w = 0.0f, h = 0.0f;
  std::array<float, 21> r{};
  for (std::int32_t i = 1; i <= count; ++i) {
    if (entry(i)[0] <= 0 || !read_view_words(entry(i)[0], r)) continue;
    used[i] = true;
    const float width = r[15] - r[13];
    const float height = r[16] - r[14];
    if (width > w) w = width;
    if (height > h) h = height;
    // Kept as centres until the common size is known.
    x0[i] = r[13] + width / 2.0f;
    y0[i] = r[14] + height / 2.0f;
  }
  widen_to_screen_aspect(w, h);
  for (std::int32_t i = 1; i <= count; ++i) {
    // From here x0 and y0 are the lower left corner of a common-size window around each view's
    // centre.
    x0[i] -= w / 2.0f;
    y0[i] -= h / 2.0f;
  }

  // Each view is allotted half the area less 10 pixels, and gx and gy are 10 such pixels in view
  // units. In an area 1000 wide hx is 490, so w = 49 gives gx = 1.
  const std::int32_t hx = (VIEWST.screen_max[0] - VIEWST.screen_min[0]) / 2 - 10;
  const std::int32_t hy = (VIEWST.screen_max[1] - VIEWST.screen_min[1]) / 2 - 10;
  const float gx = 10.0f * w / gm26f(static_cast<float>(hx));
  const float gy = 10.0f * h / gm26f(static_cast<float>(hy));

  enum Place { BELOW, RIGHT, RIGHT_BELOW, RIGHT_ABOVE };
  auto place = [&](std::int32_t i, Place where) {
    if (i > count || !used[i]) return;
    const bool right = where != BELOW;
    float dy = 0.0f;
    if (where == BELOW || where == RIGHT_BELOW) dy = -h - gy;
    if (where == RIGHT_ABOVE) dy = h + gy;
    // The pan first brings entry i's corner onto entry 1's, then steps it aside. With corners 0
    // and 200, w = 49 and gx = 1, a place on the right gives -150, which shows the corner at 50.
    VIEWST.view_pan[2 * (i - 1)] = x0[1] - x0[i] + (right ? w + gx : 0.0f);
    VIEWST.view_pan[2 * (i - 1) + 1] = y0[1] - y0[i] + dy;
  };
  // Entry 1 is the reference for every place, so without its record no pan is changed.
  if (count >= 2 && used[1]) {
    switch (VIEWST.layout_code) {
      // Slots run down the left side and up the right: upper left, lower left, lower right, upper
      // right. This is why four_view_slots swaps the last two form values.
      case 1:
        place(2, BELOW);
        place(3, RIGHT_BELOW);
        place(4, RIGHT);
        break;
      case 2:
        place(2, BELOW);
        place(3, RIGHT_BELOW);
        break;
      case 3:
        place(2, BELOW);
        place(3, RIGHT);
        break;
      case 4:
        place(2, RIGHT);
        place(3, RIGHT_BELOW);
        break;
      // Slot 1 is empty, so entry 1 is slot 2 at the lower left, and slot 4 has to go up from it.
      case 5:
        place(2, RIGHT);
        place(3, RIGHT_ABOVE);
        break;
      case 7:
      case 8: place(2, RIGHT); break;
      default: place(2, BELOW); break;
    }
  }

  // The inverted start values let the first used view set all four bounds; the later ones only
  // extend them.
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  bool any = false;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!used[i]) continue;
    any = true;
    const float corner[2] = {x0[i] + pan_of(i, 0), y0[i] + pan_of(i, 1)};
    for (int axis = 0; axis < 2; ++axis) {
      const float size = axis == 0 ? w : h;
      if (corner[axis] < lo[axis]) lo[axis] = corner[axis];
      if (corner[axis] + size > hi[axis]) hi[axis] = corner[axis] + size;
    }
  }
  // Without a stored view the window stays: a window of +-1e30 would fit
  // nothing.
  if (!any) return;
  std::copy(lo, lo + 2, VIEWST.window_min);
  std::copy(hi, hi + 2, VIEWST.window_max);
}
