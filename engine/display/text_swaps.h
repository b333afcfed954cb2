// Byte-reversal of the character words of a drawing written on a host of
// the other byte order.
#pragma once

#include <cstdint>

// The character words of the texts entities keep in their integer data,
// reversed back after a read in the other byte order; counts and other
// integers stay. Each is to be applied once per read.
// Every live entity, hidden and blanked ones included.
void repair_all_text_byte_order();
// One entity (a deleted or subordinate one, header flag 22, is left alone).
void repair_entity_text_byte_order(std::int32_t id);
// The 10-word records of the entities listed by ATTMOD.text_list_entity.
void repair_list_text_byte_order();
// count x 10 words reversed in place.
void swap_text_words(std::int32_t count, std::uint32_t* words);
// The name words of every entry in the level-name chunk entities listed by
// the level-name master entity; marks the integer pages changed.
void swap_level_name_texts();
