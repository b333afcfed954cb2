// The IGES translation driver (link 38).
//
// Sections: mappings and texts; the summary and skip list; dispatch; the
// walk; the command.
#include "exchange/iges/import/iges_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/drawing_save_as.h"
#include "engine/files/exchange_report.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_repaint.h"
#include "exchange/iges/entity_walk.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_bsplines.h"
#include "exchange/iges/import/iges_copious.h"
#include "exchange/iges/import/iges_curves.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_sections.h"
#include "exchange/iges/import/iges_structure.h"
#include "exchange/iges/import/iges_update_records.h"

namespace {

constexpr std::int32_t MOST_SKIP_TYPE = 500;
constexpr std::int32_t MOST_DECIMAL_WEIGHTS = 75;

}  // namespace

// ---- Mappings and texts ----

std::int32_t iges_colour_of(std::int32_t field) {
  if (field < 0) {
    const IgesColourDefinitions& d = iges_colour_definitions;
    for (std::int32_t k = 1; k <= d.count; ++k)
      if (d.pointer[static_cast<std::size_t>(k - 1)] == field) return 6 + k;
    return 0;
  }
  switch (field) {
    case 2: return 1;  // red
    case 3: return 2;  // green
    case 4: return 3;  // blue
    case 5: return 5;  // yellow
    case 6: return 4;  // magenta
    case 7: return 6;  // cyan
    default: return 0;  // none, black, white and the rest
  }
}

std::int32_t iges_weight_of(std::int32_t w, std::int32_t vendor) {
  const double big = w;
  double weight = big - 1.0;
  if (w != 0) {
    switch (vendor) {
      case IGES_VENDOR_CADAM: weight = static_cast<double>(w / 25) - 1.0; break;
      case IGES_VENDOR_AUTOCAD: weight = std::trunc(big * 0.11); break;
      case IGES_VENDOR_PRO_ENGINEER: weight = static_cast<double>(w / 1100); break;
      case IGES_VENDOR_TARVO:
      case IGES_VENDOR_CATIA: weight = std::trunc((big + 5.0) * 0.1 - 1.0); break;
      default: break;
    }
  }
  return static_cast<std::int32_t>(std::clamp(weight, 0.0, 7.0));
}

std::string iges_summary_line(std::int32_t type, std::int32_t form, std::string_view label8) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "IGES ENTITY TYPE %3d FORM NUMBER%4d \"", type, form);
  std::string label(label8.substr(0, 8));
  label.resize(8, ' ');
  return numbers + label + "\" NOT PROCESSED";
}

std::string iges_summary_name(std::int32_t file_name_style) {
  if (file_name_style == 0) return "iges_translator_summary";
  if (file_name_style == 2) return "igessumm.txt";
  return "iges_summary";
}

std::vector<Prompt36> iges_status_message(std::int32_t status) {
  const std::string n = std::to_string(iges_parameter_record);
  switch (status) {
    case 1:
      return {Prompt36("** Error **/"), Prompt36("Directory Pointer In Parameter/"), Prompt36("Record " + n + "/"),
              Prompt36("Does Not Match Directory/"), Prompt36("Sequence Number " + std::to_string(iges_de_number))};
    case 2:
      return {Prompt36("** Error **/"), Prompt36("Unable To Correctly Parse End/"),
              Prompt36("Of Parameter Record " + n)};
    case 3: return {Prompt36("** Error **/"), Prompt36("Cannot Process View Data/"), Prompt36("Properly")};
    default:
      return {Prompt36("** Error **/"), Prompt36("Cannot Create Views For The/"), Prompt36("Transformation Entities")};
  }
}

