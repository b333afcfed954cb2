// Design element library: the part being defined and placed, the placement
// memory, the remembered answers of the definitions and the last finished
// part. Zero at program start; not kept with the drawing. Reals are single
// precision.
#pragma once

#include <cstdint>

// Slots of DELCOM.remembered, counted from 1 (slot k is remembered[k - 1]).
enum RememberedSlot : std::int32_t {
  SLOT_CLINCH_DEPTH = 5,  // custom press-in nut
  SLOT_HOLE_SIZE = 6,  // custom press-in nut
  SLOT_HEX_HEIGHT = 7,  // hex, square height, flange thickness (custom nut)
  SLOT_HEX_SIZE = 8,  // hex, square, head size (custom nut)
  SLOT_BODY_SIZE = 9,  // body size, nut size (custom screw and nut)
  SLOT_THREAD_LENGTH = 10,  // thread length (custom screw)
  SLOT_PITCH = 11,  // pitch (custom screw and nut)
  SLOT_HEAD_HEIGHT = 12,  // head height (custom pan and fillister head)
  SLOT_HEAD_SIZE = 13,  // head size (custom round, flat and fillister head)
  SLOT_ANGLE = 14,  // placement angle; also the Rotate angle
  SLOT_LENGTH = 15,  // length
  SLOT_SIZE = 16,  // size
};

struct DelcomBlock {
  std::int32_t view;  // view keyed in a form, 1 top, 2 side (integer field 1 of the definitions' forms)
  std::int32_t form_ints[2];  // integer fields 2-3 of a definition's form or dialog (teeth, coils, weld quantity)
  std::int32_t no_centre_lines;  // 0 draw centre lines, 1 do not (modal)
  std::int32_t clinch_code;  // clinch size code 0-3 of the press-in nut last keyed
  std::int32_t taper_pin_number;  // the taper pin number last keyed (0 at program start)
  std::int32_t group_wanted;  // 1: the finished part is made a group
  std::int32_t kind;  // kind chosen in a definition's kind menu (nuts 1-9)
  std::int32_t drag_mode;  // 1: parts are placed by dragging (modal)
  std::int32_t last_part_state;  // 1 deletable, 2 deleted, 0 none (0 when the library is left)
  std::int32_t place_step;  // step of the placement step machine; 1 starts over
  std::int32_t last_part_count;  // entities of the last finished part, its group entity included
  std::int32_t saved_weight;  // current weight saved at the first entry, put back when a part is finished
  std::int32_t saved_pen;  // current pen, saved and put back with saved_weight
  std::int32_t saved_font;  // current line font, saved and put back with saved_weight
  std::int32_t saved_colour;  // current colour, saved and put back with saved_weight
  std::int32_t work_ints[6];  // integer data of the conic or note being stored
  float work[13];  // part working block W1-W13; W1 also the nominal size of the size lookup
  float size;  // working size keyed (real field 1 of the forms)
  float length;  // body length below the head (real field 2); the angle of a form that asks no length
  float angle;  // placement angle keyed, degrees (real field 3)
  float form_reals[2];  // real fields 4-5 of a definition's form or dialog
  float place_angle;  // degrees the finished part is turned about its origin; set by its drawing routine
  float part_scale;  // scale of the finished part about its origin (1.0 unless its drawing routine sets another)
  // Remembered answers of single definitions; each definition says what it keeps.
  std::int32_t library_kind;  // remembered kind or first value (all around, roughness, spring type)
  std::int32_t library_subkind;  // remembered second value (field weld, thread, teeth)
  std::int32_t library_option;  // remembered option (lay, tail, teeth to draw)
  std::int32_t library_count;  // remembered count (spring coils)
  std::int32_t library_kind_choice;  // where the symbols definition resumes (1-4)
  std::int32_t library_symbol_kind;  // remembered symbol kind
  std::int32_t library_orientation;  // remembered orientation option (pipe fittings)
  std::int32_t weld_location;  // weld location 1-3
  std::int32_t hidden_thread_flags[3];  // 1: the hidden threads of pipe end 1-3 are not drawn
  std::int32_t pipe_end_rows[3];  // rows of the pipe fitting sizes of ends 1-3 of the fitting being placed
  std::int32_t weld_process_length;  // characters in weld_process_text
  char weld_process_text[4];  // welding process, at most 4 characters, blank padded
  float library_diameter;  // remembered diameter (stud top thread, spring outside diameter)
  float library_thread_length;  // remembered thread length (stud bottom thread)
  float library_custom_a;  // remembered custom value of the bolts
  float library_waviness;  // remembered maximum waviness of a finish mark
  float library_groove_angle;  // remembered groove angle of a weld, degrees
  float saved_part_origin[2];  // part origin x, y a definition keeps for an Offset placement
  float old_origin[3];  // origin of the part before a Move, x, y, z
  float last_origin_x;  // origin x of the last placed part
  float offset_x;  // x added to the origin by the Offset origin choice
  float default_offset_x;  // the part's own default offset x, written by its drawing routine
  float last_origin_y;  // origin y of the last placed part
  float offset_y;  // y added to the origin by the Offset origin choice
  float default_offset_y;  // the part's own default offset y
  float remembered[16];  // last values keyed in the definitions' forms, one slot per quantity (RememberedSlot)
  std::int32_t last_part_ids[5000];  // entity ids of the last finished part, in part-list order

  // Other names of words above; new code uses the storage name.
  static float& placement_angle;  // = DELCOM.place_angle
  static float& placement_scale;  // = DELCOM.part_scale
  static std::int32_t& placement_step;  // = DELCOM.place_step
  static std::int32_t& library_group_flag;  // = DELCOM.group_wanted
  static std::int32_t& library_no_centerlines;  // = DELCOM.no_centre_lines
  static float& library_angle;  // = DELCOM.remembered[13]
  static float& library_length;  // = DELCOM.remembered[14]
  static float& library_size;  // = DELCOM.remembered[15]
  static float& library_pitch;  // = DELCOM.remembered[10]
  static float& library_special_thread_length;  // = DELCOM.remembered[9]
  static float& library_body_size;  // = DELCOM.remembered[8]
  static float& library_head_size;  // = DELCOM.remembered[12]
  static float& library_head_height;  // = DELCOM.remembered[11]
  static std::int32_t (&part_conic_ints)[6];  // = DELCOM.work_ints
};

extern DelcomBlock DELCOM;

inline float& DelcomBlock::placement_angle = DELCOM.place_angle;
inline float& DelcomBlock::placement_scale = DELCOM.part_scale;
inline std::int32_t& DelcomBlock::placement_step = DELCOM.place_step;
inline std::int32_t& DelcomBlock::library_group_flag = DELCOM.group_wanted;
inline std::int32_t& DelcomBlock::library_no_centerlines = DELCOM.no_centre_lines;
inline float& DelcomBlock::library_angle = DELCOM.remembered[13];
inline float& DelcomBlock::library_length = DELCOM.remembered[14];
inline float& DelcomBlock::library_size = DELCOM.remembered[15];
inline float& DelcomBlock::library_pitch = DELCOM.remembered[10];
inline float& DelcomBlock::library_special_thread_length = DELCOM.remembered[9];
inline float& DelcomBlock::library_body_size = DELCOM.remembered[8];
inline float& DelcomBlock::library_head_size = DELCOM.remembered[12];
inline float& DelcomBlock::library_head_height = DELCOM.remembered[11];
inline std::int32_t (&DelcomBlock::part_conic_ints)[6] = DELCOM.work_ints;
