// Window-layer services of the prompt layer: the frame's status-bar panes
// and the graphics flush.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// flush_graphics, which makes what was drawn visible.
#include "engine/window/draw_primitives.h"

// Shows a text in pane 0 or pane 1 of the frame's status bar.
void set_status_text(std::int32_t pane, std::string_view text);
// The text pane 0 or 1 shows now.
std::string status_pane_text(std::int32_t pane);
// Shows the counted characters of a prompt record (at most 64) in pane 1 for
// areas above 2 and in pane 0 otherwise, unless they are all blanks.
void show_prompt_status_text(std::int32_t area, std::string_view counted_text);
// The frame shows the panes on its status bar: it hands in what shows a
// pane's text (an empty one when the frame goes). Without a frame the texts
// are only kept.
using StatusPaneShow = std::function<void(std::int32_t pane, std::string_view text)>;
void set_status_pane_show(StatusPaneShow show);
