// The milling commands' step machine: where a re-entry goes on, and the
// steps run in turn with CMDSTA.step holding each.
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/saved_state.h"
#include "nc/nc_steps.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

class NcStepRun : public CommandFixture {};

TEST_F(NcStepRun, AReEntryOutsideTheCommandsStepsStartsAtTheFirst) {
  const struct {
    std::int32_t at, goes_on;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {5, 5}, {9, 9}, {10, 2}, {-3, 2}, {99, 2}};
  for (const auto& c : cases) {
    CMDSTA.step = c.at;
    EXPECT_EQ(nc_entry_step(2, 9), c.goes_on) << c.at;
  }
}

// Steps 1, 4, 2 and then the end (7): each runs once with CMDSTA.step
// holding it, and the end step itself is never run.
TEST_F(NcStepRun, RunsEachStepWithCmdstaHoldingItUntilTheEnd) {
  std::vector<std::int32_t> seen;
  run_nc_steps(1, 7, [&](std::int32_t& step) {
    seen.push_back(CMDSTA.step * 10 + step);
    step = step == 1 ? 4 : step == 4 ? 2 : 7;
  });
  EXPECT_EQ(seen, (std::vector<std::int32_t>{11, 44, 22}));
  EXPECT_EQ(CMDSTA.step, 2);  // the last step run; the command sets 1 itself
}

}  // namespace
