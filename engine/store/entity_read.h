// Entity read access: the walks, the header unpackers, packers and
// single-field setters, and the reads that make an entity's data resident.
// Every operation ignores ids below 1 (the walks hand negative ids back).
//
// After eu04 (or its companions) integer word k (from 0) of the entity is
// page word ENTHDR.int_offset + k of the resident integer page and real
// word k is page word ENTHDR.real_offset + k of the resident real page,
// valid until another page of that kind is made resident. Making a page
// resident changes the page buffers of ADCOM and the directory of ADCOM1.
//
// eu01   walk the entities backwards
// eu01a  walk the entities forwards
// eu02   unpack a header into ENTHDR
// eu03   pack ENTHDR back into a header
// eu04   unpack a header and make the entity's data resident
// eu05   make a page, or an entity's pages, resident
// eu30   whether an id lies in a header page
#pragma once

#include <cstdint>

#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

// Walks over the live entities. id 0 starts a walk; 1 or more continues the
// walk in progress. The next entity's id comes back in `id`, or -1 at the
// end. Entities not drawn, blanked or subordinate are passed over unless
// DSPSTA.walk_all is 1 or more. One walk is in progress at a time: its place
// is kept in the walk words of ADCOM1 (directory words 26-28).

// eu01, walk backwards: from the last entity to the first. Reads
// DSPSTA.walk_all. Writes the walk words of ADCOM1. Makes each header page it
// walks resident.
void eu01(std::int32_t& id);
// eu01a, walk forwards: eu01 from the first entity to the last.
void eu01a(std::int32_t& id);

// The walk of eu01 (direction -1) and eu01a (+1) over header pages whose
// entries are `entry` words long: the store's own 7, or the 6 of drawings
// of releases before 4.0. A page whose entry-size word differs, or whose
// first-entry offset lies outside 5-1024, is reset to hold no entities.
void walk_header_entries(std::int32_t& id, std::int32_t direction, std::int32_t entry);

// The steps of that walk, shared with walk_entities_in_place,
// read_walked_headers and scan_live_headers.
namespace walk_steps {
// Whether the layout words of header page words `page` (words 1-3) are
// damaged for entries of `entry` words: the walk resets such a page.
// Defined here, as are entries_end and walk_found: every step of a walk
// asks them.
inline bool layout_damaged(const std::uint32_t* page, std::int32_t entry) {
  const auto first = static_cast<std::int32_t>(page[1]);
  return static_cast<std::int32_t>(page[2]) != entry || first < FIRST_ENTRY_OFFSET || first > 1024;
}
// The end of the entries of header page words `page`.
inline std::int32_t entries_end(const std::uint32_t* page) {
  const auto end = static_cast<std::int32_t>(page[0]);
  return end < HEADER_SLOT_LIMIT ? end : HEADER_SLOT_LIMIT;
}
// Makes walk page `counter` resident and records it in the walk words; false
// when its layout was damaged (it is then reset and has no entities).
bool enter_walk_page(std::int32_t counter, std::int32_t entry);
// Makes the page of the walk in progress resident again; false when it can
// no longer be walked.
bool resume_walk_page(std::int32_t entry);
// The first slot of the resident page from `offset` on, in steps of `step`,
// that the walk returns; 0 when there is none.
std::int32_t scan_walk_page(std::int32_t offset, std::int32_t step, std::int32_t entry);
// resume_walk_page, then scan_walk_page from `offset`: the next slot of the
// walk's page, 0 when it has none or can no longer be walked. The one call
// of a step within a page.
std::int32_t resume_and_scan(std::int32_t offset, std::int32_t step, std::int32_t entry);
// Where the scan of a newly entered page starts.
std::int32_t first_scan_offset(std::int32_t direction, std::int32_t entry);
// The most slots a walk finds on one header page.
constexpr std::int32_t WALK_PAGE_SLOTS = 1024 / HEADER_ENTRY_WORDS + 1;
// Every slot the walk returns of the page just entered, in walk order, into
// `offsets`; their number. The walk offset is left at the last one, as the
// steps over the page leave it.
std::int32_t scan_entered_page(std::int32_t direction, std::int32_t (&offsets)[WALK_PAGE_SLOTS]);
// Records the slot found in the walk words and gives its id.
inline std::int32_t walk_found(std::int32_t offset) {
  directory_word(DIR_WALK_OFFSET) = offset;
  return offset | directory_word(DIR_WALK_PAGE_ID);
}
}  // namespace walk_steps

