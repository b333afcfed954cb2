// The add-on's menus and file operations run as a user meets them on the
// console: the .zov drawing of ZovFixture with the top view on a screen at
// 10 pixels a unit (model origin at pixel (100, 100)), console keys from a
// file, the format folder a setting that names tests/data/addon, and an
// operation run inside a link whose transfers to any other link are noted
// and end the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "tests/addon/zov_fixture.h"
#include "tests/engine/exec/link_stops.h"
#include "tests/support/scoped_env.h"

// How a run inside a link ended.
using AddonRun = StoppedRun;

class AddonMenuFixture : public ZovFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The keys the console will type, one line each.
  void type_lines(const std::vector<std::string>& lines);
  // Everything the console showed.
  std::string console();

  // Runs `operation` inside link `link` (the add-on's format utilities
  // unless told otherwise), the console typing `keys`.
  AddonRun run(void (*operation)(), const std::vector<std::string>& keys = {},
               std::int32_t link = LINK_FORMAT_UTILITIES);

  // The cursor at engine pixel (x, y; y up) for the next console key: the
  // input wait takes it from the last event (window y from the top).
  void put_cursor(std::int32_t x, std::int32_t y);
  // Entities of each tag: the live entities whose tag is `tag`.
  std::vector<std::int32_t> tagged(std::int32_t tag);
  // The two end points of a stored line (x1, y1, x2, y2).
  std::vector<float> ends(std::int32_t line_id);

  // The folder of the committed format and sticker files' "fmts" folder.
  static std::string format_home();

  testsupport::ScopedEnv env_;

 private:
  SavedLinkTable saved_links_;
};
