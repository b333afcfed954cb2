// The saved-state image is the drawing file's header area: its size and the
// positions of the numbered words are a file format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfwr.h"
#include "shell/block_palmod.h"

namespace {

// Header-area word number of a word of the image.
int header_word(const void* word) {
  const auto offset = static_cast<const char*>(word) - reinterpret_cast<const char*>(&saved_state);
  EXPECT_EQ(offset % 4, 0);
  return static_cast<int>(offset / 4) + kSavedStateFirstWord;
}

TEST(SavedState, IsTheHeaderAreaFromWord257) {
  EXPECT_EQ(sizeof(SavedState), 2304u * 4u);
  EXPECT_EQ(kSavedStateFirstWord + kSavedStateWords - 1, 2560);
}

struct Pin {
  const char* name;
  const void* word;
  int header_word;
};

TEST(SavedState, NumberedWordsSitAtTheirHeaderWords) {
  const Pin pins[] = {
      {"ENTHDR.entity_type", &ENTHDR.entity_type, 257},
      {"ENTHDR.seq_no", &ENTHDR.seq_no, 267},
      {"ENTHDR.adcom_last_entity", &ENTHDR.adcom_last_entity, 282},
      {"ENTHDR.adcom_next_seq", &ENTHDR.adcom_next_seq, 283},
      {"ENTHDR.adcom_selection_count", &ENTHDR.adcom_selection_count, 284},
      {"ENTHDR.level", &ENTHDR.level, 286},
      {"ENTHDR.pen", &ENTHDR.pen, 287},
      {"ENTHDR.colour", &ENTHDR.colour, 288},
      {"ENTHDR.weight", &ENTHDR.weight, 289},
      {"ADCOM.release_word", &ADCOM.release_word, 314},
      {"ADCOM.current_pen", &ADCOM.current_pen, 315},
      {"ADCOM.current_level", &ADCOM.current_level, 316},
      {"CMDSTA.metric_units", &CMDSTA.metric_units, 323},
      {"CMDSTA.repeat_mode", &CMDSTA.repeat_mode, 324},
      {"CMDSTA.display_mode", &CMDSTA.display_mode, 336},
      {"CMDSTA.dim_units", &CMDSTA.dim_units, 347},
      {"CMDSTA.drawing_released", &CMDSTA.drawing_released, 356},
      {"CMDSTA.redraw_request", &CMDSTA.redraw_request, 373},
      {"CMDSTA.fraction_height", &CMDSTA.fraction_height, 478},
      {"CMDSTA.char_ratios[0]", &CMDSTA.char_ratios[0], 497},
      {"CMDSTA.char_ratios[1]", &CMDSTA.char_ratios[1], 498},
      {"CMDSTA.char_ratios[2]", &CMDSTA.char_ratios[2], 499},
      {"CMDSTA.work_depth", &CMDSTA.work_depth, 578},
      {"CMDSTA.step", &CMDSTA.step, 649},
      {"CMDSTA.link", &CMDSTA.link, 658},
      {"CMDSTA.reply", &CMDSTA.reply, 705},
      {"CMDSTA.id_list_capacity", &CMDSTA.id_list_capacity, 708},
      {"CMDSTA.real_record_limit", &CMDSTA.real_record_limit, 709},
      {"CMDSTA.units_scale", &CMDSTA.units_scale, 727},
      {"CMDSTA.chord_tolerance", &CMDSTA.chord_tolerance, 728},
      {"CMDSTA.pi", &CMDSTA.pi, 738},
      {"CMDSTA.deg_to_rad", &CMDSTA.deg_to_rad, 739},
      {"directory_copy", saved_state.directory_copy, 791},
      {"VIEWST.drawing_name", VIEWST.drawing_name, 1303},
      {"VIEWST.sheet_number", &VIEWST.sheet_number, 1310},
      {"VIEWST.scale", &VIEWST.scale, 1311},
      {"VIEWST.window_min", VIEWST.window_min, 1341},
      {"VIEWST.window_max", VIEWST.window_max, 1343},
      {"VIEWST.defined_views", &VIEWST.defined_views, 1345},
      {"VIEWST.view_count", &VIEWST.view_count, 1346},
      {"VIEWST.current_view_number", &VIEWST.current_view_number, 1350},
      {"VIEWST.current_view", &VIEWST.current_view, 1351},
      {"VIEWST.model_view", &VIEWST.model_view, 1352},
      {"VIEWST.work_view", &VIEWST.work_view, 1621},
      {"ATTMOD.prefix_text", ATTMOD.prefix_text, 1642},
      {"ATTMOD.suffix_text", ATTMOD.suffix_text, 1652},
      {"ATTMOD.fast_delete", &ATTMOD.fast_delete, 1661},
      {"ATTMOD.drag_mode", &ATTMOD.drag_mode, 1662},
      {"SYSMOD.palette_low", SYSMOD.palette_low, 2211},
      {"SYSMOD.palette_high", SYSMOD.palette_high, 2219},
      {"SYSMOD.plot_fill_choice", &SYSMOD.plot_fill_choice, 2366},
      {"SYSMOD.text_justification", &SYSMOD.text_justification, 2442},
      {"SYSMOD.colour", &SYSMOD.colour, 2448},
      {"SYSMOD.menu_mode", &SYSMOD.menu_mode, 2465},
      {"SYSMOD.weight", &SYSMOD.weight, 2481},
      {"SYSMOD.menu_font", &SYSMOD.menu_font, 2482},
      {"SYSMOD.device", &SYSMOD.device, 2492},
      {"SYSMOD.grid_spec", SYSMOD.grid_spec, 2501},
      {"SYSMOD.grid_origin", SYSMOD.grid_origin, 2507},
      {"SYSMOD.dot_length", &SYSMOD.dot_length, 2515},
      {"SYSMOD.drafting_scale", &SYSMOD.drafting_scale, 2521},
      {"SYSMOD.dash_lengths[0]", &SYSMOD.dash_lengths[0], 2522},
      {"SYSMOD.dash_lengths[1]", &SYSMOD.dash_lengths[1], 2523},
      {"SYSMOD.dash_lengths[2]", &SYSMOD.dash_lengths[2], 2524},
      {"SYSMOD.dash_lengths[3]", &SYSMOD.dash_lengths[3], 2525},
      {"SYSMOD.dash_lengths[4]", &SYSMOD.dash_lengths[4], 2526},
      {"SYSMOD.fraction_spacing", &SYSMOD.fraction_spacing, 2532},
      {"SYSMOD.leader_gap", &SYSMOD.leader_gap, 2533},
  };
  for (const Pin& p : pins) EXPECT_EQ(header_word(p.word), p.header_word) << p.name;
}

TEST(SavedState, RealsAreSinglePrecisionAndTextsAreFixedWidth) {
  static_assert(std::is_same_v<decltype(CMDSTA.units_scale), float>);
  static_assert(std::is_same_v<decltype(CMDSTA.work_depth), float>);
  static_assert(std::is_same_v<decltype(SYSMOD.drafting_scale), float>);
  static_assert(std::is_same_v<decltype(VIEWST.world_to_pixel), float[8]>);
  static_assert(std::is_same_v<decltype(VIEWST.drawing_name), char[28]>);
  static_assert(std::is_same_v<decltype(ENTHDR.seq_no), std::int32_t>);
  // The start-up defaults of the drawing units are stored as single-precision
  // words: pi must read back with float rounding.
  CMDSTA.pi = 3.1415927f;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &saved_state.cmdsta.pi, sizeof bits);
  EXPECT_EQ(bits, 0x40490FDBu);
}

