// Integer construction work area: the integer data of the entity being built,
// the ten scratch words ahead of it that commands use positionally, the store
// request handed to eu11 and the named words of the prompting routines.
// Commands that never run at once share the scratch words: several names below
// are other names of one head word (see docs/shared-state.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ConwrkBlock {
  std::int32_t head[10];  // scratch words of the running command, head[0] is head(1)
  std::int32_t int_params[4096];  // integer data of the entity being built; int_params[k] is integer word k
  std::int32_t entity_type;  // store request: type of the entity to create
  std::int32_t subtype;  // store request: subtype (5 bits in the header)
  std::int32_t int_count;  // store request: integer data words (at most 511)
  std::int32_t real_count;  // store request: real data words (at most 1023)
  std::int32_t stream_extent[2];  // after a save: words written and first block
  std::int32_t pick1;  // first pick of a prompting routine; the pick count of a construction mode
  std::int32_t pick3;  // third pick of a prompting routine; item chosen in some menus
  std::int32_t normal_mode;  // "Curve Normals" answer
  std::int32_t mode_word;  // step word of the tangent arc and chamfer engines (1 single, 2 multiple, 3, 4)
  std::int32_t multi_select;  // 1 single, 2 multiple fillet or chamfer (copy of mode_word)
  std::int32_t pick_list[201];  // count or kind word, then the picked ids (negative: walked backwards)
  std::int32_t pick_count;  // elements picked so far by a dimension prompt
  std::int32_t picked[2];  // ids of the first and second picked elements
  std::int32_t text_pixel[2];  // screen pixel x, y of the text origin
  std::int32_t layout_mode;  // entity type - 30 of the drafting entity laid out
  std::int32_t crosshair_pixel[2];  // pixel of a text origin given by crosshair or automatically
  std::int32_t text_cursor[2];  // cursor pixel of the indicated text position
  std::int32_t saved_pixel[2];  // centre pixel kept by tangent arc mode 13
  std::int32_t text_step;  // sub-step of locate_drafting_text (1 before the first call, 4 origin keyed in)
  std::int32_t text_side;  // 0 leader from the start of the text, 1 from the end
  std::int32_t text_alignment;  // 1 after yes to "Arrow Or Text Alignment Desired?"
  std::int32_t text_flags;  // label leader tail (0 or 1); for a balloon or diameter the picked entity's id
  std::int32_t leader_mode;  // label: 1 to selected point, 2 key in slope; balloon: 1 arrow aimed at the arc centre
  std::int32_t labelled_entity;  // id of the entity picked for a label or balloon
  std::int32_t prompt_kind;  // entity type being prompted (32-36 dimensions, 34 label, 37 note, 41 balloon)
  std::int32_t dim_kind;  // 1 horizontal, 2 vertical, 3 point-to-point
  std::int32_t dimension_form;  // form of the dimension being built
  std::int32_t
      dim_witness;  // witness line control - 1 of the dimension being built; picked entity for labels and radii
  std::int32_t dim_flags;  // flags word of the dimension being built (0 before the build)
  std::int32_t places;  // number of places ("nX") of a radius or diameter dimension, 0 none
  std::int32_t copy_count;  // copies of a copy transform (above 0)
  std::int32_t copy_layer;  // layer of the copies (0-1023)
  std::int32_t gdt_kind;  // 1 datum reference, 2 feature control frame
  std::int32_t
      gdt_origin_mode;  // origin of the tolerancing symbol: 1 crosshair, 2 key-in, 3 point, 4 above, 5 below a symbol
  std::int32_t gdt_arc_centre;  // 1 when the tolerancing leader aims at the picked arc's centre
  std::int32_t gdt_target;  // first integer word of the tolerancing entity: leader or extension target (0 none)
  std::int32_t datum_step;  // sub-step 1-13 of the datum reference steps
  std::int32_t conic_kind;  // 1 general, 2 ellipse, 3 parabola, 4 hyperbola, 5 modify angles
  std::int32_t conic_result;  // 1 or 2: how the conic engine ended
  std::int32_t piece_count;  // pieces of the composite curve being built (its signed member ids follow)
  std::int32_t fillet_counter;  // fillets of a chain still to make
  std::int32_t fillet_mode;  // surface fillet mode; 2 selects the tangent-to-two-surfaces variant
  std::int32_t center_path;  // 3-D string picked as fillet centre path (0 none)
  std::int32_t edge_curves_wanted;  // 1: the surface fillet also makes its edge curves
  std::int32_t tanto_option;  // option of tangent arc mode 14 (which curves the next arc reuses)
  std::int32_t saved_view;  // current view saved at the start of a construction engine
  std::int32_t spline_view;  // view given to the new spline entity
  std::int32_t edit_view;  // view in whose coordinates the edited curves' end points are taken
  std::int32_t edit_index;  // 1-based index into the id list while the edit command walks a multiple selection
  std::int32_t edit_from_line;  // text editor: chosen line, or first line of a range
  std::int32_t edit_to_line;  // text editor: last line of a range
  std::int32_t edit_decimal_places;  // decimal places 0-3 of Convert Fractions To Decimal (preset 2)
  std::int32_t method;  // surface definition method (plane 1-4, 6-9; quadric centre or axis method)
  std::int32_t surface_type;  // type of the quadric being defined: 24 sphere, 25 cylinder, 26 torus, 27 cone
  std::int32_t projection_mode;  // -1 project to surface, 1 draft to depth, 2 draft to surface
  std::int32_t projection_surface;  // surface picked for projection or draft to surface
  std::int32_t vector_line;  // line picked as axis or sweep vector
  std::int32_t curve_count;  // curves picked for a surface of revolution (1 for a tabulated cylinder)
  std::int32_t curve_list[50];  // ids of those curves
  std::int32_t fixed_count;  // free-form surface: number of fixed curves
  std::int32_t fixed_curves[30];  // free-form surface: ids of the fixed curves
  std::int32_t variable_count;  // free-form surface: number of variable curves
  std::int32_t variable_curves[30];  // free-form surface: ids of the variable curves
  std::int32_t point_count;  // points of the current boundary polygon handed to the solid properties link
  std::int32_t modals_changed;  // 1 when the drafting modals changed during an input wait
  std::int32_t hatch_counters[2];  // the two crosshatch counters, cleared per crosshatch
  std::int32_t hatch_string_count;  // boundary strings in the crosshatch boundary stream
  std::int32_t transform_mode;  // 3: the transform and box services take their entities from CONWRK word 12 on
  std::int32_t transform_count;  // entities moved by the stretch engine plus 10
  char name_field[28];  // key-in text area of file listings, blank padded
  std::int32_t name_sheet;  // sheet number of the name picked from a file listing
  std::int32_t view_selection[17];  // count of views selected, then their 0-based positions
  char pattern_name[28];  // pattern name typed in the pattern dialogs, blank padded
  std::int32_t pcl_paper_size;  // PCL5 paper size code 1-5; other values send no size command
  std::int32_t pcl_orientation;  // PCL5 orientation: 0 portrait, 1 landscape
  std::int32_t pcl_frame_width;  // PCL5 picture frame width in decipoints
  std::int32_t pcl_frame_height;  // PCL5 picture frame height in decipoints
  std::int32_t layout_entity;  // id of the drafting entity the layout (link 99) works on
  std::int32_t verify_page;  // page of the verification of any entity on screen (VerifyPage values)
  std::int32_t conic_menu_kind;  // the conic menu's kind, kept while the engine turns a general conic into its shape
  std::int32_t spare_4529[592];  // free (words 4529-5120)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& counter;  // = CONWRK.head[0]
  static const std::span<std::int32_t, 2> surf_pick;  // = CONWRK.head[0] to [1]
  static std::int32_t& status;  // = CONWRK.head[1]
  static std::int32_t& group_wanted;  // = CONWRK.head[1]
  static std::int32_t& freeform_state;  // = CONWRK.head[1]
  static std::int32_t& curve_state;  // = CONWRK.head[1]
  static std::int32_t& rescale_pending;  // = CONWRK.head[2]
  static std::int32_t& edge_surface;  // = CONWRK.head[2]
  static std::int32_t& picked_count;  // = CONWRK.head[2]
  static const std::span<std::int32_t, 2> surface_pair;  // = CONWRK.head[2] to [3]
  static const std::span<std::int32_t, 2> surf_closed;  // = CONWRK.head[2] to [3]
  static std::int32_t& gen_curve;  // = CONWRK.head[3]
  static std::int32_t& edge_point_count;  // = CONWRK.head[3]
  static std::int32_t& picked_id;  // = CONWRK.head[3]
  static const std::span<std::int32_t, 7> picked_ids;  // = CONWRK.head[3] to [9]
  static std::int32_t& fillet_points;  // = CONWRK.head[4]
  static std::int32_t& id_count;  // = CONWRK.head[4]
  static std::int32_t& pick2;  // = CONWRK.head[4]
  static std::int32_t& fillet_direction;  // = CONWRK.head[5]
  static const std::span<std::int32_t, 5> ids;  // = CONWRK.head[5] to [9]
  static std::int32_t& pick_state;  // = CONWRK.head[5]
  static std::int32_t& spline_shape;  // = CONWRK.head[6]
  static std::int32_t& text_format;  // = CONWRK.int_params[0]
  static std::int32_t& char_count;  // = CONWRK.int_params[1]
  static const std::span<std::int32_t, 500> text;  // = CONWRK.int_params[2] to [501]
  static const std::span<std::int32_t, 511> id_list;  // = CONWRK.int_params[0] to [510]
  static const std::span<std::int32_t, 511> entity_list;  // = CONWRK.int_params[0] to [510]
  static std::int32_t& solid_kind;  // = CONWRK.subtype
  static std::int32_t& origin_mode;  // = CONWRK.stream_extent[0]
  static std::int32_t& pass_origin_mode;  // = CONWRK.stream_extent[1]
  static std::int32_t (&pick_ids)[2];  // = CONWRK.picked
  static std::int32_t& align_previous;  // = CONWRK.text_alignment
  static std::int32_t& dimension_kind;  // = CONWRK.dim_kind
  static std::int32_t& quantity;  // = CONWRK.places
  static std::int32_t& places_count;  // = CONWRK.places
};

