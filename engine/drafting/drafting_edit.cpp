// "Edit Drafting Entity" (link 97, item 3): one property of stored drafting
// entities changed in place: text origin, size, ratios, font,
// justification, arrows, basic dimensions, fractions, prefix and suffix,
// leaders and witness lines.
//
// Sections: the item rules; the witness lines; the command's state; asking;
// applying; the step machine.
#include "engine/drafting/drafting_edit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/text_origin.h"
#include "engine/drafting/value_text.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/drafting_modals.h"
#include "engine/modals/drafting_text_change.h"
#include "engine/modals/modal_menus.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/prefix_suffix_dialog.h"

// ---- The item rules ----

namespace {

constexpr char ESC = 27;
constexpr char FRACTION_ESCAPE = '\\';

constexpr std::int32_t bit_of(std::int32_t type) { return 1 << (type - 32); }
constexpr std::int32_t TYPES_32_TO_37_40_TO_43 = 0x3F | 0xF00;

}  // namespace

std::int32_t edit_type_mask(std::int32_t item, std::int32_t value) {
  switch (item) {
    case EDIT_ORIGIN:
    case EDIT_CHAR_SIZE:
    case EDIT_CHAR_RATIOS:
    case EDIT_FONT: return TYPES_32_TO_37_40_TO_43;
    case EDIT_JUSTIFICATION: return bit_of(32) | bit_of(33) | bit_of(35) | bit_of(37);
    case EDIT_ARROW_TYPE: return value == 4 ? bit_of(40) : (0x1F | 0xF00);
    case EDIT_BASIC: return bit_of(32) | bit_of(33) | bit_of(35) | bit_of(36) | bit_of(40);
    case EDIT_ARROWS_IN_OUT:
    case EDIT_WITNESS_CONTROL:
    case EDIT_EXPLODE_WITNESS: return bit_of(32) | bit_of(36);
    case EDIT_ALIGN: return bit_of(32) | bit_of(40);
    case EDIT_FRACTIONS: return bit_of(32) | bit_of(33) | bit_of(35) | bit_of(36) | bit_of(40) | bit_of(42);
    case EDIT_CHARACTERISTIC: return bit_of(43);
    case EDIT_PREFIX_SUFFIX: return bit_of(32) | bit_of(33) | bit_of(35);
    case EDIT_REVERSE_LEADER:
    case EDIT_LABEL_LEADER: return 0xF | bit_of(43);
    default: return 0;
  }
}

bool edit_selects_many(std::int32_t item, bool change_first) {
  switch (item) {
    case EDIT_CHAR_SIZE:
    case EDIT_CHAR_RATIOS: return change_first;
    case EDIT_FONT:
    case EDIT_JUSTIFICATION:
    case EDIT_ARROW_TYPE:
    case EDIT_BASIC:
    case EDIT_FRACTIONS: return true;
    default: return false;
  }
}

bool edit_size_accepted(float size) { return size > 0.0f; }
bool edit_ratios_accepted(const float ratios[3]) { return ratios[0] > 0.0f && ratios[2] > 0.0f; }

std::int32_t edit_decimal_places(std::int32_t keyed) { return std::clamp(keyed, 0, 3); }

std::optional<std::string> fraction_as_decimals(std::string_view text, std::int32_t places,
                                                std::optional<float> fraction) {
  const std::size_t at = text.find(FRACTION_ESCAPE);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t len = text.size();
  // The escape needs its cell behind it: among the last two characters
  // there is no fraction to read.
  if (len - at < 3) return std::nullopt;
  const std::size_t cell_end = std::min(len, at + 5);
  if (text.find('\'') != std::string_view::npos && cell_end != len) return std::nullopt;
  float f = 0.0f;
  if (fraction.has_value()) {
    f = *fraction;
  } else {
    auto number = [](std::string_view s) {
      std::int32_t n = 0;
      bool any = false;
      for (const char c : s)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0'), any = true;
      return any ? n : -1;
    };
    const std::int32_t num = number(text.substr(at + 1, 2));
    const std::int32_t den =
        number(text.substr(at + 3, std::min<std::size_t>(2, cell_end - std::min(cell_end, at + 3))));
    if (num < 0 || den <= 0) return std::nullopt;
    f = static_cast<float>(num) / static_cast<float>(den);
  }
  std::string digits = ".";
  if (places > 0) {
    const float scaled = std::round(f * std::pow(10.0f, static_cast<float>(places)));
    const auto d =
        static_cast<std::int64_t>(std::clamp(scaled, 0.0f, std::pow(10.0f, static_cast<float>(places)) - 1.0f));
    std::string s = std::to_string(d);
    digits +=
        std::string(static_cast<std::size_t>(places) - std::min(s.size(), static_cast<std::size_t>(places)), '0') + s;
  }
  return std::string(text.substr(0, at)) + digits + std::string(text.substr(cell_end));
}

FlagBit fraction_flag(std::int32_t type, std::int32_t real_count) {
  switch (type) {
    // Bit 10 is the linear dimension's fraction flag (bit 11 marks an
    // appended tolerance and stays).
    case TYPE_LINEAR_DIMENSION: return {2, 10};
    case TYPE_RADIUS_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return {0, 2};
    case TYPE_DIAMETER_DIMENSION: return {real_count == 15 ? 0 : 2, 19};
    default: return {};
  }
}

