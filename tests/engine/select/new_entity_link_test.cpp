// The command that follows a new entity: repeat, the display pass of its
// type or the operations menu, and the boxes and words it resets.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/saved_state.h"
#include "tests/engine/select/select_fixture.h"

namespace {

// These tests stand in for the links that eg08 may enter, so the numbers it chose can be read back
// from `entered`.
constexpr std::int32_t COMMAND = 200;  // the command that made the entity
// The numbers are constexpr because they serve as template arguments of note_link. A link left out
// of this list would run its installed entry and leave no mark in `entered`.
constexpr std::int32_t FOLLOWING[] = {2, 82, 83, 115, 116, 117, 119, 147, 195};

// Filled in order of entry by note_link and command. It lives at namespace scope because those are
// plain functions without access to the fixture, and run() clears it first.
std::vector<std::int32_t> entered;
std::int32_t command_runs = 0;
std::int32_t made = 0;  // what the command hands to eg08

// A link entry is called without its own number, so the number is baked into the function:
// note_link<82> records 82.
template <int N>
void note_link() {
  entered.push_back(N);
  clink(-1);
}

// Hands `made` to eg08 the first time; entered again, it only notes that.
void command() {
  // Counting before the call matters: in repeat mode eg08 enters this command again, and without
  // the count it would call eg08 without end. The tests expect no extra 200 from the first entry,
  // so control must not come back from eg08 to the line below.
  if (command_runs++ == 0) eg08(std::int32_t{made});
  entered.push_back(COMMAND);
}

// The fold expands to one set_link_entry call per index, each with its own instance of note_link.
template <std::size_t... I>
void note_following(std::index_sequence<I...>) {
  (set_link_entry(FOLLOWING[I], &note_link<FOLLOWING[I]>), ...);
}

// An empty box is inside out, lows far above highs, so the first point merged by minimum and
// maximum replaces both corners. The value is 1e12 as the nearest float.
const std::array<float, 6> EMPTY_MODEL_BOX = {999999995904.0f,  999999995904.0f,  999999995904.0f,
                                              -999999995904.0f, -999999995904.0f, -999999995904.0f};
const std::array<std::int32_t, 4> EMPTY_SCREEN_BOX = {25000, 25000, -25000, -25000};
// Every word differs from the empty box, so a kept box and a reset one cannot be confused.
const std::array<float, 6> SOME_MODEL_BOX = {1, 2, 3, 4, 5, 6};
const std::array<std::int32_t, 4> SOME_SCREEN_BOX = {10, 20, 30, 40};

class NewEntityLink : public SelectFixture {
 protected:
  // keep_link has to come before set_link_entry: the entries it saves must be the installed ones,
  // which the last test puts back for link 82.
  void SetUp() override {
    SelectFixture::SetUp();
    for (const std::int32_t n : FOLLOWING) keep_link(n);
    keep_link(COMMAND);
    note_following(std::make_index_sequence<std::size(FOLLOWING)>{});
    set_link_entry(COMMAND, command);
    CMDSTA.link = COMMAND;
    // Mode 2 lets the entity type choose the link; the repeat test switches to 1.
    CMDSTA.repeat_mode = 2;
    CMDSTA.display_mode = 0;
    ICNTL.batch_state = 0;
    ICNTL.prompt_area_erased = 0;
    // Starts at 1 so that a test can see it cleared to 0.
    DSPSTA.command_abandoned = 1;
  }

  // Runs the command that hands `id` to eg08; returns the links entered.
  std::vector<std::int32_t> run(std::int32_t id) {
    // Resetting all three lets a test call run several times, each one starting with a first entry
    // that calls eg08.
    entered.clear();
    command_runs = 0;
    made = id;
    std::int32_t link = COMMAND;
    clink(link);
    return entered;
  }

