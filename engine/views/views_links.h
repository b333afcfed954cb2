// Display-control link (stand-in until the views commands are built).
#pragma once

void enter_display_control();
