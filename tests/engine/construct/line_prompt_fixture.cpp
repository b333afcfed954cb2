// The line command fixture: the construction fixture with messages, the
// string command and the chamfer engine noted.
#include "tests/engine/construct/line_prompt_fixture.h"

#include "engine/exec/link_dispatch.h"
#include "engine/store/block_adcom.h"

namespace {

// File-level, because the link entries are plain functions with no fixture to write to; stops and
// errors read the lists back.
std::vector<std::int32_t> stopped_at;
std::vector<std::int32_t> raised;

// A numbered message: noted, then the command again at its stored step.
void show_message() {
  raised.push_back(CMDSTA.option_word);
  // The number is copied to raised before it is cleared, and the step is left alone, so the
  // command resumes at the one it stored.
  CMDSTA.option_word = 0;
  transfer_to_link(CMDSTA.link);
}

// An entry is called without arguments, so each link gets its own instance to know its number.
template <int N>
void stop_at() {
  stopped_at.push_back(N);
  clink(LINK_END);
}

}  // namespace

void LinePromptFixture::SetUp() {
  ConstructFixture::SetUp();
  for (const std::int32_t n : {LINK_SHOW_MESSAGE, LINK_STRING, LINK_CHAMFER}) keep_link(n);
  set_link_entry(LINK_SHOW_MESSAGE, show_message);
  set_link_entry(LINK_STRING, stop_at<LINK_STRING>);
  set_link_entry(LINK_CHAMFER, stop_at<LINK_CHAMFER>);
  CMDSTA.units_scale = 1;
  CMDSTA.drafting_scale = 1;
  CMDSTA.next_link = LINK_LINE_STORE;
  CMDSTA.next_link2 = LINK_CHAMFER;
  ADCOM.return_link = LINK_OPERATIONS_MENU;
  // The lists outlive the fixture object; without this a repeated SetUp would carry over the
  // previous run's stops and messages.
  stopped_at.clear();
  raised.clear();
}

void LinePromptFixture::run_line(std::int32_t item, const std::vector<LineInput>& inputs) {
  CMDSTA.sub_item = item;
  CMDSTA.step = 1;
  CMDSTA.link = LINK_LINE_MENU;
  CMDSTA.previous_link = 0;
  run_line_on(inputs);
}

void LinePromptFixture::run_line_on(const std::vector<LineInput>& inputs) {
  for (const LineInput& input : inputs) {
    // Inputs left after the command has ended are dropped without a failure.
    if (ended()) break;
    std::vector<std::pair<std::int32_t, std::int32_t>> picks;
    for (const auto& p : input.picks) picks.push_back(at(p.first, p.second));
    resume(LINK_LINE_MENU, input.keys, at(input.cursor.first, input.cursor.second), picks);
  }
}

std::vector<float> LinePromptFixture::ends_of(std::int32_t line_id) {
  const std::vector<float> r = reals_of(line_id);
  // Needs at least eight real words: 2-4 are the start, 5-7 the end.
  return {r.begin() + 2, r.begin() + 8};
}

std::vector<std::int32_t> LinePromptFixture::stops() const { return stopped_at; }
std::vector<std::int32_t> LinePromptFixture::errors() const { return raised; }
