// The step machine that the milling commands share: where a re-entry goes
// on, and the run of the steps with CMDSTA.step holding each one.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

// The drawing's units over inches: 1, or 25.4 in a metric drawing (1 for a
// scale word that is not a positive number), so that the NC defaults, which
// are inch sizes, are offered in the drawing's units. Reads
// CMDSTA.units_scale.
inline float nc_units_scale() {
  const float u = CMDSTA.units_scale;
  return u > 0 && std::isfinite(u) ? u : 1.0f;
}

// The step a re-entry at CMDSTA.step goes on at: `first` for a step outside
// `first` to `last`. Reads CMDSTA.step.
inline std::int32_t nc_entry_step(std::int32_t first, std::int32_t last) {
  const std::int32_t step = CMDSTA.step;
  return step < first || step > last ? first : step;
}

// The steps from `step` until `ended`: CMDSTA.step holds each one while
// `run_step` moves `step` on (a step that hands over to a link does not come
// back); then the message line is cleared. Writes CMDSTA.step.
template <typename RunStep>
void run_nc_steps(std::int32_t step, std::int32_t ended, RunStep run_step) {
  while (step != ended) {
    CMDSTA.step = step;
    run_step(step);
  }
  ig08(CLEAR_MESSAGE_LINE);
}
