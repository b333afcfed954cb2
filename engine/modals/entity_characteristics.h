// Entity characteristics (link 139): line font, level, pen, colour, weight,
// area fill and the rules that tie pens, colours and weights together, with
// the decimal weights and dash lengths the output devices use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/prompt/prompt_record.h"

// ---- Rules (touch no shared words) --------------------------------------------------

// The pen (0-15), colour and weight code of new entities.
struct PenColourWeight {
  std::int32_t pen;
  std::int32_t colour;
  std::int32_t weight;
};
// Choosing pen `pen` (0-15) under cross-referencing mode `mode`: modes 1
// and 2 set the weight to the pen index (at most 7), mode 3 the colour to
// the pen's colour, mode 4 both.
PenColourWeight cross_reference_pen(std::int32_t mode, std::int32_t pen, PenColourWeight now,
                                    std::span<const std::int32_t, 16> pen_colours);
// Choosing colour `colour`: under mode 4 the first pen carrying it (pens
// 1-16 in order) becomes the pen and its index (at most 7) the weight; no
// pen carries it: only the colour changes.
PenColourWeight cross_reference_colour(std::int32_t mode, std::int32_t colour, PenColourWeight now,
                                       std::span<const std::int32_t, 16> pen_colours);
// Choosing raster weight `weight` (0-7): modes 2 and 4 set the pen to the
// weight, mode 4 also the colour to that pen's colour.
PenColourWeight cross_reference_weight(std::int32_t mode, std::int32_t weight, PenColourWeight now,
                                       std::span<const std::int32_t, 16> pen_colours);

// The weight code of decimal weight k (from 1) with corner style c (0
// square, 1 round): 2k + 6 + c.
std::int32_t decimal_weight_code(std::int32_t k, std::int32_t corner_style);
// `code` made even (square, an odd code goes down by 1) or odd (round, an
// even code goes up by 1); raster codes included.
std::int32_t weight_code_with_corners(std::int32_t code, std::int32_t corner_style);
// The most decimal weights: the table's size, and no code above 255.
std::int32_t most_decimal_weights(std::int32_t table_size);

// The dash lengths in the order the form shows them.
enum DashLength : std::size_t { SHORT_DASH, MEDIUM_DASH, LONG_DASH, SHORT_SPACE, MEDIUM_SPACE, DOT };
using DashLengths = std::array<float, 6>;
// Brings the six lengths into order, each rule in turn: the dot at most the
// short dash; the medium dash between short and long dash (else the long
// dash, or the short dash when the short dash is not below the long); the
// short space at most the short dash; the medium space at most the medium
// dash and at least the short space. True when a value changed.
bool order_dash_lengths(DashLengths& d);

// Colour 0's name in the colour menus: the sixteenth ("Black") while the
// background is light and the white name is not kept.
bool colour_zero_named_black(bool light_background, std::int32_t keep_white_name);

// The colour list of the colour menus: the first 15 names, colour 0 as
// "Black" on a light background unless the white name is kept.
OptionList<420>& colour_list();

// The Screen Weight menu. Each place that asks it keeps its own, since a
// menu file replaces the texts of the list it is loaded into.
enum ScreenWeightItem : std::int32_t {
  WEIGHT_NEW_DECIMAL = 9,  // key in new decimal weights
  WEIGHT_OLD_DECIMAL = 10,  // modify old decimal weights
  WEIGHT_CORNERS = 11,  // round or square corners
  WEIGHT_USER = 12,  // select user specified weights
};
struct ScreenWeightMenu {
  Prompt36 title{"Screen Weight"};
  OptionList<400> options{12,
                          "One Raster Unit*Two Raster Units*Three Raster Units*Four Raster Units*Five Raster Units*"
                          "Six Raster Units*Seven Raster Units*Eight Raster Units*Key In New Decimal Weights*"
                          "Modify Old Decimal Weights*Round Or Square Corners*Select User Specified Wts*"};
  // Asked at menu place (a, b, c): the item chosen, 1 to 8 a raster weight
  // of that many units or a ScreenWeightItem; 0 for none. Writes what ig02
  // writes.
  std::int32_t ask(std::int32_t a, std::int32_t b, std::int32_t c);
};

// ---- Decimal weights (the table SYSMOD.decimal_weights, ATTMOD.weight_count in use) ----

// The decimal weights defined, held to the table's size.
std::int32_t defined_decimal_weights();
// The position (from 1) of the decimal weight equal to `w` inches; 0 for none.
std::int32_t find_decimal_weight(float w);
// find_decimal_weight; none shows "Old Decimal Weight Not Found" (a key goes on).
std::int32_t find_old_decimal_weight(float w);
// The default of a width form: `word` (inches) times the units factor;
// `word` becomes 0.001 first when no width is defined or it is not above 0.
float decimal_weight_default(float& word);
// Width form `form` preset with `shown`: true with the width in inches,
// false for back or done (CMDSTA.key_status tells which). A width not above
// 0 is entry error 24 (no return).
bool ask_decimal_weight(std::int32_t form, float shown, float& inches);
// The position of width `w`, appended when new; 0 when the table (or the
// 8-bit weight codes) can take no more, after "No More Decimal Weights/"
// "Can Be Defined".
std::int32_t find_or_add_decimal_weight(float w);
// The weight code of a line width met in an imported file: 2i + 6 for the
// first decimal weight i within 0.001 of `width`; a new width is appended
// as the next decimal weight. NO_WEIGHT_ROOM, with nothing appended and
// nothing shown, when the table (or the 8-bit weight codes) can take no
// more.
inline constexpr std::int32_t NO_WEIGHT_ROOM = -1;
std::int32_t weight_for_thickness(float width);
// Decimal weight k (from 1) becomes `w`; false, after "New Decimal Weight/"
// "Already exists", when `w` is in the table. Marks the drawing modified.
bool replace_decimal_weight(std::int32_t k, float w);
// "No Decimal Weights Have Been/" "Specified As Yet" (a key goes on).
void show_no_decimal_weights();
// The steps a command goes on at from the new width's question of a decimal
// weight's replacement.
struct WeightReplacementSteps {
  std::int32_t menu;  // done, or `k` names no decimal weight
  std::int32_t old_width;  // back: the old width's question
  std::int32_t new_width;  // the new width is in the table already: asked again
  std::int32_t replaced;  // replaced: the views are repainted to go on here
};
// The new width of decimal weight `k` (from 1), asked on width form 65
// preset with its present width, put in its place; the step that follows.
// Reads CMDSTA.units_scale; writes SYSMOD.decimal_weights and CMDSTA.step.
std::int32_t ask_replacement_decimal_weight(std::int32_t k, const WeightReplacementSteps& steps);
// The list page of ten decimal weights from `first_shown` ("Specified
// Values f To l"): the chosen position; DECIMAL_PAGE_TURNED when back or
// done turned the page (`first_shown` moved) or the answer named no weight;
// 0 when back on the first page or done on the last left the list.
inline constexpr std::int32_t DECIMAL_PAGE_TURNED = -1;
std::int32_t ask_decimal_weight_page(std::int32_t& first_shown);

// run_levels_pens_colors: the worker of link 139 (declared with the other
// modal commands).
