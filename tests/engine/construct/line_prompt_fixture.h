// The line command run through the real construction links with console
// keys: the top view at 10 pixels a unit with the model origin at pixel
// (100, 100). A run types one line of keys with the cursor at a given
// position and ends when the keys run out; the next run goes on at the step
// the command stored, so that a chain of positions is a chain of runs.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/select/select_fixture.h"
#include "tests/support/run_program.h"

// One run of the line command: the keys, where the cursor stands for its
// position answers, and the cursor positions of its entity picks in order.
struct LineInput {
  std::string keys;
  std::pair<float, float> cursor = {0, 0};  // top-view point
  std::vector<std::pair<float, float>> picks = {};  // top-view points
};

class LinePromptFixture : public SelectFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Starts item `item` of the line command at step 1, then goes on with
  // each further input where the command stopped.
  void run_line(std::int32_t item, const std::vector<LineInput>& inputs);
  // Goes on with the command where it stopped.
  void resume(const LineInput& input);

  // Stored entities of `type` in the order of the store, and a line's real
  // words 2-7.
  std::vector<std::int32_t> entities_of(std::int32_t type);
  std::vector<float> ends_of(std::int32_t line_id);

  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({2, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t point(float x, float y) { return make_curve({1, 0, 0, {}, {x, y, 0}}); }
  std::int32_t circle(float cx, float cy, float r) { return make_curve({3, 0, 0, {}, {0, 6.2831855f, cx, cy, 0, r}}); }

  // Links that stopped a run, other than the end of the keys.
  std::vector<std::int32_t> stops() const;
  // Messages raised through link 50.
  std::vector<std::int32_t> errors() const;
  bool ended() const;  // the operations menu was reached

  testsupport::TempDir box_;
};
