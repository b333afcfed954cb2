// The numbered form catalogue: every form's fields (label and kind), the
// form-label tables that hold the labels, and the call that builds a form
// and hands it to its editor.
//
// Sections: the catalogue data; the label tables; building and editing a
// form.
#include "engine/prompt/form_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/prompt/form_labels.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/store/saved_state.h"

// ---- The catalogue data ----

namespace {

// Kind words by what a field holds.
constexpr std::int32_t L = FK_HAS_VALUE | FK_DISPLAY_UNITS;  // lengths and coordinates
// Same bits as L but with FK_BIT4 in place of FK_DISPLAY_UNITS, so angles, scales and ratios never
// carry the display-units mark that lengths do.
constexpr std::int32_t A = FK_HAS_VALUE | FK_BIT4;  // angles and factors
constexpr std::int32_t R = FK_HAS_VALUE;  // other reals
// Carries both FK_BIT4 and FK_DISPLAY_UNITS, the only kind here that does. "Paper Xmax" in form 35
// uses it, while a model length such as "Depth" in form 52 uses L.
constexpr std::int32_t P = FK_HAS_VALUE | FK_BIT4 | FK_DISPLAY_UNITS;  // sizes on paper, text sizes
constexpr std::int32_t I = FK_INTEGER | FK_HAS_VALUE;  // integers
constexpr std::int32_t J = FK_INTEGER | FK_HAS_VALUE | FK_BIT4;  // counts
constexpr std::int32_t N = FK_INTEGER;  // integer asked without a value
constexpr std::int32_t Z = 0;  // real asked without a value
// Used by form 7 alone, where all three coordinates carry it, so the mark is not kept for the last
// field of a form.
constexpr std::int32_t E4 = FK_ENDS_FORM;  // real that ends the form
// Stands only on "Number" in form 74. The "Delta Ang" before it is E22, so both fields of that
// form carry FK_ENDS_FORM, one as an integer and one as a real.
constexpr std::int32_t E7 = FK_INTEGER | FK_HAS_VALUE | FK_ENDS_FORM;  // integer that ends the form
constexpr std::int32_t B16 = FK_BIT4;  // real without a value
// Equal to A plus FK_ENDS_FORM.
constexpr std::int32_t E22 = FK_HAS_VALUE | FK_ENDS_FORM | FK_BIT4;  // angle that ends the form
// Used for the first two fields of form 8, which show the parameter range beside the one field of
// that form that can be changed.
constexpr std::int32_t RO = FK_HAS_VALUE | FK_READ_ONLY;  // shown only

// One row per field. Rows of one form must stand together, because catalogue() notes only where a
// form's first row is and how many rows it has. A row placed away from its form would be counted
// there but never reached, and the form would take in a neighbour's row instead.
struct CatalogueField {
  // From 1 to CATALOGUE_FORMS. It indexes the forms array directly when the catalogue is built,
  // with no range check.
  std::int32_t form;
  // Leading blanks count: " X" keeps its indent when label_of copies it. Trailing blanks are added
  // there, so they need not be written here. Only the starting text comes from this column, since
  // forms are built from the label tables.
  std::string_view label;  // without trailing blanks
  // Copied as it stands into the first word of the field's entry in the descriptor.
  std::int32_t kind;
};

// Every field of every form, in form and field order.
// clang-format off
constexpr CatalogueField CATALOGUE[] = {
    {1, "Xt", Z}, {1, "Yt", Z}, {1, "Zt", L},
    {2, "Angle", A}, {2, "Distance", L},
    {3, "Angle", A},
    {4, "Angle", A}, {4, "Radius", L},
    {5, "Distance", L},
    {6, "Delta Xt", L}, {6, "Delta Yt", L}, {6, "Delta Zt", L},
    {7, "Xt", E4}, {7, "Yt", E4}, {7, "Zt", E4},
    {8, "1st Param", RO}, {8, "End Param", RO}, {8, "Parameter", R},
    {9, "Xt1", Z}, {9, "Yt1", Z}, {9, "Zt1", L}, {9, "Xt2", Z}, {9, "Yt2", Z}, {9, "Zt2", L},
    {10, "No. Segs", N},
    {11, "Chamfer Ds", L}, {11, "Angle", A},
    {12, "Radius", L}, {12, "Strt Angle", A}, {12, "End Angle", A},
    {13, "Xt", L}, {13, "Yt", L}, {13, "Zt", L},
    {14, "Strt Angle", A}, {14, "End Angle", A},
    {15, "Radius", L},
    {16, "Center Xt", L}, {16, "Center Yt", L},
    {17, ".5 Maj Ax", L}, {17, ".5 Min Ax", L},
    {18, "Tran Axis", L}, {18, "Conj Axis", L},
    {19, "Rot Angle", A},
    {20, "Minimum Y", L}, {20, "Maximum Y", L},
    {21, "Focal Lngt", L},
    {22, "First Coef", R}, {22, "Secnd Coef", R}, {22, "Third Coef", R}, {22, "Forth Coef", R}, {22, "Fifth Coef", R}, {22, "Sixth Coef", R},
    {23, "Xt", Z}, {23, "Yt", Z},
    {24, "Point Move", L}, {24, "1st Sl,Deg", A}, {24, "End Sl,Deg", A},
    {25, "Xt1", Z}, {25, "Yt1", Z}, {25, "Xt2", Z}, {25, "Yt2", Z},
    {26, "Delta Xt", L}, {26, "Delta Yt", L},
    {27, "Center Xt", Z}, {27, "Center Yt", Z},
    {28, "In Radius", L},
    {29, "Side", L},
    {30, "Diameter", L},
    {31, "No. Sides", I},
    {32, "Xt", Z}, {32, "Yt", Z}, {32, "Zt", Z},
    {33, "Point Move", L},
    {34, "Offset Dst", L},
    {35, "Paper Xmax", P}, {35, "Paper Ymax", P},
    {36, "Plot Scale", A}, {36, "Xt Offset", P}, {36, "Yt Offset", P},
    {37, "Origin Xt", L}, {37, "Origin Yt", L},
    {38, "Width", A},
    {39, "Pen Wt. 1", A}, {39, "Pen Wt. 2", A}, {39, "Pen Wt. 3", A}, {39, "Pen Wt. 4", A}, {39, "Pen Wt. 5", A}, {39, "Pen Wt. 6", A}, {39, "Pen Wt. 7", A}, {39, "Pen Wt. 8", A}, {39, "Pen Wt. 9", A}, {39, "Pen Wt. 10", A},
    {40, "Dec Places", I},
    {41, "Pixel Size", J},
    {42, "Grid Delx", L}, {42, "Grid Dely", L}, {42, "Disp Delx", L}, {42, "Disp Dely", L}, {42, "Scale Delx", L}, {42, "Scale Dely", L},
    {43, "Saving Del", R},
    {44, "Disp Tol", R},
    {45, "1st Seq #", N}, {45, "2nd Seq #", N},
    {46, "Level", J},
    {47, "From Level", N}, {47, "To Level", N},
    {48, "Pen Number", N},
    {49, "From Pen", N}, {49, "To Pen", N},
    {50, "Zoom Scale", A},
    {51, "Xmin", L}, {51, "Ymin", L}, {51, "Xmax", L}, {51, "Ymax", L},
    {52, "Depth", L},
    {53, "View No.", N},
    {54, "Top View", N}, {54, "Bot. View", N},
    {55, "Left View", N}, {55, "Right View", N},
    {56, "Upper Left", N}, {56, "Lower Left", N}, {56, "Upper Rght", N}, {56, "Lower Rght", N},
    {57, "Sheet #", I},
    {58, "Char Size", P},
    {59, "Char Delta", A}, {59, "Aspect Rat", A}, {59, "Downspace", A},
    {60, "Draft Scle", A},
    {61, "Geom Scale", A},
    {62, "Pixel Ht", I},
    {63, "% Char Ht", A}, {63, "% Spacing", A},
    {64, "Shrt Dash", L}, {64, "Med. Dash", L}, {64, "Long Dash", L}, {64, "Shrt Space", L}, {64, "Med. Space", L}, {64, "Dot", L},
    {65, "New Weight", L},
    {66, "Old Weight", L},
    {67, "Radius", L}, {67, "Arc Length", L}, {67, "Delta Ang", A},
    {68, "Arc Length", L}, {68, "Delta Ang", A},
    {69, "Percentage", R},
    {70, "Rotation", A},
    {71, "Repeat Fac", I},
    {72, "Horiz. #", I}, {72, "Vertical #", I}, {72, "Hor. Delta", L}, {72, "Ver. Delta", L}, {72, "Tilt Angle", A},
    {73, "X Position", N}, {73, "Y Position", N},
    {74, "Delta Ang", E22}, {74, "Number", E7},
    {75, "Position", N},
    {76, "Scale Fac", A},
    {77, "Base Xt", L}, {77, "Base Yt", L},
    {78, "Base Xt", L}, {78, "Base Yt", L}, {78, "Base Zt", L},
    {79, "Move Xt", L}, {79, "Move Yt", L}, {79, "Move Zt", L},
    {80, "Copies", J},
    {81, "Copies", J}, {81, "Level", J},
    {82, "Trans Xt", L}, {82, "Trans Yt", L}, {82, "Trans Zt", L},
    {83, "Delta Zt", L},
    {84, "Upper Tol", P}, {84, "Lower Tol", P},
    {85, "Arrow Size", P},
    {86, "Text-Dimen", P}, {86, "Witness-Pt", P}, {86, "Witness-Ex", P},
    {87, "Angle", A}, {87, "Distance", L}, {87, "Intol", R}, {87, "Outol", R},
    {88, "Intol", R}, {88, "Outol", R},
    {89, "Magnifcatn", Z},
    {90, "Slope", B16},
    {91, "No. Places", N},
    {92, "Text Angle", A},
    {93, "Line No.", I},
    {94, "From Line", I}, {94, "To Line", I},
    {95, "Default", A},
    {96, " X", L}, {96, " Y", L}, {96, " Z", L}, {96, " Xt", L}, {96, " Yt", L}, {96, " Zt", L},
    {97, " Dxt", L}, {97, " Dyt", L}, {97, " Dzt", L}, {97, "2-D Dist", L}, {97, "3-D Dist", L},
    {98, " Pt1 X", L}, {98, " Pt1 Y", L}, {98, " Pt1 Z", L}, {98, " Pt2 X", L}, {98, " Pt2 Y", L}, {98, " Pt2 Z", L}, {98, "3-D Length", L},
    {99, "          ", R}, {99, " Pt1 Xt", L}, {99, " Pt1 Yt", L}, {99, " Pt1 Zt", L}, {99, " Pt2 Xt", L}, {99, " Pt2 Yt", L}, {99, " Pt2 Zt", L}, {99, "2-D Length", L},
    {100, "Angle-1", R}, {100, "Angle-2", R}, {100, "Int-X", L}, {100, "Int-Y", L},
    {101, "Distance", L}, {101, "Slope Deg.", R},
    {102, "Y-Axis X", L}, {102, "X-Axis Y", L},
    {103, "Strt Angle", R}, {103, "End Angle", R}, {103, "Radius", L}, {103, "Diameter", L}, {103, "Xt-Center", L}, {103, "Yt-Center", L}, {103, "Zt-Center", L}, {103, "X -Center", L}, {103, "Y -Center", L}, {103, "Z -Center", L},
    {104, "End-1 Xt", L}, {104, "End-1 Yt", L}, {104, "End-1 Zt", L}, {104, "End-2 Xt", L}, {104, "End-2 Yt", L}, {104, "End-2 Zt", L}, {104, "Strt Slope", R}, {104, "End Slope", R}, {104, "Arc Length", L},
    {105, "No. Of Seg", I},
    {106, "No. Of Seg", I}, {106, "Min Xt", L}, {106, "Min Yt", L}, {106, "Max Xt", L}, {106, "Max Yt", L}, {106, "Tot. Leng.", L},
    {107, "Strt Slope", R}, {107, "End Slope", R}, {107, "Xt-Seg Pt1", L}, {107, "Yt-Seg Pt1", L}, {107, "Zt-Seg Pt1", L}, {107, "Xt-Seg Pt2", L}, {107, "Yt-Seg Pt2", L}, {107, "Zt-Seg Pt2", L},
    {108, " Pt1 X", L}, {108, " Pt1 Y", L}, {108, " Pt1 Z", L}, {108, " Pt2 X", L}, {108, " Pt2 Y", L}, {108, " Pt2 Z", L},
    {109, "Strt Angle", R}, {109, "End Angle", R}, {109, ".5 Maj Ax", L}, {109, ".5 Min Ax", L}, {109, "Rotation", R},
    {110, "Center X", L}, {110, "Center Y", L}, {110, "Center Z", L}, {110, "Center Xt", L}, {110, "Center Yt", L}, {110, "Center Zt", L}, {110, "Strt Slope", R}, {110, "End Slope", R},
    {111, "Strt Angle", R}, {111, "End Angle", R}, {111, ".5 Tran Ax", L}, {111, ".5 Conj Ax", L}, {111, "Rotation", R},
    {112, "Y-Min", L}, {112, "Y-Max", L}, {112, "Foc. Lngth", L}, {112, "Rotation", R},
    {113, "Base-X", L}, {113, "     Y", L}, {113, "     Z", L}, {113, "Base-Xt", L}, {113, "     Yt", L}, {113, "     Zt", L},
    {114, "# Of Pos", R}, {114, "Radius", L}, {114, "Strt Angle", R}, {114, "End Angle", R}, {114, "Base-X", L}, {114, "     Y", L}, {114, "     Z", L}, {114, "Base-Xt", L}, {114, "     Yt", L}, {114, "     Zt", L},
    {115, "# Of Ent.", I},
    {116, "Horiz. #", R}, {116, "Vertical #", R}, {116, "Hor. Delta", L}, {116, "Ver. Delta", L}, {116, "Tilt Angle", R},
    {117, " Dx", L}, {117, " Dy", L}, {117, " Dz", L}, {117, "Distance", L},
    {118, " Pt1 Xt", L}, {118, " Pt1 Yt", L}, {118, " Pt1 Zt", L}, {118, " Pt2 Xt", L}, {118, " Pt2 Yt", L}, {118, " Pt2 Zt", L},
    {119, "Origin Xt", L}, {119, "Origin Yt", L}, {119, "Char Size", L},
    {120, "Origin Xt", L}, {120, "Origin Yt", L}, {120, "Char Size", L}, {120, "Leader Ang", L},
    {121, " X", L}, {121, " Y", L}, {121, " Z", L}, {121, " Dx", L}, {121, " Dy", L}, {121, " Dz", L}, {121, "Perimeter", L}, {121, "Area", L},
    {122, " Xt", L}, {122, " Yt", L}, {122, " Zt", L}, {122, " Dxt", L}, {122, " Dyt", L}, {122, " Dzt", L},
    {123, " Pt1 X", L}, {123, " Pt1 Y", L}, {123, " Pt1 Z", L}, {123, " Pt2 X", L}, {123, " Pt2 Y", L}, {123, " Pt2 Z", L}, {123, "Pt3 X", L}, {123, "Pt3 Y", L}, {123, "Pt3 Z", L},
    {124, " Pt1 Xt", L}, {124, " Pt1 Yt", L}, {124, " Pt1 Zt", L}, {124, " Pt2 Xt", L}, {124, " Pt2 Yt", L}, {124, " Pt2 Zt", L}, {124, "Pt3 Xt", L}, {124, "Pt3 Yt", L}, {124, "Pt3 Zt", L},
    {125, "Center X", L}, {125, "Center Y", L}, {125, "Center Z", L}, {125, "Center Xt", L}, {125, "Center Yt", L}, {125, "Center Zt", L}, {125, "Side Lngth", L},
    {126, "View No.", I},
    {127, "No. Of Pts", I}, {127, "Depth", L}, {127, "Tot. Leng.", L}, {127, "Start Xt", L}, {127, "Start Yt", L}, {127, "End Xt", L}, {127, "End Yt", L},
    {128, "Depth", L}, {128, "Angle", R}, {128, "Distance", L},
    {129, "Points", I}, {129, "Lines", I}, {129, "Arcs", I}, {129, "Conics", I}, {129, "2D Splines", I}, {129, "Point Sets", I}, {129, "3D Splines", I}, {129, "3D Strings", I}, {129, "Strings", I}, {129, "Rec Arrays", I},
    {130, "Cir Arrays", I}, {130, "Grps & CCS", I}, {130, "Surfaces", I}, {130, "Dimensions", I}, {130, "Notes", I}, {130, "Labels", I}, {130, "Balloons", I}, {130, "X-Hatch", I}, {130, "Geo Tol", I}, {130, "  Total", I},
    {131, "Last Seq #", I},
    {132, "Sequence #", N},
    {133, "Perimeter", L},
    {134, "Area", R},
    {135, "Cg-Xt", L}, {135, "Cg-Yt", L},
    {136, "Fstm-Yt", R}, {136, "Fstm-Yt", R},
    {137, "Mi-Xt", R}, {137, "Mi-Yt", R},
    {138, "Rg-Xt", R}, {138, "Rg-Yt", R},
    {139, "Polar-Mi", R},
    {140, "Polar-Rg", R},
    {141, "Prod Of In", R},
    {142, "Zi", L}, {142, "Zf", L},
    {143, "Density", R},
    {144, "Surface", R},
    {145, "Volume", R},
    {146, "Weight", R},
    {147, "Wt/U-Lngth", R},
    {148, "Frstm-xy", R}, {148, "Frstm-xz", R}, {148, "Frstm-yz", R},
    {149, "Cg-x", L}, {149, "Cg-y", L}, {149, "Cg-z", L},
    {150, "Mi-x", R}, {150, "Mi-y", R}, {150, "Mi-z", R},
    {151, "Rad. Gyr-x", R}, {151, "Rad. Gyr-y", R}, {151, "Rad. Gyr-z", R},
    {152, "Sphere MI", R},
    {153, "Sphere Rad", R},
    {154, "Area Denom", R}, {154, "Vol Denom", R},
    {155, "Base Elev", L},
    {156, "Next Elev", L},
    {157, "Elevation", L}, {157, "Area", R}, {157, "Cum Volume", R},
    {158, "Tot. Hgt.", A}, {158, "Baseline", A},
    {159, "Spline Fac", J}, {159, "Arc Factor", J},
    {160, "Zclip View", N},
    {161, "Zt-Min", L}, {161, "Zt-Max", L},
    {162, "Level", I},
    {163, "View Loc 1", J}, {163, "View Loc 2", J}, {163, "View Loc 3", J}, {163, "View Loc 4", J}, {163, "View Loc 5", J}, {163, "View Loc 6", J}, {163, "View Loc 7", J}, {163, "View Loc 8", J},
    {164, "Loc1 Del X", P}, {164, "Loc1 Del Y", P}, {164, "Loc2 Del X", P}, {164, "Loc2 Del Y", P}, {164, "Loc3 Del X", P}, {164, "Loc3 Del Y", P}, {164, "Loc4 Del X", P}, {164, "Loc4 Del Y", P}, {164, "Loc5 Del X", P}, {164, "Loc5 Del Y", P},
    {165, "Loc6 Del X", P}, {165, "Loc6 Del Y", P}, {165, "Loc7 Del X", P}, {165, "Loc7 Del Y", P}, {165, "Loc8 Del X", P}, {165, "Loc8 Del Y", P},
    {166, "Loc1 Scale", A}, {166, "Loc2 Scale", A}, {166, "Loc3 Scale", A}, {166, "Loc4 Scale", A}, {166, "Loc5 Scale", A}, {166, "Loc6 Scale", A}, {166, "Loc7 Scale", A}, {166, "Loc8 Scale", A},
    {167, "Integer M", J}, {167, "Decimal N", J},
    {168, "Tolerance", R},
    {169, "Frame Wid.", P}, {169, "Frame Ht.", P},
    {170, "Scale", A}, {170, "Xt Offset", P}, {170, "Yt Offset", P},
    {171, "Page Ht.", P}, {171, "Page Width", P},
    {172, "Origin Xt", Z}, {172, "Origin Yt", Z}, {172, "Origin Xt", L},
    {173, "Scale Fac", R}, {173, "Angle", R},
    {174, "No. Hdrs", I},
    {175, "No. Column", I},
    {176, "Clmn Width", I},
    {177, "Att. #", J},
    {178, "Sub-Att. #", J},
    {179, "Level", J},
    {180, "Char Size", P}, {180, "Char Delta", A}, {180, "Aspect Rat", A}, {180, "Downspace", A},
    {181, "Coef A", Z}, {181, "Coef B", Z}, {181, "Coef C", Z}, {181, "Coef D", Z},
    {182, "Distance", Z},
    {183, "Init Param", P}, {183, "End Param", P},
    {184, "Tol (Deg.)", A},
    {185, "Radius", L}, {185, "Radius 2", L},
    {186, "Int. Pts", J},
    {187, "Xt-Center", Z}, {187, "Yt-Center", Z}, {187, "Zt-Center", L},
    {188, "Strt Angle", R}, {188, "End Angle", R},
    {189, "Strt Angle", R}, {189, "End Angle", R}, {189, "Radius", L},
    {190, "Inner Rad", Z}, {190, "Outer Rad", Z},
    {191, "Half Angle", R},
    {192, "Strt Angle", A}, {192, "End Angle", A}, {192, "Sml Radius", L},
    {193, "Tolerance", A},
    {194, "Angle", R}, {194, "Depth", L}, {194, "Tolerance", A},
    {195, "Angle", A}, {195, "Tolerance", A},
    {196, "No. Of Pts", J},
    {197, "No.U-Paths", J}, {197, "No.V-Paths", J}, {197, "Pts/U-Path", J}, {197, "Pts/V-Path", J},
    {198, "Row No.", J}, {198, "Column No.", J},
    {199, "X Origin", L}, {199, "Y Origin", L}, {199, "Delta X", L}, {199, "Delta Y", L},
    {200, "X Roundoff", L}, {200, "Y Roundoff", L},
    {201, "View No.", I}, {201, "Size", R}, {201, "Length", R}, {201, "Angle", R},
    {202, "Body Size", R}, {202, "Head Size", R}, {202, "Head Hght.", R}, {202, "Pitch", R}, {202, "Thread Lng", R},
    {203, "Body Size", R}, {203, "Pitch", R}, {203, "Thread Lng", R}, {203, "Key Size", R},
    {204, "Body Size", R}, {204, "Head Dia.", R}, {204, "Pitch", R}, {204, "Thread Lng", R}, {204, "Key Size", R},
    {205, "Body Size", R}, {205, "Head Dia.", R}, {205, "Head Hght.", R}, {205, "Pitch", R}, {205, "Thread Lng", R}, {205, "Key Size", R},
    {206, "Body Size", R}, {206, "Head Dia.", R}, {206, "Head Hght.", R}, {206, "Thread Lng", R}, {206, "Thread Dia", R}, {206, "Pitch", R}, {206, "Key Size", R},
    {207, "Body Size", R}, {207, "Flange Tk.", R}, {207, "Pitch", R}, {207, "Thread Lng", R},
    {208, "Body Size", R}, {208, "Pitch", R}, {208, "Thread Lng", R},
    {209, "Body Size", R}, {209, "Head Size", R}, {209, "Pitch", R}, {209, "Thread Lng", R},
    {210, "Body Size", R}, {210, "Head Hght.", R}, {210, "Pitch", R}, {210, "Thread Lng", R},
    {211, "View No.", I}, {211, "Size", R}, {211, "Angle", R},
    {212, "Nut Size", R}, {212, "Hex Size", R}, {212, "Hex Hght.", R}, {212, "Pitch", R},
    {213, "Nut Size", R}, {213, "Hex Size", R}, {213, "Hex Hght.", R}, {213, "Pitch", R}, {213, "Slot Width", R}, {213, "Unslot Wid", R},
    {214, "Nut Size", R}, {214, "Sq. Size", R}, {214, "Sq. Hght.", R}, {214, "Pitch", R},
    {215, "Nut Size", R}, {215, "Head Size", R}, {215, "Flange Tk.", R}, {215, "Pitch", R},
    {216, "Nut Size", R}, {216, "Diameter", R}, {216, "Height", R}, {216, "Hole Size", R}, {216, "Clinch Dph", R}, {216, "Pitch", R},
    {217, "View No.", I}, {217, "Size", R}, {217, "Clinch Sze", I}, {217, "Angle", R},
    {218, "View No.", I}, {218, "Diameter", R}, {218, "Angle", R},
    {219, "Id", R}, {219, "Od", R}, {219, "Thickness", R},
    {220, "Diameter", R}, {220, "Hole Size", R}, {220, "Head Dia.", R}, {220, "Head Hght.", R},
    {221, "Big Dia.", R}, {221, "Taper / Ft", R},
    {222, "Screw Dia.", R}, {222, "Length", R}, {222, "Pitch", R}, {222, "Hex Size", R},
    {223, "View No.", I}, {223, "Size", R}, {223, "Length", R}, {223, "Top Thrd", R}, {223, "Bot Thrd", R}, {223, "Angle", R},
    {224, "View No.", I}, {224, "Port Size", R}, {224, "Angle", R},
    {225, "View No.", I}, {225, "Body Dia.", R}, {225, "C\"Bore", R}, {225, "Depth", R}, {225, "Angle", R},
    {226, "View No.", I}, {226, "Body Dia.", R}, {226, "Chf. Dia.", R}, {226, "Chf. Angle", R}, {226, "Angle", R},
    {227, "View No.", I}, {227, "Pipe Size", R}, {227, "Angle", R},
    {228, "Width", R}, {228, "Length", R}, {228, "Angle", R},
    {229, "Chain Size", I}, {229, "# Of Teeth", I}, {229, "Strt Angle", R}, {229, "# To Draw", I},
    {230, "Dia. Pitch", I}, {230, "# Of Teeth", I}, {230, "Strt Angle", R}, {230, "# To Draw", I},
    {231, "View No.", I}, {231, "Size End 1", R}, {231, "Size End 2", R}, {231, "Angle", R},
    {232, "View No.", I}, {232, "Size End 1", R}, {232, "Size End 2", R}, {232, "Size End 3", R}, {232, "Angle", R},
    {233, "Max Rough", I}, {233, "Min Rough", I},
    {234, "Max Wave", R},
    {235, "Symb Angle", R},
    {236, "Weld Size", R}, {236, "Length", R}, {236, "Pitch", R},
    {237, "Weld Size", R}, {237, "Fill Depth", R}, {237, "Pitch", R},
    {238, "Weld Size", R}, {238, "Quantity", I}, {238, "Pitch", R},
    {239, "Weld Size", R}, {239, "Size End 1", R}, {239, "Length", R}, {239, "Root Open", R}, {239, "Groove Ang", R},
    {240, "View No.", I}, {240, "Angle", R},
    {241, "View No.", I}, {241, "Od", R}, {241, "Wire Dia.", R}, {241, "Length", R}, {241, "# Of Coils", I}, {241, "Angle", R},
    {242, "Line Font", I}, {242, "Pen Number", I}, {242, "Display Wt", I}, {242, "Color", I},
    {243, "Ambient", R}, {243, "Diffuse", R}, {243, "Specular", R},
    {244, "X", L}, {244, "Y", L}, {244, "Z", L},
    {245, "Exponent", R},
    {246, "% Red", R}, {246, "% Green", R}, {246, "% Blue", R},
    {247, "% Red", R}, {247, "% Green", R}, {247, "% Blue", R}, {247, "Dir. X", R}, {247, "Dir. Y", R}, {247, "Dir. Z", R},
    {248, "% Red", R}, {248, "% Green", R}, {248, "% Blue", R}, {248, "Pos. X", R}, {248, "Pos. Y", R}, {248, "Pos. Z", R}, {248, "Coef(1)", R}, {248, "Coef(2)", R},
    {249, "Stem Lngth", P},
    {250, "Level", J},
    {251, "X Origin", L}, {251, "Y Origin", L}, {251, "Z Origin", L},
    {252, "No.U-Paths", I}, {252, "No.V-Paths", I}, {252, "Pts/U-Path", I}, {252, "Pts/V-Path", I}, {252, "Umin", L}, {252, "Umax", L}, {252, "Vmin", L}, {252, "Vmax", L},
    {253, "No.U-Paths", I}, {253, "No.V-Paths", I}, {253, "Pts/U-Path", I}, {253, "Pts/V-Path", I}, {253, "Strt Angle", R}, {253, "End Angle", R}, {253, "Strt Param", L}, {253, "End Param", L},
    {254, "No.U-Paths", I}, {254, "No.V-Paths", I}, {254, "Pts/U-Path", I}, {254, "Pts/V-Path", I}, {254, "Init Param", L}, {254, "End Param", L}, {254, "Crv Prm 1", L}, {254, "Crv Prm 2", L},
    {255, "No.U-Paths", I}, {255, "No.V-Paths", I}, {255, "Pts/U-Path", I}, {255, "Pts/V-Path", I}, {255, "Equat Strt", R}, {255, "Equat End", R}, {255, "Circm Strt", R}, {255, "Circm End", R}, {255, "Radius", L},
    {256, "No.U-Paths", I}, {256, "No.V-Paths", I}, {256, "Pts/U-Path", I}, {256, "Pts/V-Path", I}, {256, "Strt Angle", R}, {256, "End Angle", R}, {256, "Xcir Strt", L}, {256, "Xcir End", L},
    {257, "No.U-Paths", I}, {257, "No.V-Paths", I}, {257, "Pts/U-Path", I}, {257, "Pts/V-Path", I}, {257, "Strt Angle", R}, {257, "End Angle", R}, {257, "Strt Param", L}, {257, "End Param", L}, {257, "Xt Ref. Pt", L}, {257, "Yt Ref. Pt", L},
    {258, "Zt Ref. Pt", L}, {258, "I Vector", R}, {258, "J Vector", R}, {258, "K Vector", R},
    {259, "Zt Ref. Pt", L}, {259, "I Vector", R}, {259, "J Vector", R}, {259, "K Vector", R}, {259, "Radius", L},
    {260, "Zt Ref. Pt", L}, {260, "I Vector", R}, {260, "J Vector", R}, {260, "K Vector", R}, {260, "Radius", R}, {260, "Half Angle", L}, {260, "Sml Radius", L},
    {261, "No.U-Paths", I}, {261, "No.V-Paths", I}, {261, "Pts/U-Path", I}, {261, "Pts/V-Path", I}, {261, "Init Param", L}, {261, "End Param", L}, {261, "Crv Prm 1", L}, {261, "Crv Prm 2", L}, {261, "I Vector", R}, {261, "J Vector", R},
    {262, "K Vector", R},
    {263, "No.U-Paths", I}, {263, "No.V-Paths", I}, {263, "Pts/U-Path", I}, {263, "Pts/V-Path", I}, {263, "Circm Strt", R}, {263, "Equat Strt", R}, {263, "Equat End", R}, {263, "Circm End", R}, {263, "I Vector", R}, {263, "J Vector", R},
    {264, "K Vector", R}, {264, "Xt-Center", L}, {264, "Yt-Center", L}, {264, "Zt-Center", L}, {264, "Radius", L},
    {265, "No.U-Paths", I}, {265, "No.V-Paths", I}, {265, "Pts/U-Path", I}, {265, "Pts/V-Path", I}, {265, "Strt Angle", R}, {265, "End Angle", R}, {265, "Xcir Strt", R}, {265, "Xcir End", R}, {265, "I Vector", R}, {265, "J Vector", R},
    {266, "K Vector", R}, {266, "Xt-Center", L}, {266, "Yt-Center", L}, {266, "Zt-Center", L}, {266, "Inner Rad", L}, {266, "Outer Rad", L},
    {267, "View No.", I}, {267, "Size", I}, {267, "Length", R}, {267, "Angle", R},
    {268, "Ras Wt. 1", A}, {268, "Ras Wt. 2", A}, {268, "Ras Wt. 3", A}, {268, "Ras Wt. 4", A}, {268, "Ras Wt. 5", A}, {268, "Ras Wt. 6", A}, {268, "Ras Wt. 7", A}, {268, "Ras Wt. 8", A},
    {269, "Pen Wt. 1", A}, {269, "Pen Wt. 2", A}, {269, "Pen Wt. 3", A}, {269, "Pen Wt. 4", A}, {269, "Pen Wt. 5", A}, {269, "Pen Wt. 6", A}, {269, "Pen Wt. 7", A}, {269, "Pen Wt. 8", A}, {269, "Pen Wt. 9", A}, {269, "Pen Wt. 10", A},
    {270, "Pen Wt. 11", A}, {270, "Pen Wt. 12", A}, {270, "Pen Wt. 13", A}, {270, "Pen Wt. 14", A}, {270, "Pen Wt. 15", A}, {270, "Pen Wt. 16", A},
    {271, "Pen Wt. 11", A}, {271, "Pen Wt. 12", A}, {271, "Pen Wt. 13", A}, {271, "Pen Wt. 14", A}, {271, "Pen Wt. 15", A}, {271, "Pen Wt. 16", A}, {271, "Fill Wt. 1", A}, {271, "Fill Wt. 2", A},
    {272, "# Of Lines", J},
    {273, "Xt1", L}, {273, "Yt1", L}, {273, "Zt1", L}, {273, "Xt2", L}, {273, "Yt2", L}, {273, "Zt2", L}, {273, "Xt3", L}, {273, "Yt3", L}, {273, "Zt3", L}, {273, "I Vector", L},
    {274, "J Vector", L}, {274, "K Vector", L},
    {275, "Pen Number", J}, {275, "Line Font", J},
    {276, "Pen Number", J}, {276, "Line Font", J}, {276, "Delta Dist", L},
};
// clang-format on

// The label tables each form's labels live in, by form number range.
struct LabelTableRange {
  // Both ends are included.
  std::int32_t first_form, last_form;
  // Must be from 1 to LABEL_TABLES - 1, since it indexes Catalogue::labels directly.
  std::int32_t table;  // label file key
};
// The ranges cover forms 1 to 276 with no gap and no overlap. Key 1 appears twice, for forms 40 to
// 44 and for 199 and 200, so that table holds the labels of both ranges one after the other. Keys
// 3, 10 and 11 appear nowhere, so their tables stay empty. Moving a form to another range shifts
// the label positions of the later forms in both tables.
constexpr LabelTableRange LABEL_TABLE_RANGES[] = {
    {1, 34, 9},  // construction
    {35, 39, 7},  // plot and output set-up
    {40, 44, 1},  // system modals
    {45, 49, 2},  // blank, select and delete
    {50, 57, 8},  // zoom, depth and views
    {58, 66, 5},  // text modals, line fonts and weights
    {67, 83, 13},  // entity manipulation
    {84, 95, 16},  // drafting
    {96, 132, 14},  // data verification
    {133, 157, 17},  // geometric analysis
    {158, 172, 4},  // drawings: fonts, clipping, layouts, frames
    {173, 180, 6},  // patterns, attributes and bills of materials
    {181, 198, 15},  // surfaces
    {199, 200, 1},  // digitizer tablet
    {201, 249, 18},  // design element library and shading
    {250, 276, 12},  // levels, surface parameters, output weights, lines
};

// Finds the key by a plain scan in which the first matching range wins. Form 38 fails the test for
// 1 to 34, passes the one for 35 to 39 and gives 7. The scan runs only while the catalogue is
// built, once for each form.
constexpr std::int32_t table_of_form(std::int32_t form) {
  for (const LabelTableRange& r : LABEL_TABLE_RANGES)
    if (form >= r.first_form && form <= r.last_form) return r.table;
  // Key 0 is no label file. It sends the labels of a form outside the ranges to slot 0, which
  // form_label_table does not hand out.
  return 0;
}

// Where each form's fields start in CATALOGUE, and how many it has.
struct FormPlace {
  // Form 5, for example, has first 8, because forms 1 to 4 take 3, 2, 1 and 2 rows. It stays 0 for
  // a form without rows, so count has to be looked at first.
  std::int32_t first = 0;  // index in CATALOGUE
  // Also the number of labels the form owns in its table. It must not exceed CATALOGUE_FIELDS, the
  // room in a descriptor.
  std::int32_t count = 0;
  std::int32_t table = 0;  // label table key
  // Differs from first because each table starts again at 0. Form 36 has first_label 2 in table 7,
  // after the two labels of form 35. Form 199 has first_label 10 in table 1, after the ten labels
  // of forms 40 to 44.
  std::int32_t first_label = 0;  // index of its first label in that table
};

// One more than the highest key, so that a key serves as an index without subtracting 1. Slot 0 is
// the spare one.
constexpr std::int32_t LABEL_TABLES = 19;  // keys 1 to 18

// The catalogue as used at run time. The positions and kinds do not change once built, but the
// labels are working copies that form_label_table gives out for writing.
struct Catalogue {
  // Indexed by form number, hence the extra element. Entry 0 stays empty.
  std::array<FormPlace, CATALOGUE_FORMS + 1> forms{};
  // Indexed by label file key. The vectors grow only while the catalogue is built, which keeps the
  // FormPlace indices and any span already handed out valid.
  std::array<std::vector<FormLabel>, LABEL_TABLES> labels;
};

// Makes a fixed-width label: the text at the left, blanks after it and no terminating zero. Text
// longer than the field is cut without notice.
FormLabel label_of(std::string_view text) {
  FormLabel l;
  // The blanks go in first, so that the copy below overwrites just the front and the rest is
  // already padded.
  std::fill(std::begin(l.text), std::end(l.text), ' ');
  std::copy_n(text.begin(), std::min(text.size(), sizeof l.text), l.text);
  return l;
}

// Builds the catalogue on the first call and returns the same object from then on. The reference
// is not const because form_label_table lets its callers change the labels, and
// build_catalogue_form reads them from here, so a changed label shows in the next form built.
Catalogue& catalogue() {
  // A static inside the function is set up on first use, so code that runs during start-up in
  // another source file can ask for the catalogue without depending on the order of
  // initialisation.
  static Catalogue c = [] {
    Catalogue built;
    const std::int32_t fields = static_cast<std::int32_t>(std::size(CATALOGUE));
    for (std::int32_t i = 0; i < fields; ++i) {
      // First pass: every row adds 1 to its form's count. This must be finished before the second
      // pass, which relies on the counts to know how many labels to add.
      FormPlace& p = built.forms[static_cast<std::size_t>(CATALOGUE[i].form)];
      // The test sees the count before it is raised, so only the first row of a form sets its
      // start.
      if (p.count++ == 0) p.first = i;
    }
    // Each table holds the labels of its forms in form order.
    for (std::int32_t form = 1; form <= CATALOGUE_FORMS; ++form) {
      // Second pass, by form number. The order decides where labels land: form 1 fills places 0 to
      // 2 of table 9, form 2 places 3 and 4, form 3 place 5. Code that addresses a label table by
      // position depends on it.
      FormPlace& p = built.forms[static_cast<std::size_t>(form)];
      p.table = table_of_form(form);
      std::vector<FormLabel>& table = built.labels[static_cast<std::size_t>(p.table)];
      // Has to be taken before the labels are added, while the size is still the index of the
      // form's first label.
      p.first_label = static_cast<std::int32_t>(table.size());
      for (std::int32_t k = 0; k < p.count; ++k) table.push_back(label_of(CATALOGUE[p.first + k].label));
    }
    return built;
  }();
  return c;
}

// The one descriptor that all the calls below share. Each form built through it overwrites the one
// before, so a pointer or span to it shows the latest form and not the one that was there when it
// was taken.
std::array<std::int32_t, 1 + 4 * CATALOGUE_FIELDS>& descriptor_buffer() {
  static std::array<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> buffer = [] {
    // Left uninitialised here because the next line fills every byte.
    std::array<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> b;
    // memset works by bytes, so every word becomes four blank characters. That suits the label
    // parts, which are text stored in integer words.
    std::memset(b.data(), ' ', sizeof b);
    // Word 0 is the field count and must be a number, not blanks. With 0 the buffer reads as a
    // form without fields until the first one is built.
    b[0] = 0;
    return b;
  }();
  return buffer;
}

}  // namespace

