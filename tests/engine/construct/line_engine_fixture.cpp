// The line engine tests: a drawing and engine runs in the dispatcher.
#include "tests/engine/construct/line_engine_fixture.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/exec/link_table.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"

namespace {

std::function<void()> run_body;
std::int32_t tested_link = 0;
bool body_entered = false;
ConstructionRun run_end;

void tested_entry() {
  if (!body_entered) {
    body_entered = true;
    run_body();
    return;
  }
  run_end = {tested_link, CMDSTA.link};
  clink(LINK_END);
}

template <int N>
void stop_at() {
  run_end = {N, CMDSTA.link};
  clink(LINK_END);
}

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_stops(std::index_sequence<I...>) {
  return {&stop_at<static_cast<int>(I)>...};
}
constexpr auto STOPS = make_stops(std::make_index_sequence<LINK_LAST + 1>{});

}  // namespace

void LineEngineFixture::SetUp() {
  GeomStoreFixture::SetUp();
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n) saved_entries_.push_back(link_table[n - LINK_FIRST]);
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.repeat_mode = 2;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.drafting_scale = 1.0f;
  ADCOM.return_link = LINK_OPERATIONS_MENU;
}

void LineEngineFixture::TearDown() {
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n)
    set_link_entry(n, saved_entries_[static_cast<std::size_t>(n - LINK_FIRST)]);
  GeomStoreFixture::TearDown();
}

ConstructionRun LineEngineFixture::run_in_dispatcher(const std::function<void()>& body, std::int32_t as_link) {
  run_body = body;
  tested_link = as_link;
  body_entered = false;
  run_end = {};
  for (std::int32_t m = 0; m <= LINK_LAST; ++m)
    set_link_entry(m, m == as_link ? tested_entry : STOPS[static_cast<std::size_t>(m)]);
  std::int32_t link = as_link;
  clink(link);
  return run_end;
}

std::int32_t LineEngineFixture::point(float x, float y, float z) {
  return make_curve({TYPE_POINT, 0, 0, {}, {x, y, z}});
}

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
    eu02(id);
    if (ENTHDR.entity_type != TYPE_LINE) continue;
    const std::vector<float> r = reals_of(id);
    out.emplace_back(r.begin() + 2, r.begin() + 8);
  }
  return out;
}
