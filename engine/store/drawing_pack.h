// The pack and reload of the open drawing's entity database: damaged
// entities dropped, every other entity written out in entity order and
// loaded back into pages filled without gaps, the view records rebuilt and
// every entity id kept inside entity data rewritten to the new ids. The
// conversion of drawings of releases before 4.0 runs the same steps on a
// database of 6-word headers (old_drawing_conversion.h).
//
// The scratch copies live in one file in the temporary folder, written and
// read back in order, so that one entity at a time is in memory; the
// entity order and the id maps are kept in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Statuses of the pack.
inline constexpr std::int32_t PACK_DONE = 2;
inline constexpr std::int32_t PACK_NOT_DONE = 1;  // released drawing, or too little disk space
inline constexpr std::int32_t PACK_DROPPED_DAMAGED = -4;

// reload_drawing: saves the drawing (pfm01), restarts the edit journal and
// packs the database, each step shown on the message line. status 2 done,
// -4 done with damaged entities dropped, 1 not done (released drawing, or
// too little disk space in the temporary folder: then saved, not packed),
// or the save's status when it failed. After the save it ends with
// CMDSTA.menu_group 1 and repnt, which as a rule does not come back.
// Reads CMDSTA.drawing_released, ICNTL.dialog_mode. Writes the whole store,
// ENTHDR, VIEWST.defined_views, DSPSTA.walk_all (0), drawing_words'
// level_names_entity and font_list_entity, the implicit-point slots.
void reload_drawing(std::int32_t& status);

// store_reloaded_entity: stores one entity from a 7-word header copy and its
// data into the rebuilt database, in VIEWST.current_view, and returns its
// new id. The copy's sequence number stays the entity's. Writes
// ENTHDR.adcom_last_entity, ENTHDR.adcom_next_seq (past the number),
// VIEWST.defined_views and the view's use count.
void store_reloaded_entity(std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
                           const float* real_data, std::int32_t& new_id, const std::uint32_t* header);

// Whether the temporary folder has room for the pack's scratch copies:
// twice the blocks the entity pages take, plus 40.
bool pack_scratch_room();
// The same for a database whose entity pages take `blocks` blocks.
bool pack_scratch_room_for(std::int32_t blocks);

// The free space of the temporary folder in 512-byte blocks is asked of
// this function; null puts back the file system's own answer. Tests use it
// to make the disk look full.
using FreeBlocksProbe = double (*)(std::string_view folder);
void set_free_blocks_probe(FreeBlocksProbe probe);

// ---- Shared with the conversion of older drawings ----

// How the pack reads the database it rebuilds: the header layout and its
// operations, the store of one entity from a header copy, and the texts of
// the steps after the check.
struct PackLayout {
  std::int32_t header_words;  // 7, or 6 for drawings before release 4.0
  void (*walk_backward)(std::int32_t& id);
  void (*walk_forward)(std::int32_t& id);
  void (*unpack)(std::int32_t id);  // header into ENTHDR
  void (*pack)(std::int32_t id);  // ENTHDR into the header
  void (*read)(std::int32_t id);  // unpack, data resident, offsets set
  const std::uint32_t* (*header)(std::int32_t id);  // header words, page resident
  std::int32_t (*int_data_id)(const std::uint32_t* w);
  std::int32_t (*real_data_id)(const std::uint32_t* w);
  std::int32_t (*view_id)(const std::uint32_t* w);
  void (*store)(std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count, const float* real_data,
                std::int32_t& new_id, const std::uint32_t* header);
  const char* step_texts[5];  // pointer list, sort, unload, reload, references
};

// The steps after the save: check and renumber, the entity order, unload,
// the empty database with the eight standard views, reload and the new
// references. status becomes -4 when damaged entities were dropped, 1 when
// the scratch copy could not be written (the database is then as the check
// left it). False when not every entity came back: the copy could not be
// written, or it was read back short (the entities stored so far stay).
// VIEWST.current_view ends as it was; DSPSTA.walk_all ends 0.
[[nodiscard]] bool pack_entity_database(const PackLayout& layout, std::int32_t& status);

// ---- The decisions of the pack (no shared words) ----

// The word (1-based in the integer data) of the member-list count of an
// owner type, 0 for other types; type 22 needs its words 2 and 3.
std::int32_t member_count_word(std::int32_t type, std::int32_t word2, std::int32_t word3);
// Owners whose members get their pointer lines through the owner.
bool listed_owner_type(std::int32_t type);

// A data word that holds an entity id: integer or real word `word` (1-based).
struct ReferenceWord {
  bool real = false;
  std::int32_t word = 0;
};
// The words of an entity that hold entity ids, from its type, subtype and
// counts and its integer words (read through `int_word`, 1-based, only
// inside the integer count). Lists whose counts run past the data stop at
// its end.
std::vector<ReferenceWord> reference_words(std::int32_t type, std::int32_t subtype, std::int32_t int_count,
                                           std::int32_t real_count,
                                           const std::function<std::int32_t(std::int32_t)>& int_word);
