// The font table and the font menu list: table lines (generated from the
// system's families or read from "cad_fonts"), entering a font, user loads,
// the curve factors and the font command.
//
// Sections: the words; table lines; the list; entering a font; start-up
// build; user load; curve factors; the font command.
#include "engine/text/font_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_kind_listings.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fntmod.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_file_creation.h"
#include "engine/text/stroke_fonts.h"
#include "engine/window/font_file_chooser.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"

// ---- The words ----

namespace {

// Builds the font table in FONTNM and TXTMOD and, beside it, the '*'-ended names of font_menu_list
// that the menus offer. A build cuts the list back to the built-in names, then takes a line
// through parse_font_table_line, store_entry and enter_font in that order, since enter_font works
// from the stored kind and from font_file_name. While font_table_built is 0, build_font_table
// makes the start-up build; after that it loads one user font, which replaces the whole table.
// Table font k stands at array index k - 1 and at list entry 11 + k, after the built-in names.
constexpr std::string_view BUILT_IN_FONT_NAMES =
    "Standard*Standard With 15 Deg. Slant*Lefont*Lefont With 15 Deg. Slant*Tefont*Tefont With 15 Deg. "
    "Slant*Triplex Roman*Helvetica Bold*Helvetica Bold (Filled)*Helvetica Regular*Helvetica Regular (Filled)*";
constexpr std::string_view DUMMY_DISPLAY = "Dummy Display";
constexpr std::int32_t BUILT_IN_FONTS = 11;
// A name takes at most 36 characters with its '*' and one call of enter_font adds at most two
// names, so a text of 59900 characters grows to 59972 at most and stays inside the 60000 of the
// list.
constexpr std::size_t LIST_TEXT_LIMIT = 59900;  // the build stops once the list text passes it
constexpr std::size_t TABLE_LINE_LENGTH = 100;
constexpr std::size_t DISPLAY_NAME_LENGTH = 35;
constexpr std::size_t FONT_NAME_LENGTH = 32;
constexpr std::size_t FACE_STRING_LENGTH = 36;  // with its terminating zero
constexpr std::int32_t FONT_FILE_LISTING = 37;
constexpr std::int32_t CURVE_FACTOR_FORM = 159;

enum FontKind : std::int32_t {
  KIND_STROKE_FILE = 0,
  KIND_KOREAN_FILE = 1,
  KIND_BITMAP = 11,
  KIND_SCALE = 12,
  KIND_FILLED_TWIN = 100,  // added to the kind of the font it fills
};

// Copies `text` into a blank-padded field.
template <std::size_t N>
void set_field(char (&field)[N], std::string_view text) {
  // The blanks go in first, so a shorter text leaves no tail of the former value. A longer text is
  // cut at N, and no terminating zero is written.
  std::fill(field, field + N, ' ');
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

std::string font_file_text() {
  return std::string(blank_trimmed(std::string_view(font_file_name.text, sizeof font_file_name.text)));
}

void set_font_file_name(std::string_view name) {
  set_field(font_file_name.text, name);
  font_file_name.length = static_cast<std::int32_t>(std::min(name.size(), sizeof font_file_name.text));
}

}  // namespace

OptionList<FONT_LIST_CAPACITY> font_menu_list;
std::int32_t table_fonts_present = 0;
std::int32_t font_table_built = 0;
FontFileName font_file_name;

void reset_font_table() {
  // Appended, not concatenated: g++ -O2 reports a false overflow in
  // `std::string(BUILT_IN_FONT_NAMES) + "..."`.
  std::string names(BUILT_IN_FONT_NAMES);
  // The built-in names already end in '*', so this adds a twelfth ended name and the text agrees
  // with the count of BUILT_IN_FONTS + 1.
  names += "Dummy Display*";
  font_menu_list = OptionList<FONT_LIST_CAPACITY>(BUILT_IN_FONTS + 1, names);
  FONTNM.table_font_count = 0;
  table_fonts_present = 0;
  font_table_built = 0;
  set_font_file_name("");
}

namespace {
// The list as the program starts, before any code runs.
const bool list_ready = (reset_font_table(), true);
}  // namespace

// ---- Table lines ----

std::optional<FontTableLine> parse_font_table_line(std::string_view line, bool scale_allowed) {
  // Everything after this works on positions in the cut line, so a keyword that begins beyond
  // character 100 is not seen.
  line = line.substr(0, std::min(line.size(), TABLE_LINE_LENGTH));
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = line.find_last_not_of(' ');
  const std::size_t blank = line.find(' ', first);
  const std::size_t token_end = blank == std::string_view::npos || blank > last ? last + 1 : blank;

  // The tokens after the first, each with its start: a keyword counts only
  // as a whole word that follows the first token.
  struct Token {
    std::string_view text;
    std::size_t at;
  };
  std::vector<Token> tokens;
  // Starting at token_end leaves the first token out: a line that holds only "scale" is a font
  // named "scale", not a keyword without a name.
  for (std::size_t at = token_end; at <= last;) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos || at > last) break;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos || end > last) end = last + 1;
    tokens.push_back({line.substr(at, end - at), at});
    at = end;
  }
  auto find = [&](std::string_view word) -> const Token* {
    for (const Token& t : tokens)
      if (t.text == word) return &t;
    return nullptr;
  };

  FontTableLine parsed;
  parsed.name = std::string(line.substr(first, token_end - first));
  // "bitmap" is tested first and wins over the other keywords. "Arial bitmap Helv 12" gives kind
  // 11, name "Arial" and device font "Helv 12"; with nothing after the keyword the device font
  // stays empty.
  if (const Token* t = find("bitmap") ? find("bitmap") : find("BITMAP")) {
    parsed.kind = KIND_BITMAP;
    parsed.keyword = "bitmap";
    const std::size_t rest = t->at + t->text.size();
    if (rest <= last) parsed.device_font = std::string(blank_trimmed(line.substr(rest, last + 1 - rest)));
  } else if (const Token* s = scale_allowed ? find("scale") : nullptr) {
    parsed.kind = KIND_SCALE;
    parsed.keyword = "scale";
    // Only here may a name hold blanks: "Arial Bold scale" gives "Arial Bold", where the other
    // kinds keep just the first token, "Arial".
    parsed.name = std::string(blank_trimmed(line.substr(first, s->at - first)));
  } else if (find("han1") || find("HAN1")) {
    parsed.kind = KIND_KOREAN_FILE;
    parsed.keyword = "han1";
  }
  return parsed;
}

