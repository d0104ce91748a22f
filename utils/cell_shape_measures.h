#pragma once
// Skew and warp of wedges (prisms) and hexahedra given by a point array and
// the cell's point indices in cell-type order. Each returns 0 with the measure
// in *result: skew in radians (0 for a right prism or a cube), warp in radians
// per unit length of the lateral edges (0 when the top is a translated copy of
// the bottom). A hexahedron is measured as its four corner wedges.
int prism_skew_quality_measures(const double *points, const int *ids, double *result);
int hex_skew_quality_measures(const double *points, const int *ids, double *result);
int prism_warp_quality_measures(const double *points, const int *ids, double *result);
int hex_warp_quality_measures(const double *points, const int *ids, double *result);
