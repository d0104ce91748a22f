#pragma once
// Corner quality of a hexahedron given by a point array and its eight point
// indices in hexahedron order: the best corner value 3 D^(2/3) / S over the
// eight corners (1 for a cube corner), 0 as soon as any corner is flat or
// inverted.
double hexahedron_quality(const double *points, const int *hex);
