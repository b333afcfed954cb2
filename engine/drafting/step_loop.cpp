// The loop every drafting prompting command runs its steps in.
#include "engine/drafting/step_loop.h"

#include "engine/store/saved_state.h"

void run_command_steps(const std::function<std::int32_t(std::int32_t)>& one_step, void (*finish)()) {
  std::int32_t step = CMDSTA.step;
  for (;;) {
    CMDSTA.step = step;
    step = one_step(step);
    if (step == 0) {
      finish();
      return;
    }
  }
}
