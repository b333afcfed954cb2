// The Display Options menu of the system modals: the screen modes and their
// palettes, the menu font, the system operation colours with the palette
// editor, the colour names, and the layout of the prompt rows and banner.
//
// Sections: the palette and the boxes (no shared words); the menus; the
// layout.
#include "engine/modals/display_options.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/palette_editor.h"
#include "engine/modals/property_command.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/drawing_file.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/views/graphics_area.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"

namespace {

constexpr std::int32_t WHITE = 0xFFFFFF;
constexpr std::int32_t INIT = char_word("INIT");

}  // namespace

// ---- The palette and the boxes ----

void screen_mode_palette(std::span<std::int32_t, 27> c, std::span<std::int32_t, 16> map,
                         std::span<const std::int32_t, 128> block, bool reverse_video, bool system_colours) {
  if (block[37 - 1] == INIT) {
    for (int k = 8; k <= 15; ++k) c[static_cast<std::size_t>(k)] = block[static_cast<std::size_t>(29 - 1 + k - 8)];
    // The drawing's background is the darker of its first two colours, or
    // the lighter one in reverse video.
    if (reverse_video ? map[0] < map[1] : map[0] > map[1]) std::swap(map[0], map[1]);
    for (int k = 0; k < 8; ++k) {
      c[static_cast<std::size_t>(k)] = map[static_cast<std::size_t>(k)];
      c[static_cast<std::size_t>(16 + k)] = map[static_cast<std::size_t>(8 + k)];
    }
  }
  if (!reverse_video) {
    if (!system_colours) c[0] = 0;
    if (c[1] == 0) {
      c[1] = WHITE;
      c[8] = WHITE;
      c[9] = c[0];
      c[15] = WHITE;
    }
    if (!system_colours) {
      c[10] = c[13] = c[0];
      c[11] = c[12] = c[1];
    }
  } else {
    c[0] = WHITE;
    if (c[1] != 0) {
      c[9] = WHITE;
      c[1] = c[8] = c[15] = 0;
    }
    if (!system_colours) {
      c[10] = c[13] = WHITE;
      c[11] = c[12] = c[1];
    }
  }
}

BannerBoxes banner_boxes(std::int32_t height, std::int32_t w, std::int32_t h, std::int32_t e, std::int32_t display_type,
                         std::int32_t display_mode, bool banner, std::int32_t y0, std::int32_t x0,
                         std::int32_t graphics_left) {
  BannerBoxes b;
  const bool type18 = display_type == 18;
  const auto H = static_cast<float>(height), fw = static_cast<float>(w), fh = static_cast<float>(h);
  auto whole = [](float v) { return static_cast<std::int32_t>(v); };
  b.row_origin = type18 ? y0 - h - 2 : height + e + (e > 2 ? 1 : 0) - y0;
  b.row_height = h;
  b.row_end = display_mode == 9 ? graphics_left - 1 : x0 + 36 * w;
  float scale = fh;
  if (display_mode == 9) {
    const float box_base = 0.8f * 3.6f * fh + 11.0f;
    const float base = static_cast<float>(type18 ? whole(box_base) : whole(H - box_base));
    // Bands of three lines, each 3.5 lines below the one above.
    static constexpr float FROM[6] = {21.0f, 17.5f, 14.0f, 10.5f, 7.0f, 3.5f};
    for (int k = 0; k < 6; ++k) {
      const float far = FROM[k] * fh, near = (FROM[k] - 3.0f) * fh;
      if (type18) {
        b.box_rows[k][0] = whole(base + near + 1.0f);
        b.box_rows[k][1] = whole(base + far - 1.0f);
      } else {
        b.box_rows[k][0] = whole(base - far + 1.0f);
        b.box_rows[k][1] = whole(base - near - 1.0f);
      }
    }
    for (int k = 0; k < 3; ++k) {
      b.box_columns[k][0] = whole((0.5f + 12.0f * static_cast<float>(k)) * fw + 1.0f);
      b.box_columns[k][1] = whole((11.5f + 12.0f * static_cast<float>(k)) * fw - 1.0f);
    }
    b.box_width = b.box_columns[0][1] - b.box_columns[0][0];
    b.box_height = b.box_rows[0][1] - b.box_rows[0][0];
    scale = fh / 1.23f;
  }
  if (banner) {
    const float s = scale;
    b.indent = 2 * w - 3;
    if (type18) {
      b.banner_top = whole(3.6f * s + 8.0f);
      b.line_top[0] = whole(2.55f * s - 3.0f);
      b.line_top[1] = whole(0.85f * s - 3.0f);
      b.line_base[0] = b.line_top[0] + h;
      b.line_base[1] = b.line_top[1] + h;
      b.text_row = whole(1.9f * s - 4.0f);
      b.separator = whole(2.9f * s + 2.0f);
    } else {
      b.banner_top = whole(H - (3.6f * s + 8.0f));
      b.line_base[0] = whole(H - 2.55f * s + 4.0f);
      b.line_base[1] = whole(H - 0.85f * s + 4.0f);
      b.line_top[0] = b.line_base[0] - h;
      b.line_top[1] = b.line_base[1] - h;
      b.separator = whole(H - 2.9f * s);
      b.text_row = whole(H - 1.9f * s + 6.0f);
    }
  }
  return b;
}

