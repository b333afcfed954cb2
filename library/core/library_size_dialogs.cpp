// The library's size-list dialogs as the part definitions call them: the
// library's words copied into each dialog's values and, on OK, back.
#include "library/core/library_size_dialogs.h"

#include <algorithm>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/library_size_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/dialog_placement.h"
#include "library/core/remembered_values.h"

namespace {

SizeDialogPlacement placement_presets() {
  SizeDialogPlacement p;
  p.view = SYSMOD.library_view == 2 ? 2 : 1;
  p.group = DELCOM.group_wanted;
  return p;
}

SizeValues values_of(const SizeColumn& c) { return SizeValues(c.data(), c.size()); }

}  // namespace

std::int32_t run_bolt_dialog(std::int32_t part_index, std::span<const PartSizeField> fields,
                             std::span<float> parameters, std::string_view title) {
  PartSizeForm f;
  f.part_index = part_index;
  f.caption = std::string(title);
  f.field_count = static_cast<std::int32_t>(std::min<std::size_t>(fields.size(), 7));
  for (std::size_t k = 0; k < static_cast<std::size_t>(f.field_count); ++k) {
    f.labels[k] = std::string(fields[k].label);
    if (fields[k].column) f.columns[k] = values_of(*fields[k].column);
  }
  f.length = remembered(SLOT_LENGTH);
  f.angle = remembered(SLOT_ANGLE);
  f.placement = placement_presets();
  const std::int32_t row = run_part_size_form(f);
  if (row == 0) return 0;
  if (f.length_shown) {
    remembered(SLOT_LENGTH) = DELCOM.length = f.length;
    remembered(SLOT_ANGLE) = DELCOM.angle = f.angle;
  } else {
    remembered(SLOT_ANGLE) = DELCOM.length = f.angle;
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(f.field_count); ++k) {
    if (k < parameters.size()) parameters[k] = f.values[k];
    DELCOM.work[k] = f.values[k];
  }
  store_dialog_placement(f.placement);
  return row;
}

std::int32_t run_teeth_dialog(std::int32_t kind, std::span<const float> first, std::span<const float> second) {
  TeethForm f;
  f.kind = kind == 1 ? 1 : 0;
  f.first = first;
  f.second = second;
  f.teeth = DELCOM.form_ints[0];
  f.to_draw = DELCOM.form_ints[1];
  f.angle = DELCOM.size;
  f.pitch = DELCOM.library_kind;
  f.placement = placement_presets();
  const std::int32_t index = run_teeth_form(f);
  if (index == 0) return 0;
  if (f.kind == 1) DELCOM.view = DELCOM.library_kind = f.pitch;
  DELCOM.form_ints[0] = DELCOM.library_subkind = f.teeth;
  DELCOM.form_ints[1] = DELCOM.library_option = f.to_draw;
  DELCOM.size = remembered(SLOT_ANGLE) = f.angle;
  store_dialog_origin(f.placement);
  return index;
}

namespace {

std::int32_t run_pipe(PipeSizeForm& f) {
  f.angle = remembered(SLOT_ANGLE);
  f.length = remembered(SLOT_LENGTH);
  f.placement = placement_presets();
  const std::int32_t result = run_pipe_size_form(f, SYSMOD.library_metric);
  if (result == 0) return 0;
  remembered(SLOT_ANGLE) = f.angle;
  for (std::size_t k = 0; k < static_cast<std::size_t>(f.end_boxes) && k < 3; ++k)
    DELCOM.hidden_thread_flags[k] = 1 - f.hide_threads[k];
  store_dialog_placement(f.placement);
  return result;
}

}  // namespace

std::int32_t run_pipe_dialog(std::int32_t fitting, std::string_view, std::int32_t option_count,
                             std::string_view caption, std::string_view option1, std::string_view option2,
                             std::string_view option3) {
  PipeSizeForm f;
  f.dialog = PipeDialog::ONE_SIZE;
  f.fitting = fitting;
  f.option_count = option_count == 2 || option_count == 3 ? option_count : 0;
  f.option_caption = std::string(caption);
  f.options = {std::string(option1), std::string(option2), std::string(option3)};
  const std::int32_t row = run_pipe(f);
  if (row != 0) DELCOM.library_orientation = f.option;
  return row;
}

std::int32_t run_pipe_dialog_b(std::int32_t fitting, std::string_view) {
  PipeSizeForm f;
  f.dialog = PipeDialog::TWO_SIZES;
  f.fitting = fitting;
  return run_pipe(f);
}

std::int32_t run_pipe_dialog_c(std::int32_t fitting, std::string_view, const SizeColumn& thread_length) {
  PipeSizeForm f;
  f.dialog = PipeDialog::NIPPLE;
  f.fitting = fitting;
  f.thread_length = values_of(thread_length);
  const std::int32_t row = run_pipe(f);
  if (row != 0) {
    remembered(SLOT_LENGTH) = DELCOM.length = f.length;
    DELCOM.angle = f.angle;
  }
  return row;
}

std::int32_t run_pem_nut_dialog(std::int32_t metric, const SizeColumn& nut_size, const SizeColumn& diameter,
                                const SizeColumn& height, const SizeColumn& hole_size, const SizeColumn& pitch,
                                std::span<float, 6> parameters) {
  PemNutForm f;
  f.metric = metric == 1 ? 1 : 0;
  f.columns = {values_of(nut_size), values_of(diameter), values_of(height), values_of(hole_size), values_of(pitch)};
  f.angle = remembered(SLOT_ANGLE);
  f.placement = placement_presets();
  const std::int32_t row = run_pem_nut_form(f);
  if (row == 0) return 0;
  remembered(SLOT_ANGLE) = DELCOM.angle = f.angle;
  for (std::size_t k = 0; k < 6; ++k) parameters[k] = DELCOM.work[k] = f.values[k];
  store_dialog_placement(f.placement);
  return row;
}

std::int32_t run_stud_dialog(std::int32_t metric) {
  StudForm f;
  f.metric = metric == 1 ? 1 : 0;
  f.length = remembered(SLOT_LENGTH);
  f.angle = remembered(SLOT_ANGLE);
  f.top_thread = DELCOM.library_diameter;
  f.bottom_thread = DELCOM.library_thread_length;
  f.placement = placement_presets();
  const std::int32_t row = run_stud_form(f);
  if (row == 0) return 0;
  remembered(SLOT_LENGTH) = DELCOM.length = f.length;
  DELCOM.library_diameter = DELCOM.angle = f.top_thread;
  DELCOM.library_thread_length = DELCOM.form_reals[0] = f.bottom_thread;
  remembered(SLOT_ANGLE) = DELCOM.form_reals[1] = f.angle;
  store_dialog_placement(f.placement);
  return row;
}
