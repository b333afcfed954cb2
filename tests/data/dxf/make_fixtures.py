#!/usr/bin/python3
"""Writes the small DXF files the DXF reader's tests read, with python3-ezdxf.

Run from anywhere: python3 tests/data/dxf/make_fixtures.py. The files are
checked in beside this script, so the tests need no Python when they run;
so is ezdxf_values.txt, what ezdxf reads from them (insertion points,
heights and rotations of MTEXT, the model points of extruded vertices) and
the records of the sections that hold no entities, for the tests to compare
the reader with.
"""
import io
import math
import os

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import OCS, Vec3

HERE = os.path.dirname(os.path.abspath(__file__))


def save(doc, name):
    doc.saveas(os.path.join(HERE, name))


# Values ezdxf reads from the files below, for the tests to compare with:
# one line a value set, "kind label numbers...".
VALUES = []


def value(kind, label, *numbers):
    VALUES.append(" ".join([kind, label] + [repr(float(n)) for n in numbers]))


def shapes(version, name):
    """Two lines, a circle, an arc and (from R2000) an ellipse on layers 0 and WALLS."""
    doc = ezdxf.new(version)
    doc.layers.remove("Defpoints")  # layers 0 and WALLS only: levels 0 and 1
    doc.layers.add("WALLS", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={"layer": "0", "color": 1})
    msp.add_line((10, 0, 0), (10, 5, 0), dxfattribs={"layer": "WALLS"})
    msp.add_circle((1, 2, 3), 4, dxfattribs={"layer": "0"})
    msp.add_arc((5, 5, 0), 2, 350, 10, dxfattribs={"layer": "WALLS"})
    if version != "R12":
        msp.add_ellipse((0, 0, 0), major_axis=(0, 2, 0), ratio=0.5, start_param=0, end_param=math.pi,
                        dxfattribs={"layer": "WALLS"})
    save(doc, name)


def extruded(name):
    """A circle seen from below: extrusion (0, 0, -1)."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_circle((1, 2, 0), 3, dxfattribs={"extrusion": (0, 0, -1)})
    save(doc, name)


def clockwise(name):
    """$ANGDIR 1 with an arc from 10 to 100 degrees."""
    doc = ezdxf.new("R2000")
    doc.header["$ANGDIR"] = 1
    doc.modelspace().add_arc((0, 0, 0), 1, 10, 100)
    save(doc, name)


def dimension_scale(name):
    """$DIMSCALE 2 and nothing else of the dimension variables."""
    doc = ezdxf.new("R2000")
    doc.header["$DIMSCALE"] = 2.0
    for var in ("$DIMGAP", "$DIMEXE", "$DIMEXO", "$DIMASZ"):
        if var in doc.header:
            del doc.header[var]
    doc.modelspace().add_point((1, 2, 3))
    save(doc, name)


def layers(name):
    """Entities on layers 0, WALLS and 0 again."""
    doc = ezdxf.new("R2000")
    doc.layers.add("WALLS")
    msp = doc.modelspace()
    msp.add_point((1, 0, 0), dxfattribs={"layer": "0"})
    msp.add_point((2, 0, 0), dxfattribs={"layer": "WALLS"})
    msp.add_point((3, 0, 0), dxfattribs={"layer": "0"})
    save(doc, name)


def blocks(name):
    """A block of two lines and an empty block."""
    doc = ezdxf.new("R2000")
    b = doc.blocks.new(name="PAIR", base_point=(1, 1))
    b.add_line((0, 0), (1, 0))
    b.add_line((1, 0), (1, 1))
    doc.blocks.new(name="EMPTY", base_point=(0, 0))
    doc.modelspace().add_point((5, 5, 0))
    save(doc, name)


def texts(name):
    """A TEXT with a degree sign, a fitted TEXT, a two-line MTEXT and an ATTDEF."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_text("100%%D", dxfattribs={"height": 1, "insert": (1, 2)})
    msp.add_text("ABCDE", dxfattribs={"height": 1, "insert": (0, 5), "align_point": (10, 5), "halign": 5})
    msp.add_mtext("LINE1\\PLINE2", dxfattribs={"char_height": 1, "insert": (0, 0), "attachment_point": 7})
    msp.add_attdef("PART", (3, 4), "123", dxfattribs={"height": 0.5})
    save(doc, name)


