// State of the running macro.
#pragma once

#include <cstdint>

struct MacrunBlock {
  std::int32_t line;  // next statement to run, from 1
  std::int32_t line_count;  // statements in the run copy of the macro
  std::int32_t error;  // error code 1-14 of the current statement
  std::int32_t var_count;  // 0-100
  std::int32_t var_names[100];  // names of 1-4 characters right-justified, zero bytes in front
  float var_values[100];  // values of the variables, parallel to var_names
  std::int32_t string_count;  // 0-50
  char string_names[50][8];  // '$' and up to 4 further characters, blank padded
  char string_values[50][80];  // blank padded; as long as a statement line, so no text a statement gives is cut
  std::int32_t repeat_depth;  // open repeat loops, 0-10
  std::int32_t repeat_levels[10][3];  // per level: line of its repeat statement, count, pass
  std::int32_t key_pos;  // next character of the key text (0 none)
  std::int32_t key_length;  // characters in key_text
  char key_text[80];  // key text of a command, input or inputnocr statement
  std::int32_t point_count;  // points collected in points
  float points[1016];  // x, y pairs collected by addpoint (a 2-D string holds at most 508 points)
  std::int32_t bind[2];  // flag and variable slot that receive the next entity's id
  std::int32_t entity_id;  // entity made, changed or named by the last entity statement
  std::int32_t saved_link;  // CMDSTA.link saved while an engine routine runs for a statement
  std::int32_t saved_step;  // CMDSTA.step saved with saved_link
  std::int32_t resume;  // resume point of a hand-off to an engine routine (none between statements)
  std::int32_t pending[4];  // update kind, redisplay, selection, grouping
  std::int32_t header_copy[35];  // ENTHDR of the entity whose attributes a statement changes
};

extern MacrunBlock MACRUN;
