// The IGES export driver: the questions, the sections in order, the
// entity pass with its progress and break key, groups, and the file kept
// only when every record reached the disk.
#include "exchange/iges/export/iges_export.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/files/drawing_save_as.h"
#include "engine/files/exchange_report.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_viewst.h"
#include "engine/views/view_layout.h"
#include "engine/window/device_palette.h"
#include "engine/window/translator_dialogs.h"
#include "exchange/iges/entity_walk.h"
#include "exchange/iges/export/iges_geometry.h"
#include "exchange/iges/export/iges_note.h"
#include "exchange/iges/iges_links.h"
#include "platform/units/units.h"

namespace {

constexpr std::int32_t IGES_UNIT = 12;
constexpr std::int32_t MOST_GROUP_MEMBERS = 998;
constexpr std::int32_t ANSWER_CHARS = 72;

std::tm (*iges_clock)() = nullptr;

std::tm local_now() {
  if (iges_clock != nullptr) return iges_clock();
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return now;
}

void show(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}

std::int32_t packed_date(const std::tm& t) { return t.tm_mday + 32 * (t.tm_mon + 1) + 512 * (t.tm_year + 1900); }

void write_view_matrices() {
  for (std::int32_t n = 1; n <= VIEWST.defined_views; ++n) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    std::array<float, 21> words{};
    float transform[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    if (read_view_words(id, words)) std::copy(words.begin() + 1, words.begin() + 13, transform);
    write_iges_view_matrix(transform);
  }
}

void write_colour_definitions() {
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  for (std::int32_t c = 7; c <= 14; ++c) {
    // Entity colour c is colour name c + 1 (Gold to Sea Green), shown in
    // the palette slot of its colour-map word (words 1-8 slots 0-7, words
    // 9-16 slots 16-23).
    const std::int32_t w = colour_map_word_of_name(c + 1);
    const std::int32_t slot = w <= 8 ? w - 1 : w + 7;
    const auto rgb = static_cast<std::uint32_t>(palette[slot]) & 0xFFFFFFu;
    std::string name(SYSMOD.colour_names + 24 * c, 24);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    begin_iges_entity(314, 0);
    iges_reals({static_cast<float>((rgb >> 16) & 0xFF) / 255.0f * 100.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f * 100.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f * 100.0f});
    // A colour without a name leaves the parameter out: "0H" is no string.
    iges_text(name.empty() ? std::string() : iges_hollerith(name));
    end_iges_parameters();
    write_iges_directory_entry(0, 0);
  }
}

// The window box of every view: the drawing's size and largest coordinate.
struct ViewExtent {
  float width = 0.0f, height = 0.0f, largest = 0.0f;
};
ViewExtent view_extent() {
  ViewExtent e;
  float mx = 1.0e9f, Mx = -1.0e9f, my = 1.0e9f, My = -1.0e9f;
  for (std::int32_t n = 1; n <= VIEWST.defined_views; ++n) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    std::array<float, 21> w{};
    if (!read_view_words(id, w)) continue;
    const float xs[2] = {w[13], w[15]}, ys[2] = {w[14], w[16]};
    for (const float v : xs) {
      if (std::fabs(v) < mx) mx = v;
      if (std::fabs(v) > Mx) Mx = v;
    }
    for (const float v : ys) {
      if (std::fabs(v) < my) my = v;
      if (std::fabs(v) > My) My = v;
    }
    for (int k = 13; k <= 16; ++k) e.largest = std::max(e.largest, std::fabs(w[static_cast<std::size_t>(k)]));
  }
  if (VIEWST.defined_views > 0) {
    e.width = std::fabs(mx) + std::fabs(Mx);
    e.height = std::fabs(my) + std::fabs(My);
  }
  return e;
}

}  // namespace

