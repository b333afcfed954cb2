// The fixed sections of a DXF file: HEADER, TABLES (with the LAYER table of
// the levels in use), BLOCKS and OBJECTS.
//
// Sections: fixed group lists; HEADER; TABLES; BLOCKS and OBJECTS.
#include "exchange/dxf/writer/dxf_sections.h"

#include <array>
#include <set>

#include "engine/exec/text_utils.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/writer/dxf_groups.h"

namespace {

// ---- Fixed group lists ----

// Writes a list of groups: code and value separated by '|', one group after
// another ('|' or a line feed between them). "{blank}" is a value of one
// blank, "{handle}" the next counter handle, and other names in braces are
// real values that `real` gives.
template <class Real>
void write_groups(std::string_view list, Real&& real) {
  // Cursor into the list, shared with next() by reference: each call moves it, so codes and values
  // must be taken strictly in turn.
  std::size_t at = 0;
  // Returns the text up to the next separator and steps over it. For "0|ENDTAB" the first call
  // gives "0" and leaves the cursor at 2; the second finds no separator, gives "ENDTAB" and sets
  // the cursor to the list's size, which ends the loop. The pieces are views into the list, not
  // copies.
  auto next = [&]() {
    const std::size_t end = list.find_first_of("|\n", at);
    const std::string_view piece = list.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? list.size() : end + 1;
    return piece;
  };
  while (at < list.size()) {
    const std::string_view code = next();
    // A blank line or a doubled separator before a code costs one empty piece and does not shift
    // the pairing of codes and values after it. An empty piece in the value's place is different:
    // it is written as an empty value line.
    if (code.empty()) continue;
    const std::string_view value = next();
    std::int32_t number = 0;
    // Builds the number digit by digit, "105" as 1, 10, 105. There is no check for other
    // characters, so a code in a list must be plain digits without sign or blanks.
    for (const char c : code) number = number * 10 + (c - '0');
    // The exact names are tested before the general brace test below, which would otherwise send
    // them to `real`. write_dxf_handle writes its own code 5, so the code in the list is not used
    // here, and each use advances the handle counter.
    if (value == "{handle}") {
      write_dxf_handle();
    } else if (value == "{blank}") {
      dxf_output().group(number, " ");
    } else if (value.starts_with('{')) {
      // `real` gets the name with its braces. No literal value can begin with '{', since it would
      // be taken for a name.
      write_dxf_real_group(number, real(value));
    } else {
      // Literal values go out exactly as spelled in the list, so "0.0" and "6.274606" keep their
      // digits, unlike the named reals, which are formatted when written.
      dxf_output().group(number, value);
    }
  }
}

// For lists whose only brace names are {blank} and {handle}. Another name would be written as 0
// without notice, so a list with named reals needs the two-argument form.
void write_groups(std::string_view list) {
  write_groups(list, [](std::string_view) { return 0.0f; });
}

// ---- HEADER ----

// One variable a line: its name, then its groups.
constexpr std::string_view HEADER_VARIABLES = R"(
$ACADVER|1|AC1014
$INSBASE|10|0.0|20|0.0|30|0.0
$EXTMIN|10|{min x}|20|{min y}
$EXTMAX|10|{max x}|20|{max y}
$LIMMIN|10|{min x}|20|{min y}
$LIMMAX|10|{max x}|20|{max y}
$ORTHOMODE|70|0
$REGENMODE|70|1
$FILLMODE|70|1
$QTEXTMODE|70|0
$MIRRTEXT|70|1
$DRAGMODE|70|2
$LTSCALE|40|1.0
$OSMODE|70|0
$ATTMODE|70|1
$TEXTSIZE|40|0.2
$TRACEWID|40|0.05
$TEXTSTYLE|7|STANDARD
$CLAYER|8|0
$CELTYPE|6|BYLAYER
$CECOLOR|62|256
$CELTSCALE|40|1.0
$DELOBJ|70|1
$DISPSILH|70|0
$DIMSCALE|40|1.0
$DIMASZ|40|0.18
$DIMEXO|40|0.0625
$DIMDLI|40|0.38
$DIMRND|40|0.0
$DIMDLE|40|0.0
$DIMEXE|40|0.18
$DIMTP|40|0.0
$DIMTM|40|0.0
$DIMTXT|40|0.18
$DIMCEN|40|0.09
$DIMTSZ|40|0.0
$DIMTOL|70|0
$DIMLIM|70|0
$DIMTIH|70|1
$DIMTOH|70|1
$DIMSE1|70|0
$DIMSE2|70|0
$DIMTAD|70|0
$DIMZIN|70|0
$DIMBLK|1|{blank}
$DIMASO|70|1
$DIMSHO|70|1
$DIMPOST|1|{blank}
$DIMAPOST|1|{blank}
$DIMALT|70|0
$DIMALTD|70|2
$DIMALTF|40|25.4
$DIMLFAC|40|1.0
$DIMTOFL|70|0
$DIMTVP|40|0.0
$DIMTIX|70|0
$DIMSOXD|70|0
$DIMSAH|70|0
$DIMBLK1|1|{blank}
$DIMBLK2|1|{blank}
$DIMSTYLE|2|STANDARD
$DIMCLRD|70|0
$DIMCLRE|70|0
$DIMCLRT|70|0
$DIMTFAC|40|1.0
$DIMGAP|40|0.09
$DIMJUST|70|0
$DIMSD1|70|0
$DIMSD2|70|0
$DIMTOLJ|70|1
$DIMTZIN|70|0
$DIMALTZ|70|0
$DIMALTTZ|70|0
$DIMFIT|70|3
$DIMUPT|70|0
$DIMUNIT|70|2
$DIMDEC|70|4
$DIMTDEC|70|4
$DIMALTU|70|2
$DIMALTTD|70|2
$DIMTXSTY|7|STANDARD
$DIMAUNIT|70|0
$LUNITS|70|2
$LUPREC|70|4
$SKETCHINC|40|0.1
$FILLETRAD|40|0.25
$AUNITS|70|0
$AUPREC|70|0
$MENU|1|.
$ELEVATION|40|0.0
$PELEVATION|40|0.0
$THICKNESS|40|0.0
$LIMCHECK|70|0
$BLIPMODE|70|0
$CHAMFERA|40|0.25
$CHAMFERB|40|0.5
$CHAMFERC|40|1.0
$CHAMFERD|40|0.0
$SKPOLY|70|0
$TDCREATE|40|2451838.613708275
$TDUPDATE|40|2451838.615782905
$TDINDWG|40|0.0000000000
$TDUSRTIMER|40|0.0000000000
$USRTIMER|70|1
$ANGBASE|50|0.0
$ANGDIR|70|0
$PDMODE|70|0
$PDSIZE|40|0.0
$PLINEWID|40|0.0
$COORDS|70|1
$SPLFRAME|70|0
$SPLINETYPE|70|6
$SPLINESEGS|70|8
$ATTDIA|70|0
$ATTREQ|70|1
$HANDLING|70|1
$HANDSEED|5|FFFFFF
$SURFTAB1|70|6
$SURFTAB2|70|6
$SURFTYPE|70|6
$SURFU|70|6
$SURFV|70|6
$UCSNAME|2|{blank}
$UCSORG|10|0.0|20|0.0|30|0.0
$UCSXDIR|10|1.0|20|0.0|30|0.0
$UCSYDIR|10|0.0|20|1.0|30|0.0
$PUCSNAME|2|{blank}
$PUCSORG|10|0.0|20|0.0|30|0.0
$PUCSXDIR|10|1.0|20|0.0|30|0.0
$PUCSYDIR|10|0.0|20|1.0|30|0.0
$USERI1|70|0
$USERI2|70|0
$USERI3|70|0
$USERI4|70|0
$USERI5|70|0
$USERR1|40|0.0
$USERR2|40|0.0
$USERR3|40|0.0
$USERR4|40|0.0
$USERR5|40|0.0
$WORLDVIEW|70|1
$SHADEDGE|70|3
$SHADEDIF|70|70
$TILEMODE|70|1
$MAXACTVP|70|48
$PINSBASE|10|0.0|20|0.0|30|0.0
$PLIMCHECK|70|0
$PEXTMIN|10|1.000000E+20|20|1.000000E+20|30|1.000000E+20
$PEXTMAX|10|-1.000000E+20|20|-1.000000E+20|30|-1.000000E+20
$PLIMMIN|10|{zero}|20|{zero}
$PLIMMAX|10|{zero}|20|{zero}
$UNITMODE|70|0
$VISRETAIN|70|1
$PLINEGEN|70|0
$PSLTSCALE|70|1
$TREEDEPTH|70|3020
$PICKSTYLE|70|1
$CMLSTYLE|2|STANDARD
$CMLJUST|70|0
$CMLSCALE|40|1.0
$PROXYGRAPHICS|70|1
$MEASUREMENT|70|{measurement})";

}  // namespace

