#pragma once
// Areas, normals, quality and special centres of triangles p0, p1, p2, the
// barycentric coordinates of a point and the crossing of a line with a
// triangle's plane. triangle_normal returns 0 on success; the other status
// functions return 1 on success and 0 for a degenerate triangle.

// Area |(p1 - p0) x (p2 - p0)| / 2.
double triangle_square(const double *p0, const double *p1, const double *p2);
// out = ((p1 - p0) x (p2 - p0)) / 2, the vector area.
void triangle_vsquare(const double *p0, const double *p1, const double *p2, double *out);
// Unit normal into out and 0; 1 with out untouched for a degenerate triangle.
int triangle_normal(const double *p0, const double *p1, const double *p2, double *out);
// 4 sqrt(3) area / (sum of squared edge lengths): 1 for an equilateral
// triangle, 0 for a flat one (NaN when all corners coincide).
double triangle_quality(const double *points, const int *tri);
// Centre (and radius when asked for) of the circumscribed circle.
int triangle_circumcircle(const double *p0, const double *p1, const double *p2, double *centre, double *radius);
// Centre of the inscribed circle, where the angle bisectors at p0 and p1 meet;
// no degeneracy test (a degenerate triangle may give a non-finite centre).
void triangle_incircle(const double *p0, const double *p1, const double *p2, double *centre);
// Barycentric coordinates l0, l1, l2 of the foot of q on the triangle's plane
// and the signed height h of q along the unit normal.
int triangle_barycentric_coords(const double *p0, const double *p1, const double *p2, const double *q, double *l0,
                                double *l1, double *l2, double *h);
int triangle_baricentric_coords(const double *p0, const double *p1, const double *p2, const double *q, double *l0,
                                double *l1, double *l2, double *h);
// Crossing of the line a + t (b - a) with the plane of the triangle tri of the
// point array: t and the barycentric coordinates of the crossing; 0 with zeroed
// outputs when the line is parallel to the plane or the triangle is degenerate.
int intersect_plane(const double *points, const int *tri, const double *a, const double *b, double *t, double *bary);