  static void fill_boxes() {
    std::copy(SOME_MODEL_BOX.begin(), SOME_MODEL_BOX.end(), CMDSTA.pick_point_box);
    std::copy(SOME_SCREEN_BOX.begin(), SOME_SCREEN_BOX.end(), VIEWST.drawn_box);
  }
  static std::array<float, 6> model_box() {
    std::array<float, 6> b{};
    std::copy(std::begin(CMDSTA.pick_point_box), std::end(CMDSTA.pick_point_box), b.begin());
    return b;
  }
  static std::array<std::int32_t, 4> screen_box() {
    std::array<std::int32_t, 4> b{};
    std::copy(std::begin(VIEWST.drawn_box), std::end(VIEWST.drawn_box), b.begin());
    return b;
  }
};

// Needs no store, since the link follows from the type number alone. Types 0, 70 and -3 have no
// row and give 0.
TEST(LinkAfterNewEntity, EachTypeGoesToTheLinkItsRowNames) {
  struct Case {
    std::int32_t type, link;
  } cases[] = {
      {1, 82},   {2, 82},   {6, 82},   {11, 82},  {15, 82}, {4, 83},   {13, 83},  {32, 115}, {35, 115}, {33, 116},
      {43, 116}, {36, 117}, {38, 119}, {39, 119}, {7, 147}, {18, 147}, {29, 147}, {49, 147}, {17, 2},   {62, 2},
      {69, 2},   {14, 2},   {16, 2},   {30, 2},   {31, 2},  {50, 2},   {61, 2},   {0, 0},    {70, 0},   {-3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(link_after_new_entity(c.type), c.link) << "type " << c.type;
}

// Type 14 leads to link 2. The pick box is still emptied here; only the drawn box keeps its words.
TEST_F(NewEntityLink, ATypeThatNamesTheMenuLeavesTheDrawnBoxAlone) {
  const std::int32_t id = make_entity({14, {2, 1}, {1, 2, 3}});
  fill_boxes();
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(screen_box(), SOME_SCREEN_BOX);
  EXPECT_EQ(model_box(), EMPTY_MODEL_BOX);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
  EXPECT_EQ(CMDSTA.return_link, COMMAND);
  EXPECT_EQ(DSPSTA.command_abandoned, 0);
}

TEST_F(NewEntityLink, ANewEntityGoesToThePassOfItsTypeWithTheBoxesReset) {
  const std::int32_t id = make_entity({33, {}, {0, 0, 0}});
  fill_boxes();
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{116}));
  EXPECT_EQ(screen_box(), EMPTY_SCREEN_BOX);
  EXPECT_EQ(model_box(), EMPTY_MODEL_BOX);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
}

TEST_F(NewEntityLink, NothingMadeOrAListToDrawGoesToLink82WithTheBoxesReset) {
  // Both boxes are filled inside the loop because the first run empties them.
  for (const std::int32_t id : {0, -3}) {
    fill_boxes();
    EXPECT_EQ(run(id), (std::vector<std::int32_t>{82})) << id;
    EXPECT_EQ(screen_box(), EMPTY_SCREEN_BOX);
    EXPECT_EQ(model_box(), EMPTY_MODEL_BOX);
    EXPECT_EQ(ENTHDR.adcom_last_entity, id);
    EXPECT_EQ(CMDSTA.return_link, COMMAND);
  }
}

TEST_F(NewEntityLink, RepeatModeRunsTheCommandAgainWithoutResets) {
  const std::int32_t id = make_entity({2, {}, {0, 1, 0, 0, 0, 1, 1, 0}});
  CMDSTA.repeat_mode = 1;
  // 77 is a marker that no link here uses: finding it afterwards shows that a repeat does not
  // write return_link.
  CMDSTA.return_link = 77;
  fill_boxes();
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{COMMAND}));
  EXPECT_EQ(screen_box(), SOME_SCREEN_BOX);
  EXPECT_EQ(model_box(), SOME_MODEL_BOX);
  EXPECT_EQ(CMDSTA.return_link, 77);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
}

TEST_F(NewEntityLink, OnlyTheFirstEntityOfARunResetsTheBoxes) {
  const std::int32_t id = make_entity({2, {}, {0, 1, 0, 0, 0, 1, 1, 0}});
  // State 2 means the first entity is still to come. The first run resets the boxes and moves it
  // to 3; at 3 the second run leaves the refilled boxes alone.
  ICNTL.batch_state = 2;
  fill_boxes();
  run(id);
  EXPECT_EQ(ICNTL.batch_state, 3);
  EXPECT_EQ(screen_box(), EMPTY_SCREEN_BOX);
  fill_boxes();
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{82}));
  EXPECT_EQ(ICNTL.batch_state, 3);
  EXPECT_EQ(screen_box(), SOME_SCREEN_BOX);
  EXPECT_EQ(model_box(), SOME_MODEL_BOX);
}

// The flag decides: the first run erases and sets it, the second finds it set, and clearing it
// allows a second erasure. In display mode 9 the count stays at 2 and the flag stays 0.
TEST_F(NewEntityLink, ThePromptAreaIsErasedOncePerInputEvent) {
  run(0);
  run(0);
  EXPECT_EQ(erased_box_count(), 1);
  EXPECT_EQ(ICNTL.prompt_area_erased, 1);
  ICNTL.prompt_area_erased = 0;  // the next input event
  run(0);
  EXPECT_EQ(erased_box_count(), 2);

  ICNTL.prompt_area_erased = 0;
  CMDSTA.display_mode = 9;  // the banner stays
  run(0);
  EXPECT_EQ(erased_box_count(), 2);
  EXPECT_EQ(ICNTL.prompt_area_erased, 0);
}

TEST_F(NewEntityLink, ATypeBeyondTheTableRunsTheCommandAgain) {
  const std::int32_t id = make_point();
  // Only the low byte, the type, is replaced by 70. That type has no link, so the command is
  // entered again.
  header_words(id)[0] = (header_words(id)[0] & ~0xFFu) | 70u;
  mark_page_changed(HEADER_KIND);
  fill_boxes();
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{COMMAND}));
  EXPECT_EQ(screen_box(), SOME_SCREEN_BOX);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
}

TEST_F(NewEntityLink, TheDisplayPassGoesBackToTheCommand) {
  // The passes as they are installed: each returns to the command.
  for (auto& [n, entry] : saved_links_)
    if (n == 82) set_link_entry(n, entry);
  const std::int32_t id = make_point();
  // The point lies outside this fixture's window: without the hold the pass
  // would ask "Rescale?" first.
  const std::int32_t hold = CMDSTA.rescale_hold;
  // Put back at the end; the checks between are non-fatal, so that line is reached even when one
  // fails.
  CMDSTA.rescale_hold = 1;
  EXPECT_EQ(run(id), (std::vector<std::int32_t>{COMMAND}));
  // The first entry hands over the point, the second comes from the pass. Link 82 is missing from
  // the list because its installed entry records nothing.
  EXPECT_EQ(command_runs, 2);
  CMDSTA.rescale_hold = hold;
}

}  // namespace
