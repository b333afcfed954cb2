// The key-in of post-processor statements during the CL-file edit, and how
// one typed statement joins the edit's buffers.
#pragma once

#include <cstdint>

#include "nc/cl_edit_buffers.h"
#include "nc/clfile/post_statements.h"

// The next free words of the edit's buffers (from 1): of the record buffer,
// the point buffer and the new path's reals.
struct ClEditCounters {
  std::int32_t next_word = 5;
  std::int32_t next_point = 1;
  std::int32_t next_param = 8;
};

// Appends a parsed statement to the buffers and moves the counters on. Its
// numbers go to the new path's reals at next_param; a FROM or GOTO becomes
// the record (5, 5000, code, 1, next_point) with its coordinates (as many as
// the block's point form takes, missing ones 0) kept in the point buffer at
// next_point; a GODLTA gets the count word 1 after its code. False, with
// nothing changed, for a statement in error or one the buffers cannot
// hold. Touches no shared words.
[[nodiscard]] bool append_post_statement(const PostStatement& s, ClEditBuffers& buffers, ClEditCounters& at);

// enter_post_statements: the statements typed at "Enter Post Processor
// Command" until the back or done key, each appended to the edit's buffers
// (restored from the page area first and saved back at the end); an answer
// of fewer than 4 characters is asked again; a statement not recognized
// shows "Not Recognized - Hit ] or [ ", after which "]" or "[" asks for
// another. Reads and writes NCSTATE.edit_next_word, edit_next_point,
// edit_next_param, listing_line and the page area.
void enter_post_statements();
