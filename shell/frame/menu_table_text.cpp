// The frame's menu table: the six menu sets with every item's text and
// command id, the keys each keyed command id posts, and the accelerators.
//
// Format, one entry a line, two blanks of indentation a level:
//   menu NAME                   a menu set; its pop-ups follow one level in
//   popup "TITLE" [: KEYS]      a pop-up; KEYS, when given, lead every key
//                               sequence inside it (else its parent's lead)
//   item "TEXT" ID [grayed] [: KEYS]
//                               a menu item; with a colon it posts the lead
//                               keys followed by KEYS (nothing after the colon
//                               posts nothing)
//   separator
//   use MENU "TITLE"            the pop-up TITLE of an earlier menu set again
//   part NAME                   entries that several pop-ups share; they
//                               follow one level in and are read where an
//                               insert names them
//   insert NAME [: KEYS]        the entries of part NAME here; KEYS, when
//                               given, lead their key sequences in place of
//                               the pop-up's lead
//   keys ID : KEYS              the keys of an id that no menu item gives
//   keys FIRST-LAST : LEAD / K1 K2 ...
//                               ids FIRST to LAST post LEAD followed by K1, K2, ...
//   accel TABLE KEY ID          an accelerator
// Keys are separated by blanks: "Ctrl-F" is a control character, anything
// else one character. "\t" in a text is a tab. Lines starting with "#" are
// comments.
#include "shell/frame/menu_table.h"

