// NC key-in forms built from their fields, and the NC commands' other
// prompts, the entry and retract modes among them.
#include "nc/nc_forms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/construct/construction_pattern.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"

// The descriptor holds the field count in its first word, then FORM_FIELD_WORDS words a field: the
// kind word and the label. Fields beyond MOST are dropped without notice, which keeps the writes
// inside the fixed array.
bool ask_nc_form(std::span<const NcField> fields, std::int32_t* ints, float* reals) {
  constexpr std::size_t MOST = FORM_DIALOG_FIELDS;
  std::int32_t descriptor[1 + FORM_FIELD_WORDS * MOST] = {};
  const std::size_t n = std::min(fields.size(), MOST);
  descriptor[0] = static_cast<std::int32_t>(n);
  for (std::size_t f = 0; f < n; ++f) {
    std::int32_t* field = descriptor + 1 + FORM_FIELD_WORDS * f;
    field[0] = fields[f].kind;
    char label[(FORM_FIELD_WORDS - 1) * 4];
    // A short label such as "Xt" must be followed by blanks, since the whole label buffer goes
    // into the descriptor; a label longer than FORM_LABEL_CHARS is cut.
    std::fill(std::begin(label), std::end(label), ' ');
    std::memcpy(label, fields[f].label.data(), std::min<std::size_t>(fields[f].label.size(), FORM_LABEL_CHARS));
    std::memcpy(field + 1, label, sizeof label);
  }
  ig03(descriptor, ints, reals, ints, reals);
  return CMDSTA.key_status != 0;
}

// The form edits a copy, so the back key leaves the caller's value as it was whatever the editor
// wrote.
bool ask_nc_real(NcField field, float& value) {
  float v = value;
  if (!ask_nc_form({&field, 1}, nullptr, &v)) return false;
  value = v;
  return true;
}

// The field's kind needs bit 0 set: a real field would take its value from the reals, which are
// null here.
bool ask_nc_integer(NcField field, std::int32_t& value) {
  std::int32_t v = value;
  if (!ask_nc_form({&field, 1}, &v, nullptr)) return false;
  value = v;
  return true;
}

void ask_nc_menu(std::string_view title, std::int32_t count, std::string_view options) {
  Prompt36 prompt(title);
  OptionList<400> list(count, options);
  ig02(prompt, list);
}

void ask_nc_question(std::string_view question) {
  Prompt36 prompt(question);
  ig04(prompt);
}

