#!/bin/sh
# Writes graph_two_lines.hgl beside this script with GNU plotutils' graph
# (Debian package plotutils): the lines (0, 0)-(1, 1) and (0, 1)-(1, 0) of a
# unit square without axes, in HP-GL/2.
cd "$(dirname "$0")" && printf '0 0\n1 1\n\n0 1\n1 0\n' | graph -T hpgl -g 0 -x 0 1 -y 0 1 > graph_two_lines.hgl