// Reads the view window and the unit setting at the moment of the call, so both must hold their
// final values before the header is written.
void write_dxf_header() {
  write_groups("0|SECTION|2|HEADER|999|CAD Vek Release 4.0, Ostrel Software, Inc.");
  // The extents and the limits both come from the current window corners; they are not measured
  // from the entities. {zero} has no case of its own and gets its value from the last return.
  auto real = [](std::string_view name) {
    if (name == "{min x}") return VIEWST.window_min[0];
    if (name == "{min y}") return VIEWST.window_min[1];
    if (name == "{max x}") return VIEWST.window_max[0];
    if (name == "{max y}") return VIEWST.window_max[1];
    return 0.0f;
  };
  for (const std::string_view row : text_lines(HEADER_VARIABLES)) {
    // The raw string opens with a line feed, so an empty first row is possible; unskipped, it
    // would write a group 9 without a variable name.
    if (row.empty()) continue;
    // The first bar ends the variable name: "$CLAYER|8|0" gives group 9 "$CLAYER", then the list
    // "8|0". Every row needs a bar, because the position after it is where the group list starts.
    const std::size_t bar = row.find('|');
    dxf_output().group(9, row.substr(0, bar));
    const std::string_view groups = row.substr(bar + 1);
    // Group 70 holds an integer, so this value cannot go through `real`, which would write it as a
    // real number. The test compares the whole rest of the row, so the row in the table must keep
    // exactly this form. A metric_units of 2 gives "0", any other value "1".
    if (groups == "70|{measurement}")
      dxf_output().group(70, CMDSTA.metric_units == 2 ? "0" : "1");
    else
      write_groups(groups, real);
  }
  dxf_output().group(0, "ENDSEC");
}

