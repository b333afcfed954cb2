// The macro interpreter: the statement loop over the run copy, the language's
// control flow, assignments and key feeding, the pending display actions and
// hand-offs to the engine, the error report and the end of a macro.
//
// Sections: run copy and line; pending actions and hand-offs; report, dump
// and end; the statements of this file; dispatch; run_macro.
#include "engine/prompt/macro_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/expression.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/macro_language.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/macro_statements.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_builders.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

// The unit on which macro_recording.cpp opens the run copy. The number is defined in both places
// and must stay the same in both.
constexpr int RUN_COPY_UNIT = 66;

// Where a hand-off comes back (MACRUN.resume).
enum Resume : std::int32_t {
  // With this value run_macro goes straight to its statement loop; any other value makes it finish
  // the interrupted statement first.
  RESUME_NONE = 0,
  RESUME_GROUPED = 1,
  RESUME_SELECTED = 2,
  RESUME_HEADER = 3,
  RESUME_DATA = 4,
  RESUME_DELETED = 5,
  RESUME_REDISPLAYED = 6,
  // The one value for which finish_hand_off asks for the statement to be run again instead of
  // completed.
  RESUME_PROMPT = 7,
};
// The words of MACRUN.pending.
enum Pending : std::size_t { PENDING_UPDATE = 0, PENDING_REDISPLAY = 1, PENDING_SELECTION = 2, PENDING_GROUPING = 3 };
// Starts at 1 because 0 in the pending word means no update. The kinds share that one word, so a
// later mark replaces an earlier one.
enum Update : std::int32_t { UPDATE_HEADER = 1, UPDATE_DATA = 2, UPDATE_DELETE = 3 };

// The header is copied to and from MACRUN byte for byte with the size of header_copy, so the two
// must match exactly.
static_assert(sizeof(EnthdrBlock) == sizeof MACRUN.header_copy);

// The new data of a data update, kept across its hand-off.
std::vector<std::int32_t> update_ints;
// Held outside the functions because the interpreter is entered afresh after a hand-off and its
// locals are gone by then.
std::vector<float> update_reals;

// ---- Run copy and line ----

