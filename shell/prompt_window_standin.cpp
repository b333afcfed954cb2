// Stand-in until the frame window is built: the status bar is two kept texts.
#include <string>

#include "engine/window/prompt_window.h"

namespace {
std::string panes[2];
}

void set_status_text(std::int32_t pane, std::string_view text) {
  if (pane == 0 || pane == 1) panes[pane] = std::string(text);
}

std::string status_pane_text(std::int32_t pane) { return (pane == 0 || pane == 1) ? panes[pane] : std::string(); }

void show_prompt_status_text(std::int32_t area, std::string_view counted_text) {
  const std::string_view text = counted_text.substr(0, 64);
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  set_status_text(area > 2 ? 1 : 0, text);
}

void flush_graphics() {}
