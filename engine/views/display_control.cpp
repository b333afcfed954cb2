// The display-control command (link 81): the shading module. Two display
// passes hand the drawing's surfaces to the shaded-image renderer; menus
// then choose display modes, edges, culling, the reflection model and
// lights, move the picture, and write it to archives, PostScript and
// bitmap files.
//
// Sections: the menus' decisions; messages; collection; the main, file and
// name steps; rendering, surface property and lights; viewing and
// pan/zoom/rotate; the step machine and the entry.
#include "engine/views/display_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/block_dspctl.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/work_arrays.h"
#include "engine/files/file_kind_listings.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/views/surface_grids.h"
#include "engine/views/views_links.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/shade_dialogs.h"
#include "engine/window/shade_renderer.h"
#include "engine/window/view_bitmaps.h"

// ---- The menus' decisions

std::string with_shade_extension(std::string_view name, std::string_view lower, std::string_view upper) {
  // The size test keeps a bare extension from counting as a name: "a.arc" has five characters and
  // stays, while ".arc" has four and becomes ".arc.arc". Only the two spellings given are
  // recognised, so "part.Arc" becomes "part.Arc.arc".
  const bool ends = name.size() > 4 && (name.ends_with(lower) || name.ends_with(upper));
  return ends ? std::string(name) : std::string(name) + std::string(lower);
}

// The label names the direction the item would switch to, not the current one. With direction 1 it
// reads "Set CLW Rotation", and choosing it in the plain menu negates the value to -1.
std::string_view rotation_item_label(std::int32_t direction) {
  return direction == -1 ? "Set CCLW Rotation" : "Set CLW Rotation";
}

// State 0 is undefined, 1 is on and any other value reads as off; the light menu stores -1 for
// off. The kind is checked before it serves as an index, because kind - 1 must lie within 0 to 2.
std::string_view light_state_text(std::int32_t state, std::int32_t kind) {
  if (state == 0 || kind < 1 || kind > 3) return "Undefined";
  static constexpr std::string_view on[3] = {"On, Ambient", "On, Directional", "On, Positional"};
  static constexpr std::string_view off[3] = {"Off, Ambient", "Off, Directional", "Off, Positional"};
  return state == 1 ? on[kind - 1] : off[kind - 1];
}

float zoom_out_factor(float fraction) { return 1.0f / (fraction + 1.0f) - 1.0f; }

// The highest term that isn't zero decides, whatever the lower ones hold: 0.2, 0.5, 0 gives mode
// 2, and 0, 0, 0.3 gives mode 3 although ambient and diffuse are zero.
std::int32_t reflection_mode_of(float ambient, float diffuse, float specular) {
  if (specular != 0.0f) return 3;
  if (diffuse != 0.0f) return 2;
  return ambient != 0.0f ? 1 : 0;
}

