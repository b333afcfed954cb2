// The two fixed prologs of PostScript output: the EPS prolog with its
// structuring comments and procedure set, and the short plain-page prolog.
#include <array>
#include <string_view>

#include "engine/store/block_strids.h"
#include "output/postscript/postscript_output.h"

namespace {

// Lines 9 and 10 of an EPS file: the end of the document writes the measured
// boxes over them in place, so they keep exactly this length.
constexpr std::string_view BOUNDING_BOX_PLACEHOLDER = "%%BoundingBox:                              ";
constexpr std::string_view TEMPLATE_BOX_PLACEHOLDER = "%%TemplateBox:                              ";
// write_boxes pads or cuts each measured line to PS_BOX_LINE_CHARS and writes both lines over the
// old bytes. A placeholder of another length would leave stray characters behind or overwrite the
// start of the next comment line, so a mismatch stops the build.
static_assert(BOUNDING_BOX_PLACEHOLDER.size() == PS_BOX_LINE_CHARS);
static_assert(TEMPLATE_BOX_PLACEHOLDER.size() == PS_BOX_LINE_CHARS);

// The text procedures both prologs share.
constexpr std::string_view JUSTIFIED_TEXT[] = {
    "/left {",
    " gsave [] 0 d 2 j currentlinewidth mul w",
    " concat neg 0 exch m",
    " 0 exch ashow grestore",
    "} bind def",
    "/center {",
    " gsave [] 0 d 2 j currentlinewidth mul w",
    " concat neg 0 exch m",
    " dup stringwidth pop 2 index",
    " 1 add mul 2 index sub 2 div neg 0 rmoveto",
    " 0 exch ashow grestore",
    "} bind def",
    "/right {",
    " gsave [] 0 d 2 j currentlinewidth mul w",
    " concat neg 0 exch m",
    " dup stringwidth pop 2 index",
    " 1 add mul 2 index sub neg 0 rmoveto",
    " 0 exch ashow grestore",
    "} bind def",
};

// bind replaces only names that stand for operators, so sorf is looked up each time sf runs.
// Neither prolog defines it: the page text has to set it before calling sf, 1 to stroke the path
// and another number to fill it by the even-odd rule.
constexpr std::string_view SHAPED_PAINT[] = {
    "/sf {", " sorf 1 eq", " {stroke}", " {eofill}", " ifelse", "} bind def",
};

// Each takes a string, a drop, x and y from the stack, moves to the point and then down by the
// drop. For a string 30 units wide, bcenter steps back 15 and bright 30 before show; gsave and
// grestore keep the page's own current point.
constexpr std::string_view PLACED_TEXT[] = {
    "/bleft {",
    " gsave m neg 0 exch rmoveto",
    " show grestore",
    "} bind def",
    "/bcenter {",
    " gsave m neg 0 exch rmoveto",
    " dup stringwidth pop 2 div",
    " neg 0 rmoveto show grestore",
    "} bind def",
    "/bright {",
    " gsave m neg 0 exch rmoveto",
    " dup stringwidth pop",
    " neg 0 rmoveto show grestore",
    "} bind def",
};

// start_document writes five lines before this array, and the three entries ahead of the boxes
// bring that to the eight which write_boxes skips by counting line feeds. An entry added or
// removed above the boxes must be matched in EPS_HEADER_LINES. The dict line leaves its dictionary
// open, so the definitions of the following arrays land in it; a Level 1 interpreter refuses more
// than its 100 entries.
constexpr std::string_view EPS_HEAD[] = {
    "%%DocumentProcSets:ZOVOZI_3.2 0 0",
    "%%DocumentSuppliedProcSets:ZOVOZI_3.2 0 0",
    "%%DocumentFonts:Courier",
    BOUNDING_BOX_PLACEHOLDER,
    TEMPLATE_BOX_PLACEHOLDER,
    "%%EndComments",
    "%%BeginProcSet:ZOVOZI_3.2 0 0",
    "/ZOVOZI_3.2 dup 100 dict def load begin",
    "/Version 0 def",
    "/Revision 0 def",
};

// The procedure set. p and P are the fill and stroke paints that g, G, k, K
// and RGB set; painting runs them just before it fills or strokes.
constexpr std::string_view EPS_PROCEDURES[] = {
    "% definition operators",
    "/bdef {bind def} bind def",
    "/ldef {load def} bind def",
    "/xdef {exch def} bind def",
    "% graphic state operators",
    "/p {0 setgray} def",
    "/P {0 setgray} def",
    "/_K {3 index add neg dup 0 lt {pop 0} if 3 1 roll} bdef",
    "/_k {systemdict /setcmykcolor known {setcmykcolor}",
    " {1 sub 4 1 roll _K _K _K setrgbcolor pop} ifelse} bdef",
    "/g {/_gf xdef /p {_gf setgray} def} bdef",
    "/G {/_gs xdef /P {_gs setgray} def} bdef",
    "/k {4 array astore /_kf xdef /p {_kf aload pop _k} def} bdef",
    "/K {4 array astore /_ks xdef /P {_ks aload pop _k} def} bdef",
    "/d /setdash ldef",
    "/_i currentflat def",
    "/i {dup 0 eq {pop _i} if setflat} bdef",
    "/j /setlinejoin ldef",
    "/J /setlinecap ldef",
    "/M /setmiterlimit ldef",
    "/w /setlinewidth ldef",
    "% path construction operators",
    "/_R {.25 sub round .25 add} bdef",
    "/_r {transform _R exch _R exch itransform} bdef",
    "/c {_r 6 2 roll _r 6 2 roll _r 6 2 roll curveto} bdef",
    "/C /c ldef",
    "/v {currentpoint 6 2 roll c} bdef",
    "/V /v ldef",
    "/y {2 copy c} bdef",
    "/Y /y ldef",
    "/l {_r lineto} bdef",
    "/L /l ldef",
    "/m {_r moveto} bdef",
    "% error operators",
    "/_e [] def",
    "/_f () def",
    "/_E {_e length 0 ne {gsave 0 setgray 0 i 0 J 0 j 1 w 10 M [] 0 d",
    " /Courier findfont 20 scalefont setfont",
    " [0.966 0.259 -0.259 0.966 _e 0 get _e 2 get add 2 div",
    " _e 1 get _e 3 get add 2 div] concat 0 0 moveto _f show grestore} if} bdef",
    "/_fill {{fill} stopped {pathbbox 4 array astore /_e xdef",
    " /_f (ERROR: can't fill, increase flatness) def newpath _E} if} bdef",
    "/_stroke {{stroke} stopped {pathbbox 4 array astore /_e xdef",
    " /_f (ERROR: can't stroke, increase flatness) def newpath _E} if} bdef",
    "% path painting operators",
    "/n /newpath ldef",
    "/N /newpath ldef",
    "/F {p _fill} bdef",
    "/f {closepath F} bdef",
    "/S {P _stroke} bdef",
    "/s {closepath S} bdef",
    "/B {gsave F grestore S} bdef",
    "/b {closepath B} bdef",
    "% text block construction and painting operators",
    "/_s /ashow ldef",
    "/_S {{( ) dup 0 4 -1 roll put gsave dup false charpath P stroke grestore",
    " stringwidth rmoveto} forall} bdef",
    "/_tl 0 def /_tc 0 def",
    "/_A {/_ta xdef} bdef",
    "/_L {/_tl xdef} bdef",
    "/_w {/_tw xdef} bdef",
    "/_z {/_tz xdef} bdef",
    "/z {exch findfont exch scalefont setfont} bdef",
    "/_g {/_tg xdef} bdef",
    "/_G {/_tk xdef} bdef",
    "/_D {/_td xdef} bdef",
    "/T {gsave concat 0 0 moveto} bdef",
    "/e {grestore} bdef",
    "/r {currentpoint exch pop 0 exch _tl sub moveto} bdef",
    "/a {_tc 0 3 -1 roll ashow} bdef",
    "/o {0 _tl neg rmoveto} bdef",
    "% group construction operators",
    "/u {} bdef",
    "/U {} bdef",
    "% font construction operators",
    "/Z {findfont dup length dict begin {1 index /FID ne {def} {pop pop} ifelse}",
    " forall /Encoding xdef currentdict end definefont pop} bdef",
    "%Ostrel Operators",
    "/FS {findfont setfont} bind def",
};

// The operands are popped from the top, hence blue first. RGB only redefines P, and the colour is
// set when S runs P, so a path must be stroked before the next RGB or it takes the new colour;
// set_colour flushes first for that reason.
constexpr std::string_view EPS_RGB[] = {
    "/RGB {/_Blue xdef /_Green xdef /_Red xdef",
    " /P { _Red _Green _Blue setrgbcolor } def",
    "} bind def",
};

// The first end closes the dictionary opened in EPS_HEAD, and begin reopens it for the page until
// end_document writes its own end. The flat caps and the .24 width must agree with round_caps and
// current_width in start_document, because set_width leaves out values it believes are in force.
constexpr std::string_view EPS_SETUP[] = {
    "end",    "%%EndProcSet", "%%EndProlog", "%%BeginSetup", "ZOVOZI_3.2 begin",
    "n",      "%%EndSetup",   "0 g",         "0 G",          "0 i",
    "0 J",    "1 j",          ".24 w",       "10 M",         "[]0 d",
    "%%Note",
};

// These are the short names the page writer uses in both kinds of document, here bound straight to
// operators, so coordinates are not snapped to device pixels as in the EPS set. There is no RGB
// here; write_ps_color writes setrgbcolor instead.
constexpr std::string_view PLAIN_DEFINITIONS[] = {
    "",
    "/m /moveto load def",
    "/l /lineto load def",
    "/S /stroke load def",
    "/s {closepath S} bind def",
    "/f /fill load def",
    "/d /setdash load def",
    "/j /setlinejoin load def",
    "/J /setlinecap load def",
    "/w /setlinewidth load def",
    "/C /curveto load def",
    "/FS {findfont setfont} bind def",
};

// Round caps and the .24 width are the state start_document assumes for a plain page. If they
// differed, set_width could skip a cap or width change that the page needs.
constexpr std::string_view PLAIN_SETUP[] = {
    "", "%Round Cap", "1 J", "%Miter Join", "0 j", ".24 w", "[] 0 d", "",
};

template <std::size_t N>
void put_lines(const std::string_view (&lines)[N]) {
  // start_document copies the same descriptor into its own state just before the prolog, and both
  // go through put_ps_line, so header and prolog lines keep their order in one buffer.
  for (std::string_view line : lines) put_ps_line(STRIDS.aux_stream, line);
}

}  // namespace

void write_ps_prolog() {
  put_lines(EPS_HEAD);
  // Its first lines define bdef, ldef and xdef, which the rest of the array uses at once, so they
  // must stay at the top.
  put_lines(EPS_PROCEDURES);
  // center and right shift by width * (spacing + 1) - spacing, which is the length of the spaced
  // text when each character advances one unit. Ten such characters with spacing 0.5 give 14.5:
  // right moves back by that, center by 7.25.
  put_lines(JUSTIFIED_TEXT);
  put_lines(SHAPED_PAINT);
  put_lines(EPS_RGB);
  put_lines(PLACED_TEXT);
  // This has to come last, since its first line closes the dictionary that the arrays above define
  // into.
  put_lines(EPS_SETUP);
}

void write_ps_prolog_b() {
  // The setup lines run J, j, w and d immediately, so the definitions must precede them. Here m is
  // an operator, and bind builds it into the text procedures that follow.
  put_lines(PLAIN_DEFINITIONS);
  put_lines(JUSTIFIED_TEXT);
  put_lines(PLACED_TEXT);
  put_lines(SHAPED_PAINT);
  put_lines(PLAIN_SETUP);
}
