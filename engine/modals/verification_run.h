// The common run of the verification commands (pick, show, end), internal to
// data_verification.cpp (curves and surfaces) and drawing_inquiries.cpp (the
// other entities and the inquiries over the drawing).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/prompt/prompt_record.h"

namespace verification {

// One page of a verification shown in text mode: a numbered form with its
// values, the page a back answer goes to (-1 ends the showing), and a label
// that replaces the first field's label (the line's bearing).
struct Page {
  std::int32_t form;
  const std::int32_t* ints;
  const float* reals;
  std::int32_t back;
  std::string first_label{};
};

// Shows the pages in turn: a back answer goes to the page's back page, any
// other answer to the next page; after the last page the showing ends.
// Returns false when a back answer ended it.
bool show_pages(std::span<const Page> pages);

// Two pages paged as the verifications of one entity are: back on the first
// ends, back on the second shows the first again.
bool show_two_pages(std::int32_t form1, const float* reals1, std::int32_t form2, const float* reals2,
                    std::string first_label2 = {});

// The values in the verification dialog of `kind` in dialog mode; false
// when they are to be shown in the forms.
bool shown_in_dialog(std::int32_t kind, std::int32_t sub_kind, std::span<const float> values);

// What the command keeps between two entries: the chosen item and the ids
// picked so far.
struct VerifyWork {
  std::int32_t item = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
};
extern VerifyWork work;

// The id the pick brought, or 0 after back, a miss or done.
std::int32_t picked_id();

// Asks for one entity at the crosshair, of the types the pick filter holds;
// the link enters the command again at `step` with the entity picked.
[[noreturn]] void pick_one(std::int32_t step);

// Asks for one entity of `types` at the crosshair; the link enters the
// command again at `step`.
[[noreturn]] void pick_entity(std::initializer_list<std::int32_t> types, std::int32_t step);

// The end of a command: the selection and the message line cleared.
void end_verification();

void show_title(PromptRef title);

// The run of a verification that shows one picked entity at a time. At step
// `picked` the entity picked goes to `show` and `pick` asks for the next;
// nothing picked ends the command (or goes to `nothing_picked` when given).
// At any other step `clear` (unless null) readies the screen, the help
// context becomes `help`, `title` (unless null) is shown and `pick` asks for
// the first entity.
void verify_one_at_a_time(std::int32_t picked, std::int32_t help, Prompt36* title,
                          const std::function<void(std::int32_t)>& show, void (*pick)(), void (*clear)(),
                          void (*nothing_picked)() = nullptr);

// Asks the command's sub-menu; false when it was left without an item.
bool ask_sub_menu(std::int32_t menu, Prompt36& title, OptionListRef options, std::int32_t help);

// Point k (from 1) of the current 2-D string, at the string's depth.
void string_point(std::int32_t k, float out[3]);

}  // namespace verification
