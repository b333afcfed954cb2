// Stand-in until the NC tool-path commands are built: each link traces its
// number and goes on to the operations menu.
#include "nc/nc_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void nc_link_offset_path_chain() { pass_through_link(53, LINK_OPERATIONS_MENU); }

void nc_link_segment_path() { pass_through_link(148, LINK_OPERATIONS_MENU); }

void nc_link_key_in_value() { pass_through_link(149, LINK_OPERATIONS_MENU); }

void nc_link_modals() { pass_through_link(150, LINK_OPERATIONS_MENU); }

void nc_link_cl_file_edit() { pass_through_link(151, LINK_OPERATIONS_MENU); }

void nc_link_post_command() { pass_through_link(152, LINK_OPERATIONS_MENU); }

void nc_link_begin_post_command() { pass_through_link(153, LINK_OPERATIONS_MENU); }

void nc_link_point_to_point() { pass_through_link(155, LINK_OPERATIONS_MENU); }

void nc_link_collect_curve_points() { pass_through_link(156, LINK_OPERATIONS_MENU); }

void nc_link_profile_pocket() { pass_through_link(157, LINK_OPERATIONS_MENU); }

void nc_link_profile_path() { pass_through_link(158, LINK_OPERATIONS_MENU); }

void nc_link_pocket_path() { pass_through_link(159, LINK_OPERATIONS_MENU); }

void nc_link_surfacing() { pass_through_link(160, LINK_OPERATIONS_MENU); }

void nc_link_surfacing_steps() { pass_through_link(161, LINK_OPERATIONS_MENU); }

void nc_link_generate_3axis_path() { pass_through_link(162, LINK_OPERATIONS_MENU); }

void nc_link_generate_path_pages() { pass_through_link(163, LINK_OPERATIONS_MENU); }

void nc_link_profile_engine() { pass_through_link(164, LINK_OPERATIONS_MENU); }

void nc_link_transform_path() { pass_through_link(165, LINK_OPERATIONS_MENU); }

void nc_link_store_path() { pass_through_link(166, LINK_OPERATIONS_MENU); }

void nc_link_lathe() { pass_through_link(167, LINK_OPERATIONS_MENU); }

void nc_link_define_tool() { pass_through_link(168, LINK_OPERATIONS_MENU); }

void nc_link_absolute_path() { pass_through_link(172, LINK_OPERATIONS_MENU); }

void nc_link_absolute_path_points() { pass_through_link(173, LINK_OPERATIONS_MENU); }

void nc_link_run_two_passes() { pass_through_link(174, LINK_OPERATIONS_MENU); }

void nc_link_open_cl_file() { pass_through_link(175, LINK_OPERATIONS_MENU); }

void nc_link_write_cl_motion() { pass_through_link(176, LINK_OPERATIONS_MENU); }

void nc_link_write_cl_path() { pass_through_link(177, LINK_OPERATIONS_MENU); }
