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
// eu05, make pages resident: kind 1-5 the page of `id` (an id of that kind);
// kind 6 or more the entity's header page, then its integer, real and view
// pages. Touches no other shared words.
void eu05(std::int32_t kind, std::int32_t id);

// fetch_entity_locate_data is eu04 under the name the crosshatch records use.
void fetch_entity_locate_data(std::int32_t id);
void fetch_entity_for_display(std::int32_t id);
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
