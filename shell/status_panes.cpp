// The panes of the frame's status bar: the texts the prompt layer and the
// window layer show there, and the "Percent Complete" bar over pane 0.
#include <cctype>
#include <string>
#include <utility>

#include "engine/window/prompt_window.h"

namespace {
constexpr std::size_t STATUS_PROMPT_CHARS = 63;
constexpr std::int32_t PANES = 3;
std::string panes[PANES];
std::int32_t progress = -1;
// An answer was given since the last prompt the panes showed.
bool answered_since_prompt = false;
// Pane 1 shows the operations menu's hint, or the caption of a box that
// took its place.
bool operations_hint_on_pane = false;
StatusPaneShow pane_show;
StatusProgressShow progress_show;
StatusNoticeShow notice_show;
}  // namespace

void set_status_notice_show(StatusNoticeShow show) { notice_show = std::move(show); }

void show_status_notice(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  if (notice_show && end != std::string_view::npos) notice_show(text.substr(0, end + 1));
}

std::int32_t percent_complete_of(std::string_view text) {
  if (text.find("Percent Complete") == std::string_view::npos) return -1;
  std::size_t at = text.find_first_not_of(' ');
  std::int64_t value = 0;
  bool negative = false;
  if (at != std::string_view::npos && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value <= 100; ++at)
    value = value * 10 + (text[at] - '0');
  if (negative) value = 0;
  return static_cast<std::int32_t>(value > 100 ? 100 : value);
}

void set_status_pane_show(StatusPaneShow show, StatusProgressShow progress_shown) {
  pane_show = std::move(show);
  progress_show = std::move(progress_shown);
  if (pane_show)
    for (std::int32_t pane = 0; pane < PANES; ++pane) pane_show(pane, panes[pane]);
  if (progress_show && progress >= 0) progress_show(progress);
}

void set_status_text(std::int32_t pane, std::string_view text) {
  if (const std::int32_t p = percent_complete_of(text); p >= 0) {
    // The bar always goes over pane 0; the pane named keeps its text.
    progress = p;
    if (progress_show) progress_show(p);
    return;
  }
  if (pane < 0 || pane >= PANES) return;
  if (pane == 0) progress = -1;
  if (pane == 1) operations_hint_on_pane = false;
  panes[pane] = std::string(text);
  if (pane_show) pane_show(pane, panes[pane]);
}

std::string status_pane_text(std::int32_t pane) { return (pane >= 0 && pane < PANES) ? panes[pane] : std::string(); }

std::int32_t status_progress() { return progress; }

void note_answer_taken() { answered_since_prompt = true; }

void note_operations_hint_shown() { operations_hint_on_pane = true; }

void name_box_on_status(std::string_view caption) {
  if (!operations_hint_on_pane || caption.find_first_not_of(' ') == std::string_view::npos) return;
  set_status_text(1, caption.substr(0, STATUS_PROMPT_CHARS));
  operations_hint_on_pane = true;
}

void show_prompt_on_status(std::int32_t area, std::string_view counted_text) {
  const std::string_view text = counted_text.substr(0, STATUS_PROMPT_CHARS);
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  const std::int32_t pane = area > 2 ? 1 : 0;
  // A hint goes with the questions of its step: the first prompt after an
  // answer takes the hint of the step answered away, unless it brings its own.
  if (answered_since_prompt && pane == 0) set_status_text(1, "");
  answered_since_prompt = false;
  set_status_text(pane, text);
}
