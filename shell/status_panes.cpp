// The two panes of the frame's status bar: the texts the prompt layer shows
// there, kept for the frame, which shows them once it hands in its bar.
#include <string>
#include <utility>

#include "engine/window/prompt_window.h"

namespace {
constexpr std::size_t STATUS_PROMPT_CHARS = 64;
std::string panes[2];
StatusPaneShow pane_show;
}  // namespace

void set_status_pane_show(StatusPaneShow show) {
  pane_show = std::move(show);
  if (!pane_show) return;
  for (std::int32_t pane = 0; pane < 2; ++pane) pane_show(pane, panes[pane]);
}

void set_status_text(std::int32_t pane, std::string_view text) {
  if (pane != 0 && pane != 1) return;
  panes[pane] = std::string(text);
  if (pane_show) pane_show(pane, panes[pane]);
}

std::string status_pane_text(std::int32_t pane) { return (pane == 0 || pane == 1) ? panes[pane] : std::string(); }

void show_prompt_status_text(std::int32_t area, std::string_view counted_text) {
  const std::string_view text = counted_text.substr(0, STATUS_PROMPT_CHARS);
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  set_status_text(area > 2 ? 1 : 0, text);
}