void show_nc_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void show_nc_notice(std::string_view lines) {
  std::vector<Prompt36> chain;
  std::size_t at = 0;
  for (;;) {
    // "Tool Flat Must Not Be/Below Zero" becomes two records, "Tool Flat Must Not Be/" and "Below
    // Zero"; a text without a slash becomes one.
    const std::size_t slash = lines.find('/', at);
    // Every line but the last keeps its '/', which carries the chain on.
    chain.emplace_back(lines.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash + 1 - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  show_message_wait_key(chain);
}

namespace {

// The count and distances of the rough passes of `kind`; false when the
// user backed out at the count.
bool ask_pass_count_and_steps(std::int32_t kind, std::int32_t& count, float steps[4]) {
  // The counts start at 0 and show it, so that Enter takes none.
  static constexpr NcField DEPTH[] = {{13 | FK_HAS_VALUE, "Base Ruffs"}};
  static constexpr NcField SIDE[] = {{13 | FK_HAS_VALUE, "Side Ruffs"}};
  static constexpr NcField DISTANCE[] = {{12, "Rough Dist"}};
  // Backing out of a distance comes round to the count again, starting from 0; only backing out of
  // the count leaves with false.
  for (;;) {
    std::int32_t n = 0;
    if (!ask_nc_form(kind == 1 ? DEPTH : SIDE, &n, nullptr)) return false;
    // Kind 1 takes at most 4 passes and kind 2 at most 3, so 7 typed for kind 1 gives 4 and the
    // loop below stays inside steps[4]. A count of 0 asks for no distance.
    count = std::clamp(n, 0, 5 - kind);
    bool backed = false;
    for (std::int32_t k = 0; k < count && !backed; ++k) {
      float d = 0;
      backed = !ask_nc_form(DISTANCE, nullptr, &d);
      steps[k] = d;
    }
    if (!backed) return true;
  }
}

}  // namespace

// The count goes straight into NCSTATE through the reference, while the distances wait in a local
// array until the last one is answered. The copy writes four words whatever the count.
bool ask_rough_passes(std::int32_t kind) {
  float steps[4] = {0, 0, 0, 0};
  const bool side = kind == 2;
  if (!ask_pass_count_and_steps(kind, side ? NCSTATE.side_passes : NCSTATE.base_passes, steps)) return false;
  std::copy(steps, steps + 4, side ? NCSTATE.side_steps : NCSTATE.depth_steps);
  return true;
}

bool ask_nc_thickness(std::int32_t kind) {
  const NcField field{kind, "Thickness"};
  NCSTATE.thickness = 0;
  return ask_nc_form({&field, 1}, nullptr, &NCSTATE.thickness);
}

// Each way back from the location prompts returns to the mode menu, and the stored point changes
// only once a location is given.
bool ask_entry_retract_mode(std::int32_t which) {
  const bool entry = which == 13;
  std::int32_t& mode = entry ? NCSTATE.entry_mode : NCSTATE.retract_mode;
  float* point = entry ? NCSTATE.entry_point : NCSTATE.retract_point;
  mode = 1;
  for (;;) {
    if (entry)
      ask_nc_menu("Entry Mode", 4, "Plunge*Ramp*Depth*None*");
    else
      ask_nc_menu("Retract Mode", 4, "Straight*Ramp*Depth*None*");
    if (CMDSTA.key_status == 0) return false;
    // The done key accepts the mode as it stands, which is 1 at the first showing.
    if (!nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 4)) return true;
    mode = CMDSTA.reply;
    // Modes 2 and 3 go on to ask for a location; 1 and 4 leave the stored point alone.
    if (mode == 1 || mode == 4) return true;
    ask_nc_menu("Indicate Location by", 2, "Crosshair Position*Key in Coordinates*");
    if (CMDSTA.key_status >= 0) continue;
    if (CMDSTA.reply == 1) {
      float p[3] = {0, 0, 0};
      if (indicate_position_as("Indicate Position", p, false) != PositionAnswer::GIVEN) continue;
      point[0] = p[0];
      point[1] = p[1];
      return true;
    }
    static constexpr NcField XY[] = {{0, "Xt"}, {0, "Yt"}};
    float xy[2] = {point[0], point[1]};
    ask_nc_form(XY, nullptr, xy);
    // ask_nc_form is true for the done key too, so the key status is tested instead: only typed
    // coordinates are stored.
    if (CMDSTA.key_status >= 0) continue;
    point[0] = xy[0];
    point[1] = xy[1];
    return true;
  }
}

void pick_nc_entities(const std::array<std::int32_t, 4>& types, std::int32_t most, std::int32_t mode,
                      std::int32_t ids_at, std::int32_t list) {
  eg02(1);
  // Written after eg02, so that these types are the ones in force when ig10 runs.
  std::copy(types.begin(), types.end(), CMDSTA.type_mask);
  ig10(most, mode, ids_at, list);
}

std::optional<std::int32_t> step_after_pick(std::int32_t done, std::int32_t back, std::int32_t again) {
  if (CMDSTA.key_status > 0) return done;
  if (CMDSTA.key_status == 0) return back;
  if (CMDSTA.reply < 1) return again;
  return std::nullopt;
}

// Here CMDSTA.reply is an entity id, whereas step_after_pick and nc_picked_ids read it as a count.
std::int32_t nc_picked_entity() { return CMDSTA.key_status < 0 && is_live_entity(CMDSTA.reply) ? CMDSTA.reply : 0; }

std::vector<std::int32_t> nc_picked_ids(std::int32_t most, std::int32_t ids_at) {
  // With most 10, a reply of 12 gives 10 ids and a negative reply none; most must not be below 0,
  // as std::clamp needs ordered bounds.
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, most);
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= n; ++k) ids.push_back(listed_id(ids_at, k));
  return ids;
}