namespace {

// The weight of vendor code 7: a decimal weight of the drawing.
std::int32_t decimal_weight_of(std::int32_t w) {
  const float d = static_cast<float>((static_cast<double>(w) + 1.0) / 1000.0);
  std::int32_t& count = ATTMOD.weight_count;
  const std::int32_t used = std::clamp(count, 0, MOST_DECIMAL_WEIGHTS);
  for (std::int32_t k = 0; k < used; ++k)
    if (SYSMOD.decimal_weights[k] == d) return ATTMOD.decimal_weight_base + 2 * k + 8;
  if (used >= MOST_DECIMAL_WEIGHTS) return 0;
  SYSMOD.decimal_weights[used] = d;
  count = used + 1;
  return ATTMOD.decimal_weight_base + 2 * used + 8;
}

// ---- The summary and skip list ----

struct Walk {
  std::ofstream summary;
  std::array<bool, MOST_SKIP_TYPE + 1> skip{};
  std::int32_t pass = 1;
  bool third_pass = false;
  bool subfigures = false;
  float progress = 0.05f;
  std::int32_t saved_last = 0;
  std::int32_t saved_seq = 0;
  std::vector<bool> parameter_space;  // by (directory number + 1) / 2: curves of a surface's own parameter plane
  IgesTranslation result;
};

std::ofstream* running_summary = nullptr;

void read_skip_list(Walk& w) {
  std::ifstream in("iges_ent");
  std::string line;
  while (std::getline(in, line)) {
    line.resize(4, ' ');
    std::int32_t type = 0;
    if (!read_iges_integer_field(line.data(), 4, type)) break;
    if (type >= 1 && type <= MOST_SKIP_TYPE) w.skip[static_cast<std::size_t>(type)] = true;
  }
}

void not_processed(Walk& w) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  w.summary << iges_summary_line(e.entity_type, e.form, std::string_view(e.label, 8)) << '\n';
  ++w.result.not_processed;
}

// ---- Curves in a surface's parameter plane ----

// The parameter-space curves a loop (508) of a solid's face lists for its
// edges, added to `named`: N, then for each edge its type, edge list,
// index, orientation and count K, then K pairs of an isoparametric flag
// and a curve. A list that does not read adds what was read before.
void loop_parameter_curves(std::int32_t directory, std::vector<std::int32_t>& named) {
  std::int32_t count[1] = {}, count_status[1] = {};
  if (read_iges_integers(count, count_status, iges_directory_entry.parameter_pointer) != 0) return;
  const std::int32_t edges = std::clamp(count[0], 0, directory / 2);
  for (std::int32_t i = 0; i < edges; ++i) {
    std::int32_t edge[5] = {}, edge_status[5] = {};
    if (read_iges_integers(edge, edge_status, 0) != 0) return;
    const std::int32_t curves = std::clamp(edge[4], 0, directory / 2);
    for (std::int32_t j = 0; j < curves; ++j) {
      std::int32_t pair[2] = {}, pair_status[2] = {};
      if (read_iges_integers(pair, pair_status, 0) != 0) return;
      if (pair[1] >= 1 && pair[1] <= directory && pair[1] % 2 == 1) named.push_back(pair[1]);
    }
  }
}

// The entries that lie in the (u, v) plane of a surface, not in the
// model: the parameter-space curve a curve on a surface (142) names, the
// parameter-space curves a face's loop (508) names, and the constituents
// of those curves when they are composites (102), at any depth. Entries that do not read are left as they are.
std::vector<bool> parameter_space_entries() {
  const std::int32_t directory = iges_section_counts.directory;
  std::vector<bool> marked(static_cast<std::size_t>(std::max(directory, 0) / 2 + 2), false);
  const auto index = [&](std::int32_t de) -> std::size_t {
    return de >= 1 && de <= directory && de % 2 == 1 ? static_cast<std::size_t>((de + 1) / 2) : 0;
  };
  std::vector<std::int32_t> named;
  for (std::int32_t de = 1; de <= directory; de += 2) {
    read_iges_directory_type(de);
    if (iges_directory_entry.entity_type == 508) {
      read_iges_directory_entry(de);
      iges_de_number = de;
      loop_parameter_curves(directory, named);
      continue;
    }
    if (iges_directory_entry.entity_type != 142) continue;
    read_iges_directory_entry(de);
    iges_de_number = de;
    // CRTN, SPTR, BPTR, CPTR, PREF.
    std::int32_t p[5] = {}, st[5] = {};
    if (read_iges_integers(p, st, iges_directory_entry.parameter_pointer) != 0) continue;
    if (index(p[2]) != 0) named.push_back(p[2]);
  }
  // Each entry is marked once, so a composite that names itself ends.
  while (!named.empty()) {
    const std::int32_t de = named.back();
    named.pop_back();
    const std::size_t at = index(de);
    if (at == 0 || marked[at]) continue;
    marked[at] = true;
    read_iges_directory_entry(de);
    if (iges_directory_entry.entity_type != 102) continue;
    iges_de_number = de;
    std::int32_t count[1] = {}, st[1] = {};
    if (read_iges_integers(count, st, iges_directory_entry.parameter_pointer) != 0) continue;
    const std::int32_t n = std::clamp(count[0], 0, directory / 2);
    std::vector<std::int32_t> members(static_cast<std::size_t>(n)), statuses(static_cast<std::size_t>(n));
    if (n > 0 && read_iges_integers(members, statuses, 0) != 0) continue;
    for (const std::int32_t member : members)
      if (index(member) != 0 && !marked[index(member)]) named.push_back(member);
  }
  iges_de_number = 1;
  return marked;
}