// ---- TABLES ----

namespace {

// The fixed handles in these tables (8 here, 5 and 12 to 14 for the line types, and so on) are
// hexadecimal and share one number space with the {handle} values. A handle added to a list must
// differ from all the other fixed ones and from those the counter gives out.
constexpr std::string_view VPORT_TABLE = R"(0|TABLE|2|VPORT|5|8|100|AcDbSymbolTable|70|1
0|VPORT|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbViewportTableRecord|2|*ACTIVE|70|0
10|0.0|20|0.0|11|1.0|21|1.0|12|6.274606|22|3.734006|13|0.0|23|0.0|14|1.0|24|1.0|15|1.0|25|1.0
16|0.0|26|0.0|36|1.0|17|0.0|27|0.0|37|0.0|40|7.468012|41|1.680395|42|50.0|43|0.0|44|0.0|50|0.0|51|0.0
71|0|72|100|73|1|74|1|75|0|76|0|77|0|78|0
0|ENDTAB)";

// A line type: name, handle, description, element count, total length, and
// each element's length followed by 74 "0".
constexpr std::string_view LTYPE_TABLE = R"(0|TABLE|2|LTYPE|5|5|100|AcDbSymbolTable|70|12
0|LTYPE|5|12|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|BYBLOCK|70|0|3|{blank}|72|65|73|0|40|0.0
0|LTYPE|5|13|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|BYLAYER|70|0|3|{blank}|72|65|73|0|40|0.0
0|LTYPE|5|14|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|CONTINUOUS|70|0|3|Solid line|72|65|73|0|40|0.0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|HIDDEN|70|0
3|_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _|72|65|73|2|40|0.1875|49|0.125|74|0|49|-0.0625|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|PHANTOM|70|0
3|_____ _ _ _____ _ _ _____ _ _ _____|72|65|73|6|40|1.1875
49|0.75|74|0|49|-0.0625|74|0|49|0.125|74|0|49|-0.0625|74|0|49|0.125|74|0|49|-0.0625|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|CENTER|70|0
3|____ _ ____ _ ____ _ ____ _ ____|72|65|73|4|40|1.0|49|0.75|74|0|49|-0.0625|74|0|49|0.125|74|0|49|-0.0625|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|DOT|70|0
3|.................................|72|65|73|2|40|0.125|49|0.0|74|0|49|-0.125|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|DASHED|70|0
3|__ __ __ __ __ __ __ __ __ __ __|72|65|73|2|40|0.5|49|0.375|74|0|49|-0.125|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|LONGDASH|70|0
3|____ ____ ____ ____ ____ ____|72|65|73|2|40|0.875|49|0.75|74|0|49|-0.125|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|DASHDOT|70|0
3|__ . __ . __ . __ . __ . __ . __|72|65|73|4|40|0.625|49|0.375|74|0|49|-0.125|74|0|49|0.0|74|0|49|-0.125|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|DIVIDE|70|0
3|__ . . __ . . __ . . __ . . __ . . __|72|65|73|6|40|0.75
49|0.375|74|0|49|-0.125|74|0|49|0.0|74|0|49|-0.125|74|0|49|0.0|74|0|49|-0.125|74|0
0|LTYPE|5|{handle}|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord|2|BORDER|70|0
3|__ __ . __ __ . __ __ . __ __ . __ __|72|65|73|6|40|1.125
49|0.375|74|0|49|-0.125|74|0|49|0.375|74|0|49|-0.125|74|0|49|0.0|74|0|49|-0.125|74|0
0|ENDTAB)";

