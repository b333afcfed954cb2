// The line command run through the real construction links: a run types
// one line of keys with the cursor at a given position and ends when the
// keys run out; the next run goes on at the step the command stored, so
// that a chain of positions is a chain of runs. Messages, the string
// command and the chamfer engine are noted instead of run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/construct/construct_fixture.h"

// One run of the line command: the keys, where the cursor stands for its
// position answers, and the cursor positions of its entity picks in order
// (all top-view points).
struct LineInput {
  std::string keys;
  std::pair<float, float> cursor = {0, 0};
  std::vector<std::pair<float, float>> picks = {};
};

class LinePromptFixture : public ConstructFixture {
 protected:
  void SetUp() override;

 public:
  // Starts item `item` of the line command at step 1, then goes on with
  // each further input where the command stopped.
  void run_line(std::int32_t item, const std::vector<LineInput>& inputs);
  // Goes on with each input where the command stopped.
  void run_line_on(const std::vector<LineInput>& inputs);

  using ConstructFixture::ended;
  using ConstructFixture::entities_of;
  using ConstructFixture::line;
  using ConstructFixture::point;
  std::int32_t circle(float cx, float cy, float r) { return make_curve({3, 0, 0, {}, {0, 6.2831855f, cx, cy, 0, r}}); }
  // A line's real words 2-7.
  std::vector<float> ends_of(std::int32_t line_id);

  // Links that stopped a run, other than the end of the keys.
  std::vector<std::int32_t> stops() const;
  // Messages raised through link 50.
  std::vector<std::int32_t> errors() const;
};
