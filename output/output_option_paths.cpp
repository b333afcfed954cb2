// The fit-to-paper scale of the output dialogs and the chosen-path fetcher
// of Read Plot File.
#include "output/output_option_paths.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "output/page_output_steps.h"

// Hands the output dialogs' scale, placing and file path to the engine through CMDSTA, CONREAL and
// chosen_file_path. Fitting a scale also rewrites the plot window, because
// graphics_area_as_plot_window stores the corners it measures. The path fetchers share one copy
// routine, which leaves chosen_file_path as it was.
float fit_scale_to_view(float width, float height) {
  const auto [across, up] = graphics_area_as_plot_window();
  const float scale = std::min(width / across, height / up);
  // An empty area (or an empty paper) gives no scale: 1 then.
  if (!std::isfinite(scale) || scale == 0.0f) return 1.0f;
  return scale;
}

float fit_scale_to_paper(float width, float height) {
  // Half an inch comes off each size in all, not off each side: 8.5 inches leave 8.
  const float margin = 0.5f * CMDSTA.units_scale;
  return fit_scale_to_view(width - margin, height - margin);
}

void put_dialog_placing(float scale, const float (&offsets)[2], float divisor, std::int32_t origin_choice,
                        const float (&origin)[2]) {
  CMDSTA.last_plot_scale = CONREAL.real_params[0] = scale;
  CMDSTA.plot_offsets[0] = offsets[0];
  CMDSTA.plot_offsets[1] = offsets[1];
  CONREAL.real_params[1] = offsets[0] / divisor;
  CONREAL.real_params[2] = offsets[1] / divisor;
  if (origin_choice == 2) {
    CONREAL.real_params[3] = origin[0];
    CONREAL.real_params[4] = origin[1];
  }
}

std::int32_t get_chosen_plot_file_path(std::span<char> buffer) {
  std::fill(buffer.begin(), buffer.end(), ' ');
  if (chosen_file_path.size() > buffer.size()) return 0;
  std::copy(chosen_file_path.begin(), chosen_file_path.end(), buffer.begin());
  return static_cast<std::int32_t>(chosen_file_path.size());
}

std::int32_t get_chosen_output_path(std::span<char> buffer) { return get_chosen_plot_file_path(buffer); }

std::int32_t get_chosen_bulk_path(std::span<char> buffer) { return get_chosen_plot_file_path(buffer); }

std::int32_t get_chosen_patran_path(std::span<char> buffer) {
  // A length of 0 means either no path or a refused one; an empty path counts as 1 here, so only a
  // refusal gives 0.
  return get_chosen_plot_file_path(buffer) > 0 || chosen_file_path.empty() ? 1 : 0;
}

ShownPrecision::ShownPrecision() : kept_(CMDSTA.display_precision) {
  // A precision of 2 becomes 4 in metric and 3 otherwise, while 5 stays 5.
  CMDSTA.display_precision = std::max(kept_, CMDSTA.metric_units == 1 ? 4 : 3);
}

ShownPrecision::~ShownPrecision() { CMDSTA.display_precision = kept_; }