std::string with_prefix_suffix(std::string_view text, std::string_view prefix, std::string_view suffix) {
  const std::string p_mark{ESC, 'P'}, s_mark{ESC, 'S'};
  std::size_t start = 0, end = text.size();
  std::string_view old_head, old_tail;
  if (const std::size_t p = text.find(p_mark); p != std::string_view::npos) {
    start = p + 2;
    old_head = text.substr(0, start);
  }
  if (const std::size_t s = text.find(s_mark, start); s != std::string_view::npos) {
    end = s;
    old_tail = text.substr(s);
  }
  std::string out = prefix.empty() ? std::string(old_head) : std::string(prefix) + p_mark;
  out += text.substr(start, end - start);
  out += suffix.empty() ? std::string(old_tail) : s_mark + std::string(suffix);
  return out;
}

bool takes_prefix_suffix(std::int32_t type, const std::vector<std::int32_t>& ints) {
  auto bit = [&](std::size_t w, std::int32_t b) { return w < ints.size() && ((ints[w] >> b) & 1) != 0; };
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return bit(2, 12) || bit(3, 8);
    case TYPE_DIAMETER_DIMENSION: return bit(2, 19) || bit(2, 8);
    case TYPE_RADIUS_DIMENSION: return bit(0, 13) || bit(1, 8);
    default: return false;
  }
}

std::optional<std::int32_t> witness_suppression(std::int32_t bits, std::int32_t choice, std::int32_t n) {
  std::int32_t out = bits & 3;
  switch (choice) {
    case 1: out = 0; break;
    case 2: out = 3; break;
    case 3: out = (bits | n) & 3; break;
    case 4: out = bits & (3 - n) & 3; break;
    default: return std::nullopt;
  }
  if (out == (bits & 3)) return std::nullopt;
  return out;
}

bool witness_choice_offered(std::int32_t bits, std::int32_t choice) {
  const std::int32_t b = bits & 3;
  if (b == 0 && (choice == 1 || choice == 4)) return false;
  if (b == 3 && (choice == 2 || choice == 3)) return false;
  return true;
}

// ---- The witness lines ----

std::int32_t nearest_witness_segment(const std::int32_t pixel[2], const float segments[2][4]) {
  std::int32_t best = 25000, result = 1;
  for (std::int32_t k = 0; k < 2; ++k) {
    const float* s = segments[k];
    const float px = static_cast<float>(pixel[0]), py = static_cast<float>(pixel[1]);
    const float dx = s[2] - s[0], dy = s[3] - s[1];
    const float l2 = dx * dx + dy * dy;
    float nx = s[0], ny = s[1];
    if (l2 >= 1e-7f * 1e-7f) {
      const float t = ((px - s[0]) * dx + (py - s[1]) * dy) / l2;
      if (t >= 0.0f && t <= 1.0f) {
        nx = s[0] + t * dx, ny = s[1] + t * dy;
      } else if (t > 1.0f) {
        nx = s[2], ny = s[3];
      }
    }
    const auto d = static_cast<std::int32_t>(std::hypot(px - nx, py - ny));
    if (d < best) best = d, result = k + 1;
  }
  return result;
}

namespace {

// The two witness lines of the entity read last, as 3-D end points in its
// view: a linear dimension's from its points to the dimension line, an
// angular dimension's along its legs.
std::array<std::array<float, 6>, 2> witness_lines() {
  const std::vector<float> r = resident_real_data();
  auto w = [&](std::size_t k) { return k < r.size() ? r[k] : 0.0f; };
  std::array<std::array<float, 6>, 2> lines{};
  const float z = 0.0f;
  if (ENTHDR.entity_type == TYPE_ANGULAR_DIMENSION) {
    for (std::size_t k = 0; k < 2; ++k) {
      const float ux = w(7 + 2 * k), uy = w(8 + 2 * k);
      const float px = w(14 + 2 * k), py = w(15 + 2 * k);
      const float len = std::hypot(px - w(3), py - w(4));
      const float from = CMDSTA.witness_gap, to = len + CMDSTA.witness_extension;
      lines[k] = {w(3) + from * ux, w(4) + from * uy, z, w(3) + to * ux, w(4) + to * uy, z};
    }
  } else {
    for (std::size_t k = 0; k < 2; ++k) {
      const float px = w(3 + 2 * k), py = w(4 + 2 * k), len = w(7 + k);
      lines[k] = {px, py, z, px + len * w(9), py + len * w(10), z};
    }
  }
  return lines;
}

}  // namespace

void find_nearest_witness_line(std::int32_t mode, std::int32_t& result) {
  const auto lines = witness_lines();
  float m[12];
  gm14(ENTHDR.view, VIEWST.model_view, m);
  float segments[2][4];
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t e = 0; e < 2; ++e) {
      float model[3];
      gm15(&lines[k][3 * e], m, model);
      std::int32_t px[2];
      map03(model, px);
      segments[k][2 * e] = static_cast<float>(px[0]);
      segments[k][2 * e + 1] = static_cast<float>(px[1]);
    }
  result = nearest_witness_segment(CMDSTA.cursor_pixel, segments);
  if (mode == 1)
    std::copy(lines[static_cast<std::size_t>(result - 1)].begin(), lines[static_cast<std::size_t>(result - 1)].end(),
              CONREAL.real_params + 2);
}

// ---- The command's state ----

namespace {

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_ITEM_MENU = 2,
  STEP_NEXT_SELECTION = 3,
  STEP_SELECTED = 4,
  STEP_APPLY_ONE = 7,
  STEP_APPLY_MANY = 8,
  STEP_NEXT_OF_MANY = 16,
  STEP_REFERENCE_PICKED = 28,
  STEP_EXPLODED = 39,
};