// Whether the entry just read lies in a surface's parameter plane: named
// so by a curve on a surface, or a curve or point physically dependent
// with the use flag of 2-D parametric geometry (05). Such an entry is
// never model geometry, whatever system sent the file.
bool in_parameter_space(const Walk& w, std::int32_t de) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  static constexpr std::array<std::int32_t, 9> CURVES = {100, 102, 104, 106, 110, 112, 116, 126, 130};
  const bool curve = std::find(CURVES.begin(), CURVES.end(), e.entity_type) != CURVES.end();
  if (curve && e.status_char(4) == '1' && e.status_char(5) == '0' && e.status_char(6) == '5') return true;
  const auto at = static_cast<std::size_t>((de + 1) / 2);
  return de >= 1 && at < w.parameter_space.size() && w.parameter_space[at];
}

// ---- Dispatch ----

enum class Dispatched { CONVERTED, SILENT, LISTED };

Dispatched dispatch(Walk& w, std::int32_t& status) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  const std::int32_t vendor = SYSMOD.iges_vendor;
  const char subordinate = e.status_char(4);
  switch (e.entity_type) {
    case 116: convert_iges_116(status); return Dispatched::CONVERTED;
    case 110: convert_iges_110(status); return Dispatched::CONVERTED;
    case 100:
      status = 0;
      convert_iges_100(status);
      return Dispatched::CONVERTED;
    case 104: convert_iges_104(status); return Dispatched::CONVERTED;
    case 102:
      if (vendor != IGES_VENDOR_TARVO) break;
      convert_iges_102(status);
      return Dispatched::CONVERTED;
    case 212: convert_iges_212(status); return Dispatched::CONVERTED;
    case 210: convert_iges_210(status); return Dispatched::CONVERTED;
    case 216: convert_iges_216(status); return Dispatched::CONVERTED;
    case 222: convert_iges_222(status); return Dispatched::CONVERTED;
    case 206: convert_iges_206(status); return Dispatched::CONVERTED;
    case 202: convert_iges_202(status); return Dispatched::CONVERTED;
    case 218: convert_iges_218(status); return Dispatched::CONVERTED;
    case 112: convert_iges_112(status); return Dispatched::CONVERTED;
    case 120: convert_iges_120(status); return Dispatched::CONVERTED;
    case 126: convert_iges_126(status); return Dispatched::CONVERTED;
    case 128: convert_iges_128(status); return Dispatched::CONVERTED;
    case 230: convert_iges_230(status); return Dispatched::CONVERTED;
    case 410: convert_iges_410(status); return Dispatched::CONVERTED;
    case 214:
      if (subordinate != '0' && subordinate != ' ' && !(subordinate == '2' && vendor == IGES_VENDOR_CADAM))
        return Dispatched::SILENT;
      convert_iges_214(status);
      return Dispatched::CONVERTED;
    case 106: {
      const std::int32_t f = e.form;
      const bool taken = f == 2 || f == 11 || f == 12 || f == 13 || f == 20 || f == 21 || f == 63 ||
                         (f >= 31 && f <= 38) || (subordinate == '2' && vendor == IGES_VENDOR_CADAM);
      if (f == 40 || !taken) return Dispatched::SILENT;
      convert_iges_106(status);
      return Dispatched::CONVERTED;
    }
    case 402:
      if (e.form != 7 && e.form != 15) break;
      convert_iges_402(status);
      return Dispatched::CONVERTED;
    case 308:
      convert_iges_308(status);
      w.subfigures = true;
      return Dispatched::CONVERTED;
    case 220:
    case 228:
      if (vendor != IGES_VENDOR_TARVO) break;
      if (e.entity_type == 220)
        convert_iges_220(status);
      else
        convert_iges_228(status);
      return Dispatched::CONVERTED;
    case 408:
      if (subordinate != '0' && subordinate != ' ') return Dispatched::SILENT;
      (void)import_iges_subfigure(status);
      return Dispatched::CONVERTED;
    case 406:
      if (e.form == 4 || e.form == 15 || e.form == 16 || e.form == 17 || e.form == 18 || e.form > 5000)
        return Dispatched::SILENT;
      break;
    case 304: status = apply_iges_line_font(IGES_RECORD_LINE_FONT); return Dispatched::CONVERTED;
    case 314: convert_iges_314(status); return Dispatched::CONVERTED;
    case 108:
    case 124: return Dispatched::SILENT;
    case 404:
      convert_iges_404(status, iges_drawing_counter);
      ++iges_drawing_counter;
      w.third_pass = true;
      return Dispatched::CONVERTED;
    default: break;
  }
  not_processed(w);
  return Dispatched::LISTED;
}

