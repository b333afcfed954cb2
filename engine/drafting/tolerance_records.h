// The records of the geometric tolerancing entity (type 43): a feature
// control frame (subtype 2) or a datum reference (subtype 1) laid out from
// the user's answers, the slide of a symbol onto its extension line, and the
// arrow ends of a reference dimension. Nothing here touches shared words.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t GDT_DATUM_REFERENCE = 1;
inline constexpr std::int32_t GDT_FEATURE_CONTROL_FRAME = 2;
// The diameter sign of the drafting fonts, the first character of a
// tolerance that has one.
inline constexpr char DIAMETER_SIGN = static_cast<char>(129);
// The fields of the texts: tolerance (sign included) and each datum.
inline constexpr std::int32_t TOLERANCE_FIELD = 12;
inline constexpr std::int32_t DATUM_FIELD = 8;
inline constexpr std::int32_t FRAME_INT_WORDS = 16;
inline constexpr std::int32_t FRAME_REAL_WORDS = 22;
inline constexpr std::int32_t DATUM_REAL_WORDS = 19;
// Bit 21 of the frame or datum word: the symbol slid sideways onto its
// extension line.
inline constexpr std::int32_t SLID_SIDEWAYS = 1 << 21;

// What a feature control frame says; the command keeps it for the next
// frame. Conditions are 0 none, 1 MMC, 2 RFS, 3 LMC.
struct FrameSettings {
  std::int32_t characteristic = 1;  // 1-13 in the menu's order
  bool diameter = false;
  std::string tolerance;
  std::int32_t condition = 0;
  std::array<std::string, 3> datums;  // primary, secondary, tertiary; an empty one ends the list
  std::array<std::int32_t, 3> datum_conditions{};
};

// The modal values a new symbol records.
struct SymbolModals {
  float h = 0.125f;  // character size
  float depth = 0;
  float ratios[3] = {1, 1, 1};  // character delta, aspect ratio, downspace ratio
  float gap = 0;  // text-to-dimension gap
  float arrow_size = 0;
  float elbow = 0;  // 0.15 x units / size scale
  std::int32_t font = 0;
  std::int32_t arrow_style = 0;
};

// The width a text takes at the symbol's origin and size.
using TextWidth = std::function<float(std::string_view)>;

struct SymbolRecord {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

// The frame word without leader and connection: font bits 0-7 and 9, arrow
// style in bits 10-14, characteristic in bits 22-25, font bit 8 in bit 26.
std::int32_t frame_word(std::int32_t font, std::int32_t arrow_style, std::int32_t characteristic);
// The datum word: font bits 0-7 and 9, arrow style in bits 10-13, font bit 8
// in bit 23.
std::int32_t datum_word(std::int32_t font, std::int32_t arrow_style);
// The leader kind (1-5, 0 stacked) in bits 15-17.
std::int32_t with_leader(std::int32_t word, std::int32_t leader);

// The tolerance text: the diameter sign when asked for, then the keyed
// tolerance, held to the field.
std::string tolerance_text(const FrameSettings& s);
// The frame of `s` at `origin` (x, y); the target and arrow words are 0.
SymbolRecord feature_control_frame_record(const FrameSettings& s, const SymbolModals& m, const float origin[2],
                                          const TextWidth& width);

// The datum text: "-", the letters, "-".
std::string datum_text(std::string_view letters);
// Integer words of a datum reference of an n-character text.
std::int32_t datum_int_words(std::int32_t n);
// The datum reference of `letters` (1-8) at `origin`.
SymbolRecord datum_reference_record(std::string_view letters, const SymbolModals& m, const float origin[2],
                                    const TextWidth& width);

// Where a symbol of width w goes so that its connection point (1-6) meets
// the target t: a shift up or down when the connection is nearer the
// target's height than its x (the connection in bits 18-20, bit 21 clear),
// else sideways (bit 21 set as well).
struct Slide {
  float x = 0, y = 0;
  std::int32_t word = 0;
};
Slide slide_to_target(std::int32_t word, std::int32_t connection, float x, float y, float w, float h,
                      const float target[2]);

// The two arrow ends of a linear dimension of kind `kind` (1 horizontal, 2
// vertical, others as stored) from its real words, and which of them lies
// nearer `p` (0 the first; a tie keeps the first).
struct ArrowEnds {
  float ends[2][2] = {};
};
ArrowEnds dimension_arrow_ends(std::int32_t kind, const std::vector<float>& r);
std::int32_t nearer_end(const ArrowEnds& e, const float p[2]);

// The answers a tolerancing dialog packs into its result code, decoded.
struct DialogChoices {
  std::int32_t origin = 0;  // 1-5; 0 when the code holds none
  std::int32_t leader = 0;  // 1-5
  std::int32_t connection = 0;  // 1-6; 0 none chosen
  bool arc_centre = false;
};
// The frame dialog's code with its texts in `words` (integer parameters
// from word 1: the tolerance in words 3-5, each datum as a length word and
// two words of letters at words 6, 9 and 12). Lengths are held to their
// fields; the tolerance gets the diameter sign ahead of it when asked for.
DialogChoices decode_frame_dialog(std::int32_t code, const std::int32_t* words, FrameSettings& out);
// The datum dialog's code, its letters from word 5.
DialogChoices decode_datum_dialog(std::int32_t code, const std::int32_t* words, std::string& letters);

// The arrow point of a leader from `a` towards `b` on a curve whose point at
// parameter t (work-view x, y) `point_at` gives over [t0, t1]: of the three
// chords through the points at the thirds, the one crossed within its
// extent nearest to `a`; bisected until the interval is at most
// `tolerance`. No chord crossed: the point at the middle parameter.
struct CurveAim {
  std::array<float, 2> p{0, 0};
  float t = 0;
};
using CurvePoint = std::function<std::array<float, 2>(float)>;
CurveAim aim_at_curve(const CurvePoint& point_at, float t0, float t1, const float a[2], const float b[2],
                      float tolerance);