// ---- The label tables ----

std::span<FormLabel> form_label_table(std::int32_t a) {
  // An unknown key gives an empty span, which looks the same as a valid key whose table has no
  // labels, so callers should test for emptiness and not for an error.
  if (a < 1 || a >= LABEL_TABLES) return {};
  // The span refers to the live table, not to a copy. Writing through it changes what later forms
  // show, while a descriptor already built keeps its old text. The span cannot add labels, and
  // each label must stay at its place, since forms find theirs by index.
  return catalogue().labels[static_cast<std::size_t>(a)];
}

// ---- Building and editing a form ----

bool build_catalogue_form(std::int32_t number, std::int32_t mode,
                          std::span<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> descriptor) {
  // Checked before anything is written, so on false the caller's descriptor still holds what it
  // had.
  if (number < 1 || number > CATALOGUE_FORMS) return false;
  const Catalogue& c = catalogue();
  const FormPlace& p = c.forms[static_cast<std::size_t>(number)];
  // For forms other than 164 to 166 this is the full count and the mode has no effect on the
  // descriptor.
  std::int32_t count = p.count;
  // The view-location forms show as many of their fields as the mode asks.
  if (number >= 164 && number <= 166) count = std::min<std::int32_t>(std::abs(mode), p.count);
  // The sign of the mode is dropped and the form's own size is the limit. For form 164, mode 4 or
  // -4 gives the four fields of locations 1 and 2, mode 20 gives all ten, and mode 0 gives an
  // empty form. Only the entries up to this count are written below, so words after them may still
  // hold an earlier, longer form.
  descriptor[0] = count;
  // Labels come from the table and not from CATALOGUE, so that changes made through
  // form_label_table take effect.
  const std::vector<FormLabel>& table = c.labels[static_cast<std::size_t>(p.table)];
  for (std::int32_t k = 0; k < count; ++k) {
    // Word 0 is the count, so field k, counted from 0, starts at word 1 + FORM_FIELD_WORDS * k.
    // Its first word is the kind and the label follows.
    std::int32_t* field = descriptor.data() + 1 + FORM_FIELD_WORDS * k;
    // Written afresh on every build, which undoes any FK_HAS_VALUE bit that edit_numbered_form
    // cleared in the shared buffer for an earlier call.
    field[0] = CATALOGUE[p.first + k].kind;
    // The label is copied as raw bytes into integer words, blanks included and without a
    // terminator, so a reader has to go by FORM_LABEL_CHARS for its length.
    std::memcpy(field + 1, table[static_cast<std::size_t>(p.first_label + k)].text, FORM_LABEL_CHARS);
  }
  return true;
}

