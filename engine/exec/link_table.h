// The link table: what runs for each link number from -4 to 224.
#pragma once

#include <cstdint>
#include <span>

#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"

// Indexed by link number + 4. Null entries run link 2's entry.
extern LinkEntry link_table[LINK_TABLE_SIZE];

// The rows of the table, in link order; the row of link n, or nullptr.
std::span<const LinkRow> link_rows();
const LinkRow* link_row(std::int32_t n);

// Whether link n belongs to the engine's own command entries.
bool is_engine_command_link(std::int32_t n);
