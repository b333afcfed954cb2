// The zoom control command: recentre, zoom by factors or a keyed scale, zoom
// to a box, fit to the extents, go back to the last zoom, and named zoom
// windows; the mouse wheel and the middle-button pan come in here too.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "engine/views/zoom_windows.h"
#include "engine/window/palette.h"
#include "engine/window/text_fonts.h"
#include "engine/window/view_dialogs.h"
#include "engine/window/window_services.h"

void keep_zoom_windows_with_drawing() {
  SYSMOD.drawing_modified = 1;
  // The retrieve clears the words from the weights mark on while the mark
  // is missing; a drawing with windows holds them there.
  if (std::memcmp(SYSMOD.weights_mark, "INIT", 4) != 0) std::memcpy(SYSMOD.weights_mark, "INIT", 4);
}

void delete_zoom_window(std::int32_t n) {
  const std::int32_t count = std::clamp(SYSMOD.zoom_window_table.count, 0, MAX_ZOOM_WINDOWS);
  if (n < 1 || n > count) return;
  for (std::int32_t k = n; k < count; ++k)
    SYSMOD.zoom_window_table.windows[k - 1] = SYSMOD.zoom_window_table.windows[k];
  SYSMOD.zoom_window_table.windows[count - 1] = ZoomWindow{};
  SYSMOD.zoom_window_table.count = count - 1;
}

