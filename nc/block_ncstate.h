// NC machining modals and the state of the tool-path commands. Reals are
// single precision. The block lives outside the drawing's saved state: the
// drawing front end gives it its defaults whenever a drawing is started or
// opened (nc/nc_state.cpp).
#pragma once

#include <cstdint>

struct NcstateBlock {
  std::int32_t operation;  // 1 profile, 2 pocket
  std::int32_t tool_id;  // entity id of the current tool
  std::int32_t tool_kind;  // 9 milling tools
  std::int32_t last_tool;  // number of the last tool chosen or made
  std::int32_t next_tool;  // number given to the next new tool
  float tool_radius;  // tool radius (0.5 at start); the offset distance of a tanto cut
  float flat_radius;  // half of flat_diameter
  float flat_diameter;  // diameter of the flat bottom of the tool
  float gage_length;  // gage length of the tool (4.0 at start)
  std::int32_t nc_view;  // view whose coordinates the NC chains are offset in
  std::int32_t multax;  // 0 no multi-axis output, 1 keyed axis or view normal, 2 surface normal
  float tool_axis[3];  // I, J, K
  std::int32_t tool_axis_code;  // 1 +ZT, 2 +YT, 3 +XT, 4 -ZT, 5 -YT, 6 -XT
  std::int32_t from_wanted;  // 1: a FROM record with from_point starts each path
  float from_point[6];  // X, Y, Z, I, J, K
  std::int32_t rapto_wanted;  // 1: a RAPTO point is written
  float rapto_point[6];  // X, Y, Z, I, J, K of the RAPTO point
  std::int32_t feed_flags;  // bit 0 rapid feed; bits 8-15 tool points shown
  float rough_feed;  // rough feed rate (40.0 at start)
  float finish_feed;  // finish feed rate (10.0 at start)
  float rapid_feed;  // rapid feed rate (100.0 at start)
  std::int32_t spindle_speed;  // spindle speed (50 at start)
  std::int32_t spindle_dir;  // 1 clockwise, 2 counter-clockwise
  std::int32_t sfm;  // surface speed
  std::int32_t coolant;  // 1 on, 2 none, 3 flood, 4 mist, 5 tap
  std::int32_t path_display;  // tool path display: 1 finish (tangent), 2 finish (offset), 3 both
  std::int32_t retract_mode;  // retract mode 1-4 of the machining command
  std::int32_t entry_mode;  // entry mode 1-4 of the machining command
  float clear_plane;  // clearance plane height (4.0 at start)
  float retract_plane;  // retract plane height (4.5 at start)
  float zt_level;  // final cutting level
  float depth;  // level of the pass being written; in surfacing and link 149 the rough distance
  float thickness;  // stock left on the wall
  float step_over;  // constant pocket step-over; 0 means computed
  float overlap;  // pocket overlap used when the step-over is computed
  float depth_steps[4];  // heights above the final level of the depth rough passes
  float side_steps[4];  // extra offsets of the side rough passes
  std::int32_t base_passes;  // number of depth rough passes, 0-4
  std::int32_t side_passes;  // at most 3
  float rough_intol;  // rough inside tolerance (0.005 at start)
  float rough_outol;  // rough outside tolerance (0.005 at start)
  float finish_intol;  // finish inside tolerance (0.001 at start)
  float finish_outol;  // finish outside tolerance (0.001 at start)
  float cur_intol;  // inside chord tolerance of the pass being built
  float cur_outol;  // outside chord tolerance of the pass being built
  float rough_tol;  // the larger rough tolerance (set by the surfacing command)
  float finish_tol;  // the larger finish tolerance; also the arc-fitting tolerance of the CL output
  float entry_point[2];  // x, y current-view coordinates
  float retract_point[2];  // x, y of the exit point, current-view coordinates
  float side_point[2];  // indicated tool-side position, x, y in the current view
  std::int32_t side;  // 0 offset to the left of the direction of travel, 1 right
  float offset;  // offset distance of the chain being offset
  float offset_tol;  // tolerance of the current cut (0.005 at start)
  std::int32_t closed;  // 1: the chain is closed
  std::int32_t analysis;  // offset clean-up level: 1 simple, 2 moderate, 3 complex
  std::int32_t reverse_finish;  // 1 yes, 2 no
  // Working words of the NC links (cleared when the program starts).
  std::int32_t keyin_state;  // form of key-in link 149: 2 rough distance, 3 none, 4 Z-K, 5 X-K, other N
  float edit_point[6];  // CL-file edit: X, Y, Z, I, J, K of the edit point keyed in through link 149
  std::int32_t line_count;  // CL-file edit: the line count N keyed in through link 149
  std::int32_t cl_edit_path;  // CL-file edit: id of the tool path picked for the edit
  std::int32_t resume_flag;  // 1: link 168 resumes resume_link at resume_step after the tool definition
  std::int32_t resume_link;  // the command that saved itself for resumption (the lathe command)
  std::int32_t resume_step;  // its CMDSTA.step
  std::int32_t post_state;  // post-command state of link 152
  std::int32_t post_type;  // link 152: record type of the major word looked up, -1 when there is none
  std::int32_t post_code;  // link 152: its code, or the minor-word code (-1 when there is none)
  char post_word[8];  // link 152: the word, six characters blank-padded (the last two unused)
  std::int32_t edit_next_word;  // CL-file edit: next word of the record buffer (from 1; starts at 5)
  std::int32_t edit_next_point;  // CL-file edit: next real of the point buffer (from 1; 2 in the x,y form)
  std::int32_t edit_next_param;  // CL-file edit: next real of the new path's reals (from 1; starts at 8)
  std::int32_t listing_line;  // CL-file edit: listing line of the next statement (from 1)
  std::int32_t containment_flags;  // 0 none, 1 curves, 2 Zt limits only, 3 both
  std::int32_t pass_pending;  // containment pass-pending word: link 163 goes on to link 165 while set
  std::int32_t path_substate;  // link-162 sub-state: the step of the surface path generator run next
  // The start-point definition while a "Choose Point" selection is out.
  std::int32_t definition_pending;  // 1: the selection comes back to the NC menu page, which resumes the definition
  std::int32_t definition_item;  // NC menu item the definition runs for (0 before the page is shown)
  // Working words of the profile and pocket pass machines and their record writer.
  std::int32_t pass_state;  // 1 first entry, 2 next pass, 3 chain built, 8 path stored
  std::int32_t pass_index;  // side pass being made, from -1; side_passes is the finish pass
  std::int32_t depth_index;  // depth level of the pass being cut
  std::int32_t record_mode;  // request of the record writer: 1 start, 2 cut, 3 retract, 5 finish, 7 approach
  std::int32_t finish_pending;  // 1 from the finish pass on
  std::int32_t records_started;  // 1 once the path's first records are written
  std::int32_t tolerances_set;  // 1 once a pass set the current tolerances and feed
  std::int32_t link_passes;  // 1: the next pass goes on in the open cut record, without a retract
  std::int32_t chain_words;  // words of the offset chain being cut
  std::int32_t next_chain_word;  // first chain word (from 1) still to cut
  std::int32_t point_reals;  // reals per point of the record blocks: 3, or 6 with multi-axis output
  std::int32_t next_header_real;  // next NCPATH real (from 1) for a post-processor parameter
  float last_cut[2];  // x, y of the last point cut, current view
  std::int32_t ring_counter;  // pocket rings: negative while rings are made
  float narrowest_width;  // pocket: the narrowest squared ring width so far
  std::int32_t first_ring;  // pocket: 0 while the pass's first ring is made
  std::int32_t exact_width;  // pocket: 1 once ring widths are measured exactly
  float kept_chord_tolerance;  // CMDSTA.chord_tolerance while the chain builder uses the pass's tolerance
  float kept_point_tolerance;  // CMDSTA.point_tolerance kept with it
  // Working words of the point-to-point command and the drill path writer.
  std::int32_t cycle_count;  // cycles entered so far (at most 8)
  std::int32_t cycle_next_int;  // next free integer parameter position of the cycle program (from 1; starts at 13)
  std::int32_t cycle_next_real;  // next free real parameter position of the cycle reals (from 1; starts at 20)
  std::int32_t cycles_from_dialog;  // 1: the cycle program came from the point-to-point dialog
  std::int32_t hole_entity_count;  // entities picked for the holes
  std::int32_t hole_entities[130];  // their ids, in the order picked
  float last_drill_step;  // the depth step last entered for a cycle's "Delta Dist"
  // Working words of the surfacing command (link 160), its set-up (link 161)
  // and the cut generator (links 163 and 174); read by the containment and
  // the path generator.
  std::int32_t cut_form;  // 1 Rough, 2 Finish
  float min_sweep;  // "Min Sweep": the smallest along step of a cut, parameter units
  float max_sweep;  // "Max Sweep": the largest along step of a cut, parameter units
  float min_bite_keyed;  // "Min Bite" as keyed (five-axis), model units
  std::int32_t surfacing_fields;  // field count of the sweep form: 2 three-axis, 3 five-axis
  std::int32_t surface_id;  // the surface machined
  std::int32_t pass_mode;  // 1 "Lace", 2 "Non-Lace"
  std::int32_t tool_start_pixel[2];  // cursor pixel of "Indicate Tool Start"
  std::int32_t first_cut_end_pixel[2];  // cursor pixel of "Indicate End of 1st Cut"
  std::int32_t cut_count;  // three-axis: "No of Cuts"; five-axis: 7, then -7 at the last strip
  float scallop_height;  // "Scallop Ht"
  float kept_scallop;  // the scallop height the shown cut count was computed from
  float parameter_rect[4];  // umin, vmin, umax, vmax of the surface
  std::int32_t along_index;  // 1 u, 2 v: the parameter a cut follows
  std::int32_t across_index;  // the other parameter, stepped from cut to cut
  float step_start;  // across value at the starting edge
  float step_far;  // across value at the far edge
  float cut_start;  // along value where the cut begins
  float cut_end;  // along value where the cut ends
  float step_value;  // across value of the cut being made
  float step_increment;  // across distance between cuts; five-axis half a strip
  std::int32_t cut_sign;  // +1 or -1: sign of cut_end - cut_start
  std::int32_t side_sign;  // +1 or -1: factor of the surface normal
  std::int32_t cut_counter;  // number of the cut being made, from 1
  float five_axis_step;  // five-axis strip width, parameter units
  float min_bite;  // five-axis minimum bite, parameter units
  std::int32_t page_state;  // cut generator: 0 cut complete, 1 page full, the cut goes on
  float resume_value;  // along value reached when the page filled up
  float last_point[6];  // the last point written (x, y, z, i, j, k)
  float previous_step;  // step_value of the cut generated before
  std::int32_t grid_index;  // next patch border of a grid surface, from 1
  std::int32_t path_position;  // path word position: 1,024 x pages + words of the last page
  // Working words of the containment definition (link 164).
  std::int32_t containment_step;  // its step word, 1-18
  std::int32_t curve_kind;  // 1 drive, 2 check, 4 extra chip-delta pass
  std::int32_t saved_kind;  // the kind restored after an extra pass
  std::int32_t relation;  // 1 "Tanto", 2 "Upon", 3 "Past"
  std::int32_t drive_asked;  // 1 once "Drive Curve?" was answered yes
  std::int32_t check_asked;  // 1 once "Check Curve?" was answered yes
  float saved_radius;  // tool_radius as it was when the chain was chained
  std::int32_t curve_count;  // K: chains in the containment store, 0-20
  std::int32_t point_total;  // T: points stored for all chains
  std::int32_t chain_points;  // n: points of the chain being worked on
  std::int32_t drive_start_side;  // "Initial Pt" of drive curves x 257 (1 Inside, 2 Outside); 257 none
  std::int32_t check_start_side;  // "Initial Pt" of check curves; 1 none
  float zt_max;  // "Zt Maximum"
  float zt_min;  // "Zt Minimum"
  // Working words of the surface path assembly and the containment test.
  std::int32_t cut_store_mode;  // 1 first cut, 3 next cut
  std::int32_t path_started;  // 1 once the path header and its first records are written
  std::int32_t first_cut_stored;  // 1 once the path's first cut took its entry (the entry mode is left as chosen)
  float progress_threshold;  // fraction of the cuts at which the progress readout next moves on
  float ramp_heights[2];  // heights of the ramp retract (2.0 and 1.0 when the program starts)
  std::int32_t cut_flags;  // bit 0 the cut's end was set from a drive curve; bit 8 drop the cut's first point
  std::int32_t crossing_summary;  // low byte the cut's drive crossings; second byte the outcome 0-3
  // Working words of absolute tool motion.
  std::int32_t absolute_step;  // 1 first entry, 2 levels under way, 3 path stored
  std::int32_t absolute_levels;  // depth levels of the path (depth passes + 1)
  std::int32_t absolute_level;  // the level being assembled, from 1
  std::int32_t absolute_pages;  // page counter: 1,024 a page written + the words of a last part page
};

extern NcstateBlock NCSTATE;
