#pragma once
// 2 x 2 and 3 x 3 matrices held as row-ordered doubles (m00, m01, m10, m11).

// Sets (a, b, c, d).
void matrix22(double a, double b, double c, double d, double *m);
double *matrix22move(double *dst, const double *src);
// Columns of the inverse by two solves: 0, or 1 when a solve is singular.
int matrix22inverse(double *inv, const double *m);
// A becomes A x B; returns A.
double *matrix22mult(double *A, const double *B);
double *matrix22multScalar(double *A, double s);
double *matrix22transpose(double *A);
double matrix22tr(const double *A);
double matrix22det(const double *A);

// The vectors a, b, c as columns.
void matrix33FromVectors(const double *a, const double *b, const double *c, double *m);
void matrix33move(double *dst, const double *src);
// Columns of the inverse by three solves: 0, or 1 at the first singular one.
int matrix33inverse(double *inv, const double *m);
double *matrix33mult(double *A, const double *B);
double *matrix33multScalar(double *A, double s);
double *matrix33transpose(double *A);
double matrix33tr(const double *A);
double matrix33det(const double *A);

// The frame matrix of triangle (P0, P1, P2): (|e1|, |along|, 0, |across|)
// with e1 = P1 - P0 and e2 = P2 - P0 split along and across e1.
void matrix22formTriangle(const double *p0, const double *p1, const double *p2, double *m);
// Eigenvalues of A, the larger first: 2 when real (a double root twice),
// else the result of the quadratic solver.
int matrix22eigenvalues(const double *A, double *l1, double *l2);
