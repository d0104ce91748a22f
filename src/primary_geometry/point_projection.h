#pragma once
// Nearest points of a point P on one triangle (three point indices into
// points) and on a set of segments. Every output may be null.

#include "src/primary_geometry/intersections.h"

// Squared distance from P to the triangle. normal: the triangle's normal to
// use, or null for its unit normal. nearest: the nearest point; side_cos: the
// cosine between the normal and P - nearest (0 for a degenerate triangle);
// bary: the barycentric coordinates of the nearest point. NaN (with nearest =
// P and side_cos = 0) when P cannot be projected onto the triangle's plane.
double project_point_to_triangle_b_sq(const double *P, const double *points, const int *tri, const double *normal,
                                      double *nearest, double *side_cos, double *bary);
// The same with nearest, side_cos and bary null for the triangle of corners
// V whose unit normal (as triangle_normal gives it) and plane frame are given.
double project_point_to_framed_triangle_sq(const double *P, const double *const V[3], const double *normal,
                                           const TrianglePlaneFrame &frame);
double project_point_to_triangle_sq(const double *P, const double *points, const int *tri, double *nearest,
                                    double *side_cos);
double project_point_to_triangle(const double *P, const double *points, const int *tri, double *nearest,
                                 double *side_cos);
// The distance, negative when P lies behind the triangle.
double project_point_to_triangle_sign(const double *P, const double *points, const int *tri, double *nearest);

// Signed distance from P to the nearest of n segments (two point indices
// each); the sign is that of P - nearest against the left normal of the
// segment in the xy plane. vector = P - nearest. NaN without segments. The
// normal arrays are not used.
double project_point_to_segments_sign(const double *P, int n, const double *points, const double *point_normals,
                                      const int *segments, const double *segment_normals, double *nearest,
                                      double *vector);
