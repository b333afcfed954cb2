// The serial port of the digitizer tablet. No Qt here.
#pragma once

#include <cstdint>
#include <string_view>

// Opens the named port for reading and writing, not shared, existing ports
// only; status 0, or -1 when it cannot be opened. The second argument is not
// read.
void open_digitizer_port(std::string_view name, std::int32_t unused, std::int32_t& status);
// Set up the open port: 9,600 baud, XON/XOFF both ways, DTR and RTS on, and
// 8 data bits no parity, 7 data bits no parity, or 8 data bits odd parity,
// one stop bit. Settings the port refuses are reported; the run goes on
// (false then).
bool configure_digitizer_8n1();
bool configure_digitizer_7n1();
bool configure_digitizer_8o1();
// The tablet is read by the engine's input routines: nothing to do here.
inline void read_digitizer_port() {}
// Closes the port (the program's end).
void close_digitizer_port();
