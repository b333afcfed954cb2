// The arc command fixture: the line command fixture with the arc group's
// engine links and the tolerances the arc engines read.
#include "tests/engine/construct/arc_prompt_fixture.h"

#include <algorithm>

#include "engine/construct/arc_prompting.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_adcom.h"

// Prepares the shared command state for arc construction, then replays scripted input lines
// against it. SetUp has to come first, because run_arc resets only the item, step and links and
// leaves tolerances and modes as they stand.
void ArcPromptFixture::SetUp() {
  // Runs first so that the arc values below win over anything the line fixture puts in the same
  // CMDSTA fields.
  LinePromptFixture::SetUp();
  CMDSTA.next_link = LINK_ARC_STORE;
  CMDSTA.next_link2 = LINK_TANGENT_ARC;
  CMDSTA.distance_tolerance = 0.001f;
  CMDSTA.distance_tolerance2 = 1e-6f;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.last_centre[0] = CMDSTA.last_centre[1] = 0;
  CMDSTA.fillet_mode = 0;
  CMDSTA.option_word = 0;
  arc_command = ArcCommandState{};
}

void ArcPromptFixture::run_arc(std::int32_t item, const std::vector<LineInput>& inputs) {
  CMDSTA.sub_item = item;
  CMDSTA.step = 1;
  CMDSTA.link = LINK_ARC_MENU;
  CMDSTA.previous_link = 0;
  for (const LineInput& input : inputs) {
    // Inputs left over once the command has ended are dropped silently, so a test must check the
    // outcome itself.
    if (ended()) break;
    std::vector<std::pair<std::int32_t, std::int32_t>> picks;
    for (const auto& p : input.picks) picks.push_back(at(p.first, p.second));
    resume(LINK_ARC_MENU, input.keys, at(input.cursor.first, input.cursor.second), picks);
  }
}

void ArcPromptFixture::show_messages() {
  for (const auto& [n, entry] : saved_links_)
    if (n == LINK_SHOW_MESSAGE) set_link_entry(n, entry);
}

std::vector<std::int32_t> ArcPromptFixture::new_arcs(const std::vector<std::int32_t>& before) {
  std::vector<std::int32_t> out;
  // Results keep the order of entities_of; an empty `before` yields every arc.
  for (std::int32_t id : entities_of(TYPE_ARC))
    if (std::find(before.begin(), before.end(), id) == before.end()) out.push_back(id);
  return out;
}