std::string_view trimmed(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// Record `line` of the run copy without trailing blanks; false when it
// cannot be read.
bool read_statement(std::int32_t line, std::string& text) {
  std::array<char, MACRO_LINE_CHARS> record{};
  // Line numbers below 1 are refused before they reach the unit. A blank record is no failure: it
  // gives true with an empty text.
  if (line < 1 || units::read_direct(RUN_COPY_UNIT, line, record.data(), record.size()) != 0) return false;
  text.assign(trimmed(std::string_view(record.data(), record.size())));
  return true;
}

// In step mode, 1 lets a statement run and 2 asks run_macro to pause before the next one. Jumps
// set MACRUN.line themselves without coming through here, so they go on without a pause.
void advance_line() {
  if (MACSTA.step_mode == 1) MACSTA.step_mode = 2;
  ++MACRUN.line;
}

// The first line after `from` whose text begins with `word`; 0 when none.
std::int32_t find_line_below(std::int32_t from, std::string_view word) {
  // Only the beginning of a line is compared, and the first match wins whatever blocks lie
  // between. Lines that cannot be read are passed over.
  std::string text;
  for (std::int32_t l = from + 1; l <= MACRUN.line_count; ++l)
    if (read_statement(l, text) && text.starts_with(word)) return l;
  return 0;
}

// ---- Pending actions and hand-offs ----

void arm_hand_off(std::int32_t resume) {
  // Must come before the call that hands off, since control may not return from it. LINK_MACRO
  // brings control back to the interpreter, and resume says where to go on. run_macro restores the
  // link before the next arming, so saved_link keeps the caller's link and not LINK_MACRO.
  MACRUN.saved_link = CMDSTA.link;
  CMDSTA.link = LINK_MACRO;
  MACRUN.resume = resume;
}

// Runs the pending actions from `step` (1 grouping ... 6 redisplay) on; each
// that is pending hands off and comes back at the next. Returns once none
// is left: the statement is then complete.
void run_pending_actions(std::int32_t step) {
  // Each word is cleared before its hand-off, or the action would run again on return. A data
  // update with redisplay goes through here twice: from step 1 it leaves with RESUME_DATA, then
  // finish_hand_off writes the data and calls again with step 6 for the redisplay.
  if (step <= 1 && MACRUN.pending[PENDING_GROUPING] > 0) {
    // At most 511 members are marked for one statement, whatever count was pending.
    const std::int32_t count = std::min(MACRUN.pending[PENDING_GROUPING], 511);
    MACRUN.pending[PENDING_GROUPING] = 0;
    arm_hand_off(RESUME_GROUPED);
    mark_members_grouped(count);
  }
  if (step <= 2 && MACRUN.pending[PENDING_SELECTION] != 0) {
    MACRUN.pending[PENDING_SELECTION] = 0;
    eg01();
    repntm();
    arm_hand_off(RESUME_SELECTED);
    ig10(1, 1, 1, 1);
  }
  // eg08 is called here while the store still holds the old entity; the change itself is made by
  // finish_hand_off after the return. Steps 3 to 5 all lead here because the three kinds of update
  // exclude one another.
  if (step <= 5 && MACRUN.pending[PENDING_UPDATE] != 0) {
    const std::int32_t kind = MACRUN.pending[PENDING_UPDATE];
    MACRUN.pending[PENDING_UPDATE] = 0;
    SYSMOD.highlight_mode = 1;
    arm_hand_off(kind == UPDATE_HEADER ? RESUME_HEADER : kind == UPDATE_DATA ? RESUME_DATA : RESUME_DELETED);
    eg08(MACRUN.entity_id);
  }
  // Needs no step test: it is the last action, so each starting step may reach it. Highlighting is
  // switched off first, because an update before it has set the mode to 1.
  if (MACRUN.pending[PENDING_REDISPLAY] != 0) {
    MACRUN.pending[PENDING_REDISPLAY] = 0;
    eg01();
    SYSMOD.highlight_mode = 0;
    arm_hand_off(RESUME_REDISPLAYED);
    eg08(MACRUN.entity_id);
  }
}

// What remains of a statement after its hand-off came back; false when the
// statement is to run again (a prompt that left through the dispatcher).
bool finish_hand_off(std::int32_t resume) {
  // Everything needed after a hand-off is read back from MACRUN or the file's own vectors, as no
  // local has survived it.
  const std::int32_t id = MACRUN.entity_id;
  switch (resume) {
    case RESUME_GROUPED: run_pending_actions(2); return true;
    case RESUME_SELECTED: run_pending_actions(3); return true;
    case RESUME_HEADER:
      // Tested after the hand-off, right before the write. If the entity is gone the update is
      // dropped, but a pending redisplay still gets its turn.
      if (is_live_entity(id)) {
        write_journal_record('P', id, 0);
        // ENTHDR is a shared block that other code may refill during the hand-off, so the header
        // saved by mark_macro_header_update is put back before eu03. The journal record goes ahead
        // of the change.
        std::memcpy(&ENTHDR, MACRUN.header_copy, sizeof MACRUN.header_copy);
        eu03(id);
      }
      run_pending_actions(6);
      return true;
    case RESUME_DATA: {
      if (is_live_entity(id)) {
        write_journal_record('M', id, 0);
        std::int32_t status = 0;
        // Uses the vectors that mark_macro_data_update left; their sizes are the new counts of
        // integers and reals.
        eu11a(id, static_cast<std::int32_t>(update_ints.size()), update_ints.data(),
              static_cast<std::int32_t>(update_reals.size()), update_reals.data(), status);
      }
      run_pending_actions(6);
      return true;
    }
    case RESUME_DELETED: {
      // The highlight of the deletion is not left on for what is drawn next.
      SYSMOD.highlight_mode = 0;
      if (is_live_entity(id)) {
        std::vector<std::int32_t> deleted;
        std::int32_t fields[2] = {0, 0};
        eu15a(id, deleted, fields);
      }
      run_pending_actions(6);
      return true;
    }
    // Neither the line nor the key position has moved, so run_macro reads the same statement
    // again.
    case RESUME_PROMPT: return false;
    // A finished redisplay lands here: nothing of the statement is left, and run_macro moves on to
    // the next line.
    default: return true;
  }
}

// ---- Report, dump and end ----

std::string variable_lines_name(std::int32_t i) {
  // A name is packed as four characters in one value. Zero bytes are shown as blanks, so each name
  // is four wide and the values line up.
  char bytes[4];
  std::memcpy(bytes, &MACRUN.var_names[i], 4);
  std::string name;
  for (const char c : bytes) name.push_back(c == 0 ? ' ' : c);
  return name;
}

void write_variables() {
  // The counts are held to the table sizes, so a damaged count cannot make the listing read beyond
  // the tables.
  const std::int32_t vars = std::clamp(MACRUN.var_count, 0, MACRO_MAX_VARIABLES);
  for (std::int32_t i = 0; i < vars; ++i)
    units::write_console_line(variable_lines_name(i) + " " + units::format_exponent(MACRUN.var_values[i], 14, 6));
  const std::int32_t strings = std::clamp(MACRUN.string_count, 0, MACRO_MAX_STRINGS);
  // Values as wide as they always were; a longer one is shown whole.
  for (std::int32_t i = 0; i < strings; ++i) {
    std::string value = string_value(i);
    if (value.size() < MACRO_STRING_SHOWN) value.resize(MACRO_STRING_SHOWN, ' ');
    // String names fill their eight characters without an end mark, so the length is given
    // explicitly.
    units::write_console_line(std::string(MACRUN.string_names[i], 8) + " " + value);
  }
}

// Reads the statement from the run copy again, so it needs just the line number and can also be
// called from macro_error_stop. If the line cannot be read, the message and the variables still
// follow.
void report_macro_error(std::int32_t line) {
  bell();
  units::write_console_line("Error in reading macro file! record number: " + std::to_string(line));
  std::string text;
  if (read_statement(line, text)) units::write_console_line(text.substr(0, 32));
  const std::string_view message = macro_error_text(MACRUN.error);
  if (!message.empty()) units::write_console_line(std::string(message));
  write_variables();
}

void dump_macro_variables(std::int32_t line) {
  units::write_console_line("Macrofile dump at line " + std::to_string(line));
  write_variables();
}

// Each way a macro ends in run_macro passes through here, whether normal, by break or by error. It
// leaves the run copy open with the line at 1, so the same macro can be started again without
// loading.
void end_macro(std::int32_t& status) {
  status = 1;
  MACSTA.state = 0;
  MACSTA.prompt_busy = 0;
  clear_macro_run_state();
  // Set after the run state is cleared, in the same order as when a macro is loaded.
  MACRUN.line = 1;
  MACSTA.step_mode = 0;
  if (ICNTL.display_depth <= 0) show_macro_state(4);
  ig08(CLEAR_MESSAGE_LINE);
  // A data file the macro opened and did not close is closed here, so it cannot stay open into the
  // next run.
  close_macro_data_file();
}

// ---- The statements of this file ----

MacroStep dispatch(std::string_view statement, bool allow_if, std::int32_t& key);

// Sets the reason and the result together. Handlers that return FAILED without it rely on the code
// set by the function that failed, or on MACRO_BAD_SYNTAX, which run_macro sets before each
// statement.
MacroStep fail_with(std::int32_t code) {
  MACRUN.error = code;
  return MacroStep::FAILED;
}

// Splits the line into left value, comparison, right value and, after the first comma, the
// consequence. With the comparison at position 5 the left value is characters 2 to 4, just after
// "if".
MacroStep run_if(std::string_view s, std::int32_t& key) {
  const Comparison c = find_comparison(s);
  if (c.length == 0) return fail_with(MACRO_UNDEFINED_COMMAND);
  const std::string_view rest = s.substr(c.at + c.length);
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return fail_with(MACRO_BAD_SYNTAX);
  float left = 0, right = 0;
  if (!evaluate_value(s.substr(2, c.at - 2), left) || !evaluate_value(rest.substr(0, comma), right))
    return MacroStep::FAILED;
  const bool holds = compare_values(s.substr(c.at, c.length), left, right);
  const std::string_view consequence = rest.substr(comma + 1);
  if (consequence.starts_with("then")) {
    // When the condition holds the block simply runs line by line, and its "endif" has no effect
    // when reached.
    if (holds) return MacroStep::NEXT;
    // The first "endif" below closes the block; ifs inside it are not counted.
    const std::int32_t endif = find_line_below(MACRUN.line, "endif");
    if (endif == 0) return MacroStep::NEXT;
    MACRUN.line = endif + 1;
    return MacroStep::JUMP;
  }
  if (!holds) return MacroStep::NEXT;
  // Passing false refuses a second "if" as the direct consequence of this one.
  return dispatch(consequence, false, key);
}

// Binds the variable left of '=' and then runs the rest as a statement of its own. For
// "setp=point..." the slot of p is bound, "point..." is dispatched, and when note_macro_entity
// reports entity 120 p becomes 120. dispatch sends lines here only if they contain '=', so eq is a
// real position.
MacroStep run_set(std::string_view s, std::int32_t& key) {
  const std::size_t eq = s.find('=');
  const std::int32_t slot = output_variable(s.substr(3, eq - 3));
  if (slot < 0) return MacroStep::FAILED;
  MACRUN.bind[0] = 1;
  MACRUN.bind[1] = slot;
  return dispatch(s.substr(eq + 1), true, key);
}

// The name and value of an assignment "name=value" after the keyword.
bool split_assignment(std::string_view args, std::string_view& name, std::string_view& value) {
  // Splits at the first '=', so the value may contain more of them.
  const std::size_t eq = args.find('=');
  if (eq == std::string_view::npos) return false;
  name = args.substr(0, eq);
  value = args.substr(eq + 1);
  return true;
}

// A name beginning with '$' is a string and takes another string or a quoted text; other names
// take a number worked out from the expression.
MacroStep run_let(std::string_view args, std::int32_t&) {
  std::string_view name, value;
  if (!split_assignment(args, name, value)) return fail_with(MACRO_BAD_SYNTAX);
  if (!check_name_start(name)) return MacroStep::FAILED;
  if (name.starts_with('$')) {
    const std::int32_t slot = find_string_slot(name);
    if (slot < 0) return MacroStep::FAILED;
    if (value.starts_with('$')) {
      // A source that names no string leaves the target as it was.
      const std::string padded = (std::string(value.substr(0, 8)) + std::string(8, ' ')).substr(0, 8);
      for (std::int32_t i = 0; i < std::clamp(MACRUN.string_count, 0, MACRO_MAX_STRINGS); ++i)
        if (std::string_view(MACRUN.string_names[i], 8) == padded)
          std::memcpy(MACRUN.string_values[slot], MACRUN.string_values[i], MACRO_STRING_CHARS);
      return MacroStep::NEXT;
    }
    // The length test keeps a single quote from serving as both opening and closing quote. Two
    // quotes with nothing between give an empty string.
    if (value.starts_with('\'') && value.size() >= 2 && value.back() == '\'') {
      set_string_value(slot, value.substr(1, value.size() - 2));
      return MacroStep::NEXT;
    }
    return fail_with(MACRO_NEEDS_QUOTES);
  }
  const std::int32_t slot = pack_variable_name(name);
  if (slot < 0) return MacroStep::FAILED;
  float v = 0;
  if (!evaluate_value(value, v)) return MacroStep::FAILED;
  MACRUN.var_values[slot] = v;
  return MacroStep::NEXT;
}

MacroStep run_capture(std::string_view args, std::int32_t& key) {
  std::string_view name, value;
  // Strings are refused before run_let could change one, because the table written below takes a
  // number.
  if (!split_assignment(args, name, value) || name.starts_with('$')) return fail_with(MACRO_BAD_SYNTAX);
  const MacroStep step = run_let(args, key);
  if (step != MacroStep::NEXT) return step;
  // run_let does not hand back its slot, so it is looked up again; the name has just been accepted
  // there.
  const std::int32_t slot = pack_variable_name(name);
  // The key-in table keeps the name as its own lookups pack it.
  store_user_variable(pack_user_name(name), MACRUN.var_values[slot]);
  return MacroStep::NEXT;
}

MacroStep run_release(std::string_view args, std::int32_t&) {
  if (!check_name_start(args)) return MacroStep::FAILED;
  const std::int32_t slot = pack_variable_name(args);
  if (slot < 0) return MacroStep::FAILED;
  const std::int32_t state = MACSTA.state;
  // The expression is evaluated with the state set to 0, as it is when no macro runs, and the
  // state is put back at once. Leaving it at 0 would make run_macro end the macro on its next
  // call.
  MACSTA.state = 0;
  float v = 0;
  std::int32_t status = 0;
  evaluate_expression(args, static_cast<std::int32_t>(args.size()), v, status);
  MACSTA.state = state;
  // A name that cannot be evaluated gives 0 and is no error. The error code then returns to the
  // default each statement starts with.
  MACRUN.var_values[slot] = status == 0 ? v : 0.0f;
  MACRUN.error = MACRO_BAD_SYNTAX;
  return MacroStep::NEXT;
}

MacroStep run_repeat(std::string_view args, std::int32_t&) {
  float v = 0;
  if (!evaluate_value(args, v)) return MacroStep::FAILED;
  // An 11th open loop is refused rather than written past the levels.
  if (MACRUN.repeat_depth < 0 || MACRUN.repeat_depth >= MACRO_MAX_REPEATS) return fail_with(MACRO_BAD_SYNTAX);
  // Converting a value beyond the integer range is undefined, so infinities, not-a-numbers and
  // anything over 2.0e9 are refused before the cast.
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9f) return fail_with(MACRO_BAD_SYNTAX);
  std::int32_t* level = MACRUN.repeat_levels[MACRUN.repeat_depth++];
  // A level holds the line of its "repeat", the number of passes and the current pass. A fraction
  // is cut, so 3.7 gives 3 passes. The count is tested at "continue", so a count of 0 or less
  // still runs the body once.
  level[0] = MACRUN.line;
  level[1] = static_cast<std::int32_t>(v);
  level[2] = 1;
  return MacroStep::NEXT;
}

