// The digitizer tablet set-up the System Modals offer.
#pragma once

// configure_digitizer_tablet: asks the tablet's model, port and purpose and
// starts it.
void configure_digitizer_tablet();