// Gives access to the shared buffer itself. Its content lasts only until the next form is asked
// through this file, so copy what must be kept longer.
std::span<std::int32_t, 1 + 4 * CATALOGUE_FIELDS> catalogue_descriptor() { return descriptor_buffer(); }

namespace {

// Form `number` built and handed to the editor of `mode`, the fields whose
// bit is set in `without_value` (bit 0 for field 1) offered with no value.
void edit_numbered_form(std::int32_t number, std::int32_t mode, const std::int32_t* ints_in, const float* reals_in,
                        std::int32_t* ints_out, float* reals_out, std::uint32_t without_value) {
  // The number must be one the catalogue knows. The result of the build is not looked at, and for
  // any other number the buffer would still describe the form built before.
  std::int32_t* d = descriptor_buffer().data();
  (void)build_catalogue_form(number, mode, descriptor_buffer());
  // Fields count from 1 here and bits from 0. A mask of 5 (binary 101) on form 13 clears the bit
  // for "Xt" and "Zt" and leaves "Yt" with its value. Bits beyond the last field are ignored. The
  // change is made after the build, which would otherwise put the bit back.
  for (std::int32_t f = 1; f <= std::min(d[0], CATALOGUE_FIELDS); ++f)
    if ((without_value >> (f - 1) & 1u) != 0) form_field_kind(d, f) &= ~FK_HAS_VALUE;
  // All four editors get the same descriptor and the same four arrays, so only the handling
  // differs. For forms 164 to 166 the mode has also set the number of fields, and the same value
  // still picks the editor here.
  switch (mode) {
    case FORM_MODE_EDIT: ig03(d, ints_in, reals_in, ints_out, reals_out); break;
    case FORM_MODE_SHOW: show_form_values(d, ints_in, reals_in, ints_out, reals_out); break;
    case FORM_MODE_NUMBER_LIST: key_in_number_list_form(d, ints_in, reals_in, ints_out, reals_out); break;
    // Any mode without a case of its own ends here, negative ones included.
    default: edit_form_fields_long(d, ints_in, reals_in, ints_out, reals_out);
  }
}

// Common body of ask_form and ask_form_without_values. It puts the presets into full-size arrays,
// runs the editor on them and turns CMDSTA.key_status into an answer. The results are copied out
// whatever the answer is, BACK included, so a caller that wants to keep its old values must look
// at the answer before using `out`.
FormAnswer ask_numbered_form(std::int32_t number, std::int32_t option, std::span<const float> preset,
                             std::span<float> out, const std::int32_t* int_preset, std::int32_t* int_out,
                             std::uint32_t without_value) {
  // Always CATALOGUE_FIELDS long, whatever the caller passed, so the editor has a slot for each
  // field a form can have. Slots without a preset stay 0.
  std::int32_t ints_in[CATALOGUE_FIELDS] = {};
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  float reals_in[CATALOGUE_FIELDS] = {};
  float reals_out[CATALOGUE_FIELDS] = {};
  // Only the first integer can be preset or returned this way. Forms with several integers go
  // through ask_int_fields.
  if (int_preset) ints_in[0] = *int_preset;
  // Presets beyond CATALOGUE_FIELDS are dropped, and a shorter span leaves the remaining slots at
  // 0.
  std::copy_n(preset.begin(), std::min<std::size_t>(preset.size(), CATALOGUE_FIELDS), reals_in);
  // The outputs start as copies of the inputs, so a field the editor does not write comes back as
  // its preset and not as 0.
  std::copy_n(ints_in, CATALOGUE_FIELDS, ints_out);
  std::copy_n(reals_in, CATALOGUE_FIELDS, reals_out);
  // Set before the editor runs, and left at this value afterwards.
  CMDSTA.option_word = option;
  edit_numbered_form(number, FORM_MODE_EDIT, ints_in, reals_in, ints_out, reals_out, without_value);
  // A caller may keep fewer than six words (a point keeps three).
  std::copy_n(reals_out, std::min<std::size_t>(out.size(), 6), out.begin());
  // A null int_out means the caller has no use for the integer. Like the reals, it is written for
  // every answer.
  if (int_out) *int_out = ints_out[0];
  // The sign carries the answer: 0 is BACK, 1 would be DONE and -1 would be VALUES. It is read
  // straight after the editor, before other work can change it.
  if (CMDSTA.key_status == 0) return FormAnswer::BACK;
  return CMDSTA.key_status > 0 ? FormAnswer::DONE : FormAnswer::VALUES;
}

}  // namespace