namespace {

enum Step : std::int32_t {
  MENU = 1,
  MENU_SHOWN = 2,
  CENTRE = 3,
  SCALE = 4,
  CORNER_1 = 5,
  CORNER_2 = 6,
  EXTENTS = 7,
  END = 8,
  RESCALE = 10,
  EXTENTS_RUNNING = 12,
  WINDOW_LIST = 14,
  WINDOW_NAME = 15,
  WINDOW_CORNER_1 = 16,
  WINDOW_CORNER_2 = 17,
  WINDOW_DELETE = 18,
  WINDOW_ZOOM = 19,
  WHEEL_FORWARD = 20,
  WHEEL_BACK = 21,
  MIDDLE_BUTTON = 22,
};

enum Item : std::int32_t {
  ORIGINAL_SCALE = 1,
  NEW_CENTRE = 2,
  CENTRE_DOUBLE = 3,
  CENTRE_HALF = 4,
  CENTRE_KEY_IN = 5,
  DOUBLE_SCALE = 6,
  HALF_SCALE = 7,
  KEY_IN_SCALE = 8,
  DIAGONAL = 9,
  KEY_IN_MAX_MIN = 10,
  AUTO_MAX_MIN = 11,
  DEFINE_WINDOWS = 12,
  SAVED_WINDOW = 13,
  LAST_ZOOM = 14,
  RESCALE_ON_OFF = 15,
};

constexpr float ORIGINAL_SCALE_FACTOR = -93900000.0f;
constexpr float NO_EXTENTS = 999999995904.0f;
constexpr std::int32_t PAN_DRAG = 12;
constexpr std::int32_t RUBBER_BAND_BOX = 1;
constexpr std::int32_t SMALLEST_BOX = 4;
constexpr std::int32_t SCALE_FORM = 50;
constexpr std::int32_t RESCALE_WORD = 96;
constexpr std::int32_t WORK_BLOCK_WORDS = 128;

// What the command keeps between its entries: each zoom repaints through
// the command loop and enters the command again at its step.
struct ZoomWork {
  bool return_saved = false;  // return_link holds where the command goes when it ends
  std::int32_t return_link = 0;
  std::int32_t item = 0;
  float factor = 0;
  std::int32_t centre[2] = {};
  std::int32_t corner[2] = {};
  std::int32_t pointer[2] = {};  // pointer of the middle-button drag's last event
  std::int32_t window = 0;  // named window being defined (count + 1 for a new one)
  char name[ZOOM_WINDOW_NAME_CHARS] = {};
  float first_corner[2] = {};
  bool boxes_shown = false;  // named windows' boxes stand on the screen until the command ends
};
ZoomWork work;

std::int32_t& step() { return SHRWRK.substep; }

void message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void two_line_message(std::string_view first, std::string_view second) {
  const Prompt36 chain[2] = {Prompt36(first), Prompt36(second)};
  show_message_wait_key(chain);
}

bool ask_position(std::string_view text) {
  Prompt36 prompt(text);
  ig07(prompt);
  return CMDSTA.key_status < 0;
}

bool dialog() { return ICNTL.dialog_mode == 1; }

// The end of the command (its every way out): the echo words come back.
void restore_echo() {
  SYSMOD.menu_mode = saved_input_modes.menu_mode;
  ICNTL.drag_echo = saved_input_modes.drag_echo;
  saved_input_modes.held = false;
  if (work.return_saved) CMDSTA.view_return_link = work.return_link;
  work.return_saved = false;
  step() = END;
}

// Applies a zoom; the repaint passes through the command loop and enters
// the command again at its step. When no repaint was due it comes back here.
void zoom(std::int32_t kind, const std::int32_t box[4], float factor) {
  record_previous_window();
  // The repaint comes back into this command (link 9, its zoom step), which
  // goes on at its own step word.
  if (!work.return_saved) {
    // A command started from the menus has no link to go back to: the
    // operations menu takes it.
    work.return_link = CMDSTA.view_return_link > 0 ? CMDSTA.view_return_link : LINK_OPERATIONS_MENU;
    work.return_saved = true;
  }
  CMDSTA.view_return_link = LINK_ZOOM_DEPTH;
  CMDSTA.zoom_step = 1;
  zoom_about_screen_point(kind, box, factor);
}

void zoom_about(std::int32_t kind, const std::int32_t point[2], float factor) {
  const std::int32_t box[4] = {point[0], point[1], point[0], point[1]};
  zoom(kind, box, factor);
}

void refresh_after_view_change(bool with_menu_mode) {
  if (with_menu_mode) SYSMOD.menu_mode = saved_input_modes.menu_mode;
  DSPSTA.rebuild_display_list = 1;
  SYSMOD.view_changed = 1;
  SYSMOD.drawing_modified = 1;
  if (CMDSTA.display_mode == 9) repntd();
  CMDSTA.link = CMDSTA.view_return_link;
  repnt();
}

std::string name_of(const ZoomWindow& w) {
  std::string name(w.name, ZOOM_WINDOW_NAME_CHARS);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

std::int32_t window_count() { return std::clamp(SYSMOD.zoom_window_table.count, 0, MAX_ZOOM_WINDOWS); }

std::vector<std::string> window_names() {
  std::vector<std::string> names;
  for (std::int32_t k = 0; k < window_count(); ++k) names.push_back(name_of(SYSMOD.zoom_window_table.windows[k]));
  return names;
}

// The names as an option list followed by `extra` options.
std::string options_of(const std::vector<std::string>& names, std::string_view extra) {
  std::string list;
  for (const std::string& n : names) list += (n.empty() ? std::string(" ") : n) + "*";
  return list + std::string(extra);
}

// Asks one option of `options` (count n); 0 for back, -1 for a control key.
std::int32_t ask_list(std::string_view title, const std::string& options, std::int32_t n) {
  Prompt36 prompt(title);
  OptionList<600> list(n, options);
  ig02(prompt, list);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  return CMDSTA.reply;
}

// Draws the named windows of the current view (all, or window n alone) as
// highlighted boxes with their names. The highlight is colour 8 (screen
// code 4), which the dialog style's light field keeps as its own white:
// there the boxes take colour 1 (screen code 0), the colour its text reads
// in, as the names do.
void show_zoom_windows(std::int32_t n) {
  const std::int32_t code = readable_text_colour() == 8 ? 4 : 0;
  for (std::int32_t k = 1; k <= window_count(); ++k) {
    if (n >= 1 && k != n) continue;
    const ZoomWindow& w = SYSMOD.zoom_window_table.windows[k - 1];
    if (w.view != VIEWST.current_view_number) continue;
    std::int32_t lo[2], hi[2];
    const float a[3] = {w.box[0], w.box[1], CMDSTA.work_depth};
    const float b[3] = {w.box[2], w.box[3], CMDSTA.work_depth};
    map02(a, lo);
    map02(b, hi);
    const std::int32_t x0 = lo[0], y0 = lo[1], x1 = hi[0], y1 = hi[1];
    draw_screen_segment(code, {x0, y0, x1, y0});
    draw_screen_segment(code, {x1, y0, x1, y1});
    draw_screen_segment(code, {x1, y1, x0, y1});
    draw_screen_segment(code, {x0, y1, x0, y0});
    // The name centred above the box (pixel rows count upwards here).
    const std::string name = name_of(w);
    const auto count = static_cast<std::int32_t>(name.size());
    const std::int32_t left = (std::min(x0, x1) + std::max(x0, x1)) / 2 - get_text_width(name.c_str(), count) / 2;
    write_readable_text(count, name.c_str(), {left, std::max(y0, y1) + 4});
    work.boxes_shown = true;
  }
}

void fill_zoom_to_menu() { set_zoom_to_menu(window_names()); }

// ---- Steps ----

enum class Flow { AGAIN, DONE };

// Back from a step to the menu, or the end of the command in dialog mode.
Flow back_to_menu() {
  if (dialog()) {
    restore_echo();
    return Flow::DONE;
  }
  step() = MENU;
  return Flow::AGAIN;
}

// The crosshair position asked with `question`, its pixel into `pixel`; when
// the wait was left instead, where the command goes: back to the menu after
// the back key, the end otherwise.
std::optional<Flow> position_or_leave(std::string_view question, std::int32_t pixel[2]) {
  if (ask_position(question)) {
    pixel[0] = CMDSTA.cursor_pixel[0];
    pixel[1] = CMDSTA.cursor_pixel[1];
    return std::nullopt;
  }
  if (CMDSTA.key_status == 0) return back_to_menu();
  restore_echo();
  return Flow::DONE;
}

Flow menu() {
  static Prompt36 title("Zoom Control (Windowing)");
  static OptionList<600> options(15,
                                 "Return To Original Scale*Ind New Center*Ind New Center, Double Scale*"
                                 "Ind New Center, Half Scale*Ind New Center, Key In Scale*Double Scale*Half Scale*"
                                 "Key in Scale*Zoom With Diagonal Points*Key In Max-Mins*"
                                 "Automatic Max-Mins Generation*Define Zoom Window(s)*Zoom To Saved Window*"
                                 "Return To Last Zoom*Rescale On/Off*");
  step() = MENU_SHOWN;
  ig08(CLEAR_MESSAGE_LINE);
  load_menu_file(8, 1, 0, 0, title, options);
  CMDSTA.option_word = 81;
  ICNTL.help_context = HELP_ZOOM_CONTROL;
  ig02(title, options);
  if (CMDSTA.key_status >= 0) {
    repntm();
    if (work.return_link != 0) CMDSTA.view_return_link = work.return_link;
    work.return_link = 0;
    step() = END;
    return Flow::DONE;
  }
  work.item = CMDSTA.reply;
  ICNTL.help_context = help_for_answer(HELP_ZOOM_CONTROL, work.item);
  save_input_modes();
  ICNTL.drag_echo = 0;
  switch (work.item) {
    case ORIGINAL_SCALE: {
      const std::int32_t none[4] = {};
      step() = MENU;
      zoom(1, none, ORIGINAL_SCALE_FACTOR);
      return Flow::AGAIN;
    }
    case NEW_CENTRE:
    case CENTRE_DOUBLE:
    case CENTRE_HALF:
    case CENTRE_KEY_IN: step() = CENTRE; return Flow::AGAIN;
    case DOUBLE_SCALE:
    case HALF_SCALE: {
      const std::int32_t none[4] = {};
      step() = MENU;
      zoom(work.item, none, work.item == DOUBLE_SCALE ? 2.0f : 0.5f);
      return Flow::AGAIN;
    }
    case KEY_IN_SCALE: step() = SCALE; return Flow::AGAIN;
    case DIAGONAL: step() = CORNER_1; return Flow::AGAIN;
    case KEY_IN_MAX_MIN:
    case AUTO_MAX_MIN:
      SHRWRK.maxmin_mode = 11;
      SHRWRK.maxmin_step = 1;
      step() = EXTENTS;
      return Flow::AGAIN;
    case DEFINE_WINDOWS: step() = WINDOW_LIST; return Flow::AGAIN;
    case SAVED_WINDOW: step() = WINDOW_ZOOM; return Flow::AGAIN;
    case LAST_ZOOM: {
      float now[4];
      const float kept[4] = {SYSMOD.previous_window[0], SYSMOD.previous_window[1], SYSMOD.previous_window[2],
                             SYSMOD.previous_window[3]};
      record_previous_window();
      std::copy(SYSMOD.previous_window, SYSMOD.previous_window + 4, now);
      if (std::all_of(kept, kept + 4, [](float v) { return v == 0.0f; })) {
        restore_echo();
        return Flow::DONE;
      }
      std::copy(kept, kept + 4, SYSMOD.previous_window);
      zoom_to_named_window(0);
      std::copy(now, now + 4, SYSMOD.previous_window);
      restore_echo();
      refresh_after_view_change(true);
      return Flow::DONE;
    }
    case RESCALE_ON_OFF: step() = RESCALE; return Flow::AGAIN;
    default: return back_to_menu();
  }
}

Flow centre() {
  message("Zoom Control");
  CMDSTA.option_word = 82;
  if (const std::optional<Flow> left = position_or_leave("Indicate Zoom Window Center", work.centre)) return *left;
  if (work.item == CENTRE_KEY_IN) {
    step() = SCALE;
    return Flow::AGAIN;
  }
  const std::int32_t kind = work.item == CENTRE_HALF ? 3 : work.item;
  const float factor = work.item == CENTRE_DOUBLE ? 2.0f : work.item == CENTRE_HALF ? 0.5f : 1.0f;
  zoom_about(kind, work.centre, factor);
  return Flow::AGAIN;
}

Flow scale() {
  const bool keyed_about_centre = work.item == CENTRE_KEY_IN;
  CMDSTA.option_word = keyed_about_centre ? 83 : 84;
  message(keyed_about_centre ? "Zoom Center - Key In Scale" : "Zoom - Key In Scale");
  const float before[1] = {VIEWST.zoom_ratio};
  float value[1] = {VIEWST.zoom_ratio};
  key_in_numbered_form(SCALE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, value);
  if (CMDSTA.key_status == 0) {
    if (keyed_about_centre) {
      step() = CENTRE;
      return Flow::AGAIN;
    }
    return back_to_menu();
  }
  if (!keyed_about_centre && CMDSTA.key_status > 0 && value[0] == before[0]) {
    restore_echo();
    return Flow::DONE;
  }
  if (!(value[0] > 0)) return Flow::AGAIN;
  const float fitted = VIEWST.scale * VIEWST.zoom;
  if (!(std::fabs(fitted) > 0)) return Flow::AGAIN;
  const float factor = value[0] * VIEWST.default_scale / fitted;
  if (keyed_about_centre) {
    zoom_about(5, work.centre, factor);
  } else {
    const std::int32_t none[4] = {};
    zoom(KEY_IN_SCALE, none, factor);
  }
  return Flow::AGAIN;
}

Flow corners() {
  if (step() == CORNER_1) {
    SYSMOD.menu_mode = 0;
    CMDSTA.option_word = 85;
    if (const std::optional<Flow> left = position_or_leave("Indicate Crosshair Position 1", work.corner)) return *left;
    anchor_echo_at_pixel(work.corner);
    SYSMOD.menu_mode = RUBBER_BAND_BOX;
    step() = CORNER_2;
  }
  CMDSTA.option_word = 86;
  if (!ask_position("Indicate Crosshair Position 2")) {
    if (CMDSTA.key_status == 0) {
      step() = CORNER_1;
      return Flow::AGAIN;
    }
    restore_echo();
    return Flow::DONE;
  }
  const std::int32_t x = CMDSTA.cursor_pixel[0], y = CMDSTA.cursor_pixel[1];
  if (std::abs(x - work.corner[0]) < SMALLEST_BOX && std::abs(y - work.corner[1]) < SMALLEST_BOX) {
    step() = CORNER_1;
    return Flow::AGAIN;
  }
  SYSMOD.menu_mode = saved_input_modes.menu_mode;
  const std::int32_t box[4] = {work.corner[0], work.corner[1], x, y};
  step() = MENU;
  zoom(DIAGONAL, box, 0.0f);
  return Flow::AGAIN;
}

// Automatic extents of every view of a layout, one view at a time; a view
// without entities keeps its window.
Flow extents() {
  if (VIEWST.view_count <= 1) {
    // The extents pass enters the command again at this step; the auto
    // max-min then goes on with its own step word.
    vz05();
    restore_echo();
    return Flow::DONE;
  }
  const std::int32_t count = VIEWST.view_count, slot = VIEWST.active_slot, pan = VIEWST.active_pan,
                     current = VIEWST.current_view;
  step() = EXTENTS_RUNNING;
  VIEWST.view_count = 1;
  for (std::int32_t k = 1; k <= std::min(count, 17); ++k) {
    const std::int32_t view = VIEWST.view_table[(k - 1) * 5];
    if (view <= 0 || !view_record_exists(view)) continue;
    VIEWST.active_slot = k;
    VIEWST.active_pan = k;
    VIEWST.current_view = view;
    const float kept[4] = {VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0], VIEWST.window_max[1]};
    std::array<float, 21> record{};
    read_view_words(view, record);
    VIEWST.window_min[0] = record[13];
    VIEWST.window_min[1] = record[14];
    VIEWST.window_max[0] = record[15];
    VIEWST.window_max[1] = record[16];
    SHRWRK.maxmin_mode = 11;
    SHRWRK.maxmin_step = 1;
    fit_views_auto_max_min();
    const float w[4] = {VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0], VIEWST.window_max[1]};
    if (std::any_of(w, w + 4, [](float v) { return std::fabs(v) >= NO_EXTENTS; })) {
      VIEWST.window_min[0] = kept[0];
      VIEWST.window_min[1] = kept[1];
      VIEWST.window_max[0] = kept[2];
      VIEWST.window_max[1] = kept[3];
    } else {
      load_entity_page(VIEW_KIND, view);
      const std::int32_t first = id_offset(view) + VIEW_WINDOW_WORD;
      for (int j = 0; j < 4; ++j) set_page_real(VIEW_KIND, first + j, w[j]);
      mark_page_changed(VIEW_KIND);
    }
  }
  VIEWST.view_count = count;
  VIEWST.active_slot = slot;
  VIEWST.active_pan = pan;
  VIEWST.current_view = current;
  layout_views_from_windows();
  fit_window_to_screen();
  restore_echo();
  SYSMOD.drawing_modified = 1;
  if (CMDSTA.display_mode == 9) repntd();
  CMDSTA.link = CMDSTA.view_return_link;
  repnt();
  return Flow::DONE;
}