namespace {

BannerBoxes kept_boxes;

// ---- The layout ----

// The prompt rows from the menu font, then the boxes.
void lay_out_prompt_rows() {
  const bool display = ICNTL.no_display != 1;
  const std::int32_t w = display ? char_width : 7, h = display ? line_height : 9;
  build_prompt_layout(w, h);
  const PromptLayout& l = prompt_layout();
  const std::int32_t descent = display ? text_descent : 4;
  kept_boxes = banner_boxes(VIEWST.window_height, w, h, descent, CMDSTA.screen_kind, CMDSTA.display_mode,
                            SYSMOD.status_line == 1 && display, l.top_y, l.q_x, VIEWST.screen_min[0]);
}

// The views fitted to the new graphics area and drawn again; the command
// goes on at `resume`.
[[noreturn]] void rescale_views(std::int32_t resume) {
  VIEWST.rotation[0] = 1.0f;
  VIEWST.rotation[1] = 0.0f;
  VIEWST.offset[0] = 0.0f;
  CMDSTA.view_zoomed = 0;
  delete_viewport_clip();
  std::int32_t mode = 0;
  resize_graphics_area(mode);
  repaint_views(resume);
  // repnt re-enters the command loop; it never comes back here.
  transfer_to_link(CMDSTA.link);
}

void rewrite_settings_words() {
  if (!work_file_is_open()) return;
  std::int32_t block[128] = {};
  if (read_work_file_blocks(0, 128, block) != 0) return;
  block[61 - 1] = CMDSTA.display_mode;
  block[65 - 1] = SYSMOD.menu_font;
  (void)write_work_file_blocks(0, 128, block);  // a failed write leaves the old block
}

std::array<std::int32_t, 128> settings_block() {
  std::array<std::int32_t, 128> block{};
  if (work_file_is_open() && read_work_file_blocks(0, 128, block.data()) != 0) block.fill(0);
  return block;
}

// ---- The menus ----

enum class Answer { CHOSEN, BACK, CANCEL };
struct MenuAnswer {
  Answer answer;
  std::int32_t item;
};
MenuAnswer ask(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title, OptionListRef options,
               std::int32_t count) {
  const std::int32_t item = ask_modal_menu(a, b, c, d, title, options);
  if (item == ANSWER_BACK) return {Answer::BACK, 0};
  if (item < 1 || item > count) return {Answer::CANCEL, 0};
  return {Answer::CHOSEN, item};
}

// A menu of the names given, without a menu file.
MenuAnswer ask_names(PromptRef title, const std::vector<std::string>& names) {
  static OptionList<800> list;
  std::string text;
  for (const std::string& n : names) text += n + "*";
  list = OptionList<800>(static_cast<std::int32_t>(names.size()), text);
  ig02(title, list);
  if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= static_cast<std::int32_t>(names.size()))
    return {Answer::CHOSEN, CMDSTA.reply};
  return {CMDSTA.key_status == 0 ? Answer::BACK : Answer::CANCEL, 0};
}

std::vector<std::string> colour_names_2_to_15() {
  std::vector<std::string> names;
  for (std::int32_t k = 2; k <= 15; ++k) names.emplace_back(colour_name(k));
  return names;
}

bool ask_save_for_all() {
  static Prompt36 title("Revised Color Definition");
  static OptionList<80> options(2, "Save With This Drawing Only*Save For All Your Drawings*");
  return ask_modal_menu(1, 1, 5, 1, title, options) == 2;
}

void show_not_active() { show_message({"This Menu Is Not Active When Using/", "CAD Vek On a Monochrome Display"}); }

// Colours 0-7 and 16-23 of the palette into the colour words of the
// colours new drawings take.
void keep_default_colour_words() {
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  DefaultColourSet& set = default_colour_set();
  std::copy_n(palette, 8, set.map_words);
  std::copy_n(palette + 16, 8, set.map_words + 8);
}

