// Data verification (links 19 and 21) of the entities that are no curve or
// surface, and the inquiries over the whole drawing: group, drafting entity,
// polygon, array, view of definition, general measurement, the attributes
// list, highlighting by pen, the entity type count and the used levels.
// Nothing in the drawing changes. The curves and surfaces, and the common
// run of the commands, are in data_verification.cpp.
//
// Sections: rules without shared words; group, drafting entity and polygon;
// array, view of definition and general measurement; attributes and
// highlighting by pen; type count and used levels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/data_verification.h"
#include "engine/modals/drafting_text_change.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/modals/property_records.h"
#include "engine/modals/verification_dialogs.h"
#include "engine/modals/verification_run.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"

using namespace verification;

// ---- Rules without shared words -------------------------------------------------------

RectangleMeasure rectangle_measure(float x1, float y1, float x3, float y3) {
  const float w = std::fabs(x3 - x1), h = std::fabs(y3 - y1);
  return {2.0f * (w + h), w * h};
}

Figure figure_of(std::int32_t points) {
  switch (points) {
    case 4: return Figure::TRIANGLE;
    case 5: return Figure::RECTANGLE;
    case 7: return Figure::HEXAGON;
    default: return Figure::NONE;
  }
}

float leader_angle(float tip_x, float tip_y, float end_x, float end_y) {
  return at2pi(end_y - tip_y, end_x - tip_x) * 57.29578f;
}

float circular_array_end_angle(float start, float step, std::int32_t count) {
  return start + static_cast<float>(std::max(count - 1, 0)) * step;
}

std::int32_t type_count_class(std::int32_t type) {
  switch (type) {
    case TYPE_POINT: return 1;
    case TYPE_LINE: return 2;
    case TYPE_ARC: return 3;
    case TYPE_CONIC: return 4;
    case TYPE_PLANAR_SPLINE: return 5;
    case TYPE_2D_STRING: return 6;
    case TYPE_3D_SPLINE: return 7;
    case TYPE_3D_STRING: return 8;
    case TYPE_LINE_ARC_STRING: return 9;
    case TYPE_RECT_ARRAY: return 10;
    case TYPE_CIRC_ARRAY: return 11;
    case TYPE_COMPOSITE:
    case TYPE_GROUP: return 12;
    case TYPE_LINEAR_DIMENSION:
    case TYPE_RADIUS_DIMENSION:
    case TYPE_DIAMETER_DIMENSION:
    case TYPE_ANGULAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 14;
    case TYPE_NOTE: return 15;
    case TYPE_LABEL: return 16;
    case TYPE_IGES_DRAFTING: return 17;
    case TYPE_CROSSHATCH: return 18;
    case TYPE_TOLERANCE_FRAME: return 19;
    default: break;
  }
  if ((type >= TYPE_PLANE && type <= TYPE_CONE) || type == TYPE_COMPOSITE_SURFACE) return 13;
  return 0;
}

std::string used_levels_text(std::span<const std::int32_t> flags) {
  const auto n = static_cast<std::int32_t>(flags.size());
  std::string text = "    ";
  std::size_t line_start = 0;
  bool any = false;
  for (std::int32_t level = 0; level < n; ++level) {
    if (flags[static_cast<std::size_t>(level)] == 0) continue;
    std::int32_t last = level;
    while (last + 1 < n && flags[static_cast<std::size_t>(last + 1)] != 0) ++last;
    if (any) {
      text += ", ";
      if (text.size() - line_start > 27) {
        text += "* ";
        line_start = text.size() - 1;
      }
    }
    text += std::to_string(level);
    if (last > level) text += "-" + std::to_string(last);
    any = true;
    level = last;
  }
  if (!any) return {};
  return text + "*";
}

namespace {

// Types that the level and pen inquiries never look at: bookkeeping records
// and the machining types.
bool inquiry_skips(std::int32_t type) {
  return type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE || type == TYPE_TOOL || type > 50;
}

}  // namespace

// ---- Group, drafting entity and polygon -----------------------------------------------

