// "Drafting Modals" (Drafting item 1, link 97 sub-item 1): character size and
// ratios, the text origin mode, the scale factors, fonts, justification, the
// label leader options, the fraction/tolerance text sizes and the
// regeneration of the dimensions that show such text.
//
// Sections: rules; the items; the regeneration; the command.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/numbered_messages.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/drafting_modals.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/font_table.h"

// ---- Rules ----

void rescale_drafting_lengths(float old_factor, float new_factor) {
  // Written as a negated comparison so that a NaN factor is turned away along with zero and
  // negative ones, and all six lengths stay as they were.
  if (!(new_factor > 0.0f)) return;
  // The lengths are stored divided by the drafting factor, so stored length times factor must come
  // out the same before and after. Going from factor 1 to 2 gives k = 0.5: a character size of
  // 0.25 becomes 0.125, and 0.125 x 2 is still 0.25.
  const float k = old_factor / new_factor;
  for (float* w : {&CMDSTA.char_size, &CMDSTA.text_dim_gap, &CMDSTA.witness_gap, &CMDSTA.witness_extension,
                   &SYSMOD.leader_stem_length, &CMDSTA.arrow_size})
    *w *= k;
}

// Decides from the integer words and the real count whether a dimension has to be laid out again
// when the fraction or tolerance text size changes. For five of the types, either flag, a units
// code or a real count at or below the type's limit is enough by itself. Types outside the six
// listed give false.
bool dimension_shows_fraction_or_tolerance(std::int32_t type, std::span<const std::int32_t> ints,
                                           std::int32_t real_count) {
  // Words beyond the end read as 0, so a short integer record cannot be overrun; the real count
  // test still applies to it.
  auto w = [&](std::size_t k) { return k < ints.size() ? ints[k] : 0; };
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return (w(2) & 0x800) != 0 || real_count <= 40 || (w(2) & 0x400) != 0;
    case TYPE_RADIUS_DIMENSION: return (w(0) & 0x800) != 0 || real_count <= 30 || (w(0) & 4) != 0;
    case TYPE_DIAMETER_DIMENSION: return (w(2) & 0x80000) != 0 || real_count <= 29 || (w(2) & 0x40000) != 0;
    case TYPE_ANGULAR_DIMENSION: return true;
    case TYPE_ORDINATE_DIMENSION: return (w(0) & 0x800) != 0 || real_count <= 26 || (w(0) & 4) != 0;
    case TYPE_RUNNING_DIMENSION: {
      // The kind word holds the units code less 1 from bit 2 on.
      const std::int32_t units = ((w(0) >> 2) & 0x7F) + 1;
      // The units field fills bits 2 to 8, just below the 0x200 flag tested next. A kind word of 4
      // gives (4 >> 2) + 1 = 2, a fraction unit; a kind word of 8 gives 3, which is not.
      const bool fraction = units == 2 || units == 5 || units == 6 || units == 20;
      return (w(0) & 0x200) != 0 || real_count <= 23 || fraction;
    }
    default: return false;
  }
}

// Meant for the six dimension types that the regeneration list admits; nothing here checks the
// type.
std::int32_t regeneration_layout_mode(std::int32_t type) { return type - 30; }