std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS> iges_layout_slots() {
  std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS> slots{};
  for (IgesLayoutSlot& s : slots) s = IgesLayoutSlot{-1, {0, 0}, 1};
  // Without a drawing layout the model view stands alone at scale 1.
  slots[0].view = 1;
  const std::int32_t id = VIEWST.layout_entity;
  if (id <= 0) return slots;
  std::int32_t status = 0;
  check_entity_id_valid(id, status);
  if (status != 0) return slots;
  eu04(id);
  for (std::int32_t k = 0; k < IGES_LAYOUT_SLOTS; ++k) {
    IgesLayoutSlot& s = slots[static_cast<std::size_t>(k)];
    s.view = k < ENTHDR.int_count ? entity_int(k) : -1;
    s.origin[0] = entity_real(2 * k);
    s.origin[1] = entity_real(2 * k + 1);
    const float scale = entity_real(32 + k);
    s.scale = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  }
  return slots;
}

std::vector<std::int32_t> exported_layout_slots(const std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS>& slots,
                                                bool layout_on, std::int32_t defined_views) {
  std::vector<std::int32_t> chosen;
  for (std::int32_t k = 0; k < IGES_LAYOUT_SLOTS; ++k) {
    const std::int32_t view = slots[static_cast<std::size_t>(k)].view;
    // A view the drawing does not define has no matrix to point at.
    if (view < 0 || view > defined_views) continue;
    if (!layout_on && !chosen.empty()) break;
    chosen.push_back(k + 1);
  }
  return chosen;
}