namespace {

// Holds the menu sets, key sequences and accelerators as one text, which the table reader takes
// line by line from the top. Order therefore counts: a part or menu has to stand above the menus
// that insert or use it. An id may appear in several places as long as its full sequence comes out
// the same each time; otherwise the reader keeps the first and reports an error. The raw string
// needs its "table" delimiter because titles such as "(&X,Y)" contain a parenthesis followed by a
// quote, which would end an undelimited one.
constexpr std::string_view TABLE = R"table(
# The File items of the drafting, DEL and property menus.
part DraftingFileItems
  item "&New\tCtrl+N" 12299
  item "&Open\tCtrl+O" 12300
  separator
  item "&Save\tCtrl+S" 12307
  item "Save &As" 16733 : 1 1
  separator
  item "&Print...\tCtrl+P" 12302
  item "Print Pre&view" 12309
  item "Print Set&up" 12313
  separator
  item "&Import" 12291
  item "&Export" 12292
# The pattern files.
part Patterns
  popup "P&atterns" : Ctrl-F 6 2
    item "&Create" 16589 : 1
    item "&Retrieve" 16590 : 2
    item "&Snapshot" 16594 : 7
    item "&Template" 16595 : 8
# The drawing-file items and the end of the File menus.
part FileEnd
  separator
  item "&Reload" 16734 : 1 2
  item "Re&lease" 16735 : 1 5
  item "&ID" 16736 : 1 8
  separator
  item "Recent File" 57616 grayed
  separator
  item "E&xit" 12301
# The edit journal and the clipboard, at the head of every Edit menu.
part EditHead
  item "&Undo\tCtrl+Z" 16921 : U
  item "&Redo\tCtrl+Y" 16922 : Ctrl-U
  separator
  item "Cu&t\tCtrl+X" 12310
  item "&Copy\tCtrl+C" 12311
  item "&Paste\tCtrl+V" 12312
  separator
# The attributes of the geometry, DEL and property Edit menus.
part EditAttributes
  item "&Select" 16753 : Ctrl-F Ctrl-Y 2
  item "Line T&ype" 16754 : Ctrl-F 5 1 1
  item "&Level (Layer)" 16765 : Ctrl-F 5 2
  popup "Pen &Number" : Ctrl-F 5 3
    item "Pen No. &1" 16766 : 1
    item "Pen No. &2" 16767 : 2
    item "Pen No. &3" 16768 : 3
    item "Pen No. &4" 16769 : 4
    item "Pen No. &5" 16770 : 5
    item "Pen No. &6" 16771 : 6
    item "Pen No. &7" 16772 : 7
    item "Pen No. &8" 16773 : 8
    item "Pen No. &9" 16749 : 9
    item "Pen No. 1&0" 16750 : 0
    item "Pen No. 11" 16751 : !
    item "Pen No. 12" 16752 : @
    item "Pen No. 13" 16764 : #
    item "Pen No. 14" 16789 : $
    item "Pen No. 15" 16798 : %
    item "Pen No. 16" 16417 : ^
  item "C&olor" 16774 : Ctrl-F 5 4 1
  item "&Weight" 16790 : Ctrl-F 5 5 1
  item "Area &Fill" 16799 : Ctrl-F 5 6
# Where geometry and drafting are shown.
part EditDisplays
  popup "&Geometry Display" : Ctrl-F 5 !
    item "&All Views" 16800 : 1
    item "&View of Definition" 16801 : 2
  popup "&Drafting Display" : Ctrl-F 5 @
    item "&All Views" 16802 : 1
    item "&View of Definition" 16803 : 2
  popup "D&rawing Layout" : Ctrl-F 5 #
    item "&Unrestricted Use" 16804 : 1
    item "&Annotation Only" 16805 : 2
# The drafting options: a pop-up of the geometry Edit menu, the body of the drafting one.
part DraftingOptions
  item "R&ecreate" 16620 : &
  item "&Origin" 16622 : @ 1
  item "Char Si&ze" 16623 : @ 2
  item "Char &Aspect Ratio" 16402 : @ 3
  item "&Font" 16625 : @ 4
  item "&Justification" 16626 : @ 5
  item "&Text" 16614 : #
  item "Arrow T&ype" 16627 : @ 6
  item "Ordinary/&Basic Dimension" 16624 : @ 7
  item "Linear Arrows &In/Out" 16910 : @ 8
  item "Align Arrows/Te&xt" 16911 : @ 0
  item "Fractions -> &Decimal" 16912 : @ !
  item "&Geometric Characteristic" 16913 : @ @
  item "A&dd Prefix/Suffix" 16914 : @ #
  popup "&Witness Lines" : Ctrl-F ^ @
    item "&Suppress" 16916 : %
    item "&Explode" 16917 : ^
  popup "&Leaders" : Ctrl-F ^ @
    item "&Reverse End" 16915 : $
    item "Text Row &Alignment" 16918 : & 1
    item "&Stem Control" 16919 : & 2
    item "Text &Position" 16920 : & 3
# The View items of the geometry and drafting menus.
part ViewItems
  item "&Depth" 16866 : 2
  item "&Views" 16867 : 3
  item "&Work" 16868 : 4
  item "&Construction" 16869 : !
  popup "&Auxiliary"
    item "&Define" 16870 : 5
    item "&Input" 12303
    item "&Output" 16871 : $
  item "&Zclip" 16872 : 6
  popup "V&ectors" : Ctrl-F 8 7
    item "&None" 16873 : 1
    item "&Work View" 16874 : 2
    item "&All Views" 16875 : 3
  item "&Borders" 16876 : 9
  item "Drawing &Layout" 16877 : %
  item "&Hidden Lines" 16878 : @
  separator
  item "&Tool Bars..." 12298
  item "&Status Bar" 59393
  item "&Grid\tCtrl+G" 12305
# The drafting commands: a pop-up each in the geometry Drafting menu, a menu each in the drafting menus.
part DimensionItems
  popup "&Linear" : Ctrl-F ^ 6
    item "&Horizontal" 16601 : 1
    item "&Vertical" 16602 : 2
    item "Poin&t to Point" 16603 : 3
    item "&Parallel" 16604 : 4
    item "&XT Ordinate" 16605 : 5
    item "&YT Ordinate" 16606 : 6
    item "&Running Horizontal" 16607 : 7
    item "Ru&nning Vertical" 16608 : 8
  item "&Angular" 16609 : 7
  item "&Radius" 16610 : 8
  item "&Diameter" 16611 : 9
part TextItems
  item "&Note" 16612 : 0
  item "&Label" 16613 : !
  item "&Edit" 16614 : #
  popup "Note &I/O" : Ctrl-F ^ $
    item "&Input" 16621 : 2
    item "&Output" 16615 : 1
part MiscItems
  item "X-&Hatch" 16598 : 3
  item "D&etail" 16599 : 4
  item "&Arrow" 16600 : 5
  item "&Balloon" 16616 : %
  item "&Centerline" 16619 : *
  item "&Datum Ref." 16617 : ^ 1
  item "&Feature Control Frame" 16618 : ^ 2
# The switches between the menu sets, at the head of every Tools menu.
part ToolsSwitch
  item "&Geometry (Main)" 12294
  popup "&Shading" : Ctrl-F 8
    item "CAD &Vek" 16510 : ^
    item "Direct&3D" 16943 : &
    item "&OpenGL" 16944 : *
  item "&Drafting" 12293
  item "DE&L" 12295
  item "D&ynamic" 12297
  item "&BOM" 12296
menu VekwinMenu
  popup "&File" : Ctrl-F 6
    item "&New\tCtrl+N" 12299
    item "&Open...\tCtrl+O" 12300
    separator
    item "&Save\tCtrl+S" 12307
    item "Save &As..." 16733 : 1 1
    separator
    item "&Print...\tCtrl+P" 12302
    item "Print Pre&view" 12309
    item "Print Set&up..." 12313
    separator
    item "&Import..." 12291
    item "&Export..." 12292
    insert Patterns
    insert FileEnd
  popup "&Edit"
    insert EditHead
    insert EditAttributes
    separator
    insert EditDisplays
    separator
    popup "Dra&fting Options" : Ctrl-F ^
      insert DraftingOptions
  popup "&View" : Ctrl-F 8
    insert ViewItems
    popup "Cursor &Pos"
      item "&None" 1722
      item "(&X,Y)" 1723
      item "&Grid (X,Y)" 1724
      item "&Delta (X,Y)" 1725
      item "(&Angle,Len)" 1726
    item "&Repaint\tCtrl+R" 12306
  popup "&Zoom" : Ctrl-Z
    item "&Original Scale" 16851 : 1
    popup "&Center"
      item "&Same Scale" 16852 : 2
      item "&Double Scale" 16853 : 3
      item "&Half Scale" 16854 : 4
      item "&Key In Scale" 16855 : 5
    popup "&Scale"
      item "&Double" 16856 : 6
      item "&Half" 16857 : 7
      item "&Key In" 16858 : 8
    popup "&Max-Min"
      item "&Points" 16859 : 9
      item "&Key In" 16860 : 0
      item "&Auto" 16861 : !
    item "&Windows" 16862 : @
    item "&Last" 16864 : $
  popup "&Blank" : Ctrl-F 2
    popup "&Blank"
      item "&Type" 16419 : 1
      item "&Except Type" 16420 : 2
      item "&All" 16421 : 3
      item "F&rom Type" 16422 : 4
      item "&From All" 16423 : 5
      item "Except &N1 to N2" 16424 : 6
      item "&Levels (Layers)" 16425 : 7 1
      item "&Pens" 16427 : 7 3
      item "&Color" 16429 : 7 5
    popup "&Unblank"
      item "&All" 16430 : 8
      item "&Type" 16431 : 9
      item "&Except Type" 16467 : 0
      item "N1 to N2" 16468 : !
      item "&Levels (Layers)" 16469 : @ 1
      item "&Pens" 16471 : @ 3
      item "&Color" 16473 : @ 5
    item "&Reverse" 16474 : #
  popup "&Delete"
    item "&Points" 16408 : Ctrl-F 3 1
    item "From &Type" 16409 : Ctrl-F 3 2
    item "From &All" 16410 : Ctrl-F 3 3
    item "&Last" 16411 : Ctrl-D
    item "All &Displayed" 16412 : Ctrl-F 3 5
    item "All &Not Displayed" 16413 : Ctrl-F 3 6
    item "All D&isplayed Type" 16414 : Ctrl-F 3 7
    item "All N&ot Displayed Type" 16415 : Ctrl-F 3 8
    item "Le&vels (Layers)" 16416 : Ctrl-F 3 9 1
    item "D&uplicates" 16945 : Ctrl-F 3 !
  popup "&Point" : Ctrl-P
    item "&Freehand Or Grid Snap" 16432 : 1
    item "&Key In Coordinates" 16433 : 2
    item "&Polar" 16434 : 3
    item "&Delta" 16435 : 4
    item "&Vectored" 16436 : 5
    item "&Center" 16437 : 6
    item "&On Circle At Angle" 16438 : 7
    item "&Endpoint" 16439 : 8
    item "&Intersection" 16440 : 9
    item "&Spline Points" 16441 : 0
    item "On &Line" 16442 : !
    popup "On Curve &Normal" : Ctrl-P @
      item "&On Entity" 16443 : 1
      item "&Distance From Curve" 16924 : 2
      item "&From Curve To Curve" 16925 : 3
      item "F&reehand On Curve" 16926 : 4
    item "&Modify" 16444 : #
    item "On En&tity" 16445 : $
    item "S&urface Normal" 16446 : %
    item "Text O&rigin" 16593 : ^
    item "Bet&ween Two Points" 16743 : &
  popup "&Line" : Ctrl-L
    item "&Freehand Or Grid Snap" 16447 : 1
    item "&Key In Coordinates" 16448 : 2
    item "&Join Two Entities" 16449 : 3
    item "&Tangent to Two Entities" 16450 : 4
    popup "&Infinite" : Ctrl-L 5
      item "&Horz." 16451 : 1
      item "&Vert." 16452 : 2
      item "&Both" 16453 : 3
    popup "&Tanto Curv&e" : Ctrl-L 6
      item "T&hru Point" 16454 : 1
      item "&Par Line" 16459 : 2
      item "Re&f Line" 16460 : 3
      item "At &Angle" 16462 : 4
    item "&Polar" 16455 : 7
    item "Thr&u Point/Par Line" 16456 : 8
    item "Thru Poi&nt/Perp Curve" 16457 : 9
    item "&Offset Line" 16458 : 0
    item "Mu&ltiple Parallel (Wall)" 16929 : !
    popup "&Break" : Ctrl-L @
      item "Equal &Segments" 16930 : 1
      item "&Crosshair Positions" 16931 : 2
    item "Di&vide Line" 16461 : #
    item "&Make Infinite" 16466 : $
    item "Line and Arc &String" 16923 : %
    item "&Chamfer" 16463 : ^
    item "&Delta" 16464 : &
    item "&Reflection" 16465 : *
  popup "&Arc/Circle"
    item "&Freehand Or Grid Snap" 16511 : Ctrl-A 1
    item "&Key In Coordinates" 16512 : Ctrl-A 2
    item "Center &Point" 16513 : Ctrl-A 3
    item "Center/Tan &Curve" 16514 : Ctrl-A 4
    item "&Three Points" 16515 : Ctrl-A 5
    item "Center/Two &Edge Pnts" 16516 : Ctrl-A 6
    item "Ed&ge/Tan Curve" 16517 : Ctrl-A 7
    item "&Modify" 16518 : Ctrl-A 8
    item "&Fillet" 16519 : Ctrl-A 9
    item "&Replace" 16520 : Ctrl-A 0
    item "&Dynamic" 16521 : Ctrl-A !
    item "&Inscribed" 16522 : Ctrl-A @
    item "Ce&nter/Edge" 16523 : Ctrl-A #
    item "Tan T&hree Curves" 16524 : Ctrl-A $
    item "Di&vide" 16525 : Ctrl-A %
    item "Polar From &Arc" 16942 : Ctrl-F ! ^
  popup "&Curve" : Ctrl-F
    item "&Spline" 16475 : @ 1
    item "&3D Spline" 16884 : % !
    item "&Offset" 16476 : @ 2
    popup "&Conic" : Ctrl-F @ 3
      item "&Ellipse" 16477 : 1
      item "&Hyperbola" 16478 : 2
      item "&Parabola" 16479 : 3
      item "&General" 16480 : 4
      item "&Modify" 16481 : 5
    item "S&tring" 16482 : @ 4
    popup "&Polygon" : Ctrl-F @ 5
      item "&Triangle" 16483 : 1
      item "&Rectangle" 16484 : 2
      item "&Hexagon" 16485 : 3
      item "&Ngon" 16486 : 4
    popup "Con&vert" : Ctrl-F @ 6
      item "&Point Set -> Line" 16487 : 1
      item "&String -> Line/Arc" 16488 : 2
      item "S&tring -> Point Set" 16489 : 3
      item "&Curve -> Point Set" 16927 : 4
    item "Co&ntours" 16490 : @ 7
  popup "&Surface" : Ctrl-F %
    popup "&Create" : Ctrl-F % 1
      item "&Plane" 16885 : 1
      item "Surface of Re&volution" 16886 : 2
      item "Tabulated C&ylinder" 16887 : 3
      item "&Ruled" 16888 : 4
      item "&Developable" 16889 : 5
      item "Fr&ee Form" 16890 : 6
      item "&Fillet" 16891 : 7
      item "&Sphere" 16892 : 8
      item "&Cylinder" 16893 : 9
      item "&Torus" 16894 : 0
      item "&Cone" 16895 : !
    item "Pro&jection w/ Surfaced Edges" 16897 : 2
    popup "&Intersections"
      item "&General" 16898 : 3
      item "&Confined" 16899 : 4
    item "&Project Curve to Surface" 16900 : 5
    item "&Draft Curve to Surface" 16901 : 7
    item "Dra&ft Curve to Depth" 16902 : 0
    item "Surface &Edge Curve" 16903 : 6
    item "&Modify Surface Paths" 16904 : 8
    item "Define &Lines from Surface" 16905 : 9
    item "Cross &Section" 16906 : @
    popup "Surface &Normals" : Ctrl-F % #
      item "&Display" 16907 : 1
      item "&Reverse" 16909 : 2
    item "Modify Surface Parameters" 16908 : $
  popup "&Modify"
    popup "&Array" : Ctrl-F # 2
      item "&Rectangular" 16559 : 1
      item "&Circular" 16560 : 2
    popup "&Group" : Ctrl-F # 3
      item "&Selected Items" 16561 : 1
      item "&All Displayed" 16582 : 2
    item "&Mirror" 16562 : Ctrl-F # 4
    item "&Translate" 16563 : Ctrl-F # 5
    item "&Rotate" 16564 : Ctrl-F # 6 1
    item "&Copy/Translate" 16565 : Ctrl-F # 7
    item "C&opy/Rotate" 16566 : Ctrl-F # 8 1
    popup "&Explode" : Ctrl-F #
      item "&Array" 16567 : 9
      item "&Group" 16568 : #
    item "&Stretch" 16569 : Ctrl-F # 0
    popup "Tr&im" : Ctrl-T
      item "&One End" 16570 : 1
      item "&Intersection" 16571 : 2
      item "&Middle" 16572 : 3
      item "&Both Ends" 16573 : 4
      item "To &Crosshairs" 16574 : 5
      item "To &Point" 16575 : 6
      item "&Break @ Intersection" 16576 : 7
      item "B&reak @ Crosshairs" 16577 : 8
      item "To P&lane" 16578 : 9
    item "&Project" 16579 : Ctrl-F # @
    item "&Zero Z" 16580 : Ctrl-F # $
  popup "Verif&y" : Ctrl-F
    popup "&Points" : Ctrl-F $ 1
      item "&One Point" 16526 : 1
      item "&Two Points" 16527 : 2
      item "&Point To Line" 16528 : 3
    popup "&Lines" : Ctrl-F $ 2
      item "&One Line" 16529 : 1
      item "&Two Lines" 16530 : 2
    item "&Arcs" 16531 : $ 3
    item "&Splines" 16532 : $ 4
    item "&Ellipses" 16533 : $ 5
    item "&Hyperbolas" 16534 : $ 6
    item "Pa&rabolas" 16535 : $ 7
    item "Arra&ys" 16536 : $ 8
    item "&Groups" 16537 : $ 9
    item "Ge&neral" 16538 : $ 0
    item "&Drafting" 16539 : $ !
    item "P&olygons" 16540 : $ @
    item "Layer/Pen/Color/&Weight/Font" 16541 : $ #
    item "&View of Definition" 16542 : $ $
    item "Any En&tity" 16543 : $ %
    popup "All &Pen" : Ctrl-F $ ^
      item "&1" 16544 : 1
      item "&2" 16545 : 2
      item "&3" 16546 : 3
      item "&4" 16547 : 4
      item "&5" 16548 : 5
      item "&6" 16549 : 6
      item "&7" 16550 : 7
      item "&8" 16551 : 8
      item "&9" 16865 : 9
      item "1&0" 16896 : 0
      item "11" 16936 : !
      item "12" 16937 : @
      item "13" 16938 : #
      item "14" 16939 : $
      item "15" 16940 : %
      item "16" 16941 : ^
    item "&Count" 16552 : $ &
    popup "&Sequence Number" : Ctrl-F $ *
      item "&Last" 16553 : 1
      item "&Entity" 16554 : 2
      item "&N" 16555 : 3
      item "N&1 to N2" 16556 : 4
    item "Layers &Used" 16557 : $ ( 3
    popup "Geo&metric Analysis" : Ctrl-F &
      item "&Splines" 16584 : 1
      item "&2-D Section" 16585 : 2
      item "&3-D" 16586 : 3
      item "&Volumes" 16587 : 4
  popup "D&rafting" : Ctrl-F ^
    popup "&Dimension"
      insert DimensionItems
    popup "Te&xt"
      insert TextItems
    popup "&Misc"
      insert MiscItems
    item "&Options" 16596 : 2
  popup "&Tools" : Ctrl-F
    insert ToolsSwitch
    item "&Options" 16583 : 1
    item "&Palettes" 16583 : 1
  popup "&Help"
    item "&Contents" 57666
    item "&Using Help" 57668
    separator
    item "&Ostrel Homepage" 12314
    separator
    item "&About CAD Vek" 12289
menu DraftingMenu
  popup "&File" : Ctrl-F 6
    insert DraftingFileItems
    insert Patterns
    insert FileEnd
  popup "&Edit"
    insert EditHead
    insert DraftingOptions : Ctrl-F ^
  popup "&View" : Ctrl-F 8
    insert ViewItems
    item "&Repaint\tCtrl+R" 12306
  use VekwinMenu "&Zoom"
  popup "&Dimension" : Ctrl-F ^
    insert DimensionItems
  popup "Te&xt" : Ctrl-F ^
    insert TextItems
  popup "&Misc" : Ctrl-F ^
    insert MiscItems
  popup "&Tools" : Ctrl-F
    insert ToolsSwitch
    item "&Options" 16596 : ^ 2
  use VekwinMenu "&Help"
menu DELMenu
  use DraftingMenu "&File"
  popup "&Edit"
    insert EditHead
    insert EditAttributes
    insert EditDisplays
  use VekwinMenu "&View"
  use VekwinMenu "&Zoom"
  popup "&Bolts" : Ctrl-F * 2 1
    item "&Hex" 16628 : 1
    item "&Socket Head" 16629 : 2
    item "Socket &Flat Head" 16630 : 3
    item "Socket &Button Head" 16631 : 4
    item "Soc&ket Shoulder" 16632 : 5
    item "&Flanged" 16633 : 6
    item "Fe&rry Cap" 16634 : 7
    item "&Carriage" 16635 : 8
    item "S&quare" 16636 : 9
  popup "&Screws" : Ctrl-F * 2 2
    item "&Round Head" 16637 : 1
    item "&Flat Head" 16638 : 2
    item "&Pan Head" 16639 : 3
    item "Fi&llister Head" 16640 : 4
  popup "&Nuts" : Ctrl-F * 2 3
    item "&Hex" 16641 : 1
    item "Hex &Jam" 16642 : 2
    item "&Elastic Lock" 16643 : 3
    item "&Flange" 16644 : 4
    item "&Slotted Hex" 16645 : 5
    item "&Acorn" 16646 : 6
    item "&Wing" 16647 : 7
    item "S&quare" 16648 : 8
    item "&Pen" 16649 : 9
  popup "&Washers" : Ctrl-F * 2 4
    item "&Plain" 16650 : 1
    item "&SAE Flat" 16651 : 2
    item "&Lock" 16652 : 3
    item "High &Collar" 16653 : 4
    item "&Internal Star" 16654 : 5
    item "&External Star" 16655 : 6
  popup "&Pins" : Ctrl-F * 2 5
    item "Cle&vis" 16656 : 1
    item "&Cotter" 16657 : 2
    item "&Dowel" 16658 : 3
    item "&Taper" 16659 : 4
    item "&Round" 16660 : 5
    item "Ro&ll" 16661 : 6
    item "&Spiral" 16662 : 7
  popup "&Rivets" : Ctrl-F * 2 6
    item "&Button Head" 16663 : 1
    item "&Round Countersink" 16664 : 2
    item "F&lat Countersink" 16665 : 3
    item "&Flat" 16666 : 4
    item "&Pan" 16667 : 5
    item "&Cone" 16668 : 6
  popup "S&et Screws" : Ctrl-F * 2 7
    item "&Cup Point" 16669 : 1
    item "Cone &Point" 16670 : 2
    item "&Flat Point" 16671 : 3
    item "&Dog Point" 16672 : 4
    item "&Square Head" 16673 : 5
    item "S&tud" 16674 : 6
  popup "H&oles" : Ctrl-F * 2 8
    item "&Drill Thru" 16675 : 1
    item "&Tap Thru" 16676 : 2
    item "&Pipe Tap Thru" 16677 : 3
    item "D&rill to Depth" 16678 : 4
    item "Tap to Dept&h" 16679 : 5
    item "&SAE Port" 16680 : 6
    item "Counter&bore" 16681 : 7
    item "&Countersink" 16682 : 8
  popup "S&lots" : Ctrl-F * 2 9
    item "&Round End" 16683 : 1
    item "&Square End" 16684 : 2
  popup "&Gears" : Ctrl-F * 2 0
    item "&Roller Chain Sprocket" 16685 : 1
    item "&Spur Gear" 16686 : 2
  popup "P&ipe" : Ctrl-F * 2 ! 1
    item "&Nipple" 16687 : 1
    item "&Coupling" 16688 : 2
    item "&Reducer" 16689 : 3
    item "&Bushing" 16690 : 4
    item "90 Deg &Elbow" 16691 : 5
    item "&45 Deg Elbow" 16692 : 6
    item "&Tee" 16693 : 7
    item "&Plug" 16694 : 8
    item "&Cap" 16695 : 9
  popup "Wel&ds" : Ctrl-F * 2 @
    item "Fi&nish Mark" 16696 : 1
    item "&Fillet" 16697 : 2 1
    item "&Plug" 16698 : 2 2
    item "&Spot" 16699 : 2 3
    item "Sea&m" 16700 : 2 4
    item "S&quare Groove" 16701 : 2 5
    item "&V Groove" 16702 : 2 6
    item "&Bevel Groove" 16703 : 2 7
    item "&U Groove" 16704 : 2 8
    item "&J Groove" 16705 : 2 9
    item "F&lare V" 16706 : 2 0
    item "Fla&re Bevel" 16707 : 2 !
  popup "Mis&c" : Ctrl-F * 2 #
    item "&Grease Fittings" 16708 : 1
    item "Retaining &Rings" 16709 : 2
    item "&Springs" 16710 : 3
  popup "&Tools" : Ctrl-F
    insert ToolsSwitch
    item "&Options" 16711 : * 2 %
  use VekwinMenu "&Help"
menu DynamicMenu
  popup "&File"
    item "&New\tCtrl+N" 12299
    item "&Open\tCtrl+O" 12300
    separator
    item "Recent File" 57616 grayed
    separator
    item "E&xit" 12301
  popup "&View"
    item "&Save As View" 16731 : 6
    item "&Repaint\tCtrl+R" 12306
  popup "&Zoom" : 1
    item "&In" 16716 : 5 ]
    item "&Out" 16717 : 6 ]
  popup "&Pan" : 1
    item "&Left" 16712 : 1 ]
    item "&Right" 16713 : 2 ]
    item "&Up" 16714 : 3 ]
    item "&Down" 16715 : 4 ]
  popup "&Rotate" : 1
    popup "&Clockwise"
      item "&Normal" 16718 : 7 ]
      item "&Horizontal" 16719 : 9 ]
      item "&Vertical" 16720 : ! ]
      item "Model &X" 16721 : # ]
      item "Model &Y" 16722 : % ]
      item "Model &Z" 16723 : & ]
    popup "C&ounterclockwise"
      item "&Normal" 16724 : 8 ]
      item "&Horizontal" 16725 : 0 ]
      item "&Vertical" 16726 : @ ]
      item "Model &X" 16727 : $ ]
      item "Model &Y" 16728 : ^ ]
      item "Model &Z" 16729 : * ]
  popup "&Tools"
    insert ToolsSwitch
    item "&Options" 16730 : 2
  use VekwinMenu "&Help"
