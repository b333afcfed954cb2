// The steps the output commands share: paper, keyed size and colour, the
// file name, scale and origin, the clip window and the output run.
//
//   words      the page and plot transform words
//   prompts    messages and menus
//   page       paper options, keyed size, colour
//   name       the file-name question and an existing file
//   placing    fit, scale, origin, window
//   run        output words, passes, layout views
#include "output/page_output_steps.h"

#include <algorithm>
#include <array>
#include <cctype>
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
#include "engine/files/output_file_name.h"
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
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/window/plot_printing.h"
#include "output/block_plotst.h"
#include "output/page_choice.h"

namespace {

// Takes an output command from the paper question to the finished run: paper, colour, file name,
// scale, origin and window are separate steps, and the run then repaints the drawing on the output
// device. The steps share the words behind page_width, plot_scale, plot_offset, plot_origin and
// plot_window, so each builds on what earlier ones stored. Questions report BACK, DONE or GIVEN
// from CMDSTA.key_status. A run starts with begin_output_run, goes through the layout's views with
// next_output_view and closes with end_output_run.
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t ORIGIN_FORM = 37;
constexpr std::int32_t ECHO_RUBBER_BOX = 1;
constexpr std::int32_t ECHO_PAPER_OUTLINE = 10;
constexpr float MARGIN_INCHES = 0.5f;
constexpr float OUTPUT_PEN_INCHES = 0.003f;
constexpr std::int32_t NAME_MOST_TYPED = 100;  // more than the 96 allowed, so that a long name is seen
constexpr std::int32_t VIEW_TABLE_WORDS = 5;

// A position indicated at the crosshair, in view coordinates.
Answer indicated(std::string_view question, float (&p)[3]) {
  Prompt36 record(question);
  ig07(record);
  const Answer a = answer_of_status();
  // The pixel is mapped only for a given answer; on BACK or DONE p keeps the caller's values.
  if (a == Answer::GIVEN) map06(CMDSTA.cursor_pixel, p);
  return a;
}

float* plot_inside_point() { return &CONREAL.real_params[49]; }

// The window widened a little beyond its edges, as a closed outline with a
// point inside, for the output clip.
void set_clip_outline() {
  float* w = plot_window();
  // A screen scale of 0 counts as 1 to keep the divisions finite. At scale 2 the window grows by
  // 0.5 at its low edges and 2.5 at its high ones.
  const float zoom = VIEWST.screen_scale != 0.0f ? VIEWST.screen_scale : 1.0f;
  const float lx = w[0] - 1.0f / zoom, ly = w[1] - 1.0f / zoom;
  const float hx = w[4] + 5.0f / zoom, hy = w[5] + 5.0f / zoom;
  const float outline[10] = {lx, ly, lx, hy, hx, hy, hx, ly, lx, ly};
  // The corners are worked out before this copy because the ten words overwrite the window they
  // come from. Low and high land in words 0-1 and 4-5 again, so a second call would widen the
  // window once more.
  std::copy(std::begin(outline), std::end(outline), w);
  // The uneven fractions keep the point off the middle and the diagonals of the box.
  plot_inside_point()[0] = lx + 0.12345f * (hx - lx);
  plot_inside_point()[1] = ly + 0.54321f * (hy - ly);
}

// The layout's view n made current: the graphics area's lower-left corner,
// in this view's coordinates, is the origin, so that every view stands on
// the page where it stands on the screen (its own viewport's corner put
// each view at the page origin, over the others); its viewport's box
// widened by 10 pixels is the window.
void place_layout_view(const OutputRun& run, std::int32_t n) {
  // An entry has five words: the view, then the low and high corners of its box in pixels. View 2
  // starts at word 5.
  const std::int32_t* entry = &VIEWST.view_table[(n - 1) * VIEW_TABLE_WORDS];
  VIEWST.view_index = n;
  // The viewports' mapping is the active slot's: the view being output is
  // made the active one, so that its box maps into its own coordinates.
  VIEWST.active_slot = n;
  VIEWST.active_pan = n;
  VIEWST.viewport_code = 2 * n + 19;
  VIEWST.current_view = entry[0];
  // The view words are set before these three calls and the pixel corners are mapped after them;
  // next_output_view makes the same calls once it has restored VIEWST.
  layout_views_from_windows();
  fit_window_to_screen();
  layout_view_viewports();
  const std::int32_t low_px[2] = {VIEWST.screen_min[0], VIEWST.screen_min[1]};
  const std::int32_t wide_low[2] = {entry[1] - 10, entry[2] - 10};
  const std::int32_t wide_high[2] = {entry[3] + 10, entry[4] + 10};
  float low[3] = {}, a[3] = {}, b[3] = {};
  map06a(low_px, low);
  map06a(wide_low, a);
  map06a(wide_high, b);
  plot_origin()[0] = low[0];
  plot_origin()[1] = low[1];
  // The start is the offset saved by begin_output_run, not the present one, so shifts do not add
  // up from view to view. Offset 1, scale 2 and corner 3 give 1 - 6 = -5.
  plot_offset()[0] = run.saved_offsets[0] - plot_scale() * low[0];
  plot_offset()[1] = run.saved_offsets[1] - plot_scale() * low[1];
  float* w = plot_window();
  // The mapped corners are sorted, so low and high come out right whichever way the pixel axes
  // run.
  w[0] = std::min(a[0], b[0]);
  w[1] = std::min(a[1], b[1]);
  w[4] = std::max(a[0], b[0]);
  w[5] = std::max(a[1], b[1]);
  set_clip_outline();
}

}  // namespace

