// The display passes (links 82, 83, 115, 116, 117, 119 and 147): a redraw
// is a chain of them, each drawing its entity types in every view and
// transferring to the next pass the drawing needs, ending at link 84; after
// eg08 the same links draw only the entities just made and go back to
// CMDSTA.return_link. Each pass has a dispatcher that draws one entity by
// its type.
#pragma once

#include <cstdint>

// Starts a redraw (or the drawing of the entities eg08 named): enters the
// first display pass, link 82. Does not return.
[[noreturn]] void run_display_pass();

// The entry routine of display-pass link `link`: traces it, then runs its
// incremental pass while DSPSTA.boxes_valid is 0 and its full pass
// otherwise. Does not return.
[[noreturn]] void display_pass_entry(std::int32_t link);
// display_pass_entry for the link table.
template <std::int32_t LINK>
void display_pass_link() {
  display_pass_entry(LINK);
}

// display_pass_table: the pass link of an entity type 1-69 (a type above 69
// takes the word of 69): a pass link, 195 (types 62-69, never a pass) or 2
// (not drawn by any pass). Touches no shared words.
std::int32_t display_pass_of_type(std::int32_t type);
// A repaint of the screen that the running command owes: asked where the
// views changed while the command keeps control (the fit at the end of an
// import), so that what changed is seen once the command ends: the
// operations menu repaints when it is entered again; a redraw of the whole
// screen before that pays it.
void owe_screen_repaint();
// Whether a repaint is owed; the debt is then taken by the caller.
bool take_owed_screen_repaint();

// Whether a link number is one of the seven display passes.
bool is_display_pass_link(std::int32_t link);
// Whether a link is one that draws a redraw: a display pass, the one-walk
// pass (link 85) or the end of a redraw (link 84). Touches no shared words.
bool is_redraw_link(std::int32_t link);
// A redraw that a database error ended is over: the words its end clears
// (the extents run, the active view alone, the one walk under way, the
// depth clipping) are cleared, the next redraw is a whole one, and the
// window's redraw under way is not counted as done. Writes DSPSTA.redraw_all,
// DSPSTA.extents_pass, DSPSTA.boxes_valid, CMDSTA.active_view_only,
// CMDSTA.walk_in_progress, CMDSTA.zclip_on, SYSMOD.extents_started.
void end_redraw_after_error();
// The incremental pass's own types (pass 147 takes every type left).
bool is_incremental_own_type(std::int32_t pass, std::int32_t type);
// The stroke routine that pass `pass`'s dispatcher calls for `type`;
// nullptr when it draws nothing for it. Touches no shared words.
using StrokeRoutine = void (*)(std::int32_t&);
StrokeRoutine stroke_routine_of(std::int32_t pass, std::int32_t type);

// Full passes: draw every live entity of the pass's types in every view,
// keep the not-displayed flags, and transfer to the next pass that has
// entities (84 after the last). Read and write the display state (DSPSTA,
// CMDSTA.pass_view, zclip words, extents words, VIEWST mapping and box,
// entity headers).
[[noreturn]] void run_display_pass_r();
[[noreturn]] void run_display_pass_s();
[[noreturn]] void run_display_pass_115();
[[noreturn]] void run_display_pass_116();
[[noreturn]] void run_display_pass_117();
[[noreturn]] void run_display_pass_119();
[[noreturn]] void run_display_pass_147();
// Incremental passes: draw the entities named by ENTHDR.adcom_last_entity (an
// id, or -n for the first n of display_id_list), pass the others on, and at
// the end of the chain set DSPSTA.boxes_valid and go back to
// CMDSTA.return_link (or to the rescale step, link 9, when a drawn entity
// was clipped).
[[noreturn]] void run_display_pass_r_alt();
[[noreturn]] void run_display_pass_s_alt();
[[noreturn]] void run_display_pass_115_alt();
[[noreturn]] void run_display_pass_116_alt();
[[noreturn]] void run_display_pass_117_alt();
[[noreturn]] void run_display_pass_119_alt();
[[noreturn]] void run_display_pass_147_alt();

// Dispatchers: fetch one entity, apply the rules on entities of other views
// and call its type's stroke routine. The caller has set CMDSTA.pass_view
// and the view's screen mapping; the result is DSPSTA.entity_visible (-1
// when the entity was skipped for its orientation). Write DSPSTA.entity_id.
void draw_pass_r_entity(std::int32_t& id);
void draw_pass_s_entity(std::int32_t& id);
void draw_pass_115_entity(std::int32_t& id);
void draw_pass_116_entity(std::int32_t& id);
void draw_pass_117_entity(std::int32_t& id);
void draw_pass_119_entity(std::int32_t& id);
void draw_pass_147_entity(std::int32_t& id);
// Whether view-table entry CMDSTA.pass_view sees the plane of the resident
// entity's own view edge-on (its normal lies within 0.001 of the view
// plane). Reads ENTHDR.view, VIEWST.view_table.
bool entity_plane_edge_on();
// The dispatcher of pass `link` (nullptr for other links).
StrokeRoutine display_pass_dispatcher(std::int32_t link);

// The progress of the one-walk pass: once the walked fraction passes the
// threshold, the percentage trunc(threshold x 100 + 0.2) is shown and the
// threshold rises by the step. Touches no shared words.
struct WalkProgress {
  float step = 0.2f;
  float threshold = 0.2f;
  // The percentage to show for `fraction`, or -1 for none.
  std::int32_t advance(float fraction);
};

// The system modal "Rescale": 0 on (a clipped new entity asks "Rescale?"),
// 1 off.
extern std::int32_t rescale_modal;
