// Drawing one entity at once (gru12a) in every view that shows it, normally
// or highlighted, the drawing menu's zeroing of every depth, and the display
// hook.
//
// Sections: the routine and depth tables; gru12a; zero_all_entity_z.
#include "engine/display/one_entity_draw.h"

#include <algorithm>
#include <iterator>

#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/window/drawing_modes.h"

// The style last chosen through set_style, which gru12a compares to decide whether to reset it. A
// direct call of set_line_style does not update this word.
std::int32_t line_style_word = 0;

namespace {

// Entry 1 plus the 16 layout views, which occupy entries 2 to 17.
constexpr std::int32_t VIEW_ENTRIES = 17;
constexpr std::int32_t VIEW_ENTRY_WORDS = 5;
constexpr std::int32_t FIRST_COLOUR_DISPLAY = 4;  // display types below it are monochrome
constexpr std::int32_t HIGHLIGHT_INDEX = 15;
constexpr std::int32_t STYLE_SOLID = 0;
constexpr std::int32_t STYLE_DOTTED = 2;
constexpr std::int32_t ERASE_COLOUR_7 = 1;
constexpr std::int32_t COLOUR_14 = 2;

// v counts from 1: entry 3 starts at word 10.
std::int32_t view_entry_id(std::int32_t v) { return VIEWST.view_table[(v - 1) * VIEW_ENTRY_WORDS]; }

void set_style(std::int32_t style) {
  line_style_word = style;
  set_line_style(style);
}

// The view and the screen words gru12a puts back.
struct SavedScreen {
  // The initialisers copy the words at construction, so the object must be made before gru12a
  // changes any of them. There is no destructor to restore them: put_back has to be called.
  std::int32_t highlight = SYSMOD.highlight_mode;
  std::int32_t single = CMDSTA.single_entity_draw;
  std::int32_t screen_min[2] = {VIEWST.screen_min[0], VIEWST.screen_min[1]};
  std::int32_t screen_max[2] = {VIEWST.screen_max[0], VIEWST.screen_max[1]};
  float world_to_pixel[8];
  SavedScreen() { std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), world_to_pixel); }
  void put_back() const {
    std::copy(screen_min, screen_min + 2, VIEWST.screen_min);
    std::copy(screen_max, screen_max + 2, VIEWST.screen_max);
    std::copy(world_to_pixel, world_to_pixel + 8, VIEWST.world_to_pixel);
    // Comes after the copies so that the clip box is set with the restored screen words in place.
    set_view_clip_box();
    SYSMOD.highlight_mode = highlight;
    CMDSTA.single_entity_draw = single;
  }
};

// Reads the header of the current entity, so that entity must be unpacked first. A view is passed
// over when the entity is confined to another view, when a drag echo is running and this is not
// the current view, or when its layout slot is negative.
bool view_skipped(std::int32_t v) {
  const std::int32_t entry = view_entry_id(v);
  if (ENTHDR.flag_21 == 1 && ENTHDR.view != entry) return true;
  if (SYSMOD.menu_mode == ECHO_DRAG && entry != VIEWST.current_view) return true;
  // Layout slots count from 0 and belong to entries 2 and up; entry 1 gives -1 and is exempt from
  // the layout test.
  const std::int32_t placed = v - 2;
  return placed >= 0 && VIEWST.layout_on == 1 && placed < 16 && VIEWST.layout_views[placed] < 0;
}

bool drafting_type(std::int32_t type) { return type >= TYPE_LINEAR_DIMENSION && type <= TYPE_TOLERANCE_FRAME; }

// One drawing of the resident entity in view v through its routine.
void draw_in_view(std::int32_t id, std::int32_t v, StrokeRoutine routine, bool single_loop) {
  CMDSTA.pass_view = v;
  set_view_screen_transform();
  // The whole clip box is used only when several entries are drawn, there is no more than one
  // view, and layout number 1 is on. Otherwise drawing is held to the box of view v.
  if (single_loop || VIEWST.view_count > 1 || VIEWST.layout_on == 0 || VIEWST.layout_number != 1)
    use_view_screen_box(v);
  else
    set_view_clip_box();
  set_highlight_colour(HIGHLIGHT_INDEX);
  flush_screen_polyline();
  // Drafting entities are flat, so in a view other than their own they are left out when their
  // plane is seen edge on.
  if (drafting_type(ENTHDR.entity_type) && ENTHDR.view != view_entry_id(v) && entity_plane_edge_on()) return;
  // The routine takes the id by reference, so it gets a copy and the caller's id stays intact.
  std::int32_t drawn = id;
  routine(drawn);
  // Sends this view's strokes out before the next pass changes the transform, colour or style.
  flush_screen_polyline();
}

}  // namespace

