// The drafting text editor (link 97, items 5 and 7): replace, delete or
// insert lines and strings of a stored drafting entity's text, or edit it
// whole in the "Edit Text" dialog; the entity keeps its id and is laid out
// again around its text origin.
//
// Sections: the text rules; the command's state; the edits; the step
// machine.
#include "engine/drafting/text_editor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/value_text.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/drafting_text_change.h"
#include "engine/modals/modal_menus.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/text_edit_dialog.h"

// ---- The text rules ----

namespace {

// Each separator takes one character of the stored text, so it counts towards the limits below
// just as a typed character does.
constexpr char LINE_SEPARATOR = 127;

}  // namespace

// The limit covers the whole text, separators included, and not one line. A type without editable
// text gives 0, which leaves no room for any character.
std::int32_t most_text_characters(std::int32_t type) {
  switch (type) {
    case TYPE_LABEL: return 2030;
    case TYPE_NOTE: return 2034;
    case TYPE_BALLOON: return 3;
    case TYPE_TOLERANCE_FRAME: return 12;
    case TYPE_LINEAR_DIMENSION:
    case TYPE_RADIUS_DIMENSION:
    case TYPE_DIAMETER_DIMENSION:
    case TYPE_ANGULAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 250;
    default: return 0;
  }
}

// Index, in the entity's integer words, of the word holding the character count; the packed
// characters start in the word after it. Callers use the result as an index without testing for
// -1, so the type must be one of those listed.
std::int32_t text_count_word(std::int32_t type, std::int32_t real_count) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 4;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL:
    case TYPE_BALLOON:
    case TYPE_TOLERANCE_FRAME: return 2;
    // Diameter dimensions come in two layouts, told apart only by their number of real words; this
    // is why the count of reals is passed in.
    case TYPE_DIAMETER_DIMENSION: return real_count == 15 ? 1 : 3;
    case TYPE_ANGULAR_DIMENSION: return 3;
    case TYPE_NOTE: return 1;
    default: return -1;
  }
}

// Empty lines are kept: "AB", two separators and "C" give "AB", "" and "C", and a separator at the
// end gives a last empty line. joined_lines therefore restores the text exactly.
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  // Without this an empty text would come out as one empty line, and the line counts taken from it
  // would be 1 instead of 0.
  if (text.empty()) return lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(LINE_SEPARATOR, at);
    lines.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return lines;
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) out += LINE_SEPARATOR;
    out += lines[k];
  }
  return out;
}

// Limits both ends to the last line and puts them in order. With 6 lines, 4 to 9 becomes 4 to 6,
// and 5 to 2 becomes 2 to 5; both set asked_again, so the user sees the corrected range before
// anything is deleted. Values below 1 are not raised here; edit_option refuses them first.
LineRange delete_range(std::int32_t from, std::int32_t to, std::int32_t lines) {
  LineRange r{std::min(from, lines), std::min(to, lines), false};
  r.asked_again = r.from != from || r.to != to;
  if (r.from > r.to) {
    std::swap(r.from, r.to);
    r.asked_again = true;
  }
  return r;
}

// Lines count from 1 and both ends are deleted: 2 to 3 of A, B, C, D erases from offset 1 up to
// offset 3 and leaves A and D.
std::string without_lines(std::string_view text, std::int32_t from, std::int32_t to) {
  std::vector<std::string> lines = text_lines(text);
  const auto n = static_cast<std::int32_t>(lines.size());
  // The upper bound is held at 1 or more because std::clamp needs its bounds in order, even for a
  // text with no lines.
  from = std::clamp(from, 1, std::max(n, 1));
  to = std::clamp(to, from, std::max(n, 1));
  if (n > 0) lines.erase(lines.begin() + (from - 1), lines.begin() + to);
  return joined_lines(lines);
}

// `after` 0 puts the new lines before the first one; a value past the end appends them. An empty
// text takes them as its whole content.
std::string with_lines_after(std::string_view text, std::int32_t after, const std::vector<std::string>& added) {
  std::vector<std::string> lines = text_lines(text);
  const auto at = static_cast<std::size_t>(std::clamp(after, 0, static_cast<std::int32_t>(lines.size())));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  return joined_lines(lines);
}

// A line number outside the text changes nothing.
std::string with_line(std::string_view text, std::int32_t line, std::string_view replacement) {
  std::vector<std::string> lines = text_lines(text);
  if (line >= 1 && static_cast<std::size_t>(line) <= lines.size())
    lines[static_cast<std::size_t>(line - 1)] = replacement;
  return joined_lines(lines);
}

