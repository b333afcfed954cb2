// The arc command run through the real construction links 63-65, as the
// line command fixture runs the line command: each run types one line of
// keys with the cursor at a given position and picks at scripted positions.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/engine/construct/line_prompt_fixture.h"

class ArcPromptFixture : public LinePromptFixture {
 protected:
  void SetUp() override;

 public:
  // Starts item `item` of the arc command at step 1, then goes on with each
  // further input where the command stopped.
  void run_arc(std::int32_t item, const std::vector<LineInput>& inputs);
  // Puts the real numbered-message link back, so that messages reach the
  // console.
  void show_messages();

  std::int32_t arc(float cx, float cy, float r, float start, float end) {
    return make_curve({3, 0, 0, {}, {start, end, cx, cy, 0, r}});
  }
  // Arcs made since `before` (ids).
  std::vector<std::int32_t> new_arcs(const std::vector<std::int32_t>& before);
};