namespace {

// These values are kept in CMDSTA.step between turns of the loop, and also across calls of
// run_display_control_menu. The numbering has gaps; a number within the range but without a case
// in the loop leads to the main menu.
enum Step : std::int32_t {
  START = 1,
  COUNTED = 2,
  MAIN_MENU = 3,
  FILE_MENU = 4,
  ARCHIVE_NAME = 5,
  POSTSCRIPT_NAME = 8,
  RENDER_MENU = 9,
  SURFACE_PROPERTY = 10,
  LIGHT_LIST = 11,
  VIEW_MENU = 12,
  EYE_POINT = 13,
  MOTION_MENU = 14,
  LIGHT_LIST_AGAIN = 18,
  LIGHT_ACTIONS = 19,
  HANDED = 23,
  END = 24,
  POSTSCRIPT_PICKED = 25,
  POSTSCRIPT_MODE = 26,
  BUFFERING = 27,
  DUMP_NAME = 28,
  ARCHIVE_PICKED = 29,
};

// Form numbers handed to ask_reals and ask_int_fields. FORM_COLOUR serves both the specular colour
// and the ambient light, since both ask for three values from 0 to 100.
constexpr std::int32_t FORM_PERCENTAGE = 69, FORM_ANGLE = 70, FORM_REPEAT = 71, FORM_COEFFICIENTS = 243, FORM_EYE = 244,
                       FORM_EXPONENT = 245, FORM_COLOUR = 246, FORM_DIRECTIONAL = 247, FORM_POSITIONAL = 248;
constexpr std::int32_t LIST_ARCHIVES = 41, LIST_POSTSCRIPT = 45, LIST_DUMPS = 11;
// The limit applies before an extension is added, so a checked name can reach 100 characters. The
// key-in buffer is larger than the limit, which lets a name of 97 to 256 characters be refused
// with a message instead of being cut silently.
constexpr std::int32_t NAME_MOST = 96;
constexpr std::int32_t NAME_BUFFER = 256;

// AGAIN makes the loop run whatever step is now set; DONE, given by the END step alone, leaves the
// module.
enum class Flow { AGAIN, DONE };

// What lives for the whole module run besides DSPCTL.
struct ModuleWords {
  // Set by the file menu and read later by the name steps, so it has to outlive the step that
  // chose it.
  std::int32_t file_operation = 1;  // 1 archive, 2 retrieve
  // Zero-based index into the light columns; the menus show it plus one.
  std::int32_t light = 0;  // the light of the action menu, 0..7
  ShadeLightColumns lights;  // the menus' working copy
};
ModuleWords words;

// Returns a reference, so assigning to step() changes CMDSTA.step itself.
std::int32_t& step() { return CMDSTA.step; }

// The setting is kept as a percentage while the pan and zoom calls take a fraction: 20 becomes
// 0.2.
float fraction() { return DSPCTL.pan_zoom_percent * 0.01f; }

// ---- Messages

void show(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}

// Holds three lines at most; further ones are dropped without notice.
void message_chain(std::initializer_list<std::string_view> lines) {
  std::array<Prompt36, 3> chain;
  std::size_t n = 0;
  for (std::string_view line : lines)
    if (n < chain.size()) chain[n++] = Prompt36(line);
  show_message_wait_key(std::span<const Prompt36>(chain.data(), n));
}

void update_failed() { message_chain({"Insufficient Memory To Update Model/", "Press Any Key To Continue"}); }
void invalid_input() { message_chain({"Invalid Input.  Data Not Saved./", "Press Any Key And Try Again"}); }

// Out of memory while shading: the run ends after a normal repaint.
Flow out_of_memory(std::initializer_list<std::string_view> lines) {
  // Callers may have left the output directed at the shading collector, so the device and the
  // output target are put back before repnt runs. The step is END by then, and AGAIN lets the loop
  // finish through that case.
  repntm();
  message_chain(lines);
  free_shade_buffers();
  SYSMOD.device = 0;
  CMDSTA.output_target = 1;
  step() = END;
  repnt();
  return Flow::AGAIN;
}

// ---- Collection

Flow start() {
  // The next step is set before the repaint, so every later exit that doesn't choose END goes on
  // to counted().
  step() = COUNTED;
  // Pass 0 only counts the surfaces; counted() uses that count before it starts pass 1, which
  // hands them over.
  set_shade_collect_pass(0);
  // This test comes before the device and the output target are changed, so a refusal here has
  // nothing to restore.
  if (begin_shading() <= 0) {
    message_chain({"Shading Requires 256 Color Display./", "Press Any Key To Continue"});
    step() = END;
    return Flow::AGAIN;
  }
  // These two words direct the coming repaint to the collector. They stay set through both passes
  // until handed() or a failure path resets them.
  SYSMOD.device = DEVICE_SHADE_COLLECT;
  CMDSTA.output_target = 2;
  if (alloc_surface_work_arrays() == 0) return Flow::AGAIN;  // counts nothing: no surfaces
  repnt();
  return Flow::AGAIN;
}

// Runs after the counting pass. It allocates room for the objects counted and repaints a second
// time to collect them; HANDED is set first so that the loop goes on there when the repaint is
// over.
Flow counted() {
  step() = HANDED;
  const std::int32_t count = get_shade_object_count();
  if (count <= 0) {
    // With nothing to shade, everything start() set up is undone here: work arrays and shading
    // buffers are released, and the output words are reset before the closing repaint, which must
    // go to the normal display.
    free_surface_work_arrays();
    repntm();
    ig08(CLEAR_MESSAGE_LINE);
    message_chain({"No Surfaces In Model./", "Press Any Key To Continue"});
    free_shade_buffers();
    step() = END;
    CMDSTA.output_target = 1;
    SYSMOD.device = 0;
    repnt();
    return Flow::AGAIN;
  }
  if (alloc_shade_objects() == 0) {
    // out_of_memory() frees the shading buffers but not the surface work arrays, so they are
    // released here first.
    free_surface_work_arrays();
    return out_of_memory({"Insufficient Memory To Shade Model./", "Press Any Key To Continue"});
  }
  // Must come after the allocation and before the repaint, since the second pass needs somewhere
  // to put the surfaces.
  set_shade_collect_pass(1);
  repnt();
  return Flow::AGAIN;
}

// Both passes are over, so output returns to the normal display and the work arrays go before the
// palette and view are prepared. If the palette fails, setup_shade_view() isn't called.
Flow handed() {
  SYSMOD.device = 0;
  free_surface_work_arrays();
  CMDSTA.output_target = 1;
  if (prepare_shade_palette() == 0 || setup_shade_view() == 0)
    return out_of_memory({"Insufficient Memory To Shade Model./", "Press Any Key To Continue"});
  set_watch_repaint(0);
  ig08(CLEAR_MESSAGE_LINE);
  // The motion settings start afresh on each entry to the module: a 45 degree turn in the positive
  // direction, 20 percent pan and zoom, one repeat.
  DSPCTL.rotation_direction = 1;
  DSPCTL.rotation_angle = 45.0f;
  DSPCTL.pan_zoom_percent = 20.0f;
  DSPCTL.repeat_factor = 1;
  step() = MAIN_MENU;
  return Flow::AGAIN;
}

// ---- Main, file and name steps

// One menu: the answer's item, or 0 when the user backed out.
std::int32_t menu(std::int32_t c, std::int32_t d, Prompt36& title, OptionListRef options, std::int32_t help) {
  // The help context has to be set before the menu is asked, as it applies while the question is
  // open.
  ICNTL.help_context = help;
  ask_menu_with_file(8, 16, c, d, title, options);
  // A negative key status means an item was chosen. Zero and positive values both come back as 0,
  // so a caller that treats the two ways of backing out differently must look at CMDSTA.key_status
  // itself.
  return CMDSTA.key_status < 0 ? CMDSTA.reply : 0;
}

Flow main_menu() {
  static Prompt36 title("Shading Module");
  static OptionList<80> options(4, "File Input/Output*3D Rendering*3D Viewing*Exit*");
  switch (menu(0, 0, title, options, HELP_SHADE_MAIN)) {
    case 1: step() = FILE_MENU; break;
    case 2: step() = RENDER_MENU; break;
    case 3: step() = VIEW_MENU; break;
    case 4:
      // Exit is the one way out of this menu; backing out leaves the step unchanged and the menu
      // is shown again. The step becomes END before the repaint, and the loop then finishes.
      free_shade_buffers();
      step() = END;
      repnt();
      break;
    default: break;
  }
  return Flow::AGAIN;
}

Flow file_menu() {
  static Prompt36 title("File Input/Output");
  static OptionList<120> options(4, "Archive A File*Retrieve A File*Output As PostScript*Output As X Window Dump*");
  ICNTL.help_context = HELP_SHADE_FILES;
  load_menu_file(8, 16, 1, 0, title, options);
  // The window dump is not offered on the Windows platform.
  OptionList<120> shown = options;
  // The count is cut in the copy, so the static list keeps its four entries for the next call. The
  // dump is last in the list, which is why shortening the count is enough to hide it.
  if (ICNTL.windows_host != 0) shown.count = std::min(options.count, 3);
  ig02(title, shown);
  const std::int32_t item = CMDSTA.key_status < 0 ? CMDSTA.reply : 0;
  switch (item) {
    case 1:
    case 2:
      words.file_operation = item;
      step() = ARCHIVE_NAME;
      break;
    case 3: step() = POSTSCRIPT_NAME; break;
    case 4: step() = DUMP_NAME; break;
    default: step() = MAIN_MENU; break;
  }
  return Flow::AGAIN;
}

enum class NameKind { ARCHIVE, POSTSCRIPT, DUMP };

// What differs between the kinds of file: the listing to show, the two accepted spellings of the
// extension, and the step in force while the listing runs.
struct NameRules {
  std::int32_t list_kind;
  std::string_view lower, upper;
  std::int32_t picked_step;
};

NameRules rules_of(NameKind kind) {
  switch (kind) {
    case NameKind::ARCHIVE: return {LIST_ARCHIVES, ".arc", ".ARC", ARCHIVE_PICKED};
    case NameKind::POSTSCRIPT: return {LIST_POSTSCRIPT, ".pos", ".POS", POSTSCRIPT_PICKED};
    case NameKind::DUMP: return {LIST_DUMPS, ".xwd", ".XWD", DUMP_NAME};
  }
  return {LIST_DUMPS, ".xwd", ".XWD", DUMP_NAME};
}

// Removes blanks at the end only. A text made of blanks becomes empty, which checked_name() takes
// as backing out to the file menu.
std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The name after the checks, or empty with the next step already set.
std::string checked_name(NameKind kind, std::string name, bool ask_again) {
  // Three outcomes: an empty name returns to the file menu; a name over the limit gets a message
  // and, with ask_again, leaves the step alone so the same question returns; anything else goes on
  // to be cleaned and extended.
  const std::int32_t length = static_cast<std::int32_t>(name.size());
  if (length <= 0) {
    step() = FILE_MENU;
    return {};
  }
  if (length > NAME_MOST) {
    message_chain({"ERROR - Invalid Character Range"});
    if (!ask_again) step() = FILE_MENU;
    return {};
  }
  // Control characters are replaced before the extension is looked at, so the ending is tested on
  // the name as it will be used.
  std::int32_t count = length;
  (void)replace_control_chars(name, count);
  const NameRules r = rules_of(kind);
  return with_shade_extension(name, r.lower, r.upper);
}

// The name typed or chosen for `kind`; empty when the step is already set
// to where the module goes on.
std::string ask_name(NameKind kind) {
  const NameRules r = rules_of(kind);
  // With file choosers on, a dialog supplies the path and nothing is typed. Cancelling leads to
  // the file menu, and so does a path that is too long, because ask_again is false here.
  if (ICNTL.file_choosers != 0) {
    std::string path;
    const bool chosen = kind == NameKind::POSTSCRIPT                          ? choose_postscript_file(path)
                        : words.file_operation == 1 || kind == NameKind::DUMP ? choose_shade_archive_to_write(path)
                                                                              : choose_shade_archive_to_read(path);
    if (!chosen) {
      step() = FILE_MENU;
      return {};
    }
    return checked_name(kind, trimmed(path), false);
  }
  if (kind == NameKind::POSTSCRIPT) show(MESSAGE_AREA, "PostScript File Output");
  std::array<char, NAME_BUFFER> buffer;
  // The buffer has no terminator; the name's length is taken from CMDSTA.reply after the key-in.
  buffer.fill(' ');
  Prompt36 question("Key In File Name");
  ig05a(question, NAME_BUFFER, buffer);
  if (CMDSTA.key_status == 0) {
    step() = FILE_MENU;
    return {};
  }
  // The reply is used as a length into the buffer, so it is held within 0 to 256.
  const std::int32_t typed = std::clamp(CMDSTA.reply, 0, NAME_BUFFER);
  // An empty answer with a positive key status asks for a listing of the existing files. The view
  // is saved first; picked_name() restores it when a file has been chosen.
  if (typed == 0 && CMDSTA.key_status > 0) {
    saveview();
    // The step word holds the picked step only while the listing runs. If control comes back here,
    // the old step is restored and the empty result makes the loop ask the question again.
    const std::int32_t kept = step();
    step() = r.picked_step;
    std::int32_t list = r.list_kind;
    list_files_of_kind(list);
    step() = kept;
    return {};
  }
  return checked_name(kind, std::string(buffer.data(), static_cast<std::size_t>(typed)), CMDSTA.key_status > 0);
}

// The name handed back from a listing: CONWRK.name_field, its length in
// CMDSTA.reply.
std::string picked_name(NameKind kind) {
  // Undoes the saveview() made before the listing, and must run before the name is used.
  restoreview();
  // A positive list kind is negated once; a value that is zero or already negative is left alone.
  if (SYSMOD.list_kind > 0) SYSMOD.list_kind = -SYSMOD.list_kind;
  // The length comes from the reply word and is held within the size of the name field, so the
  // copy can't read past it.
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  return checked_name(kind, std::string(CONWRK.name_field, n), false);
}

void archive_named(const std::string& name) {
  // Opening and writing share one failure message, and either failure returns to the name question
  // instead of the file menu.
  if (words.file_operation == 1) {
    if (open_shade_archive_write(name) == 1) {
      show(MESSAGE_AREA, "Archiving File");
      if (write_shade_archive() == 1) {
        ig08(CLEAR_MESSAGE_LINE);
        step() = FILE_MENU;
        return;
      }
    }
    message_chain({"An Error Has Occurred./", "File Is Not Archived./", "Press Any Key To Continue"});
    step() = ARCHIVE_NAME;
    return;
  }
  if (open_shade_archive_read(name) != 1) {
    message_chain({"An Error Has Occurred./", "The File Was Not Retrieved./", "Press Any Key To Continue"});
    step() = ARCHIVE_NAME;
    return;
  }
  show(MESSAGE_AREA, "Retrieving File");
  // Three results are told apart: 0 is lack of memory and ends the module, a negative value is an
  // archive that couldn't be read, and the rest count as success.
  const std::int32_t result = read_shade_archive();
  if (result == 0) {
    (void)out_of_memory({"Insufficient Memory To Retrieve/", "Model.  Exiting Shading Module."});
    return;
  }
  if (result < 0) {
    // A damaged archive: the picture shown stays.
    message_chain({"An Error Has Occurred./", "The File Was Not Retrieved./", "Press Any Key To Continue"});
    // The reader's own error text is cut to 36 characters to fit the message record.
    show(MESSAGE_AREA, std::string(shade_archive_error()).substr(0, 36));
    step() = ARCHIVE_NAME;
    return;
  }
  ig08(CLEAR_MESSAGE_LINE);
  (void)get_model_axes();
  step() = FILE_MENU;
}

// Kept outside name_step() because the colour question is a separate step, and the file is written
// only after that has been answered.
std::string postscript_name;

// Common path for the three kinds of file. The name comes from a listing when picked is true and
// from a question otherwise; an empty one means the step already says where to go, which may be
// this same step again.
Flow name_step(NameKind kind, bool picked) {
  const std::int32_t at = step();
  const std::string name = picked ? picked_name(kind) : ask_name(kind);
  if (name.empty()) {
    if (step() == at && picked) step() = FILE_MENU;
    return Flow::AGAIN;
  }
  switch (kind) {
    case NameKind::ARCHIVE: archive_named(name); break;
    case NameKind::POSTSCRIPT:
      postscript_name = name;
      step() = POSTSCRIPT_MODE;
      break;
    case NameKind::DUMP:
      repntm();
      if (!write_view_bitmap(1, name)) message_chain({"An Error Has Occurred./", "Press Any Key To Continue"});
      step() = FILE_MENU;
      break;
  }
  return Flow::AGAIN;
}

Flow postscript_mode() {
  static Prompt36 title("PostScript Image Output");
  static OptionList<40> options(2, "Black And White*Color*");
  const std::int32_t item = menu(1, 4, title, options, HELP_SHADE_FILES);
  if (item == 0) {
    // The two ways of backing out differ: key status 0 returns to the name question, a positive
    // one drops the name and goes to the file menu.
    step() = CMDSTA.key_status == 0 ? POSTSCRIPT_NAME : FILE_MENU;
    return Flow::AGAIN;
  }
  const std::int32_t status =
      item == 1 ? write_shade_postscript_grey(postscript_name) : write_shade_postscript_colour(postscript_name);
  // Status 1 is the one result reported here; after any result the file menu follows.
  if (status == 1) message_chain({"File Cannot Be Opened"});
  step() = FILE_MENU;
  return Flow::AGAIN;
}

// ---- Rendering, surface property and lights

Flow render_menu() {
  static Prompt36 title("3D Rendering");
  // The list is rebuilt at each showing because items 5 to 7 name the action that would reverse
  // the present state. It must keep nine entries in this order, as the switch below works by
  // position.
  std::string list = "Display In Wireframe*Remove Hidden Lines*Create Flat Shading*Create Smooth Shading*";
  list += get_back_face_culling() == 1 ? "Turn Off Back Face Culling*" : "Turn On Back Face Culling*";
  list += get_show_edges() != 0 ? "Hide Edge*" : "Reveal Edge*";
  list += get_white_edges() != 0 ? "Black Edge*" : "White Edge*";
  list += "Define Surface Property*Define Light Source*";
  OptionList<400> options(9, list);
  const std::int32_t item = menu(2, 0, title, options, HELP_SHADE_RENDERING);
  // Starts as success, so items that don't set a result, such as the three toggles, can't bring up
  // the memory message.
  std::int32_t result = 1;
  switch (item) {
    case 0: step() = MAIN_MENU; return Flow::AGAIN;
    case 1: result = render_wireframe(); break;
    case 2: (void)render_hidden_lines(); break;
    case 3: result = render_flat(); break;
    case 4: result = render_smooth(); break;
    case 5: set_back_face_culling(get_back_face_culling() == 1 ? 0 : 1); break;
    case 6: set_show_edges(get_show_edges() != 0 ? 0 : 1); break;
    case 7: set_white_edges(get_white_edges() != 0 ? 0 : 1); break;
    case 8: step() = SURFACE_PROPERTY; return Flow::AGAIN;
    case 9: step() = LIGHT_LIST; return Flow::AGAIN;
    default: break;
  }
  if (result == 0) update_failed();
  return Flow::AGAIN;
}

// A form of reals offered with `values`; the answer in `values` unless the
// user backed out.
FormAnswer ask_reals(std::int32_t form, std::span<float> values, std::int32_t help) {
  // The help context and the option word are shared words that earlier questions may have changed,
  // so both are set before every form.
  ICNTL.help_context = help;
  CMDSTA.option_word = 0;
  return ask_reals_in_place(form, values);
}

// Both ends are included, and a value that is not a number fails, since its comparisons are false.
bool within(std::span<const float> values, float lo, float hi) {
  return std::all_of(values.begin(), values.end(), [&](float v) { return v >= lo && v <= hi; });
}

// The specular colour and exponent key-ins of mode 3.
void ask_specular(ReflectionRecord& r) {
  // Colour and exponent are asked in two separate loops. Backing out of the colour keeps the old
  // one and still goes on to the exponent; a bad entry is dropped and the question starts again
  // from the stored values.
  for (;;) {
    std::array<float, 3> colour{r[3], r[4], r[5]};
    if (ask_reals(FORM_COLOUR, colour, HELP_SHADE_SURFACE) != FormAnswer::VALUES) break;
    if (within(colour, 0.0f, 100.0f)) {
      std::copy(colour.begin(), colour.end(), r.begin() + 3);
      break;
    }
    invalid_input();
  }
  for (;;) {
    std::array<float, 1> exponent{r[6]};
    if (ask_reals(FORM_EXPONENT, exponent, HELP_SHADE_SURFACE) != FormAnswer::VALUES) break;
    // r[6] is written only after this check. In the record, 0 to 2 hold the coefficients, 3 to 5
    // the specular colour in percent and 6 the exponent.
    if (within(exponent, 0.0f, 20.0f)) {
      r[6] = exponent[0];
      break;
    }
    invalid_input();
  }
}

Flow surface_property() {
  ReflectionRecord r{};
  std::int32_t mode = get_reflection_model(r);
  // Set at the start so that every return below lands in the rendering menu.
  step() = RENDER_MENU;
  for (;;) {
    // Filled from the record on each turn, so an invalid entry is not offered again.
    std::array<float, 3> k{r[0], r[1], r[2]};
    const FormAnswer answer = ask_reals(FORM_COEFFICIENTS, k, HELP_SHADE_SURFACE);
    if (answer == FormAnswer::BACK) return Flow::AGAIN;
    // DONE leaves the coefficients and the mode as they were read. If the stored specular
    // coefficient lies above 0 and up to 1, its colour and exponent can still be changed;
    // otherwise there is nothing more to ask and the model isn't set again.
    if (answer == FormAnswer::DONE) {
      if (!(r[2] > 0.0f && r[2] <= 1.0f)) return Flow::AGAIN;
      ask_specular(r);
      break;
    }
    if (!within(k, 0.0f, 1.0f)) {
      invalid_input();
      continue;
    }
    mode = reflection_mode_of(k[0], k[1], k[2]);
    // Terms the mode doesn't use are cleared: 0.2, 0.5, 0 gives mode 2 and leaves zeros from r[2]
    // on. Mode 3 replaces the coefficients only, so the earlier colour and exponent become the
    // presets of ask_specular().
    if (mode == 0) r.fill(0.0f);
    if (mode == 1) r = {k[0], 0, 0, 0, 0, 0, 0};
    if (mode == 2) r = {k[0], k[1], 0, 0, 0, 0, 0};
    if (mode == 3) {
      std::copy(k.begin(), k.end(), r.begin());
      ask_specular(r);
    }
    break;
  }
  // The picture is drawn again only when the new model was accepted, and the memory message
  // appears only when that drawing returns 0.
  if (set_reflection_model(mode, r) == 1 && render_shaded_view_result() == 0) update_failed();
  return Flow::AGAIN;
}

std::string light_label(std::int32_t n) { return "No." + std::to_string(n + 1) + ":"; }

Flow light_list(bool reread) {
  // Rereading replaces the working copy with the renderer's lights and so drops edits that were
  // not stored. LIGHT_LIST does this; LIGHT_LIST_AGAIN keeps the copy.
  if (reread) get_shade_lights(words.lights);
  static Prompt36 title("Choose Light Source:");
  std::string list;
  for (std::int32_t n = 0; n < 8; ++n) {
    const std::string label = light_label(n);
    const std::string_view text = light_state_text(words.lights.status[n], words.lights.type[n]);
    // Keeps the item within 35 characters before the separator: "No.1:" takes 5, the blank 1, and
    // the state text at most 29.
    list += label + " " + std::string(text.substr(0, static_cast<std::size_t>(34 - label.size()))) + "*";
  }
  OptionList<400> options(8, list);
  const std::int32_t item = menu(2, 1, title, options, HELP_SHADE_LIGHTS);
  if (item < 1 || item > 8) {
    step() = RENDER_MENU;
    return Flow::AGAIN;
  }
  words.light = item - 1;
  step() = LIGHT_ACTIONS;
  return Flow::AGAIN;
}

void define_light(std::int32_t kind) {
  ShadeLightColumns& l = words.lights;
  const auto n = static_cast<std::size_t>(words.light);
  // Existing values are offered only if the light is defined and already of this kind. Changing
  // the kind starts from the defaults, because the stored position or direction belongs to the
  // other type.
  const bool same = l.status[n] != 0 && l.type[n] == kind;
  for (;;) {
    // Order of the fields: 0 to 2 are the colour in percent, 3 to 5 the direction or position, 6
    // and 7 the two coefficients. The array is refilled on each turn, so rejected input is
    // forgotten.
    std::array<float, 8> v{100.0f, 100.0f, 100.0f, -1.0f, -1.0f, -1.0f, 0.0f, 0.0f};
    if (same) {
      v[0] = l.red[n] * 100.0f, v[1] = l.green[n] * 100.0f, v[2] = l.blue[n] * 100.0f;
      if (kind == 2) v[3] = l.dir_x[n], v[4] = l.dir_y[n], v[5] = l.dir_z[n];
      if (kind == 3)
        v[3] = l.pos_x[n], v[4] = l.pos_y[n], v[5] = l.pos_z[n], v[6] = l.coefficient_1[n], v[7] = l.coefficient_2[n];
    }
    // An ambient light shows the first three fields, a directional one six and a positional one
    // all eight, so a single array serves the three forms.
    const std::size_t fields = kind == 1 ? 3 : kind == 2 ? 6 : 8;
    const std::int32_t form = kind == 1 ? FORM_COLOUR : kind == 2 ? FORM_DIRECTIONAL : FORM_POSITIONAL;
    if (ask_reals(form, std::span<float>(v.data(), fields), HELP_SHADE_LIGHTS) != FormAnswer::VALUES) return;
    bool ok = within(std::span<const float>(v.data(), 3), 0.0f, 100.0f);
    // A direction of 0, 0, 0 points nowhere and is refused; one component other than zero is
    // enough.
    if (kind == 2) ok = ok && (v[3] != 0.0f || v[4] != 0.0f || v[5] != 0.0f);
    if (kind == 3) ok = ok && within(std::span<const float>(v.data() + 6, 2), 0.0f, 100.0f);
    if (!ok) {
      invalid_input();
      continue;
    }
    // Nothing is stored until all checks have passed, so backing out or a bad entry leaves the
    // light as it was. Colours are entered in percent and kept as fractions: 50 becomes 0.5.
    l.red[n] = v[0] / 100.0f, l.green[n] = v[1] / 100.0f, l.blue[n] = v[2] / 100.0f;
    if (kind == 2) l.dir_x[n] = v[3], l.dir_y[n] = v[4], l.dir_z[n] = v[5];
    if (kind == 3)
      l.pos_x[n] = v[3], l.pos_y[n] = v[4], l.pos_z[n] = v[5], l.coefficient_1[n] = v[6], l.coefficient_2[n] = v[7];
    l.type[n] = kind;
    // Defining a light also turns it on, even if it was off before.
    l.status[n] = 1;
    return;
  }
}

Flow light_actions() {
  ShadeLightColumns& l = words.lights;
  const auto n = static_cast<std::size_t>(words.light);
  std::string head = "Light No. " + std::to_string(words.light + 1) + ":";
  const std::string_view text = light_state_text(l.status[n], l.type[n]);
  // The room left for the state text is worked out with signed numbers and held at 0, since a
  // negative value turned into a size would become huge. "Light No. 1:" has 12 characters, which
  // leaves 21.
  Prompt36 title(head + " " +
                 std::string(text.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                                                33 - static_cast<std::ptrdiff_t>(head.size()), 0)))));
  static OptionList<200> options(6,
                                 "Turn On*Turn Off*Delete*Define Ambient Type*Define Directional Type*"
                                 "Define Positional Type*");
  const std::int32_t item = menu(2, 2, title, options, HELP_SHADE_LIGHTS);
  if (item == 0) {
    // Edits made here stay in the working copy until this point. A positive key status sends them
    // all to the renderer and shows the list without rereading; key status 0 goes to LIGHT_LIST,
    // which reads the renderer's lights again and discards them.
    if (CMDSTA.key_status > 0) {
      set_shade_lights(l);
      step() = LIGHT_LIST_AGAIN;
    } else {
      step() = LIGHT_LIST;
    }
    return Flow::AGAIN;
  }
  switch (item) {
    case 1:
    case 2:
      // An undefined light has no usable type or colour, so turning it on or off first makes it a
      // white ambient light.
      if (l.status[n] == 0) {
        l.type[n] = 1;
        l.red[n] = l.green[n] = l.blue[n] = 1.0f;
      }
      l.status[n] = item == 1 ? 1 : -1;
      break;
    // Only the state is cleared. The old type and colour remain in the columns but are not offered
    // again, because define_light() and the on and off items treat state 0 as undefined.
    case 3: l.status[n] = 0; break;
    case 4: define_light(1); break;
    case 5: define_light(2); break;
    case 6: define_light(3); break;
    default: break;
  }
  return Flow::AGAIN;
}

