// The steps that the output commands share (PostScript, PDF, PCL5, plot,
// Interleaf, PATRAN, MIF, CGM; the file steps also bulk data and MOSS): the
// paper, keyed page size and colour menus, the file-name question, the plot
// scale and origin, the clip window and the output words of a run, and the
// layout views of a multi-view output. output/file_command.h runs them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/views/block_viewst.h"

// How a prompt was left: an answer, the previous-prompt key, or done/abort.
enum class Answer { GIVEN, BACK, DONE };

// How the last prompt was left, from CMDSTA.key_status.
Answer answer_of_status();

// The caller's menu `title` and `options` (static buffers: the menu file's
// texts are loaded into them once), their texts from menu file record
// `menu_key` when one is given: how it was left, the choice in CMDSTA.reply.
Answer ask_option_menu(PromptRef title, OptionListRef options, std::optional<std::array<std::int32_t, 4>> menu_key);
// An option list of `count` options ('*' after each) under `title`, its
// texts from menu file record `menu_key` when one is given: the choice, 0
// after the previous-prompt key, -1 after done.
std::int32_t ask_option_list(std::string_view title, std::int32_t count, std::string_view options,
                             std::optional<std::array<std::int32_t, 4>> menu_key);

// The step at which the display passes of an output run enter the command again.
inline constexpr std::int32_t OUTPUT_STEP = 9;

// The steps of the PostScript and PDF commands, which number them alike.
enum PageStep : std::int32_t {
  PAGE_START = 1,
  PAGE_PAPER = 2,
  PAGE_NAME = 3,
  PAGE_SCALE = 4,
  PAGE_ORIGIN = 5,
  PAGE_CROSSHAIR = 6,
  PAGE_KEYED_ORIGIN = 7,
  PAGE_CHOSEN_POINT = 8,
  PAGE_OUTPUT = OUTPUT_STEP,
  PAGE_WINDOW = 10,  // the window's first corner (EPS, or a PDF window)
  PAGE_WINDOW_SECOND = 11,
  PAGE_NAME_AGAIN = 12,  // a name picked in the file listing
  PAGE_KEYED_SIZE = 13,
  PAGE_COLOUR = 14,
  PAGE_EXISTING = 15,
};

// The forms of the page size and of the plot scale with its offsets, which
// the plot and CGM commands ask too.
inline constexpr std::int32_t PAGE_SIZE_FORM = 35;
inline constexpr std::int32_t PLOT_SCALE_FORM = 36;

// A millimetre in inches.
inline constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;

// The page words (drawing units) and the plot transform words.
float& page_width();
float& page_height();
float& plot_scale();
float* plot_offset();  // x, y
float* plot_origin();  // x, y
float* plot_window();  // lower-left at [0], [1], upper-right at [4], [5]

void show_message(std::string_view text);
// The open drawing's name without trailing blanks.
std::string open_drawing_name();
// The open drawing's name and its sheet, a written file's title:
// "PART, sheet 2".
std::string drawing_sheet_title();

// Paper options 1-6 of the paper menus: the page (inches x units) and its
// paper code; false for any other option.
bool set_paper_option(std::int32_t option);
// The keyed page size (form 35, less the margin, swapped for a rotated
// keyed page); BACK after the previous-prompt key. A size that is not
// positive raises entry error 24 (no return).
Answer ask_keyed_page();
// The margin back on a keyed page and its swap undone.
void undo_keyed_margin();
bool keyed_page();
// "Color Format" (menu file 7, 2, 1): sets plot_color_mode on an answer.
Answer ask_colour_format();
// The colour step of a page command: `name_step` once answered; else back to
// `keyed_size_step` (its margin put back) after a keyed page, or to `paper_step`.
std::int32_t colour_step(std::int32_t name_step, std::int32_t keyed_size_step, std::int32_t paper_step);

// What the file-name question asks for.
struct OutputNameQuestion {
  std::string_view extension;  // ".pos", ".eps", ".pdf"
  std::int32_t list_kind;  // SYSMOD.list_kind while the key-in is open
  std::int32_t listing;  // list_files_of_kind's kind for an empty answer
  std::string_view title;  // shown again after the key-in
  std::string_view kept = {};  // a name ending in it is kept as typed; empty: the extension
};
// The name question with the file-name rule; the name, or nothing after the
// previous-prompt key (BACK) or an ended command (DONE) in `left`.
std::optional<std::string> ask_output_name(const OutputNameQuestion& q, Answer& left);

// The name picked in a file listing, from its key-in field (CMDSTA.reply
// characters), with the file-name rule, `extension` and `kept` as in the
// name question; the name question's list kind `list_kind` is made negative
// again. Nothing after a name that is too long.
std::optional<std::string> picked_output_name(std::int32_t list_kind, std::string_view extension,
                                              std::string_view kept = {});
// The name an output dialog left in its blank-padded buffer: the first
// CMDSTA.reply characters (at most the buffer).
std::string dialog_output_name(std::span<const char> buffer);