namespace {

enum OneEntityStep : std::int32_t { ENTITY_START = 1, ENTITY_PICKED = 2 };

Prompt36 group_title("DV Group");
Prompt36 drafting_title("DV Drafting Entity");
Prompt36 polygon_title("DV Tri/Rect/Hex");

// The drafting types whose text origin and size are verified (not centre
// marks nor crosshatching).
constexpr std::initializer_list<std::int32_t> VERIFIED_DRAFTING = {
    TYPE_LINEAR_DIMENSION,   TYPE_RADIUS_DIMENSION,  TYPE_LABEL,
    TYPE_DIAMETER_DIMENSION, TYPE_ANGULAR_DIMENSION, TYPE_NOTE,
    TYPE_ORDINATE_DIMENSION, TYPE_IGES_DRAFTING,     TYPE_RUNNING_DIMENSION,
    TYPE_TOLERANCE_FRAME};

[[noreturn]] void leave_to_operations_menu() {
  end_verification();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

}  // namespace

void verify_group_entity() {
  verify_one_at_a_time(
      ENTITY_PICKED, HELP_VERIFY_GROUP, &group_title,
      [](std::int32_t id) {
        eu04(id);
        const std::int32_t members = entity_int(0);
        const float v[1] = {static_cast<float>(members)};
        if (!shown_in_dialog(19, 0, v)) key_in_numbered_form(115, FORM_MODE_SHOW, &members, nullptr, nullptr, nullptr);
        eg07(id, 0);
      },
      [] { pick_entity({TYPE_GROUP}, ENTITY_PICKED); }, eg01);
}

void verify_drafting_entity() {
  verify_one_at_a_time(
      ENTITY_PICKED, HELP_VERIFY_DRAFTING, &drafting_title,
      [](std::int32_t id) {
        eu04(id);
        const bool label = ENTHDR.entity_type == TYPE_LABEL;
        float v[4] = {entity_real(0), entity_real(1), entity_real(2), 0.0f};
        if (label) v[3] = leader_angle(entity_real(3), entity_real(4), entity_real(5), entity_real(6));
        const std::span<const float> values(v, label ? 4 : 3);
        if (!shown_in_dialog(9, label ? 1 : 0, values))
          key_in_numbered_form(label ? 120 : 119, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
        eg07(id, 0);
      },
      [] { pick_entity(VERIFIED_DRAFTING, ENTITY_PICKED); }, eg01, leave_to_operations_menu);
}

namespace {

// Shows the figure of the current 2-D string; false when the string is no
// triangle, rectangle or hexagon, or the user went back.
bool show_figure() {
  const Figure figure = figure_of(entity_int(0));
  if (figure == Figure::NONE) return false;
  float model[12], transform[12];
  gm14(ENTHDR.view, VIEWST.model_view, model);
  gm14(ENTHDR.view, VIEWST.work_view, transform);
  switch (figure) {
    case Figure::RECTANGLE: {
      float p1[3], p3[3];
      string_point(1, p1);
      string_point(3, p3);
      const RectangleMeasure measure = rectangle_measure(p1[0], p1[1], p3[0], p3[1]);
      float v[14];
      float q1[3], q3[3];
      gm15(p1, model, q1);
      gm15(p3, model, q3);
      std::copy_n(q1, 3, v);
      for (int k = 0; k < 3; ++k) v[3 + k] = q3[k] - q1[k];
      v[6] = measure.perimeter;
      v[7] = measure.area;
      gm15(p1, transform, q1);
      gm15(p3, transform, q3);
      std::copy_n(q1, 3, v + 8);
      for (int k = 0; k < 3; ++k) v[11 + k] = q3[k] - q1[k];
      if (shown_in_dialog(11, 0, v)) return true;
      return show_two_pages(121, v, 122, v + 8);
    }
    case Figure::HEXAGON: {
      float p1[3], p4[3], p2[3];
      string_point(1, p1);
      string_point(4, p4);
      string_point(2, p2);
      const float c[3] = {(p1[0] + p4[0]) / 2.0f, (p1[1] + p4[1]) / 2.0f, p1[2]};
      float v[7];
      gm15(c, model, v);
      gm15(c, transform, v + 3);
      v[6] = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
      if (shown_in_dialog(12, 0, v)) return true;
      key_in_numbered_form(125, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
      return CMDSTA.key_status != 0;
    }
    default: {
      float v[18];
      for (std::int32_t k = 1; k <= 3; ++k) {
        float p[3];
        string_point(k, p);
        gm15(p, model, v + 3 * (k - 1));
        gm15(p, transform, v + 9 + 3 * (k - 1));
      }
      if (shown_in_dialog(10, 0, v)) return true;
      return show_two_pages(123, v, 124, v + 9);
    }
  }
}

}  // namespace

void verify_polygon_entity() {
  verify_one_at_a_time(
      ENTITY_PICKED, HELP_VERIFY_POLYGON, &polygon_title,
      [](std::int32_t id) {
        eu04(id);
        if (!show_figure()) leave_to_operations_menu();
        eg07(id, 0);
      },
      [] { pick_entity({TYPE_2D_STRING}, ENTITY_PICKED); }, [] { eg02(0); }, leave_to_operations_menu);
}

// ---- Array, view of definition and general measurement ---------------------------

namespace {

enum ArrayStep : std::int32_t { ARRAY_START = 1, ARRAY_MENU = 2, ARRAY_PICKED = 3 };
enum ArrayItem : std::int32_t { RECTANGULAR_ARRAY = 1, CIRCULAR_ARRAY = 2 };

Prompt36 array_title("DV Array");
OptionList<40> array_options(2, "Rectangular*Circular*");

// Degrees per radian as the array verification writes it.
constexpr float ARRAY_DEGREES = 57.2957860716f;

[[noreturn]] void pick_array() {
  if (work.item == CIRCULAR_ARRAY) pick_entity({TYPE_CIRC_ARRAY}, ARRAY_PICKED);
  pick_entity({TYPE_RECT_ARRAY}, ARRAY_PICKED);
}

void show_array(std::int32_t id) {
  eu04(id);
  float base[3];
  entity_reals(0, 3, base);
  float mapped[3];
  map16(base, mapped);
  if (ENTHDR.entity_type == TYPE_CIRC_ARRAY) {
    const std::int32_t positions = entity_int(1);
    const float start = entity_real(4);
    float v[10] = {static_cast<float>(positions), entity_real(3), start * ARRAY_DEGREES,
                   circular_array_end_angle(start, entity_real(5), positions) * ARRAY_DEGREES};
    std::copy_n(base, 3, v + 4);
    std::copy_n(mapped, 3, v + 7);
    if (!shown_in_dialog(13, 0, v)) key_in_numbered_form(114, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
    return;
  }
  float v[11] = {static_cast<float>(entity_int(1)), static_cast<float>(entity_int(2)), entity_real(3), entity_real(4),
                 entity_real(5) * ARRAY_DEGREES};
  std::copy_n(base, 3, v + 5);
  std::copy_n(mapped, 3, v + 8);
  if (!shown_in_dialog(14, 0, v)) show_two_pages(116, v, 113, v + 5);
}

}  // namespace

void verify_array_entity() {
  if (CMDSTA.step == ARRAY_PICKED) {
    if (CMDSTA.key_status > 0) return end_verification();
    const std::int32_t id = picked_id();
    if (id != 0) {
      show_array(id);
      eg07(id, 0);
      pick_array();
    }
  } else {
    eg01();
    ig08(CLEAR_MESSAGE_LINE);
  }
  CMDSTA.step = ARRAY_MENU;
  if (!ask_sub_menu(8, array_title, array_options, HELP_VERIFY_ARRAY)) return end_verification();
  pick_array();
}

namespace {

Prompt36 view_title("DV View Of Definition");

[[noreturn]] void pick_any_entity() {
  eg02(1);
  show_title(view_title);
  pick_one(ENTITY_PICKED);
}

}  // namespace

void verify_view_of_definition() {
  verify_one_at_a_time(
      ENTITY_PICKED, HELP_VERIFY_VIEW_OF_DEFINITION, nullptr,
      [](std::int32_t id) {
        eu02(id);
        const std::int32_t view = ENTHDR.view;
        std::int32_t number = 0;
        if (is_live_entity(view)) {
          eu02(view);
          number = ENTHDR.seq_no;
        }
        const float v[1] = {static_cast<float>(number)};
        if (!shown_in_dialog(19, 1, v)) key_in_numbered_form(126, FORM_MODE_SHOW, &number, nullptr, nullptr, nullptr);
        eg07(id, 0);
      },
      pick_any_entity, eg01);
}

namespace {

enum MeasureStep : std::int32_t { MEASURE_START = 1, MEASURE_PICKED = 2 };

Prompt36 measure_title("DV Gen Measurement");

// The measured points of the pair, in model coordinates.
float measured[2][3];

[[noreturn]] void pick_measured() {
  show_title(measure_title);
  pick_entity({TYPE_POINT, TYPE_LINE, TYPE_2D_STRING}, MEASURE_PICKED);
}

[[noreturn]] void restart_pair() {
  work.first = work.second = 0;
  pick_measured();
}

float squared_distance(const float a[3], const float b[3]) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

// The point of the picked entity that a measurement takes, near the pick
// position `at` (model); false when a string has no point near it.
bool measured_point(std::int32_t id, const float at[3], float out[3]) {
  eu04(id);
  if (ENTHDR.entity_type == TYPE_POINT) {
    entity_reals(0, 3, out);
    return true;
  }
  if (ENTHDR.entity_type == TYPE_LINE) {
    float a[3], b[3];
    entity_reals(2, 3, a);
    entity_reals(5, 3, b);
    const float* end = squared_distance(b, at) < squared_distance(a, at) ? b : a;
    const float mid[3] = {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f, (a[2] + b[2]) / 2.0f};
    std::copy_n(squared_distance(mid, at) < squared_distance(end, at) ? mid : end, 3, out);
    return true;
  }
  // A 2-D string: its points and the midpoints of its segments, carried
  // into the model view; the nearest in x and y within the search distance.
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max((ENTHDR.real_count - 3) / 2, 0));
  float m[12];
  gm14(ENTHDR.view, VIEWST.model_view, m);
  float best = 10000.0f;
  bool found = false;
  const auto consider = [&](const float p[3]) {
    float q[3];
    gm15(p, m, q);
    const float dx = q[0] - at[0], dy = q[1] - at[1];
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      std::copy_n(q, 3, out);
      found = true;
    }
  };
  for (std::int32_t k = 1; k <= n; ++k) {
    float p[3];
    string_point(k, p);
    consider(p);
    if (k == n) break;
    float next[3];
    string_point(k + 1, next);
    const float mid[3] = {(p[0] + next[0]) / 2.0f, (p[1] + next[1]) / 2.0f, p[2]};
    consider(mid);
  }
  return found;
}

void show_measurement() {
  float v[16];
  std::copy_n(measured[0], 3, v);
  std::copy_n(measured[1], 3, v + 3);
  map16(measured[0], v + 6);
  map16(measured[1], v + 9);
  for (int k = 0; k < 3; ++k) v[12 + k] = measured[1][k] - measured[0][k];
  v[15] = std::sqrt(v[12] * v[12] + v[13] * v[13] + v[14] * v[14]);
  if (shown_in_dialog(15, 0, v)) return;
  const Page pages[] = {{108, nullptr, v, -1}, {118, nullptr, v + 6, 0}, {117, nullptr, v + 12, 1}};
  show_pages(pages);
}

}  // namespace

void verify_measurement() {
  if (CMDSTA.step == MEASURE_PICKED) {
    if (CMDSTA.key_status > 0) return end_verification();
    const std::int32_t id = picked_id();
    if (id == 0) {
      if (work.first == 0) return end_verification();
      eg07(work.first, 0);
      restart_pair();
    }
    // The same entity again is ignored.
    if (id == work.first) pick_measured();
    float at[3];
    map04(CMDSTA.cursor_pixel, at);
    const std::int32_t which = work.first == 0 ? 0 : 1;
    if (!measured_point(id, at, measured[which])) {
      // No point of the string lies near the pick: the pick is asked again.
      Prompt36 none("No String Point Near The Pick");
      ig01(MESSAGE_AREA, none);
      eg07(id, 0);
      pick_entity({TYPE_POINT, TYPE_LINE, TYPE_2D_STRING}, MEASURE_PICKED);
    }
    if (which == 0) {
      work.first = id;
      pick_measured();
    }
    show_measurement();
    eg07(id, 0);
    eg07(work.first, 0);
    restart_pair();
  }
  eg01();
  eg02(0);
  ICNTL.help_context = HELP_VERIFY_MEASUREMENT;
  restart_pair();
}

// ---- Attributes and highlighting by pen -----------------------------------------------

namespace {

constexpr std::string_view COLOUR_LIST =
    "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*";
constexpr std::string_view LINE_FONT_LIST =
    "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*Dash Dash Dot*Dotted*Set Set "
    "Specifications*";
constexpr std::string_view TEXT_FONT_LIST =
    "Standard*Standard With 15 Deg. Slant*Lefont*Lefont With 15 Deg. Slant*Tefont*Tefont With 15 Deg. "
    "Slant*Triplex Roman*Helvetica Bold*Helvetica Bold (Filled)*Helvetica Regular*Helvetica Regular "
    "(Filled)*Dummy Display*";
constexpr std::string_view NOT_FOR_GROUP = "Not Applicable For Group";

// Types whose line font always reads "Solid".
bool always_solid(std::int32_t type) {
  return type == TYPE_POINT || type == TYPE_3D_SPLINE || type == TYPE_RECT_ARRAY || type == TYPE_CIRC_ARRAY ||
         (type >= TYPE_PLANE && type <= TYPE_CONE) || type == TYPE_CENTRE_MARK || type == TYPE_CROSSHATCH ||
         (type >= 44 && type <= 47);
}

// The font text of the current entity (after eu04).
std::string font_text() {
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t word = text_attribute_word(type, ENTHDR.real_count);
  if (word >= 0) {
    const std::int32_t f = entity_int(word);
    const std::int32_t font = (f & 0xFF) | (((f >> 23) & 1) << 8) | (f & 0x200);
    const std::string_view name = list_entry(TEXT_FONT_LIST, font + 1);
    return name.empty() ? std::to_string(font) : std::string(name);
  }
  if (always_solid(type)) return "Solid";
  return std::string(list_entry(LINE_FONT_LIST, ENTHDR.field_26_31 + 1));
}

// One entry of the characteristics list: the label, its value cut to the
// entry's room, '*'.
void add_entry(std::string& list, std::string_view label, std::string_view value) {
  constexpr std::size_t ENTRY_CHARS = 34;
  std::string entry = std::string(label) + " " + std::string(value);
  if (entry.size() > ENTRY_CHARS) entry.resize(ENTRY_CHARS);
  list += entry + "*";
}

}  // namespace

std::string characteristics_list(std::int32_t id) {
  eu04(id);
  const bool group = ENTHDR.entity_type == TYPE_GROUP;
  std::string list;
  add_entry(list, "Level:", std::to_string(ENTHDR.level));
  if (group) {
    for (const std::string_view label : {"Pen:", "Color:", "Weight:", "Font:"}) add_entry(list, label, NOT_FOR_GROUP);
    return list;
  }
  add_entry(list, "Pen:", std::to_string(ENTHDR.pen + 1));
  const bool light = background_is_light(SYSMOD.grid_display, SYSMOD.grid_state, black_on_white_flag, SYSMOD.grid_on);
  add_entry(list, "Color:", list_entry(COLOUR_LIST, ENTHDR.colour == 0 && light ? 16 : ENTHDR.colour + 1));
  const std::int32_t w = ENTHDR.weight;
  add_entry(list, "Weight:",
            w < 8 ? std::to_string(w + 1)
                  : weight_status_text(w, SYSMOD.decimal_weights, CMDSTA.units_scale, CMDSTA.display_precision, 26));
  add_entry(list, "Font:", font_text());
  return list;
}

namespace {

Prompt36 attributes_title("DV Lvls/Pens/Clrs/Wghts/Fnts");

[[noreturn]] void pick_for_attributes() {
  eg02(1);
  pick_one(ENTITY_PICKED);
}

}  // namespace

void verify_entity_attributes() {
  verify_one_at_a_time(
      ENTITY_PICKED, HELP_VERIFY_ATTRIBUTES, &attributes_title,
      [](std::int32_t id) {
        const std::string text = characteristics_list(id);
        if (ICNTL.dialog_mode != 1 || run_characteristics_dialog(text.c_str()) != 1) {
          OptionList<200> list(5, text);
          ig02(attributes_title, list);
        }
        eg07(id, 0);
      },
      pick_for_attributes, nullptr);
}

namespace {

Prompt36 pen_title("All With");
OptionList<200> pen_options(16,
                            "Pen No. 1*Pen No. 2*Pen No. 3*Pen No. 4*Pen No. 5*Pen No. 6*Pen No. 7*Pen No. 8*Pen No. "
                            "9*Pen No. 10*Pen No. 11*Pen No. 12*Pen No. 13*Pen No. 14*Pen No. 15*Pen No. 16*");

}  // namespace

void highlight_entities_by_value() {
  for (;;) {
    ICNTL.help_context = HELP_VERIFY_PEN;
    ig02(pen_title, pen_options);
    if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 16) return eg01();
    const std::int32_t pen = CMDSTA.reply;
    eg01();
    std::vector<std::int32_t> chosen;
    std::int32_t id = 0;
    for (;;) {
      eu01(id);
      if (id < 1) break;
      eu02(id);
      if (inquiry_skips(ENTHDR.entity_type)) continue;
      if (ENTHDR.selected != 0 || ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0 || ENTHDR.flag_17 != 0) continue;
      if (ENTHDR.pen + 1 == pen) chosen.push_back(id);
    }
    for (const std::int32_t c : chosen) {
      eg07(c, 1);
      show_selection_look(c);
    }
  }
}

// ---- Type count and used levels -------------------------------------------------------

namespace {

// Walks every entity of the drawing, blanked ones too, newest first.
template <typename Visit>
void walk_all_entities(Visit visit) {
  for (const std::int32_t id : all_entity_ids(-1)) {
    eu02(id);
    visit();
  }
}

Prompt36 displayed_title("Displayed Entities");
Prompt36 defined_title("All Defined Entities");

}  // namespace

EntityClassCounts count_entity_classes() {
  EntityClassCounts counts{};
  walk_all_entities([&counts] {
    if (ENTHDR.flag_22 != 0) return;
    const std::int32_t c = type_count_class(ENTHDR.entity_type);
    if (c == 0) return;
    ++counts[static_cast<std::size_t>(TYPE_COUNT_CLASSES + c)];
    if (ENTHDR.flag_18 == 0 && ENTHDR.flag_17 == 0) ++counts[static_cast<std::size_t>(c - 1)];
  });
  for (std::size_t column = 0; column < 2; ++column) {
    std::int32_t total = 0;
    for (std::size_t c = 0; c < TYPE_COUNT_CLASSES; ++c) total += counts[column * (TYPE_COUNT_CLASSES + 1) + c];
    counts[column * (TYPE_COUNT_CLASSES + 1) + TYPE_COUNT_CLASSES] = total;
  }
  return counts;
}

void count_entities_by_type() {
  ICNTL.help_context = HELP_VERIFY_TYPE_COUNT;
  EntityClassCounts counts = count_entity_classes();
  if (ICNTL.dialog_mode == 1 && run_type_count_dialog(counts.data()) == 1) return;
  const std::int32_t* displayed = counts.data();
  const std::int32_t* defined = counts.data() + TYPE_COUNT_CLASSES + 1;
  // A back answer on a column's second page shows its first page again, on
  // the defined column's first page the displayed column's first page.
  const Page displayed_pages[] = {{129, displayed, nullptr, -1}, {130, displayed + 10, nullptr, 0}};
  const Page defined_pages[] = {{129, defined, nullptr, -1}, {130, defined + 10, nullptr, 0}};
  for (;;) {
    show_title(displayed_title);
    if (!show_pages(displayed_pages)) return;
    show_title(defined_title);
    if (show_pages(defined_pages)) return;
  }
}

namespace {

Prompt36 levels_title("List Used Levels");
OptionList<40> levels_options(3, "Displayed*Blanked*Both*");
enum LevelsItem : std::int32_t { DISPLAYED_LEVELS = 1, BLANKED_LEVELS = 2, ALL_LEVELS = 3 };

}  // namespace

void list_used_levels() {
  for (;;) {
    ICNTL.help_context = HELP_VERIFY_USED_LEVELS;
    ask_menu_with_file(14, 19, 0, 0, levels_title, levels_options);
    if (CMDSTA.key_status >= 0) return;
    const std::int32_t item = CMDSTA.reply;
    if (item < DISPLAYED_LEVELS || item > ALL_LEVELS) return;
    DSPSTA.rebuild_display_list = 1;
    // Levels 0-1023 used by displayed entities, then by blanked ones.
    std::vector<std::int32_t> flags(2 * 1024, 0);
    const bool dialog = ICNTL.dialog_mode == 1;
    walk_all_entities([&] {
      if (inquiry_skips(ENTHDR.entity_type) || ENTHDR.flag_22 != 0) return;
      const bool blanked = ENTHDR.flag_18 != 0;
      const std::int32_t level = std::clamp(ENTHDR.level, 0, 1023);
      if (dialog) {
        flags[static_cast<std::size_t>((blanked ? 1024 : 0) + level)] = 1;
      } else if (item == ALL_LEVELS || blanked == (item == BLANKED_LEVELS)) {
        flags[static_cast<std::size_t>(level)] = 1;
      }
    });
    if (dialog) {
      // Closed with OK the command ends; closed otherwise (a back answer)
      // the level choices come again.
      const std::int32_t shown = run_layers_in_use_dialog(flags.data());
      if (shown == 2) continue;
      if (shown == 1) return;
    }
    const std::string text = used_levels_text(std::span<const std::int32_t>(flags.data(), 1024));
    if (text.empty()) return;
    Prompt36 title(item == DISPLAYED_LEVELS ? "Displayed Used Levels"
                   : item == BLANKED_LEVELS ? "Blanked Used Levels"
                                            : "All Used Levels");
    OptionList<1200> list(static_cast<std::int32_t>(std::count(text.begin(), text.end(), '*')), text);
    ig02(title, list);
    if (CMDSTA.key_status != 0) return;
  }
}