// ---- words -------------------------------------------------------------------------

float& page_width() { return CMDSTA.move_point[1]; }
float& page_height() { return CMDSTA.move_point[2]; }
// The scale, two offsets and two origin words stand next to each other in real_params[0] to [4];
// put_dialog_placing fills the same words for the dialogs.
float& plot_scale() { return CONREAL.real_params[0]; }
float* plot_offset() { return &CONREAL.real_params[1]; }
float* plot_origin() { return &CONREAL.real_params[3]; }
// Low x and y are words 0-1 and high x and y words 4-5, the first and third points of a ten-word
// outline. The steps here set only these four; set_clip_outline fills in the rest.
float* plot_window() { return &CONREAL.real_params[29]; }

// ---- prompts -----------------------------------------------------------------------

void show_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// Zero is BACK, a positive status DONE and a negative one GIVEN. Ask before another prompt
// replaces the status.
Answer answer_of_status() {
  if (CMDSTA.key_status == 0) return Answer::BACK;
  return CMDSTA.key_status > 0 ? Answer::DONE : Answer::GIVEN;
}

Answer ask_option_menu(PromptRef title, OptionListRef options, std::optional<std::array<std::int32_t, 4>> menu_key) {
  if (menu_key) load_menu_file((*menu_key)[0], (*menu_key)[1], (*menu_key)[2], (*menu_key)[3], title, options);
  ig02(title, options);
  return answer_of_status();
}

std::int32_t ask_option_list(std::string_view title, std::int32_t count, std::string_view options,
                             std::optional<std::array<std::int32_t, 4>> menu_key) {
  Answer a = Answer::BACK;
  if (menu_key) {
    const auto& [k1, k2, k3, k4] = *menu_key;
    // With a key the title and options come from kept_menu; without one they are locals that end
    // with this call.
    KeptMenu& menu = kept_menu(k1, k2, k3, k4, title, count, options);
    a = ask_option_menu(menu.title, menu.options, menu_key);
  } else {
    Prompt36 record(title);
    OptionList<400> list(count, options);
    a = ask_option_menu(record, list, menu_key);
  }
  // Callers get 0 for BACK and -1 for DONE, so a chosen option is told apart by being positive.
  if (a == Answer::BACK) return 0;
  if (a == Answer::DONE) return -1;
  return CMDSTA.reply;
}