// A multiple selection changes at most MOST_SELECTED entities. One more is
// asked for, so that a larger choice is seen and reported; entries 102 to 602
// of the id list lie well inside the construction area.
constexpr std::int32_t MOST_SELECTED = 500;
constexpr std::int32_t LIST_OFFSET = 101;
constexpr std::int32_t FORM_SIZE = 58, FORM_RATIOS = 59, FORM_ORIGIN = 37, FORM_DELTA = 26, FORM_PLACES = 40;

// What the command keeps between its entries.
struct EditRun {
  std::int32_t value = 0;  // the chosen value of the item
  bool change_first = false;  // "Specify Change, Select Entities"
  DraftingTextRecord text;  // new size and ratios
  std::int32_t origin_mode = 1;  // "Text Origin Mode" answer
  float origin[2] = {0, 0};  // the new text origin
  std::int32_t count = 0;  // entities of a multiple selection
  bool over_most = false;  // more than MOST_SELECTED were chosen
  std::int32_t id = 0;  // the entity in hand
  std::int32_t reference_kind = 0;  // item 10: the reference's kind word
  float level_h = 0, level_v = 0;  // item 10: the reference's dimension-line levels
  std::int32_t reference_type = 0;
  std::int32_t leader_control = 0;  // item 17: 1 rows, 2 stem, 3 text position
  std::string prefix, suffix;  // item 13
};
EditRun run;

using Words = LayoutEntity;

Words read_words(std::int32_t id) { return read_layout_entity(id); }
void write_words(std::int32_t id, const Words& w) { write_layout_entity(id, w); }

std::int32_t& iw(Words& w, std::size_t k) {
  static std::int32_t none = 0;
  return k < w.ints.size() ? w.ints[k] : none = 0;
}

// The integer word that holds a type's text count.
std::int32_t count_word(const Words& w) {
  switch (w.type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 4;
    case TYPE_RADIUS_DIMENSION: return 2;
    case TYPE_DIAMETER_DIMENSION: return w.reals.size() == 15 ? 1 : 3;
    case TYPE_ANGULAR_DIMENSION: return 3;
    default: return -1;
  }
}

[[noreturn]] void end_command() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_START;
  transfer_to_link(2);
}

[[noreturn]] void start_selection() {
  pick_only_types(2, edit_type_mask(CMDSTA.edit_item, run.value));
  SYSMOD.position_wait = 1;
  CMDSTA.step = STEP_SELECTED;
  CMDSTA.option_word = 0;
  if (edit_selects_many(CMDSTA.edit_item, run.change_first)) ig10(MOST_SELECTED + 1, 8, LIST_OFFSET, 1);
  ig10(1, 1, 0, 1);
}

// ---- Asking ----

// Shown character sizes are stored divided by the drafting scale factor (1
// while none is set).
float size_scale() { return CMDSTA.drafting_scale_factor > 0.0f ? CMDSTA.drafting_scale_factor : 1.0f; }

std::int32_t menu(std::int32_t b, std::int32_t c, std::string_view title, std::int32_t count,
                  std::string_view options) {
  Prompt36 t(title);
  OptionList<600> o(count, options);
  ask_menu_with_file(16, 12, b, c, t, o);
  if (CMDSTA.key_status == 0) return ANSWER_BACK;
  if (CMDSTA.key_status > 0) return ANSWER_DONE;
  return std::clamp(CMDSTA.reply, 1, o.count);
}

// The size or ratio form, preset with `preset`; false for back or done.
bool ask_text_form(std::int32_t item, DraftingTextRecord& record) {
  for (;;) {
    if (item == EDIT_CHAR_SIZE) {
      const float preset[1] = {record.size * size_scale()};
      float out[6] = {};
      if (ask_form(FORM_SIZE, 0, preset, out) == FormAnswer::BACK) return false;
      if (!edit_size_accepted(out[0])) continue;
      record.size = out[0] / size_scale();
      return true;
    }
    const float preset[3] = {record.ratios[0], record.ratios[1], record.ratios[2]};
    float out[6] = {};
    if (ask_form(FORM_RATIOS, 0, preset, out) == FormAnswer::BACK) return false;
    if (!edit_ratios_accepted(out)) continue;
    std::copy(out, out + 3, record.ratios);
    return true;
  }
}

// The record preset from the entity's own size and ratios (the current
// modals when its first ratio is 0).
DraftingTextRecord record_of(const Words& w) {
  DraftingTextRecord r;
  r.size = w.reals.size() > 2 ? w.reals[2] : CMDSTA.char_size;
  const std::int32_t t = text_block_offset(w.type, w.subtype);
  if (t >= 0 && static_cast<std::size_t>(t) + 3 < w.reals.size() && w.reals[static_cast<std::size_t>(t) + 1] != 0.0f)
    std::copy_n(w.reals.begin() + t + 1, 3, r.ratios);
  else
    std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), r.ratios);
  return r;
}

