// Creating and replacing entities. Every change marks the drawing changed
// and is recorded in the edit journal.
//
// Failures of the slot and room searches raise database errors and never
// return (db_error.h).
//
// eu11   create an entity
// eu11a  replace an entity's data
#pragma once

#include <cstdint>

// The most data words an entity keeps; longer data are cut to these.
constexpr std::int32_t MAX_INT_WORDS = 511;
constexpr std::int32_t MAX_REAL_WORDS = 1023;

// Status of eu11 and eu11a: which data were cut to the limits.
constexpr std::int32_t DATA_STORED_WHOLE = 0;
constexpr std::int32_t INT_DATA_CUT = 1;
constexpr std::int32_t REAL_DATA_CUT = 2;

// ADCOM.replace_mode while eu11a deletes the old version.
constexpr std::int32_t REPLACE_SAME_SIZES = 12321;
constexpr std::int32_t REPLACE_OTHER_SIZES = 12322;

// eu11, create entity of `type` and `subtype` with the data given, every header
// attribute taken from the current modal settings; returns its id. At most
// MAX_INT_WORDS integer and MAX_REAL_WORDS real words are kept; `status` says
// whether any were cut. Reads the modal settings of CMDSTA, SYSMOD, ATTMOD and
// ADCOM (line font, view-of-definition modes, colour and its cross-reference,
// weight, level, pen), VIEWST.current_view and VIEWST.model_view. Writes
// SYSMOD.drawing_modified, ENTHDR.adcom_last_entity, ENTHDR.adcom_next_seq,
// CMDSTA.next_line_flag, VIEWST.defined_views and the view's use count;
// journals the new entity. Leaves its pages resident.
void eu11(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* int_data,
          std::int32_t real_count, const float* real_data, std::int32_t& id, std::int32_t& status);

// eu11a, replace entity: replaces the data of entity `id`, keeping its header
// (id, sequence number, attributes, group and reference counts, view). Nothing
// happens for an id below 1, an empty slot or an entity whose sequence-table
// tag is nonzero. Deletes the old version through eu15 under ADCOM.replace_mode
// (0 again afterwards), keeping ENTHDR.adcom_last_entity and
// ENTHDR.adcom_selection_count; a selected entity leaves the selection (eg07).
// Writes ENTHDR (eu04) and SYSMOD.drawing_modified; journals the new version.
void eu11a(std::int32_t id, std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
           const float* real_data, std::int32_t& status);