Flow rescale() {
  const std::int32_t answer = ask_list("Rescale", "On*Off*", 2);
  if (answer == 0) return back_to_menu();
  if (answer < 0) {
    restore_echo();
    return Flow::DONE;
  }
  std::int32_t block[WORK_BLOCK_WORDS] = {};
  if (read_work_blocks(0, 1, block) == 0) {
    block[RESCALE_WORD] = answer - 1;
    (void)write_work_blocks(0, 1, block);
  }
  return back_to_menu();
}

// The dialog's road through the window list: Add, Modify or Delete, and
// back to the dialog after each.
Flow window_dialog() {
  fill_zoom_to_menu();
  char name[ZOOM_WINDOW_NAME_CHARS];
  std::fill(std::begin(name), std::end(name), ' ');
  const std::int32_t answer = run_zoom_window_dialog(SYSMOD.zoom_window_table, name);
  const std::int32_t action = answer / 65536, index = answer % 65536;
  const std::int32_t count = window_count();
  switch (action) {
    case 1:
      if (count >= MAX_ZOOM_WINDOWS) {
        two_line_message("No More Than 10 Zoom Windows/", "May Be Defined");
        return Flow::AGAIN;
      }
      std::copy(std::begin(name), std::end(name), work.name);
      work.window = count + 1;
      step() = WINDOW_CORNER_1;
      return Flow::AGAIN;
    case 2:
      if (index < 1 || index > count) return Flow::AGAIN;
      work.window = index;
      step() = WINDOW_CORNER_1;
      return Flow::AGAIN;
    case 3:
      if (index >= 1 && index <= count) {
        delete_zoom_window(index);
        keep_zoom_windows_with_drawing();
        fill_zoom_to_menu();
      }
      return Flow::AGAIN;
    default: return back_to_menu();
  }
}