// The question of an item before its selection; false goes back to the
// item menu.
bool ask_item_value(std::int32_t item) {
  run.change_first = false;
  // A menu whose items are the values from 0; nothing chosen goes back.
  auto take_value = [](std::int32_t chosen) {
    if (chosen < 1) return false;
    run.value = chosen - 1;
    return true;
  };
  switch (item) {
    case EDIT_CHAR_SIZE:
    case EDIT_CHAR_RATIOS: {
      const std::int32_t c =
          menu(1, 0, "Change Sequence", 2, "Select Entity, Make Change*Specify Change, Select Entities*");
      if (c < 1) return false;
      run.change_first = c == 2;
      if (run.change_first) {
        run.text.size = CMDSTA.char_size;
        std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), run.text.ratios);
        if (!ask_text_form(item, run.text)) return false;
      }
      return true;
    }
    case EDIT_FONT: {
      std::int32_t total = 0;
      return take_value(choose_font_menu_item(total));
    }
    case EDIT_JUSTIFICATION: return take_value(menu(5, 0, "Text Justification", 3, "Left*Center*Right*"));
    case EDIT_ARROW_TYPE: {
      const std::int32_t c = menu(6, 0, "Arrow Type", 11,
                                  "Triangle*Open Triangle*Filled Triangle*Wedge*Ordinate Offset*Slash*Integral*Circle*"
                                  "Filled Circle*Datum*Filled Datum*");
      if (c < 1) return false;
      if (preference_fixed(PREF_ARROW_TYPE)) {
        CMDSTA.step = STEP_START;
        go_to_link_with_option(ENTRY_ERROR_FIXED);
      }
      run.value = c - 1;
      return true;
    }
    case EDIT_BASIC: return take_value(menu(7, 0, "Dimension Type", 2, "Ordinary*Basic*"));
    case EDIT_FRACTIONS: {
      CONWRK.edit_decimal_places = 2;
      for (;;) {
        const std::int32_t preset[1] = {CONWRK.edit_decimal_places};
        std::int32_t out[1] = {};
        if (ask_int_fields(FORM_PLACES, 0, preset, out) == FormAnswer::BACK) return false;
        const std::int32_t keyed = out[0];
        CONWRK.edit_decimal_places = edit_decimal_places(keyed);
        if (keyed == CONWRK.edit_decimal_places) return true;
      }
    }
    case EDIT_LABEL_LEADER:
      for (;;) {
        const std::int32_t c =
            menu(17, 0, "Label Leader Control", 3, "Leader Text Row Alignment*Stem Control*Text Position*");
        if (c < 1) return false;
        run.leader_control = c;
        std::int32_t v = 0;
        if (c == 1)
          v = menu(17, 1, "Label Leader Text Row Alignment", 3,
                   "First Line, Minimum Box*First Line, Start Close To Text*Middle Of Text*");
        else if (c == 2)
          v = menu(17, 2, "Label Stem Control", 2, "Stem Desired*Omit Stem*");
        else
          v = menu(17, 3, "Label Text Position", 3, "Above Leader Stem*At End Of Stem*Below Leader Stem*");
        if (v == ANSWER_DONE) return false;
        if (v == ANSWER_BACK) continue;
        if (c == 3 && preference_fixed(PREF_LABEL_TEXT_POSITION)) {
          CMDSTA.step = STEP_START;
          go_to_link_with_option(ENTRY_ERROR_FIXED);
        }
        run.value = c == 3 ? std::array<std::int32_t, 3>{1, 0, 2}[static_cast<std::size_t>(v - 1)] : v - 1;
        return true;
      }
    default: return true;
  }
}

// ---- Applying ----

// The dimension laid out again around `point` (its text origin unless
// moved), in place.
void lay_out_at(std::int32_t id, const Words& w, float x, float y, std::int32_t text_step) {
  if (w.type < TYPE_LINEAR_DIMENSION || w.type == TYPE_NOTE || w.type == TYPE_CENTRE_MARK || w.type == TYPE_CROSSHATCH)
    return;
  CONWRK.layout_entity = id;
  CONWRK.layout_mode = w.type - 30;
  CONWRK.text_step = text_step;
  CONREAL.real_params[0] = x;
  CONREAL.real_params[1] = y;
  relayout_dimension_text(1);
}

float real_of(const Words& w, std::size_t k) { return k < w.reals.size() ? w.reals[k] : 0.0f; }

// Whether the item changes this entity at all.
bool item_applies(const Words& w) {
  const std::int32_t rc = static_cast<std::int32_t>(w.reals.size());
  switch (CMDSTA.edit_item) {
    case EDIT_FONT:
    case EDIT_JUSTIFICATION:
      return !(w.type == TYPE_NOTE && rc == 5) &&
             drafting_text_change_applies(w.type, w.subtype, w.ints, w.reals,
                                          CMDSTA.edit_item == EDIT_FONT ? TEXT_ITEM_FONT : TEXT_ITEM_JUSTIFICATION,
                                          run.value, run.text);
    case EDIT_ARROW_TYPE:
      if (w.type == TYPE_NOTE || (w.type == TYPE_DIAMETER_DIMENSION && rc == 15)) return false;
      return run.value != 4 || w.type == TYPE_ORDINATE_DIMENSION;
    case EDIT_BASIC:
      return w.type == TYPE_LINEAR_DIMENSION || w.type == TYPE_RADIUS_DIMENSION || w.type == TYPE_ANGULAR_DIMENSION ||
             w.type == TYPE_ORDINATE_DIMENSION || (w.type == TYPE_DIAMETER_DIMENSION && rc != 15);
    case EDIT_FRACTIONS: {
      const std::int32_t k = count_word(w);
      return k >= 0 && fraction_as_decimals(stored_text(w.ints, static_cast<std::size_t>(k)), 0, std::nullopt);
    }
    case EDIT_PREFIX_SUFFIX: return takes_prefix_suffix(w.type, w.ints);
    case EDIT_CHARACTERISTIC: return w.subtype == 2;
    case EDIT_REVERSE_LEADER:
      if (w.type == TYPE_TOLERANCE_FRAME) {
        const std::int32_t code = w.ints.size() > 1 ? (w.ints[1] >> 15) & 7 : 0;
        return code == 2 || code == 3;
      }
      return true;
    default: return true;
  }
}

