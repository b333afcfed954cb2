// The bolt definition: the bolt menu, the part dialog or form 201, the size
// lookup with the custom dimensions of forms 202-208, the checks of the
// chosen row, the placement and the kind's drawing.
//
// Sections: the size table; the kinds; the steps; the entry.
#include "library/definitions/bolt_definition.h"

#include <array>
#include <span>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/core/remembered_values.h"
#include "library/definitions/library_definitions.h"

namespace {

// ---- The size table ------------------------------------------------------------

// The columns of the hexagon- and square-headed kinds, one line per row.
struct HeadRow {
  std::int32_t row;
  float body_size, pitch, hex_size, hex_height, square_size, square_height, flanged_size, flanged_height,
      flange_thickness;
};
constexpr HeadRow HEAD_ROWS[] = {
    {2, 0.085f, 0.011f, 0.125f, 0.045f, 0, 0, 0.125f, 0.05f, 0},
    {3, 0.098f, 0.013f, 0.187f, 0.05f, 0, 0, 0.125f, 0.055f, 0},
    {4, 0.111f, 0.013f, 0.187f, 0.055f, 0, 0, 0.187f, 0.06f, 0},
    {5, 0.124f, 0.016f, 0.187f, 0.065f, 0, 0, 0.187f, 0.07f, 0},
    {6, 0.138f, 0.02f, 0.25f, 0.085f, 0, 0, 0.25f, 0.093f, 0},
    {7, 0.163f, 0.02f, 0.25f, 0.09f, 0, 0, 0.25f, 0.11f, 0},
    {8, 0.19f, 0.022f, 0.25f, 0.1f, 0, 0, 0.312f, 0.12f, 0},
    {9, 0.215f, 0.026f, 0.312f, 0.15f, 0, 0, 0.312f, 0.155f, 0},
    {12, 0.25f, 0.03f, 0.437f, 0.156f, 0.437f, 0.171f, 0.409f, 0.19f, 0.058f},
    {13, 0.31f, 0.03f, 0.5f, 0.2f, 0.562f, 0.203f, 0.5f, 0.23f, 0.074f},
    {14, 0.37f, 0.04f, 0.56f, 0.23f, 0.625f, 0.25f, 0.562f, 0.295f, 0.095f},
    {15, 0.43f, 0.06f, 0.62f, 0.28f, 0.75f, 0.296f, 0, 0, 0.109f},
    {16, 0.5f, 0.06f, 0.75f, 0.32f, 0.81f, 0.328f, 0, 0, 0.129f},
    {17, 0.56f, 0.07f, 0.83f, 0.35f, 0, 0, 0, 0, 0.145f},
    {18, 0.62f, 0.09f, 0.93f, 0.4f, 1, 0.421f, 0, 0, 0.166f},
    {19, 0.75f, 0.09f, 1.12f, 0.47f, 1.12f, 0.5f, 0, 0, 0.2f},
    {20, 0.87f, 0.1f, 1.31f, 0.55f, 1.31f, 0.593f, 0, 0, 0.234f},
    {21, 1, 0.1f, 1.5f, 0.61f, 1.5f, 0.656f, 0, 0, 0.268f},
    {29, 2, 0.4f, 4.3f, 1.4f, 0, 0, 0, 0, 0},
    {30, 2.5f, 0.5f, 5.5f, 1.7f, 0, 0, 0, 0, 0},
    {31, 3, 0.5f, 6, 2, 0, 0, 0, 0, 0},
    {32, 4, 0.7f, 7, 2.8f, 0, 0, 0, 0, 0},
    {33, 5, 0.8f, 8, 3.5f, 0, 0, 0, 0, 0},
    {34, 6, 1, 10, 4, 0, 0, 0, 0, 0},
    {35, 8, 1.25f, 13, 5.5f, 0, 0, 0, 0, 0},
    {36, 10, 1.25f, 17, 5.5f, 0, 0, 0, 0, 0},
    {37, 12, 1.75f, 19, 8, 0, 0, 0, 0, 0},
    {38, 14, 2, 22, 9, 0, 0, 0, 0, 0},
    {39, 16, 2, 24, 10, 0, 0, 0, 0, 0},
    {40, 18, 2.5f, 27, 12, 0, 0, 0, 0, 0},
    {41, 20, 2.5f, 30, 13, 0, 0, 0, 0, 0},
    {42, 22, 2.5f, 32, 14, 0, 0, 0, 0, 0},
    {43, 24, 3, 36, 15, 0, 0, 0, 0, 0},
    {44, 30, 3.5f, 46, 19, 0, 0, 0, 0, 0},
};

// The columns of the socket kinds.
struct SocketRow {
  std::int32_t row;
  float socket_key_size, key_size, flat_head_diameter, button_head_diameter, button_head_height, shoulder_head_diameter,
      shoulder_head_height, shoulder_thread_length, shoulder_thread_diameter;
};
constexpr SocketRow SOCKET_ROWS[] = {
    {2, 0.078f, 0.05f, 0.197f, 0.16f, 0.04f, 0, 0, 0, 0},
    {3, 0.078f, 0.062f, 0.226f, 0.18f, 0.05f, 0, 0, 0, 0},
    {4, 0.093f, 0.062f, 0.255f, 0.21f, 0.055f, 0, 0, 0, 0},
    {5, 0.093f, 0.078f, 0.281f, 0.23f, 0.06f, 0, 0, 0, 0},
    {6, 0.109f, 0.078f, 0.307f, 0.255f, 0.07f, 0, 0, 0, 0},
    {7, 0.14f, 0.093f, 0.359f, 0.31f, 0.08f, 0, 0, 0, 0},
    {8, 0.156f, 0.125f, 0.411f, 0.36f, 0.095f, 0, 0, 0, 0},
    {12, 0.18f, 0.156f, 0.531f, 0.43f, 0.13f, 0.375f, 0.18f, 0.37f, 0.19f},
    {13, 0.25f, 0.187f, 0.656f, 0.54f, 0.16f, 0.438f, 0.22f, 0.43f, 0.25f},
    {14, 0.31f, 0.218f, 0.781f, 0.65f, 0.19f, 0.562f, 0.25f, 0.5f, 0.31f},
    {15, 0.37f, 0.25f, 0.844f, 0, 0, 0, 0, 0, 0},
    {16, 0.37f, 0.312f, 0.937f, 0.87f, 0.26f, 0.75f, 0.312f, 0.62f, 0.37f},
    {17, 0.43f, 0.312f, 1.063f, 0, 0, 0, 0, 0, 0},
    {18, 0.5f, 0.375f, 1.18f, 1, 0.32f, 0.875f, 0.375f, 0.75f, 0.5f},
    {19, 0.62f, 0.5f, 1.438f, 0, 0, 1, 0.5f, 0.87f, 0.62f},
    {20, 0.75f, 0.562f, 1.688f, 0, 0, 1.125f, 0.625f, 1, 0.75f},
    {21, 0.75f, 0.625f, 1.938f, 0, 0, 1.312f, 0.625f, 1, 0.75f},
    {29, 1.5f, 1, 0, 0, 0, 0, 0, 0, 0},
    {30, 2, 1.5f, 0, 0, 0, 0, 0, 0, 0},
    {31, 2.5f, 2, 6, 5.2f, 1.6f, 0, 0, 0, 0},
    {32, 3, 2.5f, 8, 7.2f, 2, 0, 0, 0, 0},
    {33, 4, 3, 10, 9.3f, 2.8f, 0, 0, 0, 0},
    {34, 5, 4, 12, 10.3f, 3, 10, 4.5f, 9.5f, 5},
    {35, 6, 5, 16, 14, 4.5f, 13, 5.5f, 11, 6},
    {36, 8, 6, 20, 18, 5, 16, 7, 13, 8},
    {37, 10, 8, 24, 20.5f, 6, 18, 8, 16, 10},
    {38, 12, 10, 27, 0, 0, 0, 0, 0, 0},
    {39, 14, 10, 30, 0, 0, 24, 11, 18, 12},
    {40, 14, 12, 0, 0, 0, 0, 0, 0, 0},
    {41, 17, 12, 0, 0, 0, 30, 14, 22, 16},
    {42, 17, 14, 0, 0, 0, 0, 0, 0, 0},
    {43, 19, 14, 0, 0, 0, 0, 0, 0, 0},
    {44, 22, 0, 0, 0, 0, 0, 0, 0, 0},
};

BoltSizeTable make_bolt_sizes() {
  BoltSizeTable t{};
  for (const HeadRow& r : HEAD_ROWS) {
    const auto k = static_cast<std::size_t>(r.row - 1);
    t.body_size[k] = r.body_size;
    t.pitch[k] = r.pitch;
    t.hex_head_size[k] = r.hex_size;
    t.hex_head_height[k] = r.hex_height;
    t.square_head_size[k] = r.square_size;
    t.square_head_height[k] = r.square_height;
    t.flanged_head_size[k] = r.flanged_size;
    t.flanged_head_height[k] = r.flanged_height;
    t.flange_thickness[k] = r.flange_thickness;
  }
  for (const SocketRow& r : SOCKET_ROWS) {
    const auto k = static_cast<std::size_t>(r.row - 1);
    t.socket_key_size[k] = r.socket_key_size;
    t.key_size[k] = r.key_size;
    t.flat_head_diameter[k] = r.flat_head_diameter;
    t.button_head_diameter[k] = r.button_head_diameter;
    t.button_head_height[k] = r.button_head_height;
    t.shoulder_head_diameter[k] = r.shoulder_head_diameter;
    t.shoulder_head_height[k] = r.shoulder_head_height;
    t.shoulder_thread_length[k] = r.shoulder_thread_length;
    t.shoulder_thread_diameter[k] = r.shoulder_thread_diameter;
  }
  return t;
}

}  // namespace

