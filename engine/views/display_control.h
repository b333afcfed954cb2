// The display-control command (link 81, the shading module): the drawing's
// surfaces handed to the shaded-image renderer, its menus of display modes,
// lights, view changes and files; and the decisions the menus take, which
// touch no shared words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Runs the module's step machine (CMDSTA.step 1 to 29; any other is 1);
// returns with CMDSTA.step 1 when the module ends. Reads and writes
// CMDSTA.step, CMDSTA.output_target, SYSMOD.device, DSPCTL, ICNTL.help_context.
void run_display_control_menu();

// The name with its ending: kept when the name is longer than 4 characters
// and ends in `lower` or `upper`, else `lower` appended.
std::string with_shade_extension(std::string_view name, std::string_view lower, std::string_view upper);
// Item 10 of the pan/zoom/rotate menu for a rotation direction.
std::string_view rotation_item_label(std::int32_t direction);
// A light's state text in the light menus ("On, Ambient", ..., "Undefined").
std::string_view light_state_text(std::int32_t state, std::int32_t kind);
// The zoom factor of Zoom Out for the pan and zoom fraction f: 1 / (f + 1) - 1.
float zoom_out_factor(float fraction);
// The reflection mode the three coefficients give: 0 all zero, 1 ambient
// only, 2 no specular, 3 with specular.
std::int32_t reflection_mode_of(float ambient, float diffuse, float specular);
