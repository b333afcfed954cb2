// The entity walk of the interchange writers (IGES and DXF): every live
// entity forwards, with the window's break key looked at as it goes; and the
// readers' undo of what a stopped import made.
#pragma once

#include <cstdint>
#include <functional>

// Walks the live entities from the first (eu01a), looking at the break key
// (Ctrl+X) every 64 entities; `visit` gets each id and returns false to
// stop. True when a break request stopped the walk (the request is then
// cleared). Reads and writes ICNTL.abort_request.
bool walk_entities_until_break(const std::function<bool(std::int32_t)>& visit);

// Deletes every live entity of sequence number `first_seq` or later (fast
// deletion, the mode put back after), so that an import that stops leaves
// the drawing as it was. Reads ENTHDR; keeps ATTMOD.fast_delete.
void delete_entities_made_since(std::int32_t first_seq);
