#!/usr/bin/python3
"""Writes the small DXF files the DXF reader's tests read, with python3-ezdxf.

Run from anywhere: python3 tests/data/dxf/make_fixtures.py. The files are
checked in beside this script, so the tests need no Python when they run.
"""
import math
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def save(doc, name):
    doc.saveas(os.path.join(HERE, name))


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
dimensions("dimensions_r2000.dxf")
session("session_r2000.dxf")
