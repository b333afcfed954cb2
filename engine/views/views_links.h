// Entry routine of the display-control link, which the link table wires.
#pragma once

void enter_display_control();