std::vector<std::string> font_table_lines_from_families(std::vector<std::string> families) {
  for (std::string& f : families) f = std::string(blank_trimmed(f));
  // Names that were blank are dropped before the styles are added; otherwise " scale" alone would
  // come out as a font called "scale".
  std::erase_if(families, [](const std::string& f) { return f.empty(); });
  std::stable_sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
  std::vector<std::string> lines;
  lines.reserve(families.size() * 4);
  for (const std::string& family : families) {
    for (std::string_view style : {" scale", " Italic scale", " Bold scale", " Bold Italic scale"}) {
      // A long name gives way to its style and keyword: the line stays a
      // "scale" line.
      const std::size_t room = TABLE_LINE_LENGTH - style.size();
      // The family name is what gets cut: " Bold Italic scale" has 18 characters, so 82 are left
      // for the name. Without this the parser's cut at 100 could take off the keyword and turn the
      // line into a stroke-font file.
      lines.push_back(family.substr(0, std::min(family.size(), room)) + std::string(style));
    }
  }
  return lines;
}

// ---- The list ----

namespace {

// Where the list text ends after its `count` names (each ended by '*').
std::size_t list_text_end() {
  const std::string_view text(font_menu_list.text, sizeof font_menu_list.text);
  std::size_t end = 0;
  // The end is found by walking `count` stars, not by looking for blanks, so the result depends on
  // font_menu_list.count being right at the time of the call.
  for (std::int32_t i = 0; i < font_menu_list.count; ++i) {
    const std::size_t star = text.find('*', end);
    if (star == std::string_view::npos) break;
    end = star + 1;
  }
  return end;
}

void append_to_list(std::string_view name) {
  name = name.substr(0, name.find_last_not_of(' ') == std::string_view::npos ? 0 : name.find_last_not_of(' ') + 1);
  const std::size_t end = list_text_end();
  // A name that does not fit whole with its '*' is left out and the count stays as it was, so
  // count and stars keep agreeing.
  if (end + name.size() + 1 > sizeof font_menu_list.text) return;  // never past the list
  std::memcpy(font_menu_list.text + end, name.data(), name.size());
  font_menu_list.text[end + name.size()] = '*';
  ++font_menu_list.count;
}

void cut_list_to_built_in() {
  // The count must be lowered first, because list_text_end stops after that many names. The text
  // behind them is then blanked, so no old table name remains after the new end.
  font_menu_list.count = BUILT_IN_FONTS;
  const std::size_t end = list_text_end();
  std::fill(font_menu_list.text + end, font_menu_list.text + sizeof font_menu_list.text, ' ');
}

// ---- Entering a font ----

void store_entry(std::int32_t k, const FontTableLine& line) {
  // k counts from 1, the arrays from 0.
  const std::size_t at = static_cast<std::size_t>(k - 1);
  set_field(FONTNM.font_name[at], line.name.substr(0, std::min(line.name.size(), FONT_NAME_LENGTH)));
  set_field(FONTNM.font_keyword[at], line.keyword);
  set_field(FONTNM.device_font_name[at], line.device_font);
  // Clearing the whole field first also supplies the terminating zero, since at most 35 of its 36
  // characters are copied below. Stroke-font files keep an empty face string.
  std::fill(std::begin(FONTNM.face_string[at]), std::end(FONTNM.face_string[at]), '\0');
  if (line.kind == KIND_BITMAP || line.kind == KIND_SCALE) {
    const std::size_t n = std::min(line.name.size(), FACE_STRING_LENGTH - 1);
    std::memcpy(FONTNM.face_string[at], line.name.data(), n);
  }
  TXTMOD.font_kind[at] = line.kind;
}

enum class Entered { GO_ON, STOP, LOAD_FAILED };

// Enters table font k, whose line is already stored, into the list.
Entered enter_font(std::int32_t k, bool user_load) {
  const std::size_t at = static_cast<std::size_t>(k - 1);
  std::string name = font_file_text();
  // The size test keeps a name that is nothing but ".fnt" from becoming empty. The loader adds
  // ".fnt" itself, so "roman.fnt" has to go on as "roman".
  if (name.size() > 4 && (name.ends_with(".fnt") || name.ends_with(".FNT"))) name.resize(name.size() - 4);
  const std::int32_t kind = TXTMOD.font_kind[at];
  if (kind != KIND_SCALE && name.find(' ') != std::string::npos) name.resize(name.find(' '));
  set_font_file_name(name);

  // Only the first table font can fill the one set of stroke arrays; bitmap and scale fonts have
  // no file to read.
  const bool stroke_file = k == 1 && kind != KIND_BITMAP && kind != KIND_SCALE;
  if (stroke_file) {
    std::int32_t status = 0;
    // Mode -1 loads and draws nothing, which is why the text arguments may be null. The file name
    // travels through font_file_name, so it has to be set before this call.
    stroke_file_font(nullptr, 0, 0, nullptr, 1, 0, -1, status);
    if (status != 0) {
      if (user_load) {
        std::array<Prompt36, 2> chain{Prompt36("Font File Cannot Be Opened/"), Prompt36(stroke_font_load_message)};
        show_message_wait_key(std::span<const Prompt36>(chain.data(), stroke_font_load_message.empty() ? 1 : 2));
      }
      return Entered::LOAD_FAILED;
    }
  }
  table_fonts_present = 1;

  // The menu shows the bare file name: "fonts/my_font" becomes "my font".
  std::string display = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  display.resize(std::min(display.size(), DISPLAY_NAME_LENGTH));
  std::replace(display.begin(), display.end(), '_', ' ');
  // A '*' would split the name into two options of the list.
  std::replace(display.begin(), display.end(), '*', ' ');
  // A user font is known in the table by its menu name; at start-up the name from the table line
  // stays as store_entry put it.
  if (user_load) set_field(FONTNM.font_name[at], display.substr(0, std::min(display.size(), FONT_NAME_LENGTH)));

  append_to_list(display);
  // A filled stroke font takes a second slot directly behind its own, so k must leave one free.
  // The twin shares the loaded strokes and differs in its keyword and in a kind raised by 100.
  if (stroke_file && stroke_arrays.filled_flag == 1 && k < MAX_TABLE_FONTS) {
    std::string twin = display + " (Filled)";
    twin.resize(std::min(twin.size(), DISPLAY_NAME_LENGTH));
    append_to_list(twin);
    std::memcpy(FONTNM.font_name[at + 1], FONTNM.font_name[at], FONT_NAME_LENGTH);
    set_field(FONTNM.font_keyword[at + 1], "FILLED");
    set_field(FONTNM.device_font_name[at + 1], "");
    std::fill(std::begin(FONTNM.face_string[at + 1]), std::end(FONTNM.face_string[at + 1]), '\0');
    TXTMOD.font_kind[at + 1] = kind + KIND_FILLED_TWIN;
    // Counting the twin here makes the next start-up line take k + 2 instead of overwriting it.
    FONTNM.table_font_count = k + 1;
  }
  if (FONTNM.table_font_count >= MAX_TABLE_FONTS || list_text_end() > LIST_TEXT_LIMIT) return Entered::STOP;
  return Entered::GO_ON;
}

}  // namespace

