// Modal status lists: the system, entity-characteristic, drafting-text and
// dimension modals shown as "label value" lines through the menu routine.
//
//   line building   append_list_label, status_list_text, value texts
//   the lists       the four builders and their label tables
#include "engine/modals/modal_status_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/files/tablet_cells.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/views/block_zoommd.h"
#include "engine/window/device_palette.h"

namespace {

// How far append_list_label looks for the "*" that ends a label.
constexpr std::int32_t LABEL_SCAN = 36;
// Room the longest label leaves: a line is never longer than 35 characters.
constexpr std::int32_t LINE_ROOM = 34;

constexpr std::string_view LINE_FONTS =
    "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*Dash Dash Dot*Dotted*"
    "Set Set Specifications*";

std::string real_text(float value, std::int32_t decimals) {
  std::array<char, 68> record{};
  flasc(value, decimals, record);
  return std::string(prompt_record_text(record));
}

std::string display_real_text(float value, std::int32_t decimals) {
  std::array<char, 68> record{};
  format_real_display_text(value, decimals, record);
  return std::string(prompt_record_text(record));
}

std::string int_text(std::int32_t value) {
  std::array<char, 16> record{};
  inasc(value, record);
  return std::string(prompt_record_text(record));
}

// A blank-padded fixed text cut to its length word.
std::string counted_text(const char* text, std::int32_t length, std::int32_t capacity) {
  return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, capacity)));
}

// The word `value` picks from `names` (entry value - first + 1).
std::string pick(std::string_view names, std::int32_t value, std::int32_t first = 0) {
  return std::string(list_entry(names, value - first + 1));
}

// A builder's title and labels, loaded through its menu key (a menu file may
// replace both), then shown with their values.
template <std::size_t N>
void show_status_list(Prompt36& title, OptionList<N>& labels, const std::array<std::int32_t, 4>& key,
                      const StatusValueFn& value) {
  load_menu_file(key[0], key[1], key[2], key[3], title, labels);
  show_status_lines(title, std::string_view(labels.text, N), labels.count, value);
}

}  // namespace

// The labels after the first `n` of a "*"-ended list.
std::string_view labels_after(std::string_view labels, std::int32_t n) {
  std::size_t at = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::size_t star = labels.find('*', at);
    if (star == std::string_view::npos) return {};
    at = star + 1;
  }
  return labels.substr(at);
}

// Shows `count` status lines of `labels` under `title` through the menu
// routine with the list always displayed, as the status lists are read-only
// menus.
void show_status_lines(PromptRef title, std::string_view labels, std::int32_t count, const StatusValueFn& value) {
  const std::string text = build_status_lines(labels, std::clamp(count, 0, MAX_OPTION_KEYS), value);
  static OptionList<1200> output;
  output = OptionList<1200>(std::clamp(count, 0, MAX_OPTION_KEYS), text);
  const std::int32_t saved = CMDSTA.menu_display;
  CMDSTA.menu_display = 1;
  ig02(title, output);
  CMDSTA.menu_display = saved;
}

std::int32_t append_list_label(std::string_view labels, std::span<char> output, std::int32_t& source,
                               std::int32_t& destination) {
  const std::int32_t size = static_cast<std::int32_t>(labels.size());
  std::int32_t star = 0;
  for (std::int32_t p = std::max(source, 1); p < source + LABEL_SCAN && p <= size; ++p) {
    if (labels[static_cast<std::size_t>(p - 1)] == '*') {
      star = p;
      break;
    }
  }
  // A label without its "*" within reach ends at the scan's end.
  const std::int32_t end = star > 0 ? star : std::min(source + LABEL_SCAN, size + 1);
  std::int32_t last = end - 1;
  while (last >= source && labels[static_cast<std::size_t>(last - 1)] == ' ') --last;
  const std::int32_t length = std::max(0, last - source + 1);
  const auto put = [&](std::int32_t at, char ch) {
    if (at >= 1 && at <= static_cast<std::int32_t>(output.size())) output[static_cast<std::size_t>(at - 1)] = ch;
  };
  for (std::int32_t i = 0; i < length; ++i) put(destination + i, labels[static_cast<std::size_t>(source - 1 + i)]);
  put(destination + length, ' ');
  destination += length + 1;
  source = end + 1;
  return LINE_ROOM - length;
}

