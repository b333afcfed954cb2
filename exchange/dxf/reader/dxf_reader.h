// The DXF reader: an ASCII DXF file of any release read into the open
// drawing. Layers become levels, colours the nearest engine colours, a few
// header variables the drafting modals; LINE, POINT, CIRCLE, ARC and
// ELLIPSE become native entities (in their own views when extruded); texts
// become notes; polylines strings, lines and arcs; solids filled strings;
// 3-D faces and leaders lines; inserts copies of the kept block
// definitions; dimensions linear dimensions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/dxf/reader/dxf_tables.h"

// How an import ended.
enum class DxfImportEnd : std::int32_t {
  FINISHED,  // the EOF record
  INTERRUPTED,  // the break key; entities read so far stay
  EMPTY_FILE,  // nothing to read; nothing changed
  NOT_TEXT,  // a binary file; nothing changed
  NO_SECTIONS,  // no TABLES, BLOCKS or ENTITIES section; nothing changed
  READ_ERROR,  // a group code or value that is not a number; nothing changed
  INCOMPLETE,  // the file ends before its EOF record; nothing changed
  BAD_LAYER_MAP,  // the layer map names a level outside 0-1023; nothing changed
  TOO_MANY_LAYERS,  // a 1025th layer name; entities read before stay
  TOO_MANY_BLOCKS,  // a 10241st block definition; entities read before stay
  TOO_MANY_MEMBERS,  // a 393217th block member; entities read before stay
  TOO_MANY_COPIES,  // block inserts would make more than DXF_MOST_INSERT_COPIES copies; nothing changed
};

struct DxfImportResult {
  DxfImportEnd end = DxfImportEnd::FINISHED;
  std::int32_t error_line = 0;  // READ_ERROR: the line (from 1) that could not be read
  std::vector<std::string> message;  // lines to show the user, none for a plain end
  std::int32_t entities = 0;  // entities created
};

// The files beside an import.
struct DxfImportFiles {
  std::string layer_map;  // layer map: read when it holds pairs, else written anew
  std::string summary;  // summary of what was not converted: written anew
};

// The most bytes a DXF file may have.
constexpr std::size_t DXF_MOST_BYTES = std::size_t{1} << 30;
// The most copies the INSERTs of one file may make: nested blocks multiply
// their copies, and a file past this would fill the store.
constexpr std::int64_t DXF_MOST_INSERT_COPIES = 100000;

// The whole file at `path`, or nothing when it cannot be read or has more
// than DXF_MOST_BYTES bytes. Touches no shared words.
std::optional<std::string> read_dxf_file(const std::string& path);

// Reads the DXF text `bytes` into the open drawing. The file is checked
// whole before anything changes: an empty, binary, truncated or unreadable
// file changes neither the drawing nor the layer map. Saves the modal words
// that the import changes and restores them at the end; edit journalling is
// suspended while entities are made. Reads and writes DXFRD, the modal words
// of CMDSTA, SYSMOD and ADCOM, ICNTL.abort_request, ICNTL.dim_trim_zeros,
// VIEWST.current_view, VIEWST.defined_views and MACSTA.journal_suspend.
DxfImportResult import_dxf(std::string_view bytes, const DxfTables& tables, const DxfImportFiles& files);

// The copies the INSERT records of the ENTITIES section of the DXF text
// `bytes` would make, two levels of nesting deep as the import expands
// them, each block counted at one copy per record it defines (its own
// INSERTs, SEQEND and ENDBLK aside); counting stops once past `limit`.
// Touches no shared words.
std::int64_t dxf_insert_copy_estimate(std::string_view bytes, std::int64_t limit);

// What an INSERT level's x and y scales and rotation (degrees) do to a
// copy, in this order, each about the block's base point: a stretch by the
// scales' sizes when they differ, a mirror of x when their signs differ, a
// turn (half a turn more for a negative y scale), and a uniform scale by
// their common size. A zero scale counts as 1. Touches no shared words.
struct DxfLevelSteps {
  float stretch[2] = {1.0f, 1.0f};  // x and y factors; both 1 when the sizes agree
  bool stretched = false;
  bool mirrored = false;  // x mirrored in the vertical through the base point
  float turn = 0.0f;  // degrees, counter-clockwise
  float scale = 1.0f;  // uniform
};
DxfLevelSteps dxf_level_steps(float sx, float sy, float r);

// The lines of a DXF text one after the other, each ended by a line feed, a
// carriage return and a line feed, or a bare carriage return; a last line
// without an end is a line too. The lines are views into the text, found as
// they are read, so that no list of a file's lines is ever held. Touches no
// shared words.
class DxfLineReader {
 public:
  explicit DxfLineReader(std::string_view bytes);

  // The next line into `line`; false, `line` untouched, past the last.
  bool next(std::string_view& line);
  // Lines read so far.
  std::size_t lines_read() const { return read_; }

 private:
  std::size_t find(char c, std::size_t from) const;

  std::string_view bytes_;
  std::size_t start_ = 0;  // first byte of the next line
  std::size_t next_return_ = 0;  // the first carriage return at or after start_ as last found
  std::size_t next_feed_ = 0;  // the same for the line feed
  std::size_t read_ = 0;
};

// The number of lines a DxfLineReader reads from `bytes`, counted without
// reading them. Touches no shared words.
std::size_t dxf_line_count(std::string_view bytes);

// Seam: called with each progress figure as it is shown (tests stop an
// import half way through with it); null for none.
void set_dxf_progress_observer(void (*observer)(std::int32_t figure));
