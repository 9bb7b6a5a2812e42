#!/bin/sh
# Prints the include graph between the folders of src/, read from the sources: one edge
# a line with its number of includes, "upward" after an edge the layer table
# (src/Layers.cmake) does not allow. Exit status 1 when there is such an edge.
cd "$(dirname "$0")/.." || exit 2
exec cmake -DSRC=src -DPRINT_GRAPH=ON -P tests/scripts/check_layering.cmake
