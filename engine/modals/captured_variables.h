// Captured variables: the named values number key-ins keep ("!NAME"),
// listed on forms of ten or cleared (link 23).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The most fields one listing form shows.
inline constexpr std::int32_t CAPTURED_PER_FORM = 10;

// The sizes of the listing forms for n variables: tens, then the rest.
// Touches no shared words.
std::vector<std::int32_t> captured_form_sizes(std::int32_t n);

// A listing form's descriptor: one real field per name word, labelled with
// the name (its characters first, then blanks), showing its value.
// Touches no shared words.
std::vector<std::int32_t> captured_variables_form(std::span<const std::int32_t> names);

// The "Captured Variables" menu of link 23: List Captured Variables shows
// them on forms of ten (values changed there are not kept); Reinitialize
// Variable Array asks "Clear Variable List?" and empties the list. One pass;
// the command then goes back to the operations menu. Reads and writes
// VARTAB; writes SYSMOD.drawing_modified, ICNTL.help_context and what the
// menus and forms write.
void run_captured_variables_menu();
