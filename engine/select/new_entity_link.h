// What follows a new or changed entity: it is drawn by the display pass of
// its type, which then re-enters the running command at its step.
//
// eg08  draw a new entity and go on with the command
#pragma once

#include <cstdint>

// eg08, new entity: makes the entity the last one, draws it (in the erase
// colour while SYSMOD.highlight_mode is 1) and transfers to the link that
// follows it; the command is entered again through CMDSTA.link. Reads
// CMDSTA.link and SYSMOD.highlight_mode. Writes ENTHDR.adcom_last_entity. The
// stand-in draws nothing.
[[noreturn]] void eg08(std::int32_t& id);
// eg08 for an id that is not a variable.
inline void eg08(std::int32_t&& id) { eg08(id); }
