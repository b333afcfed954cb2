// Drawing formats: the format file of a size, its load with tag 1 and the
// format-size menu.
#include "addon/drawing_formats.h"

#include <array>
#include <filesystem>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/engine_bindings.h"
#include "addon/entity_tags.h"
#include "addon/sticker_loading.h"
#include "addon/zov_modals.h"
#include "addon/zov_reader.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"

namespace {

constexpr std::array<std::string_view, 12> SIZE_LABELS = {
    "A portrait", "A landscape", "2A portrait",  "2A landscape", "B Size", "C Size",
    "D Size",     "E Size",      "Seating Plan", "Custom",       "NONE",   "Modify Format REV",
};

// The reciprocal of a scale factor; 1 for one of 0, which the engine never
// divides by.
float reciprocal(float s) { return s != 0.0f ? 1.0f / s : 1.0f; }

// The end of a load that stops early: ordinary entities again, nothing placed.
void end_format_load() {
  set_entity_tag(TAG_ORDINARY);
  addon_state.placement_offset_on = 0;
}

void remove_format_and_sticker() {
  fit_views_after_import();
  delete_tagged_entities(TAG_FORMAT);
  delete_tagged_entities(TAG_STICKER);
}

// "Paper X:" and "Paper Y:" with their values; false when the user left the
// form.
bool ask_custom_paper() {
  constexpr std::array<std::string_view, 2> labels = {"Paper X:", "Paper Y:"};
  std::array<std::int32_t, 2> kinds = {FK_HAS_VALUE, FK_HAS_VALUE};
  const float shown[2] = {addon_state.paper_x, addon_state.paper_y};
  float entered[2] = {shown[0], shown[1]};
  addon::show_form(labels, kinds, nullptr, shown, nullptr, entered);
  if (CMDSTA.key_status == 0) return false;
  addon_state.paper_x = entered[0];
  addon_state.paper_y = entered[1];
  return true;
}

}  // namespace

std::span<const std::string_view> format_size_labels() { return SIZE_LABELS; }

std::string format_file_path(std::string_view home, std::int32_t size, std::string_view revision) {
  if (revision.empty()) revision = "d";
  return join_addon_path(join_addon_path(home, "fmts"), std::to_string(size) + "_" + std::string(revision) + ".zov");
}

bool load_drawing_format() {
  AddonState& a = addon_state;
  // 1.-2. Everything read now is the format's.
  set_entity_tag(TAG_FORMAT);
  if (a.format_size == FORMAT_CUSTOM) draw_custom_border();
  // 3.-4.
  const std::string path = format_file_path(a.format_home_path.view(), a.format_size, a.format_revision.view());
  addon_debug_line("Loading Format %s", path.c_str());
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    addon_message_box("File Open Error", "Zov format file " + path + " does not exist.");
    end_format_load();
    return false;
  }
  // 5.
  save_modals();
  int descriptor = -1;
  std::int32_t status = 0;
  open_file_for_reading(descriptor, status, path);
  if (status != 0) {
    addon_message_box("File Open Error", "Cannot open Zov format file " + path + ".");
    end_format_load();
    restore_saved_modals();
    return false;
  }
  // 6.-7. Paper units to drawing units; Custom keeps the border's offset.
  zov_modals.drafting_scale_factor = reciprocal(CMDSTA.drafting_scale_factor);
  addon_debug_line("Setting DSF before file load = %f", static_cast<double>(zov_modals.drafting_scale_factor));
  a.format_loading = 1;
  a.placement_offset_on = 1;
  if (a.format_size != FORMAT_CUSTOM) a.placement_offset_x = a.placement_offset_y = 0.0f;
  // The custom paper is the user's: the format file's header does not change it.
  const float paper_x = a.paper_x, paper_y = a.paper_y;
  (void)read_zov_stream(descriptor, path);  // a damaged file is reported and taken back by the reader
  close_file(descriptor);
  if (a.format_size == FORMAT_CUSTOM) a.paper_x = paper_x, a.paper_y = paper_y;
  // 8. The document store's drawing gets its sticker at the new size's place.
  const bool sticker_placed = a.startup_mode == STARTUP_DOCUMENT_STORE && a.mek_read_ok == 1 && a.sticker_number != 0;
  if (sticker_placed) {
    delete_tagged_entities(TAG_STICKER);
    set_sticker_position();
    a.placement_offset_on = 1;
    a.placement_offset_x = a.sticker_x;
    a.placement_offset_y = a.sticker_y;
    load_sticker(0);
    a.placement_offset_on = 0;
  }
  // 9.-10.
  zov_modals.drafting_scale_factor = reciprocal(zov_modals.drafting_scale_factor);
  addon_debug_line("Setting DSF after file load = %f", static_cast<double>(zov_modals.drafting_scale_factor));
  set_entity_tag(TAG_ORDINARY);
  a.format_loading = 0;
  a.placement_offset_on = 0;
  restore_saved_modals();
  return sticker_placed;
}

void show_format_size_menu() {
  AddonState& a = addon_state;
  addon::show_menu("Set Format Size...", SIZE_LABELS);
  if (CMDSTA.key_status >= 0) {
    CMDSTA.reply = 0;
    CMDSTA.step = 1;
    return;
  }
  a.format_size = CMDSTA.reply;
  switch (a.format_size) {
    case FORMAT_A_LANDSCAPE:
    case FORMAT_2A_LANDSCAPE:
      // The format file's header sets it again.
      zov_modals.text_angle = 90.0f;
      break;
    case FORMAT_SEATING_PLAN:
      remove_format_and_sticker();
      repnt();
      fit_views_after_import();
      return;
    case FORMAT_CUSTOM:
      if (!ask_custom_paper()) {
        CMDSTA.reply = 0;
        CMDSTA.step = 1;
        CMDSTA.link = LINK_USER_APPLICATIONS;
        transfer_to_link(LINK_USER_APPLICATIONS);
      }
      // No return to the menu here: a pending repaint would leave before the
      // format is loaded. The common path ends with it.
      fit_views_after_import();
      break;
    case FORMAT_SIZE_MENU_NONE:
      remove_format_and_sticker();
      a.format_size = FORMAT_NONE;
      a.sticker_number = 0;
      a.paper_x = a.paper_y = 0.0f;
      fit_views_after_import();
      repnt();
      return;
    default: break;
  }
  // The common path: the old format goes, the new size's comes.
  set_sticker_position();
  delete_tagged_entities(TAG_FORMAT);
  load_drawing_format();
  fit_views_after_import();
  repnt();
}
