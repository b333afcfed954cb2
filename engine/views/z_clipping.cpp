// The Z-clip item of the Zclip command: depth ranges of the defined views.
#include "engine/views/z_clipping.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_commands.h"
#include "engine/window/view_dialogs.h"

namespace {

// The range is reached as +1 and +2 from this word, so the switch, minimum and maximum must stay
// adjacent and in that order.
constexpr std::int32_t ZCLIP_SWITCH_WORD = 18;  // record words counted from 1

// A form descriptor of labelled fields.
template <int N>
struct Form {
  // Word 0 holds the field count and the rest start at zero; with two fields, the second begins at
  // word 1 + FORM_FIELD_WORDS.
  std::int32_t words[1 + N * FORM_FIELD_WORDS] = {N};
  Form(const char* const (&labels)[N], std::int32_t kind) {
    for (int f = 0; f < N; ++f) {
      std::int32_t* field = words + 1 + f * FORM_FIELD_WORDS;
      field[0] = kind;
      char text[(FORM_FIELD_WORDS - 1) * 4];
      std::fill(std::begin(text), std::end(text), ' ');
      // The label goes into blank-filled text without its terminator, and one longer than
      // FORM_LABEL_CHARS is cut.
      std::memcpy(text, labels[f], std::min<std::size_t>(std::strlen(labels[f]), FORM_LABEL_CHARS));
      std::memcpy(field + 1, text, sizeof text);
    }
  }
};

// The page word of record word `word` (from 1) of view number `number`, its
// page made resident; 0 when the view has no stored record.
std::int32_t view_word(std::int32_t number, std::int32_t word) {
  std::int32_t id = 0;
  view_number_to_id(number, id);
  if (!view_record_exists(id)) return 0;
  load_entity_page(VIEW_KIND, id);
  // Record words count from 1 and page words from the record's offset, so word 18 lies 17 past it.
  return id_offset(id) + word - 1;
}

// With range_too false only the switch changes, so the stored depths survive switching off and are
// offered again when the view is next chosen.
void store_clip(std::int32_t number, const float words[3], bool range_too) {
  const std::int32_t w = view_word(number, ZCLIP_SWITCH_WORD);
  if (w == 0) return;
  set_page_real(VIEW_KIND, w, words[0]);
  if (range_too) {
    set_page_real(VIEW_KIND, w + 1, words[1]);
    set_page_real(VIEW_KIND, w + 2, words[2]);
  }
  mark_page_changed(VIEW_KIND);
  SYSMOD.drawing_modified = 1;
}

void show_title() {
  Prompt36 title("Zclip");
  ig01(MESSAGE_AREA, title);
}

// Gathers switch, minimum and maximum for each view, then writes every row back on OK, changed or
// not; a cancelled dialog writes nothing.
void run_dialog_mode(ZclipQuestions& questions) {
  std::vector<float> table;
  std::int32_t views = 0;
  for (std::int32_t n = 1; n <= VIEWST.defined_views; ++n) {
    const std::int32_t w = view_word(n, ZCLIP_SWITCH_WORD);
    // Stopping here rather than skipping keeps row n - 1 matched to view n; views after the gap
    // are not offered.
    if (w == 0) break;
    for (int k = 0; k < 3; ++k) table.push_back(page_real(VIEW_KIND, w + k));
    ++views;
  }
  if (views > 0 && questions.run_dialog(table.data(), views)) {
    // View 2, for example, takes table entries 3 to 5.
    for (std::int32_t n = 1; n <= views; ++n) store_clip(n, &table[3 * (n - 1)], true);
  }
}

// A loop over CMDSTA.step: 1 title, 2 view number, 3 On or Off, 4 range. After a change it returns
// to step 2 for another view, and the back key there is the only way out.
void run_key_in_mode(ZclipQuestions& questions) {
  std::int32_t number = std::max(VIEWST.current_view_number, 1);
  float range[2] = {0.0f, 0.0f};
  CMDSTA.step = 1;
  for (;;) {
    switch (CMDSTA.step) {
      case 1:
        show_title();
        CMDSTA.step = 2;
        break;
      case 2: {
        CMDSTA.option_word = 98;
        ICNTL.help_context = HELP_Z_CLIPPING;
        if (questions.ask_view_number(number) == 0) return;
        // The range test comes first, so view_word sees only defined numbers. An undefined number
        // and a missing record both give 0 and the same refusal, and step 2 asks again.
        const std::int32_t w = number >= 1 && number <= VIEWST.defined_views ? view_word(number, ZCLIP_SWITCH_WORD) : 0;
        if (w == 0) {
          Prompt36 refuse("Reenter From Range 1 To " + std::to_string(VIEWST.defined_views));
          ig01(MESSAGE_AREA, refuse);
          break;
        }
        range[0] = page_real(VIEW_KIND, w + 1);
        range[1] = page_real(VIEW_KIND, w + 2);
        DSPSTA.rebuild_display_list = 1;
        CMDSTA.step = 3;
        break;
      }
      case 3: {
        CMDSTA.option_word = 99;
        ig08(CLEAR_QUESTION_COLUMN);
        std::int32_t reply = 0;
        const std::int32_t status = questions.ask_on_off(reply);
        // Only a negative status counts as a choice here; zero or a positive one returns to the
        // view number. A choice other than 1 or 2 leaves the step at 3 and is asked again.
        if (status >= 0) {
          CMDSTA.step = 2;
          if (CMDSTA.display_mode == 9) show_title();
        } else if (reply == 2) {
          // Only the first zero is stored, because range_too is false.
          const float off[3] = {0.0f, 0.0f, 0.0f};
          store_clip(number, off, false);
          CMDSTA.step = 2;
        } else if (reply == 1) {
          CMDSTA.step = 4;
        }
        break;
      }
      case 4: {
        CMDSTA.option_word = 100;
        // Working on copies means a refused pair such as 5 to 2 is dropped and the form offers the
        // previous range again. Equal limits are accepted.
        float lo = range[0], hi = range[1];
        if (questions.ask_range(lo, hi) == 0) {
          CMDSTA.step = 3;
          break;
        }
        // A maximum below the minimum is asked again.
        if (hi < lo) break;
        range[0] = lo;
        range[1] = hi;
        const float on[3] = {1.0f, lo, hi};
        store_clip(number, on, true);
        CMDSTA.step = 2;
        break;
      }
      default: CMDSTA.step = 1; break;
    }
  }
}

}  // namespace

