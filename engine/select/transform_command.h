// The translate and rotate command (link 15, worker gtrd, declared in
// select_commands.h): the rules it decides by, kept free of shared words so
// that they are tested alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Modes of the command (CMDSTA.sub_item from the transform menu).
enum TransformMode : std::int32_t {
  MODE_TRANSLATE = 1,
  MODE_ROTATE = 2,
  MODE_COPY_TRANSLATE = 3,
  MODE_COPY_ROTATE = 4,
};

// How the entities move.
enum MotionKind : std::int32_t {
  MOTION_TRANSLATION = 1,
  MOTION_ROTATION_2D = 2,  // in the plane of the work view
  MOTION_ROTATION_3D = 3,  // about an axis
};

// The most ids the command transforms at once.
inline constexpr std::int32_t TRANSFORM_LIST_CAPACITY = 100000;

// The mode an item number stands for: 1-4 as they are, any other 1.
// Touches no shared words.
std::int32_t transform_mode(std::int32_t item);
inline bool is_copy_mode(std::int32_t mode) { return mode > MODE_ROTATE; }
inline bool is_rotation_mode(std::int32_t mode) { return mode == MODE_ROTATE || mode == MODE_COPY_ROTATE; }

// The mode title on the message line.
std::string_view transform_title(std::int32_t mode);

// The entity types the selection admits: translations take points, curves,
// strings, groups, drafting entities, types 45, 46 and 48; rotations in the
// plane leave out the dimensions and tolerancing symbols; rotations about an
// axis take points, lines, arcs, 3-D strings and groups only. Touches no
// shared words.
std::vector<std::int32_t> transform_pick_types(std::int32_t mode, std::int32_t motion);

// Whether a selected entity of `type` goes into the transform list: never
// trace records, properties, type 17, 49 or 51-60, and in a move not an
// entity whose sequence-table word is 1. Touches no shared words.
bool takes_part_in_transform(std::int32_t type, std::int32_t seq_word, bool copying);

// What the command knows of a listed entity when it expands groups.
struct ListedEntity {
  std::int32_t type = 0;  // entity type; 0 for an id that names no entity
  std::int32_t nesting = 0;  // group-nesting count
  std::vector<std::int32_t> members;  // member ids of a group or composite curve (signed)
};

// The transform list with every top-level group and composite curve
// replaced by its members: the first member takes its place, the others go
// to the end while there is room; the scan starts again until no such entry
// is left. Members are taken by their plain ids; an empty group or one whose
// members no longer exist is left out. Touches no shared words.
std::vector<std::int32_t> expand_transform_groups(std::vector<std::int32_t> ids,
                                                  const std::function<ListedEntity(std::int32_t)>& lookup,
                                                  std::int32_t capacity = TRANSFORM_LIST_CAPACITY);

// The result word of the translation and rotate dialogs.
struct TransformDialogChoice {
  std::int32_t location_mode = 1;  // move location mode (translation) or rotation axis (rotate), 1-4
  std::int32_t base_mode = 1;  // base location mode, 1-5
  bool drag = false;  // drag asked for
};
TransformDialogChoice decode_transform_dialog(std::int32_t word);

// Whether dragging is offered: the drag prompt on, a translating mode, a
// scale of exactly 1 and a base from the crosshair or a chosen point.
// Touches no shared words.
bool drag_offered(std::int32_t no_drag_prompt, std::int32_t mode, float scale, bool base_by_pick);

// The mode and motion a "Branch To ..." answer (5-8) of the continuation
// menu changes to.
struct TransformBranch {
  std::int32_t mode = MODE_TRANSLATE;  // the new mode
  std::int32_t motion = MOTION_TRANSLATION;  // its motion kind
};
TransformBranch continuation_branch(std::int32_t answer);

// (1 - scale) x base + delta: where the origin goes under the scaled move.
// Touches no shared words.
void scaled_move_translation(float scale, const float base[3], const float delta[3], float out[3]);
