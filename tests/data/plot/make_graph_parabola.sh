#!/bin/sh
# Writes graph_parabola.hgl beside this script with GNU plotutils' graph
# (Debian package plotutils): y = x * x at x = 0, 0.01, ..., 1 on a unit
# square without axes, in HP-GL/2: one curve of 101 points, which graph
# writes as a single PA instruction of about 1,000 characters.
cd "$(dirname "$0")" && awk 'BEGIN { for (k = 0; k <= 100; ++k) printf "%.2f %.4f\n", k / 100, (k / 100) * (k / 100) }' |
  graph -T hpgl -g 0 -x 0 1 -y 0 1 > graph_parabola.hgl
