// The first step of the drawing-management front end: the start-up
// questions on the console (or their answers from the preferences file) and
// the set-up every run needs before a drawing is chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// How the questions ended.
enum class StartupOutcome {
  ready,  // every question answered
  user_exit,  // an unusable answer: the run stops with "USER EXIT"
  quit,  // a file named in an answer could not be opened on a Windows-like host
};

// Words of the run that the questions set besides the shared blocks.
struct StartupWords {
  std::int32_t playback_count = 1;  // trade-show playbacks
  std::int32_t reverse_video = 0;  // 1 for display answers 2 and 4
  std::string key_log_file;  // the session recording in use
};
extern StartupWords startup_words;

// The name of a key log as typed: ".klg" is added unless the name has at
// least 5 characters and ends in ".klg" or ".KLG" (run: run.klg; RUN.KLG
// stays; demo.log: demo.log.klg).
std::string key_log_file_name(std::string_view answer);

// The questions (steps 1-9): the private pattern library, drawing backup,
// display options, menu text mode, the Entity box caption, menus colour,
// session recording, the edit journal files, menu font size. A question is
// asked on the console (unit 6, answers from unit 5) when
// ICNTL.startup_prompts is 1 or the preferences give no usable answer.
// Reads and writes ICNTL (file_storage, no_display, dialog_mode,
// display_depth, backup_management, menu_text_mode, menus_in_colour,
// key_log_mode, pattern_library, private_patterns, long_drawing_names),
// CMDSTA.display_mode and screen_kind, SYSMOD.menu_font and status_line,
// pattern_library_words, menu_box_table, working_menu_boxes, startup_words.
StartupOutcome ask_startup_questions();

// The set-up (steps 10-16): menu boxes, fonts, keys, the main window, block
// scratch files, palette, colour names, prompt layout, and the tablet
// recorded in the work file's header block.
void set_up_run();

// The palette entries 1-27 (0xRRGGBB) that the start-up loads on a display
// of `depth` bits, from the work file's header block (128 words) and the
// colours of palette scheme 0.
std::array<std::int32_t, 27> startup_palette(const std::int32_t (&header)[128],
                                             const std::array<std::int32_t, 27>& scheme_colours, bool reverse_video,
                                             bool menus_in_colour);

// The tablet mapping from the three overlay corners that the System Modals
// keep in header words 80-82 (x in the low and y in the high 16 bits of
// each word, both unsigned): a, b, c, d of y = a x + b and x = c y + d.
// False when the points give no mapping.
bool tablet_mapping(const std::int32_t (&points)[3], float (&mapping)[4]);

// Both in turn; an unusable answer stops the run with "USER EXIT", a quit
// ends it through link -1.
void run_startup_questions_and_setup();
