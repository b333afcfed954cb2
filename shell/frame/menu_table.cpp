// Reading the frame's menu table: menu sets, keyed command ids and
// accelerators.
#include "shell/frame/menu_table.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "shell/frame/command_keys.h"

namespace {

// Turns the menu table text into menu sets, key sequences and accelerators. Lines are taken one at
// a time, and their indentation gives a depth that decides which open pop-up an entry joins. Keys
// given to an enclosing pop-up are carried down as a prefix, so a finished item holds its whole
// sequence. The lines of a part are stored unread and replayed wherever an insert names that part,
// so parts, and menus that a use line borrows from, must stand earlier in the text. A bad line
// adds a message to the table's error list and reading goes on with the next.
struct LineReader {
  std::string_view rest;
  std::size_t line_number = 0;

  bool next(std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++line_number;
    return true;
  }
};

// Answers a view into the same text, empty when s holds nothing but white space. The casts matter
// because std::isspace is undefined for negative char values. A carriage return counts as white
// space, so it is dropped from a line's end too.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The words are views into s and live no longer than the text behind it. Trimming after each word
// means a run of blanks never yields an empty word, and a blank text gives an empty list.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  s = trim(s);
  while (!s.empty()) {
    std::size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    out.push_back(s.substr(0, end));
    s = trim(s.substr(end));
  }
  return out;
}

// True when the whole of s is one number in range: "12x", an empty text or an overflowing number
// gives false. std::from_chars skips no leading blanks, so callers pass a word or trimmed text.
// After trailing rubbish value may already have been written, so it means nothing unless the
// answer is true.
bool read_int(std::string_view s, std::int32_t& value) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && p == s.data() + s.size();
}

// One key word: "Ctrl-F" for a control character, else one character.
bool key_of_word(std::string_view word, char& key) {
  if (word.size() == 6 && word.substr(0, 5) == "Ctrl-" && word[5] >= 'A' && word[5] <= 'Z') {
    // Letters map to control codes 1 to 26: F is the sixth letter, so "Ctrl-F" becomes 'F' - 'A' +
    // 1 = 6.
    key = static_cast<char>(word[5] - 'A' + 1);
  } else if (word.size() == 1) {
    key = word[0];
  } else {
    return false;
  }
  // A well-formed word is still refused when key_code_of has no code for its character, so a key
  // that could not be posted shows up as a table error at reading time.
  return key_code_of(key).has_value();
}

// Appends to keys and does not clear it, which lets a caller put the inherited lead there first. A
// blank text succeeds and adds nothing. On failure the keys read before the bad word remain in it.
bool keys_of_words(std::string_view text, std::string& keys) {
  for (std::string_view w : words(text)) {
    char key = 0;
    if (!key_of_word(w, key)) return false;
    keys.push_back(key);
  }
  return true;
}

// A quoted text at the front of `s`: taken off `s`; "\t" becomes a tab.
bool take_quoted(std::string_view& s, std::string& text) {
  s = trim(s);
  if (s.empty() || s.front() != '"') return false;
  // The next quote ends the text, since there is no escape for a quote inside it.
  const std::size_t close = s.find('"', 1);
  if (close == std::string_view::npos) return false;
  const std::string_view raw = s.substr(1, close - 1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // The table is a raw string literal, so its tabs arrive as a backslash and a t, two
    // characters. A backslash before anything else is kept as it stands.
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 't') {
      text.push_back('\t');
      ++i;
    } else {
      text.push_back(raw[i]);
    }
  }
  // What follows the closing quote is left for the caller, so a colon inside a title cannot be
  // mistaken for the one that starts the keys.
  s = s.substr(close + 1);
  return true;
}

class TableReader {
 public:
  MenuTable table;

  void read(std::string_view text) {
    LineReader lines{text};
    std::string_view line;
    while (lines.next(line)) {
      line_number = lines.line_number;
      const std::string_view body = trim(line);
      // This test comes before the depth is looked at, so a comment or blank line at the left
      // margin does not end the part being stored. A "#" used as a key is not affected, as it
      // never begins a line.
      if (body.empty() || body.front() == '#') continue;
      std::size_t indent = 0;
      while (indent < line.size() && line[indent] == ' ') ++indent;
      if (indent % 2 != 0) {
        error("odd indentation");
        continue;
      }
      const std::size_t depth = indent / 2;
      // A line at the left margin closes the part, and is then read as an ordinary top-level line.
      if (depth == 0) part_being_read = nullptr;
      if (part_being_read) {
        // A part's lines are read where an insert names them.
        part_being_read->push_back(PartLine{depth, std::string(body), line_number});
        continue;
      }
      read_line(depth, body);
    }
  }

