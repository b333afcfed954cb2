// The display passes' entity-id list.
#include "engine/select/display_id_list.h"

std::int32_t display_id_list[DISPLAY_ID_LIST_SIZE];