// ---- Viewing and pan/zoom/rotate

Flow view_menu() {
  static Prompt36 title("3D Viewing");
  static OptionList<160> options(
      4, "Set Parallel Projection*Set Perspective Projection*Set Buffering Mode*Pan/Zoom/Rotate*");
  const std::int32_t item = menu(3, 0, title, options, HELP_SHADE_VIEWING);
  switch (item) {
    case 1:
    case 2: {
      std::array<float, 3> eye{};
      (void)get_eye_point(eye[0], eye[1], eye[2]);
      // The chain stops at the first part that fails: no values entered or an eye point not
      // accepted means no drawing and no message. item - 1 passes 0 for parallel and 1 for
      // perspective, and each has its own help context, 32 apart.
      if (ask_reals(FORM_EYE, eye, HELP_SHADE_VIEWING + 32 * item) == FormAnswer::VALUES &&
          set_eye_point(item - 1, eye[0], eye[1], eye[2]) == 1 && render_shaded_view_result() == 0)
        update_failed();
      break;
    }
    case 3: step() = BUFFERING; break;
    case 4: step() = MOTION_MENU; break;
    default: step() = MAIN_MENU; break;
  }
  return Flow::AGAIN;
}

Flow buffering() {
  static Prompt36 title("Buffering Mode");
  static OptionList<60> options(2, "Watch Repaint*View Results Only*");
  const std::int32_t item = menu(3, 3, title, options, HELP_SHADE_BUFFERING);
  // The flag is 0 for watching the repaint and 1 for results only. handed() sets 0, so the module
  // begins by showing the repaint; backing out here changes nothing.
  if (item == 1 || item == 2) set_watch_repaint(item - 1);
  step() = VIEW_MENU;
  return Flow::AGAIN;
}

