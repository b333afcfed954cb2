// The key-in form editors: the in-line form in the question area, its
// variant without the dialog, the show form and the number-list form.
//
// Sections: decisions without shared words; the editor of one call; the
// four entry points.
#include "engine/prompt/key_in_forms.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/form_field_line.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/prompt_dialogs.h"
#include "engine/window/window_services.h"

// ---- Decisions without shared words ----

std::int32_t next_field_without_value(std::span<const std::int32_t> kinds, std::int32_t current) {
  const std::int32_t n = static_cast<std::int32_t>(kinds.size());
  for (std::int32_t f = std::max(current, 0) + 1; f <= n; ++f)
    if ((kinds[static_cast<std::size_t>(f - 1)] & (FK_HAS_VALUE | FK_ENTERED)) == 0) return f;
  return 0;
}

void number_form_fields(std::span<const std::int32_t> kinds, std::span<std::int32_t> slots) {
  std::int32_t next_int = 0, next_real = 0;
  for (std::size_t f = 0; f < kinds.size() && f < slots.size(); ++f)
    slots[f] = (kinds[f] & FK_INTEGER) != 0 ? ++next_int : ++next_real;
}

std::string_view captured_name(std::string_view entry) {
  const std::size_t bang = entry.find('!');
  if (bang == std::string_view::npos) return {};
  std::string_view name = entry.substr(bang + 1, 4);
  const std::size_t last = name.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

// ---- The editor of one call ----

namespace {

enum class Editor { FORM, LONG, NUMBER_LIST, SHOW };

constexpr std::int32_t MASK_ANY_KEY = 2;  // input mask of a form's option wait
constexpr std::int32_t WAIT_MESSAGE_OR_FORM = 2;  // SYSMOD.wait_kind while a form waits
constexpr std::int32_t ENTRY_CHARS = 50;  // most characters of one field entry
constexpr std::int32_t NUMBER_LIST_CHARS = 100;  // most characters of a number list
constexpr std::int32_t CAPTURED_NAMES = 30;  // names a form may add to the user variables
constexpr std::int32_t MESSAGE_TOO_MANY_CAPTURES = 29;  // "The Maximum Number Of Captured/..."
constexpr std::int32_t UNUSABLE = -99;  // chnum's length after a text that is no number
constexpr std::int32_t ENTRY_MARKER_GAP_CHARS = 25;  // typed text starts this far right of the marker
constexpr std::int32_t STRIKE_CHARS = 30;  // most characters a strike-through covers
constexpr std::int32_t KIND_MASK = 0x77;  // keeps the kind bits, clears FK_ENTERED and bits 7 up
constexpr std::int32_t SHOW_KIND_MASK = 0x37;  // as KIND_MASK, and clears FK_READ_ONLY

struct FormArrays {
  std::int32_t* descriptor;
  const std::int32_t* ints_in;
  const float* reals_in;
  std::int32_t* ints_out;
  float* reals_out;
};

enum class After { NEXT_FIELD, FINISH, START_OVER };

class FormEditor {
 public:
  FormEditor(Editor editor, const FormArrays& a, std::int32_t start = 1)
      : editor_(editor), a_(a), start_(std::max(start, 1)) {}

  // Steps of the in-line editors: set up, draw, walk the fields, finish.
  void run();
  // The show form's drawing and wait; true when "!" was typed.
  bool show();

 private:
  void begin();
  void draw_fields();
  After walk();
  After enter(std::int32_t f);
  After entered_text(std::int32_t f, std::span<char> text, std::int32_t typed, bool& ask_again);
  void capture(std::int32_t f, std::string_view text);
  void finish();
  bool reset_when_no_room(std::int32_t lines_needed);

  std::int32_t& kind(std::int32_t f) { return form_field_kind(a_.descriptor, f); }
  float real_value(std::int32_t f) {
    const std::size_t s = static_cast<std::size_t>(slot_[static_cast<std::size_t>(f - 1)] - 1);
    return (kind(f) & FK_INTEGER) != 0 ? static_cast<float>(ints_[s]) : reals_[s];
  }
  FormFieldValue line_value(std::int32_t f);
  bool any_entered();

  Editor editor_;
  FormArrays a_;
  std::int32_t start_;  // the field the walk starts at
  std::int32_t n_ = 0;  // fields edited
  std::vector<std::int32_t> slot_;  // field -> element (from 1) of its value array
  std::vector<std::int32_t> ints_;  // integer work values
  std::vector<float> reals_;  // real work values
  std::vector<std::array<std::int32_t, 2>> at_;  // each field line's start x and base-line y
  std::uint32_t visited_ = 0;  // bit f-1 for field f once entered (fields 1-32)
  std::int32_t walk_ = 1;  // next field of the sequential walk
  bool walk_done_ = false;
  std::int32_t entry_mode_ = 1;  // 1 in place, 2 picked
  std::int32_t reply_ = -2;
  bool rejected_ = false;  // the last entry of the current field was no number
  bool kept_walk_done_ = false;  // the walk's done-state before that rejection
  bool list_read_ = false;  // the number list went into ints_out
};

FormFieldValue FormEditor::line_value(std::int32_t f) {
  FormFieldValue v;
  const std::int32_t k = kind(f);
  v.shown = (k & (FK_HAS_VALUE | FK_ENTERED)) != 0;
  v.kind = k;
  const std::size_t s = static_cast<std::size_t>(slot_[static_cast<std::size_t>(f - 1)] - 1);
  if ((k & FK_INTEGER) != 0)
    v.integer = ints_[s];
  else
    v.real = reals_[s];
  return v;
}

bool FormEditor::any_entered() {
  for (std::int32_t f = 1; f <= n_; ++f)
    if ((kind(f) & FK_ENTERED) != 0) return true;
  return false;
}

// Whether the question area takes `lines` more lines.
bool room_for(std::int32_t lines) {
  const PromptLayout& l = prompt_layout();
  return (l.column - 1) * l.column_lines + l.line + lines <= l.capacity;
}

// Empties the question area: repntm in the line layouts, return_to_top_menu
// in the others.
void reset_question_area() {
  if (CMDSTA.display_mode >= 6 && CMDSTA.display_mode <= 9)
    repntm();
  else
    return_to_top_menu(0);
}

// When the question area cannot take the form, resets it; true then. The
// show form is appended whenever it fits, the others only in display mode 9.
bool FormEditor::reset_when_no_room(std::int32_t lines_needed) {
  const bool append = room_for(lines_needed) && (editor_ == Editor::SHOW || CMDSTA.display_mode == 9);
  if (append) return false;
  reset_question_area();
  return true;
}

void FormEditor::begin() {
  // A reset of the area sets the layout back once; a second pass appends
  // whatever the room, so that a layout that never empties cannot loop.
  for (int pass = 0; pass < 2; ++pass) {
    reply_ = -2;
    CMDSTA.in_prompt = 1;
    CMDSTA.reply = -2;
    const PromptLayout& l = prompt_layout();
    n_ = std::min(std::abs(a_.descriptor[0]), std::max(l.capacity, 0));
    if (last_prompt().count > 0 && ICNTL.no_display != 1 && CMDSTA.display_mode >= 7 && CMDSTA.display_mode <= 9)
      write_prompt_text(last_prompt().view(), l.m_x, l.m_y);

    const std::int32_t mask = editor_ == Editor::SHOW ? SHOW_KIND_MASK : KIND_MASK;
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(n_));
    for (std::int32_t f = 1; f <= n_; ++f) kinds[static_cast<std::size_t>(f - 1)] = kind(f) &= mask;
    slot_.assign(static_cast<std::size_t>(n_), 0);
    number_form_fields(kinds, slot_);
    const std::int32_t int_count = static_cast<std::int32_t>(
        std::count_if(kinds.begin(), kinds.end(), [](std::int32_t k) { return (k & FK_INTEGER) != 0; }));
    ints_.assign(static_cast<std::size_t>(int_count), 0);
    reals_.assign(static_cast<std::size_t>(n_ - int_count), 0.0f);
    for (std::size_t i = 0; a_.ints_in && i < ints_.size(); ++i) ints_[i] = a_.ints_in[i];
    for (std::size_t i = 0; a_.reals_in && i < reals_.size(); ++i) reals_[i] = a_.reals_in[i];
    at_.assign(static_cast<std::size_t>(n_) + 1, {0, 0});
    visited_ = 0;
    walk_ = std::min(start_, n_ + 1);
    walk_done_ = false;
    entry_mode_ = 1;
    rejected_ = false;

    if (prompt_layout().q_line == 0 || pass == 1 || !reset_when_no_room(n_)) return;
  }
}

void FormEditor::draw_fields() {
  for (std::int32_t f = 1; f <= n_; ++f) {
    std::int32_t position[2];
    write_form_field(f, form_field_label(a_.descriptor, f), line_value(f), position);
    at_[static_cast<std::size_t>(f)] = {position[0], position[1]};
  }
}

void FormEditor::run() {
  if (MACSTA.state == 2) record_macro_keys(-1);
  for (;;) {
    begin();
    draw_fields();
    if (a_.descriptor[0] < 0) {
      reply_ = -1;
      CMDSTA.key_status = -1;
      break;
    }
    // No room to draw a field again: the form starts afresh from its inputs.
    if (walk() != After::START_OVER) break;
  }
  finish();
}

After FormEditor::walk() {
  std::int32_t current = walk_ - 1;
  std::int32_t f = 0;
  if (n_ == 1) f = 1;
  for (;;) {
    if (f == 0) {
      std::vector<std::int32_t> kinds(static_cast<std::size_t>(n_));
      for (std::int32_t g = 1; g <= n_; ++g) kinds[static_cast<std::size_t>(g - 1)] = kind(g);
      f = next_field_without_value(kinds, current);
      if (f != 0) {
        entry_mode_ = 2;
        walk_done_ = true;
      } else if (!walk_done_ && walk_ <= n_) {
        f = walk_++;
        if (walk_ > n_) walk_done_ = true;
      } else {
        walk_done_ = true;
        for (;;) {
          std::int32_t event_class = 0, key = 0;
          prompt_wait(MASK_ANY_KEY, WAIT_MESSAGE_OR_FORM, event_class, key);
          if (CMDSTA.key_status == 0 || CMDSTA.key_status == 1 || key == 13) return After::FINISH;
          std::int32_t picked = n_;
          match_option_key(key, picked);  // rings the bell for any other key
          if (picked >= 1) {
            f = picked;
            break;
          }
        }
        entry_mode_ = 2;
      }
    }
    const After after = enter(f);
    if (after != After::NEXT_FIELD) return after;
    current = f;
    f = 0;
  }
}

After FormEditor::enter(std::int32_t f) {
  if ((kind(f) & FK_READ_ONLY) != 0) return After::NEXT_FIELD;
  const PromptLayout& l = prompt_layout();
  auto& at = at_[static_cast<std::size_t>(f)];
  const std::uint32_t bit = f <= 32 ? 1u << (f - 1) : 0u;
  if (entry_mode_ == 2 && (visited_ & bit) != 0) {
    // A field asked again: its old line is struck through and it is drawn
    // on the next line.
    const std::int32_t y = at[1] + l.line_height / 4;
    draw_screen_segment(4, {at[0], y, at[0] + std::min(l.text_width, STRIKE_CHARS) * l.char_width, y});
    if (!room_for(1)) {
      reset_question_area();
      return After::START_OVER;
    }
    std::int32_t position[2];
    write_form_field(f, form_field_label(a_.descriptor, f), line_value(f), position);
    at = {position[0], position[1]};
  }

  for (;;) {
    const std::int32_t marker_x = at[0] + l.char_width;
    if (ICNTL.no_display != 1) gru02(1, ">", {marker_x, at[1]}, 1);
    visited_ |= bit;
    const std::int32_t option_word = CMDSTA.option_word;
    ICNTL.text_entry = 1;
    std::array<char, 4 * ((ENTRY_CHARS + 3) / 4)> text;
    text.fill(' ');
    Prompt36 no_prompt;
    ig05(no_prompt, {marker_x + ENTRY_MARKER_GAP_CHARS * l.char_width, at[1]}, ENTRY_CHARS, text);
    CMDSTA.option_word = option_word;
    CMDSTA.in_prompt = 1;
    ICNTL.text_entry = 0;
    if (CMDSTA.key_status == 0) return After::FINISH;
    if (ICNTL.no_display != 1) gru02(1, "<", {marker_x, at[1]}, 1);

    const std::int32_t typed = std::clamp(CMDSTA.reply, 0, ENTRY_CHARS);
    if (typed == 0) {
      if (rejected_) walk_done_ = kept_walk_done_;
      rejected_ = false;
      if (CMDSTA.key_status == 1) return After::FINISH;
      if (n_ == 1 && (kind(f) & FK_HAS_VALUE) != 0) {
        if (editor_ != Editor::NUMBER_LIST) return After::FINISH;
        // The shown value stands as the list.
        std::array<char, 4 + 40> record{};
        inasc(ints_.empty() ? 0 : ints_[0], record);
        const std::string shown(prompt_record_text(record));
        std::copy(shown.begin(), shown.end(), text.begin());
        bool ask_again = false;
        const After after = entered_text(f, text, static_cast<std::int32_t>(shown.size()), ask_again);
        if (!ask_again) return after;
        continue;
      }
      return After::NEXT_FIELD;
    }
    bool ask_again = false;
    const After after = entered_text(f, text, typed, ask_again);
    if (!ask_again) return after;
  }
}

void FormEditor::capture(std::int32_t f, std::string_view text) {
  const std::int32_t name = pack_user_name(captured_name(text));
  // A name already kept may always be set again; new names stop at the limit.
  if (find_user_variable(name) == 0 && user_variable_count() >= CAPTURED_NAMES)
    go_to_link_with_option(MESSAGE_TOO_MANY_CAPTURES);
  store_user_variable(name, real_value(f));
}

After FormEditor::entered_text(std::int32_t f, std::span<char> text, std::int32_t typed, bool& ask_again) {
  CMDSTA.entry_field = f;
  const std::string_view entry(text.data(), static_cast<std::size_t>(typed));
  const std::size_t slot = static_cast<std::size_t>(slot_[static_cast<std::size_t>(f - 1)] - 1);

  if (editor_ == Editor::NUMBER_LIST) {
    std::array<std::int32_t, NUMBER_LIST_FLAGS> flags{};
    if (parse_number_ranges(entry.substr(0, NUMBER_LIST_CHARS), flags) != 0) {
      bell();
      ask_again = true;
      return After::NEXT_FIELD;
    }
    if (a_.ints_out) std::copy(flags.begin(), flags.end(), a_.ints_out);
    list_read_ = true;
    CMDSTA.key_status = -1;
    return After::FINISH;
  }

  if (editor_ == Editor::LONG && ICNTL.capture_mode == 1) {
    // Capture mode keeps the field's value under the name; nothing is read.
    if (entry.find('!') != std::string_view::npos) capture(f, entry);
  } else {
    if (editor_ == Editor::FORM && entry.find('!') != std::string_view::npos) capture(f, entry);
    std::int32_t length = typed;
    float real = real_value(f);
    std::int32_t integer = 0;
    chnum(text, length, real, integer);
    if (length == UNUSABLE) {
      ask_again = true;
      if (editor_ == Editor::LONG) {
        walk_ = std::max(walk_ - 1, 1);
      } else {
        if (!rejected_) kept_walk_done_ = walk_done_;
        rejected_ = true;
        walk_ = f;
      }
      walk_done_ = false;
      return After::NEXT_FIELD;
    }
    if ((kind(f) & FK_INTEGER) != 0)
      ints_[slot] = integer;
    else
      reals_[slot] = real;
  }
  rejected_ = false;
  reply_ = -1;
  kind(f) |= FK_ENTERED;
  if (n_ == 1) return After::FINISH;
  if ((kind(f) & FK_ENDS_FORM) != 0) {
    reply_ = f;
    CMDSTA.key_status = -1;
    return After::FINISH;
  }
  if (CMDSTA.key_status == 1) return After::FINISH;
  return After::NEXT_FIELD;
}

void FormEditor::finish() {
  PromptLayout& l = prompt_layout();
  l.q_line = l.line;
  l.q_cells_left = -1;
  CMDSTA.in_prompt = 0;
  ig08(CLEAR_QUESTION_LINE_SHORT);
  CMDSTA.reply = reply_;
  if (CMDSTA.key_status > 0 && any_entered()) CMDSTA.key_status = -1;
  if (a_.ints_out && editor_ != Editor::NUMBER_LIST) std::copy(ints_.begin(), ints_.end(), a_.ints_out);
  if (a_.reals_out) std::copy(reals_.begin(), reals_.end(), a_.reals_out);
  CMDSTA.option_word = 0;
  MACSTA.prompt_busy = 0;
  set_cursor_shape(1);
  flush_graphics();
}

bool FormEditor::show() {
  begin();
  draw_fields();
  std::int32_t event_class = 0, key = 0;
  prompt_wait(MASK_ANY_KEY, WAIT_MESSAGE_OR_FORM, event_class, key);
  return CMDSTA.key_status == -1 && key == '!';
}

// In dialog mode a form of no fields has no dialog: the editor leaves
// everything as it was.
bool no_dialog_form(const std::int32_t* descriptor) { return descriptor[0] <= 0; }

}  // namespace

