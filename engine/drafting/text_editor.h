// The drafting text editor (link 97, items 5 and 7): the text of a stored
// drafting entity changed line by line or string by string, or whole in the
// "Edit Text" dialog. The decisions are here as helpers that touch no
// shared words; the command is run_drafting_text_editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most characters a type's text holds (0 for a type without one).
std::int32_t most_text_characters(std::int32_t type);
// The integer word of a type's text count; -1 for a type without text.
std::int32_t text_count_word(std::int32_t type, std::int32_t real_count);

// The lines of a text (character 127 separates them; an empty text has
// none) and the text of lines.
std::vector<std::string> text_lines(std::string_view text);
std::string joined_lines(const std::vector<std::string>& lines);

// A "From Line", "To Line" answer for `lines` lines: lowered to the last
// line and put in order; `asked_again` when either changed (the form is
// then shown again with these values).
struct LineRange {
  std::int32_t from = 1, to = 1;
  bool asked_again = false;
};
LineRange delete_range(std::int32_t from, std::int32_t to, std::int32_t lines);

// The text without lines from..to (1-based, in order, within the text).
std::string without_lines(std::string_view text, std::int32_t from, std::int32_t to);
// The text with `added` lines after line `after` (0: before the first).
std::string with_lines_after(std::string_view text, std::int32_t after, const std::vector<std::string>& added);
// The text with line `line` replaced.
std::string with_line(std::string_view text, std::int32_t line, std::string_view replacement);
// The text with the first occurrence of `search` in line `line` replaced by
// `replacement` (`insert` keeps the searched text and puts the replacement
// right after it); none when the line does not hold it.
std::optional<std::string> with_string_in_line(std::string_view text, std::int32_t line, std::string_view search,
                                               std::string_view replacement, bool insert);
