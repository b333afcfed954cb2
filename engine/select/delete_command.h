// The Delete command (link 3, item 2) and the deletion of the newest run of
// trace records: the rules it decides by, kept free of shared words so that
// they are tested alone. The workers themselves are declared in
// select_commands.h.
#pragma once

#include <cstdint>
#include <vector>

// Items of the Delete menu.
enum DeleteItem : std::int32_t {
  DELETE_ALL_POINTS = 1,
  DELETE_FROM_TYPE = 2,
  DELETE_FROM_ALL = 3,
  DELETE_LAST_ENTITY = 4,
  DELETE_ALL_DISPLAYED = 5,
  DELETE_ALL_NOT_DISPLAYED = 6,
  DELETE_ALL_OF_DISPLAYED_TYPE = 7,
  DELETE_ALL_OF_NOT_DISPLAYED_TYPE = 8,
  DELETE_ALL_OF_A_LEVEL = 9,
  DELETE_PROCESSING_MODE = 10,
  DELETE_DUPLICATES = 11,
  // The mode of "All Displayed" answered No: nothing listed, no clearing.
  DELETE_NOTHING_DISPLAYED = 50,
};

// The most point ids one "All Points" batch takes.
inline constexpr std::int32_t POINT_BATCH_SIZE = 246;

// Whether entities of this type and subtype own sub-entities that go with
// them (the store's eu15a deletes them). Touches no shared words.
bool owns_sub_entities(std::int32_t type, std::int32_t subtype);

// Whether a selected entity of `type` may go into the "From All" list.
// Touches no shared words.
bool deletable_from_selection(std::int32_t type);

// The next "All Points" batch: from `candidates` (point ids in walk order,
// with their group-nesting counts) the first POINT_BATCH_SIZE top-level ones
// that are not in `offered`, which receives them. Touches no shared words.
struct PointCandidate {
  std::int32_t id;  // entity id
  std::int32_t nesting;  // group-nesting count
};
std::vector<std::int32_t> next_point_batch(const std::vector<PointCandidate>& candidates,
                                           std::vector<std::int32_t>& offered);

// The members of a composite surface: word 0 = n, ids at words 1, 4, 7, ...
// within the words given. Touches no shared words.
std::vector<std::int32_t> composite_surface_members(const std::vector<std::int32_t>& data);

// "Duplicates" of the Delete menu: finds the entities that repeat an older
// one exactly and deletes the younger copies; returns to the menu.
void delete_duplicates();
