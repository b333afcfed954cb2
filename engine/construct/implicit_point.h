// Storing the point that the "Implicit Point" command built (link 57).
#pragma once

// Stores the point of the work areas: a regular point when
// ATTMOD.implicit_point_mode is 1, else a temporary one in the first free of
// the three implicit-point slots (checked 2, 1, 0; made with the journal
// suspended and its ENTHDR.flag_22 set), or, with all three taken, by
// moving the point of the slot whose turn it is. Ends with eg08.
// Reads ATTMOD.implicit_point_mode, the CONWRK header, CONREAL. Writes
// implicit_point_slots, ENTHDR, MACSTA.journal_suspend (restored).
[[noreturn]] void store_position_point();
