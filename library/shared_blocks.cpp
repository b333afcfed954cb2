// Storage of the shared blocks of this folder, and the other names that
// refer to words of other blocks.
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/block_libmod.h"
#include "library/block_libwrk.h"

DelcomBlock DELCOM{};
LibmodBlock LIBMOD{};
LibwrkBlock LIBWRK{};

// The library modals are SYSMOD's, so that the drawing keeps them.
std::int32_t& LibmodBlock::view = SYSMOD.library_view;
std::int32_t& LibmodBlock::thread_form = SYSMOD.library_thread_form;
std::int32_t& LibmodBlock::spare = SYSMOD.library_spare;
std::int32_t& LibmodBlock::offset_origin = SYSMOD.library_offset_origin;
std::int32_t& LibmodBlock::visibility = SYSMOD.library_visibility;
std::int32_t (&LibmodBlock::line_class)[6][4] = SYSMOD.library_line_class;
std::int32_t (&LibmodBlock::line_classes)[6][4] = SYSMOD.library_line_class;
std::int32_t& LibmodBlock::metric = SYSMOD.library_metric;
std::int32_t& LibmodBlock::head_slot = SYSMOD.library_head_slot;
std::int32_t& LibmodBlock::library_metric_mode = SYSMOD.library_metric;
std::int32_t& LibmodBlock::offset_origin_flag = SYSMOD.library_offset_origin;
std::int32_t (&LibmodBlock::library_line_classes)[6][4] = SYSMOD.library_line_class;

// The dialogs' names of the definitions' words.
float& LibwrkBlock::size = DELCOM.remembered[SLOT_SIZE - 1];
float& LibwrkBlock::length = DELCOM.remembered[SLOT_LENGTH - 1];
float& LibwrkBlock::angle = DELCOM.remembered[SLOT_ANGLE - 1];
std::int32_t& LibwrkBlock::coils = DELCOM.library_count;
float& LibwrkBlock::waviness = DELCOM.library_waviness;
float& LibwrkBlock::top_thread = DELCOM.library_diameter;
float& LibwrkBlock::bottom_thread = DELCOM.library_thread_length;
float (&LibwrkBlock::values)[13] = DELCOM.work;
float& LibwrkBlock::real1 = DELCOM.size;
float& LibwrkBlock::real2 = DELCOM.length;
float& LibwrkBlock::real3 = DELCOM.angle;
float& LibwrkBlock::real4 = DELCOM.form_reals[0];
float& LibwrkBlock::real5 = DELCOM.form_reals[1];
std::int32_t& LibwrkBlock::int1 = DELCOM.view;
std::int32_t& LibwrkBlock::int2 = DELCOM.form_ints[0];
std::int32_t& LibwrkBlock::int3 = DELCOM.form_ints[1];
std::int32_t& LibwrkBlock::opt1 = DELCOM.library_kind;
std::int32_t& LibwrkBlock::opt2 = DELCOM.library_subkind;
std::int32_t& LibwrkBlock::opt3 = DELCOM.library_option;
std::int32_t& LibwrkBlock::drag = DELCOM.drag_mode;
std::int32_t& LibwrkBlock::group = DELCOM.group_wanted;
std::int32_t& LibwrkBlock::no_centerlines = DELCOM.no_centre_lines;
std::int32_t (&LibwrkBlock::thread_shown)[3] = DELCOM.hidden_thread_flags;
std::int32_t& LibwrkBlock::text_length = DELCOM.weld_process_length;
char (&LibwrkBlock::text)[4] = DELCOM.weld_process_text;
