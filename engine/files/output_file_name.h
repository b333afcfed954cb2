// The file-name rule that the output commands apply to a name keyed at the
// prompt, how a keyed name question was answered, and the keyed question of
// the file readers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The most characters a keyed output file name may have.
inline constexpr std::size_t OUTPUT_NAME_MOST = 96;

// The file name for `typed` with `extension` (".pos"): nothing when the name
// is longer than 96 characters; control characters become '_'; the
// extension is appended unless the name is longer than 4 characters and
// already ends in it, in lower or in upper case. Touches no shared words.
std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension);
// The same, but the name is kept as typed when it ends in `kept` (".ilf")
// rather than in the extension appended (".doc").
std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension, std::string_view kept);

// Whether the file `name` may be written under ICNTL.output_overwrite when
// it exists: 0 asks "File Exists, Overwrite?" (unless a chooser already
// confirmed it), 1 overwrites, 2 shows "File Exists, Overwrite Not Allowed"
// and refuses, whichever road gave the name. True when there is no such
// file. Reads CMDSTA.key_status, CMDSTA.reply.
bool overwrite_allowed(const std::string& name, bool chooser_confirmed);
// The same for a file known to exist.
bool existing_file_may_be_overwritten(bool chooser_confirmed = false);

// How a keyed file name question was answered: the back key; an empty
// answer ended with an ending key (the question's listing is wanted); Enter
// alone (a question with a default name takes it); or typed characters.
enum class NameKeyed { BACK, LISTING, EMPTY, TYPED };
struct KeyedNameAnswer {
  NameKeyed kind = NameKeyed::BACK;
  std::string_view typed;  // the characters typed (TYPED), within `buffer`
};
// The answer of key status `key_status` and reply `reply` (the characters
// typed) to a name question asked into `buffer` with at most `most`
// characters. Touches no shared words.
KeyedNameAnswer keyed_name_answer(std::int32_t key_status, std::int32_t reply, std::span<const char> buffer,
                                  std::int32_t most);
// The same for the question just asked (CMDSTA.key_status, CMDSTA.reply);
// a LISTING answer has shown the listing of `kind` by list_files_for_pick,
// so that a name picked in it comes back at step `picked_step`.
KeyedNameAnswer take_keyed_name(std::span<const char> buffer, std::int32_t most, std::int32_t picked_step,
                                std::int32_t kind);

// Asks "Key In File Name" (256 characters) for a file of the listing kind
// `listing`. While it is asked, SYSMOD.list_kind `list_kind` lets a name
// picked in that listing answer it (-`list_kind` again afterwards); an empty
// answer ended with an ending key shows the listing and asks again. The
// characters typed; empty when the question was backed out of or answered
// empty, CMDSTA.key_status telling which.
std::string ask_keyed_file_name(std::int32_t list_kind, std::int32_t listing);
// The name picked in a file listing (CONWRK.name_field, CMDSTA.reply
// characters); SYSMOD.list_kind back to -`list_kind`.
std::string picked_file_name(std::int32_t list_kind);
