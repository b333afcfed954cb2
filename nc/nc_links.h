// Entry routines of the NC machining links, which the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

void nc_link_offset_path_chain();
void nc_link_segment_path();
void nc_link_key_in_value();
void nc_link_modals();
void nc_link_cl_file_edit();
void nc_link_post_command();
void nc_link_begin_post_command();
void nc_link_point_to_point();
void nc_link_collect_curve_points();
void nc_link_profile_pocket();
void nc_link_profile_path();
void nc_link_pocket_path();
void nc_link_surfacing();
void nc_link_surfacing_steps();
void nc_link_generate_3axis_path();
void nc_link_generate_path_pages();
void nc_link_profile_engine();
void nc_link_transform_path();
void nc_link_store_path();
void nc_link_lathe();
void nc_link_define_tool();
void nc_link_absolute_path();
void nc_link_absolute_path_points();
void nc_link_run_two_passes();
void nc_link_open_cl_file();
void nc_link_write_cl_motion();
void nc_link_write_cl_path();