std::string build_status_lines(std::string_view labels, std::int32_t count, const StatusValueFn& value) {
  std::string out(static_cast<std::size_t>(std::max(count, 0)) * (STATUS_LINE_CHARS + 1), ' ');
  std::span<char> o(out.data(), out.size());
  const auto size = static_cast<std::int32_t>(o.size());
  std::int32_t source = 1, destination = 1;
  for (std::int32_t line = 1; line <= count; ++line) {
    const std::int32_t room = std::max(append_list_label(labels, o, source, destination), 0);
    const std::string v = value(line, room);
    const std::int32_t n = std::min(static_cast<std::int32_t>(v.size()), room);
    for (std::int32_t i = 0; i < n && destination + i <= size; ++i)
      o[static_cast<std::size_t>(destination - 1 + i)] = v[static_cast<std::size_t>(i)];
    destination += n;
    if (destination <= size) o[static_cast<std::size_t>(destination - 1)] = '*';
    ++destination;
  }
  out.resize(static_cast<std::size_t>(std::clamp(destination - 1, 0, size)));
  return out;
}

std::string status_list_text(std::string_view labels, std::span<const std::string> values) {
  return build_status_lines(labels, static_cast<std::int32_t>(values.size()), [&](std::int32_t line, std::int32_t) {
    return values[static_cast<std::size_t>(line - 1)];
  });
}

std::string padded_labels(std::initializer_list<std::string_view> labels) {
  std::string out;
  for (std::string_view l : labels) {
    std::string line(l);
    line.resize(STATUS_LINE_CHARS, ' ');
    out += line;
    out += '*';
  }
  return out;
}

std::string_view on_off_prompt_text(std::int32_t w) {
  switch (w) {
    case 1: return status_value_text(STATUS_ON);
    case 0: return status_value_text(STATUS_OFF);
    case -1: return status_value_text(STATUS_PROMPT);
    default: return {};
  }
}

std::string_view list_entry(std::string_view list, std::int32_t n) {
  if (n < 1) return {};
  const std::string_view entry = option_text(list, n);
  if (entry.data() == nullptr) return {};
  // A list shorter than n: option_text gives what follows the last "*".
  std::int32_t stars = 0;
  for (char ch : list)
    if (ch == '*') ++stars;
  if (n > stars) return {};
  return entry.substr(0, trimmed_length(entry));
}

bool background_is_light(std::int32_t grid_display, std::int32_t grid_state, std::int32_t reverse_video,
                         std::int32_t grid_on) {
  if (grid_display == 3 && grid_state != 4) return reverse_video == 1 || grid_on == 1;
  return reverse_video == 1;
}

std::string weight_status_text(std::int32_t weight, std::span<const float> decimal_weights, float units_scale,
                               std::int32_t decimals, std::int32_t room) {
  if (weight <= 7) return int_text(weight + 1);
  const std::int32_t k = (weight - 8) / 2 + 1;
  std::string text;
  if (k >= 1 && k <= static_cast<std::int32_t>(decimal_weights.size())) {
    text = real_text(units_scale * decimal_weights[static_cast<std::size_t>(k - 1)], decimals);
  } else {
    text = int_text(k);
  }
  if (room - static_cast<std::int32_t>(text.size()) >= 2) {
    text += ' ';
    text += status_value_text(weight % 2 == 0 ? STATUS_SQUARE : STATUS_ROUNDED);
  }
  if (static_cast<std::int32_t>(text.size()) > room) text.resize(static_cast<std::size_t>(std::max(room, 0)));
  return text;
}

// ---- The lists ----------------------------------------------------------------------

void format_system_modal_status() {
  static Prompt36 title("DV System Modals");
  static OptionList<400> labels(
      10, padded_labels({"Menus:", "Region Select Bnd:", "Dtol:", "Dec Places:", "# Of Defined Views:", "Menu Overlay:",
                         "Grid:", "Auto Save:", "Saving Interval:", "Rescale:"}));
  // The grid word is shown as On or Off only; anything else is stored back as off.
  if (SYSMOD.grid_on < 0 || SYSMOD.grid_on > 1) SYSMOD.grid_on = 0;
  const std::int32_t decimals = CMDSTA.display_precision;
  show_status_list(title, labels, {1, 17, 0, 0}, [&](std::int32_t line, std::int32_t) -> std::string {
    switch (line) {
      case 1: return std::string(on_off_prompt_text(CMDSTA.menu_display));
      case 2: return std::string(on_off_prompt_text(CMDSTA.region_select_boundary));
      case 3: return real_text(CMDSTA.display_tolerance, decimals);
      case 4: return int_text(CMDSTA.display_precision);
      case 5: return int_text(VIEWST.defined_views);
      case 6: return std::string(on_off_prompt_text(tablet_cell_table.in_use));
      case 7: return std::string(on_off_prompt_text(SYSMOD.grid_on));
      case 8: return pick("Off*On*Prompt*", AUTOSV.mode);
      case 9: return real_text(AUTOSV.interval, decimals);
      case 10: return pick("On*Off*", ZOOMMD.no_rescale_prompt);
      default: return {};
    }
  });
}

