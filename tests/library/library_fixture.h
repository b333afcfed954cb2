// The library command run as link 87 on a small drawing: the test part in
// the place of the slots, the other definitions recorded, console keys
// typed, every other link stopped on arrival (the display pass, the
// selection links) and link 87 entered again as they would enter it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/part_placement.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/library/test_part_definition.h"

class LibraryFixture : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    DELCOM = DelcomBlock{};
    ICNTL.dialog_mode = 0;
    ICNTL.help_context = 0;
    CMDSTA.drafting_kind = 0;
    CMDSTA.metric_units = 2;  // an inch drawing
    CMDSTA.units_scale = 1.0f;
    CMDSTA.deg_to_rad = 0.017453292f;
    CMDSTA.pi = 3.1415927f;
    CMDSTA.rad_to_deg = 57.29578f;
    const std::int32_t view = add_view();
    VIEWST.current_view = VIEWST.work_view = VIEWST.model_view = view;
    reset_library_memory();
    test_part::install();
  }
  void TearDown() override {
    test_part::uninstall();
    CommandFixture::TearDown();
  }

  // Link 87 once, until it leaves for another link (or the dispatcher ends).
  LinkRun library() { return run_link(87, false); }

  // Link 87 until it reaches a link other than the display pass; each
  // display pass is answered by entering link 87 again. The batch sizes the
  // passes were given are noted.
  LinkRun library_through_passes() {
    LinkRun r = library();
    while (r.reached == 82) {
      batches.push_back(-ENTHDR.adcom_last_entity);
      r = library();
    }
    return r;
  }

  bool console_shows(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::int32_t console_count(const std::string& text) {
    std::int32_t n = 0;
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  // The first point of the line `id` (x, y).
  std::pair<float, float> start_of(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return {r[2], r[3]};
  }
  std::pair<float, float> end_of(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return {r[5], r[6]};
  }

  std::vector<std::int32_t> batches;  // the batch sizes the display passes were given
};

// Keys: the test part (main-menu item 9), no group, Key In Coordinates at
// (x, y).
inline std::vector<std::string> test_part_at(const std::string& x, const std::string& y) {
  return {"9", "n", "2", x + "<" + y + "<0<"};
}
