#pragma once
// Laplacian smoothing along polylines: coordinates, a function, and a
// thickness carried along the normals (see contour_geometry.h for points,
// orders and positions). Positions treated: 1 .. n-2 of an open polyline, all
// of a closed one (neighbours of the ends: n-2 and 1). A mask (optional, one
// int per position) holds positions at 0 fixed.

// Coordinates: x += 0.5 w (x_prev - 2 x + x_next) per pass. Returns 0.
int contour_smooth(int n, double *points, int dim, const int *order, const int *mask, double w, int passes);

// One-sided smoothing of values per position: only changes whose sign agrees
// with `sign` are made. Returns 0.
int contour_smooth_function(int n, double *values, const int *order, const int *mask, double w, int passes,
                            int sign);

// Thickness T per position, offset curve Y = X + scale T N: each pass pulls Y
// towards its neighbours and scales T by where the pulled point projects on
// the offset line; mode >= 1 only grows T, mode < 0 only shrinks it. T is
// clamped to [lower, upper]. Returns 0.
int contour_smooth_thickness(int n, const double *points, double *thickness, const double *normals, int dim,
                             const int *order, const int *mask, double w, int passes, int mode, double lower,
                             double upper, double scale);

// Length-weighted second-order smoothing of the thickness of a closed
// polyline (the last of the n positions repeats the first). mode > 0 only
// grows T, up to `upper`; mode < 0 only shrinks it, down to `lower`; mode 0
// leaves it. Returns 0.
int contour_smooth2_thickness_cyclic(int n, const double *points, double *thickness, const double *normals, int dim,
                                     const int *order, const int *mask, double w, int passes, int mode, double lower,
                                     double upper, double scale);

// Biharmonic smoothing of the thickness of a closed polyline, updated as in
// contour_smooth2_thickness_cyclic. Returns 0.
int contour_smooth_biharmonic_thickness_cyclic(int n, const double *points, double *thickness,
                                               const double *normals, int dim, const int *order, const int *mask,
                                               int passes, int mode, double lower, double upper, double scale);
