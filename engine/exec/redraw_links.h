// Entries of the links that end a redraw (84) and ask whether to rescale
// after a new entity was clipped (9).
#pragma once

// The end of a redraw: clears the redraw words and goes back to
// CMDSTA.return_link. Does not return.
void end_of_redraw_entry();
// The rescale step, entered with CMDSTA.drafting_code 31 after the
// incremental display passes clipped a new entity.
void rescale_step_entry();
