// The option dialogs of the interchange commands in dialog mode, as the
// engine calls them: DXF output, IGES output and input, CGM input and
// output, bulk-data output and GENIO output, and the MOSS interface's choosers. Each shows the path the last
// file chooser left (chosen_file_path) and hands back the name in `name`.
// Without a window each answers 0 (Cancel). No Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "DXF Output": the pen width for area fills (stored in the plot command's
// fill pen size) and "Output Headers and Tables?" (IBCOM word 1: 1 checked,
// 2 not). The name's length, 0 on Cancel or an empty name.
std::int32_t run_dxf_output_dialog(std::string& name);

// "IGES Output": the vendor (SYSMOD.iges_vendor) and four header texts kept
// in a block whose handle is the answer (0 on Cancel); CMDSTA.reply = the
// name's length. `vendors` is a counted list ('*' ends each item).
std::int32_t run_iges_output_dialog(std::string& name, std::int32_t vendor_count, std::string_view vendors);
// Header text `index` (0 sender, 1 receiver, 2 author, 3 organization) of
// block `handle`: its length, also in CMDSTA.reply; 0 and an empty text for
// an unknown handle or index.
std::int32_t get_iges_header_text(std::int32_t handle, std::int32_t index, std::string& text);
// Releases the block; an unknown handle is ignored.
void free_iges_header_texts(std::int32_t handle);

// "IGES Input": the unit conversion (SYSMOD.iges_unit_factor); 1 when
// duplicates are to be checked, 2 when not, 0 on Cancel; OK puts the 1 or 2
// in CMDSTA.gui_item; CMDSTA.reply = the name's length.
std::int32_t run_iges_input_dialog(std::string& name, std::int32_t vendor_count, std::string_view vendors);

// "CGM Input": the encoding 1-3, 0 on Cancel; CMDSTA.reply = the name's length.
std::int32_t run_cgm_input_dialog(std::string& name);
// "CGM Output": encoding + 4 x origin choice, 0 on Cancel; the plot words of
// CMDSTA and CONREAL words 1-5 as the Output dialogs write them.
std::int32_t run_cgm_output_dialog(std::string& name);
// The CGM file choosers: "CGM Input File" (an open chooser, the name
// starting empty) and "CGM File Output" (a save chooser starting from the
// name in `path`, asking before it overwrites). True with the chosen path;
// false on Cancel, `path` then as it was.
bool choose_cgm_input_file(std::string& path);
bool choose_cgm_output_file(std::string& path);
// "Bulk Data Output": entities choice + 4 x format choice, 0 on Cancel.
std::int32_t run_bulk_data_dialog(std::string& name);
// The bulk-data file choosers: "Bulk Data Output File" (a save chooser
// starting from the name in `path`, asking before it overwrites) and "Enter
// Bulk Data File Name" (an open chooser of existing files, the name
// starting empty). True with the chosen path; false on Cancel, `path` then
// as it was.
bool choose_bulk_data_file(std::string& path);
bool choose_bulk_data_input_file(std::string& path);
// "STL File Input": an open chooser of existing STL files, the name
// starting empty. True with the chosen path; false on Cancel.
bool choose_stl_input_file(std::string& path);
// "MOSS GENIO Output": 1, or 0 on Cancel; the model name (1 to 20
// characters) in `model`, the scale in CMDSTA.last_plot_scale.
std::int32_t run_genio_output_dialog(std::string& name, std::string& model);
// The MOSS interface's open choosers: "MOSS Picard Input File" (Picard
// files, .mos), "MOSS Graphics Input File" (.mgf) and "MOSS GENIO Input
// File" (.gio), each starting from the name in `path`. True with the chosen
// path; false on Cancel or a path of more than 100 characters (the
// command's name field), `path` then as it was.
bool choose_picard_file(std::string& path);
bool choose_moss_graphics_file(std::string& path);
bool choose_genio_input_file(std::string& path);
// get_chosen_genio_path: the path the frame's last chooser left
// (chosen_file_path) into `path`; always 1.
std::int32_t get_chosen_genio_path(std::string& path);
