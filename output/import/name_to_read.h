// The name of the file a read command takes: from the dialog, the file
// chooser or the keys, as the window is set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// In dialog mode the path the dialog chose (`chosen` fills a buffer of
// `most` characters and gives its length; none when it gives none); with
// file choosers on, the one `choose` picks (none when cancelled or empty);
// otherwise what `typed` asks. Nothing means the command leaves. Reads
// ICNTL.dialog_mode and ICNTL.file_choosers.
std::optional<std::string> name_to_read(std::size_t most, std::int32_t (*chosen)(std::span<char>),
                                        bool (*choose)(std::string&),
                                        const std::function<std::optional<std::string>()>& typed);