std::string open_drawing_name() {
  // The field is taken at its full size, with no terminating zero expected, and its trailing
  // blanks are cut. An all-blank field gives an empty name.
  const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  const std::size_t end = name.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

std::string drawing_sheet_title() { return open_drawing_name() + ", sheet " + std::to_string(VIEWST.sheet_number); }

// ---- page --------------------------------------------------------------------------

bool set_paper_option(std::int32_t option) {
  struct Paper {
    std::int32_t code;
    float width, height;  // inches inside the margin
  };
  // The row order is the option order, while the codes skip 5 and 6: option 5 gives code 7.
  // Letter's 8.5 by 11 inches stand here as 8 by 10.5, with the margin already off.
  static constexpr Paper PAPERS[] = {
      {PAPER_LETTER, 8.0f, 10.5f},        {PAPER_LETTER_ROTATED, 10.5f, 8.0f}, {PAPER_LEGAL, 8.0f, 13.5f},
      {PAPER_LEGAL_ROTATED, 13.5f, 8.0f}, {PAPER_B_SIZE, 10.5f, 16.5f},        {PAPER_B_SIZE_ROTATED, 16.5f, 10.5f},
  };
  // An option outside the table leaves the page size and the paper code unchanged.
  if (option < 1 || option > static_cast<std::int32_t>(std::size(PAPERS))) return false;
  const Paper& p = PAPERS[option - 1];
  page_width() = p.width * CMDSTA.units_scale;
  page_height() = p.height * CMDSTA.units_scale;
  plot_paper_code = p.code;
  return true;
}

bool keyed_page() { return plot_paper_code == PAPER_KEYED || plot_paper_code == PAPER_KEYED_ROTATED; }

Answer ask_keyed_page() {
  show_message("Paper Size In Inches");
  const float before[2] = {page_width(), page_height()};
  float size[2] = {page_width(), page_height()};
  key_in_numbered_form(PAGE_SIZE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
  if (CMDSTA.key_status == 0) return Answer::BACK;
  const float margin = MARGIN_INCHES * CMDSTA.units_scale;
  float width = size[0] - margin, height = size[1] - margin;
  // Written as "not greater than 0" so that a NaN is caught along with zero and negative sizes.
  if (!(width > 0.0f) || !(height > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  // The swap comes after the margin. With a units scale of 1, 11 by 17 keyed as rotated becomes
  // 16.5 by 10.5, and undo_keyed_margin turns that back into 11 by 17.
  if (plot_paper_code == PAPER_KEYED_ROTATED) std::swap(width, height);
  page_width() = width;
  page_height() = height;
  return Answer::GIVEN;
}

void undo_keyed_margin() {
  if (plot_paper_code == PAPER_KEYED_ROTATED) std::swap(page_width(), page_height());
  page_width() += MARGIN_INCHES * CMDSTA.units_scale;
  page_height() += MARGIN_INCHES * CMDSTA.units_scale;
}

Answer ask_colour_format() {
  ig08(CLEAR_MESSAGE_LINE);
  static Prompt36 title("Color Format");
  static OptionList<80> options(2, "Black And White*Color*");
  ask_menu_with_file(7, 2, 1, 0, title, options);
  const Answer a = answer_of_status();
  if (a == Answer::GIVEN) {
    // A reply that is neither option counts as BACK and leaves the colour mode alone.
    if (CMDSTA.reply != 1 && CMDSTA.reply != 2) return Answer::BACK;
    // The menu lists black and white first, the mode has colour as 1: reply 1 gives 2 and reply 2
    // gives 1.
    plot_color_mode = 3 - CMDSTA.reply;
  }
  return a;
}

// DONE is treated like BACK here: only a given colour leads on to the name step.
std::int32_t colour_step(std::int32_t name_step, std::int32_t keyed_size_step, std::int32_t paper_step) {
  if (ask_colour_format() == Answer::GIVEN) return name_step;
  if (keyed_page()) {
    // The form shows the stored page size again, so without this each return would take off
    // another half inch.
    undo_keyed_margin();
    return keyed_size_step;
  }
  return paper_step;
}

// ---- name --------------------------------------------------------------------------

std::optional<std::string> ask_output_name(const OutputNameQuestion& q, Answer& left) {
  for (;;) {
    std::array<char, 256> buffer;
    buffer.fill(' ');
    show_message(open_drawing_name());
    // The list kind is made positive for the question and negative again after it, and only when
    // it already has this question's number; another kind is left alone. picked_output_name also
    // leaves it negative.
    if (SYSMOD.list_kind == -q.list_kind) SYSMOD.list_kind = q.list_kind;
    Prompt36 question("Press ENTER Or Enter New File Name");
    ig05a(question, NAME_MOST_TYPED, buffer);
    if (CMDSTA.display_mode != 9) show_message(q.title);
    if (SYSMOD.list_kind == q.list_kind) SYSMOD.list_kind = -q.list_kind;
    if (CMDSTA.key_status == 0) {
      left = Answer::BACK;
      return std::nullopt;
    }
    // The reply is the typed length. The clamp keeps a negative or oversized value from reaching
    // the string constructor below.
    const std::int32_t typed = std::clamp(CMDSTA.reply, 0, NAME_MOST_TYPED);
    // Nothing typed with a positive status lists the files and asks again; nothing typed with a
    // negative status goes on and takes the drawing's name.
    if (typed == 0 && CMDSTA.key_status > 0) {
      std::int32_t kind = q.listing;
      list_files_of_kind(kind);
      continue;
    }
    std::string name(buffer.data(), static_cast<std::size_t>(typed));
    if (name.empty()) name = open_drawing_name();
    std::optional<std::string> file = output_file_name(name, q.extension, q.kept.empty() ? q.extension : q.kept);
    if (!file) {
      show_message_and_wait("ERROR - Invalid Character Range");
      // A positive status after the error message asks again; any other leaves as DONE.
      if (CMDSTA.key_status > 0) continue;
      left = Answer::DONE;
      return std::nullopt;
    }
    left = Answer::GIVEN;
    return file;
  }
}

std::optional<std::string> picked_output_name(std::int32_t list_kind, std::string_view extension,
                                              std::string_view kept) {
  if (SYSMOD.list_kind == list_kind) SYSMOD.list_kind = -list_kind;
  // For a picked file the reply is the length of the name in CONWRK.name_field, held to 0-28
  // characters.
  const auto n = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 28));
  return output_file_name(std::string_view(CONWRK.name_field, n), extension, kept.empty() ? extension : kept);
}

std::string dialog_output_name(std::span<const char> buffer) {
  const auto most = static_cast<std::int32_t>(buffer.size());
  // The reply is the path's length in the buffer; clamping it to the buffer's size prevents a read
  // past the end.
  return std::string(buffer.data(), static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, most)));
}

