// Drafting entities drawn through the stroke pipeline: the display fixture
// with the drafting words of a console session (character ratios 1.1, 1.0
// and 1.5, fractions 0.75 high and 0.3 apart, a text gap of 0.1, witness
// gap 0.0625 and extension 0.125, arrows 0.125), given back afterwards;
// and a text's words as a drafting entity holds them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/engine/display/display_fixture.h"

// The text's characters, four to a word, the last word padded with blanks.
inline std::vector<std::int32_t> text_words(const std::string& s) {
  std::vector<std::int32_t> w((s.size() + 3) / 4, 0x20202020);
  std::memcpy(w.data(), s.data(), s.size());
  return w;
}

class DraftingStrokesFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_cmdsta_ = CMDSTA;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.fraction_height = 0.75f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.witness_extension = 0.125f;
    CMDSTA.arrow_size = 0.125f;
    SYSMOD.fraction_spacing = 0.3f;
  }
  void TearDown() override {
    CMDSTA = saved_cmdsta_;
    DisplayFixture::TearDown();
  }

 private:
  CmdstaBlock saved_cmdsta_{};
};
