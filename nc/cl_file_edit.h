// The CL-file edit (link 151's edit_cl_path): a stored tool path replayed
// statement by statement, each statement listed beside the drawing and the
// tool shown moving along the path; the user stops anywhere to insert
// post-processor statements or take back the previous line. The replay
// copies every statement into a new path, which replaces the old one at the
// end. Also the tool motion display and its test seams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The listing line of CL line `number`: four digits with leading zeros, two
// blanks, the statement. Touches no shared words.
std::string cl_listing_line(std::int32_t number, std::string_view statement);

// Where the tool motion display takes its time and its interruptions: the
// clock in seconds and whether a key or button was pressed since the last
// call. Tests put their own in; nullptr puts the window layer's back.
struct ToolMotionHooks {
  double (*clock)() = nullptr;
  bool (*interrupted)() = nullptr;
};
void set_tool_motion_hooks(const ToolMotionHooks& hooks);

// What the tool display did in the running edit (for tests): the tool
// images shown and the last tool position.
struct ToolMotionRecord {
  std::int32_t images = 0;
  float position[3] = {0, 0, 0};
  float speed = 0;  // units a second
};
const ToolMotionRecord& tool_motion_record();
