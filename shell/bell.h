// The window layer's bell.
#pragma once

// Sounds the default beep.
void bell();
