// The "Edit Text" dialog of the drafting text editor: a drafting entity's
// whole text edited as one multi-line field. Plain C++ types only.
#pragma once

#include <cstdint>
#include <string>

// run_edit_text_dialog: shows `text` (lines separated by character 127) and
// on OK leaves the edited text there (each line break one separator, at most
// 1,999 characters) and returns its count; Cancel, or no windowed
// application, returns -1 and leaves the text as it was.
std::int32_t run_edit_text_dialog(std::string& text);
