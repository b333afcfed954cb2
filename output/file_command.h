// The one step machine of the commands that write a file (PostScript, PDF,
// PCL5, plot and Gerber, Interleaf, PATRAN, MIF, CGM, bulk data, MOSS): the
// file's name (a dialog, the frame's chosen file, the -w chooser or the keyed
// question with its listing), the overwrite question, the opening, the
// passes of an output run, and leaving. A command gives its own questions
// and its writer through the hooks below; its steps keep their numbers in
// CMDSTA.step, where a re-entry finds them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output/page_output_steps.h"

// The roads: steps that no prompt leaves between, numbered above every
// command's steps, so that they never reach CMDSTA.step.
inline constexpr std::int32_t FIRST_ROAD = 100;
inline constexpr std::int32_t ROAD_LEAVE = 100;  // the end of the command
inline constexpr std::int32_t ROAD_OPEN = 101;  // the named file is opened
inline constexpr std::int32_t ROAD_EXISTING = 102;  // the overwrite question of a command that numbers no step for it
inline constexpr std::int32_t ROAD_LOWER_LEFT = 103;  // the graphics area's lower-left corner becomes the origin
inline constexpr std::int32_t ROAD_CUT = 104;  // the plot window is cut to the paper from the origin
inline constexpr std::int32_t ROAD_RUN = 105;  // the output run is set up and its first passes run
inline constexpr std::int32_t FIRST_COMMAND_ROAD = 120;  // a command's own roads

// The origin list and steps of a command that asks its origin after its
// scale (PCL5, Interleaf, MIF, CGM).
struct OriginQuestions {
  std::string_view title;  // "Plot Origin", "Frame Origin"
  OriginSteps steps;  // the origin steps, and where a given origin goes
  std::int32_t list;  // the list's own step
  std::int32_t back;  // where the previous-prompt key at the list goes
  std::int32_t done;  // where an ending key at the list goes
  bool done_leaves;  // an ending key at an origin step leaves, else the list again
  bool cut_at_crosshair;  // a crosshair origin cuts the window to the page at once
};
// The origin list; with several views the lower-left corner at once.
std::int32_t ask_origin_list(const OriginQuestions& q);
// Origin step `step`'s answer (`picked` as for chosen_point_origin): where a
// given origin goes; else the list again, or leaving after an ending key
// (done_leaves) or when a dialog chose the origin (there is no list to go
// back to).
std::int32_t origin_answered(std::int32_t step, const OriginQuestions& q, bool picked, bool dialog_chose);

// The writers' call: x, y and a code (100 begins a document, 999 ends it).
using WriterCall = void (*)(float& x, float& y, std::int32_t& code);
void call_writer(WriterCall writer, float x, float y, std::int32_t code);

class FileCommand {
 public:
  FileCommand(const FileCommand&) = delete;
  FileCommand& operator=(const FileCommand&) = delete;

  // The command's entry: the step that CMDSTA.step holds, then step after
  // step until the command leaves.
  void run();

 protected:
  // The machine's steps at the command's numbers. Every command starts at
  // step 1, and leaving sets CMDSTA.step to 1 again.
  struct Steps {
    std::int32_t last;  // the highest step a re-entry goes on at; above it, step 1
    std::int32_t name;  // the file-name question
    std::int32_t existing;  // the overwrite question: a step, or ROAD_EXISTING
    std::int32_t picked = 0;  // where a name picked in the file listing comes back; 0 none
    // OUTPUT_STEP for a command that runs display passes: ROAD_RUN starts
    // them (start_run) and they come back at it (after_passes); 0 none.
    std::int32_t output = 0;
    // The origin list and steps the machine asks (ask_origin, origin_answered);
    // none: the command places its origin itself.
    const OriginQuestions* origin = nullptr;
  };
  explicit FileCommand(const Steps& steps) : steps_(steps) {}
  ~FileCommand() = default;

  // ---- The command's own steps

  // One of the command's steps (or roads): the step after it; ROAD_LEAVE for
  // a step the command does not have. `re_entered` on the first step of an
  // entry (where a pick, say, comes back).
  virtual std::int32_t command_step(std::int32_t step, bool re_entered) = 0;
  // The step a re-entry at `step` (CMDSTA.step) goes on at: step 1 for any
  // step above `last` or below 1.
  virtual std::int32_t entry_step(std::int32_t step);

  // ---- The name