// The stored fraction of a dimension whose value words are all there.
std::optional<float> stored_fraction(const Words& w) {
  static constexpr std::array<std::pair<std::int32_t, std::size_t>, 5> FULL = {{{TYPE_LINEAR_DIMENSION, 41},
                                                                                {TYPE_RADIUS_DIMENSION, 31},
                                                                                {TYPE_DIAMETER_DIMENSION, 30},
                                                                                {TYPE_ORDINATE_DIMENSION, 27},
                                                                                {TYPE_RUNNING_DIMENSION, 24}}};
  for (const auto& [type, reals] : FULL) {
    if (type != w.type || w.reals.size() < reals) continue;
    const ValueTextWords* v = value_text_words(type);
    if (v == nullptr || v->scale < 0) return std::nullopt;
    const float value = real_of(w, static_cast<std::size_t>(v->value)),
                scale = real_of(w, static_cast<std::size_t>(v->scale));
    if (value == 0.0f || scale == 0.0f) return std::nullopt;
    const float q = value / scale;
    return q - std::floor(q);
  }
  return std::nullopt;
}

// Stores `ints` as the entity's new integer words under the same id.
void restore_ints(std::int32_t id, const Words& w, const std::vector<std::int32_t>& ints) {
  std::int32_t status = 0;
  eu11a(id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(w.reals.size()),
        w.reals.data(), status);
  // The layout that follows changes it in place: journalled apart, so that
  // redo gives the laid-out state.
  write_journal_record('R', id, 0);
}

// The change of the item on entity `id`, written and laid out; the entity
// is erased already and journalled.
void apply_item(std::int32_t id) {
  Words w = read_words(id);
  const float x = real_of(w, 0), y = real_of(w, 1);
  const std::int32_t aw = text_attribute_word(w.type, static_cast<std::int32_t>(w.reals.size()));
  switch (CMDSTA.edit_item) {
    case EDIT_ORIGIN: {
      std::int32_t step = 1;
      if (run.origin_mode == 4 && w.type == TYPE_LINEAR_DIMENSION) step = TEXT_STEP_KEYED;
      lay_out_at(id, w, run.origin[0], run.origin[1], step);
      if (w.type == TYPE_NOTE) {
        Words n = read_words(id);
        if (n.reals.size() > 1) n.reals[0] = run.origin[0], n.reals[1] = run.origin[1];
        write_words(id, n);
      }
      return;
    }
    case EDIT_CHAR_SIZE: apply_drafting_text_change(id, TEXT_ITEM_SIZE, 0, run.text); return;
    case EDIT_CHAR_RATIOS: apply_drafting_text_change(id, TEXT_ITEM_RATIOS, 0, run.text); return;
    case EDIT_FONT: apply_drafting_text_change(id, TEXT_ITEM_FONT, run.value, run.text); return;
    case EDIT_JUSTIFICATION: apply_drafting_text_change(id, TEXT_ITEM_JUSTIFICATION, run.value, run.text); return;
    case EDIT_ARROW_TYPE:
      if (aw >= 0)
        iw(w, static_cast<std::size_t>(aw)) = (iw(w, static_cast<std::size_t>(aw)) & ~(0xF << 10)) | (run.value << 10);
      write_words(id, w);
      return;
    case EDIT_BASIC: {
      const std::size_t k = w.type == TYPE_DIAMETER_DIMENSION ? 0 : static_cast<std::size_t>(std::max(aw, 0));
      iw(w, k) = (iw(w, k) & ~(1 << 19)) | (run.value << 19);
      write_words(id, w);
      return;
    }
    case EDIT_ARROWS_IN_OUT: {
      iw(w, w.type == TYPE_ANGULAR_DIMENSION ? 1 : 2) ^= 1;
      write_words(id, w);
      lay_out_at(id, w, x, y, 1);
      return;
    }
    case EDIT_ALIGN:
      if (w.type == TYPE_ORDINATE_DIMENSION) {
        if ((iw(w, 0) & 3) == 1)
          w.reals[1] = run.level_v;
        else
          w.reals[0] = run.level_h;
        write_words(id, w);
        lay_out_at(id, w, w.reals[0], w.reals[1], 1);
      } else {
        const float saved_h = CMDSTA.dim_line_level_h, saved_v = CMDSTA.dim_line_level_v;
        CMDSTA.dim_line_level_h = run.level_h, CMDSTA.dim_line_level_v = run.level_v;
        const std::int32_t control = iw(w, 2) & 3;
        lay_out_at(id, w, x, y, CMDSTA.text_origin_mode == 4 && control <= 1 ? TEXT_STEP_KEYED : 1);
        CMDSTA.dim_line_level_h = saved_h, CMDSTA.dim_line_level_v = saved_v;
      }
      return;
    case EDIT_FRACTIONS: {
      const std::size_t k = static_cast<std::size_t>(count_word(w));
      const auto text = fraction_as_decimals(stored_text(w.ints, k), CONWRK.edit_decimal_places, stored_fraction(w));
      if (!text) return;
      std::vector<std::int32_t> ints = with_stored_text(w.ints, k, *text);
      const FlagBit f = fraction_flag(w.type, static_cast<std::int32_t>(w.reals.size()));
      if (f.word >= 0 && static_cast<std::size_t>(f.word) < ints.size())
        ints[static_cast<std::size_t>(f.word)] &= ~(1 << f.bit);
      restore_ints(id, w, ints);
      lay_out_at(id, read_words(id), x, y, 1);
      return;
    }
    case EDIT_CHARACTERISTIC:
      // The characteristics 1-13 fit bits 22-25; bit 26 is the frame's font
      // bit and stays.
      iw(w, 1) = (iw(w, 1) & ~(0xF << 22)) | ((run.value & 0xF) << 22);
      write_words(id, w);
      return;
    case EDIT_PREFIX_SUFFIX: {
      const std::size_t k = static_cast<std::size_t>(count_word(w));
      restore_ints(id, w,
                   with_stored_text(w.ints, k, with_prefix_suffix(stored_text(w.ints, k), run.prefix, run.suffix)));
      lay_out_at(id, read_words(id), x, y, 1);
      return;
    }
    case EDIT_REVERSE_LEADER: {
      if (w.type == TYPE_LINEAR_DIMENSION)
        iw(w, 2) ^= 1 << 9;
      else if (w.type == TYPE_TOLERANCE_FRAME)
        iw(w, 1) = (iw(w, 1) ^ (1 << 15)) & ~(1 << 17);
      else
        iw(w, 0) ^= 1;
      write_words(id, w);
      SYSMOD.vertical_flag_option = 1;
      lay_out_at(id, w, x, y, 1);
      SYSMOD.vertical_flag_option = 0;
      return;
    }
    case EDIT_WITNESS_CONTROL:
    case EDIT_EXPLODE_WITNESS: {
      const std::size_t k = w.type == TYPE_ANGULAR_DIMENSION ? 0 : 1;
      iw(w, k) = (iw(w, k) & ~3) | (run.value & 3);
      write_words(id, w);
      return;
    }
    case EDIT_LABEL_LEADER: {
      const std::int32_t shift = run.leader_control == 1 ? 4 : (run.leader_control == 2 ? 7 : 8);
      const std::int32_t mask = run.leader_control == 1 ? 7 : (run.leader_control == 2 ? 1 : 3);
      iw(w, 0) = (iw(w, 0) & ~(mask << shift)) | ((run.value & mask) << shift);
      write_words(id, w);
      lay_out_at(id, w, x, y, 1);
      return;
    }
    default: return;
  }
}