// ---- Start-up build ----

void build_font_table_from_lines(const std::vector<std::string>& lines) {
  // The names of a table that holds no line yet are the built-in ones.
  cut_list_to_built_in();
  FONTNM.table_font_count = 0;
  for (const std::string& text : lines) {
    const std::optional<FontTableLine> line = parse_font_table_line(text, true);
    if (!line) continue;
    // A line that is blank or skipped below uses up no number, so the table stays without gaps.
    const std::int32_t k = FONTNM.table_font_count + 1;
    // Only table font 1 can be a stroke-font file: the stroke arrays exist once.
    if (k > 1 && line->kind == KIND_STROKE_FILE) continue;
    store_entry(k, *line);
    set_font_file_name(line->name);
    // The count is set before enter_font, which may raise it for a filled twin and compares it
    // with MAX_TABLE_FONTS.
    FONTNM.table_font_count = k;
    const Entered entered = enter_font(k, false);
    if (entered != Entered::GO_ON) return;
  }
  append_to_list(DUMMY_DISPLAY);
}

namespace {

std::vector<std::string> system_family_lines() {
  list_truetype_families();
  std::vector<std::string> families;
  std::int32_t at_end = 0;
  for (;;) {
    std::string name = next_font_family(at_end, static_cast<std::int32_t>(TABLE_LINE_LENGTH));
    // The name that comes back together with the end flag is not a family and is dropped.
    if (at_end != 0) break;
    families.push_back(std::move(name));
  }
  return font_table_lines_from_families(std::move(families));
}

// The lines of "cad_fonts" in the home folder (each cut to 100 characters),
// or nothing when there is no such file.
std::optional<std::vector<std::string>> table_file_lines() {
  if (engine_startup.home_folder.empty()) return std::nullopt;
  // The file name is joined straight on, so home_folder has to end with its own separator.
  const std::string path = engine_startup.home_folder + "cad_fonts";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The file is opened as binary, so the '\r' of a CR LF line end is still there and would stick
    // to the last keyword.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(std::min(line.size(), TABLE_LINE_LENGTH));
    // The parser splits at blanks only; a tab left in place would join a name and its keyword into
    // one token.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t'; }, ' ');
    lines.push_back(std::move(line));
  }
  return lines;
}