// The back key leaves `number` as it was; otherwise the answer replaces it, even one the caller
// then refuses, which becomes the next default.
std::int32_t PromptZclipQuestions::ask_view_number(std::int32_t& number) {
  static const char* const labels[1] = {"Zclip View"};
  Form<1> form(labels, FK_INTEGER | FK_HAS_VALUE);
  std::int32_t answer = number;
  edit_form_fields_long(form.words, &number, nullptr, &answer, nullptr);
  if (CMDSTA.key_status != 0) number = answer;
  return CMDSTA.key_status;
}

// `reply` is copied whatever the status, so the caller must check the status first.
std::int32_t PromptZclipQuestions::ask_on_off(std::int32_t& reply) {
  Prompt36 title("Zclip");
  OptionList<40> list(2, "On*Off*");
  ig02(title, list);
  reply = CMDSTA.reply;
  return CMDSTA.key_status;
}

std::int32_t PromptZclipQuestions::ask_range(float& min, float& max) {
  static const char* const labels[2] = {"Zt-Min", "Zt-Max"};
  Form<2> form(labels, FK_HAS_VALUE | FK_DISPLAY_UNITS);
  const float offered[2] = {min, max};
  // The answers start as the defaults and reach min and max only when the back key was not used.
  float answer[2] = {min, max};
  edit_form_fields_long(form.words, nullptr, offered, nullptr, answer);
  if (CMDSTA.key_status != 0) {
    min = answer[0];
    max = answer[1];
  }
  return CMDSTA.key_status;
}

bool PromptZclipQuestions::run_dialog(float* table, std::int32_t views) {
  return run_z_clipping_dialog(table, views) != 0;
}

void set_z_clipping() {
  PromptZclipQuestions questions;
  set_z_clipping_with(questions);
}

// Both modes talk to the user through `questions`, so another implementation can drive the same
// flow without the prompt layer.
void set_z_clipping_with(ZclipQuestions& questions) {
  if (ICNTL.dialog_mode != 0) {
    run_dialog_mode(questions);
  } else {
    run_key_in_mode(questions);
  }
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
}

// store_clip works by view number, so the id is converted first. The limits are stored as given;
// ordering them is left to the caller.
void clip_view_depth(std::int32_t id, float near, float far) {
  std::int32_t number = 0;
  view_id_to_number(id, number);
  const float words[3] = {1.0f, near, far};
  store_clip(number, words, true);
}
