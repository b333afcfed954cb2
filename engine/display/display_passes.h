// The display passes that draw new and changed entities (links 82, 83, 115,
// 116, 117, 119 and 147) and then go back to the command that made them.
#pragma once

// Entry of every display-pass link: draws what the command made (the entity
// ENTHDR.adcom_last_entity, or the first n ids of the display list after eg08 with
// -n) and transfers to CMDSTA.return_link, where the command goes on at its
// step.
void run_display_pass();