Flow window_list() {
  if (dialog()) return window_dialog();
  const std::vector<std::string> names = window_names();
  const auto n = static_cast<std::int32_t>(names.size());
  const std::int32_t answer =
      ask_list("Zoom Window Definitions", options_of(names, "Delete Name*Show Windows*Key In New Window Name*"), n + 3);
  if (answer == 0) return back_to_menu();
  if (answer < 0) {
    restore_echo();
    return Flow::DONE;
  }
  if (answer <= n) {
    work.window = answer;
    step() = WINDOW_CORNER_1;
  } else if (answer == n + 1) {
    if (n > 0) step() = WINDOW_DELETE;
  } else if (answer == n + 2) {
    show_zoom_windows(0);
  } else if (answer == n + 3) {
    if (n >= MAX_ZOOM_WINDOWS) {
      two_line_message("No More Than 10 Zoom Windows/", "May Be Defined");
    } else {
      step() = WINDOW_NAME;
    }
  }
  return Flow::AGAIN;
}

Flow window_name() {
  std::fill(std::begin(work.name), std::end(work.name), ' ');
  Prompt36 prompt("Key In New Window Name");
  char typed[KEYIN_BUFFER_CHARS];
  std::fill(std::begin(typed), std::end(typed), ' ');
  ig05a(prompt, ZOOM_WINDOW_NAME_CHARS, typed);
  const std::int32_t length = std::clamp(CMDSTA.reply, 0, ZOOM_WINDOW_NAME_CHARS);
  if (CMDSTA.key_status >= 0 || length == 0) {
    step() = WINDOW_LIST;
    return Flow::AGAIN;
  }
  std::copy_n(typed, length, work.name);
  work.window = window_count() + 1;
  step() = WINDOW_CORNER_1;
  return Flow::AGAIN;
}

