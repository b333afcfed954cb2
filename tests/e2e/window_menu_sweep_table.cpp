// The menu bar's sweep table: every item of the geometry menu bar, what
// finishes it on the sweep's drawing and the change of the count it makes
// (the steps' language is in window_menu_sweep.h).
#include "tests/e2e/window_menu_sweep.h"

namespace menu_sweep {

namespace {

constexpr Row ROWS[] = {
    // ---- File: the saves first, the items that replace or end the drawing last.
    {"File/Save", "chooser Save: sweep; read Drawing"},
    {"File/Save As...", "chooser Save: sweep2; read Drawing"},
    {"File/Print...", "box; key Escape", 0, 0, "prints on a printer, which the test machine has not"},
    {"File/Print Preview", "box; key Escape"},
    // It says on the status bar that no printer is configured.
    {"File/Print Setup...", ""},
    {"File/Export...", "chooser Export: out.dxf; box DXF Output; key Return; read File Written"},
    {"File/Import...", "chooser Import: out.dxf; read Entities Created", 3, 3},
    // The pattern holds the drawing's three entities and the three imported.
    {"File/Patterns/Create", "chooser CAD Vek Pattern: p1; box Create Pattern; key alt+a; key alt+l; key Return"},
    {"File/Patterns/Retrieve",
     "chooser CAD Vek Pattern: p1; box Retrieve Pattern; key Return; pick 2.5 2; box CAD Vek Pattern; key Escape", 6,
     6},
    {"File/Patterns/Snapshot", "chooser CAD Vek Pattern: p2; box Snapshot; key alt+a; key alt+l; key Return"},
    // The snapshot holds the twelve entities shown when it was taken; placed
    // at the line's start some go outside the window, and the views are
    // fitted again.
    {"File/Patterns/Template",
     "chooser CAD Vek Pattern: p2; box Retrieve Pattern; key Return; pick 0.5 1; box Rescale?; key Return; "
     "box CAD Vek Pattern; key Escape",
     12, 12},
    {"File/ID", "key 1; box Internal; type SWEEP; key Return; key Escape"},
    // Saved first, the drawing reloads as it is.
    {"File/Reload", "item File/Save; go; box; key Return"},
    // Changed first, so that the first question is whether to save.
    {"File/Open...",
     "item Point/Key In Coordinates; form : 3, 3; box; key Escape; go; box Save the Drawing; key alt+n; "
     "chooser Open: sweep; total 3 3"},
    {"File/Recent File", "", 0, 0, "greyed: it stands for the recent drawings, which File > Open reaches"},
    {"File/New",
     "item Point/Key In Coordinates; form : 3, 3; box; key Escape; go; box Save the Drawing; key alt+n; "
     "box Open CAD Vek Drawing; key Escape; box; key Tab space; total 0 0"},
    {"File/Release", "box; key Return; chooser Save: sweep3"},
    {"File/Exit", "", 0, 0, "ends the program, at once when the drawing has no change (as after File/Release)"},

    // ---- Edit: the journal and the clipboard on the drawing's circle, line and point.
    {"Edit/Undo", "", -1, -1},
    {"Edit/Redo", "", 1, 1},
    {"Edit/Cut", "mode 1; pick point; done", -1, -1},
    {"Edit/Copy", "mode 1; pick line; done"},
    {"Edit/Paste", "pick 1.75 3", 1, 1},
    {"Edit/Select", "mode 1; pick line; done; key Escape"},
    {"Edit/Line Type/Line Type 1", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 2", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 3", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 4", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 5", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 6", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 7", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 8", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 9", "box Modify Entities; key Escape"},
    {"Edit/Line Type/Line Type 10", "box Modify Entities; key Escape"},
    {"Edit/Level (Layer)", "form : 0"},
    {"Edit/Pen Number/Pen No. 1", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 2", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 3", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 4", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 5", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 6", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 7", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 8", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 9", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 10", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 11", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 12", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 13", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 14", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 15", "box Modify Entities; key Escape"},
    {"Edit/Pen Number/Pen No. 16", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 1", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 2", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 3", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 4", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 5", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 6", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 7", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 8", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 9", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 10", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 11", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 12", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 13", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 14", "box Modify Entities; key Escape"},
    {"Edit/Color/Color 15", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 1", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 2", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 3", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 4", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 5", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 6", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 7", "box Modify Entities; key Escape"},
    {"Edit/Weight/Weight 8", "box Modify Entities; key Escape"},
    {"Edit/Area Fill", "box Modify Entities; key Escape; item Edit/Area Fill; box Modify Entities; key Escape"},
    {"Edit/Geometry Display/All Views", "box Modify Entities; key Escape"},
    {"Edit/Geometry Display/View of Definition", "box Modify Entities; key Escape"},
    {"Edit/Drafting Display/All Views", "box Modify Entities; key Escape"},
    {"Edit/Drafting Display/View of Definition", "box Modify Entities; key Escape"},
    {"Edit/Drawing Layout/Unrestricted Use", "box Modify Entities; key Escape"},
    {"Edit/Drawing Layout/Annotation Only", "box Modify Entities; key Escape"},
    {"Edit/Drafting Options/Recreate", "mode 7; done"},
    // The drafting options change notes, labels and dimensions, one after
    // another or as the next ones are made; the drawing has none.
    {"Edit/Drafting Options/Origin", "pick line", 0, 0, "moves a text's origin, and the drawing has no text"},
    {"Edit/Drafting Options/Char Size", "", 0, 0, "changes texts, and the drawing has none"},
    {"Edit/Drafting Options/Char Aspect Ratio", "", 0, 0, "changes texts, and the drawing has none"},
    {"Edit/Drafting Options/Font", "", 0, 0, "changes texts, and the drawing has none"},
    {"Edit/Drafting Options/Justification", "", 0, 0, "changes texts, and the drawing has none"},
    {"Edit/Drafting Options/Text", "pick line", 0, 0, "edits a text, and the drawing has none"},
    {"Edit/Drafting Options/Arrow Type", "", 0, 0, "changes arrows, and the drawing has none"},
    {"Edit/Drafting Options/Ordinary/Basic Dimension", "", 0, 0, "changes dimensions, and the drawing has none"},
    {"Edit/Drafting Options/Linear Arrows In/Out", "pick line", 0, 0, "changes a dimension, and the drawing has none"},
    {"Edit/Drafting Options/Align Arrows/Text", "pick line", 0, 0, "changes a text, and the drawing has none"},
    {"Edit/Drafting Options/Fractions -> Decimal", "", 0, 0, "changes dimensions, and the drawing has none"},
    {"Edit/Drafting Options/Geometric Characteristic", "", 0, 0, "changes tolerance frames, and the drawing has none"},
    {"Edit/Drafting Options/Add Prefix/Suffix", "", 0, 0, "changes dimensions, and the drawing has none"},
    {"Edit/Drafting Options/Witness Lines/Suppress", "", 0, 0, "changes a dimension, and the drawing has none"},
    {"Edit/Drafting Options/Witness Lines/Explode", "", 0, 0, "changes a dimension, and the drawing has none"},
    {"Edit/Drafting Options/Leaders/Reverse End", "", 0, 0, "changes a leader, and the drawing has none"},
    {"Edit/Drafting Options/Leaders/Text Row Alignment", "", 0, 0, "changes a leader, and the drawing has none"},
    {"Edit/Drafting Options/Leaders/Stem Control", "", 0, 0, "changes a leader, and the drawing has none"},
    {"Edit/Drafting Options/Leaders/Text Position", "", 0, 0, "changes a leader, and the drawing has none"},

    // ---- View: each setting taken as its box opens, the switches put back.
    {"View/Depth", "box; key Return"},
    // One view, view 1, fitted to the drawing, as the box offers it.
    {"View/Views", "box Display Views; key Return"},
    {"View/Work", "pick 4 6.5; pick 8 1; key Escape"},
    {"View/Construction", "box; key Return"},
    // Turned once about the view's z axis, the turn ended at the list, and
    // the view kept.
    {"View/Auxiliary/Define", "list 1; form : ; box; key Escape; box; key Return"},
    // The views written first (the auxiliary view kept above) read back.
    {"View/Auxiliary/Input",
     "item View/Auxiliary/Output; chooser View Output: view0; box Auxiliary View Output; key Return; go; "
     "keyin view0"},
    {"View/Auxiliary/Output", "chooser View Output: view1; box Auxiliary View Output; key Return"},
    {"View/Zclip", "box; key Return"},
    // Each item posts its answer after the command's keys.
    {"View/Vectors/None", ""},
    {"View/Vectors/Work View", ""},
    {"View/Vectors/All Views", ""},
    {"View/Borders", "item View/Borders"},
    {"View/Drawing Layout", "box; key Return"},
    // Every shown entity blanked and the visible pieces of the lines made
    // again as new lines: the line comes back, the point and the circle
    // (no lines) stay blanked.
    {"View/Hidden Lines", "box; key Return", -2, 1},
    {"View/Tool Bars...", "box; key Return"},
    {"View/Status Bar", "item View/Status Bar"},
    {"View/Grid", "item View/Grid"},
    {"View/Cursor Pos/None", ""},
    {"View/Cursor Pos/(X,Y)", ""},
    {"View/Cursor Pos/Grid (X,Y)", ""},
    {"View/Cursor Pos/Delta (X,Y)", ""},
    {"View/Cursor Pos/(Angle,Len)", "item View/Cursor Pos/None"},
    {"View/Repaint", ""},

    // ---- Zoom: each view change, then back to the first view.
    {"Zoom/Original Scale", ""},
    {"Zoom/Center/Same Scale", "pick 4 4; key Escape; item Zoom/Original Scale"},
    {"Zoom/Center/Double Scale", "pick 4 4; key Escape; item Zoom/Original Scale"},
    {"Zoom/Center/Half Scale", "pick 4 4; key Escape; item Zoom/Original Scale"},
    {"Zoom/Center/Key In Scale", "pick 4 4; form : 2; box; key Escape; key Escape; item Zoom/Original Scale"},
    {"Zoom/Scale/Double", "item Zoom/Original Scale"},
    {"Zoom/Scale/Half", "item Zoom/Original Scale"},
    {"Zoom/Scale/Key In", "form : 2; box; key Escape; item Zoom/Original Scale"},
    {"Zoom/Max-Min/Points", "pick 0.5 0.5; pick 8 6.5; item Zoom/Original Scale"},
    // Keyed max-mins fit the drawing as the automatic ones do.
    {"Zoom/Max-Min/Key In", "item Zoom/Original Scale"},
    {"Zoom/Max-Min/Auto", "item Zoom/Original Scale"},
    // The new window's box is seen along its left edge while the box asks
    // again; OK ends the command and takes it off.
    {"Zoom/Windows/Define",
     "box Zoom Window Definition; type w1; key alt+a; pick 0.5 0.5; pick 8 6.5; box; drawn 0.5 3; key Return"},
    {"Zoom/Windows/Display", "item Zoom/Original Scale"},
    {"Zoom/Windows/Zoom To/1", "item Zoom/Original Scale"},
    {"Zoom/Last", "item Zoom/Original Scale"},

    // ---- Blank: the drawing's point, line and circle blanked and unblanked in
    // turn; where a blanking finds nothing displayed, the row first unblanks
    // everything (or blanks it, for an unblanking).
    {"Blank/Blank/Type", "box Select Entity Types; key alt+p; key Return", -1, 0},
    {"Blank/Blank/Except Type", "box Select Entity Types; key alt+p; key Return", -2, 0},
    {"Blank/Blank/All", "item Blank/Unblank/All; go"},
    {"Blank/Blank/From Type",
     "item Blank/Unblank/All; go; box Select Entity Types; key alt+p; key Return; mode 7; done", 2, 0},
    {"Blank/Blank/From All", "mode 1; pick line; done", -1, 0},
    {"Blank/Blank/Except N1 to N2", "item Blank/Unblank/All; go; form : 1, 1"},
    {"Blank/Blank/Levels (Layers)", "form : 0", -1, 0},
    {"Blank/Blank/Pens", "item Blank/Unblank/All; go; form : 1"},
    {"Blank/Blank/Color", "item Blank/Unblank/All; go; list 1"},
    {"Blank/Unblank/All", "", 3, 0},
    {"Blank/Unblank/Type", "item Blank/Blank/All; go; box Select Entity Types; key alt+p; key Return", -2, 0},
    {"Blank/Unblank/Except Type", "box Select Entity Types; key alt+p; key Return", 2, 0},
    // Sequence numbers count from 0.
    {"Blank/Unblank/N1 to N2", "item Blank/Blank/All; go; form : 0, 99"},
    {"Blank/Unblank/Levels (Layers)", "item Blank/Blank/All; go; form : 0"},
    {"Blank/Unblank/Pens", "item Blank/Blank/All; go; form : 1"},
    {"Blank/Unblank/Color", "item Blank/Blank/All; go; list 1"},
    {"Blank/Reverse", "", -3, 0},

    // ---- Delete: the single deletions first, then the wholesale ones, each of
    // those on a point keyed in first.
    {"Delete/Last", "", -1, -1},
    {"Delete/From All", "mode 1; pick line; done", -1, -1},
    {"Delete/Duplicates", "box; key Return; box CAD Vek; key Return"},
    {"Delete/Levels (Layers)", "keyin 7"},
    {"Delete/All Not Displayed", "box; key Return"},
    {"Delete/All Not Displayed Type", "box Select Entity Types; key alt+p; key Return; box Ready; key Return"},
    {"Delete/From Type", "box Select Entity Types; key alt+p; key Return; mode 7; done", -1, -1},
    {"Delete/Points", "item Point/Key In Coordinates; form : 3, 3; box; key Escape; go; box; key Return"},
    {"Delete/All Displayed Type",
     "item Point/Key In Coordinates; form : 3, 3; box; key Escape; go; box Select Entity Types; key alt+p; key Return; "
     "box Ready; key Return"},
    {"Delete/All Displayed", "item Point/Key In Coordinates; form : 3, 3; box; key Escape; go; box; key Return"},

    // ---- Point
    {"Point/Freehand Or Grid Snap", "pick 1 6; key Escape", 1, 1},
    {"Point/Key In Coordinates", "form : 1.5, 6; box; key Escape", 1, 1},
    {"Point/Polar", "pick point; form : 30, 1; box; key Escape; key Escape", 1, 1},
    {"Point/Delta", "pick point; form : 0.5, 0.5; box; key Escape; key Escape", 1, 1},
    {"Point/Vectored", "pick point; pick line; form : 0.5; key Escape", 1, 1},
    {"Point/Center", "pick circle; key Escape", 1, 1},
    {"Point/On Circle At Angle", "pick circle; form : 45; box; key Escape; key Escape", 1, 1},
    {"Point/Endpoint", "repick 2.9 1; key Escape", 1, 1},
    {"Point/Intersection",
     "item Line/Key In Coordinates; form Line: 1, 0.5, , 1, 1.5; box Line; key Escape; go; pick line; pick 1 0.7; key "
     "Escape",
     2, 2},
    {"Point/Spline Points", "", 0, 0, "takes a spline's points, and the drawing has no spline"},
    // The field answered is the axis: Xt 2 on the line gives (2, 1).
    {"Point/On Line", "pick line; form : 2; key Escape", 1, 1},
    {"Point/On Curve Normal/On Entity", "list 1; repick line; pick 1.5 1.5; key Escape", 1, 1},
    {"Point/On Curve Normal/Distance From Curve", "list 2; repick line; form : 0.5; pick 1.5 1.5; key Escape", 1, 1},
    {"Point/On Curve Normal/From Curve To Curve", "list 3; repick line; repick circle; key Escape", 1, 1},
    // Its curve pick takes 2-D strings too: the mode box comes first. Done at
    // the position goes back to the normals' list.
    {"Point/On Curve Normal/Freehand On Curve",
     "list 4; mode 1; pick 7 5; pick 6 6.5; key bracketright; box; key Escape", 1, 1},
    {"Point/Modify", "pick point; list 2; form : 3, 4; key Escape"},
    {"Point/On Entity", "repick line; form : 0.25; box; key Escape; key Escape", 1, 1},
    {"Point/Surface Normal", "", 0, 0, "needs a surface, which the drawing has not"},
    {"Point/Text Origin", "", 0, 0, "takes a text's origin, and the drawing has no text"},
    {"Point/Between Two Points", "pick point; pick 2.9 1; key Escape", 1, 1},

    // ---- Line
    {"Line/Freehand Or Grid Snap", "pick 1 2.5; pick 3 2.5; key bracketright", 1, 1},
    {"Line/Key In Coordinates", "form Line: 0.5, 5.5, , 3, 5.5; box Line; key Escape", 1, 1},
    {"Line/Join Two Entities", "repick 2.9 1; repick point; key Escape", 1, 1},
    {"Line/Tangent to Two Entities",
     "item Arc/Circle/Key In Coordinates; form : 3, 6.5; form : 0.5; box; key Escape; go; pick 6 6; pick 3 7; "
     "key Escape",
     2, 2},
    {"Line/Infinite/Horz.", "pick point; key Escape", 1, 1},
    {"Line/Infinite/Vert.", "pick point; key Escape", 1, 1},
    {"Line/Infinite/Both", "pick point; key Escape", 2, 2},
    {"Line/Tanto Curve/Thru Point", "pick point; pick 5 5; key Escape", 1, 1},
    {"Line/Tanto Curve/Par Line", "pick line; pick circle; key Escape", 1, 1},
    {"Line/Tanto Curve/Ref Line", "form : 30; pick line; pick circle; key Escape", 1, 1},
    {"Line/Tanto Curve/At Angle", "pick circle; form : 45; key Escape", 1, 1},
    {"Line/Polar", "pick point; pick line; form : 30, 1.5; box; key Escape; key Escape", 1, 1},
    {"Line/Thru Point/Par Line", "pick point; pick line; key Escape", 1, 1},
    {"Line/Thru Point/Perp Curve", "pick point; repick line; key Escape; key Escape", 1, 1},
    {"Line/Offset Line", "pick line; form : 0.5; pick 1.75 1.5; box; key Escape; key Escape", 1, 1},
    // A wall to the right of two lines (the default) along one segment; done
    // at the next point goes back to the options, done there ends the wall.
    {"Line/Multiple Parallel (Wall)",
     "list 2; list 1; pick 3.5 0.5; pick 4.5 0.5; key bracketright; box; key bracketright", 2, 2},
    // A break line: its pieces and the zigzag of each break, three lines a break.
    {"Line/Break/Equal Segments", "pick 0.5 6.5; pick 3 6.5; form : 3; key Escape", 9, 9},
    {"Line/Break/Crosshair Positions", "pick 0.5 7; pick 3 7; pick 1.5 7; key bracketright; key Escape", 5, 5},
    {"Line/Divide Line", "pick line; form : 2; key Escape", 1, 1},
    {"Line/Make Infinite", "pick line; pick line; key Escape"},
    // As Curve/String: not constrained, one segment, done, stored as one string.
    {"Line/Line and Arc String",
     "list 1; box Constrained; key Tab space; pick 1 6; pick 2 6.5; key bracketright; box; key Tab space; box; key Tab "
     "space",
     1, 1},
    {"Line/Chamfer",
     "item Line/Key In Coordinates; form Line: 0.5, 1, , 0.5, 3; box Line; key Escape; go; list 1; key 1; "
     "pick 1 1; pick 0.5 2; form : 0.2, 45; key Escape",
     1, 1},
    // Escape at the next segment's delta would take the segment back: its Done
    // button ends the chain, and Escape then leaves the start list.
    {"Line/Delta", "list 1; pick 1 3; form : 1, 1; box Delta Line; key Tab Tab Tab Tab space; box; key Escape", 1, 1},
    // The line (1, 2)-(2, 3) produced meets the mirror y = 1 at (0, 1); its
    // reflection (-1, 2)-(-2, 3) lies left of the view. Rescale? is answered
    // No: the reflected line is defined but not displayed.
    {"Line/Reflection",
     "item Line/Key In Coordinates; form Line: 1, 2, , 2, 3; box Line; key Escape; go; pick line; pick 1.5 2.5; "
     "box Rescale; key alt+n; key Escape; key Escape",
     1, 2},

    // ---- Arc/Circle
    {"Arc/Circle/Freehand Or Grid Snap", "pick 2 6; form : 0.4; key Escape", 1, 1},
    {"Arc/Circle/Key In Coordinates", "form : 3, 6; form : 0.4; box; key Escape", 1, 1},
    {"Arc/Circle/Center Point", "pick point; form : 0.3; key Escape", 1, 1},
    // Where 2-D strings may be picked, the picked line stays picked and the
    // mode box asks for more: DONE takes it.
    {"Arc/Circle/Center/Tan Curve", "pick point; pick line; done; form :; key Escape", 1, 1},
    {"Arc/Circle/Three Points",
     "item Point/Key In Coordinates; form : 1.5, 6.5; form : 2.5, 6.5; box; key Escape; go; pick point; pick 1.5 6.5; "
     "pick 2.5 6.5; key Escape",
     3, 3},
    {"Arc/Circle/Center/Two Edge Pnts",
     "item Point/Key In Coordinates; form : 1.5, 4; form : 2, 4.5; box; key Escape; go; pick point; pick 1.5 4; "
     "pick 2 4.5; key Escape",
     3, 3},
    // The line picked away from the circle the row above made tangent to it.
    {"Arc/Circle/Edge/Tan Curve", "pick point; pick 0.75 1; done; form :; key Escape", 1, 1},
    {"Arc/Circle/Modify", "pick circle; form : 0.5; key Escape"},
    {"Arc/Circle/Fillet",
     "item Line/Key In Coordinates; form Line: 0.5, 1, , 0.5, 3; box Line; key Escape; go; list 1; key 1; pick 1.5 1; "
     "pick 0.5 2; form : 0.3; pick 0.8 1.3; key bracketright",
     2, 2},
    {"Arc/Circle/Replace", "pick circle; key 2; form : 6.5, 5; form : 0.8; key Escape"},
    {"Arc/Circle/Dynamic", "move 2 6; form : 0.5; pick 2 6; key Escape", 1, 1},
    {"Arc/Circle/Inscribed", "", 0, 0, "fits a circle in a corner of three lines, and the drawing has one line"},
    {"Arc/Circle/Center/Edge", "pick 2.5 6.5; pick 3 6.5; form :; key Escape; key Escape", 1, 1},
    {"Arc/Circle/Tan Three Curves", "", 0, 0, "needs three curves, and the drawing has one circle"},
    {"Arc/Circle/Divide", "pick circle; form : 4; key Escape", 3, 3},
    {"Arc/Circle/Polar From Arc", "pick circle; form : 45, 0.5; key Escape", 1, 1},

    // ---- Curve
    {"Curve/Spline",
     "list 1; pick 1 6; pick 2 6.5; pick 3 6; key bracketright; box 2D Spline; key bracketright; box Spline Point "
     "Movement; key Return; box 2D Spline; key Escape",
     1, 1},
    {"Curve/3D Spline",
     "list 1; pick 1 6; pick 2 6.5; pick 3 6; key bracketright; box 3D Spline; key bracketright; box 3D Spline; key "
     "Escape",
     1, 1},
    // The curves to offset are picked until DONE.
    {"Curve/Offset", "pick circle; key bracketright; form : 0.25; pick 6 3.5; key Escape; key Escape", 1, 1},
    // The conic dialogs take the crosshair for the centre; each comes back for the next.
    {"Curve/Conic/Ellipse", "box Ellipse; key Return; pick 2 6.5; box Ellipse; key Escape", 1, 1},
    {"Curve/Conic/Hyperbola", "box Hyperbola; key Return; pick 4 2.5; pick 5 2.5; box Hyperbola; key Escape", 1, 1},
    {"Curve/Conic/Parabola", "box Parabola; key Return; pick 8 2.5; box Parabola; key Escape", 1, 1},
    {"Curve/Conic/General", "form :; box General Conic; key Escape", 1, 1},
    {"Curve/Conic/Modify", "pick 4 6.5; form :; key Escape; key Escape"},
    {"Curve/String",
     "list 1; box Constrained; key Tab space; pick 1 6; pick 2 6.5; key bracketright; box; key Tab space; box; key Tab "
     "space",
     1, 1},
    // The polygons' boxes offer separate lines, one line a side.
    {"Curve/Polygon/Triangle", "box; key Escape; list 1; pick 0.5 2; pick 1.5 2; pick 1 3; key Escape; key Escape", 1,
     1},
    // A rectangle by two crosshair positions asks for the next one's first.
    {"Curve/Polygon/Rectangle",
     "box Rectangle; key Return; pick 3.5 2.5; pick 4.5 3; read Indicate Crosshair Position 1; key Escape", 4, 4},
    {"Curve/Polygon/Hexagon", "box Hexagon; key Return; pick 8 2; box Hexagon; key Escape", 6, 6},
    {"Curve/Polygon/Ngon", "box NGon; key Return; pick 8 6; box NGon; key Escape", 5, 5},
    {"Curve/Convert/Point Set -> Line", "", 0, 0, "needs a point set, which the drawing has not"},
    {"Curve/Convert/String -> Line/Arc", "", 0, 0, "needs a string, which the drawing has not"},
    {"Curve/Convert/String -> Point Set", "", 0, 0, "needs a string, which the drawing has not"},
    // The circle gives way to one string of its points.
    {"Curve/Convert/Curve -> Point Set", "pick circle; key bracketright; form :; key Escape; key Escape"},
    // A trace from its start to its end is kept as one string; the next
    // contour's start is asked.
    {"Curve/Contours",
     "pick 3.7 4.5; move 4 4.8; move 4.3 4.5; move 4.5 4.8; pick 4.7 4.5; read Indicate Start; key Escape", 1, 1},

    // ---- Surface
    // The plane z = 0, its patch centred at (4, 2) with a corner at (5, 3); the
    // method list comes back for the next plane.
    {"Surface/Create/Plane", "list 1; form : 0, 0, 1, 0; pick 4 2; pick 5 3; box Indicate Form; key Escape", 1, 1},
    // The circle turned about the line, swept along it and ruled to it (each
    // command then asks for the next curve); DONE ends the list of curves
    // to turn.
    {"Surface/Create/Surface of Revolution", "pick circle; key bracketright; pick line; form :; key Escape", 1, 1},
    {"Surface/Create/Tabulated Cylinder", "repick circle; pick line; form :; key Escape", 1, 1},
    {"Surface/Create/Ruled", "repick line; repick circle; key Escape", 1, 1},
    {"Surface/Create/Developable", "repick line; repick circle; form :; key Escape", 1, 1},
    {"Surface/Create/Free Form", "", 0, 0, "needs a net of curves, and the drawing has one line and one circle"},
    {"Surface/Create/Fillet", "", 0, 0, "fillets two surfaces, and the drawing has none"},
    {"Surface/Create/Sphere", "box Sphere; key Return; pick 2 6; box Sphere; key Escape", 1, 1},
    {"Surface/Create/Cylinder", "box Cylinder; key Return; pick line; box Cylinder; key Escape", 1, 1},
    {"Surface/Create/Torus", "box Torus; key Escape", 0, 0,
     "its radii open at 0, which the box refuses; typing them is not settled"},
    {"Surface/Create/Cone", "box Cone; key Return; pick line; box Cone; key Escape", 1, 1},
    {"Surface/Projection w/ Surfaced Edges", "", 0, 0, "projects surfaces, and the drawing has none"},
    {"Surface/Intersections/General", "", 0, 0, "intersects surfaces, and the drawing has none"},
    {"Surface/Intersections/Confined", "", 0, 0, "intersects surfaces, and the drawing has none"},
    {"Surface/Project Curve to Surface", "", 0, 0, "projects onto a surface, and the drawing has none"},
    {"Surface/Draft Curve to Surface", "", 0, 0, "drafts onto a surface, and the drawing has none"},
    // The circle drafted at 1 degree down to -1, on its outer side; the draft
    // form comes back for the next curve.
    {"Surface/Draft Curve to Depth", "form : 1, -1, 0.01; pick circle; key bracketright; pick 8 5; box; key Escape", 1,
     1},
    {"Surface/Surface Edge Curve", "", 0, 0, "takes a surface's edge, and the drawing has none"},
    {"Surface/Modify Surface Paths", "box; key Return"},
    {"Surface/Define Lines from Surface", "", 0, 0, "needs a surface, which the drawing has not"},
    {"Surface/Cross Section", "", 0, 0, "cuts surfaces, and the drawing has none"},
    {"Surface/Surface Normals/Display", "", 0, 0, "shows surface normals, and the drawing has no surface"},
    {"Surface/Surface Normals/Reverse", "", 0, 0, "reverses surface normals, and the drawing has no surface"},
    {"Surface/Modify Surface Parameters", "", 0, 0, "changes a surface, and the drawing has none"},

    // ---- Modify: the transformations on a point keyed in first, so that the
    // drawing's own entities stay where the later rows pick them.
    {"Modify/Array/Rectangular", "box Rectangular; key Return; pick point; pick 7.5 1", 1, 1},
    {"Modify/Array/Circular", "box Circular; key Return; pick point; pick 7.5 3", 1, 1},
    // The point mirrored across the axis x = 1 given by two crosshair positions.
    {"Modify/Mirror", "list 1; pick 1 6; pick 1 5; mode 1; pick point; key bracketright; done", 1, 1},
    {"Modify/Translate",
     "item Point/Key In Coordinates; form : 8, 6; box; key Escape; go; box Translation; key alt+d; key alt+x; "
     "key ctrl+a; type 0.5; key Return; mode 1; pick 8 6; done",
     1, 1},
    {"Modify/Rotate",
     "item Point/Key In Coordinates; form : 8, 6.5; box; key Escape; go; box Rotate; key Return; mode 1; pick 8 6.5; "
     "done; pick 8 5",
     1, 1},
    {"Modify/Copy/Translate",
     "item Point/Key In Coordinates; form : 8, 4; box; key Escape; go; box Translation; key alt+d; key alt+x; "
     "key ctrl+a; type 0.5; key Return; mode 1; pick 8 4; done",
     2, 2},
    {"Modify/Copy/Rotate",
     "item Point/Key In Coordinates; form : 8, 3; box; key Escape; go; box Rotate; key Return; mode 1; pick 8 3; done; "
     "pick 8 2",
     2, 2},
    // Escape at the element menu lets the array go and asks for the next one.
    {"Modify/Explode/Array", "pick 7.5 1; key Escape; key Escape"},
    // The line moved 0.3 to the right, the lines to stretch found by the program;
    // the command then asks for the next entities to move.
    {"Modify/Stretch", "pick line; key bracketright; box Stretch; key Return; pick 2.9 1; pick 3.2 1; key Escape"},
    // Each trim on lines keyed in for it, crossing at (4, 5.5).
    {"Modify/Trim/One End",
     "item Line/Key In Coordinates; form Line: 3, 5.5, , 5, 5.5; form Line: 4, 5, , 4, 6; box Line; key Escape; go; "
     "repick 4.8 5.5; repick 4 5.8; key Escape",
     2, 2},
    {"Modify/Trim/Intersection",
     "item Line/Key In Coordinates; form Line: 3, 6.5, , 5, 6.5; form Line: 4, 6, , 4, 7; box Line; key Escape; go; "
     "repick 4.8 6.5; repick 4 6.8; key Escape",
     2, 2},
    {"Modify/Trim/Middle",
     "item Line/Key In Coordinates; form Line: 3, 4.5, , 5, 4.5; form Line: 3.5, 4, , 3.5, 5; form Line: 4.5, 4, , "
     "4.5, 5; box Line; key Escape; go; repick 3.5 4.8; repick 4.5 4.8; repick 4 4.5; key Escape",
     4, 4},
    {"Modify/Trim/Both Ends",
     "item Line/Key In Coordinates; form Line: 3, 3.5, , 5, 3.5; form Line: 3.5, 3, , 3.5, 4; form Line: 4.5, 3, , "
     "4.5, 4; box Line; key Escape; go; repick 3.5 3.8; repick 4.5 3.8; repick 4 3.5; key Escape",
     3, 3},
    {"Modify/Trim/To Crosshairs", "repick 2.9 1; pick 2.5 1; key Escape"},
    {"Modify/Trim/To Point", "repick 2.5 1; repick point; key Escape"},
    {"Modify/Trim/Break @ Intersection",
     "item Line/Key In Coordinates; form Line: 5.5, 2.5, , 7.5, 2.5; form Line: 6.5, 2, , 6.5, 3; box Line; key "
     "Escape; "
     "go; repick 7 2.5; repick 6.5 2.8; key Escape",
     3, 3},
    // Each pick breaks the curve where it is picked: the line, then its first piece.
    {"Modify/Trim/Break @ Crosshairs", "repick line; pick 1.5 1; key Escape", 2, 2},
    {"Modify/Trim/To Plane", "", 0, 0, "trims to a plane, and the drawing has none"},
    // The point projected by 1 along the depth: its copy and the line joining them.
    {"Modify/Project", "form : 1; mode 1; pick point; key bracketright; done", 2, 2},
    {"Modify/Zero Z", "box; key Return"},
    // The groups last, as they take the drawing's entities out of the picks of
    // the rows above: the point, then all that is displayed; after each, the
    // group menu again (after a key, once its message is read). The outer group
    // is then exploded whole.
    {"Modify/Group/Selected Items", "mode 1; pick point; done; key Return; key Escape", 1, 1},
    {"Modify/Group/All Displayed", "key Return; key Escape", 1, 1},
    {"Modify/Explode/Group", "pick point; list 2; key Escape", -1, -1},

    // ---- Verify: each verification shown and taken with OK.
    {"Verify/Points/One Point", "pick point; box; key Return; key Escape"},
    {"Verify/Points/Two Points", "pick point; pick 2.9 1; box; key Return; key Escape"},
    {"Verify/Points/Point To Line", "pick point; pick line; box; key Return; key Escape"},
    {"Verify/Lines/One Line", "pick line; box; key Return; key Escape"},
    {"Verify/Lines/Two Lines",
     "item Line/Key In Coordinates; form Line: 0.5, 1.5, , 3, 2; box Line; key Escape; go; pick line; pick 1.75 1.75; "
     "box; key Return; key Escape",
     1, 1},
    {"Verify/Arcs", "pick circle; box; key Return; key Escape"},
    {"Verify/Splines", "", 0, 0, "verifies a spline, and the drawing has none"},
    {"Verify/Ellipses", "", 0, 0, "verifies an ellipse, and the drawing has none"},
    {"Verify/Hyperbolas", "", 0, 0, "verifies a hyperbola, and the drawing has none"},
    {"Verify/Parabolas", "", 0, 0, "verifies a parabola, and the drawing has none"},
    {"Verify/Arrays", "", 0, 0, "verifies an array, and the drawing has none"},
    {"Verify/Groups", "", 0, 0, "verifies a group, and the drawing has none"},
    {"Verify/General", "pick point; pick line; box; key Return; key Escape"},
    {"Verify/Drafting", "", 0, 0, "verifies a drafting entity, and the drawing has none"},
    {"Verify/Polygons", "", 0, 0, "verifies a polygon, and the drawing has none"},
    {"Verify/Layer/Pen/Color/Weight/Font", "pick line; box; key Return; key Escape"},
    {"Verify/View of Definition", "pick line; box; key Return; key Escape"},
    {"Verify/Any Entity", "pick line; box; key Return; key Escape"},
    {"Verify/All Pen/1", "key Escape"},
    {"Verify/All Pen/2", "key Escape"},
    {"Verify/All Pen/3", "key Escape"},
    {"Verify/All Pen/4", "key Escape"},
    {"Verify/All Pen/5", "key Escape"},
    {"Verify/All Pen/6", "key Escape"},
    {"Verify/All Pen/7", "key Escape"},
    {"Verify/All Pen/8", "key Escape"},
    {"Verify/All Pen/9", "key Escape"},
    {"Verify/All Pen/10", "key Escape"},
    {"Verify/All Pen/11", "key Escape"},
    {"Verify/All Pen/12", "key Escape"},
    {"Verify/All Pen/13", "key Escape"},
    {"Verify/All Pen/14", "key Escape"},
    {"Verify/All Pen/15", "key Escape"},
    {"Verify/All Pen/16", "key Escape"},
    {"Verify/Count", "box Entity Type Count; key Return"},
    {"Verify/Sequence Number/Last", "box; key Return"},
    // The numbers are written on the screen to be read; a repaint takes them off.
    {"Verify/Sequence Number/Entity", "pick line; key Escape; item View/Repaint"},
    // The number is shown beside its entity and the form comes back for the next.
    {"Verify/Sequence Number/N", "form : 1; box; key Escape; item View/Repaint"},
    {"Verify/Sequence Number/N1 to N2", "form : 0, 3; item View/Repaint"},
    {"Verify/Layers Used", "box; key Return"},
    {"Verify/Geometric Analysis/Splines", "", 0, 0, "analyses a spline, and the drawing has none"},
    {"Verify/Geometric Analysis/2-D Section",
     "box Reference; key Return; mode 1; pick circle; key bracketright; done; done; box 2-D Analysis; key Return; "
     "key Escape"},
    {"Verify/Geometric Analysis/3-D", "", 0, 0, "analyses a closed section in 3-D: its answers are not settled yet"},
    {"Verify/Geometric Analysis/Volumes",
     "form : 1, 1; box; key Return; mode 1; pick circle; key bracketright; key bracketright; box; key Return; key "
     "Escape"},

    // ---- Drafting: dimensions of the line and the circle, a note and a label;
    // each dimension's text is placed where it is, and the next pick left.
    {"Drafting/Dimension/Linear/Horizontal", "pick 0.6 1; pick 2.9 1; pick 1.75 0.3; key bracketright; key Escape", 1,
     1},
    {"Drafting/Dimension/Linear/Vertical", "pick point; pick 2.9 1; pick 3.5 2.5; key bracketright; key Escape", 1, 1},
    {"Drafting/Dimension/Linear/Point to Point", "pick point; pick 2.9 1; pick 3 3; key bracketright; key Escape", 1,
     1},
    {"Drafting/Dimension/Linear/Parallel",
     "pick 0.6 1; pick 2.9 1; list 1; pick line; pick 1.75 1.5; key bracketright; key Escape", 1, 1},
    {"Drafting/Dimension/Linear/XT Ordinate", "pick 0.6 1; pick 2.9 1; pick 2.9 2.5; key bracketright; key Escape", 1,
     1},
    {"Drafting/Dimension/Linear/YT Ordinate", "pick 0.6 1; pick circle; pick 8 3; key bracketright; key Escape", 1, 1},
    {"Drafting/Dimension/Linear/Running Horizontal",
     "pick 0.6 1; pick 2.9 1; pick 1.75 0.3; key bracketright; key Escape", 1, 1},
    {"Drafting/Dimension/Linear/Running Vertical", "pick 0.6 1; pick point; pick 0.2 2.5; key bracketright; key Escape",
     1, 1},
    {"Drafting/Dimension/Angular",
     "item Line/Key In Coordinates; form Line: 0.5, 1, , 1.5, 2.5; box Line; key Escape; go; pick line; pick 1 1.75; "
     "pick 2 2; key bracketright; key Escape",
     2, 2},
    {"Drafting/Dimension/Radius", "pick circle; form Radius Dimension; pick 7.5 6.5; key bracketright; key Escape", 1,
     1},
    {"Drafting/Dimension/Diameter", "pick circle; form Diameter Dimension; pick 7.5 3.5; key bracketright; key Escape",
     1, 1},
    {"Drafting/Text/Note", "pick 4 7; form Note Definition: NOTE, ; key Escape", 1, 1},
    {"Drafting/Text/Label", "repick circle; form Label Definition: LABEL, ; pick 8 6; key Escape", 1, 1},
    {"Drafting/Text/Edit", "pick 4.2 7.1; form Edit Text: , ; key Escape"},
    {"Drafting/Text/Note I/O/Input", "", 0, 0, "reads a note file, and none was written before"},
    {"Drafting/Text/Note I/O/Output",
     "mode 1; pick 4.2 7.1; key bracketright; done; chooser Text Output File: note1; done"},
    {"Drafting/Misc/X-Hatch",
     "box; key Return; mode 1; pick circle; key bracketright; done; done; box; key Return; done", 1, 1},
    // The dialog's defaults (a detail circle by centre and edge, the
    // magnified one too, with a border): the detail circle round the circle
    // and the crosshatch in it, the bordered circle of radius 2 about
    // (2.5, 4), the joining line, and Yes to "Selection OK?": the cut copies
    // the circle, its crosshatch and the detail circle into the border (the
    // joining line only touches the detail circle).
    {"Drafting/Misc/Detail", "box; key Return; pick 6 5; pick 7.2 5; pick 2.5 4; pick 2.5 6; box; key Return", 6, 6},
    {"Drafting/Misc/Arrow", "repick line; key Escape", 1, 1},
    {"Drafting/Misc/Balloon", "repick point; form Balloon Definition: 0.5, 1; pick 1 5; key Escape", 1, 1},
    // A centerline is in neither column of the count.
    {"Drafting/Misc/Centerline", "pick circle; key Escape"},
    {"Drafting/Misc/Datum Ref.", "form Datum Reference: A; pick 4 2; key Escape", 1, 1},
    {"Drafting/Misc/Feature Control Frame", "form Feature Control Frame: , , , 0.005; pick 4 3; key Escape", 1, 1},
    {"Drafting/Options", "box; key Return"},

    // ---- Tools: the menu sets switched and back.
    {"Tools/Geometry (Main)", ""},
    {"Tools/Shading/CAD Vek", "box; key Return", 0, 0, "shades surfaces, and the drawing has none"},
    {"Tools/Shading/Direct3D", "box; key Return", 0, 0, "shades surfaces, and the drawing has none"},
    {"Tools/Shading/OpenGL", "box; key Return", 0, 0, "shades surfaces, and the drawing has none"},
    {"Tools/Drafting", "item Tools/Geometry (Main)"},
    {"Tools/DEL", "item Tools/Geometry (Main)"},
    {"Tools/Dynamic", "item Tools/Geometry (Main)"},
    {"Tools/BOM", "key Escape; item Tools/Geometry (Main)"},
    {"Tools/Options", "box; key Return"},
    {"Tools/Palettes", "box; key Return"},

    // ---- Help
    {"Help/Contents", "box; key Escape"},
    {"Help/Using Help", "box; key Escape"},
    {"Help/Ostrel Homepage", "", 0, 0, "opens a web page in a browser, which the test machine has not"},
    {"Help/About CAD Vek", "box; key Return"},
};

}  // namespace

std::span<const Row> sweep_rows() { return ROWS; }

}  // namespace menu_sweep
