// What the surface commands and engines share.
#include "engine/surfaces/surface_work.h"

#include <algorithm>

#include "engine/construct/construction_pattern.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

std::int32_t store_construction_entity(std::int32_t type, std::span<const float> reals, bool model) {
  std::int32_t id = 0, status = 0;
  eu11(type, 1, 0, nullptr, static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
  eu02(id);
  ENTHDR.flag_22 = 1;
  if (model) ENTHDR.view = VIEWST.model_view;
  eu03(id);
  return id;
}

PickAnswer pick_answer() {
  if (pick_counts()) return PickAnswer::TAKEN;
  return CMDSTA.key_status == 0 && CMDSTA.pick_pending == 0 ? PickAnswer::BACK : PickAnswer::ENDED;
}

void cursor_into_words(std::int32_t first) {
  float p[3];
  map06(CMDSTA.cursor_pixel, p);
  std::copy_n(p, 3, &hand_over_word(first));
}

void set_surface_pick_types() {
  set_pick_types({TYPE_PLANE});
  for (std::int32_t t = TYPE_PLANE + 1; t <= TYPE_COMPOSITE_SURFACE; ++t) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
}

void pick_one_surface(std::int32_t step, std::string_view prompt, PromptArea area) {
  Prompt36 p(prompt);
  ig01(area, p);
  set_surface_pick_types();
  CMDSTA.pick_mode = 1;
  start_construction_pick(step, 0);
}
