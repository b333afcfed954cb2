// The entity-type and line-font chooser: a menu of entity kinds, each adding
// its types to the pick filter, and a list of line fonts behind it.
#include "engine/display/type_chooser.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"

namespace {

constexpr std::int32_t TYPE_ITEMS = 15;
constexpr std::int32_t FONT_ITEM = 11;
constexpr std::int32_t MAX_FONTS = 11;
// Menu options are shown in fields of this width.
constexpr std::size_t OPTION_WIDTH = 34;

enum FilterState : std::int32_t { IDLE = 1, CHOOSING = 2, ONE_FONT = 3, IN_FONTS = 4 };

// The types each menu item adds, by type number. The lists are static: a
// returned braced list would die with its return statement.
std::span<const std::int32_t> item_types(std::int32_t item) {
  static constexpr std::int32_t POINTS[] = {TYPE_POINT}, LINES[] = {TYPE_LINE}, ARCS[] = {TYPE_ARC},
                                SPLINES[] = {TYPE_2D_STRING};
  static constexpr std::int32_t CURVES[] = {TYPE_CONIC,     TYPE_PLANAR_SPLINE, TYPE_COMPOSITE,      TYPE_2D_STRING,
                                            TYPE_3D_SPLINE, TYPE_3D_STRING,     TYPE_LINE_ARC_STRING};
  static constexpr std::int32_t GROUPS[] = {TYPE_RECT_ARRAY, TYPE_CIRC_ARRAY, TYPE_GROUP};
  static constexpr std::int32_t SURFACES[] = {TYPE_PLANE,
                                              TYPE_REVOLUTION_SURFACE,
                                              TYPE_TABULATED_CYLINDER,
                                              TYPE_RULED_SURFACE,
                                              TYPE_FREE_FORM_SURFACE,
                                              TYPE_FILLET_SURFACE,
                                              TYPE_SPHERE,
                                              TYPE_CYLINDER,
                                              TYPE_TORUS,
                                              TYPE_CONE,
                                              TYPE_SURFACE_28,
                                              TYPE_COMPOSITE_SURFACE,
                                              TYPE_DAMAGED,
                                              52,
                                              53,
                                              54,
                                              55,
                                              56,
                                              57,
                                              58,
                                              59,
                                              TYPE_COMPOSITE,
                                              TYPE_NO_GEOMETRY,
                                              TYPE_3D_SPLINE,
                                              TYPE_3D_STRING};
  static constexpr std::int32_t DIMENSIONS[] = {TYPE_LINEAR_DIMENSION,   TYPE_RADIUS_DIMENSION,
                                                TYPE_DIAMETER_DIMENSION, TYPE_ANGULAR_DIMENSION,
                                                TYPE_ORDINATE_DIMENSION, TYPE_RUNNING_DIMENSION};
  static constexpr std::int32_t NOTES[] = {TYPE_LABEL, TYPE_NOTE, TYPE_IGES_DRAFTING};
  static constexpr std::int32_t ITEM_10[] = {TYPE_CROSSHATCH}, ITEM_12[] = {TYPE_TOLERANCE_FRAME},
                                ITEM_13[] = {TYPE_CENTRE_MARK}, ITEM_14[] = {TYPE_DRILL_PATH},
                                ITEM_15[] = {TYPE_TOOL_PATH};
  switch (item) {
    case 1: return POINTS;
    case 2: return LINES;
    case 3: return ARCS;
    case 4: return SPLINES;
    case 5: return CURVES;
    case 6: return GROUPS;
    case 7: return SURFACES;
    case 8: return DIMENSIONS;
    case 9: return NOTES;
    case 10: return ITEM_10;
    case 12: return ITEM_12;
    case 13: return ITEM_13;
    case 14: return ITEM_14;
    case 15: return ITEM_15;
    default: return {};
  }
}

void add_types(std::int32_t item) {
  for (const std::int32_t t : item_types(item)) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
}

struct Chooser {
  std::int32_t state = IDLE;
  std::array<bool, TYPE_ITEMS> item_chosen{};
  std::array<bool, MAX_FONTS> font_chosen{};
};
Chooser chooser;

bool anything_chosen() {
  return std::any_of(chooser.item_chosen.begin(), chooser.item_chosen.end(), [](bool b) { return b; }) ||
         std::any_of(chooser.font_chosen.begin(), chooser.font_chosen.end(), [](bool b) { return b; });
}

void show_done_hint() {
  Prompt36 hint("Press ] Or Button 3 When Done");
  ig01(MESSAGE_AREA, hint);
}

// Asks from `shown` with the chosen options marked; true with an answer.
template <std::size_t N>
bool ask_marked(Prompt36& title, const OptionList<N>& base, const bool* chosen, std::int32_t count,
                OptionList<N>& shown) {
  const std::string_view options(base.text, N);
  const std::string marked = mark_chosen_options(options, chosen, count);
  shown.count = base.count;
  std::fill(std::begin(shown.text), std::end(shown.text), ' ');
  std::copy_n(marked.data(), std::min(marked.size(), N), shown.text);
  ig02(title, shown);
  return CMDSTA.key_status < 0;
}

// The font list; true when the chooser is to end (a single font wanted).
bool font_list() {
  static Prompt36 title("Entity Font");
  static OptionList<STARTUP_MENU_CHARS> shown;
  const std::int32_t previous = chooser.state;
  chooser.state = IN_FONTS;
  const std::int32_t fonts = std::clamp(line_font_menu.options.count, 0, MAX_FONTS);
  for (;;) {
    if (!ask_marked(title, line_font_menu.options, chooser.font_chosen.data(), fonts, shown)) break;
    const std::int32_t n = CMDSTA.reply;
    if (n < 1 || n > fonts) continue;
    chooser.font_chosen[static_cast<std::size_t>(n - 1)] = true;
    if (n < 32) CMDSTA.class_mask[0] |= 1 << n;
    if (previous == ONE_FONT) return true;
    show_done_hint();
  }
  chooser.state = previous;
  return false;
}

}  // namespace

