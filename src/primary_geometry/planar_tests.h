#pragma once
// Point and line tests in the plane; points are two doubles x, y.

// 2 when the line through L0 and L1 separates the points P, Q, R (one lies
// more than 1e-8 on either side), else 1.
int planar_intersection_line_and_triangle(const double *P, const double *Q, const double *R, const double *L0,
                                          const double *L1);

// Position of P against the polygon of n corners stored at poly[k * stride]
// and poly[k * stride + 1]: 1 inside, 0 on the boundary, -1 outside, 2 when
// no side is usable. Convex polygons of either winding.
int planar_check_point_in_nangle(const double *poly, int stride, int n, const double *P);
