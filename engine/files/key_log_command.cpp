// Link 39, the session recording command: its menu, the key log's name
// (typed, picked from the listing or chosen), the overwrite rule before a
// recording and the opens for recording and playback.
#include "engine/files/key_log_command.h"

#include <algorithm>
#include <array>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/help_contexts.h"
#include "engine/files/file_kind_listings.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/key_log.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/session_files.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/key_log_choosers.h"

std::string key_log_menu_title(std::string_view title, std::int32_t mode) {
  std::string shown(title);
  if (mode != 0 && mode != 1) return shown;
  const std::size_t colon = shown.find(':');
  const std::string state = mode == 1 ? " On" : " Off";
  if (colon == std::string::npos) return shown + state;
  return shown.substr(0, colon + 1) + state;
}

std::string key_log_file(std::string_view typed) { return std::string(typed) + ".klg"; }

namespace {

constexpr std::int32_t LISTING_KIND = 24;  // session recording files
constexpr std::int32_t LISTED = 55;  // SYSMOD.list_kind while the listing answers the name
constexpr std::int32_t ANSWER_CHARS = 97;
constexpr std::int32_t MOST_NAME_CHARS = 96;
constexpr std::int32_t NAME_CHARS = 28;  // a picked name

enum Item : std::int32_t { DEACTIVATE = 1, RECORD = 2, PLAYBACK = 3, PLAYBACK_REAL_TIME = 4 };

void show_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void close_key_log() {
  std::int32_t status = 0;
  close_event_file(status);
}

// The menu; the chosen item, 0 when the command ends.
std::int32_t ask_item() {
  static Prompt36 title("Session Recording:");
  static OptionList<120> options(4, "Deactivate Recording*Begin Recording*Playback*Playback In Real Time*");
  ICNTL.help_context = HELP_KEY_LOG_MENU;
  load_menu_file(1, 5, 0, 0, title, options);
  Prompt36 shown(key_log_menu_title(title.view(), ICNTL.key_log_mode));
  ig02(shown, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < DEACTIVATE || CMDSTA.reply > PLAYBACK_REAL_TIME) return 0;
  ICNTL.help_context = help_for_answer(HELP_KEY_LOG_MENU, CMDSTA.reply);
  return CMDSTA.reply;
}

enum class Named { NAME, MENU, END };

// The typed name of step 2 into `name`.
Named ask_name(std::string& name) {
  for (;;) {
    if (SYSMOD.list_kind == -LISTED) SYSMOD.list_kind = LISTED;
    std::array<char, 4 * ((ANSWER_CHARS + 3) / 4)> typed;
    typed.fill(' ');
    Prompt36 question("Key In File Name");
    ig05a(question, ANSWER_CHARS, std::span<char>(typed));
    if (SYSMOD.list_kind == LISTED) SYSMOD.list_kind = -LISTED;
    if (CMDSTA.key_status == 0) return Named::MENU;
    const std::int32_t length = std::clamp(CMDSTA.reply, 0, ANSWER_CHARS);
    const bool done = CMDSTA.key_status > 0;
    if (length == 0) {
      if (!done) return Named::END;
      std::int32_t kind = LISTING_KIND;
      list_files_of_kind(kind);
      continue;
    }
    if (length > MOST_NAME_CHARS) {
      if (done) continue;
      show_message("ERROR - Invalid Character Range");
      return Named::END;
    }
    name.assign(typed.data(), static_cast<std::size_t>(length));
    return Named::NAME;
  }
}

// Opens the key log `file` for the item; false when it cannot be opened (a
// "no" to the overwrite question also asks the name again).
bool open_key_log(std::int32_t item, const std::string& file, bool replace_without_asking) {
  std::int32_t status = 1;
  const bool exists = check_file_access(file, ACCESS_EXISTS) == 0;
  if (item == RECORD) {
    if (exists && check_file_access(file, ACCESS_READ) != 0) {
      show_message("File Cannot Be Opened");
      return false;
    }
    if (exists && !replace_without_asking) {
      if (ICNTL.output_overwrite == 2) {
        show_message("File Exists, Overwrite Not Allowed");
        return false;
      }
      if (ICNTL.output_overwrite == 0) {
        Prompt36 question("File Exists, Overwrite?");
        ig04(question);
        if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) return false;
      }
    }
    if (exists) delete_named_file(file);
    open_event_file(file, status);
  } else if (exists) {
    open_event_file_read(file, status);
    close_key_log();
    if (status == 0) open_event_file_read(file, status);
    if (status == 0) rewind_event_file();
  }
  if (status != 0) {
    show_message("File Cannot Be Opened");
    return false;
  }
  ICNTL.key_log_mode = item - 1;
  return true;
}

// The item whose name question the listing answers: a pick enters the
// command again at step 3.
std::int32_t listed_item = RECORD;

// The picked name of the listing: CONWRK's name field, its length in the reply.
std::string picked_name() {
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(CMDSTA.reply, 0, NAME_CHARS));
  return std::string(CONWRK.name_field, n);
}

}  // namespace

void run_key_log_command() {
  std::int32_t item = 0;
  std::string picked;
  if (CMDSTA.step == 3) {
    SYSMOD.list_kind = -LISTED;
    picked = picked_name();
    item = listed_item;
  }
  for (;;) {
    if (picked.empty()) {
      CMDSTA.step = 1;
      item = ask_item();
      if (item == 0) return;
      if (item == DEACTIVATE) {
        close_key_log();
        ICNTL.key_log_mode = 0;
        return;
      }
    }
    // The name, until a key log is open or the command ends.
    for (;;) {
      CMDSTA.step = 2;
      listed_item = item;
      std::string name = picked;
      picked.clear();
      bool chosen = false;
      if (name.empty()) {
        if (ICNTL.file_choosers == 1) {
          close_key_log();
          if (!choose_key_log(item == RECORD, name)) return;
          name.erase(name.find_last_not_of(' ') + 1);
          chosen = true;
        } else {
          const Named answer = ask_name(name);
          if (answer == Named::END) return;
          if (answer == Named::MENU) break;
        }
      }
      std::string file = name;
      if (!chosen) {
        std::int32_t count = static_cast<std::int32_t>(file.size());
        (void)replace_control_chars(std::span<char>(file.data(), file.size()), count);
        file = key_log_file(file);
      }
      ICNTL.key_log_mode = 0;
      CMDSTA.step = 4;
      if (open_key_log(item, file, chosen)) break;
    }
  }
}