namespace {

// ---- The items ----

enum Step : std::int32_t {
  // These numbers are also put into CMDSTA.step before control goes to another link, and the
  // command resumes by them. A new step needs a number of its own and a case in take_text_step, or
  // a row in MENU_WORD_ITEMS; otherwise it ends up at the main menu. 0 is kept free because it
  // ends the command.
  MAIN_MENU = 1,
  CHAR_SIZE = 2,
  CHAR_RATIOS = 3,
  ORIGIN_MODE = 4,
  ALIGNMENT = 5,
  DRAFTING_SCALE = 6,
  GEOMETRY_SCALE = 7,
  FONTS = 8,
  JUSTIFICATION = 9,
  NOTE_ANGLE = 10,
  FRACTION_TOLERANCE = 15,
  MIN_PIXEL = 16,
  REGEN_NEXT = 17,
  REGEN_LAY_OUT = 18,
  USER_FONTS = 19,
  LABEL_LEADER = 20,
  TEXT_ENTRY = 21,
  LABEL_ROWS = 22,
  LABEL_STEM = 23,
  LABEL_POSITION = 24,
  STEM_LENGTH = 25,
};

// Both the paged menu and the list box count by this size, and it also sets the room of their
// option lists.
constexpr std::int32_t FONTS_PER_PAGE = 19;

// Does not return, and the item functions rely on that: the statements after a check store the
// value without testing it again.
[[noreturn]] void refuse(std::int32_t code) { refuse_setting(MAIN_MENU, code); }
std::int32_t modified() { return setting_changed(MAIN_MENU); }
// Character size and stem length are shown multiplied by this factor and stored divided by it.
float scale() { return CMDSTA.drafting_scale_factor; }

std::int32_t main_menu() {
  static Prompt36 title("Drafting Modals");
  static OptionList<500> options(
      16,
      "Character Size*Character Display Ratios*Label And Dimension Origin*Arrow Or Text Alignment*"
      "Drafting Scale Factor*Geometry Scale Factor*Fonts*Justification*Note And Label Angle*"
      "Min Pixel Ht For Display*Fraction/Tolerance Specification*User-Defined Fonts*Label Leader Control*"
      "Drawing Text Entry Mode*Annotation Stem Control*Display Modal Status*");
  ICNTL.help_context = HELP_TEXT_MODALS;
  const std::int32_t item = ask_modal_menu(16, 1, 0, 0, title, options);
  // Follows the order of the menu text, not that of the step numbers: item 10 leads to step 16 and
  // item 11 to step 15. Adding or moving a menu item means changing the text, this table and the
  // count together. The last entry is not reached, because item 16 is answered before the lookup.
  static constexpr std::int32_t NEXT[16] = {
      CHAR_SIZE,    CHAR_RATIOS,   ORIGIN_MODE, ALIGNMENT, DRAFTING_SCALE,     GEOMETRY_SCALE,
      FONTS,        JUSTIFICATION, NOTE_ANGLE,  MIN_PIXEL, FRACTION_TOLERANCE, USER_FONTS,
      LABEL_LEADER, TEXT_ENTRY,    STEM_LENGTH, 0};
  // An answer outside the menu ends the whole command, unlike in the sub-items, where it leads
  // back to this menu.
  if (item < 1 || item > 16) return 0;
  if (item == 16) {
    format_text_modal_status();
    return MAIN_MENU;
  }
  return NEXT[item - 1];
}

std::int32_t char_size() {
  ICNTL.help_context = HELP_CHARACTER_SIZE;
  float keyed = 0.0f;
  if (!ask_real_form(58, CMDSTA.char_size * scale(), keyed)) return MAIN_MENU;
  if (!(keyed > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  // With a drafting factor of 2, a keyed 0.5 is stored as 0.25, and the form shows 0.25 x 2 = 0.5
  // the next time.
  CMDSTA.char_size = keyed / scale();
  gru20();
  return modified();
}

std::int32_t char_ratios() {
  ICNTL.help_context = HELP_CHARACTER_RATIOS;
  float in[3], out[3];
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), in);
  // The output starts as a copy of the current ratios, so a field the form leaves untouched keeps
  // its value.
  std::copy(in, in + 3, out);
  key_in_numbered_form(59, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  // A negative key status means the form was accepted; with any other status nothing is stored.
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  // The aspect ratio may have any value (negative: mirrored text).
  if (!(out[0] > 0.0f) || !(out[2] > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  std::copy(out, out + 3, CMDSTA.char_ratios);
  return modified();
}

std::int32_t alignment() {
  ICNTL.help_context = HELP_ALIGNMENT_QUESTION;
  if (!ask_modal_question("Ask For Arrow Or Text Alignment?")) return MAIN_MENU;
  // Bit 0 holds the answer and bits 1 to 11 are carried over. The mask also clears whatever lies
  // above bit 11, so the word has room for twelve bits only.
  CMDSTA.modal_bits = (CMDSTA.modal_bits & 0xFFE) | (CMDSTA.reply == 1 ? 1 : 0);
  return modified();
}

std::int32_t drafting_scale() {
  ICNTL.help_context = HELP_DRAFTING_SCALE;
  float keyed = 0.0f;
  if (!ask_real_form(60, scale(), keyed)) return MAIN_MENU;
  if (!(keyed > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  // Must come before the new factor is stored: scale() reads the stored factor, and after the
  // assignment old and new would be equal and the lengths would not change.
  rescale_drafting_lengths(scale(), keyed);
  CMDSTA.drafting_scale_factor = keyed;
  return modified();
}

std::int32_t geometry_scale() {
  ICNTL.help_context = HELP_GEOMETRY_SCALE;
  float keyed = 0.0f;
  if (!ask_real_form(61, SYSMOD.drafting_scale, keyed)) return MAIN_MENU;
  if (!(keyed > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  // The names are easily confused: this word is the geometry scale, while the drafting scale is
  // CMDSTA.drafting_scale_factor. No stored length is rescaled here.
  SYSMOD.drafting_scale = keyed;
  return modified();
}

// The names of the font list, one string each.
std::vector<std::string> font_names() {
  std::vector<std::string> names;
  // The view covers the whole fixed buffer, so the search does not depend on a terminating zero.
  const std::string_view all(font_menu_list.text, sizeof font_menu_list.text);
  std::size_t at = 0;
  const std::int32_t count = std::max(font_menu_list.count, 0);
  for (std::int32_t k = 0; k < count; ++k) {
    const std::size_t end = all.find('*', at);
    // A name counts only when a "*" closes it. If the count says 3 but the text holds two closed
    // names, two are returned, so callers take the total from the vector and not from the stored
    // count.
    if (end == std::string_view::npos) break;
    names.emplace_back(all.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

// Returns the chosen position in the whole list, counted from 1, or 0 when nothing was chosen. The
// total is handed back so that the caller can recognise the last entry, which is not a font.
std::int32_t choose_font_menu_item(std::int32_t& total) {
  static Prompt36 title("Fonts");
  const std::vector<std::string> names = font_names();
  total = static_cast<std::int32_t>(names.size());
  if (names.empty()) return 0;
  const bool paging = total > FONTS_PER_PAGE;
  std::int32_t page = 1;
  for (;;) {
    const std::int32_t first = (page - 1) * FONTS_PER_PAGE;
    const std::int32_t n = std::min(FONTS_PER_PAGE, total - first);
    std::string text;
    for (std::int32_t k = 0; k < n; ++k) text += names[static_cast<std::size_t>(first + k)] + "*";
    static OptionList<FONTS_PER_PAGE * 64> menu;
    menu = OptionList<FONTS_PER_PAGE * 64>(n, text);
    ig02(title, menu);
    // The reply counts within the page: item 3 on page 2 gives 19 + 3 = 22.
    if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= n) return first + CMDSTA.reply;
    if (!paging) return 0;
    // Key status 0 pages back and a positive one pages on. Going back from the first page or on
    // from the last one leaves without a choice.
    if (CMDSTA.key_status == 0) {
      if (page == 1) return 0;
      --page;
    } else {
      if (n < FONTS_PER_PAGE || first + n >= total) return 0;
      ++page;
    }
  }
}

std::int32_t page_through_font_list(
    std::span<const std::string> names,
    const std::function<FontPageAnswer(std::int32_t first, std::span<const std::string> page)>& ask) {
  const auto total = static_cast<std::int32_t>(names.size());
  std::int32_t first = 0;
  for (;;) {
    // With 39 names the pages hold 19, 19 and 1 names, and the last one is then left out, so the
    // third page is empty and paging on to it returns 0. With 19 names the single page offers 18.
    std::int32_t n = std::min(FONTS_PER_PAGE, total - first);
    // The boxes display, last in the list, is no font to give an entity.
    if (first + n >= total) --n;
    // Also covers an empty list, where n has become -1, so the callback is never given an empty
    // page.
    if (n < 1) return 0;
    const FontPageAnswer a = ask(first, names.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(n)));
    // A reply outside the page counts as no choice and does not ask again.
    if (a.kind == FontPageAnswer::ITEM) return a.item >= 1 && a.item <= n ? first + a.item : 0;
    if (a.kind == FontPageAnswer::BACK) {
      if (first == 0) return 0;
      first -= FONTS_PER_PAGE;
    } else {
      // Only the final page can be short, so there is nothing further to show.
      if (n < FONTS_PER_PAGE) return 0;
      first += FONTS_PER_PAGE;
    }
  }
}

std::int32_t choose_font_in_list_box(std::int32_t& total) {
  static Prompt36 title("Fonts");
  const std::vector<std::string> names = font_names();
  // Counts the boxes entry too, although the list box does not offer it.
  total = static_cast<std::int32_t>(names.size());
  return page_through_font_list(names, [](std::int32_t, std::span<const std::string> page) {
    std::string text;
    for (const std::string& name : page) text += name + "*";
    static OptionList<FONTS_PER_PAGE * 64> menu;
    menu = OptionList<FONTS_PER_PAGE * 64>(static_cast<std::int32_t>(page.size()), text);
    ask_menu_choice_dialog(title, menu);
    // Translates the key status into what page_through_font_list expects: negative is a pick, 0
    // goes back a page, and positive moves on, or ends on a short page.
    if (CMDSTA.key_status < 0) return FontPageAnswer{FontPageAnswer::ITEM, CMDSTA.reply};
    return FontPageAnswer{CMDSTA.key_status == 0 ? FontPageAnswer::BACK : FontPageAnswer::DONE, 0};
  });
}

namespace {

std::int32_t fonts() {
  ICNTL.help_context = HELP_DRAFTING_FONTS;
  std::int32_t total = 0;
  const std::int32_t chosen = choose_font_menu_item(total);
  // Has to be tested before the comparison with the total: an empty list gives 0 for both and
  // would otherwise switch the boxes display.
  if (chosen == 0) return MAIN_MENU;
  if (chosen == total) {
    // "Dummy Display": text shown as boxes, or back to text.
    SYSMOD.dummy_text_display = SYSMOD.dummy_text_display == 1 ? 0 : 1;
    SYSMOD.drawing_modified = 1;
    repaint_views(MAIN_MENU);
    return MAIN_MENU;
  }
  // The menu counts from 1, the stored font number from 0.
  CMDSTA.text_font = chosen - 1;
  SYSMOD.drawing_modified = 1;
  // Picking a real font also ends the boxes display. The views are repainted only in that case,
  // since the new font number alone calls for no repaint here.
  if (SYSMOD.dummy_text_display == 1) {
    SYSMOD.dummy_text_display = 0;
    repaint_views(MAIN_MENU);
  }
  return MAIN_MENU;
}

std::int32_t note_angle() {
  ICNTL.help_context = HELP_NOTE_ANGLE;
  if (!ask_modal_question("Ask For Note And Label Angle?")) return MAIN_MENU;
  // The stored flag has the opposite sense of the question: yes (reply 1) stores 0, any other
  // reply stores 1.
  SYSMOD.no_angle_prompt = CMDSTA.reply == 1 ? 0 : 1;
  return modified();
}

std::int32_t min_pixel() {
  ICNTL.help_context = HELP_MIN_PIXEL_HEIGHT;
  std::int32_t keyed = 0;
  // The word holds one less than the height shown: a keyed 1 is stored as 0, and a stored 4 is
  // shown as 5. The smallest entry of 1 therefore keeps the word from going negative.
  if (!ask_int_form(62, ATTMOD.min_text_pixels + 1, keyed)) return MAIN_MENU;
  if (keyed < 1) refuse(ENTRY_ERROR_NOT_POSITIVE);
  ATTMOD.min_text_pixels = keyed - 1;
  SYSMOD.drawing_modified = 1;
  repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

// The sizes kept for the regeneration: the old and the new height and
// spacing (kept in the real work area while the regeneration runs).
float& old_height() { return CONREAL.real_params[1019]; }
// These slots must keep their contents until the last dimension is done, since steps 17 and 18
// read them again for each one. Step 18 itself writes only slots 0 and 1 of the same array.
float& old_spacing() { return CONREAL.real_params[1020]; }
float& new_height() { return CONREAL.real_params[1021]; }
float& new_spacing() { return CONREAL.real_params[1022]; }

// The dimensions to lay out again, found in one walk when the regeneration
// starts, and how many of them are done.
std::vector<std::int32_t> regeneration_list;
// Index of the dimension in hand. It lives outside the functions because steps 17 and 18 give up
// control between erasing and laying out.
std::size_t regeneration_done = 0;

void find_regenerated_dimensions() {
  regeneration_list.clear();
  regeneration_done = 0;
  std::int32_t id = 0;
  // The walk starts from 0 and ends when eu01 leaves no positive id. All ids are collected before
  // the first dimension is erased, so the walk never runs over a drawing that is being changed.
  for (eu01(id); id > 0; eu01(id)) {
    eu02(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type != TYPE_LINEAR_DIMENSION && type != TYPE_RADIUS_DIMENSION && type != TYPE_DIAMETER_DIMENSION &&
        type != TYPE_ANGULAR_DIMENSION && type != TYPE_ORDINATE_DIMENSION && type != TYPE_RUNNING_DIMENSION)
      continue;
    // The header is enough to sort out the type; the full data is fetched only for the six
    // dimension types, whose integer words are needed next.
    eu04(id);
    const std::vector<std::int32_t> ints = resident_int_data();
    if (dimension_shows_fraction_or_tolerance(type, ints, ENTHDR.real_count)) regeneration_list.push_back(id);
  }
}

std::int32_t fraction_tolerance() {
  float in[2] = {CMDSTA.fraction_height, SYSMOD.fraction_spacing};
  float out[2] = {in[0], in[1]};
  key_in_numbered_form(63, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  if (!(out[0] > 0.0f) || !(out[1] > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  // The old sizes have to be saved before the two words are overwritten below, because erasing
  // needs them.
  old_height() = CMDSTA.fraction_height;
  old_spacing() = SYSMOD.fraction_spacing;
  new_height() = out[0];
  new_spacing() = out[1];
  CMDSTA.fraction_height = out[0];
  SYSMOD.fraction_spacing = out[1];
  SYSMOD.drawing_modified = 1;
  find_regenerated_dimensions();
  return REGEN_NEXT;
}

// Step 17: the next dimension is erased with the old sizes; its display
// pass comes back at step 18.
std::int32_t regenerate_next() {
  while (regeneration_done < regeneration_list.size()) {
    std::int32_t id = regeneration_list[regeneration_done];
    // A listed dimension may have gone since the walk; it is skipped and counted as done.
    if (!is_live_entity(id)) {
      ++regeneration_done;
      continue;
    }
    // The old sizes go back in so that the dimension is erased as it was drawn. Step 18 puts the
    // new ones in again.
    CMDSTA.fraction_height = old_height();
    SYSMOD.fraction_spacing = old_spacing();
    CMDSTA.pass_return = 1;
    SYSMOD.highlight_mode = 1;
    // Set before the display pass starts, so that control comes back at the layout step. The done
    // count is not raised here: step 18 still needs it to find the same dimension.
    CMDSTA.step = REGEN_LAY_OUT;
    eg08(id);
  }
  // Reached when no dimension is left. The new sizes are in force at this point, either from the
  // last layout or, with an empty list, from the form.
  regeneration_list.clear();
  regeneration_done = 0;
  return MAIN_MENU;
}

// Step 18: the erased dimension is laid out again with the new sizes by
// link 99, which comes back at step 17.
std::int32_t regenerate_lay_out() {
  SYSMOD.highlight_mode = 0;
  if (regeneration_done >= regeneration_list.size()) return REGEN_NEXT;
  // Counted as done before the layout starts, so the return to step 17 moves on to the next one.
  const std::int32_t id = regeneration_list[regeneration_done++];
  // Put in before the check for a live entity, so that the new sizes stay in force even when the
  // last dimension has gone.
  CMDSTA.fraction_height = new_height();
  SYSMOD.fraction_spacing = new_spacing();
  if (!is_live_entity(id)) return REGEN_NEXT;
  eu04(id);
  CONWRK.text_step = 1;
  CONWRK.layout_mode = regeneration_layout_mode(ENTHDR.entity_type);
  CONWRK.layout_entity = id;
  const std::vector<float> reals = resident_real_data();
  // Reals the record does not have are passed on as 0.
  CONREAL.real_params[0] = reals.empty() ? 0.0f : reals[0];
  CONREAL.real_params[1] = reals.size() < 2 ? 0.0f : reals[1];
  // Must be stored before the transfer, which does not come back to this function; link 99 resumes
  // the command through this step.
  CMDSTA.step = REGEN_NEXT;
  transfer_to_link(LINK_DRAFTING_LAYOUT);
}

// ---- Label leader control ----

std::int32_t label_leader() {
  const std::int32_t item = ask_modal_choice(16, 1, 13, 0, HELP_LABEL_LEADER, "Label Leader Control", 3,
                                             "Leader Text Row Alignment*Stem Control*Text Position*");
  if (item < 1 || item > 3) return MAIN_MENU;
  return item == 1 ? LABEL_ROWS : (item == 2 ? LABEL_STEM : LABEL_POSITION);
}

// One of the three sub-menus; back returns to "Label Leader Control".
std::int32_t label_choice(std::int32_t step) {
  std::int32_t item = 0;
  switch (step) {
    case LABEL_ROWS:
      item = ask_modal_choice(16, 1, 13, 1, HELP_LABEL_ROWS, "Label Leader Text Row Alignment", 3,
                              "First Line, Minimum Box*First Line, Start Close To Text*Middle Of Text*");
      break;
    case LABEL_STEM:
      item = ask_modal_choice(16, 1, 13, 2, HELP_LABEL_STEM, "Label Stem Control", 2, "Stem Desired*Omit Stem*");
      break;
    default:
      item = ask_modal_choice(16, 1, 13, 3, HELP_LABEL_TEXT_POSITION, "Label Text Position", 3,
                              "Above Leader Stem*At End Of Stem*Below Leader Stem*");
      break;
  }
  // Tested ahead of the check below, so that back leads to the parent menu and other answers
  // without an item lead to the main menu.
  if (item == ANSWER_BACK) return LABEL_LEADER;
  if (item < 1) return MAIN_MENU;
  switch (step) {
    case LABEL_ROWS:
      // An item beyond the menu asks the same sub-menu again.
      if (item > 3) return step;
      ATTMOD.label_row_alignment = item - 1;
      break;
    case LABEL_STEM:
      if (item > 2) return step;
      ATTMOD.label_stem_omitted = item - 1;
      break;
    default: {
      if (item > 3) return step;
      // A fixed preference is refused only after a valid item was picked, and the stored position
      // stays as it is.
      if (preference_fixed(PREF_LABEL_TEXT_POSITION)) refuse(ENTRY_ERROR_FIXED);
      // The menu order differs from the stored codes: the first item stores 1, the second 0 and
      // the third 2. The other two sub-menus store the item number less 1.
      static constexpr std::int32_t POSITION[3] = {1, 0, 2};
      ATTMOD.label_text_position = POSITION[item - 1];
      break;
    }
  }
  return modified();
}

std::int32_t stem_length() {
  ICNTL.help_context = HELP_STEM_LENGTH;
  float keyed = 0.0f;
  if (!ask_real_form(249, SYSMOD.leader_stem_length * scale(), keyed)) return MAIN_MENU;
  // Zero is allowed here, unlike for the character size.
  if (keyed < 0.0f) refuse(ENTRY_ERROR_NEGATIVE);
  SYSMOD.leader_stem_length = keyed / scale();
  return modified();
}

}  // namespace

// ---- The command ----

namespace {

// The items that set one word from their menu.
const MenuWordItem MENU_WORD_ITEMS[] = {
    {ORIGIN_MODE, 16, 1, 3, 0, HELP_TEXT_ORIGIN_MODE, "Text Origin Mode", 4,
     "Crosshair Position*Key In Coordinates*Delta*Automatic*", &CMDSTA.text_origin_mode, 0},
    {JUSTIFICATION, 16, 1, 8, 0, HELP_TEXT_JUSTIFICATION, "Text Justification", 3, "Left*Center*Right*",
     &SYSMOD.text_justification, 1},
    {TEXT_ENTRY, 16, 1, 14, 0, HELP_TEXT_ENTRY_DISPLAY, "Drawing Text Entry Display", 2,
     "Show With Menu Text*Show With Drawing Font*", &ATTMOD.text_entry_display, 1},
};

// Asks step `step` of the command: the next step, 0 at the end.
std::int32_t take_text_step(std::int32_t step) {
  // Handles the steps in the table, 4, 9 and 21, which have no case below. Without their rows they
  // would fall to the default and show the main menu.
  if (ask_menu_word_item(MENU_WORD_ITEMS, step)) return MAIN_MENU;
  switch (step) {
    case CHAR_SIZE: return char_size();
    case CHAR_RATIOS: return char_ratios();
    case ALIGNMENT: return alignment();
    case DRAFTING_SCALE: return drafting_scale();
    case GEOMETRY_SCALE: return geometry_scale();
    case FONTS: return fonts();
    case NOTE_ANGLE: return note_angle();
    case MIN_PIXEL: return min_pixel();
    case FRACTION_TOLERANCE: return fraction_tolerance();
    case REGEN_NEXT: return regenerate_next();
    case REGEN_LAY_OUT: return regenerate_lay_out();
    case USER_FONTS:
      // The font command comes back to the main menu.
      CMDSTA.step = MAIN_MENU;
      CMDSTA.sub_item = 0;
      // Control does not come back from the transfer, so the case needs no return and does not run
      // on into the next one.
      transfer_to_link(LINK_USER_FONTS);
    case LABEL_LEADER: return label_leader();
    case LABEL_ROWS:
    case LABEL_STEM:
    case LABEL_POSITION: return label_choice(step);
    case STEM_LENGTH: return stem_length();
    // Takes step 1 and any number without a case.
    default: return main_menu();
  }
}

}  // namespace

void set_text_modals() {
  // In dialog mode the sheet shows the text modals with the others.
  if (ICNTL.dialog_mode == 1) {
    run_drafting_modals_dialog();
    // The sheet does not use the steps, so the command is left standing at its first one.
    CMDSTA.step = MAIN_MENU;
    return;
  }
  // Runs take_text_step from step to step; a result of 0 ends the command.
  run_modal_steps(take_text_step);
}
