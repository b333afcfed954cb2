// The drawing's tolerances while a chain builder flattens an NC pass:
// the pass's inner tolerance for chords and its square for points, and the
// drawing's own back afterwards.
#include <gtest/gtest.h>

#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/chain_tolerances.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

class ChainTolerances : public CommandFixture {};

TEST_F(ChainTolerances, ThePassToleranceHoldsWhileChainingAndTheDrawingsComesBack) {
  // The drawing's chord and point tolerances, the pass's inner one, and the
  // point tolerance of the chaining (its square).
  const float cases[][4] = {{0.01f, 0.0001f, 0.5f, 0.25f}, {0.2f, 0.04f, 0.1f, 0.01f}, {0.0f, 0.0f, 0.002f, 0.000004f}};
  for (const auto& c : cases) {
    CMDSTA.chord_tolerance = c[0];
    CMDSTA.point_tolerance = c[1];
    NCSTATE.cur_intol = c[2];
    use_pass_chain_tolerances();
    EXPECT_FLOAT_EQ(CMDSTA.chord_tolerance, c[2]);
    EXPECT_FLOAT_EQ(CMDSTA.point_tolerance, c[3]);
    restore_chain_tolerances();
    EXPECT_FLOAT_EQ(CMDSTA.chord_tolerance, c[0]) << c[2];
    EXPECT_FLOAT_EQ(CMDSTA.point_tolerance, c[1]) << c[2];
  }
}

}  // namespace
