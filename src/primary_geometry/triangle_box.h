#pragma once
// Crossings of segments and lines with triangles given by point indices, and
// the overlap test of a triangle and an axis-aligned box.

// Meets the line P0 + t (P1 - P0) with the plane of the triangle tri: t, the
// barycentric coordinates b of the crossing, and *crossing = 1 when the line
// crosses the plane (0 when it is parallel, lies in it or the triangle is
// degenerate).
void segment_triangle_crossing(const double *points, const int *tri, const double *P0, const double *P1, double *t,
                               double b[3], int *crossing);

// For each of the n triangles that the mask admits (no mask, or a non-zero
// entry): t[i], b[i] and flag[i] as segment_triangle_crossing gives them for
// the line P + t (Q - P). Entries of excluded triangles are not written.
// Returns the number of flags set.
int intersect_planes(const double *points, int n, const int *tris, const int *mask, const double *P, const double *Q,
                     double *t, double (*b)[3], char *flag);

// 1 when the triangle tri overlaps the closed box (min x, min y, min z,
// max x, max y, max z), else 0.
int check_on_intersect_triangle_and_box(const double *points, const int *tri, const double *box);