MacroStep run_continue(std::string_view, std::int32_t&) {
  // A "continue" with no loop open is passed over.
  if (MACRUN.repeat_depth < 1 || MACRUN.repeat_depth > MACRO_MAX_REPEATS) return MacroStep::NEXT;
  std::int32_t* level = MACRUN.repeat_levels[MACRUN.repeat_depth - 1];
  ++level[2];
  // With a count of 3, the pass number becomes 2 and 3 and goes back each time; at 4 the level is
  // closed and the macro goes on below.
  if (level[2] > level[1]) {
    --MACRUN.repeat_depth;
    return MacroStep::NEXT;
  }
  // Goes to the line after "repeat", not to the statement itself, which would open another level
  // and work out the count again.
  MACRUN.line = level[0] + 1;
  return MacroStep::JUMP;
}

MacroStep run_break(std::string_view, std::int32_t&) {
  if (MACRUN.repeat_depth < 1 || MACRUN.repeat_depth > MACRO_MAX_REPEATS) return fail_with(MACRO_BREAK_OUTSIDE_LOOP);
  // Starts at 1 for the loop being left. A "repeat" met on the way down adds one and a "continue"
  // takes one off, so the "continue" that brings it to 0 belongs to this loop and not to one
  // nested in it.
  std::int32_t depth = 1;
  std::string text;
  for (std::int32_t l = MACRUN.line + 1; l <= MACRUN.line_count; ++l) {
    if (!read_statement(l, text)) continue;
    if (text.starts_with("repeat")) ++depth;
    if (text.starts_with("continue") && --depth == 0) {
      // The level is closed here because the jump goes past the "continue" that would have closed
      // it.
      --MACRUN.repeat_depth;
      MACRUN.line = l + 1;
      return MacroStep::JUMP;
    }
  }
  return fail_with(MACRO_BREAK_OUTSIDE_LOOP);
}