def polylines(name):
    """A 2-D polyline with a bulge and a width, a 3-D polyline, a polyface mesh and an LWPOLYLINE."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0, 0, 0, 1), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)], format="xyseb",
                       dxfattribs={"default_start_width": 0.5, "default_end_width": 0.5})
    msp.add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)])
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)], format="xyseb")
    save(doc, name)


def solids(name):
    """A SOLID, a TRACE and a 3DFACE with edges 1 and 3 invisible."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)], dxfattribs={"invisible": 5})
    save(doc, name)


def nested_blocks(doc):
    """Blocks A in B in C in D, each with one point of its own."""
    for inner, outer, x in ((None, "A", 1), ("A", "B", 2), ("B", "C", 3), ("C", "D", 4)):
        b = doc.blocks.new(name=outer, base_point=(0, 0))
        b.add_point((x, 0))
        if inner:
            b.add_blockref(inner, (0, 10 * x))


def inserts(name):
    """A nested INSERT of D, an INSERT turned and scaled, and one of a block never defined."""
    doc = ezdxf.new("R2000")
    nested_blocks(doc)
    turned = doc.blocks.new(name="TURNED", base_point=(1, 1))
    turned.add_point((2, 1))
    msp = doc.modelspace()
    msp.add_blockref("D", (100, 0))
    msp.add_blockref("TURNED", (10, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    save(doc, name)


def scaled_inserts(name):
    """The block TRI (base (1, 0.5): a triangle, an arc and a circle) inserted
    at x 2 / y 2 turned 90, x -1 / y -1, x -1 / y 1 and x 2 / y 3 turned 30."""
    doc = ezdxf.new("R2000")
    tri = doc.blocks.new("TRI", base_point=(1, 0.5))
    tri.add_line((0, 0), (4, 0))
    tri.add_line((4, 0), (0, 3))
    tri.add_line((0, 3), (0, 0))
    tri.add_arc((2, 1), 0.5, 30, 200)
    tri.add_circle((1, 2), 0.3)
    msp = doc.modelspace()
    for x, sx, sy, r in ((10, 2, 2, 90), (20, -1, -1, 0), (30, -1, 1, 0), (40, 2, 3, 30)):
        msp.add_blockref("TRI", (x, 0), dxfattribs={"xscale": sx, "yscale": sy, "rotation": r})
    save(doc, name)


def dimensions(name):
    """Linear dimensions rotated 0 and 90 degrees, an aligned one, and a LEADER of three vertices."""
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(4, 0), angle=0).render()
    msp.add_linear_dim(base=(6, 0), p1=(0, 0), p2=(0, 5), angle=90).render()
    msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1).render()
    msp.add_leader([(10, 10), (12, 12), (15, 12)])
    save(doc, name)


def session(name):
    """For the console session: a nested INSERT, an MTEXT, an LWPOLYLINE with a bulge and a rotated DIMENSION."""
    doc = ezdxf.new("R2000", setup=True)
    inner = doc.blocks.new(name="INNER", base_point=(0, 0))
    inner.add_point((1, 0))
    outer = doc.blocks.new(name="OUTER", base_point=(0, 0))
    outer.add_point((2, 0))
    outer.add_blockref("INNER", (0, 5))
    msp = doc.modelspace()
    msp.add_blockref("OUTER", (10, 0))
    msp.add_mtext("NOTE TEXT", dxfattribs={"char_height": 1, "insert": (0, 20)})
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)], format="xyseb")
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(4, 0), angle=0).render()
    save(doc, name)


