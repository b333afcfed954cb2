// Hidden-line removal (link 178) with its one question, the level of the
// lines it makes, behind an interface so the run can be driven by a test.
#pragma once

#include <cstdint>
#include <span>

class HiddenLineQuestions {
 public:
  virtual ~HiddenLineQuestions() = default;
  // Form 162 with `level` offered; the key status (0 the back key), and
  // the value keyed in `level` otherwise.
  virtual std::int32_t ask_level(std::int32_t& level) = 0;
};

// The level form of the prompt areas.
class PromptHiddenLineQuestions : public HiddenLineQuestions {
 public:
  std::int32_t ask_level(std::int32_t& level) override;
};

// The command with the work arrays (view grids, pixel grids) and the
// questions given; remove_hidden_lines is this with the prompt areas.
void remove_hidden_lines_with(std::span<void* const> arrays, HiddenLineQuestions& questions);
