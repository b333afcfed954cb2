// Conversion of drawings of releases before 4.0 after they were read: the
// entity database of 6-word headers is rebuilt in the 7-word layout by the
// steps of the pack (drawing_pack.h).
#pragma once

#include <cstdint>

// convert_old_drawing: converts the database in place. status 2 converted,
// -4 converted with damaged entities dropped, 1 not converted (too little
// disk space in the temporary folder, or the scratch copy could not be
// written or came back short; the database is then unchanged, as the check
// left it, or partly rebuilt: the retrieve puts the drawing open before back).
// Writes what the pack writes; the drawing file on disk is not touched.
void convert_old_drawing(std::int32_t& status);

// store_converted_entity: store_reloaded_entity for a 6-word header copy,
// which is first unpacked into ENTHDR and packed into a 7-word record.
void store_converted_entity(std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
                            const float* real_data, std::int32_t& new_id, const std::uint32_t* header);

// pack_header_copy: the 7-word packing of ENTHDR into a record in memory:
// words 0, 2, 3 and 4 in full, word 5 keeping its bits 24-31, word 6 its
// bits 0-15; word 1 is not written. Stores the entity's sequence-table word
// and marks the header page changed.
void pack_header_copy(std::uint32_t* record);