def mtexts(name):
    """MTEXT placed by group 50, by a direction vector with a reference width, in columns (the embedded object
    of R2018 repeats the direction, insertion point and width in groups 10, 11 and 40), and texts of several lines
    made with caret line feeds, paragraph breaks and a stacked fraction."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    direction = (math.cos(math.radians(40)), math.sin(math.radians(40)), 0)
    records = [
        ("plain", "PLAIN", {"char_height": 0.5, "insert": (1, 2), "attachment_point": 7}),
        ("turned", "TURNED", {"char_height": 0.25, "insert": (3, 4), "rotation": 30, "attachment_point": 1}),
        ("direction", "ALONG THE DIRECTION",
         {"char_height": 0.4, "insert": (5, 6), "text_direction": direction, "width": 12, "attachment_point": 1}),
        ("lines", "FIRST^JSECOND\\PTHIRD",
         {"char_height": 0.3, "insert": (7, 8), "rotation": 20, "attachment_point": 7}),
        ("stacked", "SIZE \\S+0.1^ -0.1;",
         {"char_height": 0.2, "insert": (9, 10), "attachment_point": 1}),
    ]
    for label, text, attribs in records:
        m = msp.add_mtext(text, dxfattribs=attribs)
        lines = text.count("^J") + text.count("\\P") + text.count("\\S") + 1
        value("MTEXT", label, m.dxf.insert.x, m.dxf.insert.y, m.dxf.char_height, m.get_rotation(),
              m.dxf.attachment_point, lines)
    columns = msp.add_mtext_static_columns(["IN COLUMNS", "SECOND COLUMN"], width=5, gutter_width=1, height=3,
                                           dxfattribs={"char_height": 0.35, "insert": (11, 12),
                                                       "text_direction": direction, "attachment_point": 1})
    value("MTEXT", "columns", columns.dxf.insert.x, columns.dxf.insert.y, columns.dxf.char_height,
          columns.get_rotation(), columns.dxf.attachment_point, 1)
    save(doc, name)


def turned_texts(name):
    """TEXTs turned 30 degrees, aligned at the centre, right and middle of their baseline, middle and top."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    cases = [("centre", 1, 0), ("right", 2, 0), ("middle", 4, 0), ("centre_top", 1, 3), ("right_middle", 2, 2)]
    for k, (label, halign, valign) in enumerate(cases):
        t = msp.add_text("TURNED", dxfattribs={"height": 0.5, "rotation": 30, "halign": halign, "valign": valign,
                                                "insert": (k, 0), "align_point": (k + 1, 2 * k)})
        a = t.dxf.align_point
        value("TEXT", label, a.x, a.y, t.dxf.height, t.dxf.rotation, halign, valign)
    save(doc, name)


# Extrusions: tilted far from the z axis (the arbitrary-axis rule crosses with
# the z axis) and close to it (it crosses with the y axis).
TILTED = Vec3(0.3, -0.5, 0.8).normalize()
NEAR_Z = Vec3(0.01, -0.012, 1.0).normalize()


def extruded_polylines(name):
    """2-D POLYLINEs and LWPOLYLINEs with tilted extrusions and elevations, and an LWPOLYLINE of two vertices."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    points = [(1, 2), (4, 2), (4, 5), (2, 6)]
    cases = [
        ("polyline_tilted", "polyline", TILTED, 2.5),
        ("polyline_near_z", "polyline", NEAR_Z, -1.25),
        ("lwpolyline_tilted", "lwpolyline", TILTED, 3.0),
        ("lwpolyline_near_z", "lwpolyline", NEAR_Z, 0.75),
        ("lwpolyline_two", "lwpolyline", TILTED, 1.5),
    ]
    for label, kind, extrusion, elevation in cases:
        pts = points[:2] if label.endswith("two") else points
        if kind == "polyline":
            e = msp.add_polyline2d(pts, dxfattribs={"extrusion": extrusion, "elevation": (0, 0, elevation)})
            ocs_points = [v.dxf.location.replace(z=elevation) for v in e.vertices]
        else:
            e = msp.add_lwpolyline(pts, dxfattribs={"extrusion": extrusion, "elevation": elevation})
            ocs_points = [Vec3(x, y, elevation) for x, y in e.get_points("xy")]
        ocs = e.ocs()
        for k, p in enumerate(ocs_points):
            w = ocs.to_wcs(p)
            value("VERTEX", label, k, w.x, w.y, w.z)
    save(doc, name)


def block_dimensions(name):
    """A block holding a LINE and a DIMENSION (whose own block follows it in the file), inserted twice."""
    doc = ezdxf.new("R2000", setup=True)
    part = doc.blocks.new(name="PART", base_point=(0, 0))
    part.add_line((0, 0), (4, 0))
    part.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(4, 0), angle=0).render()
    msp = doc.modelspace()
    msp.add_blockref("PART", (20, 0))
    msp.add_blockref("PART", (40, 10))
    save(doc, name)


def dimension_in_block(name):
    """A block holding a LINE and a horizontal DIMENSION, inserted as it is and turned 30 degrees."""
    doc = ezdxf.new("R2000", setup=True)
    part = doc.blocks.new(name="PART", base_point=(1, 0))
    part.add_line((0, 0), (4, 0))
    part.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(4, 0), angle=0).render()
    msp = doc.modelspace()
    msp.add_blockref("PART", (20, 0))
    msp.add_blockref("PART", (20, 20), dxfattribs={"rotation": 30})
    save(doc, name)


def text_alignments(name):
    """An aligned TEXT (group 72 = 3) between two points at different heights, and a block with attribute
    definitions aligned left, at the bottom centre, the top right and the middle, inserted turned 20 degrees
    with its four ATTRIBs (whose vertical alignment is group 74)."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    t = msp.add_text("ALIGNED", dxfattribs={"height": 0.5, "rotation": math.degrees(math.atan2(4, 8))})
    t.set_placement((1, 2), (9, 6), align=ezdxf.enums.TextEntityAlignment.ALIGNED)
    block = doc.blocks.new(name="TAGGED", base_point=(10, 5))
    block.add_line((10, 5), (20, 5))
    alignments = [("normal", None), ("centre", "BOTTOM_CENTER"), ("right", "TOP_RIGHT"), ("middle", "MIDDLE")]
    for k, (tag, align) in enumerate(alignments):
        a = block.add_attdef("TAG-" + tag, (11, 6 + 3 * k), dxfattribs={"height": 2.5})
        if align:
            a.set_placement((11, 6 + 3 * k), align=getattr(ezdxf.enums.TextEntityAlignment, align))
    insert = msp.add_blockref("TAGGED", (1432, -3), dxfattribs={"rotation": 20})
    insert.add_auto_attribs({"TAG-" + tag: "VALUE-" + tag for tag, _ in alignments})
    save(doc, name)


