// Menu and yes/no questions: the question shown, the options listed, the key matched.
#include "engine/prompt/option_lists.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_dialogs.h"
#include "engine/window/prompt_window.h"

namespace {

// Where a menu question and a yes/no question differ.
struct QuestionStyle {
  bool yes_no;
  std::int32_t input_mask;
  // The last display mode in which the room check clears with repntm (from 6).
  std::int32_t last_repntm_mode;
  // Display modes 0 and 6 (yes/no) or 0 alone (menu): the question goes
  // through the question area and the current-line mark is cleared at the end.
  bool (*through_question_area)(std::int32_t display_mode);
};

bool mode_0(std::int32_t m) { return m == 0; }
bool mode_0_or_6(std::int32_t m) { return m == 0 || m == 6; }

constexpr QuestionStyle MENU_QUESTION{false, 0x82, 9, mode_0};
constexpr QuestionStyle YES_NO_QUESTION{true, 0x83, 10, mode_0_or_6};

std::int32_t option_count(std::int32_t count) {
  const std::int64_t n = std::abs(static_cast<std::int64_t>(count));
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, MAX_OPTION_KEYS));
}

void cut_to_question_width(PromptRef p) {
  if (p.count() > prompt_layout().text_width) p.count() = prompt_layout().text_width;
}

void end_of_question() {
  CMDSTA.option_word = 0;
  MACSTA.prompt_busy = 0;
}

enum class Outcome { Answered, Redisplay };

// The option panel of the dialog style, taken away when the question ends,
// however it ends (a frame command may leave it through a link transfer).
class OptionPanel {
 public:
  OptionPanel() = default;
  OptionPanel(const OptionPanel&) = delete;
  OptionPanel& operator=(const OptionPanel&) = delete;
  ~OptionPanel() { hide(); }
  void show(std::string_view title, std::int32_t n, std::string_view options) {
    std::vector<OptionPanelRow> rows;
    for (std::int32_t k = 1; k <= n; ++k) rows.push_back({listed_option_line(k, options), option_key(k)});
    show_option_panel(title, rows);
    shown_ = true;
  }
  void hide() {
    if (shown_) show_option_panel({}, {});
    shown_ = false;
  }

 private:
  bool shown_ = false;
};

