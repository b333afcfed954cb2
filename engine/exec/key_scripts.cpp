// The key-script reader.
#include "engine/exec/key_scripts.h"

#include <cctype>
#include <deque>
#include <string>

#include "platform/units/units.h"

namespace {

constexpr std::size_t SCRIPT_LINE_CHARS = 80;
constexpr std::size_t TYPE_AHEAD_KEYS = 4;

struct ScriptState {
  std::int32_t open = 0;  // 1 from the first call to the end of the script
  std::string line;  // the current line without trailing blanks
  std::size_t next = 0;  // next character of the line, from 0
  std::deque<char> queued;  // keys a control sequence put into the type-ahead queue
};
ScriptState script;

// Reads the next non-blank line; false at the end of the file.
bool read_script_line() {
  for (;;) {
    std::string record;
    if (units::read_text(KEY_SCRIPT_UNIT, record) != 0) return false;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (record.size() > SCRIPT_LINE_CHARS) record.resize(SCRIPT_LINE_CHARS);
    const std::size_t last = record.find_last_not_of(' ');
    if (last == std::string::npos) continue;
    script.line = record.substr(0, last + 1);
    script.next = 0;
    return true;
  }
}

void queue_key(char k) {
  if (script.queued.size() < TYPE_AHEAD_KEYS) script.queued.push_back(k);
}

// The key a control letter names, or 0 when it names none of the keys that
// are delivered at once.
char control_key(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A': return 1;
    case 'F': return 6;
    case 'L': return 12;
    case 'P': return 16;
    case 'S': return 19;
    case 'T': return 20;
    case 'R': return 18;
    default: return 0;
  }
}

// The key a control letter puts into the type-ahead queue, or 0.
char queued_control_key(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'G': return 7;
    case 'D': return 4;
    case 'I': return 9;
    default: return 0;
  }
}

void end_of_script(std::int32_t& end) {
  end = 1;
  reset_key_script();
}

}  // namespace

void reset_key_script() { script = ScriptState{}; }

void read_next_script_key(char& key, std::int32_t& end) {
  if (script.open == 0) {
    script.open = 1;
    if (!read_script_line()) return end_of_script(end);
  }
  for (;;) {
    // A key queued by a control sequence comes first.
    if (!script.queued.empty()) {
      key = script.queued.front();
      script.queued.pop_front();
      return;
    }
    if (script.next >= script.line.size() && !read_script_line()) return end_of_script(end);
    const char c = script.line[script.next++];
    if (c == '<') {
      key = 13;
      return;
    }
    if (c != '|') {
      key = c;
      return;
    }
    const char letter = script.next < script.line.size() ? script.line[script.next] : ' ';
    ++script.next;
    if (const char k = control_key(letter)) {
      key = k;
      return;
    }
    // G, D and I go through the queue and come out as the next key; the '|'
    // itself is not handed on, since no reader takes it back out and a '|'
    // would be typed into a text answer or ring the bell at a menu.
    if (const char q = queued_control_key(letter)) {
      queue_key(q);
      continue;
    }
    // Any other letter ends the line.
    script.next = script.line.size();
  }
}