def without_eof(name):
    """A file that ends with the ENDSEC of its ENTITIES section: no OBJECTS section and no EOF record."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (3, 4))
    msp.add_circle((1, 1), 2)
    stream = io.StringIO()
    doc.write(stream)
    lines = stream.getvalue().splitlines()
    at = lines.index("ENTITIES")
    while lines[at].strip() != "ENDSEC":
        at += 1
    with open(os.path.join(HERE, name), "w", newline="\r\n") as f:
        f.write("\n".join(lines[: at + 1]) + "\n")


def not_converted(name):
    """Records the reader does not convert: a HATCH and a paper-space VIEWPORT among the entities, the records of
    the OBJECTS and CLASSES sections."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    msp.add_point((1, 1))
    doc.layout("Layout1").add_viewport(center=(5, 5), size=(4, 4), view_center_point=(0, 0), view_height=10)
    save(doc, name)
    # The records of the sections that hold no entities, kind by kind in the
    # order each kind first appears, as the written file has them: the pairs
    # read plainly, without ezdxf. The reader drops DICTIONARY and MLINESTYLE
    # records (and the table records it knows) without a word.
    with open(os.path.join(HERE, name)) as f:
        lines = [line.strip() for line in f]
    section = previous = ""
    counts = {}
    for code, text in zip(lines[0::2], lines[1::2]):
        if code == "2" and previous == "SECTION":
            section = text
        if code == "0":
            previous = text
            if section in ("OBJECTS", "CLASSES") and text not in ("SECTION", "ENDSEC", "EOF", "DICTIONARY", "MLINESTYLE"):
                counts[(section, text)] = counts.get((section, text), 0) + 1
    for (section, kind), count in counts.items():
        value("RECORDS", section + ":" + kind, count)


