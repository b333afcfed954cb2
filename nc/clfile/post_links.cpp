// The post-processor word links of the CL-file edit: link 152 (the word of a
// major or minor code, or the key-in of post-processor statements, by
// NCSTATE.post_state) and link 153 (the start of that key-in); and the
// key-in itself, which appends each typed statement to the edit's buffers.
#include "nc/clfile/post_links.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/exec/link_dispatch.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/cl_edit_buffers.h"
#include "nc/clfile/apt_vocabulary.h"
#include "nc/clfile/post_statements.h"
#include "nc/nc_links.h"
#include "nc/tool_path_store.h"

namespace {

// The tool axis a point typed into a path of x,y,z,i,j,k points takes: that
// of the block's point before it, else the path's own (its reals 1-3),
// else +Z.
std::array<float, 3> typed_point_axis(const ClEditBuffers& b, std::int32_t next_point) {
  std::array<float, 3> axis{0, 0, 0};
  if (next_point >= 7 && static_cast<std::size_t>(next_point - 1) <= b.points.size())
    std::copy_n(b.points.begin() + (next_point - 4), 3, axis.begin());
  else
    std::copy_n(b.path_reals.begin(), 3, axis.begin());
  if (!(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2] > 0)) axis = {0, 0, 1};
  return axis;
}

}  // namespace

bool append_post_statement(const PostStatement& s, ClEditBuffers& b, ClEditCounters& at) {
  if (s.error != POST_OK || s.record.size() < 3) return false;
  const std::int32_t form = std::clamp(b.records[0], POINTS_XY, POINTS_XYZIJK);
  const bool motion = s.record[1] == APT_MOTION;
  const bool increment = motion && s.record[2] == APT_GODLTA;
  std::vector<std::int32_t> record;
  std::span<const float> parameters = s.values;
  std::vector<float> point;
  if (motion && !increment) {
    // A typed FROM or GOTO: one point, kept with the block's points, which
    // the record's point index names.
    record = {5, APT_MOTION, s.record[2], 1, at.next_point};
    point.assign(static_cast<std::size_t>(reals_per_point(form)), 0.0f);
    std::copy_n(s.values.begin(), std::min(point.size(), s.values.size()), point.begin());
    // A point typed without its tool axis keeps the axis the tool has: a
    // null axis would leave a post-processor nothing to turn the tool to.
    if (form == POINTS_XYZIJK && s.values.size() <= 3) {
      const std::array<float, 3> axis = typed_point_axis(b, at.next_point);
      std::copy(axis.begin(), axis.end(), point.begin() + 3);
    }
    parameters = {};
  } else {
    record = s.record;
    // A motion gets its count word: one increment.
    if (increment) record.insert(record.begin() + 3, 1);
    record[0] = static_cast<std::int32_t>(record.size());
  }
  const auto fits = [](std::int32_t next, std::size_t n) {
    return next >= 1 && static_cast<std::size_t>(next - 1) + n <= CL_EDIT_BUFFER_WORDS;
  };
  if (!fits(at.next_word, record.size()) || !fits(at.next_param, parameters.size()) ||
      !fits(at.next_point, point.size()))
    return false;
  std::copy(record.begin(), record.end(), b.records.begin() + (at.next_word - 1));
  at.next_word += static_cast<std::int32_t>(record.size());
  std::copy(parameters.begin(), parameters.end(), b.path_reals.begin() + (at.next_param - 1));
  at.next_param += static_cast<std::int32_t>(parameters.size());
  std::copy(point.begin(), point.end(), b.points.begin() + (at.next_point - 1));
  at.next_point += static_cast<std::int32_t>(point.size());
  return true;
}

namespace {

constexpr std::int32_t STATEMENT_CHARS = static_cast<std::int32_t>(POST_LINE_CHARS);
constexpr std::int32_t SHORTEST_STATEMENT = 4;

enum PostState : std::int32_t { POST_MAJOR_WORD = 1, POST_MINOR_WORD = 2, POST_KEY_IN = 3 };

// Whether the key that took the message asks for another statement.
bool another_statement_after(std::string_view message) {
  show_message_and_wait(message);
  return CMDSTA.key_status >= 0;
}

}  // namespace

void enter_post_statements() {
  ClEditBuffers buffers = restore_cl_edit_buffers();
  ClEditCounters at{NCSTATE.edit_next_word, NCSTATE.edit_next_point, NCSTATE.edit_next_param};
  for (;;) {
    std::array<char, STATEMENT_CHARS> text;
    text.fill(' ');
    Prompt36 question("Enter Post Processor Command");
    ig05a(question, STATEMENT_CHARS, text);
    if (CMDSTA.key_status >= 0) break;
    const std::int32_t n = std::clamp(CMDSTA.reply, 0, STATEMENT_CHARS);
    if (n < SHORTEST_STATEMENT) continue;
    ++NCSTATE.listing_line;
    const PostStatement s =
        parse_post_statement(std::string_view(text.data(), static_cast<std::size_t>(n)), at.next_param);
    if (s.error != POST_OK) {
      if (another_statement_after("Not Recognized - Hit ] or [ ")) continue;
      break;
    }
    if (!append_post_statement(s, buffers, at) && !another_statement_after("No Room For The Statement")) break;
  }
  NCSTATE.edit_next_word = at.next_word;
  NCSTATE.edit_next_point = at.next_point;
  NCSTATE.edit_next_param = at.next_param;
  if (!save_cl_edit_buffers(buffers)) show_message_and_wait("Statements Could Not Be Kept");
}

void look_up_post_word() {
  const std::span<char, APT_WORD_CHARS> word(NCSTATE.post_word, APT_WORD_CHARS);
  switch (NCSTATE.post_state) {
    case POST_KEY_IN: enter_post_statements(); return;
    case POST_MINOR_WORD: apt_minor_word(1, NCSTATE.post_code, word); return;
    default: apt_major_word(1, NCSTATE.post_type, NCSTATE.post_code, word); return;
  }
}

void start_post_command() {
  if (CMDSTA.step > 10) CMDSTA.step = 1;
  // Back from the key-in: the edit goes on.
  if (CMDSTA.step == 2) return;
  NCSTATE.post_state = POST_KEY_IN;
  CMDSTA.previous_link = 153;
  CMDSTA.step = 2;
  transfer_to_link(152);
}