// Journals the entity and has its display pass erase it; the command comes
// back at `step` to make the change.
// A single change takes the old picture off at once, so that the new
// picture's display pass draws the views whole; the entities of a multiple
// selection are erased by their display passes, and the views drawn whole
// once the list is done (one redraw, not one an entity).
[[noreturn]] void erase_then(std::int32_t id, std::int32_t step) {
  run.id = id;
  write_journal_record('R', id, 0);
  if (step == STEP_APPLY_ONE) erase_drafting_image_then(id, step);
  erase_image_then(id, step);
}

// ---- The step machine ----

[[noreturn]] void item_menu() {
  ICNTL.help_context = HELP_EDIT_DRAFTING;
  CMDSTA.step = STEP_ITEM_MENU;
  for (;;) {
    static Prompt36 title("Item to Modify");
    static OptionList<600> options(17,
                                   "Origin*Character Size*Character Display Ratios*Font*Justification*Arrow Type*"
                                   "Ordinary/Basic Dimension*Linear Dimension Arrows In/Out*Move Dimension Reference*"
                                   "Align Arrows Or Text*Convert Fractions To Decimal*Geometric Characteristic*"
                                   "Add Prefix/Suffix*Reverse Leader End*Witness Line Control*Explode Witness Line*"
                                   "Label Leader Control*");
    ask_menu_with_file(16, 12, 0, 0, title, options);
    if (CMDSTA.key_status > 0 && ICNTL.dialog_mode == 1) {
      CMDSTA.step = 23;
      CMDSTA.sub_item = 2;
      CMDSTA.link = 2;
      CMDSTA.menu_group = 1;
      transfer_to_link(LINK_ATTRIBUTE_EDITOR);
    }
    if (CMDSTA.key_status >= 0) end_command();
    const std::int32_t item = std::clamp(CMDSTA.reply, 1, 17);
    CMDSTA.edit_item = item;
    ICNTL.help_context = HELP_EDIT_DRAFTING + 1024 * item;
    if (item == EDIT_MOVE_REFERENCE) {
      const Prompt36 m[] = {Prompt36("Currently Not Implemented")};
      show_message_wait_key(m);
      continue;
    }
    if (!ask_item_value(item)) continue;
    start_selection();
  }
}

// The walk over a multiple selection: the next entity the item changes.
[[noreturn]] void next_of_many() {
  for (;;) {
    if (ICNTL.abort_request != 0) {
      ICNTL.abort_request = 0;
      item_menu();
    }
    if (++CONWRK.edit_index > run.count) {
      if (run.over_most) {
        run.over_most = false;
        Prompt36 message("Only The First 500 Were Changed");
        ig01(MESSAGE_AREA, message);
      }
      // The erases took pixels from what the old pictures crossed.
      CMDSTA.step = STEP_ITEM_MENU;
      redraw_if_erased(LINK_DRAFTING_MODALS);
      item_menu();
    }
    const std::int32_t id = listed_id(LIST_OFFSET, CONWRK.edit_index);
    if (!is_live_entity(id)) continue;
    eg07(id, 0);
    if (!item_applies(read_words(id))) continue;
    erase_then(id, STEP_APPLY_MANY);
  }
}

