// The digitizer's serial port on QSerialPort: opening it with the tablet's line settings.
#include "shell/app/digitizer_port.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <memory>
#include <string>

#include "engine/window/layer_messages.h"

namespace {

// Keeps one serial port for the whole program and moves raw bytes to and from the tablet through
// it. Opening fills the shared pointer, a configure call sets the line, and transfers then block
// the caller up to a time limit. Transfers check only that the port is open, so configuring it
// first is up to the caller.
constexpr std::size_t PORT_NAME_MAX = 99;
constexpr int WRITE_LIMIT_MS = 500;

std::unique_ptr<QSerialPort> digitizer_port;

bool configure(QSerialPort::DataBits data_bits, QSerialPort::Parity parity) {
  QSerialPort* port = digitizer_port.get();
  // The chain stops at the first setting refused; a missing or closed port ends in the same
  // message.
  bool applied = port && port->isOpen() && port->setBaudRate(QSerialPort::Baud9600) && port->setDataBits(data_bits) &&
                 port->setParity(parity) && port->setStopBits(QSerialPort::OneStop) &&
                 port->setFlowControl(QSerialPort::SoftwareControl);
  if (!applied) {
    // The drawing stays: the tablet is only unusable until set up again.
    show_layer_box(LayerBox::TaskModal, "Unable to set digitizer port", "CAD Vek");
    return false;
  }
  // Modem lines are asked for; ports without them still work.
  port->setDataTerminalReady(true);
  port->setRequestToSend(true);
  // Drops an error the two unchecked calls above may have left.
  port->clearError();
  return true;
}

}  // namespace

void open_digitizer_port(std::string_view name, std::int32_t, std::int32_t& status) {
  status = -1;
  std::size_t end = name.find_last_not_of(' ');
  // "COM3  " gives end 3 and so "COM3"; a name of spaces only becomes empty and is refused with
  // status -1.
  name = end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
  if (name.empty() || name.size() > PORT_NAME_MAX) return;
  auto port = std::make_unique<QSerialPort>();
  port->setPortName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  if (!port->open(QIODevice::ReadWrite)) return;
  // Replaced only once the new port is open, so a failed open leaves the earlier port in place.
  digitizer_port = std::move(port);
  status = 0;
}

bool configure_digitizer_8n1() { return configure(QSerialPort::Data8, QSerialPort::NoParity); }

bool digitizer_port_open() { return digitizer_port && digitizer_port->isOpen(); }

bool write_digitizer_port(std::string_view bytes) {
  if (!digitizer_port_open()) return false;
  const qint64 written = digitizer_port->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size())) return false;
  // The tablet's commands are short: they are on the line before the answer
  // is waited for.
  return digitizer_port->waitForBytesWritten(WRITE_LIMIT_MS) || digitizer_port->bytesToWrite() == 0;
}

std::string read_digitizer_port(std::int32_t want, std::int32_t limit_ms) {
  std::string reply;
  if (!digitizer_port_open() || want <= 0) return reply;
  QElapsedTimer clock;
  clock.start();
  // The limit covers the whole reply: with want 5 and limit 200, 3 bytes at 50 ms leave 2 to read
  // within 150 ms. On timeout the shorter reply is returned.
  while (static_cast<std::int32_t>(reply.size()) < want) {
    const QByteArray got = digitizer_port->read(want - static_cast<qint64>(reply.size()));
    reply.append(got.constData(), static_cast<std::size_t>(got.size()));
    if (static_cast<std::int32_t>(reply.size()) >= want) break;
    const qint64 left = limit_ms - clock.elapsed();
    if (left <= 0 || !digitizer_port->waitForReadyRead(static_cast<int>(left))) break;
  }
  return reply;
}
bool configure_digitizer_7n1() { return configure(QSerialPort::Data7, QSerialPort::NoParity); }
bool configure_digitizer_8o1() { return configure(QSerialPort::Data8, QSerialPort::OddParity); }

void close_digitizer_port() { digitizer_port.reset(); }
