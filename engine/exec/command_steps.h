// Command entries with steps of their own: the entries that run small step
// machines, save and restore command state, or choose the next link from
// what their worker found. Each is the body of its link's row in the link
// table; the row has traced the link and set the link word before it runs.
// The store steps (the entries that make an entity and hand it to eg08) are
// defined in store_steps.cpp, the others in command_steps.cpp.
#pragma once

#include <array>
#include <cstdint>

// ---- Entries of the command entry table that do more than pick a worker.
void pick_at_crosshair_before();  // link 5: the macro pick flag on
void pick_at_crosshair_after();  // link 5: flag off, picked, recorded
void list_extents_entry();  // link 17: gm33 on the chosen list
void curve_evaluation_entry();  // link 54
void store_point_entry();  // link 56: construction store step
void store_line_entry();  // link 59
void store_line60_entry();  // link 60
void store_line61_entry();  // link 61
void store_arc_entry();  // link 64
void offset_store_entry();  // link 71
void menu_page_choice_entry();  // link 89
void dimension_prompt_entry();  // link 91
void label_note_prompt_entry();  // link 92
void dimension_store_entry();  // link 93
void label_note_store_entry();  // link 94
void ordinate_store_entry();  // link 107
void running_store_entry();  // link 109
void dxf_entry();  // link 112
void revolution_ruled_entry();  // link 122
void spline_3d_store_entry();  // link 123
void revolution_tabulated_entry();  // link 126
void surface_plane_section_entry();  // link 130
void drafted_curve_entry();  // link 131
void hidden_line_entry();  // link 178
void macro_entry();  // link 198

// ---- Entries with steps of their own.
void store_described_entity();  // link 1
void blank_delete_display_items();  // link 3
void zoom_and_work_depth();  // link 9
void duplicate_or_transform();  // link 16
void verify_any_entity_steps();  // link 22
void pattern_placement();  // link 35
void pattern_store();  // link 36
void pattern_read();  // link 37
void position_input();  // link 48
void point_or_parameter_on_curve();  // link 52
void point_on_curve();  // link 57
void conic_store();  // link 68
void redraw_end();  // link 84
void section_hatch();  // link 96
void linear_dimension_menu();  // link 101
void cut_by_circle();  // link 106
void surface_curve_items();  // link 121
void surface_section_point();  // link 129
void surface_mesh_store();  // link 146

// The link that forward_menu_page_choice named for link 89 (below 0: none).
extern std::int32_t forwarded_menu_link;

// The command state that position input (link 48) keeps around the running
// command, word for word.
struct PositionInputSave {
  std::int32_t cmdsta_steps[20];  // 20 words from CMDSTA.step
  std::int32_t prompt_layout[26];  // CMDSTA.prompt_layout, the menu words
  std::int32_t conwrk[256];  // the first 256 words of CONWRK
  std::int32_t prompt_state[30];  // answer marks, prompt cells, menu words, current message
  std::int32_t cmdsta_status[26];  // 26 words from CMDSTA.key_status
  std::int32_t adcom[30];  // the ADCOM words after ENTHDR
  std::int32_t conreal[128];  // the first 128 words of CONREAL
  std::int32_t menu_mode;  // SYSMOD.menu_mode
  std::int32_t transform[17];  // CMDSTA.last_delta to CMDSTA.transform_vector
};
// The copy kept while position input runs; whether it holds a saved state.
extern PositionInputSave position_input_save;
extern bool position_input_saved;
// Copies the words of the list above into `save`, and back.
void save_command_state(PositionInputSave& save);
void restore_command_state(const PositionInputSave& save);
