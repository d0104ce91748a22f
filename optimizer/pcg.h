#pragma once
// Preconditioned conjugate gradients for sparse symmetric positive definite
// systems A x = b.
//
// The matrix is given by its upper triangle in compressed rows: n rows,
// ia[n+1] 0-based offsets (ia[0] = 0, nnz = ia[n]), ja[nnz] 1-based columns,
// a[nnz] values; every row starts with its (positive) diagonal entry and its
// other columns lie above the diagonal in ascending order.
//
// Driver results: 0 converged, 1 iteration limit reached, negative: input
// error (-1 n, -2 offsets, -3 columns, -4 diagonal, -7 eps, -8 maxit, -9 the
// workspace could not be allocated). x holds the initial guess on entry and
// the solution on return. Trace lines go to standard output when msglev > 0.

#include <span>

// Caller-supplied product: must set y = A x for vectors of length n; udata
// is handed through unchanged.
using PcgMatvec = void (*)(int n, void *udata, const double *x, double *y);

// Preconditioner kinds of the iteration: Jacobi (l indexed by row) or a
// triangular factor U (A ~ U^T U) stored by rows, diagonal first and held as
// its reciprocal.
constexpr int kPcgJacobi = 1;
constexpr int kPcgTriangular = 2;

// Jacobi preconditioner. ia, ja, a and b are left unchanged.
int sol_pcg_pj(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
               std::span<double> x, std::span<const double> b, void *udata, PcgMatvec fn,
               double eps, int maxit, int msglev);

// Incomplete Cholesky on the matrix's own pattern, Jacobi after a breakdown.
// ia, ja, a and b are left unchanged.
int sol_pcg_ic0(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
                std::span<double> x, std::span<const double> b, void *udata, PcgMatvec fn,
                double eps, int maxit, int msglev);

// Second-order incomplete Cholesky (thresholds tau1, tau2, diagonal
// compensation theta, fill capacity nnz * max(dens, 2)) with optional
// scaling (iscal) and reordering (ireord). With either, ia, ja, a are left
// scaled and reordered and b scaled and permuted; x is returned in the
// caller's numbering and scale.
int sol_pcg_ic(int n, std::span<int> ia, std::span<int> ja, std::span<double> a,
               std::span<double> x, std::span<double> b, void *udata, PcgMatvec fn, int ireord,
               int iscal, double dens, double tau1, double tau2, double theta, double eps,
               int maxit, int msglev);

// Parameter check; *ierr = 0 or the negative code.
void pcg_par_check(int n, std::span<const int> ia, std::span<const int> ja,
                   std::span<const double> a, double eps, int maxit, int msglev, int *ierr);

// The conjugate gradient iteration; *ierr = 1 converged, 0 not converged.
// r, p, q: work vectors of n doubles.
void pcg_ic(int kind, int n, std::span<const int> ia, std::span<const int> ja,
            std::span<const double> a, std::span<const int> il, std::span<const int> jl,
            std::span<const double> l, std::span<double> x, std::span<const double> b,
            void *udata, PcgMatvec fn, std::span<double> r, std::span<double> p,
            std::span<double> q, double eps, int maxit, int msglev, int *ierr);

// y = A x from the stored upper triangle.
void mvmas(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
           std::span<const double> x, std::span<double> y);

// z = M^-1 r for the preconditioner kind.
void mvmpr(int kind, int n, std::span<const int> il, std::span<const int> jl,
           std::span<const double> l, std::span<const double> r, std::span<double> z);

// IC(0) factor on the pattern of A into l (nnz); *ierr = 0, or the 1-based
// row whose pivot was not positive.
void fct_ic0(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
             std::span<double> l, int msglev, int *ierr);

// d[i] = 1 / a_ii.
void fct_pj(int n, std::span<const int> ia, std::span<const double> a, std::span<double> d);

// Second-order incomplete Cholesky factor (iu, ju, u) of capacity
// *capacity (limited to the arrays' sizes). *ierr = 0 with *capacity set to
// the factor size, -row on a pivot breakdown, or a positive storage
// estimate when the capacity is too small. w: double[2n+1]; r, links:
// int[n+1]. Stored diagonals hold u_ii itself.
void ric2s(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
           double tau1, double tau2, double theta, std::span<int> iu, std::span<int> ju,
           std::span<double> u, std::span<double> w, std::span<int> r, std::span<int> links,
           int *capacity, int *ierr, int msglev);

// Sorts list[0..len) ascending; the list should have room for twice the
// smallest power of two not below len. len above 2^29 ends the process.
void isort2(int len, std::span<int> list);

// s[i] = 1 / sqrt(a_ii) and a_ij = s_i a_ij s_j.
void scala(int n, std::span<const int> ia, std::span<const int> ja, std::span<double> a,
           std::span<double> s);
// x[i] = x[i] / s[i]; b[i] = b[i] * s[i].
void scalv(int n, std::span<double> x, std::span<double> b, std::span<const double> s);
// x[i] = x[i] * s[i].
void scalx(int n, std::span<double> x, std::span<const double> s);
