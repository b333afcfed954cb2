// The macro statements that work on the drawing and with the user, and the
// interpreter's services they end through: the pending display actions and
// the hand-off of a prompt.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// How a statement ended.
enum class MacroStep {
  NEXT,  // complete: its pending actions run, then the next line
  KEY,  // a key for the input reader; the statement moved the line itself
  NO_KEY,  // back to the input reader without a key; the line moved itself
  JUMP,  // MACRUN.line was set: go on there
  END,  // "end": the macro ends
  FAILED,  // MACRUN.error says why; reported, then the macro ends
};

// A statement's handler: `args` is the text after its keyword; a key goes
// to `key`.
using MacroHandler = MacroStep (*)(std::string_view args, std::int32_t& key);

// ---- Statements of the drawing and the user (macro_statements.cpp) ----
MacroStep macro_addpoint(std::string_view args, std::int32_t& key);
MacroStep macro_pointset(std::string_view args, std::int32_t& key);
MacroStep macro_point(std::string_view args, std::int32_t& key);
MacroStep macro_line(std::string_view args, std::int32_t& key);
MacroStep macro_arc(std::string_view args, std::int32_t& key);
MacroStep macro_note(std::string_view args, std::int32_t& key);
MacroStep macro_property(std::string_view args, std::int32_t& key);
MacroStep macro_getproperty(std::string_view args, std::int32_t& key);
MacroStep macro_inqproperty(std::string_view args, std::int32_t& key);
MacroStep macro_dimension(std::string_view args, std::int32_t& key);
MacroStep macro_group(std::string_view args, std::int32_t& key);
MacroStep macro_open(std::string_view args, std::int32_t& key);
MacroStep macro_close(std::string_view args, std::int32_t& key);
MacroStep macro_read(std::string_view args, std::int32_t& key);
MacroStep macro_write(std::string_view args, std::int32_t& key);
MacroStep macro_print(std::string_view args, std::int32_t& key);
MacroStep macro_setpen(std::string_view args, std::int32_t& key);
MacroStep macro_getpen(std::string_view args, std::int32_t& key);
MacroStep macro_setlevel(std::string_view args, std::int32_t& key);
MacroStep macro_getlevel(std::string_view args, std::int32_t& key);
MacroStep macro_setcolor(std::string_view args, std::int32_t& key);
MacroStep macro_getcolor(std::string_view args, std::int32_t& key);
MacroStep macro_setfont(std::string_view args, std::int32_t& key);
MacroStep macro_getfont(std::string_view args, std::int32_t& key);
MacroStep macro_setweight(std::string_view args, std::int32_t& key);
MacroStep macro_getweight(std::string_view args, std::int32_t& key);
MacroStep macro_setdepth(std::string_view args, std::int32_t& key);
MacroStep macro_getdepth(std::string_view args, std::int32_t& key);
MacroStep macro_getpartname(std::string_view args, std::int32_t& key);
MacroStep macro_offset(std::string_view args, std::int32_t& key);
MacroStep macro_distance(std::string_view args, std::int32_t& key);
MacroStep macro_delete(std::string_view args, std::int32_t& key);
MacroStep macro_modify(std::string_view args, std::int32_t& key);
MacroStep macro_perpend(std::string_view args, std::int32_t& key);
MacroStep macro_intersect(std::string_view args, std::int32_t& key);
MacroStep macro_getarc(std::string_view args, std::int32_t& key);
MacroStep macro_getpoint(std::string_view args, std::int32_t& key);
MacroStep macro_getline(std::string_view args, std::int32_t& key);
MacroStep macro_map(std::string_view args, std::int32_t& key);
MacroStep macro_select(std::string_view args, std::int32_t& key);
MacroStep macro_position(std::string_view args, std::int32_t& key);
MacroStep macro_userinput(std::string_view args, std::int32_t& key);
MacroStep macro_usermenus(std::string_view args, std::int32_t& key);
MacroStep macro_message(std::string_view args, std::int32_t& key);
MacroStep macro_question(std::string_view args, std::int32_t& key);
MacroStep macro_textinput(std::string_view args, std::int32_t& key);
MacroStep macro_system(std::string_view args, std::int32_t& key);

// Closes the macro's data file (unit 67).
void close_macro_data_file();

// ---- The interpreter's services (macro_run.cpp) ----
// The entity just made: MACRUN.entity_id, the armed set binding, the
// redisplay pending.
void note_macro_entity(std::int32_t id);
// Pending actions on entity `id`: its header as ENTHDR now holds it, new
// data, its deletion, a redisplay.
void mark_macro_header_update(std::int32_t id);
void mark_macro_data_update(std::int32_t id, std::vector<std::int32_t> ints, std::vector<float> reals);
void mark_macro_deletion(std::int32_t id);
// A pick by the user, and a group of the first `count` ids of CONWRK.
void mark_macro_selection();
void mark_macro_grouping(std::int32_t count);
// Around a prompt of an interaction statement: CMDSTA.link is 198 while it
// asks, and a prompt that leaves through the dispatcher asks again.
void begin_macro_prompt();
void end_macro_prompt();
