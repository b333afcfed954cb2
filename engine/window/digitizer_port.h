// The serial port of the digitizer tablet, as the engine reaches it (the
// window layer holds the port). No Qt here.
#pragma once

#include <cstdint>
#include <string>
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
// Whether a port is open.
bool digitizer_port_open();
// Sends the bytes to the open port; false without a port or when they
// cannot all be written.
bool write_digitizer_port(std::string_view bytes);
// Up to `want` bytes of the tablet's answer, waiting at most `limit_ms`
// milliseconds for them: a tablet that does not answer cannot hold the
// program. Empty without a port.
std::string read_digitizer_port(std::int32_t want, std::int32_t limit_ms);
// Closes the port (a new port choice, the program's end).
void close_digitizer_port();