// The walk of eu01 (direction -1) or eu01a (+1) done a header page at a
// time: visit(id, w) gets every entity that walk returns, in the same order,
// with w its header words in the resident header page, and returns false to
// stop there. The walk words are left as eu01 / eu01a leave them after
// returning the same entity, or at the end, so a stopped walk goes on with
// eu01 / eu01a. visit may make data pages resident; w stays valid while it
// makes no other header page resident (the walk makes its page resident
// again before going on) and it must not start another walk. Spares the
// per-entity page requests of a walk that reads every header.
template <class Visit>
void walk_entities_in_place(std::int32_t direction, Visit&& visit) {
  using namespace walk_steps;
  const std::int32_t step = direction * HEADER_ENTRY_WORDS;
  for (std::int32_t counter = direction < 0 ? page_count(HEADER_KIND) : 1;
       counter >= 1 && counter <= page_count(HEADER_KIND); counter += direction) {
    if (!enter_walk_page(counter, HEADER_ENTRY_WORDS)) continue;
    for (std::int32_t at = scan_walk_page(first_scan_offset(direction, HEADER_ENTRY_WORDS), step, HEADER_ENTRY_WORDS);
         at != 0; at = resume_and_scan(at + step, step, HEADER_ENTRY_WORDS))
      if (!visit(walk_found(at), &page_word(HEADER_KIND, at))) return;
  }
  directory_word(DIR_WALK_COUNTER) = 0;
}

// walk_entities_in_place for a visit that only reads: visit(id, w) makes no
// page resident and changes no header, walk word or DSPSTA.walk_all, and
// never stops the walk. The same entities, pages made resident, repairs and
// walk words, each page's slots found by one scan instead of a step each.
template <class Visit>
void read_walked_headers(std::int32_t direction, Visit&& visit) {
  using namespace walk_steps;
  std::int32_t offsets[WALK_PAGE_SLOTS];
  for (std::int32_t counter = direction < 0 ? page_count(HEADER_KIND) : 1;
       counter >= 1 && counter <= page_count(HEADER_KIND); counter += direction) {
    if (!enter_walk_page(counter, HEADER_ENTRY_WORDS)) continue;
    const std::int32_t found = scan_entered_page(direction, offsets);
    const std::int32_t page_id = directory_word(DIR_WALK_PAGE_ID);
    for (std::int32_t k = 0; k < found; ++k)
      visit(offsets[k] | page_id, static_cast<const std::uint32_t*>(adcom_pages.header_page + (offsets[k] - 1)));
  }
  directory_word(DIR_WALK_COUNTER) = 0;
}

// The part of scan_live_headers for one header page, its words given
// (however they were read): visit(id, w) for each live entity on it in
// offset order; false, with nothing visited, when its layout is damaged.
template <class Visit>
bool scan_header_page(std::int32_t page, const std::uint32_t* words, Visit&& visit) {
  if (walk_steps::layout_damaged(words, HEADER_ENTRY_WORDS)) return false;
  const std::int32_t size = page_size(HEADER_KIND);
  const std::int32_t end = walk_steps::entries_end(words);
  for (auto at = static_cast<std::int32_t>(words[1]); at < end && at + HEADER_ENTRY_WORDS - 1 <= size;
       at += HEADER_ENTRY_WORDS)
    if (words[at - 1] != 0) visit(make_id(page, at), words + (at - 1));
  return true;
}

// Calls visit(id, w) for every entity a walk with DSPSTA.walk_all set
// returns, in page order (as eu01a), w being its header words, the header
// pages read in large transfers through a HeaderPageReader: no page is made
// resident, nothing is changed, the walk words stay. False, stopped part
// way, when a header page could not be read or its layout is damaged (which
// the walk would reset): the caller then walks instead.
template <class Visit>
bool scan_live_headers(Visit&& visit) {
  HeaderPageReader pages;
  for (std::int32_t page = 1; page <= page_count(HEADER_KIND); ++page) {
    const std::uint32_t* words = pages.words_of(page);
    if (words == nullptr || !scan_header_page(page, words, visit)) return false;
  }
  return true;
}

// eu02, unpack header: every header field of `id` into ENTHDR, data offsets
// set to 0. Writes ENTHDR. Makes the header page of `id` resident.
void eu02(std::int32_t id);
// eu03, pack header: the ENTHDR fields back into the header of `id`. Reads
// ENTHDR. Marks the header page of `id`, made resident, changed.
void eu03(std::int32_t id);
// eu04, read entity: eu02, then the entity's integer, real and view pages
// made resident and its data offsets (ENTHDR.int_offset, ENTHDR.real_offset)
// set. Writes ENTHDR.
void eu04(std::int32_t id);
// The part of eu04 after its eu02, for a caller whose eu02 of `id` is the
// last change to ENTHDR and the store (a walk that reads every entity).
void load_unpacked_entity_data(std::int32_t id);

// eu02, eu03 and load_unpacked_entity_data on the header words w of an
// entity whose header page is resident (as walk_entities_in_place gives
// them): the same results without asking for the page again.
void unpack_resident_header(const std::uint32_t* w);
void pack_resident_header(std::uint32_t* w);
// pack_resident_header that leaves the words, and the page's changed mark,
// alone when packing gives the words they hold: a walk that rewrites every
// header as it was then writes no page back. True when the words changed.
bool pack_resident_header_if_changed(std::uint32_t* w);
void load_resident_entity_data(std::uint32_t* w);
// locate_entity_real_data on the resident header words w of an entity.
void locate_resident_entity_real_data(std::uint32_t* w);
// eu05, make pages resident: kind 1-5 the page of `id` (an id of that kind);
// kind 6 or more the entity's header page, then its integer, real and view
// pages. Touches no other shared words.
void eu05(std::int32_t kind, std::int32_t id);

