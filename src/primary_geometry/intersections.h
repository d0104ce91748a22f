#pragma once
// Crossings of lines and segments with triangles and with each other in three
// dimensions. Points and vectors are three doubles. A test without a crossing
// writes INTERSECTION_MISS into every output it was asked for; tolerances such
// as 1e-8 |d| are relative to the length named.

inline constexpr double INTERSECTION_MISS = 1e32;

// Meets the line through X along d (the triangle's normal when d is null) with
// the plane of the triangle A, B, C. The crossing is X - t d (X - t h n
// without d, h the height over the longest side) and b0, b1, b2 are its
// barycentric coordinates on A, B, C. Each output may be null.
// Returns -1 for a degenerate triangle, 0 when the line crosses the plane,
// 1 when it lies in the plane (t = 0, barycentrics of X), 2 when it is
// parallel to the plane (outputs missed).
int point_on_the_triangle_plane(const double *A, const double *B, const double *C, const double *X, const double *d,
                                double *b0, double *b1, double *b2, double *t);
// Whether point_on_the_triangle_plane finds the triangle degenerate (and says
// so on standard error), whatever the line; says nothing itself.
bool triangle_plane_frame_fails(const double *A, const double *B, const double *C);

// The frame that point_on_the_triangle_plane works in, for a triangle met by
// many lines: the corners' order on the longest side, its origin corner (a
// pointer to A, B or C), the unit vectors along and across the longest side,
// the plane's unit normal, the longest side's length, the shear and height.
struct TrianglePlaneFrame {
  int S, L, M;
  const double *O;
  double u[3], w[3], n[3];
  double len1, k, h;
};
// Fills *frame and returns true, or returns false (saying nothing) where
// point_on_the_triangle_plane finds the triangle degenerate.
bool triangle_plane_frame(const double *A, const double *B, const double *C, TrianglePlaneFrame *frame);
// point_on_the_triangle_plane on a triangle whose frame holds, bit for bit.
int point_on_the_framed_triangle_plane(const TrianglePlaneFrame &frame, const double *X, const double *d, double *b0,
                                       double *b1, double *b2, double *t);

// Closest points P0 + s (P1 - P0) and Q0 + r (Q1 - Q0) of the two lines.
// Returns 0 for lines that are not parallel: the closest points differ by g m,
// m = (P1 - P0) x v' with v' the part of Q1 - Q0 across the first line.
// Returns 1 for collinear lines: g = 0, and s, r are the parameters on both
// lines of one end point chosen from where the segments meet or come nearest.
// Returns 2 for distinct parallel lines: g = their distance, s and r missed.
int intersection_of_two_no_equivalent_segments(const double *P0, const double *P1, const double *Q0, const double *Q1,
                                               double *s, double *r, double *g);

// 1 when the segment P0 P1 meets the triangle, with t the segment parameter
// of the hit (the first crossing of a side for a segment in the plane);
// else 0 and t missed.
int intersection_of_segment_and_triangle(const double *A, const double *B, const double *C, const double *P0,
                                         const double *P1, double *t);

// 1 when the triangles t1 and t2 (point indices into points) intersect; 0
// otherwise and always when they share a point index.
int triangles_intersection(const double *points, const int *t1, const int *t2);

// 1 when the closest points of the two lines lie on both segments (s and r
// then written, clamped into [0, 1]); else 0 with s and r untouched.
int intersection_of_two_segments(const double *P0, const double *P1, const double *Q0, const double *Q1, double *s,
                                 double *r);

// Distance from P to the line AB when the foot of P lies on the segment
// (t its parameter), else the miss value.
double e2v_distance(const double *A, const double *B, const double *P, double *t);
