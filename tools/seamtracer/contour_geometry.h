#pragma once
// Geometry on polylines: vertex normals, arc length, points at a length
// fraction and resampling onto a given number of points.
//
// Points have `dim` doubles each (at most 3 of them are read; normals lie in
// the plane of the first two). A polyline is a list of n point indices
// (`order`); without one, the points in index order. It is closed when the
// order's last entry repeats its first. Per-position arrays (normals, flags)
// follow the positions of the polyline, not the point indices.

// Unit normals per position: each segment's direction turned by +90 degrees,
// added to both its ends; for a closed polyline the first and last normals
// are both their sum. normals has n x dim doubles.
void contour_vertex_normals(int n, const double *points, const int *order, int dim, double *normals);

// The normals above, then `passes` rounds of Laplacian smoothing with
// `weight`, renormalised each round (an absent order counts as open; the ends
// of an open polyline keep their normals). 1 when n < 1, else 0.
int contour_vertex_normals_smooth(int n, const double *points, const int *order, int dim, double *normals,
                                  int passes, double weight);

// out[i] = in[i] / |in[i]| for every vector of non-zero length; a zero
// vector leaves out[i] as it was.
void vec_massive_normalize(int count, int dim, const double *in, double *out);

// Total length (0 for n < 2); cumulative (optional, n doubles) gets the
// length up to each position.
double contour_length(int n, const double *points, int dim, const int *order, double *cumulative);

// The point at arc length t x total along the polyline (order required); t
// is clamped to [0, 1]. Returns 0.
int contour_find_t_point_on_curv(const double *points, int dim, int n, const int *order, double t, double *point);

// Moves the arc positions s[0 .. m-1] (scaled to [0, 1]) given the uniform
// parameters u[i] = i / (m - 1).
using ContourRemapFn = void (*)(int m, const double *u, double *s, void *data);

// Places m targets evenly along the source polyline of n positions,
// optionally remapped, with the nearest target pulled onto each corner
// position (corners[k] == 1) and the targets between anchors spread evenly.
// Each target gets the source segment it lies on and its parameter there.
// marks (optional, m ints) gets 1 for the anchor targets, 0 for the others;
// taken (optional, m ints) flags targets that a corner should avoid.
// Returns 0.
int contour_on_contour_simple_baryc(int n, const double *points, const int *order, int m, int dim,
                                    ContourRemapFn remap, void *data, const int *corners, int *marks,
                                    const int *taken, int *segment, double *parameter);

// Resamples the source polyline (points in index order) onto m points
// (m x dim doubles) as above. Returns 0, or 1 with every target at the first
// source point when either count is below 2.
int contour_on_contour_simple(int n, const double *source, int m, double *target, int dim, ContourRemapFn remap,
                              void *data, const int *corners, int *marks, const int *taken);