void build_at_start_up() {
  ICNTL.help_context = HELP_FONT_LOAD;
  FONTNM.table_font_count = 0;
  // With a window system running "cad_fonts" is not looked at. When neither source is there, no
  // build runs and the list keeps the names it already had.
  if (window_system_running()) {
    build_font_table_from_lines(system_family_lines());
  } else if (const auto lines = table_file_lines()) {
    build_font_table_from_lines(*lines);
  }
  // Set only after the build, so a stroke font read at start-up shows no progress lines:
  // load_stroke_font shows them when this is 1.
  font_table_built = 1;
}

// ---- User load ----

void show_message(std::string_view text) {
  const std::array<Prompt36, 1> chain{Prompt36(text)};
  show_message_wait_key(chain);
}

// The name to load: handed over, chosen or keyed in. Nothing when the load
// ends here; `chosen` tells that the chooser gave it.
std::optional<std::string> name_to_load(bool& chosen) {
  chosen = false;
  if (CMDSTA.step == 2) {
    // The name is kept four characters to a word from integer word 2 on (500 words).
    constexpr std::int32_t NAME_WORDS = 500;
    // The length comes from a shared word, so it is held to the 2000 characters that 500 words can
    // carry before anything is copied.
    const std::int32_t n = std::clamp<std::int32_t>(CMDSTA.reply, 0, NAME_WORDS * 4);
    std::string name(static_cast<std::size_t>(n), ' ');
    std::memcpy(name.data(), CONWRK.int_params + 2, name.size());
    return name;
  }
  if (ICNTL.file_choosers != 0) {
    std::string name;
    if (!choose_font_file(name)) return std::nullopt;
    chosen = true;
    return name;
  }
  for (;;) {
    Prompt36 prompt("Key In File Name");
    std::array<char, KEYIN_BUFFER_CHARS> typed;
    typed.fill(' ');
    ig05a(prompt, static_cast<std::int32_t>(TABLE_LINE_LENGTH), std::span<char>(typed));
    const std::int32_t n = std::clamp<std::int32_t>(CMDSTA.reply, 0, static_cast<std::int32_t>(typed.size()));
    // Status 0 is tested before the length, so it ends the load even when characters were typed. A
    // positive status with no characters falls through to the file listing and the question is
    // asked again.
    if (CMDSTA.key_status == 0) return std::nullopt;
    if (n > 0) return std::string(typed.data(), static_cast<std::size_t>(n));
    if (CMDSTA.key_status < 0) return std::nullopt;  // answered with nothing
    std::int32_t kind = FONT_FILE_LISTING;
    list_files_of_kind(kind);
  }
}

