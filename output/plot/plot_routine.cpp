// plot, the pen-plotter output routine: plot-file records in raw mode,
// HP-GL/2 text inside a PCL5 job in text mode, and the control calls that
// switch between them; with the colour code of pen plotting.
//
// Sections: words; text of the stream; writing; plot; the colour code.
#include "output/plot/plot_routine.h"

#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/byte_file_buffer.h"
#include "engine/exec/number_text.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "output/block_pltmod.h"
#include "output/plot_file.h"
#include "output/postscript/postscript_output.h"

// ---- Words ----

std::int32_t plot_stream_mode = 0;
std::int32_t plot_output_failed = 0;

namespace {

constexpr char ESC = '\x1b';
constexpr float PLOTTER_UNITS_PER_INCH = 1016.0f;
constexpr std::int32_t WIDTH_CODE_FIRST = 10;
constexpr std::int32_t WIDTH_CODE_LAST = 500;
constexpr std::int32_t LETTER = 1;
constexpr std::int32_t LANDSCAPE = 1;

std::string esc(std::string_view s) { return std::string(1, ESC) + std::string(s) + "\n"; }

// x in plotter units, truncated toward zero.
std::string plotter_units(float v) {
  const float units = std::trunc(v * PLOTTER_UNITS_PER_INCH);
  // Beyond the 32-bit range the value is held at its edge.
  const std::int32_t n = !(units > -2147483520.0f) ? INT32_MIN
                         : units >= 2147483520.0f  ? INT32_MAX
                                                   : static_cast<std::int32_t>(units);
  return std::to_string(n);
}

}  // namespace

// ---- Text of the stream ----

std::string pcl_width_text(float width) {
  std::array<char, 40> record{};
  // The file takes a point whatever the display's decimal mark.
  const std::int32_t separator = SYSMOD.decimal_separator;
  SYSMOD.decimal_separator = 0;
  flasc(width, 2, record);
  SYSMOD.decimal_separator = separator;
  return std::string(prompt_record_text(record));
}

std::string hpgl_command_text(float x, float y, std::int32_t code, const float (&widths)[50]) {
  switch (code) {
    case PLOT_DRAW: return "PD" + plotter_units(x) + "," + plotter_units(y) + ";\n";
    case PLOT_MOVE: return "PU" + plotter_units(x) + "," + plotter_units(y) + ";\n";
    case PLOT_POLYGON_START: return "PM0;\n";
    case PLOT_POLYGON_RING_END: return "PM1;\n";
    case PLOT_POLYGON_FILL: return "PM2;\nEP;\nFP;\n";
    default: break;
  }
  if (code >= WIDTH_CODE_FIRST && code <= WIDTH_CODE_LAST) return "PW" + pcl_width_text(widths[code / 10 - 1]) + ";\n";
  return {};
}

std::string pcl_job_header(std::int32_t paper, std::int32_t orientation, std::int32_t frame_width,
                           std::int32_t frame_height, std::int32_t copies, float first_width) {
  // Letter, legal, executive, A4 and 11 x 17 by the printer language's page
  // size table, which numbers 11 x 17 (ledger) 6.
  static constexpr const char* PAPER_SIZES[] = {"&l2A", "&l3A", "&l1A", "&l26A", "&l6A"};
  const bool letter_landscape = paper == LETTER && orientation == LANDSCAPE;
  std::string s = esc("E");
  if (paper >= 1 && paper <= 5) s += esc(PAPER_SIZES[paper - 1]);
  if (orientation == 0 || orientation == 1) s += esc(orientation == 0 ? "&l0O" : "&l1O");
  s += esc("*c" + std::to_string(frame_width) + "X");
  s += esc("*c" + std::to_string(frame_height) + "Y");
  s += esc(letter_landscape ? "*p90X" : "*p0X");
  s += esc("&l0E");
  s += esc(letter_landscape ? "*p0Y" : "*p50Y");
  s += esc("*c0T");
  s += esc("&l" + std::to_string(copies) + "X");
  s += esc("%1B");
  s += "SP1;\nLA2,5;\nPU;\nWU0;\n";
  s += "PW" + pcl_width_text(first_width) + ";\n";
  return s;
}