// One of items 1 to 9 the repeat factor's number of times; false at the
// first rendering that failed.
bool move_picture(std::int32_t item) {
  const float f = fraction();
  // Degrees become radians and take the sign of the direction: 45 with direction -1 gives about
  // -0.785.
  const float a = DSPCTL.rotation_angle * CMDSTA.deg_to_rad * static_cast<float>(DSPCTL.rotation_direction);
  // A repeat factor of 0 skips the loop and counts as success with the picture unmoved. When a
  // later turn fails, the moves already made are not taken back.
  for (std::int32_t k = 0; k < DSPCTL.repeat_factor; ++k) {
    std::int32_t result = 1;
    switch (item) {
      case 1: result = pan_shade_x(-f); break;
      case 2: result = pan_shade_x(f); break;
      case 3: result = pan_shade_y(f); break;
      case 4: result = pan_shade_y(-f); break;
      case 5: result = zoom_shade(f); break;
      case 6: result = zoom_shade(zoom_out_factor(f)); break;
      case 7: result = rotate_shade_x(a); break;
      case 8: result = rotate_shade_y(a); break;
      case 9: result = rotate_shade_z(a); break;
      default: return true;
    }
    if (result == 0) return false;
  }
  return true;
}

// Asks for one setting until the value lies within lo and hi, both included, or the user leaves
// the form, in which case the setting keeps its value. Integer settings go through the integer
// form and the others through the form of reals; both meet in v[0] for the same range check.
template <typename Value>
void key_in_setting(std::int32_t form, Value& value, float shown_scale, float lo, float hi, std::int32_t help) {
  for (;;) {
    std::array<float, 1> v{static_cast<float>(value) * shown_scale};
    FormAnswer answer;
    if constexpr (std::is_integral_v<Value>) {
      ICNTL.help_context = help;
      const std::array<std::int32_t, 1> preset{value};
      std::array<std::int32_t, 1> out{value};
      answer = ask_int_fields(form, 0, preset, out);
      v[0] = static_cast<float>(out[0]);
    } else {
      answer = ask_reals(form, v, help);
    }
    if (answer != FormAnswer::VALUES) return;
    if (v[0] >= lo && v[0] <= hi) {
      // Reached only after the range check, which keeps the conversion back to the setting's type
      // within bounds.
      value = static_cast<Value>(v[0] / shown_scale);
      return;
    }
    invalid_input();
  }
}