void user_load() {
  ICNTL.help_context = HELP_FONT_LOAD;
  Prompt36 title("Load User-Defined Font");
  ig01(MESSAGE_AREA, title);
  // Every way out of the load goes through here, so the title line is cleared also when the load
  // was given up.
  auto finish = [] {
    ig08(CLEAR_MESSAGE_LINE);
    font_table_built = 1;
  };

  bool chosen = false;
  std::optional<std::string> name = name_to_load(chosen);
  if (!name) return finish();
  // A name of up to 96 characters passes whole through the parser, which would cut at 100 without
  // a word.
  if (name->size() > 96) {
    show_message("ERROR - Invalid Character Range");
    return finish();
  }
  std::int32_t count = static_cast<std::int32_t>(name->size());
  (void)replace_control_chars(std::span<char>(name->data(), name->size()), count);

  const std::optional<FontTableLine> line = parse_font_table_line(*name, false);
  if (!line) return finish();
  // The file is looked for before the table is touched, so a mistyped name leaves the present
  // fonts and list as they are. A bitmap font has no file to look for.
  if (line->kind != KIND_BITMAP) {
    std::error_code ec;
    std::string file = line->name;
    if (!(file.size() > 4 && (file.ends_with(".fnt") || file.ends_with(".FNT")))) file += ".fnt";
    if (!std::filesystem::is_regular_file(file, ec)) {
      if (!chosen) show_message("Font File Does Not Exist");
      return finish();
    }
  }

  // From here on the old table is given up: the list goes back to the built-in names and the new
  // font becomes table font 1.
  cut_list_to_built_in();
  FONTNM.table_font_count = 1;
  store_entry(1, *line);
  set_font_file_name(line->name);
  if (enter_font(1, true) != Entered::LOAD_FAILED) append_to_list(DUMMY_DISPLAY);
  finish();
}

}  // namespace

