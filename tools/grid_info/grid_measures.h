#pragma once
// Neighbour distances of a structured point grid along its index directions.

#include "src/mesh/mesh_records.h"

// Number of point (i, j, k): i + nx (j + ny k).
int _i(const StructedMesh *grid, int i, int j, int k);

// Shortest and longest distance between neighbouring points along direction
// dir (0 = I, 1 = J, 2 = K), pairs visited with i outermost and k innermost.
// False (min and max 0) when the direction has no pair of points.
bool grid_direction_lengths(const StructedMesh *grid, int dir, double *min, double *max);
