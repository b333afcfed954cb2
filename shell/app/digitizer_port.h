// The serial port of the digitizer tablet: declared with the engine's view
// of it, held here on QSerialPort.
#pragma once

#include "engine/window/digitizer_port.h"
