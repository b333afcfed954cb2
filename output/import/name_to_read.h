// The name of the file a read command takes: from the dialog, the file
// chooser or the keys, as the window is set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// In dialog mode the path the dialog chose (`chosen` fills a buffer of
// `most` characters and gives its length; none when it gives none); with
// file choosers on, the one `choose` picks (none when cancelled or empty);
// otherwise what `typed` asks. Nothing means the command leaves. Reads
// ICNTL.dialog_mode and ICNTL.file_choosers.
std::optional<std::string> name_to_read(std::size_t most, std::int32_t (*chosen)(std::span<char>),
                                        bool (*choose)(std::string&),
                                        const std::function<std::optional<std::string>()>& typed);

// The plot-file read commands' step word (CMDSTA.drafting_kind; the Output
// menu's hand-over starts it at 1) and the steps they share in it.
std::int32_t& read_step_word();
inline constexpr std::int32_t READ_STEP_ASK = 2;  // the name is asked
inline constexpr std::int32_t READ_STEP_PICKED = 4;  // a name picked in the file listing comes back
inline constexpr std::int32_t READ_STEP_LEAVE = 5;  // the read is over: the next entry leaves
// Leaves a read command: its step word and CMDSTA.step back at 1.
void leave_read_command();

// The typed-name question of a read command.
struct TypedNameQuestion {
  std::string_view title;  // the message line while the name is asked
  std::string_view prompt;  // "Key In Plot File Name"
  std::int32_t list_kind;  // SYSMOD.list_kind while the name is keyed
  std::int32_t listing;  // list_files_of_kind's kind for an empty answer
  std::int32_t& step;  // the command's step word
  std::int32_t ask_step, picked_step;  // its steps while asking and when a listing is shown
  bool picked_step_kept = false;  // the step stays the picked one while asked again after a listing
};

// Asks `q` until a typed name passes `checked` (which tells why one does
// not); an empty answer lists the files of the kind and asks again, and a
// command that comes back at the picked step takes the name picked there
// (CMDSTA.reply characters of CONWRK.name_field) when it passes. Nothing
// after the previous-prompt key, an empty ending answer, or a failed name
// on an ending key. The step word is the asking step after a failed name.
std::optional<std::string> ask_typed_name(const TypedNameQuestion& q,
                                          const std::function<std::optional<std::string>(std::string_view)>& checked);