// Must be written with style_real: the one-argument write_groups would turn {1}, the width factor
// in group 41, into 0. Handle F of the MONOTXT style is what group 340 of the dimension style
// points to, so the two change together.
constexpr std::string_view STYLE_VIEW_UCS_APPID_TABLES = R"(0|TABLE|2|STYLE|5|3|100|AcDbSymbolTable|70|1
0|STYLE|5|F|100|AcDbSymbolTableRecord|100|AcDbTextStyleTableRecord|2|MONOTXT|70|0
40|{0}|41|{1}|50|{0}|71|0|42|{0.2}|3|monotxt.shx
0|STYLE|5|B|100|AcDbSymbolTableRecord|100|AcDbTextStyleTableRecord|2|ROMANT|70|0
40|{0}|41|{1}|50|{0}|71|0|42|{0.2}|3|romant.shx
0|ENDTAB
0|TABLE|2|VIEW|5|6|100|AcDbSymbolTable|70|0|0|ENDTAB
0|TABLE|2|UCS|5|7|100|AcDbSymbolTable|70|0|0|ENDTAB
0|TABLE|2|APPID|5|9|100|AcDbSymbolTable|70|1
0|APPID|5|10|100|AcDbSymbolTableRecord|100|AcDbRegAppTableRecord|2|ACAD|70|0
0|ENDTAB)";

// The style names no arrow block (groups 5, 6 and 7): its arrows are the
// default ones, and a reader that checks block references finds none
// missing.
constexpr std::string_view DIMSTYLE_TABLE = R"(0|TABLE|2|DIMSTYLE|5|A|100|AcDbSymbolTable|70|1
0|DIMSTYLE|105|1D|100|AcDbSymbolTableRecord|100|AcDbDimStyleTableRecord|2|STANDARD|70|0
3|{blank}|4|{blank}
40|1.0|41|0.18|42|0.0625|43|0.38|44|0.18|45|0.0|46|0.0|47|0.0|48|0.0
140|0.18|141|0.09|142|0.0|143|25.4|144|1.0|145|0.0|146|1.0|147|0.09
71|0|72|0|73|1|74|1|75|0|76|0|77|0|78|0
170|0|171|2|172|0|173|0|174|0|175|0|176|0|177|0|178|0
270|2|271|4|272|4|273|2|274|2|340|F
275|0|280|0|281|0|282|0|283|1|284|0|285|0|286|0|287|3|288|0
0|ENDTAB)";

