// Entity tags: the tag of new entities, the entities of one tag deleted, and
// every entity made ordinary.
#include "addon/entity_tags.h"

#include "addon/engine_bindings.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// Every live entity in the walk `step` gives, hidden and subordinate ones
// too. The ids are gathered before any is changed: the store keeps one walk
// at a time, and a delete may walk for its repairs.
template <typename Step>
std::vector<std::int32_t> walk_all_entities(Step step) {
  const std::int32_t kept_walk = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (;;) {
    step(&id);
    if (id <= 0) break;
    ids.push_back(id);
  }
  DSPSTA.walk_all = kept_walk;
  return ids;
}

}  // namespace

void set_entity_tag(std::int32_t tag) {
  ENTHDR.seq_word = tag;
  ATTMOD.new_entity_tag = tag;
}

std::vector<std::int32_t> entities_tagged(std::int32_t tag) {
  std::vector<std::int32_t> tagged;
  for (const std::int32_t id : walk_all_entities(call_eu01)) {
    call_eu02(id);
    if (ENTHDR.seq_word == tag) tagged.push_back(id);
  }
  return tagged;
}

void delete_tagged_entities(std::int32_t tag) {
  for (const std::int32_t id : entities_tagged(tag)) {
    // A member deleted with an earlier entity is gone already.
    if (!is_live_entity(id)) continue;
    call_eu02(id);
    call_eu04(id);
    set_entity_tag(TAG_ORDINARY);
    call_eu03(id);
    call_eu15(id);
  }
  set_entity_tag(TAG_ORDINARY);
}

void soak_all_entities() {
  for (const std::int32_t id : walk_all_entities(call_eu01a)) {
    call_eg07(id, 0);
    call_gru12a(id, 0);
    // Read again: the selection and the drawing may unpack other headers.
    call_eu04(id);
    set_entity_tag(TAG_ORDINARY);
    call_eu03(id);
  }
  set_entity_tag(TAG_ORDINARY);
  ATTMOD.fast_delete = 1;  // the deletion mode the soak leaves
  CMDSTA.in_progress = 0;
  CMDSTA.reply = 0;
}