 private:
  // One line of a part: its depth inside the part (1 for its own entries).
  struct PartLine {
    // Relative to the part and at least 1, because a line of depth 0 would have ended it.
    std::size_t depth;
    std::string body;
    // Kept so that an error found during an insert names the line in the part and not the insert.
    std::size_t line_number;
  };

  std::size_t line_number = 0;
  // The open pop-ups of the menu being read: stack[d] is at depth d + 1.
  std::vector<MenuEntry*> stack;
  // The same sequences as table.command_keys, indexed by id to find repeats; the vector keeps the
  // table order.
  std::map<std::int32_t, std::string> keys_by_id;
  // Map nodes do not move, so part_being_read stays valid while further parts are added. The
  // transparent comparison allows a lookup by string_view.
  std::map<std::string, std::vector<PartLine>, std::less<>> parts;
  // Null outside a part; otherwise the list that takes the following indented lines.
  std::vector<PartLine>* part_being_read = nullptr;
  std::vector<PartLine> unused_part;
  std::set<std::string, std::less<>> parts_being_inserted;  // an insert inside its own part would not end
  // The lead keys an insert gives its part's entries at `depth`, in place of the pop-up's.
  struct InsertLead {
    std::size_t depth;
    std::string keys;
  };
  // Empty while no insert is running.
  std::optional<InsertLead> insert_lead;

  void error(const std::string& what) { table.errors.push_back("line " + std::to_string(line_number) + ": " + what); }

  // Records the sequence of an id once. A repeat is accepted when it agrees: 16596 is given as "2"
  // under the lead Ctrl-F ^ and as "^ 2" under Ctrl-F, and both come to Ctrl-F ^ 2. A differing
  // repeat is reported and the first sequence stays in force. An id outside the keyed range or an
  // overlong sequence is reported and not recorded.
  void note_keys(std::int32_t id, const std::string& keys) {
    if (id < FIRST_KEYED_COMMAND || id > LAST_KEYED_COMMAND) {
      error("keys for id " + std::to_string(id) + " outside the keyed range");
      return;
    }
    if (keys.size() > MAX_COMMAND_KEYS) {
      error("more than six keys for id " + std::to_string(id));
      return;
    }
    const auto [at, fresh] = keys_by_id.emplace(id, keys);
    if (fresh) {
      table.command_keys.emplace_back(id, keys);
    } else if (at->second != keys) {
      error("id " + std::to_string(id) + " given two different key sequences");
    }
  }

  void read_line(std::size_t depth, std::string_view body) {
    const std::vector<std::string_view> w = words(body);
    // There is at least one word, since read() passes over blank lines and stores none in a part.
    const std::string_view verb = w.front();
    if (depth == 0) {
      // Ends the nesting of the previous menu, so the next indented line has to start again at
      // depth 1.
      stack.clear();
      if (verb == "menu" && w.size() == 2) {
        table.menus.push_back(MenuSetTable{std::string(w[1]), {}});
      } else if (verb == "part" && w.size() == 2) {
        const auto [at, fresh] = parts.try_emplace(std::string(w[1]));
        part_being_read = fresh ? &at->second : &unused_part;  // a second one's lines are passed over
        if (!fresh) error("part " + std::string(w[1]) + " given twice");
      } else if (verb == "keys") {
        read_keys_line(body.substr(4));
      } else if (verb == "accel" && w.size() == 4) {
        Accelerator a{std::string(w[1]), std::string(w[2]), 0};
        if (!read_int(w[3], a.id))
          error("bad accelerator id");
        else
          table.accelerators.push_back(a);
      } else {
        error("unknown line");
      }
      return;
    }
    // An entry may go at most one level below the innermost open pop-up. Directly under an item at
    // depth 2 one pop-up is open, so depth 3 exceeds 1 + 1 and is refused. The children of a
    // pop-up that failed to read are reported here as well, because it never reached the stack.
    if (table.menus.empty() || depth > stack.size() + 1) {
      error("entry outside a pop-up");
      return;
    }
    // Closes the pop-ups at this depth and deeper before a sibling is added. The order matters:
    // growing the sibling vector can move its elements, and any pointer to one of them must be off
    // the stack by then. The pointers that remain are to ancestors, whose own vectors do not grow
    // meanwhile.
    stack.resize(depth - 1);
    std::vector<MenuEntry>& siblings = depth == 1 ? table.menus.back().popups : stack.back()->children;
    std::string inherited = stack.empty() ? std::string() : stack.back()->keys;
    // Applies at the insert's own level alone. Deeper entries of the part take the keys of the
    // pop-up they stand in, which already carry the lead or replace it.
    if (insert_lead && insert_lead->depth == depth) inherited = insert_lead->keys;
    if (verb == "separator") {
      if (depth == 1) error("separator on the menu bar");
      siblings.push_back(MenuEntry{MenuEntry::Kind::separator, {}, 0, false, false, {}, {}});
    } else if (verb == "use" && w.size() >= 3) {
      read_use_line(depth, body.substr(3), siblings);
    } else if (verb == "insert" && w.size() >= 2) {
      read_insert_line(depth, body.substr(6), inherited);
    } else if (verb == "popup") {
      read_popup_line(body.substr(5), inherited, siblings);
    } else if (verb == "item") {
      read_item_line(body.substr(4), inherited, siblings);
    } else {
      error("unknown entry");
    }
  }

