// The output option dialogs and the import dialogs that the output and
// import commands show in dialog mode, and their file choosers. Plain C++
// types only; a dialog that cannot be shown (no window system) answers
// Cancel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// "PCL/5 Output": the path into `name` (blank-padded, its length in
// CMDSTA.reply), the paper from `sizes` (pairs in 1/300 inch); writes the
// plot scale, offsets and a keyed origin on OK. 0 on Cancel, else the pair
// index (0-7) + 16 x the origin choice (1-4).
std::int32_t ask_pcl5_output(std::span<char> name, const std::int32_t (&sizes)[10][2]);
// "Acrobat PDF Output" and "Postscript Output": the path into `name` as
// above, the page words, scale, offsets and keyed origin on OK. 0 on Cancel,
// else the paper code + 16 x the colour flag + 32 x (origin choice - 1);
// the PDF dialog's window choice is origin 5, the PostScript dialog's
// window item paper code 5.
std::int32_t ask_pdf_output(std::span<char> name);
std::int32_t ask_postscript_output(std::span<char> name);
// "Internal Drawing ID": the text of `length` characters in and out (at
// most 40, the size `text` must have); unchanged on Cancel.
inline constexpr std::int32_t INTERNAL_DRAWING_ID_MOST = 40;
void ask_internal_drawing_id(std::int32_t& length, char* text);
// "PDF Options": the colour flag (CMDSTA.gui_item), the line-width mode
// (ICNTL.pen_line_widths) and the 16 pen widths, written back on OK.
void run_pdf_options_dialog();
void show_pdf_options();

// "Gerber Input": the path into `name` (blank-padded), the digits and the
// zero mode into GBRFMT on OK. 0 on Cancel, else the data form (1
// incremental, 2 absolute).
std::int32_t run_gerber_input_dialog(std::span<char> name);
// "Select Entity Types": adds the checked types to CMDSTA.type_mask or the
// checked line fonts to CMDSTA.class_mask on OK; CMDSTA.key_status -1 after
// OK, 0 after Cancel.
void run_entity_types_dialog();

// The PCL5 file chooser of the text path ("Enter HP Laserjet File Name"),
// the HP-GL/PCL5 file to read ("Enter HPGL(/2) or PCL5 File Name") and the
// Gerber file to read ("Gerber File Input"). True with the chosen path.
bool choose_pcl5_file(std::string& path);
bool choose_hpgl_pcl_file(std::string& path);
bool choose_gerber_input_name(std::string& path);
// The PATRAN file to write ("Enter Patran File Name") and the Point Line
// 2D index file to read ("Enter Point Line 2D File Name").
bool choose_patran_file(std::string& path);
// "Interleaf Output" in dialog mode: the output file (the path into `name`,
// ended by a zero), the frame's width and height into CMDSTA.move_point
// words 1-2, the scale and offsets into CONREAL words 0-2 and the last ones,
// a keyed origin into CONREAL words 3-4. 0 on Cancel, else the origin
// choice: 1 crosshair, 2 keyed, 3 chosen point, 4 lower-left corner. ask_framemaker_output is the
// same dialog captioned "FrameMaker Output".
std::int32_t ask_interleaf_output(std::span<char> name);
std::int32_t ask_framemaker_output(std::span<char> name);
// The Interleaf and MIF file choosers of the prompt path ("Interleaf
// Output", "FrameMaker Output"), showing `path` first. True with the chosen
// path.
bool choose_interleaf_output_file(std::string& path);
bool choose_mif_output_file(std::string& path);
bool choose_point_line_file(std::string& path);
// The PDF and EPS files to write ("Enter Acrobat PDF File Name", "Enter
// Encapsulated Postscript File Name"), the chooser showing `path` first.
// True with the chosen path.
bool choose_pdf_file(std::string& path);
bool choose_eps_file(std::string& path);
