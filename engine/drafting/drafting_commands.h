// Drafting commands and builders that the command entries call.
// The prompting routines keep their steps in CMDSTA.step; the builders lay a
// drafting entity out into ENTHDR, CONWRK and CONREAL for the entry to store.
#pragma once

#include <cstdint>

// 1 when the linear-dimension builder lays out a dimension of its own mode;
// link 93 clears it before the builder runs.
extern std::int32_t linear_dimension_flag;

// Linear dimension prompting (link 91).
void prompt_linear_dimension();
// Radius and diameter dimension prompting (link 91, kinds 6 and 7).
void prompt_radial_dimension();
// Angular dimension prompting (link 91, kind 5).
void prompt_angular_dimension();
// General label prompting (link 92, kind 8).
void prompt_general_label();
// "Balloon" prompting (link 92, kind 9).
void prompt_balloon();
// General note prompting (link 92).
void prompt_general_note();
// "Centerline" (link 92, kind 10).
void create_centerline();
// XT/YT ordinate dimension prompting (link 104).
void prompt_ordinate_dimension();
// Running dimension prompting (link 108).
void prompt_running_dimension();
// Lays out a linear dimension (link 93).
void build_linear_dimension();
// Lays out an angular dimension (link 93, kind 5).
void build_angular_dimension();
// Lays out a radius dimension (link 93, kind 6).
void build_radius_dimension();
// Lays out a diameter dimension (link 93, kind 7).
void build_diameter_dimension();
// Lays out a general label (link 94, kind 8).
void build_general_label();
// Lays out a balloon (link 94, kind 9).
void build_balloon();
// Lays out a general note (link 94; also the .zov reader's notes).
void build_general_note_header();
// The recreation twins of build_general_label and build_balloon: the same
// words from work areas a file reader filled, with the whole font word in
// the format word (font bit 8 stays in bit 8) and no picked entity, so no
// leader to an arc's centre.
void regen_general_label();
void regen_balloon();
// Lays out an ordinate dimension (link 107).
void build_ordinate_dimension();
// Lays out a running dimension (link 109).
void build_running_dimension();
// Creates the crosshatch entity of a section (link 96).
void build_crosshatch_entity();
// The common step of the drafting prompting: arrows, witness lines, text position and gaps (link 99).
void layout_drafting_entity();
// Sectioning / Detail Magnification menu (link 95, item 2).
void run_sectioning_cmd();
// Edit Drafting Entity (link 97, item 3).
void run_edit_drafting_cmd();
// "Arrow On Curve" (link 97, item 4).
void run_arrow_on_curve_cmd();
// The drafting text editor (link 97, items 5 and 7).
void run_drafting_text_editor();
// General Note I/O (link 103).
void run_note_file_io_cmd();
// "Detail Magnification" (link 105).
void run_detail_magnification_cmd();
// "Automatic Recreation" (link 113).
void run_auto_recreation_cmd();
// Geometric Tolerancing (link 110).
void run_geometric_tolerance_cmd();
// The arrow end of linear dimension `dimension` nearer `point` (x, y on the
// work plane): the end's point replaces `point`, `which` is 0 for the first
// end and 1 for the second (a tie chooses the first). Reads the dimension.
void pick_dimension_arrow_end(std::int32_t dimension, float point[2], std::int32_t& which);
