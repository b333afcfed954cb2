// Entity-database errors. They never return to their caller: the code goes
// to the directory's error word (DIR_DB_ERROR) and the command loop is entered
// again through clink, leaving the store as it was at the failure.
#pragma once

#include <cstdint>

// Codes of the error word, directory word DIR_DB_ERROR.
constexpr std::int32_t DB_ERROR_PAGE_LOAD = 9;  // impossible page request; a block read failed
constexpr std::int32_t DB_ERROR_HEADER_SLOT = 17;  // damaged header page or page count
constexpr std::int32_t DB_ERROR_WRITE_BACK = 31;  // page write-back refused; a block write failed
constexpr std::int32_t DB_ERROR_DATA_ROOM = 33;  // impossible data allocation
constexpr std::int32_t DB_ERROR_STORE_FULL = 65;  // the store is full

// Sets directory word DIR_DB_ERROR to `code` and resets (reset_after_db_error).
[[noreturn]] void raise_db_error(std::int32_t code);

// Error 65: the store is full. Goes to the operations menu (link 2)
// without the reset.
[[noreturn]] void raise_store_full();

// Common exit of every database error: resets the drawing colour and line
// style, the current view and line font and the display-mode words, then
// returns to the command loop.
[[noreturn]] void reset_after_db_error();