// The origin of item 1 asked for the picked entity; false goes back.
bool ask_origin(const Words& w) {
  for (;;) {
    static Prompt36 title("Text Origin Mode");
    static OptionList<120> options(4, "Crosshair Position*Key In Coordinates*Delta*Automatic*");
    ig02(title, options);
    if (CMDSTA.key_status >= 0) return false;
    run.origin_mode = std::clamp(CMDSTA.reply, 1, 4);
    ICNTL.help_context = HELP_EDIT_TEXT_ORIGIN + 32 * run.origin_mode;
    CONWRK.text_step = run.origin_mode;
    if (run.origin_mode == 4 && w.type == TYPE_LINEAR_DIMENSION) {
      run.origin[0] = real_of(w, 0), run.origin[1] = real_of(w, 1);
      return true;
    }
    if (run.origin_mode == 2) {
      float out[6] = {};
      if (ask_form(FORM_ORIGIN, 0, std::span<const float>(CMDSTA.last_text_coords, 2), out) == FormAnswer::BACK)
        continue;
      CMDSTA.last_text_coords[0] = out[0], CMDSTA.last_text_coords[1] = out[1];
      run.origin[0] = out[0], run.origin[1] = out[1];
      return true;
    }
    if (run.origin_mode == 3) {
      float out[6] = {};
      if (ask_form(FORM_DELTA, 0, std::span<const float>(CMDSTA.last_text_delta, 2), out) == FormAnswer::BACK) continue;
      CMDSTA.last_text_delta[0] = out[0], CMDSTA.last_text_delta[1] = out[1];
      run.origin[0] = real_of(w, 0) + out[0], run.origin[1] = real_of(w, 1) + out[1];
      return true;
    }
    float p[3];
    const PositionAnswer a = indicate_position_as("Indicate Position", p, true);
    if (a != PositionAnswer::GIVEN) continue;
    run.origin[0] = p[0], run.origin[1] = p[1];
    return true;
  }
}

// The new prefix and suffix: both in one dialog in dialog mode, else "Key
// In New Prefix" and "Key In New Suffix"; false goes back to the selection.
bool ask_prefix_suffix() {
  if (ICNTL.dialog_mode == 1) {
    std::string prefix, suffix;
    if (run_prefix_suffix_dialog(prefix, suffix) != 1) return false;
    run.prefix = prefix, run.suffix = suffix;
    return true;
  }
  for (;;) {
    char typed[64] = {};
    static Prompt36 prefix_question("Key In New Prefix");
    ig05a(prefix_question, 16, std::span<char>(typed, 16));
    if (CMDSTA.key_status == 0) return false;
    run.prefix.assign(typed, static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 16)));
    static Prompt36 suffix_question("Key In New Suffix");
    std::memset(typed, 0, sizeof typed);
    ig05a(suffix_question, 16, std::span<char>(typed, 16));
    if (CMDSTA.key_status == 0) continue;
    run.suffix.assign(typed, static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 16)));
    return true;
  }
}

// "Indicate Witness Line": the line nearest the cursor, 0 for done, -1 for
// back.
std::int32_t indicate_witness_line(std::int32_t mode) {
  static Prompt36 question("Indicate Witness Line");
  SYSMOD.position_wait = 1;
  ig07(question);
  SYSMOD.position_wait = 0;
  if (CMDSTA.key_status > 0) return 0;
  if (CMDSTA.key_status == 0) return -1;
  eu04(run.id);
  std::int32_t n = 1;
  find_nearest_witness_line(mode, n);
  return n;
}

// The entity the single pick gave: the item's own questions, then the
// change.
[[noreturn]] void picked_one(std::int32_t id) {
  run.id = id;
  const Words w = read_words(id);
  if (!item_applies(w)) {
    eg07(id, 0);
    if (CMDSTA.edit_item == EDIT_CHARACTERISTIC) item_menu();
    start_selection();
  }
  switch (CMDSTA.edit_item) {
    case EDIT_ORIGIN:
      if (!ask_origin(w)) {
        eg07(id, 0);
        item_menu();
      }
      break;
    case EDIT_CHAR_SIZE:
    case EDIT_CHAR_RATIOS:
      run.text = record_of(w);
      if (!ask_text_form(CMDSTA.edit_item, run.text)) {
        eg07(id, 0);
        item_menu();
      }
      break;
    case EDIT_CHARACTERISTIC: {
      const std::int32_t c =
          menu(12, 0, "Geometric Characteristic", 13,
               "Straightness*Flatness*Circularity*Cylindricity*Profile To A Line*Profile To A Surface*"
               "Angularity*Perpendicularity*Parallelism*Position*Concentricity*Circular Runout*"
               "Total Runout*");
      if (c < 1) {
        eg07(id, 0);
        item_menu();
      }
      run.value = c;
      break;
    }
    case EDIT_PREFIX_SUFFIX:
      if (!ask_prefix_suffix()) {
        eg07(id, 0);
        start_selection();
      }
      break;
    case EDIT_WITNESS_CONTROL: {
      eg07(id, 0);
      const std::size_t k = w.type == TYPE_ANGULAR_DIMENSION ? 0 : 1;
      const std::int32_t bits = k < w.ints.size() ? w.ints[k] & 3 : 0;
      for (;;) {
        const std::int32_t c =
            menu(15, 0, "Witness Line Control", 4, "No Suppression*Suppress Both*Suppress A Line*Unsuppress A Line*");
        if (c < 1) start_selection();
        if (!witness_choice_offered(bits, c)) continue;
        std::int32_t n = 0;
        if (c >= 3) {
          n = indicate_witness_line(0);
          if (n == 0) start_selection();
          if (n < 0) continue;
        }
        const auto result = witness_suppression(bits, c, n);
        if (!result) continue;
        run.value = *result;
        break;
      }
      break;
    }
    case EDIT_EXPLODE_WITNESS: {
      const std::size_t k = w.type == TYPE_ANGULAR_DIMENSION ? 0 : 1;
      const std::int32_t bits = k < w.ints.size() ? w.ints[k] & 3 : 0;
      if (bits == 3) {
        eg07(id, 0);
        const Prompt36 m[] = {Prompt36("Witness Lines Are Suppressed,/"), Prompt36("So Neither Can Be Exploded")};
        show_message_wait_key(m);
        start_selection();
      }
      for (;;) {
        const std::int32_t n = indicate_witness_line(1);
        if (n <= 0) {
          eg07(id, 0);
          start_selection();
        }
        if ((bits & n) != 0) {
          const Prompt36 m[] = {Prompt36("Witness Line Is Suppressed/"), Prompt36("In This LOcation")};
          show_message_wait_key(m);
          continue;
        }
        run.value = bits | n;
        break;
      }
      // The line that takes the witness line's place, with the dimension's
      // own attributes, in its view.
      eu02(id);
      const std::int32_t level = ADCOM.current_level, pen = ADCOM.current_pen, colour = SYSMOD.colour,
                         weight = SYSMOD.weight, font = CMDSTA.line_font, view = VIEWST.current_view;
      ADCOM.current_level = ENTHDR.level, ADCOM.current_pen = ENTHDR.pen, SYSMOD.colour = ENTHDR.colour;
      SYSMOD.weight = ENTHDR.weight, CMDSTA.line_font = 0, VIEWST.current_view = ENTHDR.view;
      float line[8] = {0.0f, 1.0f};
      std::copy(CONREAL.real_params + 2, CONREAL.real_params + 8, line + 2);
      std::int32_t line_id = 0, status = 0;
      write_journal_record('R', id, 0);
      eu11(TYPE_LINE, 1, 0, nullptr, 8, line, line_id, status);
      ADCOM.current_level = level, ADCOM.current_pen = pen, SYSMOD.colour = colour;
      SYSMOD.weight = weight, CMDSTA.line_font = font, VIEWST.current_view = view;
      Words changed = read_words(id);
      iw(changed, k) = (iw(changed, k) & ~3) | (run.value & 3);
      write_words(id, changed);
      eg07(id, 0);
      CMDSTA.step = STEP_EXPLODED;
      eg08(line_id);
    }
    case EDIT_LABEL_LEADER: {
      const std::int32_t shift = run.leader_control == 1 ? 4 : (run.leader_control == 2 ? 7 : 8);
      const std::int32_t mask = run.leader_control == 1 ? 7 : (run.leader_control == 2 ? 1 : 3);
      if (!w.ints.empty() && ((w.ints[0] >> shift) & mask) == run.value) {
        eg07(id, 0);
        item_menu();
      }
      break;
    }
    default: break;
  }
  eg07(id, 0);
  erase_then(id, STEP_APPLY_ONE);
}