void format_level_modal_status() {
  static Prompt36 title("DV Entity Characteristics");
  static OptionList<400> labels(
      11, padded_labels({"Entity Font:", "Level:", "Pen #:", "Color:", "Weight:", "Area Fill:", "Ref:",
                         "Geometry Display:", "Drafting Ent Display:", "Drawing Layout Mode:", "Entity Use:"}));
  CMDSTA.option_word = 108;
  const bool light = background_is_light(SYSMOD.grid_display, SYSMOD.grid_state, black_on_white_flag, SYSMOD.grid_on);
  const std::int32_t weights =
      std::clamp(ATTMOD.weight_count, 0, static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)));
  show_status_list(title, labels, {5, 14, 0, 0}, [&](std::int32_t line, std::int32_t room) -> std::string {
    switch (line) {
      case 1: return pick(LINE_FONTS, CMDSTA.line_font);
      case 2: return int_text(ADCOM.current_level);
      case 3: return int_text(ADCOM.current_pen + 1);
      case 4: return pick(colour_names_for_menus(), (SYSMOD.colour == 0 && light) ? 15 : SYSMOD.colour);
      case 5:
        return weight_status_text(SYSMOD.weight,
                                  std::span<const float>(SYSMOD.decimal_weights, static_cast<std::size_t>(weights)),
                                  CMDSTA.units_scale, CMDSTA.display_precision, room);
      case 6: return std::string(on_off_prompt_text(SYSMOD.area_fill == 1 ? 1 : 0));
      case 7:
        return pick("None*Set Pen To Set Weight*Pen To Wt, Wt To Pen*Set Pen To Set Color*Pen-Color-Weight*",
                    SYSMOD.cross_reference_mode);
      case 8: return pick("All Views*View of Def*", CMDSTA.geometry_views);
      case 9: return pick("All Views*View of Def*", SYSMOD.drafting_views);
      case 10: return std::string(on_off_prompt_text(VIEWST.layout_on == 1 ? 1 : 0));
      case 11: return pick("Unrestricted Use*Drawing Annotation*", ATTMOD.layout_mode);
      default: return {};
    }
  });
}

void format_text_modal_status() {
  static Prompt36 title("DV Drafting Modals");
  static OptionList<520> labels(
      14, padded_labels({"Character Size:", "CHaracter Delta:", "Aspect Ratio:", "Downspace Ratio:",
                         "Label & Dim Orgn:", "Arrowhead Alignment:", "Drafting Scale Factor:",
                         "Geometry Scale Factor:", "Font:", "Text Justification:", "Note & Label Angle Request:",
                         "Min Pixel Ht For Display:", "Frac/Tol % Char Ht:", "Frac/Tol % Spacing:"}));
  const std::int32_t d = CMDSTA.display_precision;
  const float scale = CMDSTA.drafting_scale_factor;
  show_status_list(title, labels, {16, 1, 15, 0}, [&](std::int32_t line, std::int32_t) -> std::string {
    switch (line) {
      case 1: return display_real_text(CMDSTA.char_size * scale, d);
      case 2: return real_text(CMDSTA.char_ratios[0], d);
      case 3: return real_text(CMDSTA.char_ratios[1], d);
      case 4: return real_text(CMDSTA.char_ratios[2], d);
      case 5: return pick("Xhair Position*Key In Coordinates*Delta*Automatic*", CMDSTA.text_origin_mode, 1);
      case 6: return std::string(status_value_text((CMDSTA.modal_bits & 1) != 0 ? STATUS_YES : STATUS_NO));
      case 7: return real_text(scale, d);
      case 8: return real_text(SYSMOD.drafting_scale, d);
      case 9: {
        const std::int32_t f = CMDSTA.text_font;
        if (f < 0 || f >= static_cast<std::int32_t>(std::size(FONTNM.font_name))) return {};
        const std::string_view name(FONTNM.font_name[f], sizeof FONTNM.font_name[f]);
        return std::string(name.substr(0, trimmed_length(name)));
      }
      case 10: return pick("Left*Center*Right*", SYSMOD.text_justification);
      case 11: return std::string(status_value_text(SYSMOD.no_angle_prompt == 0 ? STATUS_ON : STATUS_OFF));
      case 12: return int_text(ATTMOD.min_text_pixels + 1);
      case 13: return real_text(CMDSTA.fraction_height, d);
      case 14: return real_text(SYSMOD.fraction_spacing, d);
      default: return {};
    }
  });
}

