// Undo (link 111) and redo (link 196): replay the edit journal one step at a
// time. Drawing and rebuilding entities may leave the command and enter it
// again; ICNTL.undo_step and ICNTL.redo_step say where it goes on (1
// between commands). When the step is done the link that was running when
// the command was first entered runs again.
#pragma once

void undo_link_entry();
void redo_link_entry();

// Ends a replay that a database error interrupted: journalling goes on as
// usual, the next undo or redo starts afresh and the next sequence number is
// the one it was before the replay took a recorded one.
void abandon_journal_replay();
