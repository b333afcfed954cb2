// Stand-in until drawing one entity is built: gru12a only notes how the
// entity would be shown, so that the screen read-back can tell.
#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"

void gru12a(std::int32_t id, std::int32_t mode) { note_entity_drawn(id, mode); }