extern ConwrkBlock CONWRK;

inline std::int32_t& ConwrkBlock::counter = CONWRK.head[0];
inline const std::span<std::int32_t, 2> ConwrkBlock::surf_pick{&CONWRK.head[0], 2};
inline std::int32_t& ConwrkBlock::status = CONWRK.head[1];
inline std::int32_t& ConwrkBlock::group_wanted = CONWRK.head[1];
inline std::int32_t& ConwrkBlock::freeform_state = CONWRK.head[1];
inline std::int32_t& ConwrkBlock::curve_state = CONWRK.head[1];
inline std::int32_t& ConwrkBlock::rescale_pending = CONWRK.head[2];
inline std::int32_t& ConwrkBlock::edge_surface = CONWRK.head[2];
inline std::int32_t& ConwrkBlock::picked_count = CONWRK.head[2];
inline const std::span<std::int32_t, 2> ConwrkBlock::surface_pair{&CONWRK.head[2], 2};
inline const std::span<std::int32_t, 2> ConwrkBlock::surf_closed{&CONWRK.head[2], 2};
inline std::int32_t& ConwrkBlock::gen_curve = CONWRK.head[3];
inline std::int32_t& ConwrkBlock::edge_point_count = CONWRK.head[3];
inline std::int32_t& ConwrkBlock::picked_id = CONWRK.head[3];
inline const std::span<std::int32_t, 7> ConwrkBlock::picked_ids{&CONWRK.head[3], 7};
inline std::int32_t& ConwrkBlock::fillet_points = CONWRK.head[4];
inline std::int32_t& ConwrkBlock::id_count = CONWRK.head[4];
inline std::int32_t& ConwrkBlock::pick2 = CONWRK.head[4];
inline std::int32_t& ConwrkBlock::fillet_direction = CONWRK.head[5];
inline const std::span<std::int32_t, 5> ConwrkBlock::ids{&CONWRK.head[5], 5};
inline std::int32_t& ConwrkBlock::pick_state = CONWRK.head[5];
inline std::int32_t& ConwrkBlock::spline_shape = CONWRK.head[6];
inline std::int32_t& ConwrkBlock::text_format = CONWRK.int_params[0];
inline std::int32_t& ConwrkBlock::char_count = CONWRK.int_params[1];
inline const std::span<std::int32_t, 500> ConwrkBlock::text{&CONWRK.int_params[2], 500};
inline const std::span<std::int32_t, 511> ConwrkBlock::id_list{&CONWRK.int_params[0], 511};
inline const std::span<std::int32_t, 511> ConwrkBlock::entity_list{&CONWRK.int_params[0], 511};
inline std::int32_t& ConwrkBlock::solid_kind = CONWRK.subtype;
inline std::int32_t& ConwrkBlock::origin_mode = CONWRK.stream_extent[0];
inline std::int32_t& ConwrkBlock::pass_origin_mode = CONWRK.stream_extent[1];
inline std::int32_t (&ConwrkBlock::pick_ids)[2] = CONWRK.picked;
inline std::int32_t& ConwrkBlock::align_previous = CONWRK.text_alignment;
inline std::int32_t& ConwrkBlock::dimension_kind = CONWRK.dim_kind;
inline std::int32_t& ConwrkBlock::quantity = CONWRK.places;
inline std::int32_t& ConwrkBlock::places_count = CONWRK.places;

static_assert(sizeof(ConwrkBlock) == 5120 * 4);
static_assert(offsetof(ConwrkBlock, head) == (1 - 1) * 4);
static_assert(offsetof(ConwrkBlock, int_params) == (11 - 1) * 4);
static_assert(offsetof(ConwrkBlock, entity_type) == (4107 - 1) * 4);