// ---- The walk ----

// Whether the pass takes an entry of `type`; pass 2 notes the ones that wait for pass 3.
bool pass_takes(Walk& w, std::int32_t type) {
  const bool late =
      type == 120 || type == 308 || type == 408 || (type == 230 && SYSMOD.iges_vendor == IGES_VENDOR_CADAM);
  switch (w.pass) {
    case 1: return type == 404;
    case 2:
      if (type == 404) return false;
      if (late) w.third_pass = true;
      return !late;
    default: return late || type == 404;
  }
}

void show_percent(std::int32_t p) { show_iges_text(QUESTION_AREA, walk_progress_text(p)); }

// One entry; its converter's status.
std::int32_t walk_entry(Walk& w) {
  const IgesSectionCounts& c = iges_section_counts;
  if (w.pass == 2 && c.directory > 0 &&
      static_cast<float>(iges_de_number) / static_cast<float>(c.directory) >= w.progress) {
    show_percent(static_cast<std::int32_t>(w.progress * 100.0f + 0.2f));
    w.progress += ICNTL.dialog_mode != 0 ? 0.01f : 0.05f;
  }
  read_iges_directory_type(iges_de_number);
  SYSMOD.colour = 0;
  std::int32_t status = 0;
  const std::int32_t type = iges_directory_entry.entity_type;
  if (!pass_takes(w, type)) return 0;
  if (in_parameter_space(w, iges_de_number)) return 0;
  read_iges_directory_entry(iges_de_number);
  if (!(type == 230 && SYSMOD.iges_vendor == IGES_VENDOR_CADAM)) {
    SYSMOD.colour = iges_colour_of(iges_directory_entry.colour);
    if (SYSMOD.colour != 0) SYSMOD.colour_used = 1;
    const std::int32_t weight = iges_directory_entry.line_weight;
    SYSMOD.weight = SYSMOD.iges_vendor == IGES_VENDOR_AUTOCAD && weight > 0
                        ? decimal_weight_of(weight)
                        : iges_weight_of(weight, SYSMOD.iges_vendor);
  }
  if (type >= 1 && type <= MOST_SKIP_TYPE && w.skip[static_cast<std::size_t>(type)]) return 0;
  if (dispatch(w, status) != Dispatched::CONVERTED) return 0;
  if (status != 0) return status;
  // The structure converters write their own map records.
  const bool own_records = type == 308 || type == 408 || type == 404 || type == 410;
  if (!own_records && ENTHDR.adcom_next_seq != w.saved_seq && ENTHDR.adcom_last_entity != w.saved_last) {
    iges_entity_map.push_back({iges_de_number, ENTHDR.adcom_last_entity, iges_directory_entry.view, 0});
    ++w.result.entities;
  }
  w.saved_last = ENTHDR.adcom_last_entity;
  w.saved_seq = ENTHDR.adcom_next_seq;
  if (ENTHDR.adcom_last_entity > 0) eu02(ENTHDR.adcom_last_entity);
  return 0;
}

