// Entity tags: the word kept beside each entity's sequence number that marks
// what the add-on laid over a drawing (format, sticker, seating-plan
// figures), the tag new entities take, and the two operations on tagged
// entities: deleting every entity of a tag and making every entity ordinary.
//
// A nonzero tag protects an entity: the store's delete and replace leave it
// alone and a move skips tag 1. The tags live in the run only; a drawing file
// keeps no tags, so a format saved in a drawing comes back as ordinary
// entities.
#pragma once

#include <cstdint>
#include <vector>

// What new entities are marked with while the add-on lays its entities over
// a drawing.
enum AddonEntityTag : std::int32_t {
  TAG_ORDINARY = 0,
  TAG_FORMAT = 1,
  TAG_STICKER = 5,
  TAG_SEATING_FIGURE = 10,
};

// set_entity_tag: ENTHDR.seq_word and the tag of the entities made from now
// on become `tag`.
// Writes ENTHDR.seq_word, ATTMOD.new_entity_tag.
void set_entity_tag(std::int32_t tag);

// Every live entity whose tag is `tag`, hidden, blanked and subordinate ones
// too, from the last entity to the first.
// Reads the store (eu01, eu02); sets DSPSTA.walk_all for the walk only.
std::vector<std::int32_t> entities_tagged(std::int32_t tag);

// delete_tagged_entities: deletes every entity whose tag is `tag`, however
// many there are: each one's tag is written back as 0 first, since the
// store's delete leaves tagged entities alone. The tag of new entities is 0
// afterwards.
// Reads and writes the store (eu02, eu04, eu03, eu15), ENTHDR,
// ATTMOD.new_entity_tag.
void delete_tagged_entities(std::int32_t tag);

// soak_all_entities ("Soak All Entities"): every entity is taken out of the
// selection, drawn and given tag 0, so that formats, stickers and figures
// become ordinary entities; then ATTMOD.fast_delete 1, CMDSTA.in_progress 0
// and CMDSTA.reply 0.
// Reads and writes the store, ENTHDR, ATTMOD.new_entity_tag.
void soak_all_entities();