  // Adds the pop-up and opens it, so that lines one level deeper become its children. On a bad
  // title or bad keys it returns before either step.
  void read_popup_line(std::string_view s, const std::string& inherited, std::vector<MenuEntry>& siblings) {
    MenuEntry popup;
    popup.kind = MenuEntry::Kind::popup;
    if (!take_quoted(s, popup.text)) return error("pop-up without a title");
    s = trim(s);
    popup.keys = inherited;
    if (!s.empty()) {
      // Leading keys given with a pop-up are its whole prefix.
      popup.keys.clear();
      // The inherited keys are cleared first, so a pop-up with keys of its own must spell out the
      // full sequence: "&Witness Lines" gives Ctrl-F ^ @, and its item with % posts Ctrl-F ^ @ %.
      if (s.front() != ':' || !keys_of_words(s.substr(1), popup.keys)) return error("bad pop-up keys");
    }
    siblings.push_back(std::move(popup));
    // The address is taken after the push, when the entry is in its place in the vector.
    stack.push_back(&siblings.back());
  }

  void read_item_line(std::string_view s, const std::string& inherited, std::vector<MenuEntry>& siblings) {
    MenuEntry item;
    if (!take_quoted(s, item.text)) return error("item without a text");
    // The first colon divides the id and marks from the keys. Without one the substr below takes
    // the whole rest, and the item has no keys of its own to post.
    const std::size_t colon = s.find(':');
    const std::vector<std::string_view> head = words(s.substr(0, colon));
    if (head.empty() || !read_int(head[0], item.id)) return error("item without an id");
    for (std::size_t i = 1; i < head.size(); ++i) {
      if (head[i] != "grayed") return error("unknown item mark");
      item.grayed = true;
    }
    if (colon != std::string_view::npos) {
      item.has_keys = true;
      item.keys = inherited;
      if (!keys_of_words(s.substr(colon + 1), item.keys)) return error("bad keys");
      // A sequence refused here leaves an error, but the item itself is still added to the menu.
      note_keys(item.id, item.keys);
    }
    siblings.push_back(std::move(item));
  }

  // Copies a pop-up of a menu set read so far, children included, so the two menus share no
  // entries afterwards. The title must match exactly, with its "&" and any tab. It is allowed on
  // the menu bar level only, and the first pop-up with that title is taken.
  void read_use_line(std::size_t depth, std::string_view s, std::vector<MenuEntry>& siblings) {
    const std::vector<std::string_view> w = words(s);
    std::string title;
    // The title is cut from the text after the menu's name and not from the word list, as a title
    // may hold blanks.
    std::string_view rest = s.substr(s.find(w[0]) + w[0].size());
    if (depth != 1 || !take_quoted(rest, title)) return error("bad use line");
    const MenuSetTable* from = table.menu(w[0]);
    if (!from) return error("use of an unknown menu");
    for (const MenuEntry& popup : from->popups) {
      if (popup.text == title) {
        siblings.push_back(popup);
        return;
      }
    }
    error("use of an unknown pop-up");
  }