Flow window_corners() {
  if (step() == WINDOW_CORNER_1) {
    if (!ask_position("Indicate Crosshair Position 1")) {
      step() = WINDOW_LIST;
      return Flow::AGAIN;
    }
    float p[3];
    map06(CMDSTA.cursor_pixel, p);
    work.first_corner[0] = p[0];
    work.first_corner[1] = p[1];
    anchor_echo_at_pixel(CMDSTA.cursor_pixel);
    SYSMOD.menu_mode = RUBBER_BAND_BOX;
    step() = WINDOW_CORNER_2;
  }
  const bool answered = ask_position("Indicate Crosshair Position 2");
  SYSMOD.menu_mode = saved_input_modes.menu_mode;
  step() = WINDOW_LIST;
  if (!answered) return Flow::AGAIN;
  float q[3];
  map06(CMDSTA.cursor_pixel, q);
  const std::int32_t count = window_count();
  if (work.window < 1 || work.window > count + 1 || work.window > MAX_ZOOM_WINDOWS) return Flow::AGAIN;
  ZoomWindow& w = SYSMOD.zoom_window_table.windows[work.window - 1];
  if (work.window == count + 1) {
    std::memcpy(w.name, work.name, ZOOM_WINDOW_NAME_CHARS);
    SYSMOD.zoom_window_table.count = count + 1;
  }
  w.view = VIEWST.current_view_number;
  w.box[0] = std::min(work.first_corner[0], q[0]);
  w.box[1] = std::min(work.first_corner[1], q[1]);
  w.box[2] = std::max(work.first_corner[0], q[0]);
  w.box[3] = std::max(work.first_corner[1], q[1]);
  keep_zoom_windows_with_drawing();
  show_zoom_windows(window_count());
  if (dialog()) fill_zoom_to_menu();
  return Flow::AGAIN;
}