MacroStep run_goto(std::string_view args, std::int32_t&) {
  const std::string_view name = trimmed(args);
  std::string text;
  for (std::int32_t l = 1; l <= MACRUN.line_count; ++l) {
    if (read_statement(l, text) && text.starts_with("label") && trimmed(std::string_view(text).substr(5)) == name) {
      MACRUN.line = l + 1;
      return MacroStep::JUMP;
    }
  }
  return fail_with(MACRO_LABEL_NOT_FOUND);
}

MacroStep no_effect(std::string_view, std::int32_t&) { return MacroStep::NEXT; }
MacroStep run_end(std::string_view, std::int32_t&) { return MacroStep::END; }

MacroStep run_dump(std::string_view, std::int32_t&) {
  dump_macro_variables(MACRUN.line);
  return MacroStep::NEXT;
}

MacroStep run_bell(std::string_view, std::int32_t&) {
  bell();
  return MacroStep::NEXT;
}

// The next key of the key text in MACRUN; the line moves on with the last.
MacroStep feed_key(bool translate, std::int32_t& key) {
  // Feeds one key per call. key_pos remembers the place between calls, and the line stays put
  // until the last key, so run_macro dispatches the same statement again for each one.
  const std::string_view keys(MACRUN.key_text, static_cast<std::size_t>(std::clamp(MACRUN.key_length, 0, 80)));
  std::size_t at = static_cast<std::size_t>(std::max(MACRUN.key_pos, 0));
  if (at >= keys.size()) {
    // Nothing to feed: the line still moves on.
    MACRUN.key_pos = 0;
    // NEXT makes run_macro advance the line, so it must not be advanced here as well.
    return MacroStep::NEXT;
  }
  key = translate ? command_key_at(keys, at) : static_cast<unsigned char>(keys[at++]);
  MACRUN.key_pos = static_cast<std::int32_t>(at);
  if (at >= keys.size()) {
    // KEY makes run_macro return at once, so the line has to be advanced here. Position 0 then
    // tells the next key statement to load its own text.
    advance_line();
    MACRUN.key_pos = 0;
  }
  return MacroStep::KEY;
}

