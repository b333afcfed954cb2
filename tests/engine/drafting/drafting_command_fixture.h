// The drafting commands run through the command fixture in the prompt style
// with a console session's drafting words: characters 0.25 high in ratios
// 1.1, 1.0 and 1.5, a text gap of 0.1, arrows 0.125, inch units at scale 1,
// three decimals, fractions 0.75 high one step and 0.3 apart.
#pragma once

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

class DraftingCommandFixture : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.dim_units = 1;
    CMDSTA.dim_decimals = 3;
    CMDSTA.fraction_height = 0.75f;
    SYSMOD.drafting_scale = 1.0f;
    SYSMOD.fraction_step = 1;
    SYSMOD.fraction_spacing = 0.3f;
  }
};