  // "insert NAME [: KEYS]": the part's lines read here, one level in from
  // this line's pop-up, their keys led by KEYS or by the pop-up's lead.
  void read_insert_line(std::size_t depth, std::string_view s, const std::string& inherited) {
    const std::size_t colon = s.find(':');
    const std::vector<std::string_view> name = words(s.substr(0, colon));
    if (name.size() != 1) return error("bad insert line");
    const auto part = parts.find(name[0]);
    // The lookup happens when the insert is carried out, so a part may itself name a part that is
    // defined later, as long as both stand before the menu that uses them.
    if (part == parts.end()) return error("insert of an unknown part");
    std::string lead = inherited;
    if (colon != std::string_view::npos) {
      lead.clear();
      if (!keys_of_words(s.substr(colon + 1), lead)) return error("bad insert keys");
    }
    // The name stays in the set while its lines are replayed. A part that reaches itself again,
    // directly or through another part, is refused here, which keeps the recursion finite.
    if (!parts_being_inserted.insert(part->first).second) return error("part " + part->first + " inserted into itself");
    const std::size_t insert_line = line_number;
    // Inserts nest, so the surrounding insert's lead is put back when this one is done.
    const std::optional<InsertLead> outer = insert_lead;
    insert_lead = InsertLead{depth, lead};
    for (const PartLine& line : part->second) {
      line_number = line.line_number;
      // Depth 1 in the part lands on the insert's own level. With DraftingOptions inserted at
      // depth 2, its "&Witness Lines" is read at 2 + 1 - 1 = 2 and the items inside it at 2 + 2 -
      // 1 = 3.
      read_line(depth + line.depth - 1, line.body);
    }
    insert_lead = outer;
    line_number = insert_line;
    stack.resize(depth - 1);  // a line below the insert is no child of the part's last pop-up
    parts_being_inserted.erase(part->first);
  }

  // "keys ID : KEYS" or "keys FIRST-LAST : LEADING / K1 K2 ...".
  void read_keys_line(std::string_view s) {
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) return error("keys line without a colon");
    const std::string_view ids = trim(s.substr(0, colon));
    const std::string_view keys = s.substr(colon + 1);
    const std::size_t dash = ids.find('-');
    if (dash == std::string_view::npos) {
      std::int32_t id = 0;
      std::string sequence;
      if (!read_int(ids, id) || !keys_of_words(keys, sequence)) return error("bad keys line");
      note_keys(id, sequence);
      return;
    }
    std::int32_t first = 0;
    std::int32_t last = 0;
    // The first slash divides the shared lead from the keys handed out one by one, so a slash
    // cannot serve as a key in a range's lead.
    const std::size_t slash = keys.find('/');
    std::string leading;
    std::string each;
    if (!read_int(ids.substr(0, dash), first) || !read_int(ids.substr(dash + 1), last) || last < first ||
        slash == std::string_view::npos || !keys_of_words(keys.substr(0, slash), leading) ||
        !keys_of_words(keys.substr(slash + 1), each))
      return error("bad keys range");
    // Checked before the loop, which indexes each by the distance from first and relies on one key
    // per id.
    if (each.size() != static_cast<std::size_t>(last - first + 1)) return error("keys range and key count differ");
    // In the row 16774-16788 with lead Ctrl-F 5 4, id 16784 is 10 past the first and takes the
    // eleventh key, giving Ctrl-F 5 4 !. The first id of that row repeats the sequence of the
    // "C&olor" item, which note_keys accepts.
    for (std::int32_t id = first; id <= last; ++id) note_keys(id, leading + each[static_cast<std::size_t>(id - first)]);
  }
};

}  // namespace

// The first set of that name, or null. The pointer is into menus and is good only until that
// vector changes, so read_use_line copies what it needs at once.
const MenuSetTable* MenuTable::menu(std::string_view name) const {
  for (const MenuSetTable& m : menus)
    if (m.name == name) return &m;
  return nullptr;
}

// Copies the matching entries in table order; an unknown name gives an empty list, not an error.
std::vector<Accelerator> MenuTable::accelerator_table(std::string_view name) const {
  std::vector<Accelerator> out;
  for (const Accelerator& a : accelerators)
    if (a.table == name) out.push_back(a);
  return out;
}

// The result owns its strings, so the text need not outlive the call. Bad lines do not make it
// fail: a caller that cares has to look at errors.
MenuTable parse_menu_table(std::string_view text) {
  TableReader reader;
  reader.read(text);
  // The move is spelled out because a member of a local object is not moved implicitly on return;
  // without it the whole table would be copied.
  return std::move(reader.table);
}

const MenuTable& frame_menu_table() {
  // Parsed on the first call and kept until the program ends, so pointers to its entries stay
  // usable. Initialisation of a local static runs once even when threads call together.
  static const MenuTable table = parse_menu_table(frame_menu_table_text());
  return table;
}

// Searches depth first in menu order and answers the first match. An id can occur more than once:
// 16583 stands under both "&Options" and "&Palettes" in the geometry Tools menu, and the former is
// found.
const MenuEntry* find_menu_item(const std::vector<MenuEntry>& entries, std::int32_t id) {
  for (const MenuEntry& e : entries) {
    // The kind is tested because pop-ups and separators keep id 0, and a search for 0 must not
    // stop at one of them.
    if (e.kind == MenuEntry::Kind::item && e.id == id) return &e;
    if (const MenuEntry* inner = find_menu_item(e.children, id)) return inner;
  }
  return nullptr;
}