// The two names must match the blocks that write_dxf_blocks defines, and the 2 in group 70 is the
// number of records that follow.
constexpr std::string_view BLOCK_RECORD_TABLE = R"(0|TABLE|2|BLOCK_RECORD|5|1|100|AcDbSymbolTable|70|2
0|BLOCK_RECORD|5|18|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord|2|*MODEL_SPACE
0|BLOCK_RECORD|5|15|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord|2|*PAPER_SPACE
0|ENDTAB)";

// The last return serves "{0}" and equally any misspelled name, so a new real in the style list
// needs its own case here.
float style_real(std::string_view name) {
  if (name == "{1}") return 1.0f;
  if (name == "{0.2}") return 0.2f;
  return 0.0f;
}

// The first record takes the fixed handle E and leaves the counter alone; the later ones each draw
// a handle. `first` may be true for one record of the table only, or two layers would share E.
void write_layer_record(std::string_view name, bool first) {
  dxf_output().group(0, "LAYER");
  if (first)
    dxf_output().group(5, "E");
  else
    write_dxf_handle();
  write_groups("100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord");
  dxf_output().group(2, name);
  // Every layer gets colour 7 and a continuous line, whatever its level.
  write_groups("70|0|62|7|6|CONTINUOUS");
}

}  // namespace

// Tells whether entities of a type count towards the layer table. Types 14 to 17, 31, 49 to 52 and
// 61 to 69 do not; the bounds are inclusive, so 60 and 70 do.
bool dxf_layer_of_type(std::int32_t type) {
  if (type >= 14 && type <= 17) return false;
  if (type == 31 || type == 49 || type == 50 || type == 51 || type == 52) return false;
  return type < 61 || type > 69;
}

// The result is in ascending order, without duplicates, and never empty, since level 0 is put in
// first. write_dxf_tables relies on this for its first record.
std::vector<std::int32_t> dxf_levels_in_use() {
  std::vector<bool> used(DXF_WRITER_LEVELS, false);
  // Level 0 counts as used even in an empty drawing: the header's $CLAYER and the block records
  // name layer "0".
  used[0] = true;
  // The same entities as the entity walk, which also takes those the last
  // display pass did not draw: no entity may name a layer the table lacks.
  auto note = [&](std::int32_t type, std::int32_t flag_18, std::int32_t flag_22, std::int32_t level) {
    // One nonzero flag is enough to leave an entity out.
    if (flag_22 != 0 || flag_18 != 0 || !dxf_layer_of_type(type)) return;
    // The range is tested before the cast, because a negative level would become a huge index.
    // Levels out of range are dropped without a message.
    if (level >= 0 && level < DXF_WRITER_LEVELS) used[static_cast<std::size_t>(level)] = true;
  };
  // Read where the headers lie; a header page the walk would reset is
  // left to the walk itself.
  const bool scanned = scan_live_headers([&](std::int32_t, const std::uint32_t* w) {
    // Passes the same four values that the fallback below takes from ENTHDR, here from the raw
    // header words. Both calls must stay alike, or the table would depend on which way was taken.
    note(header_entity_type(w), header_flag(w, 18), header_flag(w, 22), header_level(w));
  });
  // A scan that gives up may already have marked some levels, so the marks are cleared and the
  // count starts again from the entity walk.
  if (!scanned) {
    std::fill(used.begin(), used.end(), false);
    // The fill has cleared level 0 as well, so it is set again.
    used[0] = true;
    for (const std::int32_t id : all_entity_ids(-1)) {
      // Makes this entity's header current; note must come after it, or it would see the previous
      // entity. ENTHDR is left on the last entity walked.
      eu02(id);
      note(ENTHDR.entity_type, ENTHDR.flag_18, ENTHDR.flag_22, ENTHDR.level);
    }
  }
  std::vector<std::int32_t> levels;
  for (std::int32_t l = 0; l < DXF_WRITER_LEVELS; ++l)
    if (used[static_cast<std::size_t>(l)]) levels.push_back(l);
  return levels;
}

