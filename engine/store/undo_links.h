// Undo and redo links (stand-ins until the edit journal is built).
#pragma once

void undo_link_entry();
void redo_link_entry();
