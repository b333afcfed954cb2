// The line engine tests: a drawing and engine runs in the dispatcher.
#include "tests/engine/construct/line_engine_fixture.h"

#include <algorithm>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"

// Gives each test a drawing and a link table of its own, and reads the results back. SetUp saves
// the link table after the base set-up and TearDown restores it before the base tear-down, so
// entries replaced by run_in_dispatcher don't outlast the test. The entity makers and lines_except
// share one line layout, with the ends at real words 2-7.
void LineEngineFixture::SetUp() {
  GeomStoreFixture::SetUp();
  saved_links_.save();
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.repeat_mode = 2;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.drafting_scale = 1.0f;
  ADCOM.return_link = LINK_OPERATIONS_MENU;
}

void LineEngineFixture::TearDown() {
  saved_links_.restore();
  GeomStoreFixture::TearDown();
}

ConstructionRun LineEngineFixture::run_in_dispatcher(const std::function<void()>& body, std::int32_t as_link) {
  return run_link_with_stops(as_link, body);
}

std::int32_t LineEngineFixture::point(float x, float y, float z) {
  return make_curve({TYPE_POINT, 0, 0, {}, {x, y, z}});
}

// Words 0 and 1 go in front of the ends, so the start lies at words 2-4 and the end at 5-7.
std::int32_t LineEngineFixture::line(float x1, float y1, float x2, float y2, float z1, float z2) {
  return make_curve({TYPE_LINE, 0, 0, {}, {0.0f, 1.0f, x1, y1, z1, x2, y2, z2}});
}

std::int32_t LineEngineFixture::circle(float cx, float cy, float r) {
  return make_curve({TYPE_ARC, 0, 0, {}, {0.0f, 6.2831855f, cx, cy, 0.0f, r}});
}

std::vector<std::vector<float>> LineEngineFixture::lines_except(const std::vector<std::int32_t>& except) {
  std::vector<std::vector<float>> out;
  for (std::int32_t id : walk(eu01a)) {
    if (std::find(except.begin(), except.end(), id) != except.end()) continue;
    // eu02 brings this entity's header into ENTHDR, so it has to come before the type test.
    eu02(id);
    if (ENTHDR.entity_type != TYPE_LINE) continue;
    const std::vector<float> r = reals_of(id);
    out.emplace_back(r.begin() + 2, r.begin() + 8);
  }
  return out;
}
