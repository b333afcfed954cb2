// The DXF writer: the current drawing as one release-14 DXF file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// How an export ended.
enum class DxfWriteEnd : std::int32_t {
  WRITTEN,  // the whole drawing
  INTERRUPTED,  // the break key: the entities written so far, the file ended properly
  WRITE_FAILED,  // a write failed (a full disk): the file is removed
};

// write_dxf_file: writes the drawing on dxf_output() (open on a new, empty
// file) and finishes it. `contents` 2 writes the ENTITIES section only, any
// other value HEADER, TABLES, BLOCKS, ENTITIES and OBJECTS. Layers are named
// from the layer map file at `layer_map` when it holds pairs, else by level
// number; the map file is only read. Every live entity is walked in
// ascending id, except blanked ones (flag 18) and block members or invalid
// drafting (flag 22). Reads and writes DXFWR, DXFRD.auto_layers,
// DSPSTA.walk_all (0 at the end), ICNTL.abort_request, the stroke fill pen
// width (0.009); shows the progress in prompt areas 1 and 2.
DxfWriteEnd write_dxf_file(std::int32_t contents, const std::string& layer_map);

// The live entities the last write_dxf_file walked that have no DXF record
// (surfaces, arrays, tool paths, ...), by entity type: how many of each.
// Blanked entities and block members are not written by design and not
// counted, nor composites, groups and the records of other entities.
const std::map<std::int32_t, std::int32_t>& dxf_entities_not_written();
// A name of entity type `type` for the summary. Touches no shared words.
std::string dxf_entity_kind_name(std::int32_t type);
// The summary lines of `counts` (type and count): one a type, in order of
// type. Touches no shared words.
std::vector<std::string> dxf_not_written_lines(const std::map<std::int32_t, std::int32_t>& counts);

// The percentage to show after entity position f (0-1 through the drawing)
// when the next threshold is `threshold` and thresholds grow by `step`: the
// figure, or -1 for none; the threshold moves on past one shown. Touches no
// shared words.
std::int32_t dxf_progress_figure(float f, float& threshold, float step);

// Seam: called with each progress figure as it is shown (tests press the
// break key half way through with it); null for none.
void set_dxf_write_progress_observer(void (*observer)(std::int32_t figure));
