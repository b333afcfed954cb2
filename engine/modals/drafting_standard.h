// The drafting standards (ANSI, ISO, BSI, DIN, JIS): each keeps its own
// five drafting modals, put away when another standard is chosen and
// brought back when it is chosen again.
#pragma once

#include <array>
#include <cstdint>

// The five modals that travel with a standard: arrow type, dimension text
// orientation and position, label option and label text position.
using StandardModals = std::array<std::int32_t, 5>;
// One row per standard, kept while the program runs.
using StandardModalTable = std::array<StandardModals, 5>;
// The rows a run starts with: ISO has wedges, parallel text and labels
// above their stems; the others all zero.
StandardModalTable initial_standard_modal_table();
extern StandardModalTable standard_modal_table;

// Switching from standard `from` to `to` with the current modals `current`:
// the current modals are kept in row `from` and row `to` becomes current.
// Touches no shared words.
StandardModals switch_standard(StandardModalTable& table, std::int32_t from, std::int32_t to,
                               const StandardModals& current);
