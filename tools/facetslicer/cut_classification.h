#pragma once
// The cutting surface of a polygon surface cut, a plane or a sphere, and the
// classification of one edge against it.
//
// Surface coefficients (a, b, c, d, r): a plane is the unit normal (a, b, c)
// with d = -(a, b, c).p and r = 0; a sphere is its centre (a, b, c) with
// d = 0 and its radius r. r != 0 selects the sphere reading.

namespace facetslicer {

// Kinds of an edge cut (EdgeCut::kind and the result of the classification).
enum EdgeCutKind : int {
  CUT_NONE = -1,         // the surface does not cut the edge
  CUT_INNER = 0,         // a new point inside the edge
  CUT_AT_FIRST = 1,      // the surface passes through the edge's first point
  CUT_AT_SECOND = 2,     // ... through its second point
};

// Turns a point p (3 doubles), a normal n (the first dim components are
// used) and a radius R into the coefficients: a non-zero normal gives a
// plane, a zero normal with R > 0 a sphere. 0, or 1 after a message on
// standard error when both or neither are given.
int check_correct_inputs(const double *p, const double *n, int dim, double R, double coef[5]);

// Signed distance of a point (3 doubles) to the surface; negative on the
// plane's negative side or inside the sphere.
double surface_signed_distance(const double coef[5], const double *x);

// Classifies the edge P0-P1 (3 doubles each): CUT_AT_FIRST (t = 0),
// CUT_AT_SECOND (t = 1), CUT_INNER with t in [0, 1] written, or CUT_NONE
// (t not written). Ends within eps of the surface lie on it.
int culculate_distance_on_edge(const double coef[5], const double *P0, const double *P1, double *t, double eps);

// 1 when M (3x3, row-major) is absent or x^T M x < 1, else 0.
int check_point_by_quadratic_threshlod(const double *M, const double *x);

// The successor of a in the cycle 0..b.
inline int cplus_mod(int a, int b) { return a < b ? a + 1 : a - b; }

}  // namespace facetslicer
