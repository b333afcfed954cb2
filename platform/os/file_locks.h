// Whole-file locks held by an open file description: they stand in for the
// host sharing modes. Another open of the same file, in this process or
// another, conflicts with them.
#pragma once

// Takes a read (shared) or write (exclusive) lock over the whole file
// without waiting; false when another open file holds a conflicting one.
[[nodiscard]] bool lock_whole_file(int fd, bool exclusive);

// Whether another open file holds a lock that an exclusive lock on fd would
// conflict with.
bool whole_file_lock_held_elsewhere(int fd);
