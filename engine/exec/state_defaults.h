// The engine's start state and the opening of the entity database.
#pragma once

#include <cstdint>

// Brings the shared words to their start values, reads the work file's
// header block into `header` (128 words), derives the areas of the work file
// from it, clears the current entity and the construction areas and makes
// a page of every kind current. The store is then empty.
void open_entity_database(std::int32_t header[128]);
