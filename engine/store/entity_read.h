// Entity read access: the walks, the header unpackers, packers and
// single-field setters, and the reads that make an entity's data resident.
// Every operation ignores ids below 1 (the walks hand negative ids back).
//
// After eu04 (or its companions) integer word k (from 0) of the entity is
// page word ENTHDR.int_offset + k of the resident integer page and real
// word k is page word ENTHDR.real_offset + k of the resident real page,
// valid until another page of that kind is made resident.
#pragma once

#include <cstdint>

// Walks over the live entities. id 0 starts a walk (eu01 from the last
// entity backwards, eu01a from the first forwards); 1 or more continues the
// walk in progress. The next entity's id comes back in `id`, or -1 at the
// end. Entities not drawn, blanked or subordinate are passed over unless
// DSPSTA.walk_all is 1 or more.
void eu01(std::int32_t& id);
void eu01a(std::int32_t& id);

// Full unpack into ENTHDR (data offsets set to 0) and pack back.
void eu02(std::int32_t id);
void eu03(std::int32_t id);
// eu02, then the entity's data and view pages made resident and its data
// offsets set.
void eu04(std::int32_t id);
// kind 1-5: makes the page of `id` (an id of that kind) resident. kind 6 or
// more: the entity's header page, then its integer, real and view pages.
void eu05(std::int32_t kind, std::int32_t id);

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
// status 1 when the id's page is not a header page of the store, else 0.
void eu30(std::int32_t id, std::int32_t& status);
// status 0 when the id names a live-looking slot whose data and view ids lie
// in existing pages (those pages are then resident), else 1. Reports through
// the status instead of raising database errors for the entity itself.
void check_entity_id_valid(std::int32_t id, std::int32_t& status);
