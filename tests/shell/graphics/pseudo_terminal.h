// A pseudo-terminal standing in for the tablet's serial line: the program
// opens the slave by name, the test reads and writes the master.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "engine/window/digitizer_port.h"

struct PseudoTerminal {
  int master = -1, slave = -1;
  std::string name;
  PseudoTerminal() {
    char path[256] = {};
    if (openpty(&master, &slave, path, nullptr, nullptr) == 0) name = path;
    if (master >= 0) fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    close_digitizer_port();
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  termios settings() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }
  // Everything the program sent so far.
  std::string sent() const {
    std::string out;
    char buffer[256];
    for (;;) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  // The tablet's answer, waiting on the line for the program.
  bool answer(std::string_view bytes) const {
    return ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
};
