// The name of the file a read command takes: the window's or the typed one.
#include "output/import/name_to_read.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/file_kind_listings.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "output/page_output_steps.h"

std::int32_t& read_step_word() { return CMDSTA.drafting_kind; }

void leave_read_command() {
  read_step_word() = 1;
  CMDSTA.step = 1;
}

namespace {

constexpr std::int32_t NAME_MOST_TYPED = 100;  // more than a name may have, so that a long one is seen

}  // namespace

std::optional<std::string> name_to_read(std::size_t most, std::int32_t (*chosen)(std::span<char>),
                                        bool (*choose)(std::string&),
                                        const std::function<std::optional<std::string>()>& typed) {
  if (ICNTL.dialog_mode == 1) {
    std::vector<char> buffer(most);
    const std::int32_t length = chosen(buffer);
    if (length < 1) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  if (ICNTL.file_choosers != 0) {
    std::string path;
    if (!choose(path) || path.empty()) return std::nullopt;
    return path;
  }
  return typed();
}

std::optional<std::string> ask_typed_name(const TypedNameQuestion& q,
                                          const std::function<std::optional<std::string>(std::string_view)>& checked) {
  if (q.step == q.picked_step) {
    // Back from the listing: the name picked there, from its key-in field.
    q.step = q.ask_step;
    SYSMOD.list_kind = -q.list_kind;
    const auto n =
        static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
    if (std::optional<std::string> name = checked(std::string_view(CONWRK.name_field, n))) return name;
  }
  q.step = q.ask_step;
  for (;;) {
    show_message(q.title);
    std::array<char, 256> buffer;
    buffer.fill(' ');
    SYSMOD.list_kind = q.list_kind;
    Prompt36 question(q.prompt);
    ig05a(question, NAME_MOST_TYPED, buffer);
    SYSMOD.list_kind = -q.list_kind;
    if (CMDSTA.key_status == 0) return std::nullopt;
    const std::int32_t typed = std::clamp(CMDSTA.reply, 0, NAME_MOST_TYPED);
    if (typed < 1 && CMDSTA.key_status > 0) {
      // A name picked in the listing comes back at the picked step.
      q.step = q.picked_step;
      std::int32_t kind = q.listing;
      list_files_of_kind(kind);
      if (!q.picked_step_kept) q.step = q.ask_step;
      continue;
    }
    if (typed < 1) return std::nullopt;
    if (std::optional<std::string> name = checked(std::string_view(buffer.data(), static_cast<std::size_t>(typed))))
      return name;
    if (CMDSTA.key_status <= 0) return std::nullopt;
    q.step = q.ask_step;
  }
}