void build_font_table() {
  if (font_table_built == 0) {
    build_at_start_up();
  } else {
    user_load();
  }
}

// ---- Curve factors ----

std::optional<CurveFactors> accepted_curve_factors(std::int32_t spline, std::int32_t arc) {
  // A factor of 0 or less rejects both, while one that is too large is lowered: 25 and 400 give 10
  // and 360, but 0 and 36 give nothing.
  if (spline <= 0 || arc <= 0) return std::nullopt;
  return CurveFactors{std::min(spline, 10), std::min(arc, 360)};
}

void key_in_curve_factors() {
  ICNTL.help_context = HELP_CURVE_FACTORS;
  // The same array goes in and comes out, so a rejected entry is shown again for correction.
  // FNTMOD changes only once both factors are accepted; status 0 leaves it as it was.
  std::int32_t values[CATALOGUE_FIELDS] = {FNTMOD.spline_factor, FNTMOD.arc_factor};
  for (;;) {
    key_in_numbered_form(CURVE_FACTOR_FORM, FORM_MODE_EDIT, values, nullptr, values, nullptr);
    if (CMDSTA.key_status == 0) return;
    if (const std::optional<CurveFactors> f = accepted_curve_factors(values[0], values[1])) {
      FNTMOD.spline_factor = f->spline_factor;
      FNTMOD.arc_factor = f->arc_factor;
      return;
    }
  }
}

void build_font_name_list(OptionListRef list) {
  const std::size_t end = list_text_end();
  const std::size_t n = std::min(end, list.capacity());
  std::memcpy(list.text(), font_menu_list.text, n);
  // A list too small for every name takes the names that fit whole.
  std::int32_t names = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (font_menu_list.text[i] == '*') ++names;
  // A name cut off by the capacity has no '*' in the copy and is not counted. With room for 20
  // characters, "Standard*" counts and the next name, cut after 11 characters, does not.
  list.count() = std::min(names, font_menu_list.count);
}

// ---- The font command ----

namespace {

// The values are positions in the menu of run_font_command; an item inserted there shifts them.
// Items 1, 2, 3 and 6 go to the character editor's link.
enum FontMenuItem : std::int32_t {
  CREATE_FONT_FILE = 4,
  LOAD_USER_FONT = 5,
  CURVE_FACTOR_MODALS = 7,
};

}  // namespace

void run_font_command() {
  // A caller that has already set sub_item passes the menu by: with sub_item 5 and step 2,
  // name_to_load takes the name handed over instead of asking.
  if (CMDSTA.sub_item == 0) {
    static Prompt36 title("User-Defined Fonts");
    static OptionList<300> items(7,
                                 "Create Character File*Read Character File*Delete Character File*"
                                 "Create User-Defined Font*Load User-Defined Font*Create Character Template*Modals*");
    eg01();
    load_menu_file(16, 1, 12, 0, title, items);
    ICNTL.help_context = HELP_FONT_MENU;
    ig02(title, items);
    if (CMDSTA.key_status >= 0) transfer_to_link(LINK_OPERATIONS_MENU);
    CMDSTA.sub_item = CMDSTA.reply;
    // Any step but 2 makes the load ask for its name, so a step left over from earlier cannot pass
    // for a handed-over one.
    CMDSTA.step = 1;
  }
  switch (CMDSTA.sub_item) {
    case CREATE_FONT_FILE: create_font_file_from_characters(); break;
    case LOAD_USER_FONT: build_font_table(); break;
    case CURVE_FACTOR_MODALS: key_in_curve_factors(); break;
    default: transfer_to_link(LINK_CHARACTER_EDITOR);
  }
  // Cleared before the link is entered again, so that the next round shows the menu and does not
  // repeat the item.
  CMDSTA.sub_item = 0;
  transfer_to_link(LINK_USER_FONTS);
}
