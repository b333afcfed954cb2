// Menu files that replace built-in menus, the menu group names, and what is loaded already.
#include "engine/prompt/menu_files.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/prompt/menu_text_file.h"
#include "engine/prompt/option_lists.h"

PromptText<32> menu_group_names[19];

namespace {

constexpr std::size_t MENU_CACHE_SLOTS = 250;
constexpr std::size_t MENU_TEXT_CHARS = 34;
constexpr std::size_t GROUP_NAME_CHARS = 32;

// A loaded menu is known by its key and by the buffers it was loaded into,
// so a second caller with buffers of its own still gets the file's texts.
struct LoadedMenu {
  std::int32_t key;
  const char* title;
  const char* list;
};
std::vector<LoadedMenu> loaded_menus;

bool is_loaded(std::int32_t key, const char* title, const char* list) {
  return std::any_of(loaded_menus.begin(), loaded_menus.end(),
                     [&](const LoadedMenu& m) { return m.key == key && m.title == title && m.list == list; });
}

// When every slot is taken the menu is simply read again next time.
void remember_loaded(std::int32_t key, const char* title, const char* list) {
  if (loaded_menus.size() < MENU_CACHE_SLOTS) loaded_menus.push_back({key, title, list});
}

bool key_number_valid(std::int32_t n) { return n >= 0 && n <= 31; }

void set_group_name(std::int32_t entry, std::string_view name) {
  menu_group_names[entry - 1].set(name.substr(0, std::min(trimmed_length(name), GROUP_NAME_CHARS)));
}

}  // namespace

std::int32_t menu_key(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return a + 32 * b + 1024 * c + 32768 * d;
}

std::string menu_key_digits(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(a));
  std::string s = digits;
  for (std::int32_t n : {b, c, d}) {
    if (n == 0) continue;
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(n));
    s += digits;
  }
  return s;
}

KeptMenu& kept_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::string_view title,
                    std::int32_t count, std::string_view options) {
  static std::map<std::string, std::unique_ptr<KeptMenu>> kept;
  std::string name = std::to_string(menu_key(a, b, c, d)) + "," + std::to_string(count) + ",";
  name += title;
  name += ',';
  name += options;
  std::unique_ptr<KeptMenu>& slot = kept[name];
  if (!slot) slot = std::make_unique<KeptMenu>(KeptMenu{Prompt36(title), OptionList<600>(count, options)});
  return *slot;
}

void ask_menu_with_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                        OptionListRef list) {
  load_menu_file(a, b, c, d, title, list);
  ig02(title, list);
}

void reset_menu_cache() { loaded_menus.clear(); }

void load_menu_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                    OptionListRef list) {
  if (!key_number_valid(a) || !key_number_valid(b) || !key_number_valid(c) || !key_number_valid(d)) return;
  const std::int32_t key = menu_key(a, b, c, d);
  if (is_loaded(key, title.text(), list.text())) return;

  MenuTextFile file(engine_startup.cad_home + "menus.310/" + menu_key_digits(a, b, c, d) + ".mnu");
  if (!file.is_open()) return;
  remember_loaded(key, title.text(), list.text());

  std::string title_text;
  const MenuTextFile::Line title_line = file.read(title_text, MENU_TEXT_CHARS);
  if (title_line == MenuTextFile::Line::End) {
    file.note("the file is empty; the built-in menu stays");
    return;
  }

  // The options are gathered first and only then replace the caller's list,
  // which must hold them all.
  const std::string built_in(list.view());
  std::string options;
  std::string line;
  std::int32_t read = 0;
  while (read < list.count()) {
    const MenuTextFile::Line kind = file.read(line, MENU_TEXT_CHARS);
    if (kind == MenuTextFile::Line::End) break;
    // A '*' would end the option early and shift every later one against
    // its number: such a line cannot be used either.
    const bool usable = kind == MenuTextFile::Line::Text && line.find('*') == std::string::npos;
    if (kind == MenuTextFile::Line::Text && !usable)
      file.note("line " + std::to_string(file.lines_read()) + " holds a '*'; the built-in option stays");
    // A line that cannot be used keeps the built-in option in its place.
    const std::string_view text =
        usable ? std::string_view(line).substr(0, trimmed_length(line)) : option_text(built_in, read + 1);
    if (options.size() + text.size() + 1 > list.capacity()) {
      file.note("the options do not fit the menu's list; the rest is ignored");
      break;
    }
    options.append(text);
    options += '*';
    ++read;
  }

  if (title_line == MenuTextFile::Line::Text) {
    const std::string_view t = std::string_view(title_text).substr(0, trimmed_length(title_text));
    const std::size_t n = std::min(t.size(), static_cast<std::size_t>(title.width()));
    std::fill(title.text(), title.text() + title.width(), ' ');
    std::copy(t.data(), t.data() + n, title.text());
    title.count() = static_cast<std::int32_t>(n);
    if (a >= 1 && a <= 19 && b == 0 && c == 0 && d == 0) set_group_name(key, t);
  }

  // A list left without options could never be answered.
  if (read == 0 && list.count() > 0) {
    file.note("the file gives no options; the built-in options stay");
    return;
  }
  std::copy(options.begin(), options.end(), list.text());
  if (read < list.count()) list.count() = read;
}

void build_menu_group_names() {
  static constexpr std::string_view names[18] = {
      "System Modals",
      "Blank/Unblank",
      "Delete",
      "Save/Quit/New Drawing",
      "Entity Characteristics",
      "Drawing/Pattern Management",
      "Plot/Input/Output",
      "Zoom/Depth/View Control",
      "Point",
      "Line/Chamfer",
      "Arc/Circle/Fillet",
      "Other Curves",
      "Entity Manipulation",
      "Data Verification",
      "Extended Geometry",
      "Drafting",
      "Geometric Analysis",
      "Additional Allpications",
  };
  for (std::int32_t k = 1; k <= 18; ++k) set_group_name(k, names[k - 1]);
}
