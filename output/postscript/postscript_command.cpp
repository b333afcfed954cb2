// The PostScript output command (link 44, item 2): paper or EPS, colour,
// file name, then scale and origin (paper) or a window on the screen (EPS),
// and the display passes run into the PostScript writer, view by view for a
// multi-view layout. A step machine on CMDSTA.step, entered again after the
// display passes (step 9), entry errors and the pick of a point (step 8).
//
//   words      the run's own words and the steps
//   prompts    menus, forms and messages
//   file       the name, the overwrite question, opening and closing
//   page       paper, keyed size, colour, EPS window, scale and origin
//   run        preparation, the passes and the end of the output
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/file_kind_listings.h"
#include "engine/geom/block_geoscr.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_strids.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/views/view_layout.h"
#include "engine/window/cursor.h"
#include "output/output_file_name.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/postscript/postscript_output.h"

namespace {

// ---- words -------------------------------------------------------------------------

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_PAPER = 2,
  STEP_NAME = 3,
  STEP_SCALE = 4,
  STEP_ORIGIN = 5,
  STEP_CROSSHAIR = 6,
  STEP_KEYED_ORIGIN = 7,
  STEP_CHOSEN_POINT = 8,
  STEP_OUTPUT = 9,
  STEP_EPS_FIRST = 10,
  STEP_EPS_SECOND = 11,
  STEP_NAME_AGAIN = 12,
  STEP_KEYED_SIZE = 13,
  STEP_COLOUR = 14,
  STEP_EXISTING = 15,
  // Roads between steps that have no step number of their own.
  ROAD_OPEN = 101,
  ROAD_FIT = 102,
  ROAD_LOWER_LEFT = 103,
  ROAD_CUT = 104,
  ROAD_PREPARE = 105,
  ROAD_END = 106,
};

constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t PAPER_SIZE_FORM = 35;
constexpr std::int32_t SCALE_FORM = 36;
constexpr std::int32_t ORIGIN_FORM = 37;
constexpr std::int32_t LIST_PAPER_FILES = 3;
constexpr std::int32_t LIST_EPS_FILES = 4;
constexpr std::int32_t PAPER_FILE_KIND = 13;  // SYSMOD.list_kind of the paper and EPS name questions
constexpr std::int32_t EPS_FILE_KIND = 15;
constexpr std::int32_t MENU_MOUSE_LAYOUT = 9;
constexpr std::int32_t ECHO_RUBBER_BOX = 1;
constexpr std::int32_t ECHO_PAPER_OUTLINE = 10;
constexpr float MARGIN_INCHES = 0.5f;
constexpr float PAPER_OFFSET_INCHES = 0.25f;
constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;
constexpr float OUTPUT_PEN_INCHES = 0.003f;
constexpr std::int32_t NAME_MOST_TYPED = 100;  // longer than the 96 allowed, so that a long name is seen

// What the run keeps across its re-entries.
struct RunWords {
  std::string name;  // the file being written
  bool file_open = false;
  bool document_started = false;
  float saved_offsets[2] = {};  // the plot offsets before the view's origin
  std::int32_t saved_pen = 0;
  std::int32_t saved_cleared = 0;
  std::int32_t origin_road = 0;  // 1 crosshair, 2 keyed, 3 chosen point, 4 lower-left corner
  std::int32_t views = 1;  // views of the layout being output
  std::int32_t view = 1;  // the view being output
  ViewstBlock saved_layout{};  // the layout words, put back after a multi-view output
};
RunWords run;

float& page_width() { return CMDSTA.move_point[1]; }
float& page_height() { return CMDSTA.move_point[2]; }
float& plot_scale() { return CONREAL.real_params[0]; }
float* plot_offset() { return &CONREAL.real_params[1]; }
float* plot_origin() { return &CONREAL.real_params[3]; }
// The window's outline: lower-left at words 0-1, upper-right at words 4-5.
float* plot_window() { return &CONREAL.real_params[29]; }
float* plot_inside_point() { return &CONREAL.real_params[49]; }

bool eps() { return plot_paper_code == PAPER_EPS; }
bool keyed_size() { return plot_paper_code == PAPER_KEYED || plot_paper_code == PAPER_KEYED_ROTATED; }

// ---- prompts ----------------------------------------------------------------------