Flow motion_menu() {
  static Prompt36 title("Pan/Zoom/Rotate");
  std::string list =
      "Pan Left*Pan Right*Pan Up*Pan Down*Zoom In*Zoom Out*Rotate About Window X Axis*Rotate About Window Y Axis*"
      "Rotate About Window Z Axis*";
  // This label and the axes label follow the present state, so the list is built anew each time.
  // Its fourteen entries must stay in step with the item numbers tested below.
  list += std::string(rotation_item_label(DSPCTL.rotation_direction)) + "*";
  list += get_model_axes() == 1 ? "Turn Off Model Axes Display*" : "Turn On Model Axes Display*";
  list += "Define Pan/Zoom Percentage*Define Rotation Angle*Define Repeat Factor*";
  OptionList<600> options(14, list);
  const std::int32_t item = menu(3, 1, title, options, HELP_SHADE_MOTION);
  if (item == 0) {
    step() = VIEW_MENU;
    return Flow::AGAIN;
  }
  if (item >= 1 && item <= 9) {
    if (!move_picture(item)) update_failed();
  } else if (item == 10) {
    // In dialog mode one sheet handles all four motion settings; otherwise the item simply
    // reverses the sign of the direction.
    if (ICNTL.dialog_mode == 1)
      run_shading_modals_sheet(DSPCTL.rotation_direction, DSPCTL.pan_zoom_percent, DSPCTL.rotation_angle,
                               DSPCTL.repeat_factor);
    else
      DSPCTL.rotation_direction = -DSPCTL.rotation_direction;
  } else if (item == 11) {
    if (set_model_axes(get_model_axes() == 1 ? 0 : 1) == 0) update_failed();
    // Turning the axes off leaves the triad on the screen: draw again.
    else if (get_model_axes() == 0 && render_shaded_view_result() == 0)
      update_failed();
  } else if (item == 12) {
    key_in_setting(FORM_PERCENTAGE, DSPCTL.pan_zoom_percent, 1.0f, 0.0f, 100.0f, HELP_SHADE_PERCENTAGE);
  } else if (item == 13) {
    // The angle has a lower limit of 0 because its sign comes from the rotation direction, not
    // from the entry.
    key_in_setting(FORM_ANGLE, DSPCTL.rotation_angle, 1.0f, 0.0f, 1e30f, HELP_SHADE_ANGLE);
  } else if (item == 14) {
    // The upper limit is the largest float below 2 to the power 31. An entry of 2147483647 rounds
    // up to 2147483648 as a float and is refused, so the conversion back to a 32-bit integer can't
    // overflow.
    key_in_setting(FORM_REPEAT, DSPCTL.repeat_factor, 1.0f, 0.0f, 2147483520.0f, HELP_SHADE_REPEAT);
  }
  return Flow::AGAIN;
}

}  // namespace

