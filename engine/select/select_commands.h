// Selection and entity manipulation commands that the command entries call.
#pragma once

#include <cstdint>

#include "engine/select/area_select.h"
#include "engine/select/selection_scans.h"

// "Choose a mode, select entities, then select DONE" (link 4).
void run_select_entities_cmd();
// Toggles the entity nearest the crosshair into the selection set (link 5).
void pick_entity_at_crosshair();
// "Group": the selection set becomes a group entity (link 13, item 3).
void run_group_cmd();
// Rectangular and circular array definition (link 13).
void run_array_cmd();
// "Group Explode" (link 14, item 2).
void run_group_explode_cmd();
// "Array Explode" (link 14).
void run_array_explode_cmd();
// Group transform (link 15).
void gtrd();
// Mirror (link 18).
void miror();
// Selection by a first and second sequence number (link 79).
void select_by_sequence_range();
// "Surfaced Projection" / "Projected Entities" (link 95).
void prompt_projection_entities();
// The engine of the projection (link 96, sub-item 1): the selected entities
// are copied and moved by SYSMOD.projection_depth along the work view's
// depth, with projection lines and, in the surfaced mode, ruled surfaces.
void project_entities_along_depth();
// "Cross Section" (link 121, item 10).
void run_cross_section_cmd();
// "Surface Normals" (link 121, item 11).
void run_surface_normals_cmd();
// Copies a surface-type entity into the work areas (link 121, item 8).
void copy_surface_to_work_area();
// Deletes the newest run of trace records (link 3, item 4;
// delete_command.cpp).
void delete_newest_type14_run();
// The Blank/Unblank command for the item in CMDSTA.drafting_kind, entered at
// CMDSTA.step; returns when done (blank_command.cpp).
void run_blank_cmd();
// The Delete command, entered at CMDSTA.step; `work` is the first block of
// the word stream the bulk collector writes (0: the first scratch area).
// Returns when done (delete_command.cpp).
void run_delete_cmd(std::int32_t& work);
// ofset, offset a chain (offset_curve.cpp): each curve of the chain in CONWRK.pick_list (count,
// then ids) gets its offset at CMDSTA.offset_distance towards the side point in
// CONREAL.real_params 1-2 (work view); offset lines are joined. `made` receives the number
// made; their ids go to the display id list and, signed as their sources, back to
// CONWRK.pick_list from its first word. Writes CMDSTA.chain_closed.
void ofset(std::int32_t& made);
// dupl, duplicate entity: a copy of `id` in the same place with the same
// data and attributes (its level the current one when SYSMOD.copy_layer_mode
// is 1), with copies of its members or sub-entities, listed by the property
// entities that list `id`. The current attribute words are as they were.
// Reads SYSMOD.copy_layer_mode. Writes ENTHDR (ENTHDR.adcom_last_entity: the
// copy, 0 when `id` names no entity); creates entities (entity_duplication.cpp).
void dupl(std::int32_t& id);
// Mode 0 collects entity `id` into `ids` when it lies inside or crosses the detail circle of the
// 8-word record `circle` (at most 1,024); mode 1 stores its pieces magnified into the magnified
// circle, their ids from ids[count] on, `count` raised, never past 5,120 (detail_cut.cpp). Blanked
// and subordinate entities give nothing.
void cut_entities_by_circle(std::int32_t mode, std::int32_t id, const float* circle, std::int32_t& count,
                            std::int32_t* ids);
