// Modal status lists: the current settings of a modal command shown as a
// titled option list of "label value" lines.
//
// append_list_label  copy one label of a list into a status line
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/prompt/prompt_tables.h"

// The most characters of one status line ("label value", ended by "*").
inline constexpr std::int32_t STATUS_LINE_CHARS = 35;

// append_list_label, copy one label: from `source` (1-based within `labels`)
// looks over at most 36 characters for the next "*"; copies the text up to
// the last non-blank before it, and one blank, to `output` at `destination`
// (1-based); moves `destination` past the blank and `source` past the "*";
// returns the room left for the value (34 - label length). Nothing is
// written past the end of `output`. Touches no shared words.
std::int32_t append_list_label(std::string_view labels, std::span<char> output, std::int32_t& source,
                               std::int32_t& destination);

// The value of status line `line` (from 1) given the room its label left.
using StatusValueFn = std::function<std::string(std::int32_t line, std::int32_t room)>;
// `count` status lines of `labels` ("*"-ended): each line the label, one
// blank, its value cut to the room, "*". Touches no shared words.
std::string build_status_lines(std::string_view labels, std::int32_t count, const StatusValueFn& value);
// The same with the values given in line order.
std::string status_list_text(std::string_view labels, std::span<const std::string> values);

// Shows `count` status lines of `labels` under `title` through the menu
// routine with the list always displayed (status lists are read-only
// menus). Writes what ig02 writes; CMDSTA.menu_display is put back.
void show_status_lines(PromptRef title, std::string_view labels, std::int32_t count, const StatusValueFn& value);
// The labels after the first `n` of a "*"-ended list. Touches no shared
// words.
std::string_view labels_after(std::string_view labels, std::int32_t n);

// Labels blank-padded to 35 characters, each ended by "*", as the built-in
// lists hold them. Touches no shared words.
std::string padded_labels(std::initializer_list<std::string_view> labels);

// An On/Off/Prompt word: 1 "On", 0 "Off", -1 "Prompt"; empty otherwise.
std::string_view on_off_prompt_text(std::int32_t w);
// Entry n (1-based) of a "*"-ended list without trailing blanks; empty when
// the list has no such entry.
std::string_view list_entry(std::string_view list, std::int32_t n);

// Whether colour 0 stands on a light background: the grayscale grid in
// effect (grid display 3, grid state not 4) with reverse video or the grid
// on, or reverse video alone. Touches no shared words.
bool background_is_light(std::int32_t grid_display, std::int32_t grid_state, std::int32_t reverse_video,
                         std::int32_t grid_on);

// The "Weight:" value of `weight` with `room` characters: up to 7 the
// raster count; from 8 the decimal weight times `units_scale` with
// `decimals`, then " Square" (even) or " Rounded" (odd) when 2 or more
// positions remain, cut to the room. A code naming no defined decimal
// weight shows its number alone. Reads SYSMOD (the number format).
std::string weight_status_text(std::int32_t weight, std::span<const float> decimal_weights, float units_scale,
                               std::int32_t decimals, std::int32_t room);

// format_system_modal_status: "DV System Modals" (menu key 1,17,0,0).
// format_level_modal_status: "DV Entity Characteristics" (5,14,0,0).
// format_text_modal_status: "DV Drafting Modals" (16,1,15,0).
// format_drafting_modal_status: "DV Dimen Characteristics" (16,2,18,0), two
// pages. Each shows its list through ig02 with CMDSTA.menu_display held at 1
// and returns; a pick has no effect. Read the words their lines show;
// write CMDSTA.menu_display (put back), CMDSTA.key_status, CMDSTA.reply.
void format_system_modal_status();
// format_nc_modal_status: "DV N/C Modals", 16 lines at fixed columns; the
// caller passes its NC words. Sets CMDSTA.step to 1; returns the key
// status the menu routine left.
struct NcModalWords;
std::int32_t format_nc_modal_status(const NcModalWords& words);
void format_level_modal_status();
void format_text_modal_status();
void format_drafting_modal_status();

// The NC modal words the NC status list shows; the NC modals worker fills
// them from its own state.
struct NcModalWords {
  std::int32_t surface_speed;
  std::int32_t path_display;  // entry 1-5
  std::int32_t cutter_side;  // entry 1-6: +ZT, +YT, +XT, -ZT, -YT, -XT
  std::int32_t coolant;  // entry 1-5: on, none, flood, mist, tap
  std::int32_t spindle_dir;  // entry 1-2: clockwise, counter-clockwise
  float rough_feed, finish_feed, rapid_feed;
  std::int32_t spindle_speed;
  float rough_cut_distance, retract_plane, clear_plane;
  float rough_intol, rough_outol, finish_intol, finish_outol;
};
// The 341 characters of the NC status list: the template of labels, each
// value written at its column and cut to its field, so that no value runs
// over the "*" that ends its line. Reads SYSMOD (the number format).
std::string nc_status_text(const NcModalWords& words, std::int32_t decimals);