menu PropertyMenu
  popup "&File" : Ctrl-F 6
    insert DraftingFileItems
    popup "P&atterns" : Ctrl-F 6 2
      item "Create" 16589 : 1
      item "Retrieve" 16590 : 2
      item "Snapshot" 16594 : 7
      item "Template" 16595 : 8
    insert FileEnd
  use DELMenu "&Edit"
  use VekwinMenu "&View"
  use VekwinMenu "&Zoom"
  popup "&Properties" : Ctrl-F * 1
    item "&Create" 16879 : 1
    item "&Display" 16880 : 2
    item "&Delete" 16881 : 3
    item "&Assign" 16882 : 4
    item "&BOM..." 16883 : 5
  use VekwinMenu "&Tools"
  use VekwinMenu "&Help"
menu ShadingMenu
  popup "&File" : ] ] ] 1
    item "&New\tCtrl+N" 12299
    item "&Open\tCtrl+O" 12300
    separator
    popup "&Archive"
      item "&Input" 16506 : 2
      item "&Output" 16507 : 1
    item "&Postscript Output" 16508 : 3
    separator
    item "Recent File" 57616 grayed
    separator
    item "E&xit" 12301
  popup "&View" : ] ] ] 3 4
    popup "&Pan"
      item "&Left" 16496 : 1
      item "&Right" 16497 : 2
      item "&Up" 16498 : 3
      item "&Down" 16499 : 4
    popup "&Zoom"
      item "&In" 16500 : 5
      item "&Out" 16501 : 6
    popup "&Rotate"
      item "Window &X" 16502 : 7
      item "Window &Y" 16503 : 8
      item "Window &Z" 16504 : 9
    item "Repain&t" 12306
  popup "&Render" : ] ] ] 2
    item "&WireFrame" 16491 : 1
    item "&Hidden Line" 16492 : 2
    item "&Flat Shading" 16493 : 3
    item "&Smooth Shading" 16494 : 4
  popup "&Tools"
    insert ToolsSwitch
    item "&Options" 16505 : ] ] ] 3 4 0
  use VekwinMenu "&Help"