// ---- The routine and depth tables ------------------------------------------

StrokeRoutine entity_stroke_routine(std::int32_t type) {
  // The ranges rely on the order of the type numbers, so a new type placed inside one of them
  // counts as drawn. Other types yield a null routine, which gru12a tests before drawing.
  const bool drawn = (type >= TYPE_POINT && type <= TYPE_PLANAR_SPLINE) ||
                     (type >= TYPE_2D_STRING && type <= TYPE_CIRC_ARRAY) || (type >= TYPE_PLANE && type <= TYPE_CONE) ||
                     type == TYPE_COMPOSITE_SURFACE ||
                     (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_TOLERANCE_FRAME) || type == TYPE_DRILL_PATH ||
                     type == TYPE_TOOL_PATH;
  return drawn ? stroke_routine_of(display_pass_of_type(type), type) : nullptr;
}

// Offsets count from the entity's first real word, and only the first `count` of them are
// meaningful.
DepthWords entity_depth_words(std::int32_t type) {
  switch (type) {
    case TYPE_POINT:
    case TYPE_CONIC:
    case TYPE_2D_STRING:
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY:
    case TYPE_CENTRE_MARK: return {1, {2, 0}};
    // A line's end points fill real words 2-7 as x, y, z twice, so its depths are words 4 and 7.
    case TYPE_LINE: return {2, {4, 7}};
    case TYPE_ARC: return {1, {4, 0}};
    case TYPE_PLANAR_SPLINE: return {1, {7, 0}};
    // Offset 0 is a real depth word here; a type without depth words is told apart by count 0.
    case TYPE_LINE_ARC_STRING:
    case TYPE_CROSSHATCH: return {1, {0, 0}};
    case TYPE_LINEAR_DIMENSION: return {1, {15, 0}};
    case TYPE_RADIUS_DIMENSION: return {1, {10, 0}};
    case TYPE_LABEL:
    case TYPE_DIAMETER_DIMENSION: return {1, {9, 0}};
    case TYPE_ANGULAR_DIMENSION: return {1, {20, 0}};
    case TYPE_NOTE:
    case TYPE_TOLERANCE_FRAME: return {1, {3, 0}};
    case TYPE_ORDINATE_DIMENSION: return {1, {11, 0}};
    case TYPE_IGES_DRAFTING: return {1, {8, 0}};
    case TYPE_RUNNING_DIMENSION: return {1, {13, 0}};
    default: return {};
  }
}

bool depth_zeroing_skips_type(std::int32_t type) {
  return type == TYPE_3D_SPLINE || type == TYPE_3D_STRING || (type >= TYPE_POINT_RECORD && type <= TYPE_ATTRIBUTE) ||
         (type >= TYPE_REVOLUTION_SURFACE && type <= TYPE_CONE) || type > TYPE_TOLERANCE_FRAME || type < TYPE_POINT;
}

// ---- gru12a ----------------------------------------------------------------