Flow window_delete() {
  const std::vector<std::string> names = window_names();
  const std::int32_t answer =
      ask_list("Zoom Window Definitions", options_of(names, ""), static_cast<std::int32_t>(names.size()));
  step() = WINDOW_LIST;
  if (answer >= 1) {
    delete_zoom_window(answer);
    keep_zoom_windows_with_drawing();
    if (dialog()) fill_zoom_to_menu();
  }
  return Flow::AGAIN;
}

Flow window_zoom() {
  std::int32_t k = 0;
  if (dialog() && CMDSTA.gui_item >= 0) {
    k = CMDSTA.gui_item + 1;
  } else {
    const std::vector<std::string> names = window_names();
    const auto n = static_cast<std::int32_t>(names.size());
    const std::int32_t answer = ask_list("Restore Zoom Windows", options_of(names, "Show Windows*"), n + 1);
    if (answer == 0) return back_to_menu();
    if (answer < 0) {
      restore_echo();
      return Flow::DONE;
    }
    if (answer == n + 1) {
      show_zoom_windows(0);
      return Flow::AGAIN;
    }
    k = answer;
  }
  if (k < 1 || k > window_count()) return back_to_menu();
  if (SYSMOD.zoom_window_table.windows[k - 1].view != VIEWST.current_view_number) {
    two_line_message("The Selected Zoom Window Was/", "Not Defined In This View");
    if (dialog()) {
      restore_echo();
      return Flow::DONE;
    }
    return Flow::AGAIN;
  }
  record_previous_window();
  zoom_to_named_window(k);
  restore_echo();
  refresh_after_view_change(true);
  return Flow::DONE;
}

