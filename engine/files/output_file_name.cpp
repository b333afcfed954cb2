// The output commands' rule for keyed file names, the reading of a keyed
// name answer, and the file readers' keyed question.
#include "engine/files/output_file_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/file_kind_listings.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"

// One-extension form: the ending looked for is also the ending appended, so "part" with ".pos"
// gives "part.pos".
std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension) {
  return output_file_name(typed, extension, extension);
}

std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension, std::string_view kept) {
  // The limit applies to the name as typed, before anything is appended: 96 characters with ".pos"
  // still pass and return 100.
  if (typed.size() > OUTPUT_NAME_MOST) return std::nullopt;
  std::string name(typed);
  auto count = static_cast<std::int32_t>(name.size());
  replace_control_chars(name, count);
  std::string upper(kept);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // Only the spelling given in `kept` or its full upper case counts, so "a.POS" stays but "a.Pos"
  // becomes "a.Pos.pos". A bare ".pos" has just 4 characters and becomes ".pos.pos".
  const bool has_it = name.size() > 4 && (name.ends_with(kept) || name.ends_with(upper));
  if (!has_it) name += extension;
  return name;
}

bool overwrite_allowed(const std::string& name, bool chooser_confirmed) {
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return true;
  return existing_file_may_be_overwritten(chooser_confirmed);
}

bool existing_file_may_be_overwritten(bool chooser_confirmed) {
  // Tested before `chooser_confirmed`, so a confirmation given in a chooser cannot override the
  // refusal.
  if (ICNTL.output_overwrite == 2) {
    const Prompt36 chain[1] = {Prompt36("File Exists, Overwrite Not Allowed")};
    show_message_wait_key(chain);
    return false;
  }
  if (ICNTL.output_overwrite != 0 || chooser_confirmed) return true;
  Prompt36 question("File Exists, Overwrite?");
  ig04(question);
  // Only an explicit yes allows the write; backing out, an ending key or another reply refuses it.
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

KeyedNameAnswer keyed_name_answer(std::int32_t key_status, std::int32_t reply, std::span<const char> buffer,
                                  std::int32_t most) {
  if (key_status == 0) return {};
  const auto room = static_cast<std::int32_t>(std::min<std::size_t>(buffer.size(), std::size_t{1} << 30));
  // The inner clamp keeps the upper bound from falling below 0, which std::clamp requires. With
  // `most` 256, a 28-character buffer and reply 40, 28 characters are taken.
  const auto typed = static_cast<std::size_t>(std::clamp(reply, 0, std::clamp(most, 0, room)));
  if (typed > 0) return {NameKeyed::TYPED, std::string_view(buffer.data(), typed)};
  // With nothing typed the sign decides: a positive status asks for the listing, a negative one is
  // Enter alone.
  return {key_status > 0 ? NameKeyed::LISTING : NameKeyed::EMPTY, {}};
}

KeyedNameAnswer take_keyed_name(std::span<const char> buffer, std::int32_t most, std::int32_t picked_step,
                                std::int32_t kind) {
  const KeyedNameAnswer a = keyed_name_answer(CMDSTA.key_status, CMDSTA.reply, buffer, most);
  if (a.kind == NameKeyed::LISTING) list_files_for_pick(picked_step, kind);
  return a;
}

std::string ask_keyed_file_name(std::int32_t list_kind, std::int32_t listing) {
  constexpr std::int32_t NAME_FIELD = 256;
  for (;;) {
    std::array<char, NAME_FIELD> buffer;
    buffer.fill(' ');
    Prompt36 question("Key In File Name");
    // The sign flips only if the word holds this question's own kind, so another kind's value
    // passes through untouched.
    if (SYSMOD.list_kind == -list_kind) SYSMOD.list_kind = list_kind;
    ig05a(question, NAME_FIELD, buffer);
    if (SYSMOD.list_kind == list_kind) SYSMOD.list_kind = -list_kind;
    const KeyedNameAnswer a = keyed_name_answer(CMDSTA.key_status, CMDSTA.reply, buffer, NAME_FIELD);
    if (a.kind == NameKeyed::LISTING) {
      // A name picked in the listing comes back at the caller's own step.
      std::int32_t kind = listing;
      list_files_of_kind(kind);
      continue;
    }
    // Copied because `a.typed` points into `buffer`, which ends with this pass of the loop.
    return std::string(a.typed);
  }
}

std::string picked_file_name(std::int32_t list_kind) {
  // A pick resumes at the caller's step instead of returning through ask_keyed_file_name, so the
  // sign is put back here.
  if (SYSMOD.list_kind == list_kind) SYSMOD.list_kind = -list_kind;
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  return std::string(CONWRK.name_field, n);
}
