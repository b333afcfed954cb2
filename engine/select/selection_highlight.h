// Highlighting of the selection.
//
// eg01a  refresh the highlight of the selection
#pragma once

// eg01a, refresh highlight: the highlight of the selected entities drawn again.
// Touches no shared words while it is a stand-in that draws nothing.
void eg01a();
