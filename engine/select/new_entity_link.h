// What follows a new or changed entity: it is drawn by the display pass of
// its type, which then re-enters the running command at its step.
#pragma once

#include <cstdint>

// Makes the entity the last one (ENTHDR.adcom_last_entity), draws it (in the erase
// colour while SYSMOD.highlight_mode is 1) and transfers to the link that
// follows it; the command is entered again through CMDSTA.link.
[[noreturn]] void eg08(std::int32_t& id);
inline void eg08(std::int32_t&& id) { eg08(id); }
