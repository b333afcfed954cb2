// The engine's plain routines that reach the main frame: shading mode,
// posted commands and the weight, colour and zoom-window pop-ups. Without a
// frame they do nothing.
#include "engine/window/frame_bridge.h"

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/palette.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"

void enter_shading_mode() {
  if (the_frame) the_frame->enter_shading_mode();
}

void leave_shading_mode() {
  if (the_frame) the_frame->leave_shading_mode();
}

bool post_frame_command(std::int32_t id) {
  if (!the_frame) return false;
  the_frame->post_command(id);
  return true;
}

void set_weight_menu(std::span<const float> weights) {
  if (!the_frame || ICNTL.dialog_mode != 1) return;
  the_frame->weight_menu()->set_decimal_weights(weights, CMDSTA.display_precision);
  if (CAttribBar* bar = the_frame->attribute_widget()) bar->reload_weights();
}

void set_colour_menu_names(std::string_view list) {
  if (!the_frame || ICNTL.dialog_mode != 1) return;
  the_frame->colour_menu()->set_names(star_ended_names(list, COLOUR_ITEMS));
  if (CAttribBar* bar = the_frame->attribute_widget()) bar->reload_colours();
}

void set_zoom_to_menu(std::span<const std::string> names) {
  if (the_frame) the_frame->views_menu()->set_named_windows(names);
}