BoltSizeTable bolt_size_table = make_bolt_sizes();
BoltDefinitionWords bolt_words{};

namespace {

// ---- The kinds -------------------------------------------------------------------

using Column = SizeColumn BoltSizeTable::*;

// The remembered custom words the custom forms show and keep.
enum CustomWord : std::int32_t {
  CUSTOM_BODY,  // remembered slot 9
  CUSTOM_HEAD_SIZE,  // slot 13
  CUSTOM_HEAD_HEIGHT,  // slot 12
  CUSTOM_PITCH,  // slot 11
  CUSTOM_THREAD,  // slot 10
  CUSTOM_KEY,  // DELCOM.library_diameter
  CUSTOM_A,  // DELCOM.library_custom_a: the shoulder's thread diameter, the ferry cap's flange
  CUSTOM_END_THREAD,  // DELCOM.library_thread_length: the shoulder's threaded end
};

float& custom_word(CustomWord w) {
  switch (w) {
    case CUSTOM_BODY: return DELCOM.remembered[SLOT_BODY_SIZE - 1];
    case CUSTOM_HEAD_SIZE: return DELCOM.remembered[SLOT_HEAD_SIZE - 1];
    case CUSTOM_HEAD_HEIGHT: return DELCOM.remembered[SLOT_HEAD_HEIGHT - 1];
    case CUSTOM_PITCH: return DELCOM.remembered[SLOT_PITCH - 1];
    case CUSTOM_THREAD: return DELCOM.remembered[SLOT_THREAD_LENGTH - 1];
    case CUSTOM_KEY: return DELCOM.library_diameter;
    case CUSTOM_A: return DELCOM.library_custom_a;
    case CUSTOM_END_THREAD: break;
  }
  return DELCOM.library_thread_length;
}

struct DialogField {
  const char* label;
  Column column;
};
struct CustomField {
  CustomWord word;
  Column column;
};
// A column that must be above 0, and the message shown when it is not (2
// not made in the size, 1 a zero or negative value).
struct Check {
  Column column;
  std::int32_t message;
};

struct KindRow {
  const char* title;  // the part dialog's
  float allowance;  // of the thread length
  std::int32_t custom_form;
  std::int32_t fields;  // the dialog's value fields, the custom form's, the parameters
  std::array<DialogField, 7> dialog;
  std::array<CustomField, 7> custom;  // in the custom form's order
  std::array<Column, 7> parameters;  // in the drawing's order
  std::array<Check, 7> checks;  // in order; a null column ends them
  bool custom_heads_checked;  // a custom head dimension of 0 or less is refused at once
  void (*draw)(std::int32_t, const BoltParameters&);
};

using T = BoltSizeTable;
constexpr const char* BODY = "&Body Size:";
constexpr const char* PITCH = "P&itch:";
constexpr const char* THREAD = "Th&read Length:";
constexpr const char* KEY = "&Key Size:";
constexpr const char* HEAD_DIAMETER = "&Head Diameter:";
constexpr const char* HEAD_HEIGHT = "Hea&d Height:";

const KindRow KINDS[BOLT_KINDS] = {
    {"Hex Bolt Definition",
     0.25f,
     202,
     5,
     {{{BODY, &T::body_size},
       {"&Head Size:", &T::hex_head_size},
       {HEAD_HEIGHT, &T::hex_head_height},
       {PITCH, &T::pitch},
       {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::hex_head_size},
       {CUSTOM_HEAD_HEIGHT, &T::hex_head_height},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length}}},
     {&T::body_size, &T::hex_head_size, &T::hex_head_height, &T::pitch, &T::thread_length},
     {{{&T::hex_head_size, 2}, {&T::hex_head_height, 2}, {&T::pitch, 1}, {&T::thread_length, 1}, {&T::body_size, 1}}},
     true,
     draw_hex_bolt},
    {"Socket Cap Bolt Definition",
     0.25f,
     203,
     4,
     {{{BODY, &T::body_size}, {PITCH, &T::pitch}, {KEY, &T::socket_key_size}, {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length},
       {CUSTOM_KEY, &T::socket_key_size}}},
     {&T::body_size, &T::pitch, &T::socket_key_size, &T::thread_length},
     {{{&T::pitch, 1}, {&T::thread_length, 1}, {&T::body_size, 1}, {&T::socket_key_size, 1}}},
     false,
     draw_socket_head_bolt},
    // The title reads "Bolt" like the others.
    {"Socket Flat Head Bolt Definition",
     0.5f,
     204,
     5,
     {{{BODY, &T::body_size},
       {HEAD_DIAMETER, &T::flat_head_diameter},
       {PITCH, &T::pitch},
       {KEY, &T::key_size},
       {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::flat_head_diameter},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length},
       {CUSTOM_KEY, &T::key_size}}},
     {&T::body_size, &T::flat_head_diameter, &T::pitch, &T::key_size, &T::thread_length},
     {{{&T::body_size, 1}, {&T::flat_head_diameter, 2}, {&T::key_size, 1}, {&T::pitch, 1}, {&T::thread_length, 1}}},
     true,
     draw_socket_flat_head_bolt},
    {"Socket Button Head Bolt Definition",
     0.5f,
     205,
     6,
     {{{BODY, &T::body_size},
       {HEAD_DIAMETER, &T::button_head_diameter},
       {HEAD_HEIGHT, &T::button_head_height},
       {PITCH, &T::pitch},
       {"Th&read Length", &T::thread_length},
       {KEY, &T::key_size}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::button_head_diameter},
       {CUSTOM_HEAD_HEIGHT, &T::button_head_height},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length},
       {CUSTOM_KEY, &T::key_size}}},
     {&T::body_size, &T::button_head_diameter, &T::button_head_height, &T::pitch, &T::thread_length, &T::key_size},
     {{{&T::button_head_diameter, 2},
       {&T::button_head_height, 2},
       {&T::pitch, 1},
       {&T::thread_length, 1},
       {&T::body_size, 1},
       {&T::key_size, 1}}},
     true,
     draw_socket_button_head_bolt},
    {"Socket Shoulder Bolt Definition",
     0.5f,
     206,
     7,
     {{{BODY, &T::body_size},
       {HEAD_DIAMETER, &T::shoulder_head_diameter},
       {HEAD_HEIGHT, &T::shoulder_head_height},
       {THREAD, &T::shoulder_thread_length},
       {"Thread Dia&meter", &T::shoulder_thread_diameter},
       {PITCH, &T::pitch},
       {KEY, &T::key_size}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::shoulder_head_diameter},
       {CUSTOM_HEAD_HEIGHT, &T::shoulder_head_height},
       {CUSTOM_END_THREAD, &T::shoulder_thread_length},
       {CUSTOM_A, &T::shoulder_thread_diameter},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_KEY, &T::key_size}}},
     {&T::body_size, &T::shoulder_head_diameter, &T::shoulder_head_height, &T::shoulder_thread_length,
      &T::shoulder_thread_diameter, &T::key_size, &T::pitch},
     {{{&T::shoulder_head_diameter, 2},
       {&T::shoulder_head_height, 2},
       {&T::pitch, 1},
       {&T::body_size, 1},
       {&T::shoulder_thread_length, 1},
       {&T::shoulder_thread_diameter, 1},
       {&T::key_size, 1}}},
     true,
     draw_socket_shoulder_bolt},
    {"Flanged Bolt Definition",
     0.25f,
     202,
     5,
     {{{BODY, &T::body_size},
       {"&Head Size: ", &T::flanged_head_size},
       {HEAD_HEIGHT, &T::flanged_head_height},
       {PITCH, &T::pitch},
       {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::flanged_head_size},
       {CUSTOM_HEAD_HEIGHT, &T::flanged_head_height},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length}}},
     {&T::body_size, &T::flanged_head_size, &T::flanged_head_height, &T::pitch, &T::thread_length},
     {{{&T::flanged_head_size, 2},
       {&T::flanged_head_height, 2},
       {&T::pitch, 1},
       {&T::thread_length, 1},
       {&T::body_size, 1}}},
     false,
     draw_flanged_bolt},
    {"Ferry Cap Bolt Definition",
     0.5f,
     207,
     4,
     {{{BODY, &T::body_size},
       {"&Flange Thickness:", &T::flange_thickness},
       {PITCH, &T::pitch},
       {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_A, &T::flange_thickness},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length}}},
     {&T::body_size, &T::flange_thickness, &T::pitch, &T::thread_length},
     {{{&T::flange_thickness, 2}, {&T::body_size, 1}, {&T::pitch, 1}, {&T::thread_length, 1}}},
     true,
     draw_ferry_cap_bolt},
    {"Carriage Bolt Definition",
     0.5f,
     208,
     3,
     {{{BODY, &T::body_size}, {PITCH, &T::pitch}, {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size}, {CUSTOM_PITCH, &T::pitch}, {CUSTOM_THREAD, &T::thread_length}}},
     {&T::body_size, &T::pitch, &T::thread_length},
     {{{&T::body_size, 1}, {&T::pitch, 1}, {&T::thread_length, 1}}},
     false,
     draw_carriage_bolt},
    {"Square Head Bolt Definition",
     0.25f,
     202,
     5,
     {{{BODY, &T::body_size},
       {"&Head Size:", &T::square_head_size},
       {HEAD_HEIGHT, &T::square_head_height},
       {PITCH, &T::pitch},
       {THREAD, &T::thread_length}}},
     {{{CUSTOM_BODY, &T::body_size},
       {CUSTOM_HEAD_SIZE, &T::square_head_size},
       {CUSTOM_HEAD_HEIGHT, &T::square_head_height},
       {CUSTOM_PITCH, &T::pitch},
       {CUSTOM_THREAD, &T::thread_length}}},
     {&T::body_size, &T::square_head_size, &T::square_head_height, &T::pitch, &T::thread_length},
     {{{&T::square_head_size, 2},
       {&T::square_head_height, 2},
       {&T::body_size, 1},
       {&T::pitch, 1},
       {&T::thread_length, 1}}},
     true,
     draw_square_head_bolt},
};