// The LAYER table is built in three passes that share one set of written names: the numbered
// names, the names from the layer map, then DEFPOINTS. With level 3 mapped to "WALLS" the table
// holds both "LAYER3" and "WALLS".
void write_dxf_tables() {
  write_groups("0|SECTION|2|TABLES");
  write_groups(VPORT_TABLE);
  write_groups(LTYPE_TABLE);
  write_groups("0|TABLE|2|LAYER|5|2|100|AcDbSymbolTable|70|2");
  const std::vector<std::int32_t> levels = dxf_levels_in_use();
  std::set<std::string> written;
  for (const std::int32_t level : levels) {
    const std::string name = numbered_layer_name(level);
    // written is empty only on the first pass, for level 0, so layer "0" gets handle E. The insert
    // has to follow this call, or no record would take the fixed handle.
    write_layer_record(name, written.empty());
    written.insert(name);
  }
  // The names a layer map gives the levels in use, so that every layer an
  // entity names is defined.
  for (const std::int32_t level : levels) {
    const std::string name = dxf_layer_name_of(level);
    // insert reports whether the name is new. Without a layer map the name equals the numbered one
    // and nothing is written; two levels mapped to one name give a single record.
    if (written.insert(name).second) write_layer_record(name, false);
  }
  // Skipped when the map has already given a level this name.
  if (written.insert("DEFPOINTS").second) write_layer_record("DEFPOINTS", false);
  dxf_output().group(0, "ENDTAB");
  write_groups(STYLE_VIEW_UCS_APPID_TABLES, style_real);
  write_dxf_dimstyle_table();
  write_dxf_block_record_table();
  dxf_output().group(0, "ENDSEC");
}

// The record carries its handle in group 105, because group 5 in this table names an arrow block.
// No handle is drawn from the counter, so calling this does not shift later handles.
void write_dxf_dimstyle_table() { write_groups(DIMSTYLE_TABLE); }

// Uses fixed handles only, so the counter stays as it was.
void write_dxf_block_record_table() { write_groups(BLOCK_RECORD_TABLE); }

// ---- BLOCKS and OBJECTS ----

void write_dxf_blocks() {
  // Draws four handles in file order, one for each BLOCK and each ENDBLK. Both blocks are empty,
  // and group 67 with value 1 marks the paper space pair.
  write_groups(R"(0|SECTION|2|BLOCKS
0|BLOCK|5|{handle}|100|AcDbEntity|8|0|100|AcDbBlockBegin|2|*MODEL_SPACE|70|0|10|0.0|20|0.0|30|0.0
3|*MODEL_SPACE|1|{blank}
0|ENDBLK|5|{handle}|100|AcDbEntity|8|0|100|AcDbBlockEnd
0|BLOCK|5|{handle}|100|AcDbEntity|67|1|8|0|100|AcDbBlockBegin|2|*PAPER_SPACE|70|0|10|0.0|20|0.0|30|0.0
3|*PAPER_SPACE|1|{blank}
0|ENDBLK|5|{handle}|100|AcDbEntity|67|1|8|0|100|AcDbBlockEnd
0|ENDSEC)");
}

// Each object names its owner (group 330): the root dictionary owns the
// group and multiline-style dictionaries, which own their entries; readers
// that check owners find none missing.
void write_dxf_objects() {
  // The handles are fixed and refer to each other: C lists D and 1B in group 350, 1B lists 1C, and
  // group 330 points back to the owner, with 0 for the root. Changing one means changing each
  // reference to it. Group 71 of the multiline style counts the two elements after it, at offsets
  // 0.5 and -0.5, and its name is the one $CMLSTYLE gives in the header.
  write_groups(R"(0|SECTION|2|OBJECTS
0|DICTIONARY|5|C|330|0|100|AcDbDictionary|3|ACAD_GROUP|350|D|3|ACAD_MLINESTYLE|350|1B
0|DICTIONARY|5|D|330|C|100|AcDbDictionary
0|DICTIONARY|5|1B|330|C|100|AcDbDictionary|3|STANDARD|350|1C
0|MLINESTYLE|5|1C|330|1B|100|AcDbMlineStyle|2|STANDARD|70|0|3|{blank}|62|256|51|90.0|52|90.0|71|2
49|0.5|62|256|6|BYLAYER|49|-0.5|62|256|6|BYLAYER
0|ENDSEC)");
}
