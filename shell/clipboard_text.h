// The texts of the clipboard command: a note's text as clipboard text, and
// pasted text cut into the lines that become notes. Touch no shared words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A note's characters with each line separator (127) as a carriage return
// and line feed, the note ended by one.
std::string note_clipboard_text(std::string_view note);

// The lines of pasted text: split at carriage returns and line feeds, empty
// lines left out, a line longer than `most` characters cut into pieces of
// at most `most`.
std::vector<std::string> pasted_note_lines(std::string_view text, std::size_t most);
