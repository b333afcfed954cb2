// Deleting entities. Every delete marks the drawing changed and is recorded
// in the edit journal; pages are compacted at once, so free words are always
// at the tail of a page.
//
// Failures of the page searches raise database errors and never return
// (db_error.h).
//
// eu15   delete an entity
// eu15a  delete an entity with the entities it owns
#pragma once

#include <cstdint>
#include <vector>

// eu15, delete entity `id`: releases its data runs and repairs whatever pointed
// at the freed words or at the entity. Nothing is deleted for an id below 1, an
// empty slot or a tagged entity. Reads ADCOM.replace_mode and
// ATTMOD.fast_delete. Writes ENTHDR (eu04), SYSMOD.drawing_modified,
// ENTHDR.adcom_selection_count, ENTHDR.adcom_last_entity (0 when it was the
// entity) and the view's use count; journals the entity before it goes. The
// repair walks every entity with DSPSTA.walk_all set for the time of the walk.
void eu15(std::int32_t id);

// eu15a, delete with dependents: entity `id` together with the entities its
// data lists as its own. `deleted` receives the ids taken for deletion (the
// entity first) and `screen_fields` the entity's two header word 4 screen
// fields. Each deletion is eu15; writes SYSMOD.drawing_modified also when
// nothing is deleted.
void eu15a(std::int32_t id, std::vector<std::int32_t>& deleted, std::int32_t screen_fields[2]);

// Removes a run of `count` words of kind 2 or 3 at `data_id` from its page,
// moving the words after it down. `count` becomes 0 when no words followed
// the run (nothing else then needs to move its ids).
void release_entity_data(std::int32_t& count, std::int32_t data_id, std::int32_t kind);
