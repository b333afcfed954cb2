// The layout of a stored drafting entity around a new text position: the
// text box, the gap in the dimension line or leader, the leader's shoulder
// and arrow point, the dimension-line pieces and the arrows-in/out choice
// (link 99), and of linear dimensions read from an exchange file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Layout modes: the entity type minus 30 (CONWRK.layout_mode).
enum LayoutMode : std::int32_t {
  LAYOUT_LINEAR = 2,
  LAYOUT_RADIUS = 3,
  LAYOUT_LABEL = 4,
  LAYOUT_DIAMETER = 5,
  LAYOUT_ANGULAR = 6,
  LAYOUT_NOTE = 7,
  LAYOUT_CENTERLINE = 8,
  LAYOUT_CROSSHATCH = 9,
  LAYOUT_ORDINATE = 10,
  LAYOUT_BALLOON = 11,
  LAYOUT_RUNNING = 12,
  LAYOUT_TOLERANCE_FRAME = 13,
};
// The text origin was keyed in (CONWRK.text_step): a linear dimension keeps
// its stored origin.
inline constexpr std::int32_t TEXT_STEP_KEYED = 4;

// A drafting entity's words as the layout changes them.
struct LayoutEntity {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};
// What the layout is asked: the mode, the text step, the indicated text
// point (work-view x, y) and whether the prompting routine is at its step 7.
struct LayoutRequest {
  std::int32_t mode = LAYOUT_LINEAR;
  std::int32_t text_step = 1;
  float point[2] = {0.0f, 0.0f};
  std::int32_t step7 = 0;
};
// An arc that a radius dimension, label or balloon names: start and end
// angles (radians), centre and radius.
struct LayoutArc {
  float start = 0, end = 0, cx = 0, cy = 0, radius = 0;
};
using ArcLookup = std::function<std::optional<LayoutArc>(std::int32_t id)>;

// The layout of one entity's words by mode. The entity's text ratios become
// the current ones for the work (and are written into an entity whose first
// ratio word is 0); the modal words the layout changes for its work are put
// back. Reads CMDSTA.char_ratios, CMDSTA.text_dim_gap (G), CMDSTA.arrow_size,
// CMDSTA.text_arrow_control, SYSMOD.text_orientation, SYSMOD.text_position,
// SYSMOD.text_justification, SYSMOD.leader_gap, SYSMOD.vertical_flag_option,
// CMDSTA.drafting_scale_factor, CMDSTA.units_scale, CMDSTA.pi,
// CONREAL.real_params word 256. Writes CMDSTA.last_dim_line_x/_y,
// CMDSTA.dim_line_level_h/_v. False for the modes that do nothing (8, 9).
bool lay_out_drafting_words(LayoutEntity& e, const LayoutRequest& q, const ArcLookup& arcs);

// The store side of the layout: an entity's words read (eu04) and written
// back over its data (pages marked changed), and the arcs an entity names
// looked up in the store (the entity made resident again after each).
LayoutEntity read_layout_entity(std::int32_t id);
void write_layout_entity(std::int32_t id, const LayoutEntity& e);
ArcLookup store_arcs(std::int32_t owner);

// layout_drafting_entity (link 99): lays out the entity CONWRK.layout_entity
// by CONWRK.layout_mode around CONREAL.real_params words 1-2 and ends with
// eg08 on it (modes 8 and 9 return at once). Reads CONWRK.text_step.
void layout_drafting_entity();

// layout_imported_dimension: a linear dimension read from an exchange file
// laid out as mode 2 with its origin kept, parallel kinds placed as
// horizontal; the pages are marked changed and nothing is drawn.
void layout_imported_dimension(std::int32_t id);

// The arc part of an angular dimension's layout, with the text origin mode
// set for the call (4 when the origin was keyed in). Served by the angular
// dimension builder.
void layout_angular_dim_arc(std::vector<std::int32_t>& ints, std::vector<float>& reals);