void format_drafting_modal_status() {
  static Prompt36 title("DV Dimen Characteristics");
  static OptionList<800> labels(22, padded_labels({"Auto Dimensions:",
                                                   "Key In Dimensions:",
                                                   "Dim Units:",
                                                   "Angular Units:",
                                                   "Upper Tol:",
                                                   "Lower Tol:",
                                                   "Witness Line Ctrl:",
                                                   "Txt/Arrow Ctrl:",
                                                   "Decimal Places:",
                                                   "Dimension Text Orientation:",
                                                   "Dimension Text vs. Leaders:",
                                                   "Dimension Type:",
                                                   "Arrow Type:",
                                                   "Arrowhead Length:",
                                                   "Text-Dimen:",
                                                   "Witness-Pt:",
                                                   "Witness-Ex:",
                                                   "Text View Display:",
                                                   "Radius Indicator:",
                                                   "Diameter Indicator:",
                                                   "Prefix:",
                                                   "Suffix:"}));
  constexpr std::int32_t PAGE_ONE_LINES = 19;
  constexpr std::int32_t ALL_LINES = 22;
  const std::int32_t d = CMDSTA.display_precision;
  const float scale = CMDSTA.drafting_scale_factor;
  const auto value = [&](std::int32_t line, std::int32_t room) -> std::string {
    auto with_note = [&](std::string text, std::string_view note) {
      if (ATTMOD.tol_as_limits == 1 && room - static_cast<std::int32_t>(text.size()) >= 2) {
        text += ' ';
        text += note;
      }
      return text;
    };
    switch (line) {
      case 1: return std::string(status_value_text(CMDSTA.auto_dimensions == 1 ? STATUS_ON : STATUS_OFF));
      case 2: return std::string(status_value_text(CMDSTA.auto_dimensions == 1 ? STATUS_OFF : STATUS_ON));
      case 3:
        if (CMDSTA.dim_units == 20) return "Fractions With Tics";
        return pick(
            "Decimal*Fraction*Feet*Inches*Ft/In (Base in Ft.)*Ft/In (Base in In.)*Millimeters*Centimeters*"
            "Meters*Dual Feet/Meters*Dual Inches/cm*Dual Inches/mm*Dual Meters/Feet*Dual cm/Inches*"
            "Dual mm/Inches*",
            CMDSTA.dim_units, 1);
      case 4: return pick("Decimal*Deg., Min., Sec.*", SYSMOD.angle_units);
      case 5: return with_note(display_real_text(SYSMOD.tol_upper, d), "Applied As");
      case 6: return with_note(display_real_text(SYSMOD.tol_lower, d), "Limits");
      case 7: return pick("No Suppression*Suppress First*Suppress Second*Suppress Both*", CMDSTA.witness_control, 1);
      case 8:
        return pick("Txt In/Arrows In*Txt In/Arrows Out*Txt Out/Arrows Out*Txt Out/Arrows In*",
                    CMDSTA.text_arrow_control, 1);
      case 9: return int_text(CMDSTA.dim_decimals);
      case 10: return pick("Horiz*Parlel*", SYSMOD.text_orientation);
      case 11: return pick("Above*Insert*Below*", SYSMOD.text_position);
      case 12:
        return pick("Ordinary*Basic Using Box*Basic Using BSC*Reference-Paren*Reference-REF*", SYSMOD.dim_ref_mode);
      case 13:
        // Types 9 and 10 have no built-in value text.
        return pick(
            "Triangle*Open Triangle*Filled Triangle*Wedge*Ordinate Offset*Slash*Integral*Circle*"
            "Filled Circle*",
            SYSMOD.arrow_type);
      case 14: return display_real_text(CMDSTA.arrow_size * scale, d);
      case 15: return display_real_text(CMDSTA.text_dim_gap * scale, d);
      case 16: return display_real_text(CMDSTA.witness_gap * scale, d);
      case 17: return display_real_text(CMDSTA.witness_extension * scale, d);
      case 18: return pick("All Views*View of Def*", SYSMOD.drafting_views);
      case 19: return pick("Before Value*'R' Suffix*' R' Suffix*None*", ATTMOD.radius_indicator);
      case 20:
        return ATTMOD.diameter_indicator >= 2 ? "None" : pick("'D SYM'*'DIA' Suffix*", ATTMOD.diameter_indicator);
      case 21: {
        const std::string p = counted_text(ATTMOD.prefix_text, ATTMOD.prefix_len, sizeof ATTMOD.prefix_text);
        return p.empty() ? " " : p;
      }
      case 22: {
        const std::string s = counted_text(ATTMOD.suffix_text, ATTMOD.suffix_len, sizeof ATTMOD.suffix_text);
        return s.empty() ? " " : s;
      }
      default: return {};
    }
  };
  load_menu_file(16, 2, 18, 0, title, labels);
  const std::string_view all(labels.text, sizeof labels.text);
  for (;;) {
    show_status_lines(title, all, std::min(labels.count, PAGE_ONE_LINES), value);
    if (CMDSTA.key_status == 0) return;
    // Page 2 goes on with the labels after the first page's.
    show_status_lines(title, labels_after(all, PAGE_ONE_LINES), std::min(labels.count, ALL_LINES) - PAGE_ONE_LINES,
                      [&](std::int32_t line, std::int32_t room) { return value(line + PAGE_ONE_LINES, room); });
    if (CMDSTA.key_status != 0) return;
  }
}