// Step 66: the 19 colour items, each edited with the palette editor.
Answer system_operation_colours() {
  static Prompt36 title("System Operation Colors");
  static OptionList<800> items(19,
                               "Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*"
                               "Sea Green*Background Color*Menu Box Color*Menu Box Highlight Color*Entity Highlight "
                               "Color*Menu Text Color*");
  load_menu_file(1, 1, 5, 0, title, items);
  for (;;) {
    CMDSTA.step = 66;
    std::vector<std::string> names = colour_names_2_to_15();
    const std::string_view all(items.text, sizeof items.text);
    std::size_t at = 0;
    for (int k = 1; k <= 19; ++k) {
      const std::size_t star = all.find('*', at);
      if (star == std::string_view::npos) break;
      std::string item(all.substr(at, star - at));
      item.erase(item.find_last_not_of(' ') + 1);
      if (k >= 15) names.push_back(item);
      at = star + 1;
    }
    const MenuAnswer a = ask_names(title, names);
    if (a.answer != Answer::CHOSEN) return a.answer;
    std::int32_t k = a.item;
    repntm();
    CMDSTA.key_status = 1;
    edit_palette(k);
    std::int32_t palette[ENGINE_COLOURS] = {};
    read_palette_colours(palette);
    std::copy_n(palette, 8, SYSMOD.palette_low);
    std::copy_n(palette + 16, 8, SYSMOD.palette_high);
    SYSMOD.drawing_modified = 1;
    if (CMDSTA.key_status != 0 && k <= 14) {
      CMDSTA.step = 74;
      if (ask_save_for_all()) keep_default_colour_words();
    }
  }
}

// Steps 71-73: a colour renamed, for this drawing or for all.
Answer modify_colour_names() {
  static Prompt36 title("Select Name To Modify");
  for (;;) {
    CMDSTA.step = 71;
    const MenuAnswer a = ask_names(title, colour_names_2_to_15());
    if (a.answer != Answer::CHOSEN) return a.answer;
    const std::int32_t name_number = a.item + 1;
    for (;;) {
      CMDSTA.step = 72;
      const TextAnswer typed = ask_text("Key In New Name", 16);
      if (typed.status == 0 || typed.text.empty()) break;
      const std::string name = typed.text.substr(0, 16);
      set_colour_name(name_number, name);
      SYSMOD.drawing_modified = 1;
      rebuild_colour_name_list();
      CMDSTA.step = 73;
      static Prompt36 scope("Revised Color Definition");
      static OptionList<80> options(2, "Save With This Drawing Only*Save For All Your Drawings*");
      const std::int32_t choice = ask_modal_menu(1, 1, 5, 1, scope, options);
      if (choice == ANSWER_BACK) continue;
      if (choice == 2) {
        char* slot = default_colour_set().names + (name_number - 1) * COLOUR_NAME_CHARS;
        std::fill(slot, slot + COLOUR_NAME_CHARS, ' ');
        std::copy(name.begin(), name.end(), slot);
      }
      break;
    }
  }
}

// The palette of the new screen mode, when its video or colours changed.
void rebuild_palette(bool reverse_video) {
  const bool display = ICNTL.no_display != 1;
  if (display && ICNTL.display_depth >= 4) {
    const std::array<std::int32_t, 128> block = settings_block();
    if (block[37 - 1] != INIT) init_palette_scheme(0);
    std::int32_t colours[ENGINE_COLOURS] = {};
    read_palette_colours(colours);
    std::int32_t map[16];
    for (std::int32_t w = 1; w <= 16; ++w) map[w - 1] = colour_map_word(w);
    screen_mode_palette(colours, map, block, reverse_video, ICNTL.system_colours == 1);
    for (std::int32_t w = 1; w <= 16; ++w) colour_map_word(w) = map[w - 1];
    if (ICNTL.display_depth > 1) load_palette_colours(colours);
  } else if (display && ICNTL.display_depth == 1) {
    init_palette_scheme(reverse_video ? 3 : 2);
  }
}

// Step 46: the menu font after a refreshed-menus mode; true when it
// changed.
bool ask_menu_font() {
  static Prompt36 title("Menu Font Size");
  static OptionList<80> options(2, "Standard Font*Enlarged Font*");
  std::int32_t item = 0;
  while (item < 1 || item > 2) {
    CMDSTA.step = 46;
    CMDSTA.display_mode = 9;
    item = ask_modal_menu(1, 1, 1, 1, title, options);
    CMDSTA.display_mode = 7;
  }
  if (item - 1 == SYSMOD.menu_font) return false;
  SYSMOD.menu_font = item - 1;
  if (SYSMOD.menu_font == 1)
    select_large_text_font();
  else
    select_small_text_font();
  rewrite_settings_words();
  return true;
}