namespace {

// A view entity written: its directory entry, the layout slot (from 1) and
// the slot's origin on the sheet.
struct WrittenView {
  std::int32_t directory;
  std::int32_t slot;
  float origin[2];
};

void write_drawing_entities(const std::vector<WrittenView>& views) {
  IgesExportContext& c = iges_export_context();
  c.neutral_header = true;
  std::string name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  begin_iges_entity(406, 15);
  iges_ints({1});
  iges_text(iges_hollerith(name + " , SH " + std::to_string(VIEWST.sheet_number)), true);
  write_iges_directory_entry(3, 2);
  const ViewExtent e = view_extent();
  begin_iges_entity(406, 16);
  iges_ints({2});
  iges_reals({e.width, e.height}, true);
  write_iges_directory_entry(3, 2);
  const bool metric = CMDSTA.metric_units == 1;
  begin_iges_entity(406, 17);
  iges_ints({2, metric ? 2 : 1});
  iges_text(metric ? "2HMM" : "4HINCH", true);
  write_iges_directory_entry(3, 2);
  const std::int32_t d = c.counts[IGES_D];
  begin_iges_entity(404, 0);
  iges_ints({static_cast<std::int32_t>(views.size())});
  for (const WrittenView& v : views) {
    iges_ints({v.directory});
    iges_reals({v.origin[0], v.origin[1]});
  }
  iges_ints({0, 0, 3, d - 5, d - 3, d - 1}, true);
  write_iges_directory_entry(0, 2);
  c.neutral_header = false;
}

// The view entities (410) of the layout slots exported: each points at its
// view's matrix (matrix n is directory entry 2n - 1) with the slot's scale.
std::vector<WrittenView> write_view_entities() {
  IgesExportContext& c = iges_export_context();
  const std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS> slots = iges_layout_slots();
  std::vector<WrittenView> written;
  c.neutral_header = true;
  for (const std::int32_t k : exported_layout_slots(slots, VIEWST.layout_on != 0, VIEWST.defined_views)) {
    const IgesLayoutSlot& s = slots[static_cast<std::size_t>(k - 1)];
    const std::int32_t view = std::max(s.view, 1);
    begin_iges_entity(410, 0);
    iges_ints({2 * view - 1});
    iges_reals({s.scale});
    iges_ints({0, 0, 0, 0, 0, 0}, true);
    write_iges_directory_entry(2, 2);
    written.push_back({last_iges_entity(), k, {s.origin[0], s.origin[1]}});
  }
  c.neutral_header = false;
  return written;
}

// The entity pass; false when the break key stopped it.
bool write_entities() {
  IgesExportContext& c = iges_export_context();
  const float step = ICNTL.dialog_mode != 0 ? 0.01f : 0.05f;
  float threshold = step;
  show(MESSAGE_AREA, "Creating IGES Scratch Files");
  show(QUESTION_AREA, "    ");
  iges_group_members().clear();
  std::int32_t last = 0;
  eu01(last);
  const float span = static_cast<float>(last - 1000);
  DSPSTA.walk_all = 1;
  // The groups met on the way, first to last, and whether the walk met
  // every entity.
  std::vector<std::int32_t> groups_met;
  bool refused = false;
  const bool stopped = walk_entities_until_break([&](std::int32_t id) {
    if (c.file.failed() || c.scratch.failed()) {
      refused = true;
      return false;
    }
    eu04(id);
    if (ENTHDR.entity_type == TYPE_GROUP) groups_met.push_back(id);
    if (ENTHDR.flag_22 != 0) return true;
    if (span > 0.0f && static_cast<float>(id - 1000) / span >= threshold) {
      show(QUESTION_AREA, percent_complete_text(static_cast<std::int32_t>(threshold * 100.0f + 0.2f)));
      threshold += step;
    }
    iges_entity_writer(id);
    return true;
  });
  // Groups, walked backwards from the last entity. A walk that met every
  // entity has found them already; the walk back is still made, for the
  // walk words it leaves, and the header it leaves is the first entity's.
  const bool met_all = !stopped && !refused;
  std::vector<std::int32_t> groups;
  std::int32_t first = 0;
  // eu01 walks from the last entity to the first; the id is below 0 at the end.
  for (std::int32_t back = 0;;) {
    eu01(back);
    if (back < 0) break;
    first = back;
    if (met_all) continue;
    eu02(back);
    if (ENTHDR.entity_type == TYPE_GROUP) groups.push_back(back);
  }
  if (met_all) {
    groups.assign(groups_met.rbegin(), groups_met.rend());
    eu02(first);
  }
  for (const std::int32_t group : groups) {
    eu04(group);
    write_iges_group();
  }
  DSPSTA.walk_all = 0;
  show(QUESTION_AREA, percent_complete_text(100));
  show(QUESTION_AREA, "    ");
  show(QUESTION_AREA, "Combining Scratch Files");
  show(MESSAGE_AREA, "    ");
  return !stopped;
}

std::string scratch_beside(const std::string& path) { return path + "." + std::to_string(getpid()) + ".part"; }

std::string temporary_parameter_name() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  return base + "/igesp" + std::to_string(getpid()) + ".tmp";
}

}  // namespace

void set_iges_clock(std::tm (*clock)()) { iges_clock = clock; }

void write_iges_group() {
  const std::int32_t n = std::clamp(entity_int(0), 0, ENTHDR.int_count - 1);
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= n; ++k) ids.push_back(entity_int(k));
  std::vector<std::int32_t> list;
  for (const auto& [id, directory] : iges_group_members()) {
    for (const std::int32_t member : ids)
      if (member != 0 && member == id && static_cast<std::int32_t>(list.size()) < MOST_GROUP_MEMBERS)
        list.push_back(directory);
  }
  begin_iges_entity(402, 15);
  iges_ints({static_cast<std::int32_t>(list.size())});
  if (!list.empty()) iges_int_list(list);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

