// The display options of the system modals: screen modes, colours and
// colour names, and the layout of the modal banner.
#pragma once

// The "Display Options" menu of System Modals item 1.
void run_display_options();
// Lays the graphics area and the prompt rows out again after the modal
// banner was switched on or off (SYSMOD.status_line).
void lay_out_modal_banner();
