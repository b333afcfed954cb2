// Construction commands run through the real links with scripted console
// keys: the top view at 10 pixels a unit with the model origin at pixel
// (100, 100); each entity pick happens at the next cursor position of a
// script; the operations menu ends the run.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/select/select_fixture.h"
#include "tests/support/run_program.h"

class ConstructFixture : public SelectFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The pixel of a top-view point, as a cursor position.
  static std::pair<std::int32_t, std::int32_t> at(float x, float y) {
    return {static_cast<std::int32_t>(10 * x + 100), static_cast<std::int32_t>(10 * y + 100)};
  }

  // Runs link `link` from step 1 with menu item `item` (position input, link
  // 48, from the link and step the caller set), the console typing
  // `keys` (one line; end of input ends the run) and each pick taken at the
  // next of `picks` (the cursor stays where the last one put it).
  void run(std::int32_t link, std::int32_t item, const std::string& keys,
           std::vector<std::pair<std::int32_t, std::int32_t>> picks = {});
  // Goes on with the command of link `link` where it stopped, the console
  // typing `keys`, the cursor at `cursor` for its position answers and each
  // pick taken at the next of `picks`.
  void resume(std::int32_t link, const std::string& keys, std::pair<std::int32_t, std::int32_t> cursor,
              std::vector<std::pair<std::int32_t, std::int32_t>> picks = {});
  // The point command (link 55) for item `item`.
  void run_point(std::int32_t item, const std::string& keys,
                 std::vector<std::pair<std::int32_t, std::int32_t>> picks = {}) {
    run(55, item, keys, std::move(picks));
  }

  // Stored entities of `type` in the order of the store, subordinate ones
  // included.
  std::vector<std::int32_t> entities_of(std::int32_t type);
  // Everything the console showed.
  std::string console();

  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({2, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t point(float x, float y, float z = 0) { return make_curve({1, 0, 0, {}, {x, y, z}}); }

  // Puts the real selection command and pick at the crosshair (links 4 and
  // 5) back in place of the scripted picks: each pick then takes the
  // entity nearest the cursor, ids where the request says.
  void use_real_selection_links();

  // Whether the operations menu was reached (the command ended).
  bool ended() const;

  testsupport::TempDir box_;
};
