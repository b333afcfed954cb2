// The link table's rows: the engine's own entries, the subsystems' links and the extension links.
#include "engine/exec/link_table.h"

#include <array>
#include <utility>

#include "addon/addon_links.h"
#include "engine/display/display_passes.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/extension_links.h"
#include "engine/exec/redraw_links.h"
#include "engine/files/files_links.h"
#include "engine/modals/modals_links.h"
#include "engine/store/undo_links.h"
#include "engine/views/views_links.h"
#include "exchange/other/other_links.h"
#include "library/library_links.h"
#include "nc/nc_links.h"

namespace {

struct Range {
  int first, last;
};

// The engine's own entry routines.
constexpr Range engine_ranges[] = {
    {0, 52},    {54, 80},   {82, 86},   {88, 110},  {112, 133}, {136, 140},
    {143, 143}, {146, 147}, {178, 181}, {195, 195}, {197, 198},
};

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_engine_entries(std::index_sequence<I...>) {
  return {&engine_command_entry<static_cast<int>(I)>...};
}
constexpr auto engine_entries = make_engine_entries(std::make_index_sequence<LINK_LAST + 1>{});

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_extension_entries(std::index_sequence<I...>) {
  return {&extension_link_entry<static_cast<int>(I)>...};
}
constexpr auto extension_entries = make_extension_entries(std::make_index_sequence<LINK_LAST + 1>{});

struct TableBuilder {
  TableBuilder() {
    auto set = [](int n, LinkEntry e) { link_table[n - LINK_FIRST] = e; };
    for (auto& slot : link_table) slot = nullptr;
    for (const Range& r : engine_ranges)
      for (int n = r.first; n <= r.last; ++n) set(n, engine_entries[n]);

    set(53, nc_link_offset_path_chain);
    set(148, nc_link_segment_path);
    set(149, nc_link_key_in_value);
    set(150, nc_link_modals);
    set(151, nc_link_cl_file_edit);
    set(152, nc_link_post_command);
    set(153, nc_link_begin_post_command);
    set(155, nc_link_point_to_point);
    set(156, nc_link_collect_curve_points);
    set(157, nc_link_profile_pocket);
    set(158, nc_link_profile_path);
    set(159, nc_link_pocket_path);
    set(160, nc_link_surfacing);
    set(161, nc_link_surfacing_steps);
    set(162, nc_link_generate_3axis_path);
    set(163, nc_link_generate_path_pages);
    set(164, nc_link_profile_engine);
    set(165, nc_link_transform_path);
    set(166, nc_link_store_path);
    set(167, nc_link_lathe);
    set(168, nc_link_define_tool);
    set(172, nc_link_absolute_path);
    set(173, nc_link_absolute_path_points);
    set(174, nc_link_run_two_passes);
    set(175, nc_link_open_cl_file);
    set(176, nc_link_write_cl_motion);
    set(177, nc_link_write_cl_path);

    set(LINK_DRAWING_FILE_SERVICE, drawing_file_service_link);
    set(LINK_DELETE_DRAWING, delete_drawing_link);
    set(81, enter_display_control);
    set(LINK_PASS_R, display_pass_link<LINK_PASS_R>);
    set(LINK_PASS_S, display_pass_link<LINK_PASS_S>);
    set(LINK_PASS_s, display_pass_link<LINK_PASS_s>);
    set(LINK_PASS_t, display_pass_link<LINK_PASS_t>);
    set(LINK_PASS_u, display_pass_link<LINK_PASS_u>);
    set(LINK_PASS_w, display_pass_link<LINK_PASS_w>);
    set(LINK_PASS_147, display_pass_link<LINK_PASS_147>);
    set(LINK_REDRAW_END, end_of_redraw_entry);
    set(9, rescale_step_entry);
    set(87, run_design_library_command);
    set(LINK_UNDO, undo_link_entry);
    set(144, edit_entity_attributes);
    for (int n = LINK_EXTENSION_FIRST; n <= LINK_EXTENSION_LAST; ++n) set(n, extension_entries[n]);
    for (int n = LINK_EXTENSION2_FIRST; n <= LINK_EXTENSION2_LAST; ++n) set(n, extension_entries[n]);
    set(LINK_REDO, redo_link_entry);
    set(199, run_blk_file_command);
    set(222, addon_link_format_utilities);
    set(223, addon_link_seating_plan_menu);
    set(224, addon_link_sticker_menu);
  }
};

}  // namespace

LinkEntry link_table[LINK_TABLE_SIZE];
static TableBuilder table_builder;

bool is_engine_command_link(std::int32_t n) {
  for (const Range& r : engine_ranges)
    if (n >= r.first && n <= r.last) return true;
  return false;
}
