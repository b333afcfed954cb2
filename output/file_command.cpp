// The step machine of the file-writing commands: the loop over the steps,
// the name, the overwrite question, the opening, the passes and leaving.
#include "output/file_command.h"

#include <algorithm>
#include <array>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "output/output_dialog_rules.h"
#include "output/page_choice.h"

// Three signs of the answer part the ways here: zero goes to q.back, a negative one to q.done, and
// a positive choice is turned into a step by origin_choice_step.
std::int32_t ask_origin_list(const OriginQuestions& q) {
  if (VIEWST.view_count > 1) {
    lower_left_origin();
    return q.steps.run;
  }
  const std::int32_t choice = ask_origin_choice(q.title);
  if (choice == 0) return q.back;
  if (choice < 0) return q.done;
  return origin_choice_step(choice, q.steps, q.steps.crosshair);
}

// An answer that is not GIVEN returns to the list unless something forbids it. With dialog_chose
// set, even a BACK leaves the command; without it, DONE leaves when q.done_leaves is set and shows
// the list again when it is not.
std::int32_t origin_answered(std::int32_t step, const OriginQuestions& q, bool picked, bool dialog_chose) {
  const Answer a = answer_origin_step(step, q.steps, picked, q.cut_at_crosshair);
  if (a == Answer::GIVEN) return q.steps.run;
  if (dialog_chose || (a == Answer::DONE && q.done_leaves)) return ROAD_LEAVE;
  return q.list;
}

// The writer takes references, so x, y and code are copied into parameters here. That lets callers
// pass constants such as 0.0f and 999, and whatever the writer stores back is dropped.
void call_writer(WriterCall writer, float x, float y, std::int32_t code) { writer(x, y, code); }

void FileCommand::run() {
  std::int32_t step = entry();
  for (bool re_entered = true; step != ROAD_LEAVE; re_entered = false) {
    // The number is stored before the step runs. While a road runs, CMDSTA.step still holds the
    // last numbered step, so a new entry resumes there and not in the middle of a road.
    if (step < FIRST_ROAD) CMDSTA.step = step;
    step = next_step(step, re_entered);
  }
  leave();
}

// The picked step is looked for here, before the loop, and its result becomes the first step.
// next_step has no branch of its own for that number.
std::int32_t FileCommand::entry() {
  const std::int32_t step = entry_step(CMDSTA.step);
  if (steps_.picked != 0 && step == steps_.picked) return picked_name();
  return step;
}

// The machine's own steps are tested first, so a command that reuses one of these numbers does not
// get it in command_step. ROAD_RUN and the output step are taken here only when steps_.output is
// set; otherwise they fall through to the command.
std::int32_t FileCommand::next_step(std::int32_t step, bool re_entered) {
  if (step == steps_.name) return ask_name();
  if (step == steps_.existing) return existing_file();
  if (step == ROAD_OPEN) {
    // The earlier file is closed before open_file runs, so the command's open_file need not do it.
    close_file();
    return open_file();
  }
  if (const OriginQuestions* q = steps_.origin) {
    if (step == q->list) return ask_origin();
    if (step == q->steps.crosshair || step == q->steps.keyed || step == q->steps.chosen_point)
      return origin_answered(step, *q, re_entered, dialog_origin != 0);
  }
  if (steps_.output != 0 && step == ROAD_RUN) return start_run();
  if (steps_.output != 0 && step == steps_.output) return after_passes();
  return command_step(step, re_entered);
}

// With last = 7, a stored 0 or 8 starts again at 1, while 7 is kept.
std::int32_t FileCommand::entry_step(std::int32_t step) { return step < 1 || step > steps_.last ? 1 : step; }

// ---- The name ----

std::int32_t FileCommand::ask_name() {
  if (ICNTL.dialog_mode == 1) {
    // An empty result is no cancel: it falls through to the exported name, the chooser and the
    // question. A dialog that was cancelled must return a step, such as ROAD_LEAVE.
    if (const std::optional<std::int32_t> next = name_in_dialog()) return *next;
  }
  if (std::optional<std::string> exported = exported_name()) return name_taken(std::move(*exported));
  if (ICNTL.file_choosers != 0) return name_by_chooser();
  return name_by_question();
}

std::int32_t FileCommand::name_by_chooser() {
  // The chooser offers the drawing's name with the ending a keyed name keeps.
  const OutputNameQuestion q = name_question();
  // The kept ending wins over the extension, which is used when no kept ending is given.
  std::string path = open_drawing_name() + std::string(q.kept.empty() ? q.extension : q.kept);
  close_file();
  if (!choose_file(path) || path.empty()) return chooser_back();
  return file_chosen(std::move(path));
}