# Pop-ups the frame builds in code; a range row gives each id in turn the
# keys before the slash followed by one key after it.
keys 16754-16763 : Ctrl-F 5 1 / 1 2 3 4 5 6 7 8 9 0
keys 16774-16788 : Ctrl-F 5 4 / 1 2 3 4 5 6 7 8 9 0 ! @ # $ %
keys 16790-16797 : Ctrl-F 5 5 / 1 2 3 4 5 6 7 8

# Ids that no menu or tool bar carries.
keys 16384 : Ctrl-F 7 9
keys 16385 : Ctrl-F 7 1 1
keys 16386 : Ctrl-F 7 2
keys 16387 : Ctrl-F 7 7
keys 16388 : Ctrl-F 7 3 1
keys 16389 : Ctrl-F 7 4
keys 16390 : Ctrl-F 7 6
keys 16391 : Ctrl-F 7 5
keys 16392 : Ctrl-F 7 8
keys 16393 : Ctrl-F 7 ^
keys 16394 : Ctrl-F 7 0 2
keys 16395 : Ctrl-F 7 0 1
keys 16396 : Ctrl-F 7 !
keys 16397 : Ctrl-F 7 #
keys 16398 : Ctrl-F 7 @ 2
keys 16399 : Ctrl-F 7 @ 1
keys 16400 : Ctrl-F 7 % 2
keys 16401 : Ctrl-F 7 % 1
keys 16403 : Ctrl-F 7 * 2
keys 16404 : Ctrl-F 7 * 1
keys 16407 : Ctrl-F 7 $
keys 16744 : Ctrl-F 7 *
keys 16745-16748 : Ctrl-F 7 & / 1 2 3 4
keys 16928 : Ctrl-F 7 &
keys 16405 : Ctrl-F ^ 1 @ 2
keys 16406 : Ctrl-F ^ 1 @ 3
keys 16418 : Ctrl-F ^ 1 @ 6 1
keys 16495 : Ctrl-F ^ 1 @ 4
keys 16558 : Ctrl-F ^ 1 @ 5
keys 16588 : Ctrl-F ^ 1 @ 6 2
keys 16591 : Ctrl-F ^ 1 @ 6 3
keys 16592 : Ctrl-F ^ 1 @ 6 4
keys 16597 : Ctrl-F ^ 1 @ 1
keys 16581 : Ctrl-F 4
keys 16509 : ] ] ] 4
keys 16732 : Ctrl-F 4 1 2
keys 16737 : Ctrl-F 4 1 1 1 1
keys 16738 : Ctrl-F 4 2 1 1 1
keys 16739 : Ctrl-F 4 1 1 1 2
keys 16740 : Ctrl-F 4 2 1 1 2
keys 16741 : Ctrl-F 4 1 1 2
keys 16742 : Ctrl-F 4 2 1 2
keys 16849 : Ctrl-F 5 5 @
keys 16850 : 5 @
keys 16863 : Ctrl-Z #
keys 16946 :

