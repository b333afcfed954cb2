// The digitizer tablet as a source of the input reader.
#pragma once

// Polls the tablet in place of a window event that the reader has no use
// for: true when a tablet event was put into EVTREC for translation, false
// when the reader should read again.
bool poll_tablet();