// The file an output command writes while its questions go on.
struct OutputFile {
  std::string name;
  bool open = false;
  bool started = false;  // the document has begun: a close keeps the file
  // `name` taken; true when a file of that name exists already.
  bool take(std::string taken);
  // Opened: nothing of the document is written yet.
  void opened();
  // Closed by `closer` when open; one closed before its document started is
  // removed again, so that going back or stopping leaves no empty file.
  void close(const std::function<void()>& closer);
};

// In dialog mode, the file the frame's Export chooser named for this output
// (chosen_file_path ending in `extension`, any case), taken once: the path
// is cleared, so that a later run asks again. Nothing otherwise.
std::optional<std::string> take_exported_file_name(std::string_view extension);
// Whether `path` ends in `extension` (".pdf"), in any case. Touches no
// shared words.
bool ends_in_extension(std::string_view path, std::string_view extension);
// An existing file by ICNTL.output_overwrite: true to overwrite it, false to
// ask the name again.
bool may_overwrite();

// The page's outline at the plot scale follows the crosshair: the paper
// echo (SYSMOD.menu_mode) with the page's size in pixels.
void show_paper_outline();
// The graphics area's corners in view coordinates as the plot window; its
// width and height.
struct GraphicsAreaSize {
  float across, up;
};
GraphicsAreaSize graphics_area_as_plot_window();
// The graphics area as the plot window and the scale that fits it on the page
// into CMDSTA.last_plot_scale.
void fit_graphics_area();
// The graphics area as the plot window, the last plot scale kept (a dialog
// gave it).
void clip_to_graphics_area();
// A metric drawing's plot scale (plot_scale()) from paper inches per
// millimetre to paper inches per view unit; any other drawing's as it is.
void metric_plot_scale_in_inches();
// Form 36 (scale and offsets) preset from the last ones; BACK after the
// previous-prompt key; a scale not positive raises entry error 24.
Answer ask_plot_scale();
// The same in form `form`, the offsets of the plot words divided by
// `offset_divisor` (1 when it is 0).
Answer ask_plot_scale_in_form(std::int32_t form, float offset_divisor);
// "Plot Origin" (or `menu_title`): 1 crosshair, 2 keyed, 3 chosen point, 4
// lower-left corner; 0 after back, -1 after done.
std::int32_t ask_origin_choice(std::string_view menu_title = "Plot Origin");
// The origin at the crosshair with the paper outline dragged; keyed (form
// 37); the lower-left corner of the graphics area.
Answer ask_crosshair_origin();
Answer ask_keyed_origin();
void lower_left_origin();
// The command's steps of the origin choices 1-4 (ask_origin_choice, or an
// output dialog's choice).
struct OriginSteps {
  std::int32_t crosshair;
  std::int32_t keyed;
  std::int32_t chosen_point;
  std::int32_t run;  // where the lower-left corner goes once placed
};
// The step of origin choice `choice`: the lower-left corner (4) is placed at
// once; `otherwise` for any other choice.
std::int32_t origin_choice_step(std::int32_t choice, const OriginSteps& steps, std::int32_t otherwise);
// Step `step`'s pick of a point entity: the first call hands over to the
// selection (no return); the re-entry with the pick takes its point.
Answer chosen_point_origin(bool picked);
// The origin step `step`, one of the crosshair, keyed and chosen-point steps
// of `steps`: its answer; after a crosshair origin the window is cut to the
// page (cut_plot_window) when `cut_at_crosshair`. `picked` as for
// chosen_point_origin.
Answer answer_origin_step(std::int32_t step, const OriginSteps& steps, bool picked, bool cut_at_crosshair);
// The window's lower-left corner raised to the origin (when `raise_low`)
// and its upper-right corner kept within the page from the origin.
void cut_plot_window(bool raise_low);
// Two crosshair positions as the plot window and origin; BACK at the first.
Answer ask_window_corners(std::string_view first, std::string_view second);

// What a run keeps across its re-entries.
struct OutputRun {
  float saved_offsets[2] = {};
  std::int32_t saved_pen = 0;
  std::int32_t saved_cleared = 0;
  std::int32_t views = 1;
  std::int32_t view = 1;
  ViewstBlock saved_layout{};
};
// Output preparation: offsets saved, the origin shift and clip outline of a
// single view, the pipeline's output words and SYSMOD.device, the writer's
// document started by `start`, the pen saved, then view 1 of a layout
// placed. Writes CONREAL plot words, output_pen_widths, CMDSTA output words,
// CMDSTA.step (9), SYSMOD.device, last_device_colour, ADCOM.current_pen.
void begin_output_run(OutputRun& run, std::int32_t device, const std::function<void()>& start);
// Step 9 after the passes of one view: the coordinates, the view's border,
// and true while another view of the layout is to be output (placed).
bool next_output_view(OutputRun& run);
// Step 9 after the passes of one view: true when the layout's next view is
// placed and its passes run; false when the run is over and its output words
// are back as they were (end_output_run).
bool output_passes_of_next_view(OutputRun& run);
// The output words back as they were before the run.
void end_output_run(const OutputRun& run);
// Runs the display passes, which enter the command again at step 9.
void run_output_passes();