// Works on the first match within the one line, so a search never spans a separator. In "BOLT M8",
// searching "BOLT" with " HEX" gives "BOLT HEX M8" when inserting and " HEX M8" when replacing. No
// result means an empty search, a line out of range or no match.
std::optional<std::string> with_string_in_line(std::string_view text, std::int32_t line, std::string_view search,
                                               std::string_view replacement, bool insert) {
  std::vector<std::string> lines = text_lines(text);
  if (search.empty() || line < 1 || static_cast<std::size_t>(line) > lines.size()) return std::nullopt;
  std::string& l = lines[static_cast<std::size_t>(line - 1)];
  const std::size_t at = l.find(search);
  if (at == std::string::npos) return std::nullopt;
  if (insert)
    l.insert(at + search.size(), replacement);
  else
    l.replace(at, search.size(), replacement);
  return joined_lines(lines);
}

// ---- The command's state ----

namespace {

// The step is kept in CMDSTA.step while control is in another link, and run_drafting_text_editor
// resumes from it. It must be set before any call that leaves the command.
enum Step : std::int32_t {
  STEP_START = 1,
  STEP_PICKED = 2,
  STEP_MENU = 3,
  STEP_DELETE_ENTITY = 7,
  STEP_STORED = 21,
};

constexpr std::int32_t FORM_LINE = 93, FORM_RANGE = 94;
// Count words of the three compartments. Each takes a count word and two words of characters, so
// the first fills words 7 to 9 and the next starts at 10.
constexpr std::int32_t DATUM_COMPARTMENTS[3] = {7, 10, 13};
constexpr std::int32_t COMPARTMENT_MOST = 8;
// Types 32-37 and 40-43 of the type-mask word of types 32-47.
constexpr std::int32_t EDITED_TYPES = 0x3F | 0xF00;

// State that must outlast the transfers to other links, since local variables do not survive
// between entries. It is reset only when the command starts.
struct EditorRun {
  std::int32_t id = 0;
  // Set by the first stored edit and not cleared by the next pick, so it tells whether the command
  // has stored anything since its start, not whether the entity in hand was changed.
  bool changed = false;
};
EditorRun run;

using Entity = LayoutEntity;

Entity read_entity(std::int32_t id) { return read_layout_entity(id); }

std::int32_t count_word_of(const Entity& e) {
  return text_count_word(e.type, static_cast<std::int32_t>(e.reals.size()));
}

// The text of the slot at count word k held in `most` characters of fixed
// words (a frame's text and its datum compartments).
std::string slot_text(const Entity& e, std::int32_t k, std::int32_t most) {
  std::string t = stored_text(e.ints, static_cast<std::size_t>(k));
  // Only `most` characters have words in a fixed slot; a larger stored count would bring in the
  // words that follow it.
  if (static_cast<std::int32_t>(t.size()) > most) t.resize(static_cast<std::size_t>(most));
  return t;
}

// Overwrites the slot in place and never changes the number of words. The count is written as
// given while the copy is cut to the slot, so callers must keep the text within `most`.
void put_slot(std::vector<std::int32_t>& ints, std::int32_t k, std::int32_t most, std::string_view text) {
  const auto words = static_cast<std::size_t>((most + 3) / 4);
  // The last character word is k + words, which must exist; otherwise the words stay as they are.
  if (static_cast<std::size_t>(k) + words >= ints.size()) return;
  ints[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(text.size());
  // Four blanks to a word, so a shorter text leaves none of the old characters behind.
  std::vector<std::int32_t> packed(words, 0x20202020);
  std::memcpy(packed.data(), text.data(), std::min(text.size(), words * 4));
  std::copy(packed.begin(), packed.end(), ints.begin() + k + 1);
}

// The entity's integer words with `text` as its text.
std::vector<std::int32_t> with_text(const Entity& e, std::string_view text) {
  const std::int32_t k = count_word_of(e);
  if (e.type == TYPE_TOLERANCE_FRAME) {
    // The frame's datum compartments are found at fixed indices, so its text is written into its
    // own words instead of resizing the list, which would shift them.
    std::vector<std::int32_t> ints = e.ints;
    put_slot(ints, k, most_text_characters(e.type), text);
    return ints;
  }
  return with_stored_text(e.ints, static_cast<std::size_t>(k), text);
}

[[noreturn]] void end_command() {
  ig08(CLEAR_MESSAGE_LINE);
  // The next start of the command reads this step, and neither way out below comes back to reset
  // it.
  CMDSTA.step = STEP_START;
  // A deleted text's erase took pixels from what it crossed.
  redraw_if_erased(LINK_OPERATIONS_MENU);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

[[noreturn]] void start_pick() {
  show_command_title("Text Editor");
  pick_only_types(2, EDITED_TYPES);
  // Set before the pick, whose answer is read on the next entry under this step.
  CMDSTA.step = STEP_PICKED;
  CMDSTA.option_word = 0;
  ig10(1, 1, 0, 1);
}

[[noreturn]] void deselect_and_restart() {
  eg07(run.id, 0);
  start_pick();
}

// ---- The edits ----

// The entity stored again with its new text under the same id (so that
// groups, properties and frames that name it still do) and laid out around
// its old text origin; the command shows its menu again for it.
[[noreturn]] void store_text(std::string_view text) {
  const Entity e = read_entity(run.id);
  // Built from the old words before anything is erased or stored; the reals are stored back
  // unchanged.
  const std::vector<std::int32_t> ints = with_text(e, text);
  // The old text off the screen first: the display pass that draws the new
  // one then draws the views whole, what the old one crossed included.
  erase_entity_image(run.id);
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  std::int32_t status = 0;
  eu11a(run.id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(e.reals.size()),
        e.reals.data(), status);
  // A note skips the layout pass; the other types are laid out again from their first two reals.
  if (e.type != TYPE_NOTE) {
    write_journal_record('R', run.id, 0);
    CONWRK.layout_entity = run.id;
    // Types 32 to 43 become modes 2 to 13.
    CONWRK.layout_mode = e.type - 30;
    CONWRK.text_step = 1;
    CONREAL.real_params[0] = e.reals.empty() ? 0.0f : e.reals[0];
    CONREAL.real_params[1] = e.reals.size() > 1 ? e.reals[1] : 0.0f;
    relayout_dimension_text(1);
  }
  run.changed = true;
  // The command comes back at this step, which opens the option menu for the same entity.
  CMDSTA.step = STEP_STORED;
  eg08(run.id);
}

// A tolerance frame's datum compartments store the change where the text
// was found.
[[noreturn]] void store_compartment(std::int32_t k, std::string_view text) {
  Entity e = read_entity(run.id);
  // Only this compartment's count and characters change, so the frame is stored without the layout
  // pass that store_text runs.
  put_slot(e.ints, k, COMPARTMENT_MOST, text);
  erase_entity_image(run.id);
  std::int32_t status = 0;
  eu11a(run.id, static_cast<std::int32_t>(e.ints.size()), e.ints.data(), static_cast<std::int32_t>(e.reals.size()),
        e.reals.data(), status);
  run.changed = true;
  CMDSTA.step = STEP_STORED;
  eg08(run.id);
}

// "Key In ..." with at most `most` characters; none for back, an empty
// text for done or nothing typed. `back` tells which.
std::optional<std::string> key_in(std::string_view question, std::int32_t most, bool& back) {
  Prompt36 q(question);
  std::vector<char> typed(static_cast<std::size_t>(std::max(most, 1)) + 4, ' ');
  ig05a(q, std::max(most, 0), std::span<char>(typed.data(), static_cast<std::size_t>(std::max(most, 1))));
  // Key status 0 is the back key. Callers that treat back and an empty entry alike test the result
  // only.
  back = CMDSTA.key_status == 0;
  if (back) return std::nullopt;
  // `most` must not be negative, because it is the upper bound of the clamp.
  return std::string(typed.data(), static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, most)));
}

// The line a line or string operation works on; 0 for back.
std::int32_t ask_line(const Entity& e, std::int32_t lines, bool zero_allowed) {
  const bool one_line_type = e.type <= TYPE_NOTE || e.type == TYPE_ORDINATE_DIMENSION;
  // These types are never asked for a line. For an insert the answer 1 means after the first line,
  // which with_lines_after lowers to 0 when the text is empty.
  if (e.type == TYPE_BALLOON || e.type == TYPE_RUNNING_DIMENSION || e.type == TYPE_TOLERANCE_FRAME) return 1;
  // An insert still asks on a single line, since 0 (before it) and 1 (after it) differ.
  if (!zero_allowed && one_line_type && lines <= 1) return 1;
  std::int32_t value = 1;
  for (;;) {
    const std::int32_t preset[1] = {value};
    std::int32_t out[1] = {value};
    // When 0 is a valid line, back has to be -1; callers test for below 0 or below 1 to match.
    if (ask_int_fields(FORM_LINE, 0, preset, out) == FormAnswer::BACK) return zero_allowed ? -1 : 0;
    const std::int32_t n = out[0];
    if (zero_allowed ? n < 0 : n < 1) {
      const Prompt36 m[] = {
          zero_allowed ? Prompt36("The Entry Of A Negative/") : Prompt36("The Entry Of A Non-Positive/"),
          Prompt36("Value Is Not Legal Here")};
      show_message_wait_key(m);
      continue;
    }
    if (n > lines) {
      // An entry past the end is not accepted silently: with 3 lines, 7 brings the form back
      // showing 3.
      value = lines;
      continue;
    }
    return n;
  }
}

void message(std::string_view text) {
  const Prompt36 m[] = {Prompt36(text)};
  show_message_wait_key(m);
}

// The option chosen in "Edit Option" for the entity in hand.
[[noreturn]] void edit_option(std::int32_t option) {
  // The entity is read afresh for each option. Paths that store do not return; every break reaches
  // the end, which shows the menu again with nothing changed.
  const Entity e = read_entity(run.id);
  const std::int32_t k = count_word_of(e);
  const std::int32_t most = most_text_characters(e.type);
  const std::string text = slot_text(e, k, most);
  const std::int32_t room = std::max(0, most - static_cast<std::int32_t>(text.size()));
  const std::vector<std::string> lines = text_lines(text);
  const auto count = static_cast<std::int32_t>(lines.size());
  bool back = false;
  switch (option) {
    case 1: {  // Replace Line
      const std::int32_t line = ask_line(e, count, false);
      if (line < 1) break;
      const std::int32_t length =
          line <= count ? static_cast<std::int32_t>(lines[static_cast<std::size_t>(line - 1)].size()) : 0;
      // The replaced line frees its own characters: a note with 2000 of 2034 used and a line of 30
      // allows 34 + 30 = 64.
      const auto typed = key_in("Key In New Text", room + length, back);
      if (!typed || typed->empty()) break;
      store_text(with_line(text, line, *typed));
    }
    case 2: {  // Delete Line(s)
      // The form opens on the whole text, so accepting it as it stands deletes every line.
      std::int32_t preset[2] = {1, std::max(count, 1)};
      for (;;) {
        std::int32_t out[2] = {};
        if (ask_int_fields(FORM_RANGE, 0, preset, out) == FormAnswer::BACK) break;
        const std::int32_t from = out[0], to = out[1];
        if (from <= 0 || to <= 0) {
          const Prompt36 m[] = {Prompt36("The Entry Of A Non-Positive/"), Prompt36("Value Is Not Legal Here")};
          show_message_wait_key(m);
          continue;
        }
        const LineRange r = delete_range(from, to, count);
        if (r.asked_again) {
          preset[0] = r.from, preset[1] = r.to;
          continue;
        }
        const std::string rest = without_lines(text, r.from, r.to);
        // The rest is also empty when the one line left is an empty one; the entity is then
        // deleted as well.
        if (!rest.empty()) store_text(rest);
        // No text is left: the entity goes.
        erase_image_then(run.id, STEP_DELETE_ENTITY);
      }
      break;
    }
    case 3: {  // Insert Line(s)
      const std::int32_t after = ask_line(e, count, true);
      if (after < 0) break;
      std::vector<std::string> added;
      // One character is set aside for the separator joining the first new line to existing text.
      // Each line typed then costs its length plus 1 for the next separator.
      std::int32_t left = room - (count > 0 ? 1 : 0);
      while (left > 0) {
        const auto typed = key_in("Key In New Text", left, back);
        // Back or an empty entry ends the typing, but the lines already typed are still inserted.
        if (!typed || typed->empty()) break;
        added.push_back(*typed);
        left -= static_cast<std::int32_t>(typed->size()) + 1;
      }
      if (added.empty()) break;
      store_text(with_lines_after(text, after, added));
    }
    case 4:
    case 5:
    case 6: {  // Replace, Delete, Insert String
      const std::int32_t line = ask_line(e, count, false);
      if (line < 1) break;
      static constexpr std::array<std::string_view, 3> SEARCH = {"Key In Text To Be Replaced",
                                                                 "Key In Text To Be Deleted", "Key In Preceeding Text"};
      for (;;) {
        const auto search = key_in(SEARCH[static_cast<std::size_t>(option - 4)], std::max(most, 1), back);
        if (!search || search->empty()) break;
        // Where the text is: the line, or a frame's datum compartments.
        std::int32_t slot = -1;
        std::string slot_value = text;
        std::int32_t slot_line = line, slot_room = room;
        // Used only as a search here; the changed text is discarded. The frame's own text is tried
        // first, its compartments only when that has no match.
        if (!with_string_in_line(text, line, *search, "", false)) {
          if (e.type == TYPE_TOLERANCE_FRAME && e.subtype == 2) {
            for (const std::int32_t c : DATUM_COMPARTMENTS) {
              const std::string t = slot_text(e, c, COMPARTMENT_MOST);
              if (t.find(*search) != std::string::npos) {
                slot = c, slot_value = t, slot_line = 1;
                // A compartment has its own limit: with 3 characters in it, 5 more fit, whatever
                // room the frame's text has.
                slot_room = COMPARTMENT_MOST - static_cast<std::int32_t>(t.size());
                break;
              }
            }
          }
          if (slot < 0) {
            message("No Matching String");
            continue;
          }
        }
        std::string replacement;
        if (option != 5) {
          // Nothing can be inserted into a full text.
          if (option == 6 && slot_room == 0) {
            static Prompt36 q("Max Text Count Exceeded--Continue?");
            ig04(q);
            if (CMDSTA.reply != 1) break;
          }
          // Replacing frees the characters searched for, so a full compartment of 8 still allows 3
          // new ones in place of 3 found.
          const std::int32_t allowed = option == 4 ? slot_room + static_cast<std::int32_t>(search->size()) : slot_room;
          const auto typed = key_in(option == 4 ? "Key In New Text" : "Key In Text To Insert", allowed, back);
          // Back returns to the search question. An empty entry goes on, so replacing with nothing
          // deletes the match.
          if (!typed) continue;
          replacement = *typed;
        }
        const auto changed = with_string_in_line(slot_value, slot_line, *search, replacement, option == 6);
        if (!changed) break;
        // Does not return. It must come before store_text, which would otherwise write the
        // compartment's text over the frame's main text.
        if (slot >= 0) store_compartment(slot, *changed);
        store_text(*changed);
      }
      break;
    }
    default: break;
  }
  // Re-enters this same command at its menu step, with the picked entity still in `run`.
  CMDSTA.step = STEP_MENU;
  transfer_to_link(CMDSTA.link);
}

// ---- The step machine ----

[[noreturn]] void option_menu() {
  static Prompt36 title("Edit Option");
  static OptionList<200> options(
      6, "Replace Line*Delete Line(s)*Insert Line(s)*Replace String*Delete String*Insert String*");
  ask_menu_with_file(16, 13, 0, 0, title, options);
  if (CMDSTA.key_status == 0) deselect_and_restart();
  if (CMDSTA.key_status > 0) {
    // The done key ends the command only if nothing has been stored since it started; otherwise it
    // goes back to picking.
    if (!run.changed) end_command();
    deselect_and_restart();
  }
  edit_option(std::clamp(CMDSTA.reply, 1, 6));
}

}  // namespace