// Deletes the dependent entities the import made for subfigure definitions.
void delete_scratch_entities() {
  show_iges_text(QUESTION_AREA, "Deleting Scratch Entities");
  const std::int32_t kept = ATTMOD.fast_delete;
  ATTMOD.fast_delete = 1;
  for (const IgesMapRecord& r : iges_entity_map) {
    if (r.entity < 1 || !is_live_entity(r.entity)) continue;
    eu02(r.entity);
    if (ENTHDR.flag_22 == 1) eu15(r.entity);
  }
  ATTMOD.fast_delete = kept;
}

}  // namespace

IgesTranslation run_iges_translation() {
  Walk w;
  show_iges_text(MESSAGE_AREA, "Processing IGES File");
  show_iges_text(QUESTION_AREA, "");
  clear_iges_translation_tables();
  reset_iges_curve_converters();
  reset_iges_note_text();
  const std::int32_t saved_colour = SYSMOD.colour, saved_weight = SYSMOD.weight;
  SYSMOD.weight = 0;
  if (SYSMOD.iges_vendor != IGES_VENDOR_PRO_ENGINEER) SYSMOD.colour = 0;
  CONWRK.entity_type = 0;
  iges_de_number = 1;
  w.progress = ICNTL.dialog_mode != 0 ? 0.01f : 0.05f;
  const std::string summary = iges_summary_name(ICNTL.file_name_style);
  std::error_code ec;
  std::filesystem::remove(summary, ec);
  w.summary.open(summary, std::ios::trunc);
  running_summary = &w.summary;
  read_skip_list(w);
  w.parameter_space = parameter_space_entries();
  find_iges_composite_placements();
  w.saved_seq = ENTHDR.adcom_next_seq;
  const std::int32_t first_seq = w.saved_seq, colours_used = SYSMOD.colour_used;
  MACSTA.journal_off = 1;
  w.third_pass = SYSMOD.iges_vendor == 4 || SYSMOD.iges_vendor == 12;
  for (w.pass = 1; w.pass <= 3; ++w.pass) {
    if (w.pass == 3 && !w.third_pass) break;
    for (iges_de_number = 1; iges_de_number <= iges_section_counts.directory; iges_de_number += 2) {
      if (ICNTL.abort_request == 1) {
        ICNTL.abort_request = 0;
        break;
      }
      w.result.status = walk_entry(w);
      if (w.result.status != 0) break;
    }
    if (w.result.status != 0) break;
  }
  MACSTA.journal_off = 0;
  forget_iges_composite_placements();
  running_summary = nullptr;
  SYSMOD.colour = saved_colour;
  SYSMOD.weight = saved_weight;
  // Scratch entities go also after an error, so that none is left in the drawing.
  if (w.subfigures) delete_scratch_entities();
  delete_iges_placed_originals();
  // A converter error keeps nothing of the file: the journal was off, so
  // the user could not undo a half import.
  if (w.result.status != 0) {
    delete_entities_made_since(first_seq);
    SYSMOD.colour_used = colours_used;
    w.result.entities = 0;
  }
  if (w.result.status == 0) show_percent(100);
  ig08(CLEAR_MESSAGE_LINE);
  return w.result;
}

void write_iges_summary_line(std::string_view line) {
  if (running_summary) *running_summary << line << '\n';
}

// ---- The command ----

void translate_iges_entities() {
  if (CMDSTA.step != 5) {
    const IgesTranslation t = run_iges_translation();
    clear_iges_import_context();
    if (t.status != 0) {
      close_iges_update_records();
      show_message_wait_key(iges_status_message(t.status));
    } else {
      if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER)
        finish_iges_update_records(iges_handover.parameter_file, iges_handover.entity_file);
      CMDSTA.fit_return_link = LINK_OPERATIONS_MENU;
      fit_views_after_import();
      report_imported("IGES", t.entities);
    }
  }
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}
