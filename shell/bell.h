// The default system beep.
#pragma once

void bell();
