// Placing and finishing a library part: the placement step machine every
// definition runs (origin, group question, continue options, Rotate, Move,
// drag), the finishing of a drawn part (unit factor, placement angle,
// group, the kept list of the last part) and the erase and redraw of the
// last part in batches through the display pass.
//
// A definition's drawing step calls place_library_part; on PLACE_DRAW the
// origin stands in CONREAL.real_params[0..2] and the definition draws the
// part around it into the part list (IBCOM.words[0..n-1]), sets
// DELCOM.place_angle, DELCOM.part_scale and DELCOM.default_offset_x/_y,
// calls finish_part_placement(n, m) and ends with show_finished_part().
// The display pass brings the library back to the definition's drawing
// state, whose next call of place_library_part offers the continue options.
#pragma once

#include <cstdint>
#include <optional>

// The results of place_library_part.
enum PlacementResult : std::int32_t {
  PLACE_LEAVE = 0,  // the definition goes back to its kind menu
  PLACE_DRAW = 1,  // the origin is set: draw the part now
  PLACE_NEW_VALUES = 2,  // start the part over: the definition asks its values again
};

// The steps of DELCOM.place_step.
enum PlacementStep : std::int32_t {
  PLACE_START = 1,
  PLACE_CONTINUE = 2,  // the continue options (a part stands in the drawing)
  PLACE_CHOOSING_POINT = 3,  // a point being chosen (entity selection)
  PLACE_DRAG_CAPTURE = 4,  // the part passed into the drag image
  PLACE_DRAG_REDRAW = 5,  // the part drawn again after a drag
  PLACE_CROSSHAIR = 6,
  PLACE_CROSSHAIR_DRAG = 7,  // crosshair with drag mode on
  PLACE_KEY_IN = 8,
  PLACE_DRAG_START = 9,  // a part just drawn at the crosshair in drag mode: drag it
  PLACE_ORIGIN_MENU = 10,
  PLACE_ROTATE_ERASE = 11,
  PLACE_ROTATE_REDRAW = 12,
  PLACE_MOVE_CHOSEN = 13,
  PLACE_MOVE_ERASE = 14,
  PLACE_MOVE_REDRAW = 15,
  PLACE_ROTATE_ANGLE = 16,
  PLACE_DRAG_MOVE = 17,  // the dragged part erased at its old place
  PLACE_DRAG_WAIT = 18,  // the drag image follows the cursor
};

// The most entities a part may hold (the part list and the kept list).
inline constexpr std::int32_t MAX_PART_ENTITIES = 5000;
// The most members of a part's group.
inline constexpr std::int32_t MAX_GROUP_MEMBERS = 510;
// The most ids the display pass takes at a time.
inline constexpr std::int32_t PART_DISPLAY_BATCH = 256;

// place_library_part: runs the placement step machine from DELCOM.place_step
// and returns a PlacementResult, or leaves through clink (an entity
// selection, a message, the display pass of an erase or redraw, the
// "Rescale?" question); link 87 then resumes the definition, which calls it
// again.
// Reads and writes DELCOM (place_step, group_wanted, origins, offsets,
// remembered slot 14, the last part), SYSMOD.library_offset_origin,
// CONREAL.real_params[0..2], CMDSTA.reply, CMDSTA.type_mask, the display
// words (SYSMOD.highlight_mode, CMDSTA.list_redraw, CMDSTA.rescale_hold,
// CMDSTA.rescale_wanted), SYSMOD.menu_mode and the drag words, IBCOM,
// display_id_list, ENTHDR.field_w3_10.
[[nodiscard]] std::int32_t place_library_part();

// A definition's placing step: place_library_part, then the definition's
// next step, `menu` when the placement was left and `values` for new
// values; nothing when the part is to be drawn now.
template <class Step>
std::optional<Step> step_after_placement(Step menu, Step values) {
  switch (place_library_part()) {
    case PLACE_DRAW: return std::nullopt;
    case PLACE_NEW_VALUES: return values;
    default: return menu;
  }
}

// Puts entity `id` at position n of the part list (IBCOM.words[n]) and
// counts it; an entity past the list's room is deleted at once. A part
// that ends with more than MAX_PART_ENTITIES entities is refused whole by
// finish_part_placement. Writes IBCOM.
void add_to_part_list(std::int32_t& n, std::int32_t id);

// finish_part_placement: ends a drawn part whose ids stand in IBCOM.words[0 ..
// n-1]. Entries 1..m are scaled to drawing units but not turned (the two
// centre lines of a top view), the others turned by DELCOM.place_angle and
// scaled by the unit factor times DELCOM.part_scale about the part origin
// (about the last origin after an Offset placement); a group is made of
// the first 510 when DELCOM.group_wanted is 1 and its id appended. On return
// n counts the group entity too and m is -n; the ids are kept as the last
// part and the line attributes of the library's entry are current again.
// A part of more than MAX_PART_ENTITIES entities is deleted whole, reported
// and n is 0.
// Reads CMDSTA.metric_units, SYSMOD.library_metric, DELCOM. Writes DELCOM
// (place_angle, part_scale, offsets, last part), SYSMOD.library_offset_origin,
// the entities, the current attribute words.
void finish_part_placement(std::int32_t& n, std::int32_t& m);

// Shows the part just finished (the kept list) through the display pass in
// batches of 256 and comes back through link 87 at the definition's state,
// whose next place_library_part goes on with the continue options. Never
// returns. Writes display_id_list, ENTHDR.adcom_last_entity.
[[noreturn]] void show_finished_part();

// The factor that takes library sizes to drawing units: `metric_units` 1 a
// millimetre drawing, 2 an inch drawing; `metric_sizes` 1 metric library
// sizes. Touches no shared words.
float library_unit_factor(std::int32_t metric_units, std::int32_t metric_sizes);

// The words a part's transform takes: the centre (x, y), the angle and
// scale (gm35's p), and the offset vector that makes the scaling about the
// centre, (1 - scale) x centre. Touches no shared words.
struct PartTransform {
  float centre[2];
  float angle_scale[2];
  float offset[3];
};
PartTransform part_transform(float centre_x, float centre_y, float angle, float scale);

// Passes the kept part (DELCOM.last_part_ids) through the display pass
// from entry `next` (0-based) on, at most 256 ids a batch, each batch
// leaving through eg08; link 87 comes back at the library state, whose
// owner calls again. Returns once all are through, with `next` 0 again. The
// caller sets the display words (erase, no rescale question) around it.
// Writes display_id_list, ENTHDR.adcom_last_entity.
void pass_kept_part(std::int32_t& next);

// Forgets the private words of the step machine (a new run).
void reset_placement_memory();
