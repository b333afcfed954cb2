// An empty entity store on a fresh work file with the saved-state words
// cleared (and restored afterwards), entities with plain headers, and
// commands run inside the link dispatcher so that database errors can be
// seen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/store_fixture.h"

// What a command run in the dispatcher ended with.
struct CommandEnd {
  bool db_error = false;  // it ended through a database error
  std::int32_t code = -1;  // directory word DIR_DB_ERROR at the end
  std::int32_t link = 0;  // the link the error transferred to
};

class EntityStoreFixture : public StoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `body` as the entry of a link; a database error ends it.
  CommandEnd run_command(const std::function<void()>& body);

  struct Entity {
    std::int32_t type = 1;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    std::int32_t w2_flags = 0;  // bits 16-31 of header word 2 (selected, 17, 18, ...)
    std::int32_t level = 0;
  };
  // Creates an entity through the store's creation with the current
  // attributes; its status is left in last_status_.
  std::int32_t create(std::int32_t type, const std::vector<std::int32_t>& ints, const std::vector<float>& reals,
                      std::int32_t subtype = 0);
  // How often the journal was asked for this entry since the test began.
  std::int32_t count_journalled(char letter, std::int32_t id, std::int32_t mode) const;

  // Creates an entity with a plain header: no view, no attributes, only the
  // header word 2 flags and the level given. Returns its id.
  std::int32_t make_entity(const Entity& e);
  std::int32_t make_point(std::int32_t w2_flags = 0) { return make_entity({1, {}, {1.0f, 2.0f, 3.0f}, w2_flags}); }

  // The header words of an entity (its page made resident).
  std::uint32_t* header_words(std::int32_t id);

  // Stores a view record with an identity transform; returns its id.
  std::int32_t add_view();
  // The use count of a view record.
  float view_use(std::int32_t view);
  // An entity's data words, read back through eu04.
  std::vector<std::int32_t> ints_of(std::int32_t id);
  std::vector<float> reals_of(std::int32_t id);

  // All ids a walk returns, from id 0 until -1.
  std::vector<std::int32_t> walk(void (*step)(std::int32_t&));

  // Keeps link n's entry as the table holds it (empty when unassigned) for
  // TearDown to put back.
  void keep_link(std::int32_t n);
  std::vector<std::pair<std::int32_t, LinkEntry>> saved_links_;
  SavedState saved_image_{};
  // Off where the code under test clears the sequence table itself (the
  // drawing retrieve does): the fuzz bench then saves a clear per input.
  bool clear_sequence_table_ = true;
  std::int32_t last_status_ = -1;
};
