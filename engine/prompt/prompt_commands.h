// The macro-folder command of the input layer that the command entries call.
#pragma once

// "Key In Macro Directory" (link 195).
void set_macro_directory();