float& cell(Column c, std::int32_t row) { return (bolt_size_table.*c)[static_cast<std::size_t>(row - 1)]; }
float value(Column c, std::int32_t row) { return size_at(bolt_size_table.*c, row); }

// ---- The steps -------------------------------------------------------------------

constexpr std::int32_t HELP_BOLT_MENU = 0x3210400;

Prompt36 menu_title("Create Bolt");

void set_state(std::int32_t s) { CMDSTA.drafting_kind = s; }
// The bolt menu: the next state, or 0 when it is left.
std::int32_t bolt_menu() {
  static OptionList<120> options(
      BOLT_KINDS,
      "Hex*Socket Head *Socket Flat Head*Socket Button Head*Socket Shoulder*Flanged*Ferry Cap*Carriage*Square*");
  del_clear_area(CLEAR_MESSAGE_LINE);
  set_state(STATE_BOLT_MENU + 1);
  DELCOM.place_step = PLACE_START;
  ask_library_menu(HELP_BOLT_MENU, 1, 0, menu_title, options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return 0;
  return STATE_BOLT_VALUES + bolt_kind_of_item(CMDSTA.reply);
}

// The part dialog: the row chosen, or 0 for Cancel.
std::int32_t ask_bolt_dialog(std::int32_t k) {
  const KindRow& kind = KINDS[k - 1];
  for (std::int32_t row = 1; row <= SIZE_ROWS; ++row)
    cell(&T::thread_length, row) = bolt_thread_length(k, value(&T::body_size, row));
  std::array<PartSizeField, 7> fields{};
  for (std::int32_t f = 0; f < kind.fields; ++f)
    fields[static_cast<std::size_t>(f)] = {kind.dialog[static_cast<std::size_t>(f)].label,
                                           &(bolt_size_table.*kind.dialog[static_cast<std::size_t>(f)].column)};
  const std::int32_t row = run_bolt_dialog(LIST_HEX_BOLT + 2 * (k - 1) + SYSMOD.library_metric,
                                           std::span(fields.data(), static_cast<std::size_t>(kind.fields)),
                                           bolt_words.parameters, kind.title);
  if (row == CUSTOM_ROW)
    for (std::int32_t f = 0; f < kind.fields; ++f)
      cell(kind.dialog[static_cast<std::size_t>(f)].column, CUSTOM_ROW) =
          bolt_words.parameters[static_cast<std::size_t>(f)];
  return row;
}

// The values step of kind k: the next state.
std::int32_t values_step(std::int32_t k) {
  const std::int32_t here = STATE_BOLT_VALUES + k;
  set_state(here);
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) (void)place_library_part();
  if (ICNTL.dialog_mode == 1) {
    const std::int32_t row = ask_bolt_dialog(k);
    if (row == 0) return STATE_BOLT_MENU;
    bolt_words.size_row = row;
    return STATE_BOLT_SIZE + k;
  }
  del_prompt(menu_title, MESSAGE_AREA);
  std::int32_t ints[1] = {SYSMOD.library_view};
  DELCOM.view = ints[0];
  DELCOM.size = remembered(SLOT_SIZE), DELCOM.length = remembered(SLOT_LENGTH), DELCOM.angle = remembered(SLOT_ANGLE);
  if (!key_in_part_values(201, ints)) return STATE_BOLT_MENU;
  SYSMOD.library_view = DELCOM.view = ints[0];
  if (DELCOM.view != 1 && DELCOM.view != 2) {
    show_library_message(3);
    return here;
  }
  if (DELCOM.size < 0.0f || DELCOM.length <= 0.0f) {
    show_library_message(1);
    return here;
  }
  return STATE_BOLT_SIZE + k;
}

