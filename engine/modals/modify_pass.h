// The modify pass that applies changed entity characteristics to existing
// entities.
#pragma once

#include <cstdint>

// The characteristics a modify pass changes (bits of its flags word).
enum ModifyFlag : std::int32_t {
  MODIFY_LINE_FONT = 1,
  MODIFY_LEVEL = 2,
  MODIFY_PEN = 4,
  MODIFY_COLOUR = 8,
  MODIFY_WEIGHT = 16,
  MODIFY_AREA_FILL = 32,
  MODIFY_GEOMETRY_VIEWS = 64,
  MODIFY_DRAFTING_VIEWS = 128,
  MODIFY_LAYOUT_MODE = 256,
};

// Starts the modify pass for the characteristics in `flags`; the pass picks
// the entities and returns to the entity characteristics menu.
void start_modify_pass(std::int32_t flags);
// Level Name Management of the entity characteristics menu.
void run_level_name_management();
