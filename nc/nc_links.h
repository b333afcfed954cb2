// The NC machining links as the link table wires them: the workers each NC
// link runs, and the words some links set around their workers. Qt-free, so
// that the engine's link table may include it.
#pragma once

// ---- workers, by link ---------------------------------------------------------------------

void offset_stored_chain();  // 53: the containment chain in the chain area offset by the tool
void decide_cut_containment();  // 148: the containment decision for the cut
void key_in_nc_value();  // 149: the key-in form of the CL-file edit
void nc_modals_command();  // 150: N/C Modals
void cl_file_edit_entry();  // 151: picks the tool path and runs the edit
void edit_cl_path();  // 151: the CL-file edit of the picked path
void look_up_post_word();  // 152: post-processor word by the post-command state
void start_post_command();  // 153: post-processor statement entry
void point_to_point_command();  // 155
void write_drill_path();  // 156: hole collection and drill path writing
void profile_pocket_command();  // 157
void run_profile_passes();  // 158
void run_pocket_passes();  // 159
void surfacing_command();  // 160
void compute_surface_cut_spacing();  // 161, sub-state 1 and any other
void set_up_surface_patch();  // 161, sub-state 2
void next_five_axis_strip();  // 161, sub-state 3
void generate_surface_path();  // 162
void generate_cut_pages();  // 163: the current cut generated in pages
void define_containment();  // 164: drive and check curves
void search_cut_crossings();  // 165: crossings of the cut with the containment chains
void apply_cut_containment();  // 166: the containment outcome applied to the cut
void lathe_command();  // 167
void define_tool_command();  // 168: Define or Modify Tool
void absolute_motion_command();  // 172
void absolute_path_points();  // 173
void build_edge_chains();  // 174: edge chains of the surface
void cl_output_command();  // 175
void write_cl_job_records();  // 176: by the CL output's phase
void write_cl_tool_path();  // 177: the path named in CMDSTA.reply

// The start-point and tool-axis definition the NC menu page runs.
void define_nc_from_point();

// ---- words around the workers --------------------------------------------------------------

// 163: on to the crossing search (link 165) while the containment pass is
// pending, else back to the path generator (link 162).
[[noreturn]] void go_on_after_cut_pages();
// 165: with Zt limits only (containment flags 2) back to the running command
// at once, without a crossing search.
void return_when_zt_limits_only();
// 168: when a command saved itself for resumption (resume flag 1), the flag
// cleared and that command entered again at its saved step.
void resume_after_tool_definition();
// 174: the path generator starts at its first sub-state.
void start_surface_path_generation();
