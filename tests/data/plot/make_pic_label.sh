#!/bin/sh
# Writes pic_label.hgl beside this script with GNU plotutils' pic2plot
# (Debian package plotutils): the label TEXT above a line, in HP-GL/2 with
# the Stick font, so that the label is an LB sized by SR (hundredths of
# the P1-P2 distance) under a user scale (SC).
cd "$(dirname "$0")" && printf '.PS\n"TEXT" at (1, 1)\nline from (0,0) to (2,0)\n.PE\n' |
  pic2plot -T hpgl -F Stick > pic_label.hgl