// The name is kept whatever the check says; the result tells the caller whether the existence
// check gave 0.
bool OutputFile::take(std::string taken) {
  name = std::move(taken);
  return check_file_access(name, ACCESS_EXISTS) == 0;
}

void OutputFile::opened() {
  open = true;
  started = false;
}

// The closer runs before any deletion, so the file is no longer open when it is removed. A file
// whose `started` is still false is deleted, and a second call does nothing because `open` is
// already false.
void OutputFile::close(const std::function<void()>& closer) {
  if (!open) return;
  closer();
  open = false;
  if (!started) delete_named_file(name);
}

bool ends_in_extension(std::string_view path, std::string_view extension) {
  // The path must be longer than the extension, so a bare ".pdf" does not match ".pdf".
  if (path.size() <= extension.size()) return false;
  const std::string_view end = path.substr(path.size() - extension.size());
  return std::equal(end.begin(), end.end(), extension.begin(), extension.end(), [](char a, char b) {
    // The casts are needed because std::tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::optional<std::string> take_exported_file_name(std::string_view extension) {
  // A path with another extension, or one met outside dialog mode 1, stays in chosen_file_path.
  if (ICNTL.dialog_mode != 1 || !ends_in_extension(chosen_file_path, extension)) return std::nullopt;
  std::string path = chosen_file_path;
  // Cleared once taken, so the same path is not handed out to a later command.
  chosen_file_path.clear();
  return path;
}

bool may_overwrite() { return existing_file_may_be_overwritten(); }

// ---- placing -----------------------------------------------------------------------

GraphicsAreaSize graphics_area_as_plot_window() {
  float low[3] = {}, high[3] = {};
  map06(VIEWST.screen_min, low);
  map06(VIEWST.screen_max, high);
  float* w = plot_window();
  w[0] = low[0];
  w[1] = low[1];
  w[4] = high[0];
  w[5] = high[1];
  return {high[0] - low[0], high[1] - low[1]};
}

void fit_graphics_area() {
  const auto [across, up] = graphics_area_as_plot_window();
  // A page of 8 by 10.5 over an area of 4 by 3 gives 3.5 and 2, and the smaller fits both ways. An
  // area without height or width gives 0, where fit_scale_to_view would not return 0 but 1. Only
  // last_plot_scale is set, not plot_scale.
  const float by_height = up != 0.0f ? page_height() / up : 0.0f;
  const float by_width = across != 0.0f ? page_width() / across : 0.0f;
  CMDSTA.last_plot_scale = std::min(by_height, by_width);
}

void clip_to_graphics_area() {
  const float scale = CMDSTA.last_plot_scale;
  // Called just for the window it stores; the scale it also sets is put back.
  fit_graphics_area();
  CMDSTA.last_plot_scale = scale;
}

void metric_plot_scale_in_inches() {
  // Each call multiplies again, so call it once per stored scale. last_plot_scale keeps the value
  // as keyed, which is what the form shows next time.
  if (CMDSTA.metric_units == 1) plot_scale() *= INCHES_PER_MILLIMETRE;
}

Answer ask_plot_scale() { return ask_plot_scale_in_form(PLOT_SCALE_FORM, GEOSCR.offset_divisor); }

Answer ask_plot_scale_in_form(std::int32_t form, float offset_divisor) {
  const float before[3] = {CMDSTA.last_plot_scale, CMDSTA.plot_offsets[0], CMDSTA.plot_offsets[1]};
  float values[3] = {before[0], before[1], before[2]};
  key_in_numbered_form(form, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return Answer::BACK;
  // This test comes before anything is stored, and also catches NaN.
  if (!(values[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  plot_scale() = CMDSTA.last_plot_scale = values[0];
  CMDSTA.plot_offsets[0] = values[1];
  CMDSTA.plot_offsets[1] = values[2];
  // CMDSTA keeps the offsets as keyed for the next form, CONREAL gets them divided: 50 with
  // divisor 10 gives 5. A divisor of 0 counts as 1.
  const float divisor = offset_divisor != 0.0f ? offset_divisor : 1.0f;
  plot_offset()[0] = values[1] / divisor;
  plot_offset()[1] = values[2] / divisor;
  return Answer::GIVEN;
}

std::int32_t ask_origin_choice(std::string_view menu_title) {
  // Kept, as the menu is, while it is on the screen.
  static Prompt36 title("Plot Origin");
  // The static title is built only once, so it has to be assigned on each call to follow
  // menu_title.
  title = Prompt36(menu_title);
  static OptionList<200> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*");
  ig02(title, options);
  const Answer a = answer_of_status();
  if (a == Answer::BACK) return 0;
  if (a == Answer::DONE) return -1;
  // Clamped to the four options, which leaves 0 and -1 free for BACK and DONE; origin_choice_step
  // sends both to `otherwise`.
  return std::clamp(CMDSTA.reply, 1, 4);
}

void show_paper_outline() {
  const float scale = plot_scale() != 0.0f ? plot_scale() : 1.0f;
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  // Page size over plot scale is the paper's size in view units: 8 at scale 2 covers 4. Taking the
  // difference of two mapped points leaves just the size in pixels, without the view's position.
  const float corner[3] = {page_width() / scale, page_height() / scale, 0.0f};
  std::int32_t p0[2] = {}, p1[2] = {};
  map02(zero, p0);
  map02(corner, p1);
  SYSMOD.menu_mode = ECHO_PAPER_OUTLINE;
  SYSMOD.rubber_box_size[0] = p1[0] - p0[0];
  SYSMOD.rubber_box_size[1] = p1[1] - p0[1];
}

Answer ask_crosshair_origin() {
  show_paper_outline();
  float at[3] = {};
  const Answer a = indicated("Indicate Origin", at);
  // The outline echo is switched off before the answer is looked at, so it does not outlast the
  // question on any path.
  SYSMOD.menu_mode = 0;
  if (a == Answer::GIVEN) {
    plot_origin()[0] = at[0];
    plot_origin()[1] = at[1];
  }
  return a;
}

Answer ask_keyed_origin() {
  const float before[2] = {plot_origin()[0], plot_origin()[1]};
  float values[2] = {before[0], before[1]};
  key_in_numbered_form(ORIGIN_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return Answer::BACK;
  plot_origin()[0] = values[0];
  plot_origin()[1] = values[1];
  return Answer::GIVEN;
}

Answer chosen_point_origin(bool picked) {
  // With `picked` the entity already stands in CMDSTA.reply; otherwise the pick is asked for here,
  // with the type mask set to points.
  if (!picked) {
    eg02(0);
    CMDSTA.type_mask[0] = 1 << TYPE_POINT;
    ig10(1, 1, 0, 1);
  }
  // The pick counts only with a negative status, nothing pending and an entity number of at least
  // 1. Everything else, DONE included, becomes BACK.
  if (CMDSTA.key_status >= 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return Answer::BACK;
  const std::int32_t id = CMDSTA.reply;
  float p[3] = {};
  gm03t(id, p);
  eg07(id, 0);
  plot_origin()[0] = p[0];
  plot_origin()[1] = p[1];
  return Answer::GIVEN;
}

std::int32_t origin_choice_step(std::int32_t choice, const OriginSteps& steps, std::int32_t otherwise) {
  switch (choice) {
    case 1: return steps.crosshair;
    case 2: return steps.keyed;
    case 3: return steps.chosen_point;
    // The lower left corner needs no question, so the origin is stored here and the next step is
    // the run itself.
    case 4: lower_left_origin(); return steps.run;
    default: return otherwise;
  }
}

Answer answer_origin_step(std::int32_t step, const OriginSteps& steps, bool picked, bool cut_at_crosshair) {
  if (step == steps.crosshair) {
    const Answer a = ask_crosshair_origin();
    // Cutting follows the answer because cut_plot_window measures from the origin just stored.
    if (a == Answer::GIVEN && cut_at_crosshair) cut_plot_window(true);
    return a;
  }
  if (step == steps.keyed) return ask_keyed_origin();
  // Any step other than the crosshair and keyed ones is taken as the chosen point, so pass only
  // origin steps.
  return chosen_point_origin(picked);
}

void lower_left_origin() {
  float low[3] = {};
  map06(VIEWST.screen_min, low);
  plot_origin()[0] = low[0];
  plot_origin()[1] = low[1];
}

void cut_plot_window(bool raise_low) {
  float* w = plot_window();
  const float* o = plot_origin();
  // The low edges move only on request, so that nothing left of or below the origin is output; the
  // high edges are cut in either case.
  if (raise_low) {
    w[0] = std::max(w[0], o[0]);
    w[1] = std::max(w[1], o[1]);
  }
  const float scale = plot_scale() != 0.0f ? plot_scale() : 1.0f;
  // With origin 2, page width 8 and scale 2 the right edge is at most 2 + 4 = 6. A window that is
  // already smaller stays as it is.
  w[4] = std::min(w[4], o[0] + page_width() / scale);
  w[5] = std::min(w[5], o[1] + page_height() / scale);
}

Answer ask_window_corners(std::string_view first_question, std::string_view second_question) {
  for (;;) {
    float first[3] = {};
    const Answer a = indicated(first_question, first);
    if (a != Answer::GIVEN) return a;
    SYSMOD.menu_mode = ECHO_RUBBER_BOX;
    // The first corner's pixel anchors the rubber box while the second corner is asked for.
    SYSMOD.rubber_box_size[0] = CMDSTA.cursor_pixel[0];
    SYSMOD.rubber_box_size[1] = CMDSTA.cursor_pixel[1];
    float second[3] = {};
    const Answer b = indicated(second_question, second);
    SYSMOD.menu_mode = 0;
    // BACK at the second corner asks for the first one again; BACK at the first leaves. The window
    // words change only when both are given.
    if (b == Answer::BACK) continue;
    if (b == Answer::DONE) return b;
    float* w = plot_window();
    // The corners may be indicated in any order. The low one also becomes the plot origin.
    w[0] = std::min(first[0], second[0]);
    w[1] = std::min(first[1], second[1]);
    w[4] = std::max(first[0], second[0]);
    w[5] = std::max(first[1], second[1]);
    plot_origin()[0] = w[0];
    plot_origin()[1] = w[1];
    return Answer::GIVEN;
  }
}

// ---- run ---------------------------------------------------------------------------

void begin_output_run(OutputRun& run, std::int32_t device, const std::function<void()>& start) {
  run.saved_offsets[0] = plot_offset()[0];
  run.saved_offsets[1] = plot_offset()[1];
  run.views = std::clamp(VIEWST.view_count, 1, 4);
  if (run.views == 1) {
    // A point lands at scale times position plus offset, so this puts the origin at the keyed
    // offset. With several views place_layout_view does the same for each, from the saved offsets.
    plot_offset()[0] -= plot_scale() * plot_origin()[0];
    plot_offset()[1] -= plot_scale() * plot_origin()[1];
    set_clip_outline();
  }
  output_pen_widths[0] = OUTPUT_PEN_INCHES;  // decimal line weights
  output_pen_widths[1] = OUTPUT_PEN_INCHES;  // stroked area fills
  // The word the hatch of filled characters and other stroked fills is
  // spaced by; left to the plot command alone it was 0 (no hatch at all)
  // or whatever pen the last plot or export had.
  PLOTST.fill_pen_width = OUTPUT_PEN_INCHES;
  // Saved before it is zeroed; end_output_run puts it back.
  run.saved_cleared = CMDSTA.output_cleared_word;
  CMDSTA.output_cleared_word = 0;
  CMDSTA.window_clip_state = 1;
  CMDSTA.output_target = 2;
  SYSMOD.device = device;
  last_device_colour = -1;
  CMDSTA.step = OUTPUT_STEP;
  ig08(CLEAR_QUESTION_COLUMN);
  // `start` runs once the device and target words are set, and before the pen is saved.
  start();
  // Because this follows `start`, end_output_run gives back the pen that `start` left, not an
  // earlier one.
  run.saved_pen = ADCOM.current_pen;
  ADCOM.current_pen = 0;
  run.view = 1;
  if (run.views > 1) {
    // The whole of VIEWST is copied first, since place_layout_view overwrites its view words.
    run.saved_layout = VIEWST;
    place_layout_view(run, 1);
  }
}

bool next_output_view(OutputRun& run) {
  if ((CMDSTA.coord_display & 3) != 0) coord();
  if (run.views <= 1) return false;
  // The border belongs to the view just finished, so it is drawn before the count moves on and the
  // mapping changes.
  if (SYSMOD.view_borders == 1) draw_view_box_on_device(run.view);
  if (run.view < run.views) {
    ++run.view;
    place_layout_view(run, run.view);
    return true;
  }
  // After the last view the copy goes back first and the layout calls follow, so that they work
  // from the user's own view words.
  VIEWST = run.saved_layout;
  layout_views_from_windows();
  fit_window_to_screen();
  layout_view_viewports();
  return false;
}

// Call it when a view's passes are done. With two views the first call outputs view 2 and returns
// true; the second ends the run and returns false.
bool output_passes_of_next_view(OutputRun& run) {
  if (next_output_view(run)) {
    run_output_passes();
    return true;
  }
  end_output_run(run);
  return false;
}

// Puts back the target, device, pen and cleared word. The view layout is not restored here but by
// next_output_view after the last view.
void end_output_run(const OutputRun& run) {
  CMDSTA.output_target = 1;
  SYSMOD.device = 0;
  ADCOM.current_pen = run.saved_pen;
  CMDSTA.output_cleared_word = run.saved_cleared;
  ig08(CLEAR_QUESTION_COLUMN);
}

// Outputs the view that is current, so the view, window and offsets must be placed beforehand.
void run_output_passes() {
  CMDSTA.step = OUTPUT_STEP;
  // The passes must run now: a pending redraw count would only be counted on.
  CMDSTA.redraw_request = 0;
  repnt();
}