TEST(SavedState, EachDraftingSettingIsOneWordWhateverItsName) {
  // The modal menus, the property sheet, the builders and the strokes name
  // these words each their own way; a setting made through one name must
  // reach the code that reads another.
  EXPECT_EQ(&CmdstaBlock::dim_offset_1, &CMDSTA.text_dim_gap);
  EXPECT_EQ(&CmdstaBlock::text_gap, &CMDSTA.text_dim_gap);
  EXPECT_EQ(&CmdstaBlock::dim_offset_2, &CMDSTA.witness_gap);
  EXPECT_EQ(&CmdstaBlock::witness_point_gap, &CMDSTA.witness_gap);
  EXPECT_EQ(&CmdstaBlock::dim_offset_3, &CMDSTA.witness_extension);
  EXPECT_EQ(&CmdstaBlock::arrow_length, &CMDSTA.arrow_size);
  EXPECT_EQ(&CmdstaBlock::drafting_factor, &CMDSTA.drafting_scale_factor);
  EXPECT_EQ(&CmdstaBlock::size_scale, &CMDSTA.drafting_scale_factor);
  EXPECT_EQ(&CmdstaBlock::decimal_places, &CMDSTA.dim_decimals);
  EXPECT_EQ(&CmdstaBlock::drafting_font, &CMDSTA.text_font);
  EXPECT_EQ(&CmdstaBlock::drafting_flags, &CMDSTA.modal_bits);
  EXPECT_EQ(&CmdstaBlock::drafting_prompt_flags, &CMDSTA.modal_bits);
  EXPECT_EQ(&CmdstaBlock::arrow_placement, &CMDSTA.text_arrow_control);
  EXPECT_EQ(&CmdstaBlock::dim_input_mode, &CMDSTA.auto_dimensions);
  EXPECT_EQ(&CmdstaBlock::dim_input_prompt, &CMDSTA.auto_dimensions);
  EXPECT_EQ(&SysmodBlock::geometry_scale, &SYSMOD.drafting_scale);
  EXPECT_EQ(&SysmodBlock::radius_quantity_style, &SYSMOD.places_position);
  // The words that hold them keep their places in the drawing file.
  EXPECT_EQ(static_cast<std::size_t>(reinterpret_cast<const char*>(&SYSMOD.drafting_scale) -
                                     reinterpret_cast<const char*>(&saved_state)),
            saved_word_offset(2521));
}