void message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}
void show_title() {
  if (CMDSTA.display_mode != MENU_MOUSE_LAYOUT) message("PostScript File Output");
}
void message_and_wait(std::string_view text) {
  const Prompt36 record(text);
  show_message_wait_key(std::span<const Prompt36>(&record, 1));
}

// A menu of key (7, 2, c) with its built-in texts: the option, 0 after back,
// -1 after done.
template <std::size_t N>
std::int32_t ask_menu(std::int32_t c, Prompt36& title, OptionList<N>& options) {
  load_menu_file(7, 2, c, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  return CMDSTA.reply;
}

bool answered_yes() { return CMDSTA.key_status < 0 && CMDSTA.reply == 1; }

std::string drawing_name() {
  const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  const std::size_t end = name.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

// A position indicated at the crosshair, in view coordinates; nothing after
// back (key status 0) or done.
std::optional<std::array<float, 3>> indicated(std::string_view question) {
  Prompt36 record(question);
  ig07(record);
  if (CMDSTA.key_status >= 0) return std::nullopt;
  std::array<float, 3> p{};
  map06(CMDSTA.cursor_pixel, p.data());
  return p;
}

// ---- file -------------------------------------------------------------------------

// Closes the file; one closed before its document started is removed again,
// so that going back or stopping leaves no empty file behind.
void close_file() {
  if (!run.file_open) return;
  close_binary_file(STRIDS.aux_stream);
  STRIDS.aux_stream = -1;
  run.file_open = false;
  if (!run.document_started) delete_named_file(run.name);
}

std::int32_t ask_name() {
  const bool for_eps = eps();
  for (;;) {
    std::array<char, 256> buffer;
    buffer.fill(' ');
    message(drawing_name());
    if (SYSMOD.list_kind == -PAPER_FILE_KIND || SYSMOD.list_kind == -EPS_FILE_KIND) SYSMOD.list_kind = -SYSMOD.list_kind;
    Prompt36 question("Press ENTER Or Enter New File Name");
    ig05a(question, NAME_MOST_TYPED, buffer);
    show_title();
    if (SYSMOD.list_kind == PAPER_FILE_KIND || SYSMOD.list_kind == EPS_FILE_KIND) SYSMOD.list_kind = -SYSMOD.list_kind;
    if (CMDSTA.key_status == 0) return STEP_COLOUR;
    const std::int32_t typed = std::clamp(CMDSTA.reply, 0, NAME_MOST_TYPED);
    if (typed == 0 && CMDSTA.key_status > 0) {
      std::int32_t kind = for_eps ? LIST_EPS_FILES : LIST_PAPER_FILES;
      list_files_of_kind(kind);
      continue;
    }
    std::string name(buffer.data(), static_cast<std::size_t>(typed));
    if (name.empty()) name = drawing_name();
    const std::optional<std::string> file = output_file_name(name, for_eps ? ".eps" : ".pos");
    if (!file) {
      message_and_wait("ERROR - Invalid Character Range");
      if (CMDSTA.key_status > 0) continue;
      return ROAD_END;
    }
    run.name = *file;
    return check_file_access(run.name, ACCESS_EXISTS) == 0 ? STEP_EXISTING : ROAD_OPEN;
  }
}

std::int32_t existing_file() {
  if (ICNTL.output_overwrite == 0) {
    Prompt36 question("File Exists, Overwrite?");
    ig04(question);
    return answered_yes() ? ROAD_OPEN : STEP_NAME;
  }
  if (ICNTL.output_overwrite == 2) {
    message_and_wait("File Exists, Overwrite Not Allowed");
    return STEP_NAME;
  }
  return ROAD_OPEN;
}

std::int32_t open_file() {
  std::int32_t status = -1;
  create_binary_file(run.name, STRIDS.aux_stream, status);
  if (status != 0) {
    STRIDS.aux_stream = -1;
    message_and_wait("File Cannot Be Opened");
    return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_END;
  }
  run.file_open = true;
  run.document_started = false;
  return eps() ? STEP_EPS_FIRST : ROAD_FIT;
}

// ---- page -------------------------------------------------------------------------

struct PaperOption {
  std::int32_t code;
  float width, height;  // inches
};
constexpr PaperOption PAPERS[] = {
    {PAPER_LETTER, 8.0f, 10.5f},  {PAPER_LETTER_ROTATED, 10.5f, 8.0f}, {PAPER_LEGAL, 8.0f, 13.5f},
    {PAPER_LEGAL_ROTATED, 13.5f, 8.0f}, {PAPER_B_SIZE, 10.5f, 16.5f}, {PAPER_B_SIZE_ROTATED, 16.5f, 10.5f},
};
constexpr std::int32_t KEY_IN_SIZE_OPTION = 7;
constexpr std::int32_t KEY_IN_SIZE_ROTATED_OPTION = 8;
constexpr std::int32_t EPS_OPTION = 9;

std::int32_t ask_paper() {
  static Prompt36 title("Laser Printer or EPS Format");
  static OptionList<400> options(9,
                                 "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*"
                                 "Key In Size*Key In Size Rotated*Encapsulated PostScript*");
  const std::int32_t choice = ask_menu(0, title, options);
  if (choice <= 0) return ROAD_END;
  if (choice <= static_cast<std::int32_t>(std::size(PAPERS))) {
    const PaperOption& p = PAPERS[choice - 1];
    page_width() = p.width * CMDSTA.units_scale;
    page_height() = p.height * CMDSTA.units_scale;
    plot_paper_code = p.code;
    return STEP_COLOUR;
  }
  if (choice == KEY_IN_SIZE_OPTION || choice == KEY_IN_SIZE_ROTATED_OPTION) {
    plot_paper_code = choice == KEY_IN_SIZE_OPTION ? PAPER_KEYED : PAPER_KEYED_ROTATED;
    return STEP_KEYED_SIZE;
  }
  if (choice == EPS_OPTION) {
    plot_paper_code = PAPER_EPS;
    return STEP_COLOUR;
  }
  return STEP_PAPER;
}

// The margin back on a keyed page and its swap undone: what was keyed.
void undo_keyed_margin() {
  if (plot_paper_code == PAPER_KEYED_ROTATED) std::swap(page_width(), page_height());
  page_width() += MARGIN_INCHES * CMDSTA.units_scale;
  page_height() += MARGIN_INCHES * CMDSTA.units_scale;
}

std::int32_t ask_keyed_size() {
  message("Paper Size In Inches");
  const float before[2] = {page_width(), page_height()};
  float size[2] = {page_width(), page_height()};
  key_in_numbered_form(PAPER_SIZE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
  if (CMDSTA.key_status == 0) return STEP_PAPER;
  const float margin = MARGIN_INCHES * CMDSTA.units_scale;
  float width = size[0] - margin, height = size[1] - margin;
  if (!(width > 0.0f) || !(height > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  if (plot_paper_code == PAPER_KEYED_ROTATED) std::swap(width, height);
  page_width() = width;
  page_height() = height;
  return STEP_COLOUR;
}

std::int32_t ask_colour() {
  ig08(CLEAR_MESSAGE_LINE);
  static Prompt36 title("Color Format");
  static OptionList<80> options(2, "Black And White*Color*");
  const std::int32_t choice = ask_menu(1, title, options);
  if (choice == 1 || choice == 2) {
    plot_color_mode = 3 - choice;
    return STEP_NAME;
  }
  if (keyed_size()) {
    undo_keyed_margin();
    return STEP_KEYED_SIZE;
  }
  return STEP_PAPER;
}

// Steps 10 and 11: the EPS window between two crosshair positions, at the
// view's own scale.
std::int32_t ask_eps_window() {
  for (;;) {
    const auto first = indicated("Indicate Crosshair Position 1");
    if (!first) {
      if (CMDSTA.key_status > 0) return ROAD_END;
      close_file();
      if (ICNTL.file_choosers != 0) set_cursor_tracking(2);
      return STEP_NAME;
    }
    const std::int32_t anchor[2] = {CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]};
    SYSMOD.menu_mode = ECHO_RUBBER_BOX;
    SYSMOD.rubber_box_size[0] = anchor[0];
    SYSMOD.rubber_box_size[1] = anchor[1];
    const auto second = indicated("Indicate Crosshair Position 2");
    SYSMOD.menu_mode = 0;
    if (!second) {
      if (CMDSTA.key_status > 0) return ROAD_END;
      continue;
    }
    float* w = plot_window();
    w[0] = std::min((*first)[0], (*second)[0]);
    w[1] = std::min((*first)[1], (*second)[1]);
    w[4] = std::max((*first)[0], (*second)[0]);
    w[5] = std::max((*first)[1], (*second)[1]);
    plot_origin()[0] = w[0];
    plot_origin()[1] = w[1];
    CMDSTA.last_plot_scale = VIEWST.view_scale;
    plot_scale() = VIEWST.view_scale;
    plot_offset()[0] = plot_offset()[1] = 0.0f;
    return ROAD_PREPARE;
  }
}

// The graphics area becomes the window, and the scale that fits it on the page.
std::int32_t fit_page() {
  float low[3] = {}, high[3] = {};
  map06(VIEWST.screen_min, low);
  map06(VIEWST.screen_max, high);
  float* w = plot_window();
  w[0] = low[0];
  w[1] = low[1];
  w[4] = high[0];
  w[5] = high[1];
  const float across = high[0] - low[0], up = high[1] - low[1];
  const float by_height = up != 0.0f ? page_height() / up : 0.0f;
  const float by_width = across != 0.0f ? page_width() / across : 0.0f;
  CMDSTA.last_plot_scale = std::min(by_height, by_width);
  return STEP_SCALE;
}

std::int32_t ask_scale() {
  const float before[3] = {CMDSTA.last_plot_scale, CMDSTA.plot_offsets[0], CMDSTA.plot_offsets[1]};
  float values[3] = {before[0], before[1], before[2]};
  key_in_numbered_form(SCALE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) {
    close_file();
    return STEP_NAME;
  }
  if (!(values[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  plot_scale() = CMDSTA.last_plot_scale = values[0];
  CMDSTA.plot_offsets[0] = values[1];
  CMDSTA.plot_offsets[1] = values[2];
  const float divisor = GEOSCR.offset_divisor != 0.0f ? GEOSCR.offset_divisor : 1.0f;
  plot_offset()[0] = values[1] / divisor;
  plot_offset()[1] = values[2] / divisor;
  return STEP_ORIGIN;
}

std::int32_t ask_origin() {
  if (VIEWST.view_count >= 2) return ROAD_LOWER_LEFT;
  static Prompt36 title("Plot Origin");
  static OptionList<200> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*");
  const std::int32_t choice = ask_menu(0, title, options);
  if (choice == 0) return STEP_SCALE;
  if (choice < 0) return ROAD_END;
  switch (choice) {
    case 1: return STEP_CROSSHAIR;
    case 2: return STEP_KEYED_ORIGIN;
    case 3: return STEP_CHOSEN_POINT;
    default: return ROAD_LOWER_LEFT;
  }
}

std::int32_t ask_crosshair_origin() {
  // The paper's outline at the plot scale follows the crosshair.
  const float scale = plot_scale() != 0.0f ? plot_scale() : 1.0f;
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  const float corner[3] = {page_width() / scale, page_height() / scale, 0.0f};
  std::int32_t p0[2] = {}, p1[2] = {};
  map02(zero, p0);
  map02(corner, p1);
  SYSMOD.menu_mode = ECHO_PAPER_OUTLINE;
  SYSMOD.rubber_box_size[0] = p1[0] - p0[0];
  SYSMOD.rubber_box_size[1] = p1[1] - p0[1];
  const auto at = indicated("Indicate Origin");
  SYSMOD.menu_mode = 0;
  if (!at) return CMDSTA.key_status == 0 ? STEP_ORIGIN : ROAD_END;
  plot_origin()[0] = (*at)[0];
  plot_origin()[1] = (*at)[1];
  run.origin_road = 1;
  return ROAD_CUT;
}

std::int32_t ask_keyed_origin() {
  const float before[2] = {plot_origin()[0], plot_origin()[1]};
  float values[2] = {before[0], before[1]};
  key_in_numbered_form(ORIGIN_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return STEP_ORIGIN;
  plot_origin()[0] = values[0];
  plot_origin()[1] = values[1];
  run.origin_road = 2;
  return ROAD_CUT;
}

// Step 8: one point entity picked at the crosshair; the pick enters the
// command again at this step with the id in CMDSTA.reply.
std::int32_t chosen_point_origin(bool picked) {
  if (!picked) {
    run.origin_road = 3;
    eg02(0);
    CMDSTA.type_mask[0] = 1 << TYPE_POINT;
    ig10(1, 1, 0, 1);
  }
  if (CMDSTA.key_status >= 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return STEP_ORIGIN;
  const std::int32_t id = CMDSTA.reply;
  float p[3] = {};
  gm03t(id, p);
  eg07(id, 0);
  plot_origin()[0] = p[0];
  plot_origin()[1] = p[1];
  return ROAD_CUT;
}

std::int32_t lower_left_origin() {
  float low[3] = {};
  map06(VIEWST.screen_min, low);
  plot_origin()[0] = low[0];
  plot_origin()[1] = low[1];
  run.origin_road = 4;
  return ROAD_CUT;
}

// The window starts at the origin and holds no more than the page.
std::int32_t cut_window() {
  float* w = plot_window();
  const float* o = plot_origin();
  if (run.origin_road != 4) {
    w[0] = std::max(w[0], o[0]);
    w[1] = std::max(w[1], o[1]);
  }
  const float scale = plot_scale() != 0.0f ? plot_scale() : 1.0f;
  w[4] = std::min(w[4], o[0] + page_width() / scale);
  w[5] = std::min(w[5], o[1] + page_height() / scale);
  return ROAD_PREPARE;
}

// ---- run --------------------------------------------------------------------------

// The window widened a little beyond its edges, as a closed outline with a
// point inside, for the output clip.
void set_clip_outline() {
  float* w = plot_window();
  const float zoom = VIEWST.screen_scale != 0.0f ? VIEWST.screen_scale : 1.0f;
  const float lx = w[0] - 1.0f / zoom, ly = w[1] - 1.0f / zoom;
  const float hx = w[4] + 5.0f / zoom, hy = w[5] + 5.0f / zoom;
  const float outline[10] = {lx, ly, lx, hy, hx, hy, hx, ly, lx, ly};
  std::copy(std::begin(outline), std::end(outline), w);
  plot_inside_point()[0] = lx + 0.12345f * (hx - lx);
  plot_inside_point()[1] = ly + 0.54321f * (hy - ly);
}

// The view's viewport: its lower-left corner becomes the origin, its box
// widened by 10 pixels the window.
void place_layout_view(std::int32_t n) {
  const std::int32_t* entry = &VIEWST.view_table[(n - 1) * 5];
  VIEWST.view_index = n;
  VIEWST.viewport_code = 2 * n + 19;
  VIEWST.current_view = entry[0];
  layout_views_from_windows();
  fit_window_to_screen();
  layout_view_viewports();
  const std::int32_t low_px[2] = {entry[1], entry[2]};
  const std::int32_t wide_low[2] = {entry[1] - 10, entry[2] - 10};
  const std::int32_t wide_high[2] = {entry[3] + 10, entry[4] + 10};
  float low[3] = {}, a[3] = {}, b[3] = {};
  map06a(low_px, low);
  map06a(wide_low, a);
  map06a(wide_high, b);
  plot_origin()[0] = low[0];
  plot_origin()[1] = low[1];
  plot_offset()[0] = run.saved_offsets[0] - plot_scale() * low[0];
  plot_offset()[1] = run.saved_offsets[1] - plot_scale() * low[1];
  float* w = plot_window();
  w[0] = std::min(a[0], b[0]);
  w[1] = std::min(a[1], b[1]);
  w[4] = std::max(a[0], b[0]);
  w[5] = std::max(a[1], b[1]);
  set_clip_outline();
}

// Runs the display passes into the writer; they enter the command again at
// step 9. Should the passes not run now, the command goes straight on.
void run_passes() {
  CMDSTA.step = STEP_OUTPUT;
  CMDSTA.redraw_request = 0;
  repnt();
}

void prepare_run() {
  if (CMDSTA.metric_units == 1) plot_scale() *= INCHES_PER_MILLIMETRE;
  if (!eps()) {
    plot_offset()[0] += PAPER_OFFSET_INCHES;
    plot_offset()[1] += PAPER_OFFSET_INCHES;
  }
  run.saved_offsets[0] = plot_offset()[0];
  run.saved_offsets[1] = plot_offset()[1];
  run.views = std::clamp(VIEWST.view_count, 1, 4);
  if (run.views == 1) {
    plot_offset()[0] -= plot_scale() * plot_origin()[0];
    plot_offset()[1] -= plot_scale() * plot_origin()[1];
    set_clip_outline();
  }
  output_pen_widths[0] = OUTPUT_PEN_INCHES;  // decimal line weights
  output_pen_widths[1] = OUTPUT_PEN_INCHES;  // stroked area fills
  run.saved_cleared = CMDSTA.output_cleared_word;
  CMDSTA.output_cleared_word = 0;
  CMDSTA.window_clip_state = 1;
  CMDSTA.output_target = 2;
  SYSMOD.device = DEVICE_POSTSCRIPT;
  last_device_colour = -1;
  CMDSTA.step = STEP_OUTPUT;
  ig08(CLEAR_QUESTION_COLUMN);
  float width = page_width(), height = page_height();
  std::int32_t start = 100;
  write_postscript_stroke(width, height, start);
  run.document_started = true;
  run.saved_pen = ADCOM.current_pen;
  ADCOM.current_pen = 0;
  run.view = 1;
  if (run.views > 1) {
    run.saved_layout = VIEWST;
    place_layout_view(1);
  }
}

void end_output() {
  CMDSTA.output_target = 1;
  SYSMOD.device = 0;
  ADCOM.current_pen = run.saved_pen;
  CMDSTA.output_cleared_word = run.saved_cleared;
  ig08(CLEAR_QUESTION_COLUMN);
  float x = 0.0f, y = 0.0f;
  std::int32_t end = 999;
  write_postscript_stroke(x, y, end);
  if (keyed_size()) undo_keyed_margin();
}

// Step 9: one view is out; the next view, or the end of the output.
std::int32_t after_passes() {
  if ((CMDSTA.coord_display & 3) != 0) coord();
  if (run.views > 1) {
    if (SYSMOD.view_borders == 1) draw_view_box_on_device(run.view);
    if (run.view < run.views) {
      ++run.view;
      place_layout_view(run.view);
      run_passes();
      return STEP_OUTPUT;  // passes that did not run: on with the next view
    }
    VIEWST = run.saved_layout;
    layout_views_from_windows();
    fit_window_to_screen();
    layout_view_viewports();
  }
  end_output();
  return ROAD_END;
}

void end_command() {
  ig08(CLEAR_MESSAGE_LINE);
  close_file();
  CMDSTA.step = STEP_START;
}

}  // namespace

void write_postscript_file() {
  std::int32_t step = CMDSTA.step;
  if (step < STEP_START || step > STEP_EXISTING) step = STEP_START;
  bool picked = step == STEP_CHOSEN_POINT;  // the pick has come back
  if (step == STEP_NAME_AGAIN) {
    // A name put into the listing's key-in field: taken as typed.
    if (SYSMOD.list_kind == PAPER_FILE_KIND || SYSMOD.list_kind == EPS_FILE_KIND) SYSMOD.list_kind = -SYSMOD.list_kind;
    const std::size_t n = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 28));
    const std::optional<std::string> file =
        output_file_name(std::string_view(CONWRK.name_field, n), eps() ? ".eps" : ".pos");
    step = STEP_NAME;
    if (file) {
      run.name = *file;
      step = check_file_access(run.name, ACCESS_EXISTS) == 0 ? STEP_EXISTING : ROAD_OPEN;
    }
  }
  for (;;) {
    CMDSTA.step = step <= STEP_EXISTING ? step : CMDSTA.step;
    switch (step) {
      case STEP_START:
        show_title();
        GEOSCR.offset_divisor = CMDSTA.metric_units == 1 ? CMDSTA.metric_offset_factor : 1.0f;
        step = STEP_PAPER;
        break;
      case STEP_PAPER: step = ask_paper(); break;
      case STEP_KEYED_SIZE: step = ask_keyed_size(); break;
      case STEP_COLOUR: step = ask_colour(); break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_EXISTING: step = existing_file(); break;
      case ROAD_OPEN: step = open_file(); break;
      case STEP_EPS_FIRST:
      case STEP_EPS_SECOND: step = ask_eps_window(); break;
      case ROAD_FIT: step = fit_page(); break;
      case STEP_SCALE: step = ask_scale(); break;
      case STEP_ORIGIN: step = ask_origin(); break;
      case STEP_CROSSHAIR: step = ask_crosshair_origin(); break;
      case STEP_KEYED_ORIGIN: step = ask_keyed_origin(); break;
      case STEP_CHOSEN_POINT:
        step = chosen_point_origin(picked);
        picked = false;
        break;
      case ROAD_LOWER_LEFT: step = lower_left_origin(); break;
      case ROAD_CUT: step = cut_window(); break;
      case ROAD_PREPARE:
        prepare_run();
        run_passes();
        step = STEP_OUTPUT;
        break;
      case STEP_OUTPUT: step = after_passes(); break;
      default:
        end_command();
        return;
    }
  }
}