std::string mark_chosen_options(std::string_view options, const bool* chosen, std::int32_t count) {
  std::string out;
  std::size_t start = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    const std::size_t end = options.find('*', start);
    if (end == std::string_view::npos) break;
    std::string label(options.substr(start, end - start));
    if (chosen[k]) {
      label.resize(OPTION_WIDTH, ' ');
      label.back() = 'X';
    }
    out += label;
    out += '*';
    start = end + 1;
  }
  return out;
}

void choose_entity_filter() {
  // In dialog mode the choice is made in "Select Entity Types", whose OK
  // adds to the cleared filters.
  if (ICNTL.dialog_mode == 1) {
    CMDSTA.filter_mode = 1;
    run_entity_types_dialog();
    return;
  }
  static Prompt36 title("Entity Types");
  static OptionList<600> options(TYPE_ITEMS,
                                 "Points*Lines*Arcs And Circles*2-D Point Sets*Other Curves*Arrays And Groups*"
                                 "Extended Geometry And Surfaces*Dimensions*Notes, Labels And Balloons*"
                                 "Cross Hatching*Entity Font*Geometric ToLerancing*Centerlines*"
                                 "Point-To-Point Tool Path*Machining And Lathe Tool Paths*");
  static OptionList<600> shown;
  if (chooser.state != CHOOSING && chooser.state != ONE_FONT && chooser.state != IN_FONTS) {
    eg02(0);
    chooser.state = CHOOSING;
    chooser.item_chosen.fill(false);
    chooser.font_chosen.fill(false);
  }
  load_menu_file(0, 11, 0, 0, title, options);
  const std::int32_t items = std::clamp(options.count, 0, TYPE_ITEMS);
  std::int32_t last = 0;
  for (;;) {
    if (!ask_marked(title, options, chooser.item_chosen.data(), items, shown)) break;
    const std::int32_t item = CMDSTA.reply;
    if (item < 1 || item > items) continue;
    last = item;
    if (item == FONT_ITEM) {
      if (font_list()) break;
    } else {
      chooser.item_chosen[static_cast<std::size_t>(item - 1)] = true;
      add_types(item);
    }
    if (chooser.state > CHOOSING) break;
    show_done_hint();
  }
  // Done without a choice counts as no answer, as the back key does.
  if (!anything_chosen()) CMDSTA.key_status = 0;
  if (last > 0) CMDSTA.reply = last;
  chooser = Chooser{};
  ig08(CLEAR_MESSAGE_LINE);
}
