// The plot routine's own words and the pure text of its PCL5/HP-GL/2 stream,
// beside `plot` itself (declared with the other device writers).
#pragma once

#include <cstdint>
#include <string>

// Raw mode (plot-file records) while negative, text mode (HP-GL/2 in a PCL5
// job) otherwise; only control calls of `plot` change it.
extern std::int32_t plot_stream_mode;
// Set to 1 by `plot` when a record or a piece of text was not written whole;
// the output commands clear it before a run and refuse to call a file
// written while it is set.
extern std::int32_t plot_output_failed;

// Writes into STRIDS.output_stream all text-mode text not yet written (it
// goes a buffer at a time; the job end writes it too); a write not whole
// sets plot_output_failed. Due before the stream is closed and before
// plot_output_failed is looked at.
void flush_plot_text();

// The control value x of `plot` under SYSMOD.device 10.
inline constexpr float PLOT_CONTROL_RAW = 10.0f;
inline constexpr float PLOT_CONTROL_JOB_START = 0.0f;
inline constexpr float PLOT_CONTROL_JOB_END = 999.0f;

// The HP-GL/2 text of one drawing call in text mode (empty for codes that
// write nothing). `widths` is PLTMOD.pcl_line_widths. Touches no shared words.
std::string hpgl_command_text(float x, float y, std::int32_t code, const float (&widths)[50]);
// The PCL5 job header for the given paper code, orientation, picture frame
// (decipoints), copies and first line width; and the job end. Touch no
// shared words.
std::string pcl_job_header(std::int32_t paper, std::int32_t orientation, std::int32_t frame_width,
                           std::int32_t frame_height, std::int32_t copies, float first_width);
std::string pcl_job_end();
// A width in millimetres with two decimals and a point, rounded half up as
// the engine's real text does.
std::string pcl_width_text(float width);
