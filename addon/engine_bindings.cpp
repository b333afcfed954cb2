// The add-on's bindings to the engine routines and the prompt records they
// build.
#include "addon/engine_bindings.h"

#include <algorithm>
#include <cstring>

#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

AddonOptionList make_option_list(std::span<const std::string_view> labels) {
  AddonOptionList list;
  std::size_t used = 0;
  std::int32_t count = 0;
  for (const std::string_view label : labels) {
    if (used + label.size() + 1 > OPTION_LIST_ROOM) break;
    if (!label.empty()) std::memcpy(list.text + used, label.data(), label.size());
    used += label.size();
    list.text[used++] = '*';
    ++count;
  }
  list.count = count;
  return list;
}

std::vector<std::int32_t> make_form_descriptor(std::span<const std::string_view> labels,
                                               std::span<const std::int32_t> kinds) {
  const std::size_t fields = std::min(labels.size(), kinds.size());
  std::vector<std::int32_t> descriptor(1 + fields * (1 + FORM_LABEL_ROOM / 4), 0x20202020);
  descriptor[0] = static_cast<std::int32_t>(fields);
  for (std::size_t f = 0; f < fields; ++f) {
    std::int32_t* field = descriptor.data() + 1 + f * (1 + FORM_LABEL_ROOM / 4);
    field[0] = kinds[f];
    const std::string_view label = labels[f].substr(0, FORM_LABEL_ROOM);
    if (!label.empty()) std::memcpy(field + 1, label.data(), label.size());
  }
  return descriptor;
}

MessageRecord make_message_record(std::string_view text) {
  MessageRecord m;
  m.text = std::string(text);
  m.count = static_cast<std::int32_t>(text.size());
  m.lines = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '/')) + 1;
  return m;
}

void call_eu01(std::int32_t* id) { eu01(*id); }
void call_eu01a(std::int32_t* id) { eu01a(*id); }
void call_eu02(std::int32_t id) { eu02(id); }
void call_eu03(std::int32_t id) { eu03(id); }
void call_eu04(std::int32_t id) { eu04(id); }
void call_eu15(std::int32_t id) { eu15(id); }

std::int32_t call_eu11(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* ints,
                       std::int32_t real_count, const float* reals, std::int32_t* id) {
  std::int32_t status = 0;
  eu11(type, subtype, int_count, ints, real_count, reals, *id, status);
  return status;
}

void call_ig08(std::int32_t area) { ig08(static_cast<PromptClear>(area)); }
void call_ig10(std::int32_t count, std::int32_t mode, const std::int32_t* kind, std::int32_t list) {
  ig10(count, mode, *kind, list);
}
void call_eg01() { eg01(); }
void call_eg02(std::int32_t value) { eg02(value); }
void call_eg07(std::int32_t id, std::int32_t mode) { eg07(id, mode); }
void call_repnt() { repnt(); }
void call_clink(std::int32_t link) { clink(link); }
void call_map05(const float* point, float* out) { map05(point, out); }
void call_map06(const std::int32_t* pixel, float* out) { map06(pixel, out); }
void call_gru8b(std::int32_t value) { gru8b(value); }
void call_gru12a(std::int32_t id, std::int32_t mode) { gru12a(id, mode); }
void call_gru20() { gru20(); }
void call_gm07(const float* p, const float* q, float* distance) { gm07(p, q, *distance); }

namespace addon {

void show_menu(std::string_view title, std::span<const std::string_view> labels) {
  MenuTitleRecord record = make_prompt_record<MENU_TITLE_ROOM>(title);
  AddonOptionList list = make_option_list(labels);
  ig02(record, list);
}

void show_form(std::span<const std::string_view> labels, std::span<std::int32_t> kinds, const std::int32_t* ints_in,
               const float* reals_in, std::int32_t* ints_out, float* reals_out) {
  std::vector<std::int32_t> descriptor = make_form_descriptor(labels, kinds);
  ig03(descriptor.data(), ints_in, reals_in, ints_out, reals_out);
  for (std::size_t f = 0; f < static_cast<std::size_t>(descriptor[0]); ++f)
    kinds[f] = form_field_kind(descriptor.data(), static_cast<std::int32_t>(f) + 1);
}

void key_in_text(std::string_view prompt, std::int32_t maximum, std::span<char> answer) {
  Prompt36 record = make_prompt_record<ADDON_PROMPT_ROOM>(prompt);
  if (answer.empty()) {
    CMDSTA.reply = 0;
    return;
  }
  maximum = std::clamp<std::int32_t>(maximum, 0, static_cast<std::int32_t>(answer.size()) - 1);
  ig05a(record, maximum, answer.first(static_cast<std::size_t>(maximum)));
  const std::int32_t typed = CMDSTA.reply;
  if (typed > 0 && typed <= maximum) answer[static_cast<std::size_t>(typed)] = '\0';
}

void show_message(std::string_view text) {
  const MessageRecord m = make_message_record(text);
  ig06(m.count, m.lines, m.text);
}

void prompt_and_wait(std::string_view prompt) {
  Prompt36 record = make_prompt_record<ADDON_PROMPT_ROOM>(prompt);
  ig07(record);
}

void write_screen_text(std::string_view text, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const std::int32_t position[2] = {x, y};
  const std::string copy(text);
  gru02(static_cast<std::int32_t>(copy.size()), copy.c_str(), position, colour);
}

void leave_menu_to(std::int32_t link) {
  CMDSTA.step = 1;
  CMDSTA.in_progress = 0;
  CMDSTA.link = link;
  transfer_to_link(link);
}

}  // namespace addon
