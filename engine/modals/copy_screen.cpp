// The Output menu's items of link 138: "Copy Screen", which saves the
// graphics area as a bitmap file, and the hand-over of every other item to
// the command that does its work. A step machine on CMDSTA.step.
//
// Sections: the hand-over; the file name; the copy; the step machine.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "engine/window/view_bitmaps.h"

namespace {

enum Step : std::int32_t {
  STEP_DISPATCH = 1,
  STEP_COPY = 2,
  STEP_NAME = 3,
  STEP_CONTENT = 4,
  STEP_IGES = 5,
  STEP_READ_PLOT = 6,
  STEP_DONE = 7,
  STEP_PICKED = 8,
  STEP_EXISTS = 9,
  STEP_READ_STL = 10,
  ROAD_NAME_AFTER_LIST = 99,  // the name again, a pick in the listing coming back at step 8
  ROAD_END = 100,
};

// The Output menu's sub-items on link 138.
enum SubItem : std::int32_t {
  ITEM_COPY_SCREEN = 1,
  ITEM_BULK_OUTPUT = 2,
  ITEM_BULK_INPUT = 3,
  ITEM_READ_GERBER = 4,
  ITEM_READ_HPGL = 5,
  ITEM_READ_PLOT = 6,
  ITEM_IGES = 7,
  ITEM_INTERLEAF = 8,
  ITEM_DXF = 9,
  ITEM_FRAMEMAKER = 10,
  ITEM_POINT_LINE = 11,
  ITEM_PATRAN = 12,
  ITEM_READ_STL = 16,
};

// The links the items hand over to.
constexpr std::int32_t LINK_BULK_DATA = 199;
constexpr std::int32_t LINK_PLOT_FILE_READERS = 114;
constexpr std::int32_t LINK_INTERLEAF = 51;
constexpr std::int32_t LINK_DXF = 112;
constexpr std::int32_t LINK_MIF = 118;
constexpr std::int32_t LINK_POINT_LINE = 88;
constexpr std::int32_t LINK_PATRAN = 43;

constexpr std::int32_t SCREEN_IMAGE_LIST = 29;  // SYSMOD.list_kind while the listing can be picked from
constexpr std::int32_t LIST_SCREEN_IMAGES = 11;
constexpr std::int32_t NAME_MOST_TYPED = 97;

// The file being written; it lives across the re-entry from the listing.
std::string bitmap_name;

void clear_message() { ig08(CLEAR_MESSAGE_LINE); }

[[noreturn]] void hand_over(std::int32_t sub_item, std::int32_t link) {
  CMDSTA.sub_item = sub_item;
  transfer_to_link(link);
}

[[noreturn]] void hand_over_with_step(std::int32_t link) {
  CMDSTA.step = 1;
  transfer_to_link(link);
}

// ---- The hand-over ----

std::int32_t dispatch() {
  CMDSTA.drafting_kind = 1;  // the readers start from their beginning
  std::int32_t item = CMDSTA.sub_item;
  if (item < ITEM_COPY_SCREEN || item > ITEM_READ_STL) item = ITEM_COPY_SCREEN;
  switch (item) {
    case ITEM_BULK_OUTPUT: hand_over(2, LINK_BULK_DATA);
    case ITEM_BULK_INPUT: hand_over(1, LINK_BULK_DATA);
    case ITEM_READ_GERBER: hand_over(8, LINK_PLOT_FILE_READERS);
    case ITEM_READ_HPGL: hand_over(9, LINK_PLOT_FILE_READERS);
    case ITEM_READ_PLOT: return STEP_READ_PLOT;
    case ITEM_IGES: return STEP_IGES;
    case ITEM_INTERLEAF: hand_over_with_step(LINK_INTERLEAF);
    case ITEM_DXF: hand_over_with_step(LINK_DXF);
    case ITEM_FRAMEMAKER: hand_over_with_step(LINK_MIF);
    case ITEM_POINT_LINE: hand_over_with_step(LINK_POINT_LINE);
    case ITEM_PATRAN: hand_over_with_step(LINK_PATRAN);
    case ITEM_READ_STL: return STEP_READ_STL;
    default: return STEP_COPY;
  }
}

[[noreturn]] void iges_hand_over() {
  CMDSTA.reply = 8;
  CMDSTA.sub_item = 8;
  hand_over_with_step(LINK_SAVE_AS);
}

// ---- The file name ----

std::string drawing_name() {
  const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  const std::size_t end = name.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

// The typed or picked name with the bitmap extension; STEP_NAME again after
// a name that is too long.
std::int32_t take_name(std::string_view typed) {
  std::optional<std::string> name = output_file_name(typed, ".bmp");
  if (!name) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return STEP_NAME;
  }
  bitmap_name = std::move(*name);
  return STEP_EXISTS;
}

std::int32_t ask_name() {
  if (SYSMOD.list_kind == -SCREEN_IMAGE_LIST) SYSMOD.list_kind = SCREEN_IMAGE_LIST;
  if (ICNTL.file_choosers != 0) {
    std::string path = drawing_name() + ".bmp";
    if (!choose_bitmap_file(path) || path.empty()) return ROAD_END;
    bitmap_name = path;
    repntm();
    return STEP_CONTENT;  // the chooser asked about an existing file itself
  }
  Prompt36 name_record(drawing_name());
  ig01(MESSAGE_AREA, name_record);
  std::array<char, 256> buffer;
  buffer.fill(' ');
  Prompt36 question("Press ENTER Or Enter New File Name");
  ig05a(question, NAME_MOST_TYPED, buffer);
  clear_message();
  if (SYSMOD.list_kind == SCREEN_IMAGE_LIST) SYSMOD.list_kind = -SCREEN_IMAGE_LIST;
  // A file picked in the listing comes back at STEP_PICKED.
  const KeyedNameAnswer a = take_keyed_name(buffer, NAME_MOST_TYPED, STEP_PICKED, LIST_SCREEN_IMAGES);
  if (a.kind == NameKeyed::BACK) return ROAD_END;
  if (a.kind == NameKeyed::LISTING) return ROAD_NAME_AFTER_LIST;
  if (a.kind == NameKeyed::EMPTY) return take_name(drawing_name());
  return take_name(a.typed);
}

std::int32_t name_picked() {
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  restoreview();
  SYSMOD.list_kind = -SCREEN_IMAGE_LIST;
  return take_name(std::string_view(CONWRK.name_field, n));
}

std::int32_t existing_file() {
  if (check_file_access(bitmap_name, ACCESS_EXISTS) != 0) return STEP_CONTENT;
  return existing_file_may_be_overwritten() ? STEP_CONTENT : STEP_NAME;
}

// ---- The copy ----

std::int32_t ask_content() {
  static Prompt36 title("Screen Copy Content");
  static OptionList<80> options(2, "Graphics Only*Graphics With Menus*");
  ask_menu_with_file(7, 4, 0, 0, title, options);
  if (CMDSTA.key_status == 0) return STEP_NAME;
  if (CMDSTA.key_status > 0) return ROAD_END;
  const std::int32_t choice = CMDSTA.reply == 2 ? 2 : 1;
  if (choice == 1) {
    repntm();
    if ((CMDSTA.coord_display & 3) != 0) coord();
  }
  if (write_view_bitmap(choice, bitmap_name)) report_file_written("Bitmap", bitmap_name);
  return ROAD_END;
}

std::int32_t copy_start() {
  if (ICNTL.dialog_mode == 1) {
    if (write_chosen_view_bitmap()) report_file_written("Bitmap", chosen_file_path);
    return ROAD_END;
  }
  return STEP_NAME;
}

}  // namespace

// ---- The step machine ----

void run_copy_screen_command() {
  std::int32_t step = CMDSTA.step;
  if (step < STEP_DISPATCH || step > STEP_READ_STL) step = STEP_DISPATCH;
  for (;;) {
    if (step <= STEP_READ_STL) CMDSTA.step = step;
    switch (step) {
      case STEP_DISPATCH: step = dispatch(); break;
      case STEP_COPY: step = copy_start(); break;
      case STEP_NAME:
      case ROAD_NAME_AFTER_LIST: step = ask_name(); break;
      case STEP_PICKED: step = name_picked(); break;
      case STEP_EXISTS: step = existing_file(); break;
      case STEP_CONTENT: step = ask_content(); break;
      case STEP_IGES: iges_hand_over();
      case STEP_READ_PLOT:
        import_plot_file();
        clear_message();
        step = ROAD_END;
        break;
      case STEP_READ_STL:
        import_stl_file();
        clear_message();
        step = ROAD_END;
        break;
      default: CMDSTA.step = STEP_DISPATCH; return;
    }
  }
}
