// The design element library command (link 87): its library state and the
// definitions that own its ranges, the dispatcher and main menu, Delete
// Last, the library's messages and the prompt wrappers every library
// routine asks through.
//
// The library keeps its whole state in CMDSTA.drafting_kind (the library
// state). Every input link and every display pass comes back through link
// 87, whose dispatcher hands the state to the routine that owns it: a part
// definition (library/definitions/library_definitions.h), Delete Last, the
// Modals menu or one of its items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/prompt/prompt_record.h"
#include "library/library_links.h"

// ---- The library state ----------------------------------------------------

// The states that are not a definition's.
inline constexpr std::int32_t STATE_MAIN_MENU = 1;  // the main menu; also the first entry
inline constexpr std::int32_t STATE_DELETE_LAST = 120;  // Delete Last's first entry
inline constexpr std::int32_t STATE_DELETE_BATCH = 121;  // Delete Last: the next batch of the erase
inline constexpr std::int32_t STATE_MODALS_MENU = 122;  // the Modals menu (123 too)
inline constexpr std::int32_t STATE_FIRST_MODAL_ITEM = 234;  // the modal items 234-246 and 248

// One range of library states, ends included.
struct StateRange {
  std::int32_t first = 0;
  std::int32_t last = -1;
};

// A part definition as the dispatcher knows it: its main-menu item (1-13),
// the state ranges it owns (a low range for its kind menu and drawing
// steps, a high range for its values steps, some a third) and its entry.
// The entry is called with the library state left at STATE_MAIN_MENU when
// its main-menu item is chosen (it starts at its kind menu) and with one of
// its own states when link 87 is entered again; it returns when its kind
// menu is left, and the main menu is shown again.
struct LibraryDefinition {
  const char* name;
  std::int32_t menu_item;
  std::array<StateRange, 3> ranges;
  void (*entry)();
};

// The thirteen definitions in main-menu order (library_definitions.cpp).
std::span<const LibraryDefinition> library_definitions();
// The definitions the dispatcher uses: library_definitions(), or the rows a
// test put in their place (an empty span gives the built ones back).
std::span<const LibraryDefinition> dispatched_definitions();
void use_library_definitions(std::span<const LibraryDefinition> rows);

// What a library state resumes.
enum class LibraryResume {
  FIRST_ENTRY,  // initialise, then the main menu
  DEFINITION,  // the definition of the index returned with it
  DELETE_LAST,  // Delete Last from its start
  DELETE_BATCH,  // Delete Last at its next erase batch
  MODALS_MENU,  // the Modals menu
  MODAL_ITEM,  // the modal item of the state
};
struct ResumePoint {
  LibraryResume what = LibraryResume::FIRST_ENTRY;
  std::size_t definition = 0;  // index into `definitions` for DEFINITION
};
// The owner of `state` among `definitions` and the library's own states.
// Touches no shared words.
ResumePoint library_resume_point(std::int32_t state, std::span<const LibraryDefinition> definitions);

// ---- The command ----------------------------------------------------------

// show_design_library_menu, the dispatcher and main menu: resumes the owner
// of the library state, then asks the main menu until it is left. Returns
// when the user leaves the library; a definition waiting for input leaves
// through clink instead and is resumed here.
// Reads and writes CMDSTA.drafting_kind, DELCOM, the library modals (SYSMOD),
// the current attribute words, ICNTL.help_context, IBCOM, display_id_list.
void show_design_library_menu();

// Forgets what the library keeps for the run: the remembered answers take
// their defaults again at the next first entry, and the placement's private
// words start afresh.
void reset_library_memory();

// ---- Messages and prompt wrappers -----------------------------------------

// The library message n (1-7) as its 40-character records, each ending in
// "/" when the next continues it; empty for any other n. Touches no shared
// words.
std::span<const std::string_view> library_message_records(std::int32_t n);

// show_library_message: message n shown and a key waited for; any other n
// shows nothing.
void show_library_message(std::int32_t n);

// A part's size, length and angle keyed in form `form`, its integer field
// (the view, where the form has one) in `ints`: the form starts from the
// remembered slots, and an answer goes into the slots and DELCOM.size,
// length and angle. The reals answered, or nullopt when the user backed out
// (nothing taken).
std::optional<std::array<float, 3>> key_in_part_values(std::int32_t form, std::int32_t* ints);

// The prompt wrappers: each passes its arguments on unchanged.
void del_prompt(PromptRef record, std::int32_t area);  // ig01
void del_menu(PromptRef title, OptionListRef options);  // ig02
void del_clear_area(std::int32_t area);  // ig08
void del_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in, std::int32_t* ints_out,
              float* reals_out);  // ig03
void del_message(std::span<const Prompt36> chain);  // show_message_wait_key
void del_yes_no(PromptRef question);  // ig04
void del_text(PromptRef prompt, std::int32_t maximum, std::span<char> text);  // ig05a
void del_wait_key(PromptRef prompt);  // wait_key_with_prompt_c

// A library menu: its help topic written, its menu file loaded under key
// (18, 2, c, d), then asked through del_menu. The title and options must be
// static buffers (a menu file replaces them once per run).
void ask_library_menu(std::int32_t help, std::int32_t c, std::int32_t d, Prompt36& title, OptionListRef options);

// Leaves for the attribute editor (link 144 at step 23, sub-item 2), as the
// library's menus do in dialog mode when they are answered with key status
// 1. Never returns.
[[noreturn]] void go_to_attribute_editor();

// Help topics of the library's menus.
inline constexpr std::int32_t HELP_LIBRARY_MAIN = 0x3210000;
inline constexpr std::int32_t HELP_LIBRARY_DELETE_LAST = 0x3213800;
inline constexpr std::int32_t HELP_LIBRARY_MODALS = 0x3213C00;
