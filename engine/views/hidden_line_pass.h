// The visibility pass of hidden-line removal: every face cuts away the parts
// of the edge records that lie behind it inside its picture.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/views/hidden_line_stores.h"

// What one face does to one edge record.
enum class EdgeVerdict {
  PASSED,  // unchanged
  REMOVED,
  SHORTENED,  // rewritten in place, no new piece
  SPLIT,  // rewritten in place and a new piece stored
};

struct EdgeOutcome {
  EdgeVerdict verdict = EdgeVerdict::PASSED;
  // A new piece went to N + 1 right after the record under test, so the
  // loop over the edges stops for this face.
  bool end_face = false;
  std::int32_t piece = 0;  // the new piece's number when SPLIT
};

// Tests edge record n of `edges` against `face` and rewrites the store as the
// face decides. Touches no shared words.
EdgeOutcome hide_edge_behind_face(HiddenEdgeStore& edges, std::int32_t n, const HiddenFace& face);

// The pass over faces 1..F. Each face tries, in record order, only the
// records whose picture box overlaps its own (the others it would pass
// unchanged), found in bins of the faces' picture; the store ends exactly
// as if every face had tried every record. `progress` gets 5, 10, ... as
// the share of faces done passes each step of five (never skipping one);
// `stop`, asked before each face, ends the pass early. False when stopped,
// a face could not be read or the edge file failed. Touches no shared words.
bool run_visibility_pass(HiddenEdgeStore& edges, const HiddenFaceStore& faces,
                         const std::function<void(std::int32_t)>& progress, const std::function<bool()>& stop = {});
