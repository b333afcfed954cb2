// The link dispatcher: the only road from one command to the next.
//
// clink  transfer to a link
#pragma once

#include <cstdint>

#include "engine/exec/link_numbers.h"

// Thrown by a later clink() (and so by transfer_to_link) to unwind to the
// dispatcher loop of the first call. Nothing but that loop may catch it (a
// fault abandons the loop through abandon_link_dispatcher instead).
struct LinkTransfer {
  std::int32_t link;
};

using LinkEntry = void (*)();

// clink, transfer to a link: the first call runs the dispatcher loop and
// returns once a link from -4 to -1 is requested (or an entry returns),
// leaving that link number in n. Later calls never return. Sets the cursor
// shape to link_cursor_state at each entry. Once a stopping signal has come
// (SIGTERM, SIGHUP), the next transfer ends the run as the next wait for
// input would (link_ending_stopped_run), so that links that never wait (a
// redraw asked for again and again) cannot keep the run from ending.
void clink(std::int32_t& n);
// clink for a link number that is not a variable.
inline void clink(std::int32_t&& n) { clink(n); }
// clink for a named constant link number.
inline void clink(const std::int32_t& n) {
  std::int32_t link = n;
  clink(link);
}

// How a command leaves: transfers to link n and never comes back. Without a
// running dispatcher it runs one (as clink's first call) and then throws a
// LinkTransfer with the link that ended it; no loop is left to catch that, so
// it ends the program unless the caller catches it.
[[noreturn]] void transfer_to_link(std::int32_t n);

// The entry that runs for link n (numbers outside -4..224 and unassigned
// links give link 2's entry; -4..-1 give nullptr).
LinkEntry link_entry(std::int32_t n);

// Replaces the entry of one link (the recovery save and tests use it).
void set_link_entry(std::int32_t n, LinkEntry entry);

// Whether the dispatcher loop is running (a clink() call would transfer).
bool link_dispatcher_active();
// The link whose entry routine runs now: the one the dispatcher entered
// last (LINK_END before any).
std::int32_t running_link();
// Marks the loop as ended after a fault left it without unwinding, so that
// the clean-up's own transfers start a fresh loop instead of throwing to
// one that is gone.
void abandon_link_dispatcher();

// The cursor state every transfer passes to the cursor routine.
extern std::int32_t link_cursor_state;