// ---- The step machine and the entry

void run_display_control_menu() {
  // A step within the range is kept, so a call can resume in the middle of the module, for example
  // at ARCHIVE_PICKED with a name from a listing. Anything outside starts from the beginning.
  if (step() < START || step() > ARCHIVE_PICKED) step() = START;
  for (;;) {
    Flow flow = Flow::AGAIN;
    switch (step()) {
      case START: flow = start(); break;
      case COUNTED: flow = counted(); break;
      case HANDED: flow = handed(); break;
      case MAIN_MENU: flow = main_menu(); break;
      case FILE_MENU: flow = file_menu(); break;
      case ARCHIVE_NAME: flow = name_step(NameKind::ARCHIVE, false); break;
      case ARCHIVE_PICKED: flow = name_step(NameKind::ARCHIVE, true); break;
      case POSTSCRIPT_NAME: flow = name_step(NameKind::POSTSCRIPT, false); break;
      case POSTSCRIPT_PICKED: flow = name_step(NameKind::POSTSCRIPT, true); break;
      case DUMP_NAME: flow = name_step(NameKind::DUMP, false); break;
      case POSTSCRIPT_MODE: flow = postscript_mode(); break;
      case RENDER_MENU: flow = render_menu(); break;
      case SURFACE_PROPERTY: flow = surface_property(); break;
      case LIGHT_LIST: flow = light_list(true); break;
      case LIGHT_LIST_AGAIN: flow = light_list(false); break;
      case LIGHT_ACTIONS: flow = light_actions(); break;
      case VIEW_MENU: flow = view_menu(); break;
      case BUFFERING: flow = buffering(); break;
      case MOTION_MENU: flow = motion_menu(); break;
      case END:
        // Reset before leaving, so that the next entry collects the surfaces again instead of
        // stopping at END.
        step() = START;
        flow = Flow::DONE;
        break;
      // Catches numbers within the range that have no case, such as 6 or 15, and sends them to the
      // main menu.
      default: step() = MAIN_MENU; break;
    }
    if (flow == Flow::DONE) return;
  }
}

void enter_display_control() {
  halt(std::int32_t{LINK_DISPLAY_CONTROL});
  CMDSTA.link = LINK_DISPLAY_CONTROL;
  // An external surface viewer installed for item 17 or 18 is given the
  // surfaces' grids; without one both viewer items open this module.
  if ((CMDSTA.sub_item == 17 || CMDSTA.sub_item == 18) && !shade_viewer_path(CMDSTA.sub_item - 16).empty()) {
    shade_surfaces();
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  // Read once and kept, so entering and leaving the shading mode stay paired even if the dialog
  // setting changes while the menus run.
  const bool dialog = ICNTL.dialog_mode == 1;
  if (dialog) enter_shading_mode();
  run_display_control_menu();
  if (dialog) leave_shading_mode();
  transfer_to_link(LINK_OPERATIONS_MENU);
}