void gru12a(std::int32_t id, std::int32_t mode) {
  // Called ahead of the id checks, so even a call that goes on to draw nothing is noted.
  note_entity_drawn(id, mode);
  std::int32_t status = 0;
  if (id > 0) check_entity_id_valid(id, status);
  if (id <= 0 || status != 0) return;
  eu04(id);
  const StrokeRoutine routine = entity_stroke_routine(ENTHDR.entity_type);
  const SavedScreen saved;
  CMDSTA.single_entity_draw = 1;
  const bool monochrome = ICNTL.display_type < FIRST_COLOUR_DISPLAY;
  const bool highlighted = mode >= 1;

  std::int32_t first = 1, last = VIEWST.view_count;
  // With one view and a layout on, the entity goes to the layout's views instead of entry 1: four
  // layout views give entries 2 to 5. With no layout views, last is below first and the loop does
  // not run.
  if (ENTHDR.flag_w5_17 == 0 && VIEWST.view_count == 1 && VIEWST.layout_on == 1) {
    first = 2;
    last = VIEWST.layout_view_count + 1;
  }
  last = std::min(last, VIEW_ENTRIES);
  const bool single_loop = last == first;
  const std::int32_t style_before = line_style_word;

  for (std::int32_t v = first; v <= last; ++v) {
    // Unpacked afresh for each view, because a stroke routine may load other entities or alter the
    // header, as draw_member_point_lists does.
    eu04(id);
    const bool dotted_normal = !highlighted && ENTHDR.field_26_31 != 0 && monochrome;
    // When neither case applies, highlight_mode keeps the caller's value; erase_entity_image
    // depends on this.
    if (highlighted) {
      SYSMOD.highlight_mode = monochrome ? ERASE_COLOUR_7 : COLOUR_14;
    } else if (dotted_normal) {
      set_style(STYLE_DOTTED);
      SYSMOD.highlight_mode = ERASE_COLOUR_7;
      SYSMOD.dotted_pass = 1;
    }
    CMDSTA.pass_view = v;
    if (view_skipped(v)) continue;
    if (routine != nullptr) draw_in_view(id, v, routine, single_loop);

    // A monochrome display shows a highlight as a second, dotted drawing.
    if (monochrome && (highlighted || dotted_normal) && routine != nullptr) {
      eu04(id);
      // The first drawing used mode 1; the second uses 0 and the other line style. A highlight
      // thus goes from the current style to dotted, and an entity with field_26_31 set goes from
      // dotted to solid.
      SYSMOD.highlight_mode = 0;
      if (highlighted) {
        set_style(STYLE_DOTTED);
        SYSMOD.dotted_pass = 1;
      } else {
        set_style(STYLE_SOLID);
        SYSMOD.dotted_pass = 0;
      }
      draw_in_view(id, v, routine, single_loop);
    }
    // Lets the next view start in the same style as this one did.
    if (line_style_word != style_before) set_style(style_before);
  }

  saved.put_back();
  // The style is left solid on return, even if it was something else on entry.
  if (line_style_word != 0) set_style(STYLE_SOLID);
  SYSMOD.dotted_pass = 0;
}

namespace {
ScreenErase erased_since_redraw = ScreenErase::NONE;
}  // namespace

ScreenErase screen_erase() { return erased_since_redraw; }

void note_screen_erase(ScreenErase how) {
  if (ICNTL.no_display == 1) return;
  // The noted level only rises until forget_screen_erase resets it, so a weaker erase cannot hide
  // a stronger one. This relies on the order of the ScreenErase values.
  erased_since_redraw = std::max(erased_since_redraw, how);
}

void forget_screen_erase() { erased_since_redraw = ScreenErase::NONE; }

// Mode -1 counts as not highlighted, so gru12a leaves the highlight_mode of 1 set here in force
// for its first drawing. The caller's value is put back afterwards.
void erase_entity_image(std::int32_t id) {
  const std::int32_t highlight = SYSMOD.highlight_mode;
  SYSMOD.highlight_mode = 1;
  gru12a(id, -1);
  SYSMOD.highlight_mode = highlight;
  note_screen_erase(ScreenErase::DIRECT);
}

void display_hook() {}

// ---- zero_all_entity_z -------------------------------------------------------

void zero_all_entity_z() {
  DSPSTA.rebuild_display_list = 1;
  std::int32_t id = 0;
  // Starting from 0, eu01 moves id on to the next entity until it is no longer positive. It sits
  // in the loop's step, so `continue` advances too.
  for (eu01(id); id > 0; eu01(id)) {
    // The header is enough for the flag and type tests; eu04 is called only for entities that pass
    // them.
    eu02(id);
    if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0 || depth_zeroing_skips_type(ENTHDR.entity_type)) continue;
    eu04(id);
    // Written while the old depths are still in place, so it must stay ahead of the zeroing below.
    write_journal_record('M', id, 0);
    const DepthWords depth = entity_depth_words(ENTHDR.entity_type);
    if (depth.count == 0) continue;
    // For a line this clears the words at real_offset + 4 and + 7. The page is marked as changed
    // once both are written.
    for (std::int32_t k = 0; k < depth.count; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + depth.offset[k], 0.0f);
    mark_page_changed(REAL_KIND);
  }
  CMDSTA.work_depth = 0.0f;
  DSPSTA.rebuild_display_list = 0;
}