// The middle-button drag: each event moves the drawing by the pointer's
// travel since the one before.
Flow middle_button() {
  if (SYSMOD.menu_mode != PAN_DRAG && SYSMOD.menu_mode != -PAN_DRAG) {
    save_input_modes();
    SYSMOD.menu_mode = PAN_DRAG;
    work.pointer[0] = CMDSTA.cursor_pixel[0];
    work.pointer[1] = CMDSTA.cursor_pixel[1];
    return Flow::DONE;
  }
  if (SYSMOD.menu_mode == -PAN_DRAG) {
    // The drag has ended: the echo words come back, as at every end of the
    // command, and the views are drawn whole once more (the drag's steps
    // redraw from what was recorded before them).
    restore_echo();
    refresh_after_view_change(false);
  }
  const std::int32_t cx = (VIEWST.screen_min[0] + VIEWST.screen_max[0]) / 2;
  const std::int32_t cy = (VIEWST.screen_min[1] + VIEWST.screen_max[1]) / 2;
  const std::int32_t p[2] = {work.pointer[0], work.pointer[1]};
  const std::int32_t q[2] = {CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]};
  work.pointer[0] = q[0];
  work.pointer[1] = q[1];
  const std::int32_t box[4] = {cx + p[0] - q[0], cy + q[1] - p[1], 0, 0};
  record_previous_window();
  zoom_about_screen_point(2, box, 1.0f);
  return Flow::DONE;
}

}  // namespace

void run_zoom_control() {
  if (step() < MENU || step() > MIDDLE_BUTTON) step() = MENU;
  for (;;) {
    Flow flow = Flow::AGAIN;
    switch (step()) {
      case MENU:
      case MENU_SHOWN: flow = menu(); break;
      case CENTRE: flow = centre(); break;
      case SCALE: flow = scale(); break;
      case CORNER_1:
      case CORNER_2: flow = corners(); break;
      case EXTENTS:
      case EXTENTS_RUNNING: flow = extents(); break;
      case RESCALE: flow = rescale(); break;
      case WINDOW_LIST: flow = window_list(); break;
      case WINDOW_NAME: flow = window_name(); break;
      case WINDOW_CORNER_1:
      case WINDOW_CORNER_2: flow = window_corners(); break;
      case WINDOW_DELETE: flow = window_delete(); break;
      case WINDOW_ZOOM: flow = window_zoom(); break;
      case WHEEL_FORWARD:
      case WHEEL_BACK: {
        const std::int32_t none[4] = {};
        const bool forward = step() == WHEEL_FORWARD;
        step() = END;
        save_input_modes();
        record_previous_window();
        zoom_about_screen_point(forward ? DOUBLE_SCALE : HALF_SCALE, none, forward ? 1.03f : 0.97f);
        flow = Flow::DONE;
        break;
      }
      case MIDDLE_BUTTON: flow = middle_button(); break;
      default:
        restore_echo();
        flow = Flow::DONE;
        break;
    }
    if (flow == Flow::DONE) break;
  }
  // The boxes are a look while the windows are chosen: the command ends
  // showing the drawing alone, as its repaint shows it, with the curves
  // they crossed whole.
  if (work.boxes_shown) {
    work.boxes_shown = false;
    redraw_after_erase(CMDSTA.view_return_link > 0 ? CMDSTA.view_return_link : LINK_OPERATIONS_MENU);
  }
}
