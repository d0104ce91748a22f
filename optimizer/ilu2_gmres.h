#pragma once
// ILU2-preconditioned restarted GMRES for general sparse systems A x = b.
//
// Compressed rows: n rows, ia[n+1] 0-based offsets, ja 1-based columns
// strictly increasing along each row, every row holding its diagonal.
//
// Factor storage (one pattern for L and U): ilu[n+1] offsets, jlu 1-based
// indices; position k of segment i holds gl[k] = L(jlu[k], i) (column i of L)
// and gu[k] = U(i, jlu[k]) (row i of U). The first position of a segment
// holds the diagonals L_ii = sqrt(|g_i|) and U_ii = g_i / L_ii.
//
// Work arrays handed in by the caller are used when large enough; a shorter
// one is replaced by an owned array of the needed size.

#include <span>

// Solves for the nrhs right-hand sides held one after the other in x (n
// values each); the solutions replace them. The caller's ia, ja and a are
// rewritten with the reordered matrix (ireord != 0) or unchanged. Result:
// 0 after the iterations, the negative code of chkmtr for bad input, -999
// when a pivot could not be corrected, or a positive storage estimate when
// the factor did not fit its capacity nnz * max(dens, 2) (x then holds the
// permuted right-hand sides); -1000 when the work arrays could not be
// allocated. m is the restart parameter (at least 1 is used), maxit the
// limit on matrix-vector products.
int sol_ilu2mr(int n, std::span<int> ia, std::span<int> ja, std::span<double> a, int nrhs,
               std::span<double> x, int ireord, double dens, double tau1, double tau2, double eps,
               int m, int maxit, int msglev);

// Input check; *ierr = 0, -1 (n), -2 (offsets), -3 (column out of range),
// -4 (diagonal missing) or -5 (columns not increasing).
void chkmtr(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
            int *ierr, int msglev);

// Lower structure by columns. Mode 0: diag[i] = position of row i's
// diagonal in ja; counts[c] = number of strictly lower entries in columns
// 1..c (counts[0] = 0). Mode 1: rows and positions list, per column, the
// rows below the diagonal holding an entry and the entry's position.
void setlt(int mode, int n, std::span<const int> ia, std::span<const int> ja, std::span<int> diag,
           std::span<int> counts, std::span<int> rows, std::span<int> positions);

// Second-order incomplete LU with thresholds tau1 (first order) and tau2
// (dropping); *capacity is the room in gl, gu, jlu (limited to their sizes).
// *ierr = 0, -i when the storage ran out at row i (*capacity then holds the
// entries in use), or -999 for a zero pivot. work: double[3n]; iwork:
// int[5n]; pwork: int[n].
void ilu2a(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const int> diag, std::span<const int> lcount, std::span<const int> lrows,
           std::span<const int> lpos, std::span<double> work, std::span<double> gl,
           std::span<double> gu, std::span<int> jlu, std::span<int> ilu, std::span<int> iwork,
           double *ops, std::span<int> pwork, double tau1, double tau2, double *tau2sq,
           int *capacity, int *ierr, int msglev);

// z = U^-1 L^-1 b.
void inglu(int n, std::span<const double> gl, std::span<const double> gu, std::span<const int> jlu,
           std::span<const int> ilu, std::span<const double> b, std::span<double> z);

// Restarted GMRES(m) with right preconditioning, x improved in place.
// basis: (m+1) n; hess: (m-1) m; g: m; cs, sn: m-1. *ops receives the
// operation count of the run.
void gmres(int m, int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> b, std::span<double> x, std::span<const double> gl,
           std::span<const double> gu, std::span<const int> jlu, std::span<const int> ilu,
           std::span<double> basis, std::span<double> hess, std::span<double> g,
           std::span<double> cs, std::span<double> sn, double *ops, double eps, int maxit,
           int msglev);

// Lower estimate of ||U^-1 L^-1||. w1, w2: double[n].
void einlu(int n, std::span<const double> gl, std::span<const double> gu, std::span<const int> jlu,
           std::span<const int> ilu, std::span<double> w1, std::span<double> w2, double *estimate);

// Ascending sort of list[0..len); len above 2^29 ends the process.
void isort2_ilu(int len, std::span<int> list);

// Permutation-pair check without stopping: *ierr = 0, -2 (inv out of
// range), -3 (perm out of range) or -4 (not inverse).
void chkprm_ilu(int n, std::span<const int> perm, std::span<const int> inv, int msglev, int *ierr);

// Writes the matrix (a2, ja2, ia2) permuted by perm into (a, ja, ia), rows
// sorted by column; inv (out) is recomputed from perm.
void permat_ilu(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
                std::span<const double> a2, std::span<const int> ja2, std::span<const int> ia2,
                std::span<int> inv, std::span<const int> perm);

// Selection sort of one row by column, values moving along.
void jsort(int len, std::span<int> cols, std::span<double> vals);

// Vector permutation: direction != 0 scatters, 0 gathers. work: double[n].
void prmv(int n, std::span<double> x, std::span<double> work, std::span<const int> perm,
          int direction);

// Copies a compressed-row matrix.
void copyab(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<double> a2, std::span<int> ja2, std::span<int> ia2);

// y = A x.
void weamv_ilu(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
               std::span<const double> x, std::span<double> y);
