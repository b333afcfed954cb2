// What the .zov reader's record readers share within one read: the
// placement, the current values before each entity, entity creation with
// the blank step, and the refusal that ends a read. The geometry records
// are read in zov_reader.cpp, the drafting records in
// zov_drafting_readers.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "addon/zov_format.h"
#include "addon/zov_reader.h"

class ZovReadContext {
 public:
  ZovPlacement placement;  // fixed for the whole read
  std::vector<std::int32_t> made;  // ids made by this read, in order
  std::string refused;  // not empty: the read is refused for this reason

  // apply_zov_modals.
  void apply_modals() const;
  // Creates an entity with the current engine words in the model view (the
  // work view apply_modals chose) and runs the blank step on it. False (the
  // read refused) when a count passes the entity limits or the store has no
  // room.
  bool create(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints, std::span<const float> reals,
              std::int32_t* id = nullptr);
  // Creates the entity the drafting builders left in CONWRK and CONREAL.
  bool create_from_work_areas(std::int32_t* id = nullptr);
  // Refuses the read: always false.
  bool refuse(std::string reason);
};

// Reads a note, label, balloon or dimension record (4000-4600, 6000-6599).
// False when the record is refused (the context says why).
bool read_zov_drafting_record(const ZovRecord& record, ZovReadContext& cx);
