// The entity-type and line-font chooser that the by-type commands ask.
#pragma once

// Sets the pick filter (CMDSTA.type_mask, CMDSTA.class_mask) from a menu of
// entity kinds with a line-font sub-question; CMDSTA.key_status 0 afterwards
// means the back key. The chooser's state word is set to 1 by the caller.
void choose_line_font();