// The direct way in, for callers that choose the mode and own the arrays. It neither sets
// CMDSTA.option_word nor interprets CMDSTA.key_status. The pointers go to the editor unchecked,
// and no preset is copied to the outputs, so the caller must prepare both pairs of arrays.
void key_in_numbered_form(std::int32_t number, std::int32_t mode, const std::int32_t* ints_in, const float* reals_in,
                          std::int32_t* ints_out, float* reals_out) {
  edit_numbered_form(number, mode, ints_in, reals_in, ints_out, reals_out, 0);
}

FormAnswer ask_form(std::int32_t number, std::int32_t option, std::span<const float> preset, std::span<float> out,
                    const std::int32_t* int_preset, std::int32_t* int_out) {
  // A mask of 0 leaves every field with the kind the catalogue gives it.
  return ask_numbered_form(number, option, preset, out, int_preset, int_out, 0);
}

FormAnswer ask_form_without_values(std::int32_t number, std::int32_t option, std::span<const float> preset,
                                   std::span<float> out, std::uint32_t without_value) {
  // No integer goes in or out here. The mask affects this call alone, because the kinds are
  // written again when the next form is built.
  return ask_numbered_form(number, option, preset, out, nullptr, nullptr, without_value);
}

// For reals that serve as both preset and result. Unlike ask_form, it leaves `values` untouched on
// BACK, and on DONE unless done_answers is set. It also leaves CMDSTA.option_word as the caller
// had it, so a caller that needs a certain option must set it first.
FormAnswer ask_reals_in_place(std::int32_t number, std::span<float> values, bool done_answers) {
  std::int32_t ints_in[CATALOGUE_FIELDS] = {};
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  float reals_in[CATALOGUE_FIELDS] = {};
  float reals_out[CATALOGUE_FIELDS] = {};
  // The same limit is used for reading and writing back, so elements beyond CATALOGUE_FIELDS are
  // neither offered nor changed.
  const std::size_t n = std::min<std::size_t>(values.size(), CATALOGUE_FIELDS);
  std::copy_n(values.begin(), n, reals_in);
  std::copy_n(reals_in, CATALOGUE_FIELDS, reals_out);
  key_in_numbered_form(number, FORM_MODE_EDIT, ints_in, reals_in, ints_out, reals_out);
  // The same reading of the sign as in ask_numbered_form, kept in a variable because it also
  // decides whether the values are stored.
  const FormAnswer answer = CMDSTA.key_status == 0  ? FormAnswer::BACK
                            : CMDSTA.key_status > 0 ? FormAnswer::DONE
                                                    : FormAnswer::VALUES;
  // With done_answers false, DONE acts as a way out that keeps the old values. With it true, DONE
  // accepts what the form held at that moment, untouched presets included.
  if (answer == FormAnswer::VALUES || (answer == FormAnswer::DONE && done_answers))
    std::copy_n(reals_out, n, values.begin());
  return answer;
}