void ask_option_question(PromptRef p, OptionListRef list, const QuestionStyle& style) {
  PromptLayout& l = prompt_layout();
  OptionPanel panel;
  for (;;) {
    cut_to_question_width(p);
    const std::int32_t n = option_count(list.count());
    const std::int32_t shown = list.count() < 0 ? 0 : n;
    const std::int32_t mode = CMDSTA.display_mode;
    std::int32_t question_x = l.q_x;
    // Display mode 0 shows the question once; after 'M' it stays in place.
    bool shown_in_place = false;

    auto make_room = [&] {
      question_x = l.q_x;
      // A clear that leaves the column as it was (no menu to reset) is
      // followed by repntm, so the check cannot go round for ever.
      for (int clears = 0; clears < 3; ++clears) {
        const std::int32_t need = (l.column - 1) * l.column_lines + l.line + shown + (mode != 0 ? 1 : 0);
        if (l.q_line == 0 || need < l.capacity) break;
        if (clears == 0)
          clear_question_column(6, style.last_repntm_mode);
        else
          repntm();
      }
    };

    if (CMDSTA.menu_list_mode > 0) {
      if (style.yes_no) repntm();
      make_room();
    }

    Outcome outcome = Outcome::Answered;
    bool show = true;
    for (;;) {
      if (show) {
        show = false;
        if (mode != 0) {
          if (SYSMOD.prompt_state == 0) repntm();
          SYSMOD.prompt_state = 1;
        }
        if (ICNTL.dialog_mode == 1) {
          if (last_prompt().count != 0) ig01(MESSAGE_AREA, last_prompt());
          ig01(QUESTION_AREA, p);
        } else {
          if (ICNTL.no_display != 1 && last_prompt().count > 0) write_prompt_text(last_prompt().view(), l.m_x, l.m_y);
          if (!style.through_question_area(mode)) {
            if (p.count() > 0) {
              write_prompt_text(p.view(), l.q_x, question_line_y(l.line + 1));
              ++l.line;
            }
          } else {
            question_x = l.q_x;
            if (!shown_in_place) ig01(QUESTION_AREA, p);
          }
        }
        // The options are listed in the window: with the question on the
        // status bar alone the user cannot see them. In the dialog style the
        // drawing fills the graphics area, and text drawn over it and cleared
        // again would cut holes in it, so there only the questions asked
        // before a drawing is shown list theirs; the others show theirs in
        // the option panel over the area.
        const bool area_free = ICNTL.dialog_mode != 1 || CMDSTA.link == LINK_DRAWING_MANAGEMENT;
        if (list.count() > 0 && CMDSTA.menu_list_mode == 1) {
          if (area_free)
            list_menu_options(n, list.view());
          else if (ICNTL.no_display != 1)
            panel.show(p.view(), n, list.view());
        }
      }

      CMDSTA.reply = 1;
      std::int32_t event_class = 0;
      std::int32_t answer = 0;
      prompt_wait(style.input_mask, 1, event_class, answer);
      std::int32_t key = SYSMOD.last_key;
      if (key == ')') key = '0';

      if (CMDSTA.key_status >= 0) {
        if (style.yes_no) CMDSTA.reply = 2 - CMDSTA.key_status;
        break;
      }
      if (style.yes_no && event_class == 1) {
        CMDSTA.reply = answer;
        break;
      }
      if (event_class == 0 && (key == 'M' || key == 'm')) {
        if (mode > 0) {
          outcome = Outcome::Redisplay;
          break;
        }
        make_room();
        shown_in_place = true;
        show = true;
        continue;
      }
      std::int32_t option = n;
      match_option_key(key, option);
      if (option >= 1) {
        CMDSTA.reply = option;
        break;
      }
    }

    forget_listed_options();
    panel.hide();
    if (p.count() > 0) {
      l.q_x = question_x;
      ig08(CLEAR_QUESTION_COLUMN);
    }
    const bool line_mark = style.through_question_area(mode);
    if (outcome == Outcome::Redisplay) {
      if (line_mark) ig08(CLEAR_QUESTION_LINE);
      continue;
    }
    // After 'M' in display mode 0 the question stayed in place and the answer
    // that follows is returned.
    if (line_mark && (shown_in_place || (CMDSTA.menu_list_mode == 1 && list.count() > 0))) ig08(CLEAR_QUESTION_LINE);
    end_of_question();
    return;
  }
}

void ask_with_list_dialog(PromptRef p, OptionListRef list, bool fixed) {
  const std::int32_t n = option_count(list.count());
  const std::int32_t result =
      fixed ? show_list_menu_long(p.view(), n, list.view()) : show_list_menu(p.view(), n, list.view());
  take_menu_dialog_result(result);
  end_of_question();
}

}  // namespace

void take_menu_dialog_result(std::int32_t result) {
  if (result <= 0) {
    CMDSTA.key_status = std::max(result, -1) + 1;
    CMDSTA.reply = 1;
  } else {
    CMDSTA.key_status = -1;
    CMDSTA.reply = result;
  }
}

void ig02(PromptRef prompt, OptionListRef list) { ask_option_question(prompt, list, MENU_QUESTION); }

void ask_menu_choice(PromptRef prompt, OptionListRef list) {
  if (ICNTL.dialog_mode == 1)
    ask_with_list_dialog(prompt, list, false);
  else
    ig02(prompt, list);
}

void ask_menu_choice_dialog(PromptRef prompt, OptionListRef list) { ask_with_list_dialog(prompt, list, true); }

void ig04(PromptRef question) {
  if (ICNTL.dialog_mode == 1) {
    if (command_shows_prompt_caption()) {
      const std::string text(question.view().substr(0, 32));
      last_prompt().set(text);
    }
    cut_to_question_width(question);
    ask_yes_no(question.view());
    end_of_question();
    return;
  }
  static Prompt36 yes_no_title;
  static OptionList<80> yes_no_list(2, "Yes*No*");
  cut_to_question_width(question);
  load_menu_file(0, 2, 0, 0, yes_no_title, yes_no_list);
  ask_option_question(question, yes_no_list, YES_NO_QUESTION);
}

void ask_yes_no_or_menu(PromptRef question) {
  if (ICNTL.dialog_mode == 1) {
    static OptionList<16> yes_no(2, "yes*no*");
    ig02(question, yes_no);
  } else {
    ig04(question);
  }
}