# Alternatives swapped in while the entity attribute editor runs.
keys 16806-16815 : 1 / 1 2 3 4 5 6 7 8 9 0
keys 16816 : 2
keys 16817-16824 : 3 / 1 2 3 4 5 6 7 8
keys 16825-16839 : 4 / 1 2 3 4 5 6 7 8 9 0 ! @ # $ %
keys 16840-16847 : 5 / 1 2 3 4 5 6 7 8
keys 16848 : 6
keys 16932 : 3 9
keys 16933 : 3 0
keys 16934 : 3 !
keys 16935 : 3 @
keys 16426 : 3 #
keys 16428 : 3 $
keys 16470 : 3 %
keys 16472 : 3 ^

# Accelerator tables.
accel ZOVOziAccel Ctrl+C 12311
accel ZOVOziAccel Ctrl+G 12305
accel ZOVOziAccel Ctrl+N 12299
accel ZOVOziAccel Ctrl+O 12300
accel ZOVOziAccel Ctrl+R 12306
accel ZOVOziAccel Ctrl+S 12307
accel ZOVOziAccel Ctrl+V 12312
accel ZOVOziAccel Ctrl+X 12310
accel ZOVOziAccel Ctrl+Y 16922
accel ZOVOziAccel Ctrl+Z 16921
accel ZOVOziAccel Shift+F1 57669
accel ZOVOziAccel F1 57670
accel ShadeAccel Ctrl+N 12299
accel ShadeAccel Ctrl+O 12300
accel ShadeAccel Ctrl+R 12306
accel ShadeAccel Shift+F1 57669
accel ShadeAccel F1 57670
)table";

}  // namespace

std::string_view frame_menu_table_text() { return TABLE; }
