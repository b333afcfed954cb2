// The APT vocabulary tables and their lookups.
#include "nc/clfile/apt_vocabulary.h"

#include <algorithm>

namespace {

constexpr AptMajorEntry MAJOR_WORDS[] = {
    {"AIR", 2000, 1011},    {"ARCSLP", 2000, 1029}, {"ASLOPE", 2000, 1053}, {"ASSMBL", 2000, 1118},
    {"AUXFUN", 2000, 1022}, {"BREAK", 2000, 1083},  {"CAMERA", 2000, 1047}, {"CHECK", 2000, 1023},
    {"CLAMP", 2000, 1060},  {"CLEARP", 2000, 1004}, {"CLRSRF", 2000, 1057}, {"COMBIN", 2000, 1071},
    {"COOLNT", 2000, 1030}, {"COUPLE", 2000, 1049}, {"CUTCOM", 2000, 1007}, {"CYCLE", 2000, 1054},
    {"DEBUGG", 2000, 1032}, {"DELAY", 2000, 1010},  {"DELETE", 2000, 1012}, {"DENSE", 2000, 1104},
    {"DRAFT", 2000, 1059},  {"DRESS", 2000, 8},     {"DWELL", 2000, 1058},  {"END", 2000, 1},
    {"FACEML", 2000, 22},   {"FEDRAT", 2000, 1009}, {"FINI", 14000, 0},     {"FROM", 5000, 3},
    {"GOHOME", 2000, 14},   {"GOUGCK", 9000, 8},    {"HEAD", 2000, 1002},   {"HELIX", 2000, 1092},
    {"INDEX", 2000, 1039},  {"INSERT", 2000, 1046}, {"LEADER", 2000, 1013}, {"LETTER", 2000, 1043},
    {"LINTOL", 2000, 1067}, {"LOAD", 2000, 1075},   {"LOADTL", 2000, 1055}, {"MACHIN", 2000, 1015},
    {"MASS", 2000, 1110},   {"MAXDPM", 2000, 1062}, {"MCHFIN", 2000, 1018}, {"MCHTOL", 2000, 1016},
    {"MODE", 2000, 1003},   {"MULTAX", 9000, 2},    {"OFFSET", 7000, 2},    {"OPSHUN", 2000, 1051},
    {"OPSKIP", 2000, 1012}, {"OPSTOP", 2000, 3},    {"ORIGIN", 2000, 1027}, {"OVPLOT", 2000, 1042},
    {"PARTNO", 2000, 1045}, {"PARTOL", 2000, 1087}, {"PENDWN", 2000, 12},   {"PENUP", 2000, 11},
    {"PICKUP", 2000, 9},    {"PITCH", 2000, 1050},  {"PLOT", 2000, 1041},   {"PLUNGE", 2000, 1001},
    {"POCKET", 11000, 1},   {"POSITN", 2000, 1072}, {"POSMAP", 2000, 1068}, {"PPRINT", 2000, 1044},
    {"PREFUN", 2000, 1048}, {"PRFSEQ", 2000, 1069}, {"RAPID", 2000, 5},     {"REPEAT", 2000, 1083},
    {"RETRCT", 2000, 7},    {"REWIND", 2000, 1006}, {"ROTABL", 2000, 1026}, {"ROTATE", 2000, 1091},
    {"ROTHED", 2000, 1035}, {"SAFETY", 2000, 1028}, {"SECTN", 2000, 1119},  {"SELCTL", 2000, 1056},
    {"SELECT", 2000, 1097}, {"SEQNO", 2000, 1019},  {"SETUP", 2000, 1102},  {"SLOWDN", 2000, 1063},
    {"SPINDL", 2000, 1031}, {"STATN", 2000, 1120},  {"STOP", 2000, 2},      {"THREAD", 2000, 1036},
    {"TMARK", 2000, 1005},  {"TOOLNO", 2000, 1025}, {"TOTAL", 2000, 1101},  {"TRANS", 2000, 1037},
    {"TURRET", 2000, 1033}, {"UNLOAD", 2000, 10},   {"WELD", 2000, 1076},   {"ZERO", 2000, 13},
    {"GOTO", 5000, 5},      {"UNITS", 2000, 1087},  {"PRINT", 3000, 1},     {"MATRL", 2000, 1200},
    {"GODLTA", 5000, 4},    {"CUTTER", 6000, 6},    {"CIRCLE", 3000, 4},    {"TLAXIS", 9000, 1},
    {"RESET", 2000, 15},
};
constexpr AptMinorEntry MINOR_WORDS[] = {
    {"ATANGL", 1},   {"CENTER", 2},   {"CROSS", 3},    {"FUNOFY", 4},   {"INTOF", 5},    {"INVERS", 6},
    {"LARGE", 7},    {"LEFT", 8},     {"LENGTH", 9},   {"MINUS", 10},   {"NEGX", 11},    {"NEGY", 12},
    {"NEGZ", 13},    {"NOX", 14},     {"NOY", 15},     {"NOZ", 16},     {"PARLEL", 17},  {"PERPTO", 18},
    {"PLUS", 19},    {"POSX", 20},    {"POSY", 21},    {"POSZ", 22},    {"RADIUS", 23},  {"RIGHT", 24},
    {"SCALE", 25},   {"SMALL", 26},   {"TANTTO", 27},  {"DSTAN", 27},   {"TIMES", 28},   {"TRANSL", 29},
    {"UNIT", 30},    {"XLARGE", 31},  {"XSMALL", 32},  {"XYPLAN", 33},  {"XYROT", 34},   {"YLARGE", 35},
    {"YSMALL", 36},  {"YZPLAN", 37},  {"YZROT", 38},   {"ZLARGE", 39},  {"ZSMALL", 40},  {"ZXPLAN", 41},
    {"ZXROT", 42},   {"3PT2SL", 43},  {"4PT1SL", 44},  {"5PT", 45},     {"INTERC", 46},  {"SLOPE", 47},
    {"IN", 48},      {"OUT", 49},     {"OPEN", 50},    {"ALL", 51},     {"LAST", 52},    {"NOMORE", 53},
    {"SAME", 54},    {"MODIFY", 55},  {"MIRROR", 56},  {"START", 57},   {"ENDARC", 58},  {"CCLW", 59},
    {"CLW", 60},     {"MEDIUM", 61},  {"HIGH", 62},    {"LOW", 63},     {"CONSR", 64},   {"DECR", 65},
    {"INCR", 66},    {"PERSP", 67},   {"ROTREF", 68},  {"TO", 69},      {"PAST", 70},    {"ON", 71},
    {"OFF", 72},     {"IPM", 73},     {"IPR", 74},     {"CIRCUL", 75},  {"LINEAR", 76},  {"PARAB", 77},
    {"RPM", 78},     {"MAXRPM", 79},  {"TURN", 80},    {"FACE", 81},    {"BORE", 82},    {"BOTH", 83},
    {"XAXIS", 84},   {"YAXIS", 85},   {"ZAXIS", 86},   {"NORMDS", 87},  {"ARC", 87},     {"AUTO", 88},
    {"FLOOD", 89},   {"MIST", 90},    {"TAPKUL", 91},  {"STEP", 92},    {"RAIL", 93},    {"MAIN", 93},
    {"SIDE", 94},    {"LINCIR", 95},  {"MAXIPM", 96},  {"REV", 97},     {"TYPE", 98},    {"NIXIE", 99},
    {"LIGHT", 100},  {"FOURPT", 101}, {"TWOPT", 102},  {"PTSLOP", 103}, {"PTNORM", 104}, {"SPLINE", 105},
    {"RTHETA", 106}, {"THETAR", 107}, {"XYZ", 108},    {"TANON", 109},  {"TRFORM", 110}, {"NORMAL", 111},
    {"UP", 112},     {"DOWN", 113},   {"LOCK", 114},   {"SFM", 115},    {"XCOORD", 116}, {"YCOORD", 117},
    {"ZCOORD", 118}, {"MULTRD", 119}, {"XYVIEW", 120}, {"YZVIEW", 121}, {"ZXVIEW", 122}, {"SOLID", 123},
    {"DASH", 124},   {"DOTTED", 125}, {"CIRLIN", 126}, {"DITTO", 127},  {"PEN", 128},    {"SCRIBE", 129},
    {"BLACK", 130},  {"RED", 131},    {"GREEN", 132},  {"BLUE", 133},   {"INTENS", 134}, {"LITE", 135},
    {"MED", 136},    {"DARK", 137},   {"CHUCK", 138},  {"COLLET", 139}, {"AAXIS", 140},  {"BAXIS", 141},
    {"CAXIS", 142},  {"TPI", 143},    {"OPTION", 144}, {"RANGE", 145},  {"PSTAN", 146},  {"FULL", 147},
    {"FRONT", 148},  {"REAR", 149},   {"SADDLE", 150}, {"MILL", 151},   {"THRU", 152},   {"DEEP", 153},
    {"TRAV", 154},   {"SETOOL", 155}, {"SETANG", 156}, {"HOLDER", 157}, {"MANUAL", 158}, {"ADJUST", 159},
    {"CUTANG", 160}, {"NOW", 161},    {"NEXT", 162},   {"DRILL", 163},  {"BINARY", 164}, {"BCD", 165},
    {"PART", 166},   {"REAM", 167},   {"TAP", 168},    {"CAM", 169},    {"ZIGZAG", 170}, {"RETAIN", 171},
    {"OMIT", 172},   {"AVOID", 173},  {"RANDOM", 174}, {"AT", 175},     {"ANTSPI", 176}, {"GRID", 176},
    {"GAPLES", 180}, {"T", 182},      {"BAR", 207},    {"DPM", 278},    {"DPR", 279},    {"HED", 238},
    {"TUL", 240},    {"DWEL", 197},   {"FINE", 190},   {"OPER", 231},   {"PTOP", 284},   {"TOOL", 17},
    {"ACCUR", 183},  {"BORE6", 210},  {"CBORE", 213},  {"CSINK", 119},  {"DAXIS", 198},  {"EAXIS", 199},
    {"INNER", 235},  {"OPTAB", 170},  {"OUTER", 236},  {"SETUP", 283},  {"TABLE", 177},  {"TLPOT", 186},
    {"UAXIS", 85},   {"APPROX", 184}, {"BORE10", 214}, {"COARSE", 195}, {"CONTUR", 249}, {"INSPCT", 276},
    {"LATTUD", 281}, {"LNGTUD", 280}, {"NEUTRL", 185}, {"NOBACK", 194}, {"OFSETL", 275}, {"ORIENT", 246},
    {"RADIAL", 277}, {"RUNTOL", 193}, {"SPIRAL", 282}, {"WALTHK", 250}, {"MM", 301},     {"INCHES", 302},
    {"HE", 700},     {"INERT", 701},  {"METAL", 702},  {"PLASTC", 703}, {"FOAM", 704},   {"MICRTA", 705},
    {"MSTEEL", 706}, {"ALUM", 707},   {"ISOMET", 287},
};

// The word without the blanks that pad it.
std::string_view unpadded(std::string_view word) {
  const std::size_t end = word.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : word.substr(0, end + 1);
}

// A word of the tables matches only one of at most six characters, padded
// with blanks: "GOTO  " is GOTO, "GOTOX" and "goto" are not.
bool same_word(std::string_view table_word, std::string_view word) {
  if (word.size() > APT_WORD_CHARS && unpadded(word).size() > APT_WORD_CHARS) return false;
  return unpadded(word) == table_word;
}

void put_word(std::string_view text, std::span<char, APT_WORD_CHARS> word) {
  std::fill(word.begin(), word.end(), ' ');
  std::copy_n(text.begin(), std::min(text.size(), APT_WORD_CHARS), word.begin());
}

}  // namespace

