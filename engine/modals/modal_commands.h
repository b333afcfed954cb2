// The modal commands that the input wait starts in the middle of another
// command (Ctrl-O and Ctrl-J).
#pragma once

// The System Modals command; returns to the input wait when
// ICNTL.modal_from_wait is 1.
void set_system_modals();
// The drafting modals; may change CMDSTA.drafting_modal_word.
void set_drafting_modals();