// Item 10: the reference first, then the dimension to line up with it.
[[noreturn]] void picked_for_alignment(std::int32_t id) {
  const Words w = read_words(id);
  eg07(id, 0);
  if (CMDSTA.step == STEP_SELECTED) {
    if (w.type == TYPE_LINEAR_DIMENSION && !w.ints.empty() && w.ints[0] == 3) start_selection();
    run.reference_type = w.type;
    run.reference_kind = w.ints.empty() ? 0 : w.ints[0];
    run.level_h = CMDSTA.dim_line_level_h, run.level_v = CMDSTA.dim_line_level_v;
    if (w.type == TYPE_LINEAR_DIMENSION) {
      if (run.reference_kind == 2)
        run.level_v = real_of(w, 9) * real_of(w, 7) + real_of(w, 3);
      else
        run.level_h = real_of(w, 10) * real_of(w, 7) + real_of(w, 4);
    } else if ((run.reference_kind & 3) == 1) {
      run.level_v = real_of(w, 1);
    } else {
      run.level_h = real_of(w, 0);
    }
    pick_only_types(2, edit_type_mask(EDIT_ALIGN, 0));
    CMDSTA.step = STEP_REFERENCE_PICKED;
    ig10(1, 1, 0, 1);
  }
  if (w.type == TYPE_LINEAR_DIMENSION && run.reference_type == TYPE_LINEAR_DIMENSION &&
      (w.ints.empty() || w.ints[0] != run.reference_kind)) {
    CMDSTA.step = STEP_REFERENCE_PICKED;
    ig10(1, 1, 0, 1);
  }
  erase_then(id, STEP_APPLY_ONE);
}

}  // namespace

void run_edit_drafting_cmd() {
  switch (CMDSTA.step) {
    case STEP_ITEM_MENU: item_menu();
    case STEP_NEXT_SELECTION: start_selection();
    case STEP_SELECTED:
    case STEP_REFERENCE_PICKED: {
      SYSMOD.position_wait = 0;
      const bool many = edit_selects_many(CMDSTA.edit_item, run.change_first);
      if (CMDSTA.key_status >= 0 || (many && CMDSTA.reply < 1)) {
        if (CMDSTA.key_status == 0) eg01();
        item_menu();
      }
      if (many) {
        run.count = std::clamp(CMDSTA.reply, 0, MOST_SELECTED);
        run.over_most = CMDSTA.reply > MOST_SELECTED;
        CONWRK.edit_index = 0;
        next_of_many();
      }
      if (CMDSTA.edit_item == EDIT_ALIGN) picked_for_alignment(CMDSTA.reply);
      picked_one(CMDSTA.reply);
    }
    case STEP_APPLY_ONE:
    case STEP_APPLY_MANY: {
      SYSMOD.highlight_mode = 0;
      CMDSTA.list_redraw = 0;
      apply_item(run.id);
      CMDSTA.step = CMDSTA.step == STEP_APPLY_MANY ? STEP_NEXT_OF_MANY : STEP_NEXT_SELECTION;
      eg08(run.id);
    }
    case STEP_NEXT_OF_MANY: next_of_many();
    case STEP_EXPLODED: {
      CMDSTA.step = STEP_NEXT_SELECTION;
      eg08(run.id);
    }
    default: break;
  }
  show_command_title("Edit Drafting Entity");
  item_menu();
}