def ellipses_and_layers(name):
    """Ellipses as writers give them, and layers whose line type or state applies.

    A whole ellipse (parameters 0 to 2 pi); an elliptic arc through its
    parameter 0 (5 to 1); half an ellipse seen from below (extrusion
    (0, 0, -1)) and one in a tilted plane, whose centres and axes are model
    points; a line on a DASHED layer taking its line type by layer
    ($CELTYPE "ByLayer", as ezdxf writes it); a line on a layer that is off;
    a block inserted along another extrusion and one inserted above z = 0;
    a polygon mesh; left texts placed by their middle or top, turned; a
    block's attribute definition and an INSERT's attribute.
    """
    doc = ezdxf.new("R2000", setup=True)
    doc.layers.add("DASHES", linetype="DASHED")
    doc.layers.add("HIDDEN_AWAY").off()
    msp = doc.modelspace()
    msp.add_ellipse((0, 0, 0), major_axis=(3, 1, 0), ratio=0.4, start_param=0, end_param=2 * math.pi)
    msp.add_ellipse((10, 0, 0), major_axis=(-1, 2, 0), ratio=0.5, start_param=5.0, end_param=1.0)
    msp.add_ellipse((0, 10, 0), major_axis=(2, 0, 0), ratio=0.5, start_param=0, end_param=math.pi,
                    dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_ellipse((10, 10, 1), major_axis=(1.6, 0, -1.2), ratio=0.5, start_param=0.5, end_param=4.0,
                    dxfattribs={"extrusion": (0.6, 0, 0.8)})
    msp.add_line((20, 0), (22, 1), dxfattribs={"layer": "DASHES"})
    msp.add_line((20, 2), (22, 3), dxfattribs={"layer": "HIDDEN_AWAY"})
    # A block inserted on a wall (extrusion (0, 1, 0), turned 30 degrees,
    # half a unit off the wall) and lifted 3 along z.
    wall = doc.blocks.new("WALL", base_point=(0, 0))
    wall.add_line((0, 0), (2, 0))
    wall.add_circle((1, 1), 0.5)
    wall.add_lwpolyline([(0, 0), (0, 1), (1, 1)])
    wall.add_ellipse((1, 0), major_axis=(0.5, 0.2), ratio=0.5, start_param=0, end_param=3)
    msp.add_blockref("WALL", (3, 4, 0.5), dxfattribs={"extrusion": (0, 1, 0), "rotation": 30})
    msp.add_blockref("WALL", (1, 2, 3))
    # A polygon mesh of 3 x 4 vertices (no face records).
    mesh = msp.add_polymesh(size=(3, 4))
    for i in range(3):
        for j in range(4):
            mesh.set_mesh_vertex((i, j), (30 + i, j, 0.1 * i * j))
    # Left texts placed by their middle and their top, turned.
    for k, (align, rotation) in enumerate([("MIDDLE_LEFT", 30), ("TOP_LEFT", 90), ("MIDDLE_LEFT", 0)]):
        text = msp.add_text("LEFT%d" % k, dxfattribs={"height": 0.5, "rotation": rotation})
        text.set_placement((40 + 5 * k, 5), align=TextEntityAlignment[align])
    # A block with an attribute definition, inserted with its attribute.
    tagged = doc.blocks.new("TAGGED", base_point=(0, 0))
    tagged.add_line((0, 0), (1, 0))
    tagged.add_attdef("NUMBER", (0, 0.2), dxfattribs={"height": 0.3})
    msp.add_blockref("TAGGED", (50, 10)).add_auto_attribs({"NUMBER": "42"})
    save(doc, name)


def nested_styles(name):
    """Blocks inside blocks, placed by heights and extrusions, with colours and
    line types given by block, by layer and as their own; and dimensions that
    have no linear form.

    INNER (base (1, 0)): a line by block, a red HIDDEN circle, a line on the
    layer GREENS (green, CENTER) and a closed LWPOLYLINE of two bulges on
    layer 0. OUTER: a line by block, INNER turned 90 degrees at (5, 0, 2),
    blue and DASHED, and INNER at (0, 5, 1) seen along (0, -1, 0), its colour
    by block. OUTER inserted at (20, 10, 3) on the layer YELLOWS, magenta and
    PHANTOM; INNER inserted yellow at (0, -10). Lines of explicit colours and
    line types to read the colours and fonts by. A radius and an angular
    dimension. FLAT's polyline and elliptic arc standing in HOLDER, which is
    inserted mirrored, doubled and turned. Polylines of widths.
    """
    doc = ezdxf.new("R2000", setup=True)
    doc.layers.add("GREENS", color=3, linetype="CENTER")
    doc.layers.add("YELLOWS", color=2)
    msp = doc.modelspace()
    inner = doc.blocks.new("INNER", base_point=(1, 0, 0))
    inner.add_line((1, 0), (3, 0), dxfattribs={"color": 0, "linetype": "BYBLOCK"})
    inner.add_circle((2, 1), 0.5, dxfattribs={"color": 1, "linetype": "HIDDEN"})
    inner.add_line((1, 2), (3, 2), dxfattribs={"layer": "GREENS"})
    inner.add_lwpolyline([(1, 3, 0, 0, 0.5), (3, 3, 0, 0, -1), (3, 4, 0, 0, 0)], format="xyseb", close=True)
    outer = doc.blocks.new("OUTER", base_point=(0, 0, 0))
    outer.add_line((0, 0), (1, 0), dxfattribs={"color": 0})
    outer.add_blockref("INNER", (5, 0, 2), dxfattribs={"rotation": 90, "color": 5, "linetype": "DASHED"})
    outer.add_blockref("INNER", (0, 5, 1), dxfattribs={"extrusion": (0, -1, 0), "color": 0})
    msp.add_blockref("OUTER", (20, 10, 3), dxfattribs={"color": 6, "linetype": "PHANTOM", "layer": "YELLOWS"})
    msp.add_blockref("INNER", (0, -10, 0), dxfattribs={"color": 2})
    for k, (color, linetype) in enumerate(((1, "HIDDEN"), (2, "CONTINUOUS"), (3, "CENTER"), (5, "DASHED"),
                                           (6, "PHANTOM"), (7, "CONTINUOUS"))):
        msp.add_line((-10, k), (-9, k), dxfattribs={"color": color, "linetype": linetype})
    msp.add_radius_dim(center=(0, 20), radius=3, angle=45).render()
    msp.add_angular_dim_2l(base=(25, 25), line1=((20, 20), (30, 20)), line2=((20, 20), (28, 26))).render()
    # A polyline and an elliptic arc in a block that stands in another,
    # which is mirrored, doubled (heights too) and turned.
    flat = doc.blocks.new("FLAT", base_point=(1, 0, 0))
    flat.add_lwpolyline([(1, 0), (2, 0), (2, 1)])
    flat.add_ellipse((2, 2), major_axis=(1, 0.5), ratio=0.5, start_param=0, end_param=3)
    holder = doc.blocks.new("HOLDER", base_point=(0, 0, 0))
    holder.add_blockref("FLAT", (0, 5, 1), dxfattribs={"extrusion": (0, -1, 0), "rotation": 20})
    msp.add_blockref("HOLDER", (40, 10, 3), dxfattribs={"rotation": 30, "xscale": -2, "yscale": 2, "zscale": 2})
    # Polylines of widths: a POLYLINE and an LWPOLYLINE 0.5 wide, a bulged
    # LWPOLYLINE whose vertices start 0.25 wide, and one of no width.
    msp.add_polyline2d([(-10, 50), (-8, 50), (-8, 51)],
                       dxfattribs={"default_start_width": 0.5, "default_end_width": 0.5})
    msp.add_lwpolyline([(-10, 52), (-8, 52), (-8, 53)], dxfattribs={"const_width": 0.5})
    msp.add_lwpolyline([(-10, 54, 0.25, 0.25, 0), (-8, 54, 0.25, 0.25, 0.5), (-8, 55, 0.25, 0.25, 0)],
                       format="xyseb")
    msp.add_lwpolyline([(-10, 56), (-8, 56), (-8, 57)])
    save(doc, name)


shapes("R12", "shapes_r12.dxf")
shapes("R2000", "shapes_r2000.dxf")
extruded("extruded_r2010.dxf")
clockwise("clockwise_r2000.dxf")
dimension_scale("dimscale_r2000.dxf")
layers("layers_r2000.dxf")
blocks("blocks_r2000.dxf")
texts("texts_r2000.dxf")
polylines("polylines_r2000.dxf")
solids("solids_r2000.dxf")
inserts("inserts_r2000.dxf")
scaled_inserts("scaled_inserts_r2000.dxf")
dimensions("dimensions_r2000.dxf")
session("session_r2000.dxf")
mtexts("mtexts_r2018.dxf")
turned_texts("turned_texts_r2000.dxf")
extruded_polylines("extruded_polylines_r2000.dxf")
block_dimensions("block_dimensions_r2000.dxf")
dimension_in_block("dimension_in_block_r2000.dxf")
text_alignments("text_alignments_r2000.dxf")
without_eof("without_eof_r2000.dxf")
not_converted("not_converted_r2000.dxf")
ellipses_and_layers("ellipses_layers_r2000.dxf")
nested_styles("nested_styles_r2000.dxf")
with open(os.path.join(HERE, "ezdxf_values.txt"), "w") as f:
    f.write("\n".join(VALUES) + "\n")