std::string pcl_job_end() { return "PU;\nSP0;\n" + esc("%1A") + esc("E"); }

// ---- Writing ----

namespace {

// The stream's text goes to its file a buffer at a time, whole commands
// each; a write per command cost a system call per command.
ByteFileBuffer text_out;

void write_text(std::string_view text) {
  if (text.empty()) return;
  if (!text_out.put(STRIDS.output_stream, text)) plot_output_failed = 1;
}

// The job header, a command at a time as the printer expects them.
void write_job_header() {
  // IBCOM word 1 holds the number of copies while a job starts.
  const std::string header = pcl_job_header(CONWRK.pcl_paper_size, CONWRK.pcl_orientation, CONWRK.pcl_frame_width,
                                            CONWRK.pcl_frame_height, IBCOM.words[0], PLTMOD.pcl_line_widths[0]);
  std::size_t from = 0;
  while (from < header.size()) {
    std::size_t end = header.find('\n', from);
    end = end == std::string::npos ? header.size() : end + 1;
    write_text(std::string_view(header).substr(from, end - from));
    from = end;
  }
}

void control_call(float x) {
  if (x == PLOT_CONTROL_RAW) {
    plot_stream_mode = -1;
  } else if (x == PLOT_CONTROL_JOB_START) {
    plot_stream_mode = 0;
    write_job_header();
  } else if (x == PLOT_CONTROL_JOB_END) {
    plot_stream_mode = -1;
    const std::string end = pcl_job_end();
    write_text(std::string_view(end).substr(0, 4));  // "PU;\n"
    write_text(std::string_view(end).substr(4, 5));  // "SP0;\n"
    write_text(std::string_view(end).substr(9, 5));  // ESC "%1A\n"
    write_text(std::string_view(end).substr(14));  // ESC "E\n"
    // The job is in its file at its end.
    flush_plot_text();
  }
}

}  // namespace

void flush_plot_text() {
  if (!text_out.flush()) plot_output_failed = 1;
}

// ---- plot ----

void plot(float& x, float& y, std::int32_t& code) {
  if (SYSMOD.device == DEVICE_PLOT_CONTROL) return control_call(x);
  if (plot_stream_mode < 0) {
    std::int32_t status = 1;
    write_plot_record(PlotRecord{x, y, code}, status);
    if (status != 0) plot_output_failed = 1;
    return;
  }
  const std::string text = hpgl_command_text(x, y, code, PLTMOD.pcl_line_widths);
  if (code == PLOT_POLYGON_FILL) {
    write_text("PM2;\n");
    write_text("EP;\n");
    write_text("FP;\n");
  } else {
    write_text(text);
  }
}

// ---- The colour code ----

// The record carries the colour itself (0x00RRGGBB from the palette), which
// the preview, the printer and Read Plot File take it for; the colour's name
// would only print as a dark grey.
void send_plot_colour(const char (&name)[4], float colour) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_plot_colour(name, colour);
  std::int32_t words[ENGINE_COLOURS] = {};
  read_palette_colours(words);
  // The palette slot of the engine colour, as the page writers and the
  // screen take it (red is slot 7, not slot 1).
  const float n = std::trunc(colour);
  const std::int32_t slot =
      n >= 0.0f && n < static_cast<float>(ENGINE_COLOURS) ? device_colour_entry(static_cast<std::int32_t>(n)) : -1;
  const std::uint32_t rgb = slot >= 0 && slot < ENGINE_COLOURS ? static_cast<std::uint32_t>(words[slot]) : 0u;
  float x = std::bit_cast<float>(rgb & 0xFFFFFFu);
  std::int32_t code = PLOT_COLOUR;
  plot(x, colour, code);
}
