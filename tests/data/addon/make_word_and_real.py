#!/usr/bin/env python3
# Writes word_and_real.bin: the integer 305419896 (0x12345678) and the real
# -2.75 as Python's struct module packs them most significant byte first.
# Run it with the system's python3 to write the file again; the output is
# checked in so that the tests need no Python.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "word_and_real.bin"), "wb") as f:
    f.write(struct.pack(">if", 305419896, -2.75))