std::int32_t FileCommand::name_by_question() {
  Answer left = Answer::GIVEN;
  std::optional<std::string> name = ask_output_name(name_question(), left);
  // BACK alone gets the command's own way back; an empty name for another reason ends the command.
  if (!name) return left == Answer::BACK ? name_back() : ROAD_LEAVE;
  // A file kept open from an earlier name is not written under the new one.
  close_file();
  return name_taken(std::move(*name));
}

std::int32_t FileCommand::path_from_dialog(std::int32_t (*dialog)(std::span<char> path)) {
  std::array<char, 256> buffer;
  // The zero fill makes a buffer that the dialog leaves untouched read as an empty path. If all
  // 256 characters are used without a NUL, the search stops at the buffer's end and the whole
  // buffer is the path.
  buffer.fill('\0');
  const std::int32_t result = dialog(buffer);
  // The raw result is stored before the path is checked, so gui_item can be nonzero although this
  // method returns 0 for an empty path.
  CMDSTA.gui_item = result;
  std::string path(buffer.data(),
                   static_cast<std::size_t>(std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin()));
  if (result == 0 || path.empty()) return 0;
  file.name = std::move(path);
  return result;
}

std::int32_t FileCommand::page_dialog_answered(std::int32_t result, std::span<const char> buffer) {
  std::string name = dialog_output_name(buffer);
  // Nothing is stored before this test, so a cancelled dialog leaves the paper code, colour mode,
  // file name and origin as they were.
  if (result == 0 || name.empty()) return ROAD_LEAVE;
  const PageOutputChoice c = unpack_page_output_result(result);
  plot_paper_code = c.paper_code;
  plot_color_mode = c.colour == 1 ? 1 : 2;
  file.name = std::move(name);
  dialog_origin = c.origin;
  return ROAD_OPEN;
}

std::int32_t FileCommand::file_chosen(std::string path) {
  file.name = std::move(path);
  return ROAD_OPEN;
}

std::int32_t FileCommand::name_taken(std::string name) {
  return file.take(std::move(name)) ? steps_.existing : ROAD_OPEN;
}

std::int32_t FileCommand::picked_name() {
  // The question is built again because this entry starts without the one that ask_name used; its
  // list kind and endings decide how the picked name is completed.
  const OutputNameQuestion q = name_question();
  std::optional<std::string> name = picked_output_name(q.list_kind, q.extension, q.kept);
  return name ? name_taken(std::move(*name)) : steps_.name;
}

std::int32_t FileCommand::existing_file() { return may_overwrite() ? ROAD_OPEN : steps_.name; }

// ---- The writer ----

bool FileCommand::name_again_after_failure() const { return CMDSTA.key_status > 0 && ICNTL.dialog_mode != 1; }

std::int32_t FileCommand::cannot_open() {
  show_message_and_wait("File Cannot Be Opened");
  // The key state is read after the message has been waited for, not before.
  return name_again_after_failure() ? steps_.name : ROAD_LEAVE;
}

std::int32_t FileCommand::back_to_name() {
  close_file();
  return steps_.name;
}

// ---- The origin and the run ----

std::int32_t FileCommand::ask_origin() { return steps_.origin ? ask_origin_list(*steps_.origin) : ROAD_LEAVE; }

std::int32_t FileCommand::dialog_origin_placed(std::int32_t otherwise) {
  if (!steps_.origin) return otherwise;
  const OriginSteps& s = steps_.origin->steps;
  return origin_choice_step(dialog_origin, {s.crosshair, s.run, s.chosen_point, s.run}, otherwise);
}

std::int32_t FileCommand::start_output(std::int32_t device, const std::function<void()>& start) {
  begin_output_run(output, device, start);
  run_output_passes();
  // The loop takes this as its next step, which brings control to after_passes when the command's
  // steps_.output is OUTPUT_STEP.
  return OUTPUT_STEP;
}

std::int32_t FileCommand::start_page_output(std::int32_t device, WriterCall writer, float units) {
  return start_output(device, [this, writer, units] {
    // Code 100 carries the page size in x and y: a width of 10 with units of 2 is passed as 5. The
    // file is marked started after this call returns.
    call_writer(writer, page_width() / units, page_height() / units, 100);
    file.started = true;
  });
}

std::int32_t FileCommand::end_page_output(WriterCall writer) {
  call_writer(writer, 0.0f, 0.0f, 999);
  if (keyed_page()) undo_keyed_margin();
  return ROAD_LEAVE;
}

std::int32_t FileCommand::after_passes() {
  // Each return of OUTPUT_STEP brings the loop back here for another view; end_output is reached
  // once no view is left.
  if (output_passes_of_next_view(output)) return OUTPUT_STEP;
  return end_output();
}

void FileCommand::leave() {
  ig08(CLEAR_MESSAGE_LINE);
  // The file is closed before left(), so the command's own part must not write to it.
  // dialog_origin is cleared afterwards and can still be read in left().
  close_file();
  left();
  dialog_origin = 0;
  CMDSTA.step = 1;
}