// The first check of `checks` that the row fails: its message, or 0. With
// `heads_only` only the head dimensions (message 2) are looked at.
std::int32_t failed_check(const KindRow& kind, std::int32_t row, bool heads_only) {
  for (const Check& c : kind.checks) {
    if (!c.column) break;
    if (heads_only && c.message != 2) continue;
    if (!(value(c.column, row) > 0.0f)) return c.message;
  }
  return 0;
}

// The custom form of kind k on the remembered custom words: false when it
// was left without accepting. Accepted, the values go to the words and to
// row 1 as typed.
bool ask_custom_dimensions(const KindRow& kind) {
  for (std::int32_t f = 0; f < kind.fields; ++f)
    DELCOM.work[f] = custom_word(kind.custom[static_cast<std::size_t>(f)].word);
  key_in_numbered_form(kind.custom_form, FORM_MODE_EDIT, nullptr, DELCOM.work, nullptr, DELCOM.work);
  if (CMDSTA.key_status == 0) return false;
  for (std::int32_t f = 0; f < kind.fields; ++f) {
    const CustomField& c = kind.custom[static_cast<std::size_t>(f)];
    custom_word(c.word) = DELCOM.work[f];
    cell(c.column, CUSTOM_ROW) = DELCOM.work[f];
  }
  return true;
}

