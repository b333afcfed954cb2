#!/usr/bin/python3
"""Writes box_numpy_stl.stl with numpy-stl (Debian package python3-stl).

Run from anywhere: python3 tests/data/stl/make_box.py. The box runs from
(1, 2, 3) to (3, 5, 7): two triangles a side, normals as numpy-stl's
update_normals() gives them (outward, not of unit length), written in
ASCII. The file is checked in, so the tests need no Python.
"""
import os

import numpy
from stl import Mode, mesh

HERE = os.path.dirname(os.path.abspath(__file__))
LOW, HIGH = numpy.array([1.0, 2.0, 3.0]), numpy.array([3.0, 5.0, 7.0])


def corner(i):
    """Corner i: bit k set takes the high end along axis k."""
    return numpy.where([(i >> k) & 1 for k in range(3)], HIGH, LOW)


# The sides by their corners, counter-clockwise seen from outside.
SIDES = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
box = mesh.Mesh(numpy.zeros(2 * len(SIDES), dtype=mesh.Mesh.dtype))
for k, (a, b, c, d) in enumerate(SIDES):
    box.vectors[2 * k] = [corner(a), corner(b), corner(c)]
    box.vectors[2 * k + 1] = [corner(a), corner(c), corner(d)]
box.update_normals()
# Named "box" in its solid lines, whatever folder it is written in.
with open(os.path.join(HERE, "box_numpy_stl.stl"), "wb") as out:
    box.save("box", fh=out, mode=Mode.ASCII)