// ---- The four entry points ----

namespace {

std::int32_t next_form_start = 1;  // start_next_form_at's field, for the next ig03
std::uint32_t next_form_empty_fields = 0;  // let_next_form_fields_stay_empty's fields, for the next ig03

}  // namespace

void start_next_form_at(std::int32_t field) { next_form_start = std::max(field, 1); }

void let_next_form_fields_stay_empty(std::uint32_t fields) { next_form_empty_fields = fields; }

void ig03(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in, std::int32_t* ints_out,
          float* reals_out) {
  const std::int32_t start = std::exchange(next_form_start, 1);
  const std::uint32_t may_stay_empty = std::exchange(next_form_empty_fields, 0u);
  if (ICNTL.dialog_mode == 1) {
    if (no_dialog_form(descriptor)) return;
    if (show_input_form(descriptor, ints_in, reals_in, ints_out, reals_out, start, may_stay_empty) == 0) return;
  }
  FormEditor(Editor::FORM, {descriptor, ints_in, reals_in, ints_out, reals_out}, start).run();
}

void edit_form_fields_long(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                           std::int32_t* ints_out, float* reals_out) {
  if (CMDSTA.pi != 0.0f) {
    ig03(descriptor, ints_in, reals_in, ints_out, reals_out);
    return;
  }
  // The fields let stay empty were meant for this form, not for the next.
  next_form_empty_fields = 0;
  FormEditor(Editor::LONG, {descriptor, ints_in, reals_in, ints_out, reals_out}).run();
}

