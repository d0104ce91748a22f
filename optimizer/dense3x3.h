#pragma once
// Dense kernels on symmetric 3 x 3 (and 2 x 2) matrices.
//
// Matrices are row-major: 9 doubles (3 x 3) or 4 doubles (2 x 2); vectors
// hold 3 doubles. A packed lower factor of a 3 x 3 matrix holds the six
// doubles L00, L10, L20, L11, L21, L22 (column by column); of a 2 x 2 matrix
// the three doubles L00, L10, L11. Eigenvector sets hold vector k at
// positions 3k to 3k+2. Rotation matrices and decomposer results are 3 x 3
// row-major with column j belonging to eigenvalue j.

// --- Cholesky kernels (3 x 3) ---

// Scaled Cholesky factor of a symmetric A, computed as D * chol(correlation).
// Non-positive pivots are replaced by 1e-7 and reported by a "llt:" line.
int create_llt_33_6_col(const double A[9], double L[6]);
// Replaces the packed factor by its inverse (same packing).
int create_llt_6_col_inverse(double L[6]);
// L00 * L11 * L22.
double compute_llt_6_col_det(const double L[6]);
// out = L * x; out = L^T * x (out may be x).
int mult_l_by_x(const double L[6], const double x[3], double out[3]);
int mult_lt_by_x(const double L[6], const double x[3], double out[3]);
// Overwrites the diagonal of A by that of Li * A * Lj^T; the rest of A stays.
int diag_li_a_ljT(double A[9], const double Li[6], const double Lj[6]);

// --- Cholesky kernels (2 x 2) ---

// The diagonal scaling (sqrt(A00), 0, sqrt(A11)); A01 does not enter.
int create_llt_22_3_col(const double A[4], double L[3]);
int create_llt_3_col_inverse(double L[3]);
double compute_llt_3_col_det(const double L[3]);
int mult_l_by_x_22(const double L[3], const double x[2], double out[2]);
int mult_lt_by_x_22(const double L[3], const double x[2], double out[2]);
int diag_li_a_ljT_22(double A[4], const double Li[3], const double Lj[3]);

// --- Orthogonal kernels ---

int mult_U_by_x(const double U[9], const double x[3], double out[3]);
int mult_UT_by_x(const double U[9], const double x[3], double out[3]);
double scalar_product1(const double a[3], const double b[3]);
// Overwrites the diagonal of A by that of Ui^T * A * Uj; the rest of A stays.
int diag_UiT_a_Uj(double A[9], const double Ui[9], const double Uj[9]);
// With the plane rotation G(p, q, c, s) (G[p][p] = G[q][q] = c,
// G[p][q] = -s, G[q][p] = s, p < q):
// M = M * G, M = G^T * M, M = G^T * M * G.
int right_orth_product_3x3(double M[9], double c, double s, int p, int q);
int left_orth_product_3x3(double M[9], double c, double s, int p, int q);
int symm_orth_product_3x3(double M[9], double c, double s, int p, int q);

// --- Spectral kernels ---

// The three real roots of a x^3 + b x^2 + c x + d, ascending (a cubic with a
// single real root yields a double root). Returns 0.
int cubic_equation_solver_real_roots(double a, double b, double c, double d, double roots[3]);
// Null vectors of A - lambda I with tolerance tol into vecs (room for three
// vectors). Returns kdim when the dimension found equals kdim, else 0;
// *dim_out receives the dimension found (1, 2 or 3).
int kernel_vector_3x3(const double A[9], double lambda, double vecs[9], int kdim, double tol,
                      int *dim_out);
// Eigenvalues (ascending) and unit eigenvectors of a symmetric A with unit
// diagonal; det, when positive, is its determinant. Returns 0.
int eigensolver_sym111_3x3(const double A[9], double lambda[3], double vecs[9], double det);
// Jacobi rotations: A is overwritten by V^T A V. Return 0.
int spectral_Jacobi_solver_3x3(double A[9], double V[9], int count);
int spectral_Jacobi_solver_3x3_ordered(double A[9], double V[9], int count);
// U with U^T A U = I for a symmetric positive definite A; A is not changed.
int eig_decomposer_3x3(const double A[9], double U[9]);
int eig_scale_decomposer_3x3(const double A[9], double U[9]);
