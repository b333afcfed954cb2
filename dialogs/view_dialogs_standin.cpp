// Stand-in until the view dialogs are built: every view dialog answers
// Cancel and the dynamic modals dialog keeps its values, so nothing changes.
#include "engine/window/view_dialogs.h"

std::int32_t run_z_clipping_dialog(float*, std::int32_t) { return 0; }

std::int32_t run_display_views_dialog(std::int32_t*) { return 0; }

void run_dynamic_modals_dialog(float&, float&, std::int32_t&, std::int32_t&) {}

std::int32_t run_aux_view_output_dialog(char*, std::int32_t) { return 0; }

std::int32_t run_zoom_window_dialog(const ZoomWindowTable&, char (&)[16]) { return 0; }

std::int32_t run_stretch_dialog() { return 0; }

std::int32_t run_drawing_layout_dialog(std::int32_t&, std::int32_t (&)[18], float (&)[53], std::int32_t) { return 0; }
