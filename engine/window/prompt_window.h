// Window-layer services of the prompt layer: the frame's status-bar panes
// and the graphics flush.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// flush_graphics, which makes what was drawn visible.
#include "engine/window/draw_primitives.h"

// Shows a text in pane 0, 1 or 2 of the frame's status bar. A text holding
// "Percent Complete" instead shows a bar over its leading number per cent
// (0-100) of pane 0, whatever pane is named, and leaves the pane texts as
// they are; the next text for pane 0 ends the bar.
void set_status_text(std::int32_t pane, std::string_view text);
// The text pane 0, 1 or 2 shows now.
std::string status_pane_text(std::int32_t pane);
// The per cent the bar over pane 0 shows, -1 when none.
std::int32_t status_progress();
// The per cent of a "Percent Complete" text (its leading number held to
// 0-100), -1 for any other text. Touches no shared words.
std::int32_t percent_complete_of(std::string_view text);
// show_prompt_on_status: shows the counted characters of a prompt record (at
// most 63) in pane 1 for areas above 2 and in pane 0 otherwise, unless they
// are all blanks. The first question or message shown after an answer was
// taken empties pane 1 first: the hint there was that of the step answered.
void show_prompt_on_status(std::int32_t area, std::string_view counted_text);
// Notes that the user answered (a key, a button, a box closed): the hint on
// the status bar belongs to the step before from now on.
void note_answer_taken();
// Notes that pane 1 shows the operations menu's hint ("Select your next
// operation"), which is the menu's alone: a box that a command opens while
// it stands there (a dialog, a list of options) names itself there in its
// place, so that the status bar does not ask for an operation while the box
// asks its question. Any other text for pane 1 ends the note.
void note_operations_hint_shown();
// A box of the program titled `caption` opened: it takes the operations
// menu's hint's place, as note_operations_hint_shown says.
void name_box_on_status(std::string_view caption);
// The frame shows the panes on its status bar: it hands in what shows a
// pane's text and what shows the bar (empty ones when the frame goes).
// Without a frame the texts are only kept.
using StatusPaneShow = std::function<void(std::int32_t pane, std::string_view text)>;
using StatusProgressShow = std::function<void(std::int32_t percent)>;
void set_status_pane_show(StatusPaneShow show, StatusProgressShow progress_shown = nullptr);
// A result the user should see though the next prompt follows at once (a
// drawing saved, a file written): shown over the frame's status bar for a
// few seconds. Without a frame nothing: the console shows the message.
void show_status_notice(std::string_view text);
using StatusNoticeShow = std::function<void(std::string_view text)>;
void set_status_notice_show(StatusNoticeShow show);

// The options of the menu question asked now, in a panel over the graphics
// area's bottom right corner: the dialog style's drawing fills the area, and
// options written into it would cut holes in the drawing. A row clicked
// types its key (0: the row answers nothing). No rows take the panel away;
// without a window nothing is shown.
struct OptionPanelRow {
  std::string text;
  std::int32_t key = 0;
};
void show_option_panel(std::string_view title, const std::vector<OptionPanelRow>& rows);
// The rows the panel shows now (empty when it is hidden).
std::vector<OptionPanelRow> option_panel_rows();
