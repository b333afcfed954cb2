// Highlighting of the selection.
#pragma once

// Refreshes the highlight of the selected entities.
void eg01a();