// The size step of kind k: the next state; the drawing does not return.
std::int32_t size_step(std::int32_t k) {
  const KindRow& kind = KINDS[k - 1];
  const std::int32_t values = STATE_BOLT_VALUES + k;
  set_state(STATE_BOLT_SIZE + k);
  if (ICNTL.dialog_mode != 1) {
    DELCOM.work[0] = remembered(SLOT_SIZE);
    const std::int32_t row = bolt_words.size_row = find_fastener_size_index();
    if (row == 0) return values;
    // The custom row keeps the thread length typed for it, so that a part
    // repeated from the continue options equals the first.
    if (row != CUSTOM_ROW) cell(&T::thread_length, row) = bolt_thread_length(k, value(&T::body_size, row));
    if (DELCOM.place_step == PLACE_START && DELCOM.size == 0.0f) {
      if (!ask_custom_dimensions(kind)) return values;
      DELCOM.size = remembered(SLOT_SIZE);
      if (kind.custom_heads_checked && failed_check(kind, CUSTOM_ROW, true) != 0) {
        show_library_message(1);
        return values;
      }
    }
    if (const std::int32_t message = failed_check(kind, row, false); message != 0) {
      show_library_message(message);
      return values;
    }
  }
  const std::int32_t row = bolt_words.size_row;
  // A button head whose dome has no arcs (custom sizes only) is refused.
  if (k == BOLT_SOCKET_BUTTON_HEAD && !button_head_dome(value(&T::body_size, row), value(&T::button_head_diameter, row),
                                                        value(&T::button_head_height, row), value(&T::pitch, row))
                                           .defined) {
    show_library_message(1);
    return values;
  }
  bolt_words.placement_result = place_library_part();
  switch (bolt_words.placement_result) {
    case PLACE_NEW_VALUES: return values;
    case PLACE_DRAW: break;
    default: return STATE_BOLT_MENU;
  }
  for (std::size_t f = 0; f < bolt_words.parameters.size(); ++f) {
    const Column c = kind.parameters[f];
    bolt_words.parameters[f] = c ? value(c, row) : 0.0f;
  }
  kind.draw(DELCOM.view, bolt_words.parameters);
  return STATE_BOLT_MENU;  // not reached: the drawing ends through the display pass
}

}  // namespace

std::int32_t bolt_kind_of_item(std::int32_t item) { return item >= 2 && item <= BOLT_KINDS ? item : BOLT_HEX; }

float bolt_thread_length(std::int32_t kind, float D) {
  const float allowance = kind >= 1 && kind <= BOLT_KINDS ? KINDS[kind - 1].allowance : 0.25f;
  return 2.0f * D + allowance;
}

// ---- The entry -------------------------------------------------------------------

void define_bolt() {
  std::int32_t state = CMDSTA.drafting_kind;
  const bool own = (state >= STATE_BOLT_MENU && state <= STATE_BOLT_SIZE + BOLT_KINDS) ||
                   (state > STATE_BOLT_VALUES && state <= STATE_BOLT_VALUES + BOLT_KINDS);
  if (!own) state = STATE_BOLT_MENU;
  for (;;) {
    if (state <= STATE_BOLT_MENU + 1) {
      state = bolt_menu();
      if (state == 0) return;
    } else if (state > STATE_BOLT_VALUES) {
      state = values_step(state - STATE_BOLT_VALUES);
    } else {
      state = size_step(state - STATE_BOLT_SIZE);
    }
  }
}
