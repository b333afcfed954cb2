// Stand-in until the drawing-management front end and the operations menu
// are built: without a display, link 0 lays out the prompt area in console
// character cells, has menus list their options and goes straight on to the
// operations menu without opening a drawing; with a display it returns, which
// ends the run, as there is no main window to ask in yet. The operations menu
// asks the main menu and offers it again after every answer, except
// "Save/Quit/New Drawing", which ends the run without saving (no drawing is
// open to save). The help viewer shows the help topic through the window
// layer and returns. The other commands record their call and go back to
// the operations menu.
#include "engine/files/drawing_management.h"

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/modals/system_modal_setup.h"
#include "engine/views/block_viewst.h"
#include "engine/window/window_services.h"

namespace {
constexpr std::int32_t MAIN_MENU_QUIT_ITEM = 4;  // "Save/Quit/New Drawing"
constexpr std::int32_t CONSOLE_WINDOW_HEIGHT = 600;
}

void run_drawing_management() {
  if (ICNTL.no_display != 1) return;
  if (VIEWST.window_height <= 0) VIEWST.window_height = CONSOLE_WINDOW_HEIGHT;
  set_up_system_modals(7, 9);
  CMDSTA.menu_list_mode = 1;  // menus list their options
  unbuilt_worker("run_drawing_management");
}

void run_drawing_file_menu() {
  static Prompt36 title("CAD Vek Main Menu");
  static OptionList<640> options(
      18,
      "System Modals*Blank/Unblank*Delete*Save/Quit/New Drawing*Entity Characteristics*"
      "Drawing/Pattern Management*Plot/Input/Output*Zoom/Depth/View Control*Point*Line/Chamfer*"
      "Arc/Circle/Fillet*Other Curves*Entity Manipulation*Data Verification*Extended Geometry*"
      "Drafting*Geometric Analysis*Additional Applications*");
  load_menu_file(0, 0, 0, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == MAIN_MENU_QUIT_ITEM) transfer_to_link(LINK_END);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void reset_drawing_menu() { unbuilt_worker("reset_drawing_menu"); }
void set_region_select_modals() { unbuilt_worker("set_region_select_modals"); }
void save_drawing_command() { unbuilt_worker("save_drawing_command"); }
void run_patterns_command() { unbuilt_worker("run_patterns_command"); }
void define_pattern_command() { unbuilt_worker("define_pattern_command"); }
void ask_pattern_to_retrieve() { unbuilt_worker("ask_pattern_to_retrieve"); }
void read_pattern_file() { unbuilt_worker("read_pattern_file"); }
void place_pattern_entities() { unbuilt_worker("place_pattern_entities"); }
void show_pattern_library() { unbuilt_worker("show_pattern_library"); }
std::int32_t locate_pattern_file() { unbuilt_worker("locate_pattern_file"); }
void store_pattern_command() { unbuilt_worker("store_pattern_command"); }
std::int32_t forward_menu_page_choice() { unbuilt_worker("forward_menu_page_choice"); }
// The help viewer returns to its caller (the input wait goes on waiting).
void launch_help_viewer() { show_help_topic(ICNTL.help_context); }