void run_drafting_text_editor() {
  ICNTL.help_context = CMDSTA.sub_item == 7 ? HELP_TEXT_LINE_EDITOR : HELP_TEXT_EDITOR;
  switch (CMDSTA.step) {
    case STEP_PICKED: {
      // Only a negative key status is a pick; back and done both end the command.
      if (CMDSTA.key_status >= 0) end_command();
      run.id = CMDSTA.reply;
      if (!is_live_entity(run.id)) start_pick();
      if (CMDSTA.sub_item == 5 || ICNTL.dialog_mode == 1) {
        const Entity e = read_entity(run.id);
        std::string text = slot_text(e, count_word_of(e), most_text_characters(e.type));
        // A negative result leaves the entity as stored; otherwise `text` holds the edited text,
        // cut below to what the type can take.
        if (run_edit_text_dialog(text) < 0) deselect_and_restart();
        if (static_cast<std::int32_t>(text.size()) > most_text_characters(e.type))
          text.resize(static_cast<std::size_t>(most_text_characters(e.type)));
        store_text(text);
      }
      option_menu();
    }
    case STEP_MENU:
    case STEP_STORED: option_menu();
    case STEP_DELETE_ENTITY:
      SYSMOD.highlight_mode = 0;
      CMDSTA.list_redraw = 0;
      // Deleted only now, after the erase pass, which needed the entity to take its image off the
      // screen.
      eu15(run.id);
      end_command();
    default: break;
  }
  // Reached only on a fresh start, as the steps above all leave the command without returning.
  run = EditorRun{};
  start_pick();
}