// A text longer than the field is cut, and the rest of the field is filled with blanks so nothing
// of the previous text remains.
void take_key_text(std::string_view text) {
  MACRUN.key_length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), sizeof MACRUN.key_text));
  std::memset(MACRUN.key_text, ' ', sizeof MACRUN.key_text);
  if (MACRUN.key_length > 0) std::memcpy(MACRUN.key_text, text.data(), static_cast<std::size_t>(MACRUN.key_length));
}

MacroStep run_command(std::string_view args, std::int32_t& key) {
  // Position 0 means no key has been fed yet. Three single-character keys take three calls, the
  // position going 0, 1, 2 and back to 0 as the line moves on.
  if (MACRUN.key_pos == 0) {
    // After the opening brace, without the closing one.
    const std::string_view keys = args.size() >= 2 ? args.substr(1, args.size() - 2) : std::string_view{};
    take_key_text(keys);
  }
  return feed_key(true, key);
}

MacroStep run_input(std::string_view args, bool enter, std::int32_t& key) {
  // The value is worked out once, before the first key. Later calls feed the stored text, so its
  // keys stay consistent even if a variable changes in between.
  if (MACRUN.key_pos == 0) {
    std::string text;
    if (args.starts_with('$')) {
      if (!evaluate_string_expression(args, text)) return MacroStep::FAILED;
      text.erase(trimmed(text).size());
    } else {
      float v = 0;
      if (!evaluate_value(args, v)) return MacroStep::FAILED;
      char record[4 + 24] = {};
      // flasc fills the record with a character count in its first four bytes and the digits after
      // them. The count is held to the 24 characters the record has room for.
      flasc(v, 4, record);
      std::int32_t count = 0;
      std::memcpy(&count, record, 4);
      text.assign(record + 4, static_cast<std::size_t>(std::clamp(count, 0, 24)));
    }
    // One character is cut from a full-length text so that the carriage return still fits;
    // otherwise take_key_text would drop it and the entry would not be ended.
    if (enter) text = text.substr(0, MACRO_LINE_CHARS - 1) + '\r';
    take_key_text(text);
  }
  return feed_key(false, key);
}

