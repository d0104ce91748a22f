#pragma once
// Triangle angles and the triangulation of the polygons that the obtuse
// division makes (a triangle with new points on its sides).

#include <vector>

namespace obtuse_triangle_splitter {

// Centre m of the circle through the 2-D points P, Q, S and, when asked for,
// its radius |P - m|: 1, or 0 (nothing written) for a singular system.
int triangle2d_circumcircle(const double *P, const double *Q, const double *S, double *centre, double *radius);

// Largest angle (radians) of the triangle of points i0, i1, i2.
double triangle_max_angle(const double *points, int i0, int i1, int i2);

// a + 1 when a < b, else 0.
int cycle_plus(int a, int b);

// Ear clipping of the polygon of n points (indices into points), preferring
// ears whose circumcircle holds no other vertex: 3 (n - 2) positions 0..n-1
// into triangles. Returns 0, or -1 when n < 3. Ends the process with status
// 255 when no ear has a circumcircle.
int triangle3dmy(const double *points, int n, const int *polygon, std::vector<int> *triangles);

}  // namespace obtuse_triangle_splitter
