// Byte-reversal of the character words of a drawing written on a host of
// the other byte order.
#pragma once

// Every character word of the text-bearing entities.
void swap_entity_texts();
// The name words of every entry in the level-name chunk entities listed by
// the level-name master entity; marks the integer pages changed.
void swap_level_name_texts();