// ---- The NC list ----------------------------------------------------------------------

std::string nc_status_text(const NcModalWords& w, std::int32_t decimals) {
  struct Field {
    std::string_view label;
    std::int32_t blanks;  // after the label, before the "*"
  };
  constexpr Field FIELDS[16] = {
      {"SFM:", 5},          {"PATH DISPLAY:", 13},   {"CUTTER SIDE:", 4},   {"COOLANT:", 7},
      {"SPINDLE DIR:", 5},  {"ROUGH FD:", 11},       {"FINISH FD:", 11},    {"RAPID FD:", 11},
      {"SPINDLE SPD:", 7},  {"ROUGH CUT DIST:", 11}, {"RETRACT PL:", 9},    {"CLEAR PL:", 13},
      {"ROUGH INTOL:", 11}, {"ROUGH OUTOL:", 11},    {"FINISH INTOL:", 11}, {"FINISH OUTOL:", 11}};
  // Fixed-width entries: entry n (from 1) of `table`, blanks when n names none.
  const auto entry = [](std::string_view table, std::int32_t width, std::int32_t n) {
    const std::int32_t count = static_cast<std::int32_t>(table.size()) / width;
    if (n < 1 || n > count) return std::string(static_cast<std::size_t>(width), ' ');
    return std::string(table.substr(static_cast<std::size_t>((n - 1) * width), static_cast<std::size_t>(width)));
  };
  const std::string values[16] = {
      int_text(w.surface_speed),
      entry("TAN(FINISH) OFF(FINISH) TAN+OF(FIN) OFF(RUF+FIN)TAN+OFF(R+F)", 12, w.path_display),
      // The sixth side is -XT: the axis codes run +ZT, +YT, +XT, -ZT, -YT, -XT.
      entry("+ZT+YT+XT-ZT-YT-XT", 3, w.cutter_side), entry("ON   NONE FLOODMIST TAP  ", 5, w.coolant),
      entry("CLW CCLW", 4, w.spindle_dir), real_text(w.rough_feed, decimals), real_text(w.finish_feed, decimals),
      real_text(w.rapid_feed, decimals), int_text(w.spindle_speed), real_text(w.rough_cut_distance, decimals),
      real_text(w.retract_plane, decimals), real_text(w.clear_plane, decimals), real_text(w.rough_intol, decimals),
      real_text(w.rough_outol, decimals), real_text(w.finish_intol, decimals), real_text(w.finish_outol, decimals)};
  std::string out;
  for (int i = 0; i < 16; ++i) {
    const Field& f = FIELDS[i];
    std::string line(f.label);
    line += std::string(static_cast<std::size_t>(f.blanks), ' ');
    // The value starts after the label and one blank and stops before the "*".
    const std::size_t room = static_cast<std::size_t>(f.blanks - 1);
    line.replace(f.label.size() + 1, std::min(values[i].size(), room), values[i].substr(0, room));
    out += line;
    out += '*';
  }
  return out;
}

std::int32_t format_nc_modal_status(const NcModalWords& words) {
  static Prompt36 title("DV N/C Modals");
  CMDSTA.step = 1;
  static OptionList<400> output;
  output = OptionList<400>(16, nc_status_text(words, CMDSTA.display_precision));
  const std::int32_t saved = CMDSTA.menu_display;
  CMDSTA.menu_display = 1;
  ig02(title, output);
  CMDSTA.menu_display = saved;
  return CMDSTA.key_status;
}
