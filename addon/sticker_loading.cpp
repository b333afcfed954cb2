// Sticker positions and files, loading a sticker, the saved modals of a
// load and the custom border.
#include "addon/sticker_loading.h"

#include <array>
#include <cstdio>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/zov_modals.h"
#include "addon/zov_reader.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

ZovSaveArea zov_save_area;

namespace {

constexpr std::array<std::string_view, 10> STICKER_FILES = {
    "preliminary_sticker_a.zov", "nonactive_sticker_a.zov", "obsolete_sticker_a.zov", "proe_sticker_a.zov",
    "personal_sticker_a.zov",    "prel_stk_rot_a.zov",      "nonact_stk_rot_a.zov",   "obso_stk_rot_a.zov",
    "proe_stk_rot_a.zov",        "personal_rot_a.zov",
};

void debug_value(const char* format, double value) {
  if (addon_state.debug_level == 0) return;
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  units::write_console_line(line);
}

}  // namespace

std::optional<StickerPlace> sticker_place_of_size(std::int32_t format_size, float paper_x) {
  switch (format_size) {
    case 1:
    case 3: return StickerPlace{5.252f, 4.4365f, 0};
    case 2:
    case 4: return StickerPlace{2.347f, 3.248f, 1};
    case 5: return StickerPlace{13.752f, 4.4365f, 0};
    case 6: return StickerPlace{18.752f, 4.4365f, 0};
    case 7: return StickerPlace{30.752f, 4.4365f, 0};
    case 8: return StickerPlace{40.752f, 4.4365f, 0};
    case 10: return StickerPlace{paper_x - 2.998f - 0.25f, 4.4365f, 0};
    default: return std::nullopt;
  }
}

void set_sticker_position() {
  AddonState& a = addon_state;
  if (const auto place = sticker_place_of_size(a.format_size, a.paper_x)) {
    a.sticker_x = place->x;
    a.sticker_y = place->y;
    a.sticker_rotated = place->rotated;
  }
  // Paper units to drawing units; a scale of 0 from a file leaves them.
  const float s = zov_modals.drafting_scale_factor;
  if (s != 0.0f) {
    a.sticker_x /= s;
    a.sticker_y /= s;
  }
}

std::optional<std::string_view> sticker_file_name(std::int32_t index) {
  if (index < 1 || index > static_cast<std::int32_t>(STICKER_FILES.size())) return std::nullopt;
  return STICKER_FILES[static_cast<std::size_t>(index - 1)];
}

std::optional<std::string> sticker_file_path() {
  const std::int64_t index = std::int64_t{addon_state.sticker_number} + 5 * std::int64_t{addon_state.sticker_rotated};
  if (index < 1 || index > 10) return std::nullopt;
  const auto name = sticker_file_name(static_cast<std::int32_t>(index));
  return join_addon_path(join_addon_path(addon_state.format_home_path.view(), "fmts"), *name);
}

void save_modals() {
  zov_save_area.engine = capture_zov_engine_words();
  zov_save_area.format_size = addon_state.format_size;
  zov_save_area.carried_word = zov_modals.carried_word;
}

void restore_saved_modals() {
  store_zov_engine_words(zov_save_area.engine);
  addon_state.format_size = zov_save_area.format_size;
  zov_modals.carried_word = zov_save_area.carried_word;
}

void load_sticker(std::int32_t save) {
  AddonState& a = addon_state;
  // 1.-2. No sticker, or one whose number and rotation name no file.
  if (a.sticker_number == 0) return;
  const std::optional<std::string> path = sticker_file_path();
  if (!path) return;
  // 3.-5.
  if (save != 0) save_modals();
  set_entity_tag(TAG_STICKER);
  const float kept_scale = zov_modals.drafting_scale_factor;
  debug_value("In Sticker Load with DSF = %f", static_cast<double>(kept_scale));
  a.placement_offset_x = a.sticker_x;
  a.placement_offset_y = a.sticker_y;
  a.placement_offset_on = 1;
  if (a.format_loading != 1 && kept_scale != 0.0f) zov_modals.drafting_scale_factor = 1.0f / kept_scale;
  a.sticker_loading = 1;
  // 6.-7. The sticker file's header describes the sticker, not the sheet:
  // the drawing keeps its paper.
  const float paper_x = a.paper_x, paper_y = a.paper_y;
  int descriptor = -1;
  std::int32_t status = 0;
  open_file_for_reading(descriptor, status, *path);
  if (status != 0) {
    addon_message_box("File Open Error", "Could not open format file: " + *path);
  } else {
    (void)read_zov_stream(descriptor, *path);  // a damaged file is reported by the reader
    close_file(descriptor);
  }
  a.paper_x = paper_x;
  a.paper_y = paper_y;
  // 8.
  set_entity_tag(TAG_ORDINARY);
  zov_modals.drafting_scale_factor = kept_scale;
  a.sticker_loading = 0;
  a.placement_offset_on = 0;
  if (save != 0) restore_saved_modals();
  debug_value("Sticker X Pos = %f", static_cast<double>(a.sticker_x));
  debug_value("Sticker Y Pos = %f", static_cast<double>(a.sticker_y));
}

void draw_custom_border() {
  const float W = addon_state.paper_x, H = addon_state.paper_y, m = 0.25f;
  const std::array<std::array<float, 4>, 8> lines = {{
      {0, 0, W, 0},
      {W, 0, W, H},
      {W, H, 0, H},
      {0, H, 0, 0},
      {m, m, W - m, m},
      {W - m, m, W - m, H - m},
      {W - m, H - m, m, H - m},
      {m, H - m, m, m},
  }};
  for (const auto& l : lines) {
    const float reals[8] = {0.0f, 1.0f, l[0], l[1], 0.0f, l[2], l[3], 0.0f};
    std::int32_t id = 0, status = 0;
    eu11(2, 1, 0, nullptr, 8, reals, id, status);
  }
  addon_state.placement_offset_x = W - 5.7f;
  addon_state.placement_offset_y = 0.0f;
  addon_state.placement_offset_on = 1;
}