MacroStep run_inputnocr(std::string_view args, std::int32_t& key) { return run_input(args, false, key); }
MacroStep run_input_enter(std::string_view args, std::int32_t& key) { return run_input(args, true, key); }

MacroStep run_wait(std::string_view, std::int32_t&) {
  // NO_KEY returns from run_macro without advancing, so the line moves here. Otherwise the macro
  // would meet the same "wait" when it goes on.
  advance_line();
  MACSTA.prompt_busy = 1;
  return MacroStep::NO_KEY;
}

MacroStep run_getstat(std::string_view args, std::int32_t&) {
  const std::int32_t slot = output_variable(args);
  if (slot < 0) return MacroStep::FAILED;
  // Gives 0 for '[', 1 for ']' and -1 for any other last key.
  MACRUN.var_values[slot] = SYSMOD.last_key == '[' ? 0.0f : SYSMOD.last_key == ']' ? 1.0f : -1.0f;
  return MacroStep::NEXT;
}

// ---- Dispatch ----

struct Keyword {
  // Compared with the start of the line only; the handler receives what follows the word.
  std::string_view word;
  MacroHandler handler;
};

// In the order the statements are tested; the first whose keyword begins the
// line decides ("if" and "set" come before, the comments after).
constexpr Keyword KEYWORDS[] = {
    {"endif", no_effect},
    {"pointset", macro_pointset},
    {"addpoint", macro_addpoint},
    {"point", macro_point},
    {"line", macro_line},
    {"arc", macro_arc},
    {"note", macro_note},
    {"property", macro_property},
    {"getproperty", macro_getproperty},
    {"inqproperty", macro_inqproperty},
    {"dimension", macro_dimension},
    {"group", macro_group},
    {"let", run_let},
    {"capture", run_capture},
    {"release", run_release},
    {"repeat", run_repeat},
    {"continue", run_continue},
    {"break", run_break},
    {"goto", run_goto},
    {"label", no_effect},
    {"end", run_end},
    {"array", no_effect},
    {"open", macro_open},
    {"close", macro_close},
    {"read", macro_read},
    {"write", macro_write},
    {"print", macro_print},
    {"dump", run_dump},
    {"setpen", macro_setpen},
    {"getpen", macro_getpen},
    {"setlevel", macro_setlevel},
    {"getlevel", macro_getlevel},
    {"setcolor", macro_setcolor},
    {"getcolor", macro_getcolor},
    {"setcurvefont", macro_setfont},
    {"setentityfont", macro_setfont},
    {"getcurvefont", macro_getfont},
    {"getentityfont", macro_getfont},
    {"setweight", macro_setweight},
    {"getweight", macro_getweight},
    {"setdepth", macro_setdepth},
    {"getdepth", macro_getdepth},
    {"getpartname", macro_getpartname},
    {"offset", macro_offset},
    {"distance", macro_distance},
    {"delete", macro_delete},
    {"modify", macro_modify},
    {"perpend", macro_perpend},
    {"intersect", macro_intersect},
    {"getarc", macro_getarc},
    {"getpoint", macro_getpoint},
    {"getline", macro_getline},
    {"map", macro_map},
    {"select", macro_select},
    {"position", macro_position},
    {"userinput", macro_userinput},
    {"usermenus", macro_usermenus},
    {"message", macro_message},
    {"question", macro_question},
    {"textinput", macro_textinput},
    {"command", run_command},
    {"inputnocr", run_inputnocr},
    {"input", run_input_enter},
    {"wait", run_wait},
    {"getstat", run_getstat},
    {"#", no_effect},
    {"@", no_effect},
    {"bell", run_bell},
    {"system", macro_system},
};

