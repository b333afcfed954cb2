// Deleting entities.
#pragma once

#include <cstdint>

// Deletes the entity; nothing for an id below 1.
void eu15(std::int32_t id);
