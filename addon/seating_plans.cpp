// Seating plans: plan lines, the plan's figures read into the drawing, the
// related and figure files written, the seating-plan modals and the menu.
//
// Sections: names and plan lines; reading; writing; modals; the menu.
#include "addon/seating_plans.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/drawing_formats.h"
#include "addon/engine_bindings.h"
#include "addon/entity_tags.h"
#include "addon/mek_extract.h"
#include "addon/zov_choosers.h"
#include "addon/zov_engine_words.h"
#include "addon/zov_file_save.h"
#include "addon/zov_modals.h"
#include "addon/zov_reader.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"

namespace {

// The largest offset a plan line may give, as the .zov reader bounds its
// reals.
constexpr float MOST_OFFSET = 1e10f;

bool is_regular_file(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string_view> blank_separated_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

// A whole field as a finite number within the offsets' bound.
bool offset_value(std::string_view field, float& value) {
  const char* first = field.data();
  const char* last = field.data() + field.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && std::isfinite(value) && std::fabs(value) <= MOST_OFFSET;
}

// A plan number that is not a plain name: shown, and true.
bool refuse_plan_number(std::string_view number) {
  if (is_plain_seating_name(number)) return false;
  addon_message_box("Seating Plan Error", "The seating plan number \"" + std::string(number) +
                                              "\" is not a plain name (no path separator, no \"..\"); "
                                              "no seating plan file is used.");
  return true;
}

}  // namespace

// ---- Names and plan lines ----

bool is_plain_seating_name(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string seating_plan_folder(std::string_view home, std::string_view number) {
  std::string folder = join_addon_path(home, "DisplayFiles");
  folder = join_addon_path(folder, number.substr(0, 3));
  folder = join_addon_path(folder, number.substr(0, 6));
  return folder + "/";
}

std::string seating_figure_path(std::string_view home, std::string_view folder, std::string_view name) {
  return join_addon_path(join_addon_path(join_addon_path(home, "FigureFiles"), folder), std::string(name) + ".zov");
}

PlanLine parse_seating_plan_line(std::string_view line) {
  PlanLine p;
  const std::vector<std::string_view> fields = blank_separated_fields(line);
  if (fields.empty()) return p;
  p.kind = PlanLineKind::REFUSED;
  if (fields.size() < 4) {
    p.problem = "it has fewer than four fields";
    return p;
  }
  float x = 0.0f, y = 0.0f;
  if (!offset_value(fields[2], x) || !offset_value(fields[3], y)) {
    p.problem = "its offsets are not numbers";
    return p;
  }
  p.x = x;
  p.y = y;
  p.name = fields[0];
  p.folder = fields[1];
  if (same_word_any_case(p.folder, "RELATEDFILE")) {
    p.kind = PlanLineKind::RELATED_FILE;
  } else if (same_word_any_case(p.folder, "STROKEFILE")) {
    p.kind = PlanLineKind::STROKE_FILE;
  } else if (!is_plain_seating_name(p.name) || !is_plain_seating_name(p.folder)) {
    p.problem = "its figure name or folder holds a path separator or \"..\"";
  } else {
    p.kind = PlanLineKind::FIGURE;
  }
  return p;
}

// ---- Reading ----

std::int32_t read_zov_file(std::string_view path) {
  int descriptor = -1;
  std::int32_t status = 0;
  open_file_for_reading(descriptor, status, path);
  if (status != 0) return -1;
  const ZovReadResult read = read_zov_stream(descriptor, path);
  close_file(descriptor);
  return read.end == ZovReadEnd::REFUSED ? -1 : 0;
}

std::int32_t read_seating_plan_file(std::string_view number) {
  AddonState& a = addon_state;
  if (refuse_plan_number(number)) return -1;
  const std::string folder = seating_plan_folder(a.sp_home_path.view(), number);
  const std::string path = folder + std::string(number) + ".spf";
  addon_debug_line("SP Path = %s", path.c_str());
  std::ifstream in;
  if (is_regular_file(path)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    addon_message_box("File open error", "Cannot open seating plan input file " + path);
    return -1;
  }
  a.placement_offset_on = 1;
  std::string text;
  for (std::int32_t k = 1; read_cut_text_line(in, text, SEATING_PLAN_LINE_MOST); ++k) {
    const PlanLine line = parse_seating_plan_line(text);
    if (line.kind == PlanLineKind::EMPTY) continue;
    if (line.kind == PlanLineKind::REFUSED) {
      addon_message_box("Seating Plan Error",
                        "Line " + std::to_string(k) + " of " + path + " is not read: " + line.problem + ".");
      continue;
    }
    set_entity_tag(TAG_SEATING_FIGURE);
    a.placement_offset_x = line.x;
    a.placement_offset_y = line.y;
    switch (line.kind) {
      case PlanLineKind::RELATED_FILE: {
        set_entity_tag(TAG_ORDINARY);
        const std::string related = folder + std::string(number) + "r.zov";
        if (is_regular_file(related)) (void)read_zov_file(related);
        break;
      }
      case PlanLineKind::STROKE_FILE: {
        const std::string stroke = folder + std::string(number) + "s.zov";
        if (is_regular_file(stroke))
          (void)read_zov_file(stroke);
        else
          addon_message_box("Figure File Error", "Cannot open " + stroke);
        break;
      }
      default: {
        const std::string figure = seating_figure_path(a.sp_home_path.view(), line.folder, line.name);
        if (is_regular_file(figure)) (void)read_zov_file(figure);
        break;
      }
    }
  }
  // What the user draws next belongs to the plan and is saved with it.
  set_entity_tag(TAG_ORDINARY);
  a.placement_offset_on = 0;
  return 0;
}

// ---- Writing ----

std::int32_t write_seating_plan_related_file(std::string_view number) {
  if (refuse_plan_number(number)) return -1;
  const std::string path = seating_plan_folder(addon_state.sp_home_path.view(), number) + std::string(number) + "r.zov";
  switch (save_zov_file(path)) {
    case ZovSave::WRITTEN: return 0;
    case ZovSave::NOT_OPENED:
      addon_message_box("File save error", "Cannot open seating plan related output file " + std::string(number));
      return -1;
    case ZovSave::NOT_WRITTEN: break;
  }
  return -1;
}

std::int32_t write_figure_file(std::string_view path) {
  switch (save_zov_file(path)) {
    case ZovSave::WRITTEN: return 0;
    case ZovSave::NOT_OPENED:
      addon_message_box("File Open Error", "Cannot open file " + std::string(path) + "\n");
      return -1;
    case ZovSave::NOT_WRITTEN: break;
  }
  return -1;
}

// ---- Modals ----

void set_seating_plan_modals() {
  ZovEngineWords e = capture_zov_engine_words();
  e.line_font = e.colour = e.auto_key_in = e.text_font = e.text_justification = 0;
  e.angle_units = e.dim_ref_mode = e.tol_as_limits = e.leader_tail_location = e.current_pen = 0;
  e.witness_control = e.text_arrow_control = e.drafting_switch = e.dim_units = 1;
  e.hatch_material = e.dim_decimals = e.text_orientation = e.text_position = e.radius_indicator = 1;
  e.arrow_type = 2;
  e.current_level = 210;
  e.text_angle = e.tol_upper = e.tol_lower = 0.0f;
  e.display_tolerance = 0.005f;
  e.text_dim_offset = 0.01f;
  e.witness_line_extension = 0.015f;
  e.hatch_distance = e.char_size = e.witness_line_offset = 0.1f;
  e.arrow_size = 0.5f;
  e.drafting_scale_factor = e.char_ratios[1] = e.drafting_scale = 1.0f;
  e.char_ratios[0] = 1.1f;
  e.char_ratios[2] = 1.5f;
  e.hatch_angle = 45.0f;
  store_zov_engine_words(e);

  // The writer starts from the same values.
  ZovModals& m = zov_modals;
  m.line_font = m.color = m.auto_key_in = m.text_font = m.text_justification = m.leader_tail_location = m.pen = 0;
  m.text_angle = m.tolerance_upper = m.tolerance_lower = 0.0f;
  m.witness_line_control = m.text_arrow_control = m.dimension_units = m.xhatch_pattern = 1;
  m.text_orientation = m.text_position = m.radius_indicator = 1;
  m.arrow_type = 2;
  m.decimal_places = 3;
  m.level = 210;
  m.drafting_scale_factor = 1.0f;
  m.xhatch_distance = 0.1f;
  m.xhatch_angle = 45.0f;
  m.text_size = m.text_height = 0.1f;
  m.text_dimension_offset = 0.01f;
  m.witness_line_offset = 0.1f;
  m.witness_line_extends = 0.015f;
  m.arrow_size = 0.5f;
  m.text_aspect_ratio = 1.0f;
  m.text_down_spacing_ratio = 1.5f;
  m.geometry_scale_factor = 1.0f;
}

// ---- The menu ----

namespace {

constexpr std::array<std::string_view, 4> MENU_LABELS = {"Seating Plan To Part", "Seating Plan Figure Input",
                                                         "Seating Plan Figure Output", "Save modified seating plan"};

// The room of a figure path, its terminator included.
constexpr std::size_t FIGURE_PATH_ROOM = ADDON_PATH_ROOM;

void seating_plan_to_part() {
  std::array<char, SEATING_PLAN_NUMBER_MOST + 1> answer{};
  addon::key_in_text("Enter seating plan number:", 10, answer);
  if (CMDSTA.reply <= 0 || answer[0] == '\0') return;
  const std::string_view number(answer.data());
  if (refuse_plan_number(number)) return;
  set_current_drawing_name(number);
  (void)read_seating_plan_file(number);
  addon_state.sp_file_name.set(number);
  call_ig08(MESSAGE_AREA);
  fit_views_after_import();
  repnt();
}

// The text and drafting modals figures are drawn with: the last four
// lengths in drawing units.
void set_figure_modals() {
  const float s = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
  CMDSTA.char_ratios[0] = 0.9f;
  CMDSTA.char_ratios[1] = 1.0f;
  CMDSTA.char_ratios[2] = 1.1f;
  CMDSTA.line_font = 0;
  CMDSTA.char_size = 0.09375f / s;
  CMDSTA.text_dim_offset = 0.1f / s;
  CMDSTA.witness_line_offset = 0.0625f / s;
  CMDSTA.witness_extension = 0.0625f / s;
}

void figure_input() {
  AddonState& a = addon_state;
  std::array<char, ADDON_PATH_ROOM> folder{}, name{}, extension{};
  const std::string start = join_addon_path(a.sp_home_path.view(), "FigureFiles");
  if (choose_zov_file_to_open("*.zov", start, folder, name, extension) == 1) {
    const std::string path = std::string(folder.data()) + name.data() + extension.data();
    // A path the field cannot hold whole would name another file.
    if (path.size() < FIGURE_PATH_ROOM) {
      a.placement_offset_on = 0;
      a.figure_path.set(path);
      set_current_drawing_name(path);
      a.format_size = FORMAT_SEATING_PLAN;
      (void)read_zov_file(path);
    }
  }
  set_figure_modals();
  call_ig08(MESSAGE_AREA);
  call_gru20();
  fit_views_after_import();
  repnt();
  call_ig08(MESSAGE_AREA);
}

void figure_output() {
  AddonState& a = addon_state;
  // The chooser opens in the figure library; the process's current folder
  // stays as it is.
  const std::string start = join_addon_path(a.sp_home_path.view(), "FigureFiles") + "/";
  a.format_size = FORMAT_SEATING_PLAN;
  std::array<char, FIGURE_PATH_ROOM> path{};
  copy_cut(path, a.figure_path.view());
  if (choose_zov_file_to_save("*.zov", start, path) == 1)
    (void)write_figure_file(path.data());
  else
    addon::show_message("SP figure file was not saved.");
}

}  // namespace

void show_seating_plan_menu() {
  if (CMDSTA.step != 1) {
    CMDSTA.step = 1;
    return;
  }
  addon::show_menu("SEATING PLAN MENU", MENU_LABELS);
  if (CMDSTA.key_status >= 0) {
    CMDSTA.step = 1;
    return;
  }
  switch (CMDSTA.reply) {
    case 1: seating_plan_to_part(); break;
    case 2: figure_input(); break;
    case 3: figure_output(); break;
    case 4: (void)write_seating_plan_related_file(addon_state.sp_file_name.view()); break;
    default:
      repnt();
      call_ig08(MESSAGE_AREA);
      break;
  }
}
