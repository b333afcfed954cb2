// The loop every drafting prompting command runs its steps in.
#pragma once

#include <cstdint>
#include <functional>

// Runs the command's steps from CMDSTA.step: `one_step` carries out the step
// it is given (CMDSTA.step holds it too) and returns the next one; when it
// returns 0, `finish` ends the command. Writes CMDSTA.step.
void run_command_steps(const std::function<std::int32_t(std::int32_t)>& one_step, void (*finish)());
