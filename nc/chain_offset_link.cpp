// Link 53: the stored containment chain offset by the tool radius towards the
// indicated side, for the containment definition.
#include "nc/chain_offset_link.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/construct/block_conwrk.h"
#include "engine/geom/offset_chain.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"

namespace {

// Two units in the last place of the larger coordinate: each stored
// coordinate lies within half a unit of its decimal value.
double coordinate_slack(const float a[2], const float b[2]) {
  float largest = 0.0f;
  for (float v : {a[0], a[1], b[0], b[1]}) largest = std::max(largest, std::fabs(v));
  const float ulp = std::nextafter(largest, std::numeric_limits<float>::infinity()) - largest;
  return 2.0 * ulp;
}

double distance2(const float a[2], const float b[2]) {
  const double dx = double{a[0]} - b[0], dy = double{a[1]} - b[1];
  return dx * dx + dy * dy;
}

}  // namespace

bool points_within(const float a[2], const float b[2], float distance) {
  // The decimal distance itself is rarely a float: 0.001 is stored a little above.
  const double allowed = double{distance} * (1.0 + 1e-6) + coordinate_slack(a, b);
  return distance2(a, b) <= allowed * allowed;
}

std::int32_t side_towards(std::span<const float> chain, const float indicated[2], bool tie_to_right) {
  if (chain.size() < 4) return 0;
  const float seg[4] = {chain[0], chain[1], chain[2], chain[3]};
  float left[4], right[4];
  gm06(seg, 0, 0.5f, left);
  gm06(seg, 1, 0.5f, right);
  const float to_right = distance2(indicated, right), to_left = distance2(indicated, left);
  return to_right < to_left || (tie_to_right && to_right == to_left) ? 1 : 0;
}

std::vector<float> drop_coincident_points(std::span<const float> chain) {
  std::vector<float> kept;
  kept.reserve(chain.size());
  for (std::size_t i = 0; i + 1 < chain.size(); i += 2) {
    if (!kept.empty() && points_within(&kept[kept.size() - 2], &chain[i], 0.001f)) continue;
    kept.push_back(chain[i]);
    kept.push_back(chain[i + 1]);
  }
  return kept;
}

namespace {

// A chain longer than the link's buffer is refused whole: cut short, it would
// offset a boundary that is not the one picked.
void refuse_chain(std::string_view why) {
  const Prompt36 lines[2] = {Prompt36(why), Prompt36("Chain Not Offset")};
  show_message_wait_key(lines);
}

// The last indicated screen position in the NC view's coordinates.
void indicated_in_nc_view(float out[2]) {
  float model[3], in_view[3], m[12];
  map04(CMDSTA.cursor_pixel, model);
  view_transform(NCSTATE.nc_view, m);
  gm15(model, m, in_view);
  out[0] = in_view[0];
  out[1] = in_view[1];
}

void offset_chain_in_area() {
  std::int32_t& count = CONWRK.int_params[CHAIN_POINT_COUNT_PARAM];
  const std::int64_t words = 2 * std::int64_t{count};
  if (count < 0 || words > CHAIN_OFFSET_MAX_WORDS) return refuse_chain("Chain Too Long For Offset/");
  std::vector<float> chain = read_nc_area(NC_CHAIN_AREA, words);
  if (static_cast<std::int64_t>(chain.size()) < words) return refuse_chain("Chain Longer Than Its Area/");
  if (count < 2) return;

  float indicated[2];
  indicated_in_nc_view(indicated);
  NCSTATE.side = side_towards(chain, indicated);
  NCSTATE.closed = points_within(&chain[chain.size() - 2], &chain[0], 0.001f) ? 1 : 2;
  NCSTATE.offset = NCSTATE.tool_radius;
  offset_point_chain(chain);
  const std::vector<float> kept = drop_coincident_points(chain);
  if (kept.size() > static_cast<std::size_t>(CHAIN_OFFSET_MAX_WORDS)) return refuse_chain("Offset Chain Too Long/");
  const NcArea into = CMDSTA.drafting_kind == 1 ? NC_PAGE_AREA : NC_CHAIN_AREA;
  if (!write_nc_area(into, kept)) return refuse_chain("Offset Chain Does Not Fit/");
  count = static_cast<std::int32_t>(kept.size() / 2);
}

}  // namespace

void offset_stored_chain() {
  // The offset's clean-up is moderate here; the caller's closed word and
  // level come back afterwards.
  const std::int32_t closed = NCSTATE.closed;
  const std::int32_t analysis = NCSTATE.analysis;
  NCSTATE.analysis = 2;
  offset_chain_in_area();
  NCSTATE.closed = closed;
  NCSTATE.analysis = analysis;
}