MacroStep dispatch(std::string_view s, bool allow_if, std::int32_t& key) {
  // Done for each dispatched statement, so also for the one behind an "if" or a "set".
  reset_output_count();
  if (s.starts_with("if")) {
    if (!allow_if) return fail_with(MACRO_UNDEFINED_COMMAND);
    return run_if(s, key);
  }
  // Only a line with '=' is an assignment of a result. Others beginning with "set", such as
  // "setpen" or "setlevel", go on to the table.
  if (s.starts_with("set") && s.find('=') != std::string_view::npos) return run_set(s, key);
  for (const Keyword& k : KEYWORDS) {
    // As only the start is compared, a word must stand before any shorter word it begins with:
    // "pointset" before "point", "endif" before "end", "inputnocr" before "input". A new keyword
    // has to keep to this.
    if (!s.starts_with(k.word)) continue;
    return k.handler(s.substr(k.word.size()), key);
  }
  return fail_with(MACRO_UNDEFINED_COMMAND);
}

void show_trace(std::string_view statement) {
  if (ICNTL.no_display == 1) return;
  std::string head = "LINE :";
  // Both trace lines are brought to fixed widths, 15 and MACRO_LINE_CHARS characters, so a short
  // statement overwrites all of a longer one shown before it.
  head.resize(7, ' ');
  head += std::to_string(MACRUN.line - 1);
  head.resize(15, ' ');
  std::string text(statement.substr(0, MACRO_LINE_CHARS));
  text.resize(MACRO_LINE_CHARS, ' ');
  const auto x = static_cast<std::int32_t>(static_cast<float>(VIEWST.screen_max[0]) * 0.78125f);
  const float top = static_cast<float>(VIEWST.screen_max[1]) * 0.9444444f;
  const std::int32_t at_head[2] = {x, static_cast<std::int32_t>(top - 30.0f)};
  const std::int32_t at_text[2] = {x, static_cast<std::int32_t>(top - 45.0f)};
  gru02(15, head.c_str(), at_head, 1);
  gru02(static_cast<std::int32_t>(MACRO_LINE_CHARS), text.c_str(), at_text, 1);
}

// Reports the statement's error and ends the macro.
void stop_with_error(std::int32_t& status) {
  // The report comes first because it needs the line, the error code and the variables, and
  // end_macro resets the run state.
  report_macro_error(MACRUN.line);
  end_macro(status);
}

}  // namespace

// ---- The interpreter's services ----

void note_macro_entity(std::int32_t id) {
  MACRUN.entity_id = id;
  // The binding made by run_set is used up by the first entity, so further ones from the same
  // statement do not overwrite the variable. The slot is checked before it is written.
  if (MACRUN.bind[0] == 1 && MACRUN.bind[1] >= 0 && MACRUN.bind[1] < MACRO_MAX_VARIABLES) {
    MACRUN.var_values[MACRUN.bind[1]] = static_cast<float>(id);
    MACRUN.bind[0] = 0;
  }
  MACRUN.pending[PENDING_REDISPLAY] = 1;
}

// The caller puts the new values into ENTHDR before calling. They are only copied here; the store
// is written in finish_hand_off once the hand-off has come back.
void mark_macro_header_update(std::int32_t id) {
  MACRUN.entity_id = id;
  std::memcpy(MACRUN.header_copy, &ENTHDR, sizeof MACRUN.header_copy);
  MACRUN.pending[PENDING_UPDATE] = UPDATE_HEADER;
  MACRUN.pending[PENDING_REDISPLAY] = 1;
}

