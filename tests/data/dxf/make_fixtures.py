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


shapes("R12", "shapes_r12.dxf")
shapes("R2000", "shapes_r2000.dxf")
extruded("extruded_r2010.dxf")
clockwise("clockwise_r2000.dxf")
dimension_scale("dimscale_r2000.dxf")
layers("layers_r2000.dxf")
blocks("blocks_r2000.dxf")