// The integer counterpart of ask_form, for forms such as 242 whose fields are all integers. The
// real arrays are there only because the editor expects them: they go in as zeros and their
// results are dropped.
FormAnswer ask_int_fields(std::int32_t number, std::int32_t option, std::span<const std::int32_t> preset,
                          std::span<std::int32_t> out) {
  std::int32_t ints_in[CATALOGUE_FIELDS] = {};
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  float reals_in[CATALOGUE_FIELDS] = {};
  float reals_out[CATALOGUE_FIELDS] = {};
  // The presets are copied before `out` is written, so the caller may pass the same array for
  // both.
  std::copy_n(preset.begin(), std::min<std::size_t>(preset.size(), CATALOGUE_FIELDS), ints_in);
  std::copy_n(ints_in, CATALOGUE_FIELDS, ints_out);
  CMDSTA.option_word = option;
  key_in_numbered_form(number, FORM_MODE_EDIT, ints_in, reals_in, ints_out, reals_out);
  // Up to CATALOGUE_FIELDS integers come back, not six as with the reals of ask_form. They are
  // stored for BACK too, so the answer must be checked before they are used.
  std::copy_n(ints_out, std::min<std::size_t>(out.size(), CATALOGUE_FIELDS), out.begin());
  if (CMDSTA.key_status == 0) return FormAnswer::BACK;
  return CMDSTA.key_status > 0 ? FormAnswer::DONE : FormAnswer::VALUES;
}
