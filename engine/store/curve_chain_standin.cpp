// Stand-in until the curve chains of the entity store are built: the chain
// grows from the end of the picked curve nearer the cursor, one matching
// curve at a time (newest first), and stops when no curve continues it, when
// it comes back to the far end of the first curve, or when the list is full.
#include "engine/store/curve_chain.h"

#include <algorithm>
#include <cmath>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/block_attmod.h"
#include "engine/display/screen_layer.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"

namespace {

bool same_point(const float* a, const float* b, float tolerance) {
  return std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance &&
         std::fabs(a[2] - b[2]) <= tolerance;
}

bool chain_curve(std::int32_t type) { return type >= TYPE_LINE && type <= TYPE_3D_STRING && type != TYPE_NO_GEOMETRY; }

}  // namespace

void eu18(std::int32_t* list, std::int32_t& count) {
  const std::int32_t capacity = count;
  count = capacity >= 1 ? 1 : 0;
  if (count == 0 || !is_live_entity(list[0])) return;
  const float tolerance = CMDSTA.chord_tolerance * std::min(VIEWST.zoom_ratio, 1.0f);
  float ends[6];
  gm05c(list[0], ends);
  float cursor[3];
  map06(CMDSTA.cursor_pixel, cursor);
  const auto d2 = [&](const float* p) { return (p[0] - cursor[0]) * (p[0] - cursor[0]) + (p[1] - cursor[1]) * (p[1] - cursor[1]); };
  const bool start_nearer = d2(ends) <= d2(ends + 3);
  float free_end[3], stop[3];
  std::copy_n(start_nearer ? ends : ends + 3, 3, free_end);
  std::copy_n(start_nearer ? ends + 3 : ends, 3, stop);

  const std::int32_t kept_walk_all = DSPSTA.walk_all;
  const std::int32_t kept_mode = ICNTL.select_mode;
  DSPSTA.walk_all = 0;
  ICNTL.select_mode = 1;
  std::int32_t last = list[0];
  while (count < capacity) {
    std::int32_t found = 0;
    std::int32_t e = 0;
    for (eu01(e); e >= 1; eu01(e)) {
      eu02(e);
      if (e == last || ENTHDR.selected != 0 || !chain_curve(ENTHDR.entity_type)) continue;
      if (!passes_scan_filters(e, ScanKind::MATCHING)) continue;
      float c[6];
      gm05c(e, c);
      if (same_point(c, free_end, tolerance)) {
        std::copy_n(c + 3, 3, free_end);
      } else if (same_point(c + 3, free_end, tolerance)) {
        std::copy_n(c, 3, free_end);
      } else {
        continue;
      }
      found = e;
      break;
    }
    if (found == 0) break;
    list[count++] = found;
    if (ATTMOD.highlight_mode == 1) gru12a(found, 1);
    eg07(found, 1);
    if (ATTMOD.highlight_mode != 1) show_selection_look(found);
    last = found;
    if (same_point(free_end, stop, tolerance)) break;
  }
  DSPSTA.walk_all = kept_walk_all;
  ICNTL.select_mode = kept_mode;
}