IgesWriteEnd export_iges_drawing(const std::string& path, const IgesGlobalAnswers& answers) {
  IgesExportContext& c = iges_export_context();
  c.reset();
  c.vendor = SYSMOD.iges_vendor;
  c.defined_views = std::max(0, VIEWST.defined_views);
  const std::string file_scratch = scratch_beside(path);
  const std::string parameter_scratch = temporary_parameter_name();
  std::remove(parameter_scratch.c_str());
  if (!c.file.create(file_scratch)) {
    c.file.remove();
    return IgesWriteEnd::WRITE_FAILED;
  }
  // The P records wait in memory, and in the scratch file past its bound.
  c.scratch.hold(iges_parameter_memory(), parameter_scratch);
  eg02(0);
  const std::tm now = local_now();
  write_iges_start_section(std::string_view(VIEWST.drawing_name, sizeof VIEWST.drawing_name), VIEWST.sheet_number,
                           packed_date(now), SYSMOD.drawing_date, international_date_style());
  float width = CMDSTA.units_scale * 0.08f;
  if (CMDSTA.drafting_scale_factor > 0.0f) width /= CMDSTA.drafting_scale_factor;
  write_iges_global_section(answers, path, CMDSTA.metric_units == 1, width, now, view_extent().largest);
  reset_iges_character_spacing();
  c.neutral_header = true;
  write_view_matrices();
  write_colour_definitions();
  c.neutral_header = false;
  const std::vector<WrittenView> views = write_view_entities();
  write_entities();
  write_drawing_entities(views);
  const bool copied = c.scratch.copy_into(c.file);
  c.scratch.remove();
  if (copied) write_iges_terminate_section();
  const bool closed = c.file.close();
  if (!copied || !closed || std::rename(file_scratch.c_str(), path.c_str()) != 0) {
    c.file.remove();
    std::remove(file_scratch.c_str());
    return IgesWriteEnd::WRITE_FAILED;
  }
  return IgesWriteEnd::WRITTEN;
}

void write_iges_file() {
  const std::string path = iges_handover.file_name;
  // The export writes its own checked file; the unit the hand-over opened
  // at the name is given up (and its empty file goes if nothing replaces it).
  (void)units::close_unit(IGES_UNIT);
  iges_handover.unit = 0;
  IgesGlobalAnswers answers;
  std::string* fields[4] = {&answers.sender, &answers.receiver, &answers.author, &answers.organization};
  if (ICNTL.dialog_mode == 1) {
    for (std::int32_t k = 0; k < 4; ++k) (void)get_iges_header_text(CMDSTA.gui_item, k, *fields[k]);
    free_iges_header_texts(CMDSTA.gui_item);
  } else {
    static const char* const QUESTIONS[4] = {"Sender Product Identification", "Receiver Product Identification",
                                             "Name Of Author", "Name Of Organization"};
    for (std::int32_t k = 0; k < 4; ++k) {
      Prompt36 q(QUESTIONS[k]);
      std::string buffer(ANSWER_CHARS + 4, ' ');
      ig05a(q, ANSWER_CHARS, std::span<char>(buffer.data(), buffer.size()));
      if (CMDSTA.key_status == 0) {  // back: no file is left behind
        std::error_code error;
        if (std::filesystem::file_size(path, error) == 0) std::filesystem::remove(path, error);
        return;
      }
      *fields[k] = buffer.substr(0, static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, ANSWER_CHARS)));
    }
  }
  const IgesWriteEnd end = export_iges_drawing(path, answers);
  ig08(CLEAR_MESSAGE_LINE);
  if (end == IgesWriteEnd::WRITE_FAILED) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) == 0) std::filesystem::remove(path, error);
    const Prompt36 chain[3] = {Prompt36("IGES File Could Not Be Written/"), Prompt36(path.substr(0, 36) + "/"),
                               Prompt36("Disk Full? No File Was Kept")};
    show_message_wait_key(std::span<const Prompt36>(chain, 3));
    return;
  }
  report_file_written("IGES", path);
  if (iges_export_context().bad_reals > 0) {
    const Prompt36 chain[1] = {
        Prompt36(std::to_string(iges_export_context().bad_reals) + " Reals Not Numbers, Written As 0.0")};
    show_message_wait_key(std::span<const Prompt36>(chain, 1));
  }
}