void mark_macro_data_update(std::int32_t id, std::vector<std::int32_t> ints, std::vector<float> reals) {
  MACRUN.entity_id = id;
  // The vectors are taken over by move and replace those of an earlier update.
  update_ints = std::move(ints);
  update_reals = std::move(reals);
  MACRUN.pending[PENDING_UPDATE] = UPDATE_DATA;
  MACRUN.pending[PENDING_REDISPLAY] = 1;
}

void mark_macro_deletion(std::int32_t id) {
  MACRUN.entity_id = id;
  // Asks for no redisplay, since after the deletion there is no entity left to draw.
  MACRUN.pending[PENDING_UPDATE] = UPDATE_DELETE;
}

void mark_macro_selection() { MACRUN.pending[PENDING_SELECTION] = 1; }
// A count of 0 leaves nothing pending, as run_pending_actions tests for more than 0.
void mark_macro_grouping(std::int32_t count) { MACRUN.pending[PENDING_GROUPING] = count; }

// Arms the return before the prompt is shown. If the prompt leaves through the dispatcher the
// statement runs again; if it comes back normally, end_macro_prompt must be called, or the next
// run_macro would take the hand-off as still open.
void begin_macro_prompt() {
  repntm();
  arm_hand_off(RESUME_PROMPT);
}

void end_macro_prompt() {
  CMDSTA.link = MACRUN.saved_link;
  MACRUN.resume = RESUME_NONE;
}

// Stops the macro from outside the statement loop. The error is reported first, then status 1
// makes run_macro go straight to end_macro; the key passed is not used.
void macro_error_stop() {
  std::int32_t status = 0;
  MACRUN.error = MACRO_BAD_POINTER;
  report_macro_error(MACRUN.line);
  std::int32_t key = 0;
  status = 1;
  run_macro(key, status, 1);
}

// One call runs statements until one yields a key, waits, hands off or ends the macro, or until
// step mode pauses. All progress is kept in MACRUN and MACSTA, so the next call goes on from
// there.
void run_macro(std::int32_t& key, std::int32_t& status, std::int32_t) {
  if (status == 1 || MACSTA.state != 1) {
    end_macro(status);
    return;
  }
  show_macro_state(2);
  if (MACRUN.resume != RESUME_NONE) {
    const std::int32_t resume = MACRUN.resume;
    // Both are reset before finish_hand_off, which may arm another hand-off and must find the
    // caller's link in place.
    MACRUN.resume = RESUME_NONE;
    CMDSTA.link = MACRUN.saved_link;
    // If the statement has a further action pending, control leaves inside this call, and the line
    // advances only after the last one has come back.
    if (finish_hand_off(resume)) {
      MACRUN.key_pos = 0;
      advance_line();
    }
  }
  for (;;) {
    // Running past the last line is the normal end of a macro that has no "end" statement.
    if (MACRUN.line > MACRUN.line_count || MACRUN.line < 1) return end_macro(status);
    std::int64_t& budget = macro_host_statements.statement_budget;
    // A budget of 0 acts like a user break, a positive one counts down, and a negative one sets no
    // limit. With 2, two rounds of the loop go through and the third ends the macro.
    if (budget == 0) ICNTL.user_break = 1;
    if (budget > 0) --budget;
    if (ICNTL.user_break == 1) {
      // Cleared so that the same break does not also stop the next macro.
      ICNTL.user_break = 0;
      return end_macro(status);
    }
    MACRUN.error = MACRO_BAD_SYNTAX;
    // The pause comes before the line is read. Setting the mode back to 1 lets the next call run
    // this line, after which advance_line asks for a pause again.
    if (MACSTA.step_mode == 2) {
      MACSTA.prompt_busy = 1;
      MACSTA.step_mode = 1;
      MACSTA.key_pending = 0;
      return;
    }
    std::string statement;
    if (!read_statement(MACRUN.line, statement)) return stop_with_error(status);
    if (MACSTA.step_mode == 1) show_trace(statement);
    switch (dispatch(statement, true, key)) {
      case MacroStep::NEXT:
        // Comes before the advance: if an action hands off, the line still names this statement,
        // and the advance is made on return at the top of this function.
        run_pending_actions(1);
        advance_line();
        break;
      // The handler has already set MACRUN.line to its target, so no advance follows.
      case MacroStep::JUMP: break;
      case MacroStep::KEY: MACSTA.key = key; return;
      case MacroStep::NO_KEY: MACSTA.key_pending = 0; return;
      case MacroStep::END: return end_macro(status);
      case MacroStep::FAILED: return stop_with_error(status);
    }
  }
}