std::span<const AptMajorEntry> apt_major_table() { return MAJOR_WORDS; }
std::span<const AptMinorEntry> apt_minor_table() { return MINOR_WORDS; }

std::optional<std::string_view> major_word_of(std::int32_t type, std::int32_t code) {
  for (const AptMajorEntry& e : MAJOR_WORDS)
    if (e.type == type && e.code == code) return e.word;
  return std::nullopt;
}

std::optional<AptMajorEntry> find_major_word(std::string_view word) {
  for (const AptMajorEntry& e : MAJOR_WORDS)
    if (same_word(e.word, word)) return e;
  return std::nullopt;
}

std::optional<std::string_view> minor_word_of(std::int32_t code) {
  for (const AptMinorEntry& e : MINOR_WORDS)
    if (e.code == code) return e.word;
  return std::nullopt;
}

std::optional<std::int32_t> find_minor_word(std::string_view word) {
  for (const AptMinorEntry& e : MINOR_WORDS)
    if (same_word(e.word, word)) return e.code;
  return std::nullopt;
}

void apt_major_word(std::int32_t direction, std::int32_t& type, std::int32_t& code,
                    std::span<char, APT_WORD_CHARS> word) {
  if (direction == 1) {
    const std::optional<std::string_view> found = major_word_of(type, code);
    if (found) {
      put_word(*found, word);
    } else {
      type = -1;
    }
    return;
  }
  const std::optional<AptMajorEntry> found = find_major_word(std::string_view(word.data(), word.size()));
  if (!found) {
    type = -1;
    return;
  }
  type = found->type;
  code = found->code;
}

void apt_minor_word(std::int32_t direction, std::int32_t& code, std::span<char, APT_WORD_CHARS> word) {
  if (direction == 1) {
    const std::optional<std::string_view> found = minor_word_of(code);
    if (found) {
      put_word(*found, word);
    } else {
      code = -1;
    }
    return;
  }
  code = find_minor_word(std::string_view(word.data(), word.size())).value_or(-1);
}
