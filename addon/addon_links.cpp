// The add-on's link entries (222 format utilities, 223 seating plans, 224
// stickers) and its three menus: "USER APPLICATIONS" of the user-applications
// link, "Dwg Format & Zov Load Utilities" and "TITLE BLOCK MENU".
#include "addon/addon_links.h"

#include <array>
#include <string_view>

#include "addon/addon_state.h"
#include "addon/drawing_formats.h"
#include "addon/engine_bindings.h"
#include "addon/entity_tags.h"
#include "addon/mek_extract.h"
#include "addon/seating_plans.h"
#include "addon/stickers.h"
#include "addon/tab_data.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"

namespace {

constexpr std::string_view APPLICATION_UNDEFINED = "Application undefined at this time";

// A menu left without a choice: back to the user-applications link, whose
// item brings the add-on's top menu again.
[[noreturn]] void back_to_user_applications() { addon::leave_menu_to(LINK_USER_APPLICATIONS); }

// Item 6, "Refresh Title Block": the format drawn again over the extract
// read again.
void refresh_title_block() {
  delete_tagged_entities(TAG_FORMAT);
  clear_mek_fields();
  read_mek_extract_file();
  load_drawing_format();
  fit_views_after_import();
}

void show_format_utilities_menu() {
  switch (CMDSTA.step) {
    case 1: break;
    case 4: show_format_size_menu(); return;
    case 5: soak_all_entities(); return;
    case 6: show_tab_data_listing(); return;
    default: return;
  }
  static constexpr std::array<std::string_view, 7> LABELS = {"Save as Zov Drawing Format File",
                                                             "Load a Zov Drawing Format File",
                                                             "Set Zov Drawing Size",
                                                             "Soak All Entities",
                                                             "Display Tab Data",
                                                             "Refresh Title Block",
                                                             "Set EC Modal to Normal"};
  addon::show_menu("Dwg Format & Zov Load Utilities", LABELS);
  if (CMDSTA.key_status >= 0) back_to_user_applications();
  switch (CMDSTA.reply) {
    case 3: show_format_size_menu(); break;
    case 4: soak_all_entities(); break;
    case 5: show_tab_data();
    case 6: refresh_title_block(); break;
    case 7: set_entity_tag(TAG_ORDINARY); break;
    default: break;  // items 1 and 2: saving and loading are the exit hook's and the size menu's
  }
}

void show_sticker_menu() {
  static constexpr std::array<std::string_view, 2> LABELS = {"Insert/Delete Mek Sticker", "Move Mek sticker"};
  addon::show_menu("TITLE BLOCK MENU", LABELS);
  if (CMDSTA.key_status >= 0) back_to_user_applications();
  // The seating-plan format carries no sticker.
  if (addon_state.format_size != FORMAT_SEATING_PLAN) {
    if (CMDSTA.reply == 1) choose_sticker();
    if (CMDSTA.reply == 2) move_sticker();
    CMDSTA.step = 1;
  }
  call_repnt();
}

// A link of the top menu, entered at its first step.
[[noreturn]] void enter_addon_link(std::int32_t link) {
  CMDSTA.step = 1;
  transfer_to_link(link);
}

// A menu link of the add-on: halted at, named in CMDSTA.link and its menu
// run; then back to the operations menu, at its first step when
// `first_step`.
[[noreturn]] void run_menu_link(std::int32_t link, void (*menu)(), bool first_step) {
  halt(std::int32_t{link});
  CMDSTA.link = link;
  menu();
  if (first_step) CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

}  // namespace

void addon_link_format_utilities() { run_menu_link(LINK_FORMAT_UTILITIES, show_format_utilities_menu, true); }

// The seating plan menu leaves its own step behind.
void addon_link_seating_plan_menu() { run_menu_link(LINK_SEATING_PLAN_MENU, show_seating_plan_menu, false); }

void addon_link_sticker_menu() { run_menu_link(LINK_STICKER_MENU, show_sticker_menu, true); }

void show_addon_utilities_menu() {
  static constexpr std::array<std::string_view, 4> LABELS = {"Zov Utilities", "Seating Plan Menu", "Set Sticker",
                                                             "Set Modals to Seating Plan"};
  for (;;) {
    addon::show_menu("USER APPLICATIONS", LABELS);
    if (CMDSTA.key_status >= 0) return;
    switch (CMDSTA.reply) {
      case 1: enter_addon_link(LINK_FORMAT_UTILITIES);
      case 2: enter_addon_link(LINK_SEATING_PLAN_MENU);
      case 3: enter_addon_link(LINK_STICKER_MENU);
      case 4: set_seating_plan_modals(); break;
      default: addon::show_message(APPLICATION_UNDEFINED); break;
    }
  }
}
