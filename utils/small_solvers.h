#pragma once
// Direct solvers for 2x2 and 3x3 linear systems, and an orthonormal frame
// around a normal. The solvers return 1 when solved and 0 when singular; on 0
// no output is written. Outputs may alias inputs: every input is read first.

// 2x2 by elimination with a11 as the pivot (no pivoting).
int m2_2q(double a11, double a12, double a21, double a22, double b1, double b2, double *x1, double *x2);
// 2x2 with complete pivoting; ties between pivots go to the earlier of
// a11, a12, a21, a22. Pivots and reduced coefficients below 1e-10 are singular.
int m2_2(double a11, double a12, double a21, double a22, double b1, double b2, double *x1, double *x2);

// 3x3 with a complete first pivot (below 1e-14 is singular) and the remaining
// 2x2 system solved by m2_2. The four forms differ only in how the
// coefficients are passed.
int m3_3(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
         double a33, double b1, double b2, double b3, double *x1, double *x2, double *x3);
// Rows given as three 3-vectors; b and x are 3-vectors.
int m3_3v(const double *row1, const double *row2, const double *row3, const double *b, double *x);
// Columns given as three 3-vectors: x1 col1 + x2 col2 + x3 col3 = b.
int m3_3h(const double *col1, const double *col2, const double *col3, const double *b, double *x);
// Nine coefficients in row-major order.
int m3_3m(const double *M, const double *b, double *x);

// Fills M (row-major) with the rows t, s, u of a right-handed orthonormal frame
// whose third row u is the direction of n. t comes from hint when it is given
// and not null, else from the axis of the smallest component of u.
void get_orthogonal_matrix(double *M, const double *n, const double *hint);
