#pragma once
// Signed distance from a point P to a set of triangles and the nearest
// crossing of a line with them. The sign comes from a pseudo-normal: the
// nearest triangle's normal, the blend of point normals when the nearest
// point is a corner, the sum with the neighbour's normal when it lies on a
// side. NaN when there is nothing to project on.
//
// Arrays: points (3 doubles each), tris (3 point indices each), point_normals
// (3 per point) and tri_normals (3 per triangle) or null, neighbours (3 per
// triangle, slot k the triangle across the side opposite corner k, -1 none)
// or null, mask (int per triangle, 0 excludes it) or null. Every output may
// be null: nearest (the nearest point), vector (unit vector from the nearest
// point towards the positive side).

struct Adt;

// Candidates from the box-search tree over the triangles (tree may be null);
// the result is always that of the scan of all triangles in index order.
double project_point_to_tris_sign_adt(const double *P, int ntris, const double *points, const double *point_normals,
                                      const int *tris, const double *tri_normals, const int *neighbours,
                                      const int *mask, Adt *tree, double *nearest, double *vector);
// The same for a tree whose boxes hold every triangle grown by at least
// `margin` on every side (as ADT_triangle_region with that inflation gives
// them): a point whose nearest triangles lie within the margin needs one
// query.
double project_point_to_tris_sign_adt_margin(const double *P, int ntris, const double *points,
                                             const double *point_normals, const int *tris, const double *tri_normals,
                                             const int *neighbours, const int *mask, Adt *tree, double margin,
                                             double *nearest, double *vector);
// The scan of all triangles.
double project_point_to_tris_sign(const double *P, int ntris, const double *points, const double *point_normals,
                                  const int *tris, const double *tri_normals, const int *neighbours, const int *mask,
                                  double *nearest, double *vector);
// Over the listed triangles (length entries of list), or over triangles
// 0 .. length - 1 without a list.
double project_point_to_tris_sign_list(const double *P, int length, const double *points, const double *point_normals,
                                       const int *tris, const double *tri_normals, const int *neighbours,
                                       const int *list, double *nearest, double *vector);

// The nearest crossing X = P - t d of the line through P along d with the
// admitted triangles (inside or on their sides); returns t. D = (P - X) / t
// (zero when |t| <= 1e-10), index = the triangle. NaN (X, D NaN, index -1)
// when no triangle is crossed. The normal arrays are not used.
double project_point_to_tris_along_line_sign(const double *P, const double *d, int ntris, const double *points,
                                             const double *point_normals, const int *tris, const double *tri_normals,
                                             const int *mask, double *X, double *D, int *index);
// Does nothing; returns 0.
double project_point_to_tris_along_line_sign_list(const double *P, const double *d, int length, const double *points,
                                                  const double *point_normals, const int *tris,
                                                  const double *tri_normals, const int *list, double *X, double *D,
                                                  int *index);