  // The name step: in dialog mode name_in_dialog; then exported_name; with
  // the file choosers (-w) name_by_chooser; else name_by_question.
  virtual std::int32_t ask_name();
  // The keyed question: extension, listing, title (a command that asks its
  // own way has none).
  virtual OutputNameQuestion name_question() const { return {}; }
  // Where the previous-prompt key at the question goes.
  virtual std::int32_t name_back() const { return ROAD_LEAVE; }
  // Where a cancelled chooser goes.
  virtual std::int32_t chooser_back() const { return name_back(); }
  // The dialog mode's question at the name step: its next step, or nothing
  // for the other ways to ask.
  virtual std::optional<std::int32_t> name_in_dialog() { return std::nullopt; }
  // A file the frame's Export chooser named already.
  virtual std::optional<std::string> exported_name() { return std::nullopt; }
  // The -w chooser with `path` preset (a file still open is closed first);
  // false when it was cancelled.
  virtual bool choose_file(std::string& /*path*/) { return false; }
  // A chosen file (its chooser has asked about overwriting): opened.
  virtual std::int32_t file_chosen(std::string path);
  // A keyed or picked name: the overwrite question when the file exists,
  // else its opening.
  virtual std::int32_t name_taken(std::string name);
  // A name picked in the file listing (CONWRK.name_field) taken.
  virtual std::int32_t picked_name();
  // The overwrite question: the opening, or the name again.
  virtual std::int32_t existing_file();

  // ---- The origin and the run

  // The origin list's step: by default ask_origin_list.
  virtual std::int32_t ask_origin();
  // ROAD_RUN: the command's set-up of its run, then start_output(); the step
  // after.
  virtual std::int32_t start_run() { return ROAD_LEAVE; }
  // OUTPUT_STEP: the next view's passes, or end_output().
  virtual std::int32_t after_passes();

  // ---- The writer

  // Opens the file named in `file` (one still open is closed first): the
  // step after; cannot_open() when it cannot be made.
  virtual std::int32_t open_file() = 0;
  // After "File Cannot Be Opened": whether the name is asked again (an
  // ending key at the prompts), else the command leaves.
  virtual bool name_again_after_failure() const;
  // Closes the open file: going back before the output and leaving.
  virtual void close_file() {}
  // The writer's end after the passes of the last view: the step after.
  virtual std::int32_t end_output() { return ROAD_LEAVE; }
  // Leaving: the message line cleared, the file closed, then left(), and
  // CMDSTA.step 1.
  virtual void leave();
  // The command's own part of leaving.
  virtual void left() {}

  // ---- What the machine gives the commands

  std::int32_t name_by_chooser();
  std::int32_t name_by_question();
  // A dialog at the name step that leaves its file's path NUL-ended in the
  // buffer: its result (also in CMDSTA.gui_item), or 0 after Cancel or
  // without a path; the path in `file`.
  std::int32_t path_from_dialog(std::int32_t (*dialog)(std::span<char> path));
  // A page dialog's answer (PostScript, PDF: `result`, 0 after Cancel, and
  // the name it left in `buffer`): the page code, colour, file and origin
  // taken, and the opening; else leaving.
  std::int32_t page_dialog_answered(std::int32_t result, std::span<const char> buffer);
  // The step of the origin the dialog chose (dialog_origin; a keyed origin
  // is in the dialog's fields already, so the run follows), or `otherwise`
  // when it chose none. For a command with origin questions.
  std::int32_t dialog_origin_placed(std::int32_t otherwise);
  // "File Cannot Be Opened", then the name again or leaving.
  std::int32_t cannot_open();
  // Going back to the name: the file closed, the name's step.
  std::int32_t back_to_name();
  // The output run with SYSMOD.device `device`: `start` begins the document,
  // then the passes of the first view run; OUTPUT_STEP, where they re-enter.
  std::int32_t start_output(std::int32_t device, const std::function<void()>& start);
  // The run of a page command (PostScript, PDF): the writer's document begun
  // on the page, its size divided by `units`, and the file kept from then
  // on; then start_output.
  std::int32_t start_page_output(std::int32_t device, WriterCall writer, float units);
  // A page command's end_output: the writer's document ended, a keyed page's
  // margin put back, and leaving.
  std::int32_t end_page_output(WriterCall writer);

  OutputFile file;  // the file written
  OutputRun output;  // the run's words across the passes' re-entries
  // The origin choice a dialog made with its other answers (1 crosshair, 2
  // keyed, 3 chosen point, 4 lower-left corner, ...): its origin steps do
  // not go back to the list. 0 when asked at the prompts; leaving clears it.
  std::int32_t dialog_origin = 0;

 private:
  std::int32_t entry();
  std::int32_t next_step(std::int32_t step, bool re_entered);

  Steps steps_;
};