// fetch_entity_locate_data is eu04 under the name the crosshatch records use.
void fetch_entity_locate_data(std::int32_t id);
void fetch_entity_for_display(std::int32_t id);
// fetch_entity_for_display for a caller whose eu02 of `id` is the last
// change to ENTHDR and to the entity's header: the header is unpacked again
// only when its word 5 is mended, the one change the fetch itself makes.
void fetch_unpacked_entity_for_display(std::int32_t id);
// A line as a whole-drawing walk's plain screen road reads it. No member
// has a default: the road's batch of them is filled only as far as it is
// read, and clearing it for every line drawn alone would cost more than the
// line.
struct WalkedLine {
  std::int32_t colour, weight, font;  // ENTHDR.colour, weight, field_26_31
  std::uint32_t* header;  // its header words, on the resident header page
  const std::uint32_t* ends;  // its six reals from its third (both ends), on the resident real page
};
// The line `id` when a walk drawing every entity would draw it: a line with
// none of flags 17 (not displayed), 18, 21, 22, 23 (infinite) nor the
// annotation flag set, its word 5 not left empty and its ends within its
// real page. Its header, integer, real and view pages are made resident as
// fetch_entity_for_display makes them, and ENTHDR's sequence number and
// word are unpacked as eu02 unpacks them. False otherwise, with nothing
// but the resident pages changed.
bool read_walked_line(std::int32_t id, WalkedLine& line);
// read_walked_line's line `id` into lines[0], without the unpacking; then
// the lines a walk backwards meets after it, id - step, id - 2 step, ...
// into lines[1], ..., while each is such a line whose header and data lie
// on the pages now resident, `count` lines at most. Returns how many were
// read: 0, with nothing but the resident pages changed, when `id` is not
// such a line. ENTHDR is not touched: unpack_walked_sequence unpacks what
// eu02 of the lines would.
std::int32_t read_walked_lines(std::int32_t id, std::int32_t step, std::int32_t count, WalkedLine* lines);
// ENTHDR's sequence number and word as unpacking lines[0], ..., lines[n - 1]
// in turn leaves them; their header page still resident.
void unpack_walked_sequence(const WalkedLine* lines, std::int32_t n);
void locate_entity_real_data(std::int32_t id);

void unpack_header_display_flags(std::int32_t id);
void unpack_header_except_type(std::int32_t id);
void unpack_header_pick_fields(std::int32_t id);
void get_entity_selected_flag(std::int32_t id);
void unpack_header_type_and_word4(std::int32_t id);
void unpack_header_type_subtype(std::int32_t id);

void clear_entity_pass_flag(std::int32_t id);
void set_entity_pass_flag(std::int32_t id);
void store_header_word4_fields(std::int32_t id);
// The same into the header words w of the resident header page. Defined
// here: a redraw stores every line's.
// The pick pixel (x, y) into header words w; true when word 4 changed (its
// page is not marked). Touches no shared words.
inline bool store_pick_pixel_in(std::uint32_t* w, std::int32_t x, std::int32_t y) {
  constexpr std::uint32_t SCREEN_FIELDS_MASK = 0x3FFFFFu;
  const auto a = static_cast<std::uint32_t>(x) & 0x7FFu;
  const auto b = static_cast<std::uint32_t>(y) & 0x7FFu;
  const std::uint32_t word = (w[4] & bitmsk(MASK_LEVEL_FIELD)) | ((a | b << 11) & SCREEN_FIELDS_MASK);
  if (w[4] == word) return false;
  w[4] = word;
  return true;
}
inline void store_word4_fields_in(std::uint32_t* w) {
  // Every repaint stores the pick pixel again; a page whose word is already
  // so need not be written back.
  if (store_pick_pixel_in(w, ENTHDR.field_w4_a, ENTHDR.field_w4_b)) mark_page_changed(HEADER_KIND);
}
void store_entity_selected_flag(std::int32_t id);

// result 1 when the entity's slot is empty (header word 0 is 0), else 0.
void is_header_slot_empty(std::int32_t id, std::int32_t& result);
// Whether `id` names a live entity: a slot among the entries of an existing
// header page whose word 0 is not 0 (its header page is then resident).
bool is_live_entity(std::int32_t id);
// eu30, header page test: status 1 when the id's page is not a header page of
// the store, else 0. Reads the page directory (ADCOM1).
void eu30(std::int32_t id, std::int32_t& status);
// status 0 when the id names a live-looking slot whose data and view ids lie
// in existing pages (those pages are then resident), else 1. Reports through
// the status instead of raising database errors for the entity itself.
void check_entity_id_valid(std::int32_t id, std::int32_t& status);