// The screen modes (items 1-4) and the colour switch (item 6).
DisplayOptionsEnd change_screen_mode(std::int32_t item, std::int32_t old_mode) {
  const bool old_reverse = black_on_white_flag == 1;
  const std::int32_t old_colours = ICNTL.system_colours;
  bool reverse = old_reverse;
  if (item == 6) {
    ICNTL.system_colours = 1 - ICNTL.system_colours;
  } else {
    if (ICNTL.display_depth >= 4 && ICNTL.no_display != 1) {
      CMDSTA.step = 67;
      static Prompt36 title("System Menu Color");
      static OptionList<80> options(2, "Black And White*Color*");
      const MenuAnswer a = ask(1, 1, 1, 0, title, options, 2);
      if (a.answer == Answer::BACK) return run_display_options();
      if (a.answer == Answer::CANCEL) return DisplayOptionsEnd::SYSTEM_MODALS_MENU;
      ICNTL.system_colours = a.item - 1;
    } else {
      ICNTL.system_colours = 0;
    }
    reverse = item == 2 || item == 4;
  }
  const bool colours_changed = reverse != old_reverse || ICNTL.system_colours != old_colours;
  if (colours_changed) rebuild_palette(reverse);
  black_on_white_flag = reverse ? 1 : 0;
  if (ICNTL.no_display != 1) keep_default_colour_words();
  if (item == 1 || item == 2) CMDSTA.display_mode = 7;
  if (item == 3 || item == 4) {
    CMDSTA.display_mode = 9;
    CMDSTA.menu_display = 1;
    if (SYSMOD.menu_font == 1) {
      select_small_text_font();
      SYSMOD.menu_font = 0;
    }
  }
  if (item == 6) repaint_views(DISPLAY_OPTIONS_STEP);
  if (!colours_changed && CMDSTA.display_mode == old_mode && (item == 3 || item == 4))
    return DisplayOptionsEnd::SYSTEM_MODALS_MENU;
  rewrite_settings_words();
  if (item == 1 || item == 2) repntm();
  lay_out_prompt_rows();
  if (item == 1 || item == 2) {
    if (ask_menu_font()) lay_out_prompt_rows();
  }
  if ((old_mode == 7 && CMDSTA.display_mode == 0) || (old_mode == 0 && CMDSTA.display_mode == 7)) {
    return_to_top_menu(0);
    if ((CMDSTA.coord_echo & 3) != 0) coord();
    return DisplayOptionsEnd::SYSTEM_MODALS_MENU;
  }
  rescale_views(1);
}

}  // namespace

const BannerBoxes& current_banner_boxes() { return kept_boxes; }

DisplayOptionsEnd run_display_options() {
  static Prompt36 title("Display Options");
  static OptionList<400> options(8,
                                 "Full Screen - Refreshed Menus*Full Screen - Refreshed Menus - Rv*"
                                 "Full Scceen - Menu-Mouse Selection*Full Screen - Menu-Mouse Sel. - Rv*"
                                 "Modify System Operation Colors*System Operation Colors On/Off*"
                                 "Modify Color Names*Input/Output Colors*");
  constexpr std::int32_t HELP_DISPLAY_OPTIONS = 0x2108000;
  for (;;) {
    CMDSTA.step = DISPLAY_OPTIONS_STEP;
    const std::int32_t old_mode = CMDSTA.display_mode;
    ICNTL.help_context = HELP_DISPLAY_OPTIONS;
    const MenuAnswer a = ask(1, 1, 0, 0, title, options, 8);
    if (a.answer != Answer::CHOSEN) return DisplayOptionsEnd::SYSTEM_MODALS_MENU;
    const std::int32_t item = a.item;
    ICNTL.help_context = HELP_DISPLAY_OPTIONS + 1024 * item;
    if (ICNTL.dialog_mode == 1 && (item == 3 || item == 4 || item == 6)) {
      show_message({"This Mode Incompatible With The/", "Windows Interface."});
      continue;
    }
    if ((item >= 5 && item <= 7) && ICNTL.display_depth < 4) {
      show_not_active();
      continue;
    }
    Answer end = Answer::BACK;
    switch (item) {
      case 5: end = system_operation_colours(); break;
      case 7: end = modify_colour_names(); break;
      case 8: return DisplayOptionsEnd::COLOUR_MAP_FILE;
      default: return change_screen_mode(item, old_mode);
    }
    if (end == Answer::CANCEL) return DisplayOptionsEnd::SYSTEM_MODALS_MENU;
  }
}

void lay_out_modal_banner() {
  lay_out_prompt_rows();
  rescale_views(1);
}