void show_form_values(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                      std::int32_t* ints_out, float* reals_out) {
  if (ICNTL.dialog_mode == 1) {
    if (no_dialog_form(descriptor)) return;
    if (show_values_form(descriptor, ints_in, reals_in, ints_out, reals_out) == 0) return;
  }
  if (FormEditor(Editor::SHOW, {descriptor, ints_in, reals_in, ints_out, reals_out}).show()) {
    repntm();
    ICNTL.capture_mode = 1;
    edit_form_fields_long(descriptor, ints_in, reals_in, ints_out, reals_out);
    ICNTL.capture_mode = 0;
  }
  if (CMDSTA.key_status != 0) CMDSTA.key_status = 1;
  PromptLayout& l = prompt_layout();
  l.q_line = l.line;
  l.q_cells_left = -1;
  CMDSTA.in_prompt = 0;
  ig08(CLEAR_QUESTION_LINE_SHORT);
  CMDSTA.option_word = 0;
}

void key_in_number_list_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                             std::int32_t* ints_out, float* reals_out) {
  if (ICNTL.dialog_mode == 1) {
    if (no_dialog_form(descriptor)) return;
    std::string caption(form_field_label(descriptor, 1));
    caption.erase(caption.find_last_not_of(' ') + 1);
    caption += " = ";
    for (;;) {
      std::string text;
      // Cancel leaves the form as the back key does; it never reads as 0.
      if (ask_number_list(caption, text) == 0) {
        CMDSTA.key_status = 0;
        return;
      }
      std::array<std::int32_t, NUMBER_LIST_FLAGS> flags{};
      if (parse_number_ranges(std::string_view(text).substr(0, NUMBER_LIST_CHARS), flags) == 0) {
        if (ints_out) std::copy(flags.begin(), flags.end(), ints_out);
        CMDSTA.key_status = -1;
        return;
      }
      bell();
    }
  }
  FormEditor(Editor::NUMBER_LIST, {descriptor, ints_in, reals_in, ints_out, reals_out}).run();
}
