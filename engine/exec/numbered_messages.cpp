// Numbered messages: the built-in message tables and link 50.
#include "engine/exec/numbered_messages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"

SlashMessage<180> raised_message("", 0);

namespace {

using Lines = std::initializer_list<std::string_view>;

struct MessageRow {
  std::int32_t n;
  MessageKind kind;
  Lines lines;
};

constexpr MessageKind R = MessageKind::RECORDS;
constexpr MessageKind C = MessageKind::COUNTED;

// The messages of the counted kind as built in; the others are records of
// the message table, which a prompt file may replace.
const MessageRow COUNTED_MESSAGES[] = {
    {12, C, {"DRIVE CURVE SHOULD BE CHECK CURVE."}},
    {13, C, {"DUE TO SIZE LIMITATIONS FILLET", "SURFACE NOT IMPLEMENTED"}},
    {14, C, {"TOO MANY CUT PATH INTERSECTIONS"}},
    {16, C, {"YOU MUST INDDICATE THE FAR SIDE", "OF THE LAST SURFACE ALSO"}},
    {17, C, {"ERROR IN SPECIFICICATION OF SLOPE", "CONDITION. TANGENT LINESDONOT", "INTERSECT"}},
    {18, C, {"ERROR--TWO OR MORE POINTS ARE", "COINCIDEENT"}},
    {19, C, {"INDETERMINATE FORM--POINTS CANNOT", " BE FIT TO A CONIC"}},
    {21, C, {"THIS CAD VEK FUNCTION HAS NOT", "YET BEEN RELEASED"}},
    {22, C, {"THE NEUTRAL DISPLAY FILE HAS OVERFLOWED.", "THE CURRENT ENTITY HAS BEEN DEFINED,", "BUT NOT DISPLAYED."}},
    {25, C, {"THE TAPE UNIT IS NOT ON-LINE"}},
};

// Message n of the 40-character kind from the message table: a record a
// line, a record ending in '/' going on with the next.
NumberedMessage table_message(std::int32_t n) {
  const TableRecords at = message_records(n);
  const std::span<Prompt36> table = prompt_table(0, MESSAGE_TABLE);
  NumberedMessage m{R, {}};
  for (std::size_t k = at.first; k < at.first + at.count && k < table.size(); ++k) {
    std::string_view line = prompt_table_text(table, k + 1);
    const bool goes_on = !line.empty() && line.back() == '/';
    if (goes_on) line.remove_suffix(1);
    m.lines.emplace_back(line);
    if (!goes_on) break;
  }
  return m;
}

const Lines GENERAL{"AN ERROR HAS OCCURRED.  THE", "APPROPRIATE  ERROR MESSAGE IS NOT", "IMPLEMENTED YET"};

NumberedMessage make(MessageKind kind, Lines lines) {
  NumberedMessage m{kind, {}};
  for (std::string_view l : lines) m.lines.emplace_back(l);
  return m;
}

// The '/'-separated text of a counted message; its lines are taken as text,
// never as a format.
void show_counted(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '/';
    text += lines[i];
  }
  ig06(static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(lines.size()), text);
}

// A chain of 40-character records, each but the last ending in '/'.
void show_records(const std::vector<std::string>& lines) {
  constexpr std::size_t MOST = 35;  // room for the '/' in a 36-character field
  std::vector<Prompt36> chain(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i].substr(0, MOST);
    if (i + 1 < lines.size()) text += '/';
    chain[i].set(text);
  }
  show_message_wait_key(chain);
}

void show_message(std::int32_t n) {
  if (n == 3) {
    ig06(raised_message);
    return;
  }
  const NumberedMessage m = numbered_message(n);
  if (m.kind == MessageKind::COUNTED)
    show_counted(m.lines);
  else
    show_records(m.lines);
}

}  // namespace

NumberedMessage numbered_message(std::int32_t n) {
  if (n < 1 || n > 40) return make(C, GENERAL);
  for (const MessageRow& row : COUNTED_MESSAGES)
    if (row.n == n) return make(row.kind, row.lines);
  // Geometry numbers without a message of their own show message 1.
  return table_message(message_records(n).count > 0 ? n : 1);
}

void show_geometry_error_message(std::int32_t& n, std::int32_t& retry) {
  show_message(n >= 1 && n <= 20 ? n : 1);
  retry = n == 2 ? 1 : 0;
}

void show_entry_error_message(std::int32_t& n, std::int32_t& retry) {
  show_message(n >= 21 && n <= 40 ? n : 34);
  retry = 0;
}

void show_error_and_resume() {
  std::int32_t n = CMDSTA.option_word;
  std::int32_t retry = 0;
  if (n < 1 || n > 40)
    show_counted(numbered_message(n).lines);
  else if (n <= 20)
    show_geometry_error_message(n, retry);
  else
    show_entry_error_message(n, retry);

  if (retry == 1) {
    if (ICNTL.dialog_mode == 1) {
      Prompt36 title("    Point - Intersect Two Entities");
      ig01(MESSAGE_AREA, title);
    }
    Prompt36 question("Continue With Definition Anyway?");
    ig04(question);
    if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
      CMDSTA.option_word = 0;
      transfer_to_link(LINK_STORE_ENTITY);
    }
  }
  CMDSTA.option_word = 0;
  transfer_to_link(CMDSTA.link);
}