TEST(SavedState, OtherNamesShareTheirWord) {
  CmdstaBlock::metric_drawing = 1;
  EXPECT_EQ(CMDSTA.metric_units, 1);
  CmdstaBlock::units_system = 2;
  EXPECT_EQ(CMDSTA.metric_units, 2);
  EXPECT_EQ(&CmdstaBlock::char_spacing, &CMDSTA.char_ratios[0]);
  EXPECT_EQ(&CmdstaBlock::text_line_spacing, &CMDSTA.char_ratios[2]);
  EXPECT_EQ(&SysmodBlock::grid_snap_keys, &ATTMOD.grid_snap_mode);
  EXPECT_EQ(&ViewstBlock::grid_snap_choice, &ATTMOD.grid_snap_mode);
  EXPECT_EQ(&SysmodBlock::text_entry_display, &ATTMOD.text_entry_display);
  EXPECT_EQ(&SysmodBlock::grid_display_y, &SYSMOD.grid_spec[3]);
  EXPECT_EQ(&SysmodBlock::line_pattern_3, &SysmodBlock::short_space);
  EXPECT_EQ(&EnthdrBlock::property_count, &ENTHDR.field_w3_26);
  EXPECT_EQ(DxfwrBlock::arc.data(), &CmdstaBlock::eval_param);
  EXPECT_EQ(CmdstaBlock::eval_deriv.data(), CmdstaBlock::eval_point.data() + 3);
  EXPECT_EQ(&IcntlBlock::windows_platform, &ICNTL.windows_host);
  EXPECT_EQ(&IcntlBlock::use_file_chooser, &ICNTL.file_choosers);
}

TEST(SavedState, ConstructionAreasKeepTheirParameterNumbers) {
  EXPECT_EQ(sizeof(ConwrkBlock), 5120u * 4u);
  EXPECT_EQ(sizeof(ConrealBlock), 1024u * 4u);
  EXPECT_EQ(&ConwrkBlock::pick2, &CONWRK.head[4]);
  EXPECT_EQ(&ConwrkBlock::pick_state, &CONWRK.head[5]);
  EXPECT_EQ(CONWRK.int_params, CONWRK.head + 10);
  EXPECT_EQ(&ConwrkBlock::char_count, &CONWRK.int_params[1]);
  EXPECT_EQ(&ConwrkBlock::solid_kind, &CONWRK.subtype);
  EXPECT_EQ(&ConrealBlock::plot_scale, &CONREAL.real_params[0]);
  EXPECT_EQ(ConrealBlock::plot_offset.data(), &CONREAL.real_params[1]);
  EXPECT_EQ(ConrealBlock::plot_boundary.data(), &CONREAL.real_params[29]);
  EXPECT_EQ(ConrealBlock::plot_inside_point.data(), &CONREAL.real_params[49]);
  EXPECT_EQ(ConrealBlock::transform.data(), &CONREAL.real_params[110]);
  EXPECT_EQ(ConrealBlock::transform.size(), 12u);
}

TEST(SavedState, PageWordsReadThroughBitCast) {
  // The empty mark of integer and of real pages.
  EXPECT_EQ(page_int(0xFA673320u), -93900000);
  EXPECT_EQ(page_real(0xCCB3199Cu), -93900000.0f);
  EXPECT_EQ(page_word(-93900000), 0xFA673320u);
  EXPECT_EQ(page_word(2.0f), 0x40000000u);
  AdcomBlock::real_page[0] = page_word(2.0f);
  EXPECT_EQ(page_real(adcom_pages.real_page[0]), 2.0f);
  EXPECT_EQ(AdcomBlock::header_page, adcom_pages.header_page);
}

}  // namespace
