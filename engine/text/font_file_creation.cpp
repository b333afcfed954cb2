// "Create User-Defined Font": the character files of the current folder
// gathered into one stroke-font file. The whole font is made in memory
// first, so that a character file that cannot be read or a font that does
// not fit leaves the files on disk as they were.
#include "engine/text/font_file_creation.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/store/saved_state.h"
#include "engine/text/character_files.h"
#include "engine/window/font_file_chooser.h"

namespace {

// Asks for a file name, a style and two measurements, then builds a stroke-font file from the
// character files it finds. create_font_file_from_characters runs the steps in order, with
// CMDSTA.step noting the stage, and backing out of one question returns to the one before.
// character_files collects the segments and font_file_text turns them into the text that is
// written last.
constexpr std::int32_t FONT_FILE_LISTING = 36;
constexpr std::int32_t CHARACTERISTICS_FORM = 158;
constexpr std::int32_t NEGATIVE_VALUE = 23;
constexpr std::int32_t FIRST_CODE = 32, LAST_CODE = 828;

// Runs on each way out of the command, so that no step or sub_item is left for the next one.
void finish() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  CMDSTA.sub_item = 0;
}

// The font file's name, chosen or keyed; nothing when the command ends.
std::optional<std::string> font_name() {
  for (;;) {
    std::string typed;
    const bool chosen = ICNTL.file_choosers != 0;
    if (chosen) {
      if (!choose_font_file_to_save(typed)) return std::nullopt;
    } else if (key_in_file_name("Key In File Name", FONT_FILE_LISTING, 100, typed) != KeyedName::NAMED) {
      return std::nullopt;
    }
    const std::optional<std::string> name = font_file_name(typed);
    if (!name) {
      show_message_waiting("ERROR - Invalid Character Range");
      return std::nullopt;
    }
    CMDSTA.step = 5;
    // Refusing to overwrite asks for another name. The answer is settled here, so the old file can
    // later be replaced without a further question.
    if (overwrite_allowed(*name, chosen)) return name;
  }
}

// The style menu: the filled flag (0 "Stick", 1 "Solid"); nothing without
// an item.
std::optional<std::int32_t> font_style() {
  CMDSTA.step = 3;
  static Prompt36 title("Font Type");
  static OptionList<40> items(2, "Stick*Solid*");
  ask_menu_with_file(16, 1, 12, 1, title, items);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1) return std::nullopt;
  return CMDSTA.reply - 1;
}

// Every character file of the current folder; nothing, with the message
// shown, when one cannot be read.
std::optional<std::vector<FontCharacter>> character_files() {
  std::vector<FontCharacter> characters;
  std::int32_t shown = 0;
  for (std::int32_t c = FIRST_CODE; c <= LAST_CODE; ++c) {
    // Whole tenths of the code range: code 110 gives 790 / 796 = 0, code 111 gives 800 / 796 = 1,
    // and 100 percent is reached at code 827. The line is redrawn only when the tenth grows.
    const std::int32_t tenth = (c - 31) * 10 / 796;
    if (tenth > shown && tenth <= 10) {
      shown = tenth;
      std::string percent = std::to_string(10 * tenth);
      // Pads to three characters so that "10 " and "100" leave the words after them in the same
      // place.
      percent.resize(3, ' ');
      Prompt36 line(percent + " Percent Complete");
      ig01(QUESTION_AREA, line);
    }
    const std::string name = "c" + std::to_string(c) + ".chr";
    std::error_code ec;
    // A code without a file is normal; the font then simply has no points for it.
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    std::ifstream in(name, std::ios::binary);
    if (!in) continue;
    std::ostringstream content;
    content << in.rdbuf();
    CharacterFileRead read = read_character_records(content.str());
    // The result may hold segments from before the bad record, so it is dropped as a whole and no
    // font is made.
    if (read.bad_line != 0) {
      show_message_waiting("Cannot Read " + name);
      return std::nullopt;
    }
    characters.push_back({c, std::move(read.segments)});
  }
  return characters;
}

}  // namespace

void create_font_file_from_characters() {
  ICNTL.help_context = HELP_CREATE_USER_FONT;
  show_message_line("Create User-Defined Font");
  for (;;) {
    const std::optional<std::string> name = font_name();
    if (!name) return finish();
    std::optional<std::int32_t> filled;
    float values[6] = {0, 0};
    for (;;) {
      filled = font_style();
      if (!filled) break;
      CMDSTA.step = 4;
      CONREAL.real_params[0] = CONREAL.real_params[1] = 0.0f;
      show_message_line("Font Characteristics");
      const float preset[2] = {0.0f, 0.0f};
      const FormAnswer a = ask_form(CHARACTERISTICS_FORM, 0, preset, values);
      ig08(CLEAR_MESSAGE_LINE);
      // Any other form answer goes back to the style menu, and leaving that menu without an item
      // goes back to the file name.
      if (a == FormAnswer::VALUES) break;
    }
    if (!filled) continue;
    if (values[0] < 0.0f || values[1] < 0.0f) {
      // The state is reset before control passes to the other link.
      finish();
      go_to_link_with_option(NEGATIVE_VALUE);
    }
    CONREAL.real_params[0] = values[0];
    CONREAL.real_params[1] = values[1];
    show_message_line("Creating User-Defined Font");
    const std::optional<std::vector<FontCharacter>> characters = character_files();
    if (!characters) return finish();
    std::string message;
    const std::optional<std::string> text =
        font_file_text(*filled, values[0], values[1], *characters, CMDSTA.point_tolerance, message);
    if (!text) {
      show_message_waiting(message);
      return finish();
    }
    std::error_code ec;
    // The error_code form does not throw, and a file that does not exist yet is no error here.
    std::filesystem::remove(*name, ec);
    std::ofstream out(*name, std::ios::binary | std::ios::trunc);
    if (!out) {
      show_message_waiting("File Cannot Be Opened");
      // A positive key status after the message starts again from the file name, and the character
      // files are then read afresh.
      if (CMDSTA.key_status > 0) continue;
      return finish();
    }
    out << *text;
    // Flushing here brings out a failed write while it can still be reported; the destructor would
    // close the file silently.
    if (!out.flush()) show_message_waiting("Error In Writing To File");
    return finish();
  }
}
